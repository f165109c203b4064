/*
 * Decides whether a control uses a key itself. WantsKey puts WM_GETDLGCODE to the window's default
 * processing and hands the answer, a set of DLGC flags, to ControlWantsKey, which tests the broad
 * flags before those for single keys.
 */
#include "Orchid/GUI/NativeEventsTargets.h"

#include "Orchid/GUI/Win32NativeEvent.h"
#include "win32/Windows.h"

namespace Orchid {
namespace GUI {

namespace {

// Any push or radio button takes Space.
constexpr LRESULT kAnyPushOrRadioButton = DLGC_DEFPUSHBUTTON | DLGC_UNDEFPUSHBUTTON | DLGC_RADIOBUTTON;

}  // namespace

bool ControlWantsKey(LRESULT code, IKeyEvent::EKeyCode key)
{
  if (code & DLGC_WANTALLKEYS)
    return true;
  // Tested before the single-key flags, so arrows are kept here even without DLGC_WANTARROWS,
  // while Return is refused whatever the button flags say.
  if (code & DLGC_HASSETSEL) {
    // Edit controls keep everything but the keys that close or navigate a dialog.
    switch (key) {
    case IKeyEvent::kReturn:
    case IKeyEvent::kEscape: return false;
    case IKeyEvent::kTab: return (code & DLGC_WANTTAB) != 0;
    default: return true;
    }
  }
  switch (key) {
  case IKeyEvent::kCharacter: return (code & DLGC_WANTCHARS) != 0;
  case IKeyEvent::kReturn: return (code & DLGC_DEFPUSHBUTTON) != 0;
  case IKeyEvent::kSpace: return (code & (DLGC_BUTTON | kAnyPushOrRadioButton)) != 0;
  case IKeyEvent::kTab: return (code & DLGC_WANTTAB) != 0;
  case IKeyEvent::kUp:
  case IKeyEvent::kDown:
  case IKeyEvent::kLeft:
  case IKeyEvent::kRight: return (code & DLGC_WANTARROWS) != 0;
  default: return false;
  }
}

bool CNativeKeyboardTarget::WantsKey(IKeyEvent const& event)
{
  INativeEvent const& key = event.GetNativeEvent();
  // lParam is 0 because no MSG is passed along; the answer is read from the query's result after
  // the call.
  CWin32NativeEvent query(key.GetWindow(), WM_GETDLGCODE, key.GetWParam(), 0);
  m_windowProc.CallDefaultWindowProc(query);
  return ControlWantsKey(query.GetResult(), event.GetKey());
}

}  // namespace GUI
}  // namespace Orchid
