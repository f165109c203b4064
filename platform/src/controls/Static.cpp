// The "Static" class: a text label.
#include "ControlSupport.h"

namespace platform {
namespace controls {
namespace {

// The label's text is not kept here; painting reads it from the window.
struct StaticState
{
  HFONT font = nullptr;
};

LRESULT CALLBACK StaticProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
  StaticState* state = TrackState<StaticState>(window, message);
  if (!state)
    return DefWindowProcA(window, message, wParam, lParam);
  LRESULT result = 0;
  if (HandleFontMessage(window, state->font, message, wParam, lParam, result))
    return result;
  UINT const style = static_cast<UINT>(GetWindowLongA(window, GWL_STYLE));
  switch (message) {
  case WM_PAINT:
  {
    PAINTSTRUCT paint;
    HDC dc = BeginPaint(window, &paint);
    if (!dc)
      return 0;
    SetTextColor(dc, GetSysColor(IsWindowEnabled(window) ? COLOR_WINDOWTEXT : COLOR_GRAYTEXT));
    SetBkColor(dc, GetSysColor(COLOR_BTNFACE));
    RECT client;
    GetClientRect(window, &client);
    FillRect(dc, &client, ParentBrush(window, dc, WM_CTLCOLORSTATIC, COLOR_BTNFACE));
    HGDIOBJ oldFont = SelectObject(dc, DrawingFont(state->font));
    SetBkMode(dc, TRANSPARENT);
    char text[1024];
    // At most 1023 bytes are fetched and drawn, as the terminator takes the last place.
    int const length = GetWindowTextA(window, text, sizeof text);
    UINT format = DT_WORDBREAK;
    // The alignment is a value in the low bits, not a flag, so it is masked before comparing:
    // 0x101, centred with SS_NOTIFY, gives 1, which is SS_CENTER.
    if ((style & 0x3u) == SS_CENTER)
      format |= DT_CENTER;
    else if ((style & 0x3u) == SS_RIGHT)
      format |= DT_RIGHT;
    DrawTextA(dc, text, length, &client, format);
    SelectObject(dc, oldFont);
    EndPaint(window, &paint);
    return 0;
  }
  case WM_ERASEBKGND: return 1;
  // Without SS_NOTIFY the mouse passes through the label to the window beneath, so a click on the
  // text reaches that window instead.
  case WM_NCHITTEST: return (style & SS_NOTIFY) ? HTCLIENT : HTTRANSPARENT;
  case WM_LBUTTONDOWN:
    if (style & SS_NOTIFY)
      NotifyCommand(window, STN_CLICKED);
    return 0;
  case WM_SETTEXT:
  case WM_ENABLE:
  {
    // The default procedure must store the new text or state before the repaint is requested, and
    // its result is what the sender gets.
    LRESULT const done = DefWindowProcA(window, message, wParam, lParam);
    InvalidateRect(window, nullptr, TRUE);
    return done;
  }
  default: break;
  }
  return DefWindowProcA(window, message, wParam, lParam);
}

}  // namespace

void RegisterStaticClass() { RegisterControlClass(WC_STATICA, StaticProc, 0, COLOR_BTNFACE); }

}  // namespace controls
}  // namespace platform
