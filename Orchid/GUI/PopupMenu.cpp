#include "Orchid/GUI/PopupMenu.h"

#include "Orchid/GUI/IWidget.h"

namespace Orchid {
namespace GUI {

int CPopupMenu::Track(IWidget& owner, Core::C2DPoint const& point) { return Track(owner.GetHandle(), point); }

int CPopupMenu::Track(HWND window, Core::C2DPoint const& point)
{
  TrackPopupMenu(GetHandle(), TPM_RIGHTBUTTON, point.x, point.y, 0, window, nullptr);
  // A choice was posted to the owner while the menu was open.
  MSG message;
  if (!PeekMessageA(&message, window, WM_MENUCOMMAND, WM_MENUCOMMAND, PM_REMOVE))
    return -1;
  if (message.hwnd == window)
    return HandleMenuCommand(message);
  DispatchMessageA(&message);
  return -1;
}

}  // namespace GUI
}  // namespace Orchid
