/*
 * Lets control window procedures talk to their parent by synchronous messages, so the parent's
 * answer can steer what the control does next. The drawing and text helpers keep no state of their
 * own and work only on what the caller passes in. Class registration runs under one lock, and
 * RegisterControlClass skips names it finds already known, so repeated initialisation adds
 * nothing.
 */
#include "ControlSupport.h"

#include <algorithm>
#include <cctype>
#include <cstring>
#include <mutex>

namespace platform {
namespace controls {

void NotifyCommand(HWND control, int code)
{
  HWND parent = GetParent(control);
  if (!parent)
    return;
  WORD const id = static_cast<WORD>(GetWindowLongPtrA(control, GWLP_ID));
  SendMessageA(parent, WM_COMMAND, MAKEWPARAM(id, static_cast<WORD>(code)), reinterpret_cast<LPARAM>(control));
}

LRESULT NotifyParent(HWND control, UINT code)
{
  HWND parent = GetParent(control);
  if (!parent)
    return 0;
  // The header lives on this stack frame, which works because SendMessageA returns only after the
  // parent has handled it. A parent must copy what it wants to keep.
  NMHDR header{control, static_cast<UINT_PTR>(GetWindowLongPtrA(control, GWLP_ID)), code};
  return SendMessageA(parent, WM_NOTIFY, header.idFrom, reinterpret_cast<LPARAM>(&header));
}

HFONT DrawingFont(HFONT own) { return own ? own : static_cast<HFONT>(GetStockObject(DEFAULT_GUI_FONT)); }

HBRUSH ParentBrush(HWND control, HDC dc, UINT colourMessage, int defaultColour)
{
  HWND parent = GetParent(control);
  LRESULT answer =
      parent ? SendMessageA(parent, colourMessage, reinterpret_cast<WPARAM>(dc), reinterpret_cast<LPARAM>(control)) : 0;
  // The caller cannot tell the parent's brush from the shared system one, so it must not delete
  // the result.
  return answer ? reinterpret_cast<HBRUSH>(answer) : GetSysColorBrush(defaultColour);
}

// The pixels of the edges that fall on one colour of a checkerboard.
void DrawFocusFrame(HDC dc, RECT const& r, COLORREF colour)
{
  const auto dot = [&](int x, int y) {
    if (((x + y) & 1) == 0)
      SetPixel(dc, x, y, colour);
  };
  for (int x = r.left; x < r.right; ++x) {
    dot(x, r.top);
    dot(x, r.bottom - 1);
  }
  // The rows above already cover the corners, so the columns start one pixel lower and stop one
  // pixel earlier.
  for (int y = r.top + 1; y < r.bottom - 1; ++y) {
    dot(r.left, y);
    dot(r.right - 1, y);
  }
}

int CopyText(std::string const& text, LPSTR buffer, int size)
{
  if (!buffer || size <= 0)
    return 0;
  // One byte is held back for the NUL: "Hello" with size 4 gives "Hel" and returns 3. The check
  // above keeps size - 1 from going negative and wrapping in the cast.
  std::size_t const count = std::min(text.size(), static_cast<std::size_t>(size - 1));
  std::memcpy(buffer, text.data(), count);
  buffer[count] = '\0';
  return static_cast<int>(count);
}

bool HandleFontMessage(HWND window, HFONT& font, UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result)
{
  if (message == WM_SETFONT) {
    // The handle is only stored, never deleted here, so the sender still owns the font.
    font = reinterpret_cast<HFONT>(wParam);
    if (LOWORD(lParam))
      InvalidateRect(window, nullptr, TRUE);
    result = 0;
    return true;
  }
  if (message == WM_GETFONT) {
    result = reinterpret_cast<LRESULT>(font);
    return true;
  }
  return false;
}

void RegisterControlClass(char const* name, WNDPROC procedure, UINT style, int backgroundColour)
{
  std::string upper(name);
  std::transform(upper.begin(), upper.end(), upper.begin(),
                 [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
  for (char const* spelling : {name, upper.c_str()}) {
    WNDCLASSA existing;
    if (GetClassInfoA(nullptr, spelling, &existing))
      continue;
    WNDCLASSA info{};
    info.style = style | CS_GLOBALCLASS;
    info.lpfnWndProc = procedure;
    // A class may name a system colour in place of a brush, as its index plus one; the addition
    // keeps index 0 from reading as no brush.
    info.hbrBackground = reinterpret_cast<HBRUSH>(static_cast<INT_PTR>(backgroundColour + 1));
    info.lpszClassName = spelling;
    RegisterClassA(&info);
  }
}

}  // namespace controls
}  // namespace platform

void InitCommonControls()
{
  // One registration at a time; a class already there is kept.
  static std::mutex registering;
  std::lock_guard<std::mutex> guard(registering);
  using namespace platform::controls;
  RegisterButtonClass();
  RegisterEditClass();
  RegisterComboBoxClass();
  RegisterStaticClass();
  RegisterTabControlClass();
  RegisterTooltipClass();
}

BOOL InitCommonControlsEx(const INITCOMMONCONTROLSEX* init)
{
  if (!init || init->dwSize != sizeof(INITCOMMONCONTROLSEX))
    return FALSE;
  InitCommonControls();
  return TRUE;
}
