#include "Orchid/GUI/ModalLoop.h"

#include "Orchid/GUI/IWindow.h"
#include "win32/Windows.h"

namespace Orchid {
namespace GUI {

void RunModalLoop(IWindow& window)
{
  HWND owner = window.GetHandle() != nullptr ? GetWindow(window.GetHandle(), GW_OWNER) : nullptr;
  bool ownerEnabled = false;
  if (owner != nullptr) {
    ownerEnabled = IsWindowEnabled(owner) != FALSE;
    EnableWindow(owner, FALSE);
  }
  while (window.GetHandle() != nullptr) {
    MSG message{};
    while (window.GetHandle() != nullptr && PeekMessageA(&message, nullptr, 0, 0, PM_REMOVE)) {
      TranslateMessage(&message);
      DispatchMessageA(&message);
    }
    if (window.GetHandle() != nullptr)
      WaitMessage();
  }
  if (owner != nullptr) {
    EnableWindow(owner, ownerEnabled ? TRUE : FALSE);
    SetFocus(owner);
  }
}

}  // namespace GUI
}  // namespace Orchid
