// The non-client parts the platform draws itself into a window's surface: its border, its
// sunken client edge and its scroll bars. Captions are left to the display's window manager.
#include "NonClient.h"

#include "Desktop.h"

#include <algorithm>

using namespace platform::user;

namespace {

constexpr int kBar = 17;  // scroll bar width and arrow button size

struct Frame
{
  DWORD style = 0;
  DWORD exStyle = 0;
  LONG width = 0;
  LONG height = 0;
  ScrollBar bars[2];
  // A combo box's vertical bar belongs to its dropped list: its strip is the drop button.
  bool comboBox = false;
  bool decorated = false;
};

void Fill(HDC dc, LONG left, LONG top, LONG right, LONG bottom, int colour)
{
  if (right <= left || bottom <= top)
    return;
  const RECT r{left, top, right, bottom};
  FillRect(dc, &r, GetSysColorBrush(colour));
}

// One line around the rectangle: `light` on its top and left, `dark` on its bottom and right.
void Edge(HDC dc, const RECT& r, int light, int dark)
{
  Fill(dc, r.left, r.top, r.right - 1, r.top + 1, light);
  Fill(dc, r.left, r.top + 1, r.left + 1, r.bottom - 1, light);
  Fill(dc, r.right - 1, r.top, r.right, r.bottom, dark);
  Fill(dc, r.left, r.bottom - 1, r.right - 1, r.bottom, dark);
}

void Shrink(RECT& r, LONG by)
{
  r.left += by;
  r.top += by;
  r.right -= by;
  r.bottom -= by;
}

void RaisedBox(HDC dc, RECT r)
{
  Fill(dc, r.left, r.top, r.right, r.bottom, COLOR_BTNFACE);
  Edge(dc, r, COLOR_3DLIGHT, COLOR_3DDKSHADOW);
  Shrink(r, 1);
  Edge(dc, r, COLOR_BTNHIGHLIGHT, COLOR_BTNSHADOW);
}

enum class Direction
{
  Up,
  Down,
  Left,
  Right
};

// An arrow button with its triangle, greyed when nothing scrolls.
void ArrowButton(HDC dc, const RECT& r, Direction direction, bool enabled)
{
  RaisedBox(dc, r);
  const LONG size = std::min(r.right - r.left, r.bottom - r.top);
  const LONG half = std::max<LONG>(1, size / 4);  // the triangle's height
  const LONG cx = (r.left + r.right) / 2, cy = (r.top + r.bottom) / 2;
  const int colour = enabled ? COLOR_BTNTEXT : COLOR_GRAYTEXT;
  for (LONG i = 0; i < half; ++i) {
    // Row i of the triangle counted from its tip, i pixels to each side.
    switch (direction) {
    case Direction::Up: Fill(dc, cx - i, cy - half / 2 + i, cx + i + 1, cy - half / 2 + i + 1, colour); break;
    case Direction::Down: Fill(dc, cx - i, cy + half / 2 - i, cx + i + 1, cy + half / 2 - i + 1, colour); break;
    case Direction::Left: Fill(dc, cx - half / 2 + i, cy - i, cx - half / 2 + i + 1, cy + i + 1, colour); break;
    case Direction::Right: Fill(dc, cx + half / 2 - i, cy - i, cx + half / 2 - i + 1, cy + i + 1, colour); break;
    }
  }
}

// The parts of a scroll bar in `r`: two arrow buttons, the track between them and the thumb where
// the position puts it.
ScrollBarParts Layout(const RECT& r, const ScrollBar& bar, bool vertical)
{
  ScrollBarParts parts;
  const LONG length = vertical ? r.bottom - r.top : r.right - r.left;
  const LONG arrow = std::min<LONG>(kBar, length / 2);
  const long long range = static_cast<long long>(bar.maximum) - bar.minimum + 1;
  parts.scrolls = range > 0 && (bar.page == 0 || static_cast<long long>(bar.page) < range);
  parts.first = parts.second = parts.track = r;
  if (vertical) {
    parts.first.bottom = r.top + arrow;
    parts.second.top = r.bottom - arrow;
    parts.track.top = parts.first.bottom;
    parts.track.bottom = parts.second.top;
  } else {
    parts.first.right = r.left + arrow;
    parts.second.left = r.right - arrow;
    parts.track.left = parts.first.right;
    parts.track.right = parts.second.left;
  }
  const RECT& track = parts.track;
  const LONG trackLength = vertical ? track.bottom - track.top : track.right - track.left;
  if (!parts.scrolls || trackLength < 8)
    return parts;
  // The thumb's length follows the page's share of the range (a square one without a page); its
  // start follows the position over the positions there are.
  LONG thumb = bar.page == 0 ? kBar : static_cast<LONG>(trackLength * static_cast<long long>(bar.page) / range);
  thumb = std::clamp<LONG>(thumb, 8, trackLength);
  parts.positions = std::max<long long>(1, range - std::max<long long>(1, bar.page));
  const long long at = std::clamp<long long>(static_cast<long long>(bar.position) - bar.minimum, 0, parts.positions);
  const LONG start = static_cast<LONG>((trackLength - thumb) * at / parts.positions);
  parts.thumb = track;
  if (vertical) {
    parts.thumb.top = track.top + start;
    parts.thumb.bottom = parts.thumb.top + thumb;
  } else {
    parts.thumb.left = track.left + start;
    parts.thumb.right = parts.thumb.left + thumb;
  }
  parts.hasThumb = true;
  return parts;
}

void ScrollBarIn(HDC dc, const ScrollBarParts& parts, bool vertical)
{
  ArrowButton(dc, parts.first, vertical ? Direction::Up : Direction::Left, parts.scrolls);
  ArrowButton(dc, parts.second, vertical ? Direction::Down : Direction::Right, parts.scrolls);
  const RECT& track = parts.track;
  Fill(dc, track.left, track.top, track.right, track.bottom, COLOR_SCROLLBAR);
  if (parts.hasThumb)
    RaisedBox(dc, parts.thumb);
}

// What lies inside the frame's border, client edge and caption, in window coordinates: the
// client area with its scroll bars.
RECT InsideFrame(const Frame& frame)
{
  const RECT insets = FrameInsets(frame.style, frame.exStyle);
  const LONG vertical = (frame.style & WS_VSCROLL) ? kBar : 0;
  const LONG horizontal = (frame.style & WS_HSCROLL) ? kBar : 0;
  return RECT{insets.left, insets.top, frame.width - (insets.right - vertical),
              frame.height - (insets.bottom - horizontal)};
}

RECT VerticalBar(const Frame& frame, const RECT& r)
{
  return RECT{r.right - kBar, r.top, r.right, r.bottom - ((frame.style & WS_HSCROLL) ? kBar : 0)};
}

RECT HorizontalBar(const Frame& frame, const RECT& r)
{
  return RECT{r.left, r.bottom - kBar, r.right - ((frame.style & WS_VSCROLL) ? kBar : 0), r.bottom};
}

bool FrameOf(HWND handle, Frame& frame)
{
  Guard guard = Lock();
  Window* window = Find(handle);
  if (window == nullptr)
    return false;
  frame.style = window->style;
  frame.exStyle = window->exStyle;
  frame.width = window->rect.right - window->rect.left;
  frame.height = window->rect.bottom - window->rect.top;
  frame.bars[0] = window->bars[0];
  frame.bars[1] = window->bars[1];
  frame.comboBox = window->windowClass != nullptr && window->windowClass->name == "ComboBox";
  // The window manager decorates captioned top-level windows.
  frame.decorated = window->parent == nullptr && (window->style & WS_CAPTION) == WS_CAPTION;
  return true;
}

constexpr UINT_PTR kRepeatTimer = 0x5C801;            // the arrows' and the track's repetition
constexpr UINT kFirstRepeat = 400, kNextRepeat = 50;  // milliseconds

enum class Part
{
  First,
  Second,
  TrackBefore,
  TrackAfter,
  Thumb,
  None
};

Part PartAt(const ScrollBarParts& parts, POINT p, bool vertical)
{
  if (PtInRect(&parts.first, p))
    return Part::First;
  if (PtInRect(&parts.second, p))
    return Part::Second;
  if (!PtInRect(&parts.track, p) || !parts.hasThumb)
    return Part::None;
  if (PtInRect(&parts.thumb, p))
    return Part::Thumb;
  const bool before = vertical ? p.y < parts.thumb.top : p.x < parts.thumb.left;
  return before ? Part::TrackBefore : Part::TrackAfter;
}

int CodeOf(Part part)
{
  switch (part) {
  case Part::First: return SB_LINEUP;
  case Part::Second: return SB_LINEDOWN;
  case Part::TrackBefore: return SB_PAGEUP;
  case Part::TrackAfter: return SB_PAGEDOWN;
  default: return SB_ENDSCROLL;
  }
}

// The thumb's track position while it is dragged; ends the dragging with `tracking` false.
void SetScrollTrackPosition(HWND handle, int which, int position, bool tracking = true)
{
  Guard guard = Lock();
  if (Window* window = Find(handle)) {
    window->bars[which].trackPosition = position;
    window->bars[which].tracking = tracking;
  }
}

// The point in window coordinates (from the window rectangle's corner).
POINT InWindow(HWND window, POINT screen)
{
  RECT rect{};
  GetWindowRect(window, &rect);
  return POINT{screen.x - rect.left, screen.y - rect.top};
}

}  // namespace

