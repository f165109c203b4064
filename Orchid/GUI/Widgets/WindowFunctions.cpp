/*
 * Wraps window calls for widgets and windows and keeps no state of its own. The size functions
 * share one convention, chosen by WS_CHILD through IsChildHandle: a child window is measured and
 * resized by its outer rectangle, a top-level window by its client area.
 */
#include "Orchid/GUI/Widgets/WindowFunctions.h"

#include "Orchid/GUI/Widgets/WidgetProperty.h"

#include <cstdint>
#include <vector>

namespace Orchid {
namespace GUI {

IWidget* GetWidgetOfHandle(HWND window) { return Private::GetWidgetProperty(window); }

HWND GetTopLevelOfHandle(HWND window)
{
  // Testing WS_CHILD before each step keeps the climb from going on to the owner, which GetParent
  // returns for a popup.
  while (window && IsChildHandle(window)) {
    HWND parent = GetParent(window);
    if (!parent)
      break;
    window = parent;
  }
  return window;
}

// SW_SHOWNORMAL also activates the window and restores it if it was minimised or maximised.
void SetHandleVisible(HWND window, bool visible) { ShowWindow(window, visible ? SW_SHOWNORMAL : SW_HIDE); }

void SetHandleEnabled(HWND window, bool enabled) { EnableWindow(window, enabled ? TRUE : FALSE); }

// A null handle leaves no window with the keyboard focus, so keystrokes are ignored.
void SetHandleFocus(HWND window) { ::SetFocus(window); }

void DestroyHandle(HWND window)
{
  if (window)
    DestroyWindow(window);
}

bool IsHandleVisible(HWND window) { return window && IsWindowVisible(window) == 1; }

// With several bits given, one match is enough.
bool HasStyleBits(HWND window, LONG bits) { return (GetWindowLongA(window, GWL_STYLE) & bits) != 0; }

void SetStyleBits(HWND window, LONG bits, bool set)
{
  LONG const style = GetWindowLongA(window, GWL_STYLE);
  LONG const changed = set ? (style | bits) : (style & ~bits);
  // Writing only a real change spares the window the style messages that SetWindowLongA sends.
  if (changed != style)
    SetWindowLongA(window, GWL_STYLE, changed);
}

bool IsChildHandle(HWND window) { return window && HasStyleBits(window, static_cast<LONG>(WS_CHILD)); }

void SetHandleLayered(HWND window, bool layered)
{
  LONG const exStyle = GetWindowLongA(window, GWL_EXSTYLE);
  LONG const changed =
      layered ? (exStyle | static_cast<LONG>(WS_EX_LAYERED)) : (exStyle & ~static_cast<LONG>(WS_EX_LAYERED));
  if (changed != exStyle)
    SetWindowLongA(window, GWL_EXSTYLE, changed);
}

Core::C2DSize GetHandleClientSize(HWND window)
{
  RECT r = {0, 0, 0, 0};
  if (!GetClientRect(window, &r))
    return Core::C2DSize();
  return Core::C2DSize(r.right - r.left, r.bottom - r.top);
}

Core::C2DSize GetHandleSize(HWND window)
{
  if (!IsChildHandle(window))
    return GetHandleClientSize(window);
  RECT r = {0, 0, 0, 0};
  if (!GetWindowRect(window, &r))
    return Core::C2DSize();
  return Core::C2DSize(r.right - r.left, r.bottom - r.top);
}

Core::C2DPoint GetHandleCorner(HWND window)
{
  RECT r = {0, 0, 0, 0};
  GetWindowRect(window, &r);
  Core::C2DPoint corner(r.left, r.top);
  if (IsChildHandle(window)) {
    RECT client = {0, 0, 0, 0};
    GetClientRect(window, &client);
    corner += Core::C2DPoint(client.left, client.top);
  }
  return corner;
}

Core::C2DPoint GetHandlePositionInParent(HWND window)
{
  HWND parent = IsChildHandle(window) ? GetParent(window) : nullptr;
  if (!parent)
    return Core::C2DPoint();
  Core::C2DPoint corner = GetHandleCorner(window);
  Core::C2DPoint const parentCorner = GetHandleCorner(parent);
  // Both corners are outer ones, so the parent's frame is part of the offset: a child at (118,
  // 141) in a parent at (100, 100) gives (18, 41).
  return Core::C2DPoint(corner.x - parentCorner.x, corner.y - parentCorner.y);
}

Core::C2DPoint ClientPointToScreen(HWND window, Core::C2DPoint const& point)
{
  POINT p = {point.x, point.y};
  ClientToScreen(window, &p);
  return Core::C2DPoint(p.x, p.y);
}

Core::C2DPoint ScreenPointToClient(HWND window, Core::C2DPoint const& point)
{
  POINT p = {point.x, point.y};
  ScreenToClient(window, &p);
  return Core::C2DPoint(p.x, p.y);
}

void SetHandleClientSize(HWND window, Core::C2DSize const& size)
{
  UINT const flags = SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE | SWP_NOOWNERZORDER;
  if (IsChildHandle(window)) {
    SetWindowPos(window, nullptr, 0, 0, size.width, size.height, flags);
    return;
  }
  // AdjustWindowRectEx pushes the edges outwards, making left and top negative, hence the
  // subtractions below. With a frame of 8 and a top edge of 31, 200 x 100 becomes (-8, -31, 208,
  // 108), which is 216 x 139.
  RECT r = {0, 0, size.width, size.height};
  DWORD const style = static_cast<DWORD>(GetWindowLongA(window, GWL_STYLE));
  DWORD const exStyle = static_cast<DWORD>(GetWindowLongA(window, GWL_EXSTYLE));
  // Windows here carry no menu bar.
  AdjustWindowRectEx(&r, style, FALSE, exStyle);
  SetWindowPos(window, nullptr, 0, 0, r.right - r.left, r.bottom - r.top, flags);
}

Core::CCharString GetHandleText(HWND window)
{
  int const length = GetWindowTextLengthA(window);
  if (length <= 0)
    return Core::CCharString();
  // The length leaves out the terminator, so "abc" needs 4 bytes. It may also exceed the real
  // text, which is why the string is read up to the terminator.
  std::vector<char> buffer(static_cast<std::size_t>(length) + 1, '\0');
  GetWindowTextA(window, buffer.data(), length + 1);
  return Core::CCharString(buffer.data());
}

Graphics::CRGBColor GetSystemColor(int colour)
{
  DWORD value = 0;
  if (colour == 0)
    value = GetSysColor(COLOR_WINDOWTEXT);
  else if (colour == 1 || colour == 2)
    value = GetSysColor(COLOR_WINDOW);
  // Red sits in the low byte: 0x00FF8000 gives red 0, green 128 and blue 255.
  return Graphics::CRGBColor(GetRValue(value), GetGValue(value), GetBValue(value));
}

HCURSOR LoadCursorFile(char const* path) { return path ? LoadCursorFromFileA(path) : nullptr; }

Core::C2DPoint GetCursorPosition()
{
  POINT p = {0, 0};
  GetCursorPos(&p);
  return Core::C2DPoint(p.x, p.y);
}

void MakeCursorCurrent(HCURSOR cursor)
{
  if (GetCursor() != cursor)
    SetCursor(cursor);
}

// Each coordinate keeps only its low 16 bits, x in the low word: (-5, 20) packs as 0x0014FFFB.
LPARAM PointToLParam(Core::C2DPoint const& point) { return static_cast<LPARAM>(MAKELONG(point.x, point.y)); }

Core::C2DPoint LParamToPoint(LPARAM value)
{
  // The signed casts restore negative coordinates, which occur on monitors left of or above the
  // primary one: 0xFFFB becomes -5, not 65531.
  return Core::C2DPoint(static_cast<std::int16_t>(LOWORD(value)), static_cast<std::int16_t>(HIWORD(value)));
}

}  // namespace GUI
}  // namespace Orchid
