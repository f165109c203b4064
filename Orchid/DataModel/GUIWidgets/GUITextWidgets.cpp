/*
 * Each widget pairs a text source with a drawer that reads from it, so the source is declared, and
 * built, first. The drawer is set up and then connected as the widget's graphics. The editable
 * widget also puts its own mouse handler in front of the inherited one, to open an editor or write
 * the default text.
 */
#include "Orchid/DataModel/GUIWidgets/GUITextWidgets.h"

#include "Orchid/GUI/LightWidgetToScreen.h"
#include "win32/Windows.h"

namespace Orchid {
namespace DataModel {
namespace GUIWidgets {

namespace {

Graphics::CRGBColor SystemColor(int index) { return Graphics::CRGBColor::FromColorRef(::GetSysColor(index)); }

}  // namespace

CGUIParamTextWidget::CGUIParamTextWidget(Controls::IConstCaptureParamObject* param)
    : m_textViewer(*param), m_textDrawer(m_textViewer)
{
  m_textDrawer.SetBackgroundColor(SystemColor(COLOR_WINDOW));
  m_textDrawer.SetColor(SystemColor(COLOR_WINDOWTEXT));
  ConnectGraphics();
  SetHitTestable(false);
}

// Disconnects while the drawer still exists: members are destroyed before the light widget base.
CGUIParamTextWidget::~CGUIParamTextWidget() { DisconnectGraphics(); }

CGUIStringViewer::CGUIStringViewer(Controls::IConstCaptureStringObject* object)
    : m_stringViewer(*object), m_textDrawer(m_stringViewer)
{
  m_textDrawer.SetTransparent(true);
  ConnectGraphics();
}

CGUIStringViewer::~CGUIStringViewer() { DisconnectGraphics(); }

// The qualified GetMouseHandler call fetches the base's handler; an unqualified one would return
// m_mouseEvents itself and chain it to itself.
CGUIStringEditableViewer::CGUIStringEditableViewer(Controls::ICaptureStringObject* object)
    : m_stringControl(object), m_textDrawer(m_stringControl), m_mouseEvents(CLightWidget::GetMouseHandler(), *this)
{
  m_textDrawer.SetTransparent(true);
  SetHitTestable(true);
  ConnectGraphics();
}

CGUIStringEditableViewer::~CGUIStringEditableViewer() { DisconnectGraphics(); }

void CGUIStringEditableViewer::CMouseEvents::OnLeftClick(GUI::IMouseEvent const& event)
{
  m_editor.Open(&m_owner.m_stringControl, m_owner, GUI::LightWidgetToScreen(event.GetPosition(), m_owner));
  CMouseTarget::OnLeftClick(event);
}

void CGUIStringEditableViewer::CMouseEvents::OnRightButtonDown(GUI::IMouseEvent const&)
{
  Controls::CStringControl& control = m_owner.m_stringControl;
  // A string without a description, or one whose default is null, is reset to the empty text.
  char const* text = control.GetInfo() != nullptr ? control.GetInfo()->GetDefaultValue() : nullptr;
  control.BeginCapture();
  control.SetValue(text != nullptr ? text : "");
  control.EndCapture();
}

}  // namespace GUIWidgets
}  // namespace DataModel
}  // namespace Orchid
