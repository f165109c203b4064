// The drawing of the joystick: a thumb image, one per pushable state, whose hot spot stands at the
// point (x, y) of the pad, inset by the margins; position 1 of y at the top. Optionally the thumb
// is held whole inside the travel area, a value beyond the view is marked by an arrow on the
// thumb that points where it lies, and while a drag lasts the axes' values are written beside
// the thumb. GUI thread only.
#pragma once

#include "Orchid/Core/Command.h"
#include "Orchid/Core/EventProvider.h"
#include "Orchid/Core/CharString.h"
#include "Orchid/DataModel/Controls/ParamControl.h"
#include "Orchid/DataModel/GUIWidgets/WidgetState.h"
#include "Orchid/DataModel/Objects/ParamDataToText.h"
#include "Orchid/Graphics/2DGraphicsBase.h"
#include "Orchid/Graphics/Font.h"
#include "Orchid/Graphics/ImageCatalog.h"
#include "Orchid/Graphics/RGBColor.h"

#include <cstdint>
#include <memory>

namespace Orchid {
namespace DataModel {
namespace GUIWidgets {

class CImageJoystickGraphics : public Graphics::C2DGraphicsBase
{
public:
  static constexpr int kStateSlots = 5;

  // None is owned; all must outlive the drawing.
  CImageJoystickGraphics(Core::TIConstValue<PushableWidget::EStateValue> const* state, Controls::IParamControl* x,
                         Controls::IParamControl* y);
  ~CImageJoystickGraphics() override;
  CImageJoystickGraphics(CImageJoystickGraphics const&) = delete;
  CImageJoystickGraphics& operator=(CImageJoystickGraphics const&) = delete;

  // Slot i holds the thumb of state value i (0 disabled, 1 normal, 2 focus, 3 hover, 4 pushed).
  Graphics::CImageCatalog& GetCatalog() { return m_images; }
  // The thumb's hot spot; -1 is half the width (height) of the slot-1 image.
  void SetThumbCenter(std::int32_t x, std::int32_t y);
  // The hot spot travels from hMargin to width - hMargin and from vMargin to height - vMargin.
  void SetHMargin(std::int32_t margin);
  void SetVMargin(std::int32_t margin);
  std::int32_t GetHMargin() const { return m_hMargin; }
  std::int32_t GetVMargin() const { return m_vMargin; }
  // Fired when a margin changes.
  Core::IEventProvider& GetMarginChangedEvents() { return m_marginEvents; }
  // True: the whole thumb stays inside the travel area (the pad less its margins), held in by up
  // to its size near an edge.
  void SetThumbInside(bool inside);
  bool IsThumbInside() const { return m_thumbInside; }
  // The colour of the arrow drawn on the thumb while x or y lies beyond the view; none at first.
  void SetBeyondMark(Graphics::CRGBColor const& color);
  bool HasBeyondMark() const { return m_beyondMark; }

  // The text written beside the thumb while it is dragged: "{x}" and "{y}" stand for the axes'
  // values with their units ("{x}  {y}": "1.20 kHz  +6.0 dB"); empty, the default, writes none.
  void SetReadout(char const* textTemplate);
  char const* GetReadout() const { return m_readout.CStr(); }
  void SetReadoutFont(Graphics::IFontDescription const& font);
  void SetReadoutColors(Graphics::CRGBColor const& text, Graphics::CRGBColor const& background, bool hasBackground);
  // The colour behind the readout; false when the graph shows through.
  bool GetReadoutBackground(Graphics::CRGBColor& background) const
  {
    background = m_readoutBackground;
    return m_readoutHasBackground;
  }
  // Shows or hides the readout (the widget does it as a drag begins and ends).
  void SetReadoutShown(bool shown);
  bool IsReadoutShown() const { return m_readoutShown; }
  // The readout's text now, and where it was last drawn (empty when it was not).
  Core::CCharString ReadoutText();
  Core::C2DRectangle GetReadoutRectangle() const { return m_readoutRect; }

  // Where the thumb is drawn now.
  Core::C2DRectangle GetThumbRectangle() const { return m_thumb; }
  // Follows x and y: redraws the old and the new thumb rectangle.
  void UpdateThumb();

  void Draw(Graphics::IDrawSurface& surface, Graphics::ISimple2DRegion const* region) override;
  // On the current state's thumb image only.
  bool HitTest(Core::C2DPoint const& point) override;
  bool IsTransparent() override { return true; }

private:
  Core::C2DRectangle ComputeThumb() const;
  int StateSlot() const { return static_cast<int>(m_state->GetValue()); }
  void OnBeyondChanged() { InvalidateRect(m_thumb); }
  void DrawBeyondMark(Graphics::IDrawSurface& surface) const;
  void DrawReadout(Graphics::IDrawSurface& surface);
  Core::CCharString AxisText(Controls::IParamControl& axis, Objects::CParamDataToText& text);

  Core::C2DRectangle m_thumb;
  std::int32_t m_thumbCenterX;
  std::int32_t m_thumbCenterY;
  Graphics::CDynamicImageCatalog m_images;
  Core::TIConstValue<PushableWidget::EStateValue> const* m_state;
  Controls::IParamControl* m_x;
  Controls::IParamControl* m_y;
  std::int32_t m_hMargin;
  std::int32_t m_vMargin;
  bool m_thumbInside;
  bool m_beyondMark;
  Graphics::CRGBColor m_beyondColor;
  Core::CCharString m_readout;
  std::unique_ptr<Graphics::CFont> m_readoutFont;
  Graphics::CRGBColor m_readoutText;
  Graphics::CRGBColor m_readoutBackground;
  bool m_readoutHasBackground;
  bool m_readoutShown;
  Core::C2DRectangle m_readoutRect;
  Objects::CParamDataToText m_xText;
  Objects::CParamDataToText m_yText;
  Core::TCommand<CImageJoystickGraphics> m_valueCommand;
  Core::TCommand<CImageJoystickGraphics> m_beyondCommand;
  Core::TCommand<Graphics::C2DGraphicsBase> m_stateCommand;
  Core::CEventProvider m_marginEvents;
};

}  // namespace GUIWidgets
}  // namespace DataModel
}  // namespace Orchid
