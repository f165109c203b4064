// A parameter's value as text that the user changes the way a knob is changed (drag, wheel,
// arrow and page keys, resets, the fine-edit dialog), its text colour following the widget's
// state: disabled, normal, focus, hover, pushed.
//
// GUI thread only.
#pragma once

#include "Orchid/Core/Command.h"
#include "Orchid/Core/Value.h"
#include "Orchid/DataModel/Controls/ParamControl.h"
#include "Orchid/DataModel/Controls/ParamTextViewer.h"
#include "Orchid/DataModel/GUIWidgets/ParamKnobControls.h"
#include "Orchid/DataModel/GUIWidgets/WidgetState.h"
#include "Orchid/GUI/LightWidgets/LightWidget.h"
#include "Orchid/Graphics/2DGraphicsBase.h"
#include "Orchid/Graphics/TextDrawer.h"

namespace Orchid {
namespace DataModel {
namespace GUIWidgets {

// A text drawer whose colour is the colour of the state the widget is in; it sizes itself to
// the text drawer's size.
class CTextControlGraphics : public Graphics::C2DGraphicsBase
{
public:
  static constexpr int kStateCount = 5;

  // text and state are not owned and must outlive the drawing. The five colours start black.
  CTextControlGraphics(Core::TIConstValue<char const*>& text, CPushableWidgetState* state);
  ~CTextControlGraphics() override;
  CTextControlGraphics(CTextControlGraphics const&) = delete;
  CTextControlGraphics& operator=(CTextControlGraphics const&) = delete;

  // index 0 disabled, 1 normal, 2 focus, 3 hover, 4 pushed; others are ignored. A new colour of
  // the current state shows at once.
  void SetStateTextColor(int index, Graphics::CRGBColor const& color);
  Graphics::CRGBColor const& GetStateTextColor(int index) const;
  Graphics::CTextDrawer& GetTextDrawer() { return m_textDrawer; }

  void SetSize(Core::C2DSize const& size) override;
  void Draw(Graphics::IDrawSurface& surface, Graphics::ISimple2DRegion const* region) override;
  bool HitTest(Core::C2DPoint const& point) override { return m_textDrawer.HitTest(point); }
  bool IsTransparent() override { return m_textDrawer.IsTransparent(); }

private:
  void ApplyStateColor();
  void FollowSize();
  void RelayRedraw(Core::C2DRectangle const& rect);

  Graphics::CTextDrawer m_textDrawer;
  Graphics::CRGBColor m_colors[kStateCount];
  Core::TArgCommand<CTextControlGraphics, Core::C2DRectangle const&> m_redrawRelay;
  Core::TCommand<CTextControlGraphics> m_colorCommand;
  Core::TCommand<CTextControlGraphics> m_sizeCommand;
  CPushableWidgetState* m_state;
  bool m_sizing = false;
};

class CGUIParamTextControl : public GUI::CLightWidget
{
public:
  // The parameter must not be null and must outlive the widget. transparent: the text is drawn
  // over what lies beneath (skins); otherwise on the window colour (dialogs).
  CGUIParamTextControl(Controls::ICaptureParamObject* param, bool transparent);
  ~CGUIParamTextControl() override;

  void SetPixelRange(int pixels);
  void SetHorizontalDrag(bool horizontal) { m_mouseControl.SetHorizontal(horizontal); }

  Controls::CParamControl& GetControl() { return m_control; }
  Controls::CParamTextViewer& GetTextViewer() { return m_textViewer; }
  CPushableWidgetState& GetState() { return m_state; }
  CTextControlGraphics& GetTextGraphics() { return m_graphics; }
  CParamKnobMouseControl& GetMouseControl() { return m_mouseControl; }
  CParamKnobKeyboardControl& GetKeyboardControl() { return m_keyboardControl; }

  Graphics::I2DGraphics* GetGraphics() override { return &m_graphics; }
  using GUI::CLightWidget::GetGraphics;
  GUI::IMouseTarget* GetMouseHandler() override { return &m_mouseControl; }
  GUI::IKeyboardTarget* GetKeyboardHandler() override { return &m_keyboardControl; }

private:
  Controls::CParamControl m_control;
  Controls::CParamTextViewer m_textViewer;
  CPushableWidgetState m_state;
  CTextControlGraphics m_graphics;
  CParamKnobMouseControl m_mouseControl;
  CParamKnobKeyboardControl m_keyboardControl;
};

}  // namespace GUIWidgets
}  // namespace DataModel
}  // namespace Orchid
