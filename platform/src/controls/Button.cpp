// The "Button" class: push buttons, check boxes, radio buttons and group boxes.
#include "ControlSupport.h"

#include <algorithm>

namespace platform {
namespace controls {
namespace {

// What a button remembers between messages. ButtonProc fetches it for each message: mouse and
// keyboard messages change pushed, tracking and spaceDown, a completed press goes on to Click, and
// Paint draws whatever the fields hold. The button type is not kept here; it is read from the
// window style each time, because BM_SETSTYLE can change it.
struct ButtonState
{
  // Holds BST_UNCHECKED, BST_CHECKED or BST_INDETERMINATE. The automatic styles change it in
  // Click, the others only through BM_SETCHECK.
  int check = BST_UNCHECKED;
  bool pushed = false;
  bool tracking = false;  // the left button went down on this button
  // Space went down while this button had the focus; losing the focus clears it, so a later key
  // release does not click.
  bool spaceDown = false;
  bool focus = false;
  HFONT font = nullptr;
};

UINT TypeOf(HWND window) { return static_cast<UINT>(GetWindowLongA(window, GWL_STYLE)) & BS_TYPEMASK; }

bool IsPushButton(UINT type) { return type == BS_PUSHBUTTON || type == BS_DEFPUSHBUTTON; }
bool IsRadio(UINT type) { return type == BS_RADIOBUTTON || type == BS_AUTORADIOBUTTON; }

// Leaving early when nothing changes matters during a drag: each WM_MOUSEMOVE comes through here,
// and only crossing the button's edge causes a repaint.
void SetPushed(HWND window, ButtonState& state, bool pushed)
{
  if (state.pushed == pushed)
    return;
  state.pushed = pushed;
  InvalidateRect(window, nullptr, TRUE);
}

// The automatic styles change their check before the parent hears of the click.
void Click(HWND window, ButtonState& state)
{
  switch (TypeOf(window)) {
  case BS_AUTOCHECKBOX:
    state.check = state.check == BST_CHECKED ? BST_UNCHECKED : BST_CHECKED;
    InvalidateRect(window, nullptr, TRUE);
    break;
  case BS_AUTO3STATE:
    // Cycles 0, 1, 2 and back to 0: unchecked, checked, indeterminate, unchecked.
    state.check = (state.check + 1) % 3;
    InvalidateRect(window, nullptr, TRUE);
    break;
  case BS_AUTORADIOBUTTON:
    state.check = BST_CHECKED;
    InvalidateRect(window, nullptr, TRUE);
    break;
  default: break;
  }
  NotifyCommand(window, BN_CLICKED);
}

// A check mark three pixels thick in the 13-pixel box whose corner is (x, y): down from the left
// to the low point, then up to the right.
void DrawCheckMark(HDC dc, int x, int y, COLORREF colour)
{
  HPEN pen = CreatePen(PS_SOLID, 1, colour);
  HGDIOBJ old = SelectObject(dc, pen);
  // The same stroke is drawn three times, each one pixel lower, which gives the thickness. With
  // the corner at (0, 0) the first runs from (3, 5) through (5, 7) towards (10, 2), and its last
  // drawn pixel is (9, 3).
  for (int row = 0; row < 3; ++row) {
    // The last point is past the end, as a line leaves out its last pixel.
    POINT const points[] = {{x + 3, y + 5 + row}, {x + 5, y + 7 + row}, {x + 10, y + 2 + row}};
    Polyline(dc, points, 3);
  }
  // The pen must be out of the device context before it is deleted.
  SelectObject(dc, old);
  DeleteObject(pen);
}

// Draws the whole client area from the state in one of three layouts: a framed push button, a
// group box line, or a small box with a caption. Each layout sets focusRect if it can show the
// focus; the frame itself is drawn once at the end.
void Paint(HWND window, ButtonState& state)
{
  PAINTSTRUCT paint;
  HDC dc = BeginPaint(window, &paint);
  if (!dc)
    return;
  RECT client;
  GetClientRect(window, &client);
  UINT const type = TypeOf(window);
  bool const pushLike = (static_cast<UINT>(GetWindowLongA(window, GWL_STYLE)) & BS_PUSHLIKE) != 0;
  HBRUSH background = ParentBrush(window, dc, WM_CTLCOLORBTN, COLOR_BTNFACE);
  // A checked push-like check box or radio button stays sunken after the mouse is released, which
  // is how it shows its check.
  bool const sunken = state.pushed || (pushLike && state.check == BST_CHECKED);
  FillRect(dc, &client, sunken ? GetSysColorBrush(COLOR_3DSHADOW) : background);
  HGDIOBJ oldFont = SelectObject(dc, DrawingFont(state.font));
  SetBkMode(dc, TRANSPARENT);
  SetTextColor(dc, GetSysColor(IsWindowEnabled(window) ? COLOR_BTNTEXT : COLOR_GRAYTEXT));
  // Captions longer than 255 characters are cut to fit, as one byte goes to the terminating null.
  char text[256];
  int const length = GetWindowTextA(window, text, sizeof text);
  RECT textRect = client;
  // Stays empty for a group box, so the size test before DrawFocusFrame skips it.
  RECT focusRect{};
  if (IsPushButton(type) || pushLike) {
    HBRUSH frame = GetSysColorBrush(type == BS_DEFPUSHBUTTON ? COLOR_WINDOWFRAME : COLOR_3DDKSHADOW);
    RECT edges[4] = {{client.left, client.top, client.right, client.top + 1},
                     {client.left, client.bottom - 1, client.right, client.bottom},
                     {client.left, client.top, client.left + 1, client.bottom},
                     {client.right - 1, client.top, client.right, client.bottom}};
    for (RECT const& edge : edges)
      FillRect(dc, &edge, frame);
    DrawTextA(dc, text, length, &textRect, DT_CENTER | DT_VCENTER | DT_SINGLELINE);
    focusRect = RECT{client.left + 3, client.top + 3, client.right - 3, client.bottom - 3};
  } else if (type == BS_GROUPBOX) {
    RECT line{client.left, client.top + 6, client.right, client.top + 7};
    FillRect(dc, &line, GetSysColorBrush(COLOR_3DSHADOW));
    textRect.left += 8;
    DrawTextA(dc, text, length, &textRect, DT_LEFT | DT_TOP | DT_SINGLELINE);
  } else {
    // A 13-pixel box (or radio square) at the left; a disabled one is grey inside and out. A
    // ticked check box shows a check mark, a radio button's square and an indeterminate box are
    // filled.
    bool const enabled = IsWindowEnabled(window) != FALSE;
    // Centres the box vertically: a client height of 21 gives top = 4, so the box covers rows 4 to
    // 16.
    int const top = (client.bottom - 13) / 2;
    RECT box{client.left, top, client.left + 13, top + 13};
    FillRect(dc, &box, GetSysColorBrush(enabled ? COLOR_3DDKSHADOW : COLOR_3DSHADOW));
    RECT inside{box.left + 1, box.top + 1, box.right - 1, box.bottom - 1};
    FillRect(dc, &inside, GetSysColorBrush(enabled ? COLOR_WINDOW : COLOR_BTNFACE));
    if (state.check == BST_CHECKED && !IsRadio(type)) {
      DrawCheckMark(dc, box.left, box.top, GetSysColor(enabled ? COLOR_WINDOWTEXT : COLOR_GRAYTEXT));
    } else if (state.check != BST_UNCHECKED) {
      // Three pixels in from each side leaves a 7 by 7 square in the 13-pixel box.
      RECT mark{box.left + 3, box.top + 3, box.right - 3, box.bottom - 3};
      FillRect(dc, &mark, GetSysColorBrush(state.check == BST_CHECKED && enabled ? COLOR_WINDOWTEXT : COLOR_GRAYTEXT));
    }
    // 13 pixels of box and a gap of 4 before the caption.
    textRect.left += 17;
    DrawTextA(dc, text, length, &textRect, DT_LEFT | DT_VCENTER | DT_SINGLELINE);
    // Round the caption; without one, inside the box's edge (a bare box has no room round it).
    RECT measured = textRect;
    // DT_CALCRECT draws nothing; it only shrinks the rectangle to the size of the text, which the
    // focus frame needs.
    DrawTextA(dc, text, length, &measured, DT_LEFT | DT_VCENTER | DT_SINGLELINE | DT_CALCRECT);
    const int height = measured.bottom - measured.top;
    // The caption is centred by DT_VCENTER, so the frame works out the same position: in a client
    // height of 20, text 14 high starts at 3 and the frame spans 2 to 18.
    const int textTop = client.top + (client.bottom - client.top - height) / 2;
    focusRect = length > 0 ? RECT{textRect.left - 2, textTop - 1, std::min(client.right, measured.right + 2),
                                  textTop + height + 1}
                           : RECT{box.left + 1, box.top + 1, box.right - 1, box.bottom - 1};
  }
  if (state.focus && focusRect.right > focusRect.left && focusRect.bottom > focusRect.top)
    DrawFocusFrame(dc, focusRect, GetSysColor(COLOR_BTNTEXT));
  SelectObject(dc, oldFont);
  EndPaint(window, &paint);
}

LRESULT CALLBACK ButtonProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
  ButtonState* state = TrackState<ButtonState>(window, message);
  if (!state)
    return DefWindowProcA(window, message, wParam, lParam);
  LRESULT result = 0;
  if (HandleFontMessage(window, state->font, message, wParam, lParam, result))
    return result;
  UINT const type = TypeOf(window);
  switch (message) {
  case WM_PAINT: Paint(window, *state); return 0;
  // Paint fills the entire client area, so erasing first would only add flicker.
  case WM_ERASEBKGND: return 1;
  // Tells the dialog manager what kind of button this is, so that it can move the default button
  // and handle arrow keys among radio buttons.
  case WM_GETDLGCODE:
    if (type == BS_DEFPUSHBUTTON)
      return DLGC_BUTTON | DLGC_DEFPUSHBUTTON;
    if (type == BS_PUSHBUTTON)
      return DLGC_BUTTON | DLGC_UNDEFPUSHBUTTON;
    if (IsRadio(type))
      return DLGC_BUTTON | DLGC_RADIOBUTTON;
    return type == BS_GROUPBOX ? DLGC_STATIC : DLGC_BUTTON;
  // The class asks for double clicks, so the second press of a quick pair arrives here instead of
  // as WM_LBUTTONDOWN. Radio and BS_NOTIFY buttons report it; for the others it falls through and
  // counts as an ordinary press, so no fast click is lost.
  case WM_LBUTTONDBLCLK:
    if (IsRadio(type) || (static_cast<UINT>(GetWindowLongA(window, GWL_STYLE)) & BS_NOTIFY)) {
      NotifyCommand(window, BN_DOUBLECLICKED);
      return 0;
    }
    [[fallthrough]];
  case WM_LBUTTONDOWN:
    if (type == BS_GROUPBOX)
      return 0;
    state->tracking = true;
    // With the capture, the moves and the release still arrive when the mouse has left the button.
    SetCapture(window);
    if (GetFocus() != window)
      SetFocus(window);
    SetPushed(window, *state, true);
    return 0;
  case WM_MOUSEMOVE:
    if (state->tracking) {
      RECT client;
      GetClientRect(window, &client);
      // The coordinates must be read as signed values, since a captured mouse gives negative ones
      // left of or above the button. Dragging out raises the button and dragging back presses it
      // again.
      SetPushed(window, *state, PtInRect(&client, POINT{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)}) != FALSE);
    }
    return 0;
  case WM_LBUTTONUP:
    if (state->tracking) {
      // Tracking ends before ReleaseCapture, because that call sends WM_CAPTURECHANGED, which
      // would otherwise treat the release as a cancelled press. The pushed state is saved first,
      // as it tells whether the mouse was let go over the button.
      state->tracking = false;
      bool const inside = state->pushed;
      SetPushed(window, *state, false);
      if (GetCapture() == window)
        ReleaseCapture();
      if (inside)
        Click(window, *state);
    }
    return 0;
  case WM_CAPTURECHANGED:
    // Losing the mouse to another window cancels the press: the button comes up and no click is
    // sent.
    if (state->tracking && reinterpret_cast<HWND>(lParam) != window) {
      state->tracking = false;
      SetPushed(window, *state, false);
    }
    return 0;
  case WM_KEYDOWN:
    if (wParam == VK_SPACE && type != BS_GROUPBOX) {
      // Key repeat sends this again while space is held; SetPushed then has nothing to do. The
      // click waits for the key to come up.
      state->spaceDown = true;
      SetPushed(window, *state, true);
      return 0;
    }
    break;
  case WM_KEYUP:
    if (wParam == VK_SPACE && state->spaceDown) {
      state->spaceDown = false;
      SetPushed(window, *state, false);
      Click(window, *state);
      return 0;
    }
    break;
  case WM_SETFOCUS:
    state->focus = true;
    InvalidateRect(window, nullptr, TRUE);
    return 0;
  case WM_KILLFOCUS:
    state->focus = false;
    state->spaceDown = false;
    SetPushed(window, *state, false);
    InvalidateRect(window, nullptr, TRUE);
    return 0;
  case WM_ENABLE:
  case WM_SETTEXT:
  {
    // The default handling runs first so that the repaint already sees the new text or enabled
    // state.
    LRESULT const done = DefWindowProcA(window, message, wParam, lParam);
    InvalidateRect(window, nullptr, TRUE);
    return done;
  }
  case BM_GETCHECK: return IsPushButton(type) ? BST_UNCHECKED : state->check;
  case BM_SETCHECK:
    if (!IsPushButton(type) && type != BS_GROUPBOX) {
      int const check = static_cast<int>(wParam);
      int const limit = (type == BS_3STATE || type == BS_AUTO3STATE) ? BST_INDETERMINATE : BST_CHECKED;
      // A value outside the range becomes checked: 2 gives BST_CHECKED on a two-state box but is
      // kept as indeterminate on a three-state one. The parent is not notified.
      state->check = check < BST_UNCHECKED || check > limit ? BST_CHECKED : check;
      InvalidateRect(window, nullptr, TRUE);
    }
    return 0;
  // The check value sits in the low bits with the flags above it: checked, pushed and focused
  // gives 1 | 4 | 8 = 13.
  case BM_GETSTATE: return state->check | (state->pushed ? BST_PUSHED : 0) | (state->focus ? BST_FOCUS : 0);
  case BM_SETSTATE: SetPushed(window, *state, wParam != 0); return 0;
  case BM_SETSTYLE:
  {
    UINT const style = static_cast<UINT>(GetWindowLongA(window, GWL_STYLE));
    // Only the low word, which holds the button styles, is replaced; the window styles in the high
    // word, such as WS_VISIBLE, are kept.
    SetWindowLongA(window, GWL_STYLE, static_cast<LONG>((style & 0xFFFF0000u) | LOWORD(wParam)));
    if (LOWORD(lParam))
      InvalidateRect(window, nullptr, TRUE);
    return 0;
  }
  // Acts as a finished click without passing through the pushed state, so the automatic check
  // change and BN_CLICKED both happen.
  case BM_CLICK:
    if (IsWindowEnabled(window) && type != BS_GROUPBOX)
      Click(window, *state);
    return 0;
  default: break;
  }
  return DefWindowProcA(window, message, wParam, lParam);
}

}  // namespace

void RegisterButtonClass() { RegisterControlClass(WC_BUTTONA, ButtonProc, CS_DBLCLKS, COLOR_BTNFACE); }

}  // namespace controls
}  // namespace platform
