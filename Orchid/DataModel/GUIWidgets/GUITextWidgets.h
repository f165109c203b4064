// Text from the data model in light widgets: a parameter's value as text (never hit, so clicks
// reach what lies beneath), a string object's text, and a string object's text that a click lets
// the user edit in the string fine-edit dialog (a right-button press restores the default).
//
// GUI thread only.
#pragma once

#include "Orchid/DataModel/Controls/ParamTextViewer.h"
#include "Orchid/DataModel/Controls/StringViewer.h"
#include "Orchid/DataModel/GUIWidgets/GUISysFineEditDialogs.h"
#include "Orchid/GUI/EventsTargets.h"
#include "Orchid/GUI/LightWidgets/LightWidget.h"
#include "Orchid/Graphics/TextDrawer.h"

namespace Orchid {
namespace DataModel {
namespace GUIWidgets {

// Opaque: the system's window colours until the skin sets its own.
class CGUIParamTextWidget : public GUI::CLightWidget
{
public:
  // The parameter must not be null and must outlive the widget.
  explicit CGUIParamTextWidget(Controls::IConstCaptureParamObject* param);
  ~CGUIParamTextWidget() override;

  Controls::CParamTextViewer& GetTextViewer() { return m_textViewer; }
  Graphics::CTextDrawer& GetTextDrawer() { return m_textDrawer; }
  Graphics::I2DGraphics* GetGraphics() override { return &m_textDrawer; }
  using GUI::CLightWidget::GetGraphics;

private:
  Controls::CParamTextViewer m_textViewer;
  Graphics::CTextDrawer m_textDrawer;
};

// Transparent.
class CGUIStringViewer : public GUI::CLightWidget
{
public:
  // The string object must not be null and must outlive the widget.
  explicit CGUIStringViewer(Controls::IConstCaptureStringObject* object);
  ~CGUIStringViewer() override;

  Controls::CStringViewer& GetStringViewer() { return m_stringViewer; }
  Graphics::CTextDrawer& GetTextDrawer() { return m_textDrawer; }
  Graphics::I2DGraphics* GetGraphics() override { return &m_textDrawer; }
  using GUI::CLightWidget::GetGraphics;

private:
  Controls::CStringViewer m_stringViewer;
  Graphics::CTextDrawer m_textDrawer;
};

// Transparent; at most one editor open at a time.
class CGUIStringEditableViewer : public GUI::CLightWidget
{
public:
  // The string object must not be null and must outlive the widget.
  explicit CGUIStringEditableViewer(Controls::ICaptureStringObject* object);
  ~CGUIStringEditableViewer() override;

  Controls::CStringControl& GetStringControl() { return m_stringControl; }
  Graphics::CTextDrawer& GetTextDrawer() { return m_textDrawer; }
  // The open editor, or null.
  CGUISysStringFineEditDialog* GetEditor() const { return m_mouseEvents.GetEditor(); }

  Graphics::I2DGraphics* GetGraphics() override { return &m_textDrawer; }
  using GUI::CLightWidget::GetGraphics;
  GUI::IMouseTarget* GetMouseHandler() override { return &m_mouseEvents; }

private:
  class CMouseEvents : public GUI::CMouseTarget
  {
  public:
    CMouseEvents(GUI::IMouseTarget* next, CGUIStringEditableViewer& owner) : CMouseTarget(next), m_owner(owner) {}

    // A click (the release over the widget after a press on it) opens a new editor at the
    // pointer, closing the one open before.
    void OnLeftClick(GUI::IMouseEvent const& event) override;
    // Writes the description's default text as one gesture; not passed on.
    void OnRightButtonDown(GUI::IMouseEvent const& event) override;

    CGUISysStringFineEditDialog* GetEditor() const { return m_editor.Get(); }

  private:
    CGUIStringEditableViewer& m_owner;
    CStringFineEditDialogSlot m_editor;
  };

  Controls::CStringControl m_stringControl;
  Graphics::CTextDrawer m_textDrawer;
  CMouseEvents m_mouseEvents;
};

}  // namespace GUIWidgets
}  // namespace DataModel
}  // namespace Orchid
