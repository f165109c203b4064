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
  // A quit, or a close of the owner (its window manager's close button), that comes meanwhile
  // cancels the dialog and is acted on once the owner is back.
  bool quit = false, closeOwner = false;
  WPARAM exitCode = 0;
  while (window.GetHandle() != nullptr) {
    MSG message{};
    while (window.GetHandle() != nullptr && PeekMessageA(&message, nullptr, 0, 0, PM_REMOVE)) {
      const bool ownerClosed = owner != nullptr && message.hwnd == owner && message.message == WM_CLOSE;
      if (message.message == WM_QUIT || ownerClosed) {
        if (message.message == WM_QUIT) {
          quit = true;
          exitCode = message.wParam;
        } else {
          closeOwner = true;
        }
        DestroyWindow(window.GetHandle());
        continue;
      }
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
  if (closeOwner && IsWindow(owner))
    PostMessageA(owner, WM_CLOSE, 0, 0);
  if (quit)
    PostQuitMessage(static_cast<int>(exitCode));
}

}  // namespace GUI
}  // namespace Orchid
