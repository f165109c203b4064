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

// A scroll bar in `r`: two arrow buttons, the track, and the thumb where the position puts it.
void ScrollBarIn(HDC dc, const RECT& r, const ScrollBar& bar, bool vertical)
{
  const LONG length = vertical ? r.bottom - r.top : r.right - r.left;
  const LONG arrow = std::min<LONG>(kBar, length / 2);
  const long long range = static_cast<long long>(bar.maximum) - bar.minimum + 1;
  const bool scrolls = range > 0 && (bar.page == 0 || static_cast<long long>(bar.page) < range);
  RECT first = r, second = r, track = r;
  if (vertical) {
    first.bottom = r.top + arrow;
    second.top = r.bottom - arrow;
    track.top = first.bottom;
    track.bottom = second.top;
  } else {
    first.right = r.left + arrow;
    second.left = r.right - arrow;
    track.left = first.right;
    track.right = second.left;
  }
  ArrowButton(dc, first, vertical ? Direction::Up : Direction::Left, scrolls);
  ArrowButton(dc, second, vertical ? Direction::Down : Direction::Right, scrolls);
  Fill(dc, track.left, track.top, track.right, track.bottom, COLOR_SCROLLBAR);
  const LONG trackLength = vertical ? track.bottom - track.top : track.right - track.left;
  if (!scrolls || trackLength < 8)
    return;
  // The thumb's length follows the page's share of the range (a square one without a page); its
  // start follows the position over the positions there are.
  LONG thumb = bar.page == 0 ? kBar : static_cast<LONG>(trackLength * static_cast<long long>(bar.page) / range);
  thumb = std::clamp<LONG>(thumb, 8, trackLength);
  const long long positions = std::max<long long>(1, range - std::max<long long>(1, bar.page));
  const long long at = std::clamp<long long>(static_cast<long long>(bar.position) - bar.minimum, 0, positions);
  const LONG start = static_cast<LONG>((trackLength - thumb) * at / positions);
  RECT box = track;
  if (vertical) {
    box.top = track.top + start;
    box.bottom = box.top + thumb;
  } else {
    box.left = track.left + start;
    box.right = box.left + thumb;
  }
  RaisedBox(dc, box);
}

}  // namespace

namespace platform {
namespace user {

void PaintNonClient(HWND handle)
{
  Frame frame;
  {
    Guard guard = Lock();
    Window* window = Find(handle);
    if (window == nullptr)
      return;
    // The window manager decorates captioned top-level windows.
    if (window->parent == nullptr && (window->style & WS_CAPTION) == WS_CAPTION)
      return;
    const RECT insets = FrameInsets(window->style, window->exStyle);
    if (insets.left == 0 && insets.top == 0 && insets.right == 0 && insets.bottom == 0)
      return;
    frame.style = window->style;
    frame.exStyle = window->exStyle;
    frame.width = window->rect.right - window->rect.left;
    frame.height = window->rect.bottom - window->rect.top;
    frame.bars[0] = window->bars[0];
    frame.bars[1] = window->bars[1];
    frame.comboBox = window->windowClass != nullptr && window->windowClass->name == "ComboBox";
  }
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
    r.top += caption;
  }
  const bool vertical = (frame.style & WS_VSCROLL) != 0, horizontal = (frame.style & WS_HSCROLL) != 0;
  if (vertical && frame.comboBox)
    ArrowButton(dc, RECT{r.right - kBar, r.top, r.right, r.bottom - (horizontal ? kBar : 0)}, Direction::Down, true);
  else if (vertical)
    ScrollBarIn(dc, RECT{r.right - kBar, r.top, r.right, r.bottom - (horizontal ? kBar : 0)}, frame.bars[SB_VERT],
                true);
  if (horizontal)
    ScrollBarIn(dc, RECT{r.left, r.bottom - kBar, r.right - (vertical ? kBar : 0), r.bottom}, frame.bars[SB_HORZ],
                false);
  if (vertical && horizontal)
    Fill(dc, r.right - kBar, r.bottom - kBar, r.right, r.bottom, COLOR_BTNFACE);
  ReleaseDC(handle, dc);
}

}  // namespace user
}  // namespace platform
