/*
 * Wraps the system push button and turns its notifications into clicked events. A mouse click,
 * Click and the Return key all take the same path: the control notifies its parent, the parent
 * reflects the command back, and OnMessage notifies the listeners. The caption is kept in a
 * member, so it can be set before the window exists.
 */
#include "Orchid/GUI/Widgets/Button.h"

#include "Orchid/GUI/Widgets/ControlMessages.h"

namespace Orchid {
namespace GUI {
namespace Widgets {

CButton::CButton() { SetExplicitSize(75, 23); }

bool CButton::Create(IWidget& parent)
{
  INITCOMMONCONTROLSEX init{sizeof(INITCOMMONCONTROLSEX), ICC_WIN95_CLASSES};
  InitCommonControlsEx(&init);
  CreateSystemControl(*this, 0, WC_BUTTONA, nullptr, WS_CHILD | WS_TABSTOP | BS_PUSHBUTTON, &parent);
  if (!GetHandle())
    return false;
  SendToWindow(*this, WM_SETFONT, StockGUIFont(), FALSE);
  if (m_caption.CStr()[0] != '\0')
    SetWindowTextA(GetHandle(), m_caption.CStr());
  return true;
}

void CButton::SetDefault(bool isDefault)
{
  // Changing the style bit does not redraw the control, hence the repaint.
  if (ChangeWindowStyle(*this, BS_DEFPUSHBUTTON, isDefault))
    InvalidateAll();
}

void CButton::Click() { SendToWindow(*this, BM_CLICK); }

void CButton::SetText(char const* text)
{
  m_caption = text ? text : "";
  if (HWND window = GetHandle())
    SetWindowTextA(window, m_caption.CStr());
}

void CButton::OnMessage(INativeEvent& event)
{
  switch (event.GetMessage()) {
  case WM_SETFOCUS:
    SetDefault(true);
    CWidget::OnMessage(event);
    return;
  case WM_KEYDOWN:
    // The system button reacts to Space but not to Return, so Return is turned into a click here.
    if (event.GetWParam() == VK_RETURN)
      Click();
    CWidget::OnMessage(event);
    return;
  case kReflectedCommand:
    switch (HIWORD(event.GetWParam())) {
    case BN_CLICKED:
      m_clickedEvents.Notify();
      event.SetResult(0);
      return;
    case BN_DOUBLECLICKED: event.SetResult(0); return;
    default: CWidget::OnMessage(event); return;
    }
  case WM_PAINT:
  {
    // The parent paints on erase just for the duration of this paint, so the flag must be cleared
    // again afterwards.
    IWidget* parent = GetParentWidget();
    if (parent)
      parent->SetPaintOnErase(true);
    CWidget::OnMessage(event);
    if (parent)
      parent->SetPaintOnErase(false);
    return;
  }
  default: CWidget::OnMessage(event); return;
  }
}

}  // namespace Widgets
}  // namespace GUI
}  // namespace Orchid