namespace platform {
namespace user {

void PaintNonClient(HWND handle)
{
  Frame frame;
  if (!FrameOf(handle, frame) || frame.decorated)
    return;
  const RECT insets = FrameInsets(frame.style, frame.exStyle);
  if (insets.left == 0 && insets.top == 0 && insets.right == 0 && insets.bottom == 0)
    return;
  HDC dc = GetWindowDC(handle);
  if (dc == nullptr)
    return;
  RECT r{0, 0, frame.width, frame.height};
  if (frame.style & WS_THICKFRAME) {
    for (int i = 0; i < 4; ++i) {
      Edge(dc, r,
           i == 0   ? COLOR_3DLIGHT
           : i == 1 ? COLOR_BTNHIGHLIGHT
                    : COLOR_BTNFACE,
           i == 0   ? COLOR_3DDKSHADOW
           : i == 1 ? COLOR_BTNSHADOW
                    : COLOR_BTNFACE);
      Shrink(r, 1);
    }
  } else if (frame.style & (WS_BORDER | WS_DLGFRAME)) {
    Edge(dc, r, COLOR_WINDOWFRAME, COLOR_WINDOWFRAME);
    Shrink(r, 1);
  }
  if (frame.exStyle & WS_EX_CLIENTEDGE) {
    Edge(dc, r, COLOR_BTNSHADOW, COLOR_BTNHIGHLIGHT);
    Shrink(r, 1);
    Edge(dc, r, COLOR_3DDKSHADOW, COLOR_3DLIGHT);
    Shrink(r, 1);
  }
  if ((frame.style & WS_CAPTION) == WS_CAPTION) {
    const LONG caption = (frame.exStyle & WS_EX_TOOLWINDOW) ? 18 : 20;
    Fill(dc, r.left, r.top, r.right, r.top + caption, COLOR_ACTIVECAPTION);
  }
  // The scroll bars, where hit testing finds them too.
  const RECT inside = InsideFrame(frame);
  const bool vertical = (frame.style & WS_VSCROLL) != 0, horizontal = (frame.style & WS_HSCROLL) != 0;
  if (vertical && frame.comboBox)
    ArrowButton(dc, VerticalBar(frame, inside), Direction::Down, true);
  else if (vertical)
    ScrollBarIn(dc, Layout(VerticalBar(frame, inside), frame.bars[SB_VERT], true), true);
  if (horizontal)
    ScrollBarIn(dc, Layout(HorizontalBar(frame, inside), frame.bars[SB_HORZ], false), false);
  if (vertical && horizontal)
    Fill(dc, inside.right - kBar, inside.bottom - kBar, inside.right, inside.bottom, COLOR_BTNFACE);
  ReleaseDC(handle, dc);
}

bool ScrollBarPartsOf(HWND handle, int which, ScrollBarParts& parts)
{
  Frame frame;
  if (!FrameOf(handle, frame) || frame.comboBox)
    return false;
  const bool vertical = which == SB_VERT;
  if (!(frame.style & (vertical ? WS_VSCROLL : WS_HSCROLL)))
    return false;
  const RECT r = InsideFrame(frame);
  parts = Layout(vertical ? VerticalBar(frame, r) : HorizontalBar(frame, r), frame.bars[vertical ? SB_VERT : SB_HORZ],
                 vertical);
  return true;
}

void TrackScrollBar(HWND window, int which, POINT screen)
{
  const bool vertical = which == SB_VERT;
  const UINT message = vertical ? WM_VSCROLL : WM_HSCROLL;
  ScrollBarParts parts;
  if (!ScrollBarPartsOf(window, which, parts) || !parts.scrolls)
    return;
  const POINT start = InWindow(window, screen);
  const Part pressed = PartAt(parts, start, vertical);
  if (pressed == Part::None)
    return;
  SCROLLINFO info{sizeof(SCROLLINFO), SIF_ALL, 0, 0, 0, 0, 0};
  GetScrollInfo(window, which, &info);
  // The thumb follows the mouse from where it was taken; the position it stands for.
  const LONG grab = vertical ? start.y - parts.thumb.top : start.x - parts.thumb.left;
  const LONG travel = vertical ? (parts.track.bottom - parts.track.top) - (parts.thumb.bottom - parts.thumb.top)
                               : (parts.track.right - parts.track.left) - (parts.thumb.right - parts.thumb.left);
  int tracked = info.nPos;
  auto thumbAt = [&](POINT p) {
    const LONG offset = (vertical ? p.y - parts.track.top : p.x - parts.track.left) - grab;
    const long long at = travel > 0 ? std::clamp<long long>(offset, 0, travel) * parts.positions / travel : 0;
    return static_cast<int>(info.nMin + at);
  };
  auto send = [&](int code, int position) {
    SendMessageA(window, message, MAKEWPARAM(code, static_cast<WORD>(position)), 0);
  };
  SetCapture(window);
  if (pressed == Part::Thumb) {
    SetScrollTrackPosition(window, which, tracked);
    send(SB_THUMBTRACK, tracked);
  } else {
    send(CodeOf(pressed), 0);
  }
  // The repetition's ticks also end a press whose release went elsewhere.
  SetTimer(window, kRepeatTimer, kFirstRepeat, nullptr);
  POINT last = start;
  MSG msg{};
  // Until the button comes up or the capture goes elsewhere; other messages are dispatched.
  while (GetCapture() == window && GetMessageA(&msg, nullptr, 0, 0) > 0) {
    const bool mine = msg.hwnd == window;
    if (mine && (msg.message == WM_MOUSEMOVE || msg.message == WM_LBUTTONUP)) {
      POINT p{GET_X_LPARAM(msg.lParam), GET_Y_LPARAM(msg.lParam)};
      ClientToScreen(window, &p);
      last = InWindow(window, p);
      if (pressed == Part::Thumb && thumbAt(last) != tracked) {
        tracked = thumbAt(last);
        SetScrollTrackPosition(window, which, tracked);
        send(SB_THUMBTRACK, tracked);
      }
      if (msg.message == WM_LBUTTONUP)
        break;
      continue;
    }
    if (mine && msg.message == WM_TIMER && msg.wParam == kRepeatTimer) {
      if (!(GetAsyncKeyState(VK_LBUTTON) & 0x8000))
        break;
      SetTimer(window, kRepeatTimer, kNextRepeat, nullptr);
      if (pressed == Part::Thumb)
        continue;
      // Repeats while the mouse stays on the pressed part (the track's side of the thumb moves).
      ScrollBarParts now;
      if (ScrollBarPartsOf(window, which, now) && PartAt(now, last, vertical) == pressed)
        send(CodeOf(pressed), 0);
      continue;
    }
    if (msg.message >= WM_MOUSEFIRST && msg.message <= WM_MOUSELAST)
      continue;  // the bar has the mouse
    TranslateMessage(&msg);
    DispatchMessageA(&msg);
  }
  if (msg.message == WM_QUIT)
    PostQuitMessage(static_cast<int>(msg.wParam));
  KillTimer(window, kRepeatTimer);
  if (pressed == Part::Thumb) {
    send(SB_THUMBPOSITION, tracked);
    SetScrollTrackPosition(window, which, tracked, false);
  }
  if (GetCapture() == window)
    ReleaseCapture();
  send(SB_ENDSCROLL, 0);
}

}  // namespace user
}  // namespace platform
