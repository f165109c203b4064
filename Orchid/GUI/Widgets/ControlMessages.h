// Message helpers of the widgets that wrap system controls.
#pragma once

#include "Orchid/GUI/IWidget.h"
#include "win32/Controls.h"
#include "win32/Input.h"

namespace Orchid {
namespace GUI {
namespace Widgets {

// A parent widget sends a control the notifications it gets about it, raised by this offset.
constexpr UINT kReflectedOffset = 0xBC00;
constexpr UINT kReflectedCommand = WM_COMMAND + kReflectedOffset;
constexpr UINT kReflectedNotify = WM_NOTIFY + kReflectedOffset;
constexpr UINT kReflectedColorEdit = WM_CTLCOLOREDIT + kReflectedOffset;
constexpr UINT kReflectedColorStatic = WM_CTLCOLORSTATIC + kReflectedOffset;

// Sends to widget's window; 0 without one.
inline LRESULT SendToWindow(IWidget const& widget, UINT message, WPARAM wParam = 0, LPARAM lParam = 0)
{
  HWND window = widget.GetHandle();
  return window ? SendMessageA(window, message, wParam, lParam) : 0;
}

// Sets or clears bits of the window style; false without a window.
inline bool ChangeWindowStyle(IWidget const& widget, DWORD bits, bool set)
{
  HWND window = widget.GetHandle();
  if (!window)
    return false;
  DWORD const style = static_cast<DWORD>(GetWindowLongA(window, GWL_STYLE));
  SetWindowLongA(window, GWL_STYLE, static_cast<LONG>(set ? style | bits : style & ~bits));
  return true;
}

inline WPARAM StockGUIFont() { return reinterpret_cast<WPARAM>(GetStockObject(DEFAULT_GUI_FONT)); }

}  // namespace Widgets
}  // namespace GUI
}  // namespace Orchid
