/*
 * Wraps the system check box, which toggles itself when clicked. The checked state lives in the
 * control and not in a member, while caption and push-like look are kept here and applied at
 * creation. A click comes back as a reflected command and is reported first to the concrete box's
 * handler, then to the clicked listeners.
 */
#include "Orchid/GUI/Widgets/CheckBoxBase.h"

#include "Orchid/GUI/Widgets/ControlMessages.h"

namespace Orchid {
namespace GUI {
namespace Widgets {

CCheckBoxBase::CCheckBoxBase() { SetExplicitSize(13, 13); }

bool CCheckBoxBase::Create(IWidget& parent)
{
  InitCommonControls();
  DWORD style = WS_CHILD | WS_TABSTOP | BS_AUTOCHECKBOX;
  if (m_pushLike)
    style |= BS_PUSHLIKE;
  if (!CreateSystemControl(*this, 0, WC_BUTTONA, nullptr, style, &parent))
    return false;
  SendToWindow(*this, WM_SETFONT, StockGUIFont(), FALSE);
  if (m_caption.CStr()[0] != '\0')
    SetWindowTextA(GetHandle(), m_caption.CStr());
  InvalidateAll();
  return true;
}

// Needs a window: without one the state is not kept. BM_SETCHECK raises no click notification, so
// setting the state from code does not call the handler, whereas Click does.
void CCheckBoxBase::SetChecked(bool checked)
{
  SendToWindow(*this, BM_SETCHECK, checked ? BST_CHECKED : BST_UNCHECKED);
}

// Without a window the answer is 0, which equals BST_UNCHECKED and so reads as false.
bool CCheckBoxBase::IsChecked() const { return SendToWindow(*this, BM_GETCHECK) == BST_CHECKED; }

void CCheckBoxBase::Click() { SendToWindow(*this, BM_CLICK); }

void CCheckBoxBase::SetPushLike(bool pushLike)
{
  if (m_pushLike == pushLike)
    return;
  m_pushLike = pushLike;
  if (ChangeWindowStyle(*this, BS_PUSHLIKE, pushLike))
    InvalidateAll();
}

void CCheckBoxBase::SetText(char const* text)
{
  m_caption = text ? text : "";
  if (HWND window = GetHandle())
    SetWindowTextA(window, m_caption.CStr());
}

void CCheckBoxBase::OnMessage(INativeEvent& event)
{
  switch (event.GetMessage()) {
  case kReflectedCommand:
    CWidget::OnMessage(event);
    // BS_AUTOCHECKBOX has already toggled the box by now, so a handler that calls IsChecked gets
    // the new state.
    if (HIWORD(event.GetWParam()) == BN_CLICKED) {
      if (IButtonEventsHandler* handler = GetEventsHandler())
        handler->OnButtonClicked();
      m_clickedEvents.Notify();
    }
    return;
  case WM_PAINT:
  {
    // The parent paints its background under the box while the box paints.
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
