/*
 * Answers queries about metrics and colours, does rectangle arithmetic, and keeps the state behind
 * message boxes and scroll bars. Screen metrics are worked out from the monitor list at each call,
 * while the other metrics and the colours are constants. A message box call goes to an observer,
 * is recorded in one shared record, and is then answered by a preset answer, a real window or a
 * default, in that order. Scroll bar calls funnel through SetScrollInfo and GetScrollInfo, which
 * work under the global lock on the bars stored in the window, so that limits are enforced in one
 * place.
 */
#include "../dialogs/MessageBoxWindow.h"
#include "../present/Presenter.h"
#include "Desktop.h"
#include "Monitors.h"
#include "NonClient.h"

#include "win32/Errors.h"

#include <algorithm>
#include <cstdio>
#include <cstring>

using namespace platform::user;

namespace {

// The classic light scheme.
const COLORREF kSystemColors[COLOR_MENUBAR + 1] = {
    RGB(200, 200, 200),  // scroll bar
    RGB(0, 0, 0),        // background
    RGB(153, 180, 209),  // active caption
    RGB(191, 205, 219),  // inactive caption
    RGB(240, 240, 240),  // menu
    RGB(255, 255, 255),  // window
    RGB(100, 100, 100),  // window frame
    RGB(0, 0, 0),        // menu text
    RGB(0, 0, 0),        // window text
    RGB(0, 0, 0),        // caption text
    RGB(180, 180, 180),  // active border
    RGB(244, 247, 252),  // inactive border
    RGB(171, 171, 171),  // application workspace
    RGB(0, 120, 215),    // highlight
    RGB(255, 255, 255),  // highlight text
    RGB(240, 240, 240),  // button face
    RGB(160, 160, 160),  // button shadow
    RGB(109, 109, 109),  // grey text
    RGB(0, 0, 0),        // button text
    RGB(0, 0, 0),        // inactive caption text
    RGB(255, 255, 255),  // button highlight
    RGB(105, 105, 105),  // 3-D dark shadow
    RGB(227, 227, 227),  // 3-D light
    RGB(0, 0, 0),        // info text
    RGB(255, 255, 225),  // info background
    RGB(0, 0, 0),        // unused
    RGB(0, 102, 204),    // hot light
    RGB(185, 209, 234),  // gradient active caption
    RGB(215, 228, 242),  // gradient inactive caption
    RGB(51, 153, 255),   // menu highlight
    RGB(240, 240, 240),  // menu bar
};

// Shared by MessageBoxA and the Platform functions below, which touch it only while they hold
// Lock.
struct MessageBoxes
{
  PlatformMessageBoxRecord last{};
  // Zero means that no answer is preset, so it cannot be used as an answer itself.
  int answer = 0;
  PlatformMessageBoxObserver observer = nullptr;
  void* observerContext = nullptr;
};

// Allocated on first use and never deleted, so the state stays usable while static objects are
// being destroyed at exit.
MessageBoxes& TheMessageBoxes()
{
  static MessageBoxes* boxes = new MessageBoxes;
  return *boxes;
}

// Cuts the text to size - 1 characters and terminates it; a null text is stored as an empty
// string.
void CopyText(char* target, std::size_t size, const char* text) { std::snprintf(target, size, "%s", text ? text : ""); }

// The result points into the window's own record, so the caller must hold Lock for as long as it
// uses it. SB_HORZ (0) and SB_VERT (1) serve directly as array indexes; SB_CTL and SB_BOTH give
// null.
ScrollBar* BarOf(HWND window, int bar)
{
  Window* found = Find(window);
  if (found == nullptr || (bar != SB_HORZ && bar != SB_VERT))
    return nullptr;
  return &found->bars[bar];
}

// Brings page and position back within the range. With a range of 0 to 99 and a page of 10, the
// highest position is 99 - (10 - 1) = 90, so 95 becomes 90.
void Clamp(ScrollBar& bar)
{
  if (bar.maximum < bar.minimum)
    bar.maximum = bar.minimum;
  // Both ends belong to the range, hence the + 1. The sum is done in 64 bits because the distance
  // between two ints can overflow an int.
  const long long span = static_cast<long long>(bar.maximum) - bar.minimum + 1;
  // Limiting the page first keeps the highest position from falling below the minimum: for 0 to
  // 99, a page of 200 becomes 100 and leaves only position 0.
  if (bar.page > span)
    bar.page = static_cast<UINT>(span);
  // Without the floor at 0, a page of 0 would let the position reach maximum + 1.
  const long long highest =
      static_cast<long long>(bar.maximum) - std::max<long long>(static_cast<long long>(bar.page) - 1, 0);
  bar.position = static_cast<int>(std::max<long long>(bar.minimum, std::min<long long>(bar.position, highest)));
}

}  // namespace

int GetSystemMetrics(int index)
{
  switch (index) {
  case SM_CXSCREEN:
  case SM_CYSCREEN:
  {
    // The first monitor in the list counts as the primary one, and front() needs the list to hold
    // at least one entry.
    const RECT primary = CurrentMonitors().front().monitor;
    return index == SM_CXSCREEN ? primary.right - primary.left : primary.bottom - primary.top;
  }
  case SM_XVIRTUALSCREEN:
  case SM_YVIRTUALSCREEN:
  case SM_CXVIRTUALSCREEN:
  case SM_CYVIRTUALSCREEN:
  {
    const std::vector<platform::present::ScreenArea> monitors = CurrentMonitors();
    // Grows a box around all monitors. One spanning 0 to 1920 and another spanning -1280 to 0 give
    // a left edge of -1280 and a width of 3200, so the origin can be negative.
    RECT all = monitors.front().monitor;
    for (const auto& monitor : monitors)
      UnionRect(&all, &all, &monitor.monitor);
    switch (index) {
    case SM_XVIRTUALSCREEN: return all.left;
    case SM_YVIRTUALSCREEN: return all.top;
    case SM_CXVIRTUALSCREEN: return all.right - all.left;
    default: return all.bottom - all.top;
    }
  }
  case SM_CMONITORS: return static_cast<int>(CurrentMonitors().size());
  case SM_CXVSCROLL:
  case SM_CYHSCROLL:
  case SM_CXHSCROLL:
  case SM_CYVSCROLL: return 17;
  case SM_CYCAPTION: return 20;
  case SM_CXBORDER:
  case SM_CYBORDER:
  case SM_CXFIXEDFRAME:
  case SM_CYFIXEDFRAME: return 1;
  case SM_CXSIZEFRAME:
  case SM_CYSIZEFRAME: return 4;
  case SM_CXEDGE:
  case SM_CYEDGE: return 2;
  case SM_CXICON:
  case SM_CYICON:
  case SM_CXCURSOR:
  case SM_CYCURSOR: return 32;
  case SM_CXSMICON:
  case SM_CYSMICON: return 16;
  case SM_CYMENU: return 20;
  case SM_CXDOUBLECLK:
  case SM_CYDOUBLECLK: return 4;
  case SM_CXMENUCHECK:
  case SM_CYMENUCHECK: return 15;
  case SM_SWAPBUTTON: return 0;
  // An index that is not listed gives 0, which the caller cannot tell from a real 0 such as that
  // of SM_SWAPBUTTON.
  default: return 0;
  }
}

// The 0 returned for an index outside the table is also the value of black.
DWORD GetSysColor(int index)
{
  if (index < 0 || index > COLOR_MENUBAR)
    return 0;
  return kSystemColors[index];
}

// Each brush is made on first use and kept, so repeated calls for one index share a handle.
HBRUSH GetSysColorBrush(int index)
{
  if (index < 0 || index > COLOR_MENUBAR)
    return nullptr;
  static HBRUSH brushes[COLOR_MENUBAR + 1] = {};
  // Held across the check and the creation, so two threads cannot both make the brush for one
  // index.
  Guard guard = Lock();
  if (brushes[index] == nullptr) {
    brushes[index] = CreateSolidBrush(kSystemColors[index]);
    // Owned by the system: DeleteObject leaves it alone.
    if (platform::gdi::Object* brush = platform::gdi::Lookup(brushes[index], OBJ_BRUSH))
      brush->MarkStock();
  }
  return brushes[index];
}

UINT GetDoubleClickTime() { return 500; }

BOOL SetRect(LPRECT rect, int left, int top, int right, int bottom)
{
  if (rect == nullptr)
    return FALSE;
  *rect = RECT{left, top, right, bottom};
  return TRUE;
}

BOOL SetRectEmpty(LPRECT rect) { return SetRect(rect, 0, 0, 0, 0); }

BOOL CopyRect(LPRECT target, const RECT* source)
{
  if (target == nullptr || source == nullptr)
    return FALSE;
  *target = *source;
  return TRUE;
}

// Null counts as empty, and so does a rectangle whose edges coincide or are crossed.
BOOL IsRectEmpty(const RECT* rect)
{
  return rect == nullptr || rect->right <= rect->left || rect->bottom <= rect->top ? TRUE : FALSE;
}

// The overlap runs from the larger left and top to the smaller right and bottom. Spans 0 to 10 and
// 5 to 20 give 5 to 10, while 0 to 10 and 10 to 20 give 10 to 10, which is empty: rectangles that
// merely touch do not intersect.
BOOL IntersectRect(LPRECT target, const RECT* a, const RECT* b)
{
  if (target == nullptr || a == nullptr || b == nullptr)
    return FALSE;
  RECT r{std::max(a->left, b->left), std::max(a->top, b->top), std::min(a->right, b->right),
         std::min(a->bottom, b->bottom)};
  if (IsRectEmpty(&r)) {
    *target = RECT{0, 0, 0, 0};
    return FALSE;
  }
  *target = r;
  return TRUE;
}

// An empty rectangle adds nothing, so its corner does not stretch the result. The target may be
// one of the sources, as in GetSystemMetrics, because the new value is complete before it is
// stored.
BOOL UnionRect(LPRECT target, const RECT* a, const RECT* b)
{
  if (target == nullptr || a == nullptr || b == nullptr)
    return FALSE;
  if (IsRectEmpty(a)) {
    *target = IsRectEmpty(b) ? RECT{0, 0, 0, 0} : *b;
  } else if (IsRectEmpty(b)) {
    *target = *a;
  } else {
    *target = RECT{std::min(a->left, b->left), std::min(a->top, b->top), std::max(a->right, b->right),
                   std::max(a->bottom, b->bottom)};
  }
  return IsRectEmpty(target) ? FALSE : TRUE;
}

BOOL OffsetRect(LPRECT rect, int dx, int dy)
{
  if (rect == nullptr)
    return FALSE;
  rect->left += dx;
  rect->right += dx;
  rect->top += dy;
  rect->bottom += dy;
  return TRUE;
}

// Both sides move, so the width changes by twice dx: 10 to 20 with dx 3 becomes 7 to 23. Negative
// amounts shrink the rectangle and can cross its edges, which IsRectEmpty then reports as empty.
BOOL InflateRect(LPRECT rect, int dx, int dy)
{
  if (rect == nullptr)
    return FALSE;
  rect->left -= dx;
  rect->right += dx;
  rect->top -= dy;
  rect->bottom += dy;
  return TRUE;
}

// The right and bottom edges lie outside, so a point on the border between two adjoining
// rectangles belongs to just one of them.
BOOL PtInRect(const RECT* rect, POINT point)
{
  return rect != nullptr && point.x >= rect->left && point.x < rect->right && point.y >= rect->top &&
                 point.y < rect->bottom
             ? TRUE
             : FALSE;
}

// Compares edges, not areas: two empty rectangles in different places differ, and null equals
// nothing, not even null.
BOOL EqualRect(const RECT* a, const RECT* b)
{
  return a != nullptr && b != nullptr && a->left == b->left && a->top == b->top && a->right == b->right &&
                 a->bottom == b->bottom
             ? TRUE
             : FALSE;
}

int MessageBoxA(HWND owner, LPCSTR text, LPCSTR caption, UINT type)
{
  PlatformMessageBoxObserver observer = nullptr;
  void* context = nullptr;
  {
    // The pair is copied so that the observer runs without this guard. It also runs before the
    // answer is read, so an answer it sets applies to this very call.
    Guard guard = Lock();
    observer = TheMessageBoxes().observer;
    context = TheMessageBoxes().observerContext;
  }
  if (observer)
    observer(context, owner, text ? text : "", caption ? caption : "", type);
  {
    Guard guard = Lock();
    MessageBoxes& boxes = TheMessageBoxes();
    boxes.last.owner = owner;
    CopyText(boxes.last.text, sizeof boxes.last.text, text);
    CopyText(boxes.last.caption, sizeof boxes.last.caption, caption);
    boxes.last.type = type;
    boxes.last.count++;
    // A preset answer wins even when a display is present, and it stays in force for later calls.
    if (boxes.answer != 0)
      return boxes.answer;
  }
  // On a display the box is shown and answered by whoever sits in front of it.
  if (platform::present::Active())
    return platform::dialogs::ShowMessageBoxWindow(owner, text, caption, type);
  // The low four bits hold the button set, with the icon flags above them: MB_YESNO |
  // MB_ICONQUESTION is 0x24, which masks to 4 and gives IDYES.
  const UINT buttons = type & 0x0F;
  return (buttons == MB_YESNO || buttons == MB_YESNOCANCEL) ? IDYES : IDOK;
}

void PlatformGetLastMessageBox(PlatformMessageBoxRecord* record)
{
  if (record == nullptr)
    return;
  Guard guard = Lock();
  *record = TheMessageBoxes().last;
}

// Zero removes the preset. Another value is returned as it is, whether or not the box offers that
// button.
void PlatformSetMessageBoxAnswer(int answer)
{
  Guard guard = Lock();
  TheMessageBoxes().answer = answer;
}

// Both fields change under one lock, so a new observer is never paired with an old context. A
// MessageBoxA call that has already copied the old pair may still use it after this returns, so
// the old context must live that long.
void PlatformSetMessageBoxObserver(PlatformMessageBoxObserver observer, void* context)
{
  Guard guard = Lock();
  TheMessageBoxes().observer = observer;
  TheMessageBoxes().observerContext = context;
}

// Changes just the fields named in fMask and returns the position after clamping, which may differ
// from nPos.
int SetScrollInfo(HWND window, int bar, LPCSCROLLINFO info, BOOL redraw)
{
  int position = 0;
  {
    Guard guard = Lock();
    ScrollBar* target = BarOf(window, bar);
    if (target == nullptr || info == nullptr)
      return 0;
    if (info->fMask & SIF_RANGE) {
      target->minimum = info->nMin;
      target->maximum = info->nMax;
    }
    if (info->fMask & SIF_PAGE)
      target->page = info->nPage;
    if (info->fMask & SIF_POS)
      target->position = info->nPos;
    // Runs once everything is stored, so a position sent together with a new range is judged by
    // that range. A new range alone can move the position too: with no page, 80 becomes 50 when
    // the maximum drops to 50.
    Clamp(*target);
    position = target->position;
  }
  if (redraw)
    platform::user::PaintNonClient(window);
  return position;
}

BOOL GetScrollInfo(HWND window, int bar, LPSCROLLINFO info)
{
  Guard guard = Lock();
  ScrollBar* source = BarOf(window, bar);
  if (source == nullptr || info == nullptr)
    return FALSE;
  if (info->fMask & SIF_RANGE) {
    info->nMin = source->minimum;
    info->nMax = source->maximum;
  }
  if (info->fMask & SIF_PAGE)
    info->nPage = source->page;
  if (info->fMask & SIF_POS)
    info->nPos = source->position;
  // trackPosition counts only during a drag; otherwise the settled position is reported.
  if (info->fMask & SIF_TRACKPOS)
    info->nTrackPos = source->tracking ? source->trackPosition : source->position;
  return TRUE;
}

// Returns the position before the change, unlike SetScrollInfo, which returns the new one.
int SetScrollPos(HWND window, int bar, int position, BOOL redraw)
{
  int previous = GetScrollPos(window, bar);
  SCROLLINFO info{sizeof(SCROLLINFO), SIF_POS, 0, 0, 0, position, 0};
  SetScrollInfo(window, bar, &info, redraw);
  return previous;
}

int GetScrollPos(HWND window, int bar)
{
  SCROLLINFO info{sizeof(SCROLLINFO), SIF_POS, 0, 0, 0, 0, 0};
  return GetScrollInfo(window, bar, &info) ? info.nPos : 0;
}

BOOL SetScrollRange(HWND window, int bar, int minimum, int maximum, BOOL redraw)
{
  SCROLLINFO info{sizeof(SCROLLINFO), SIF_RANGE, minimum, maximum, 0, 0, 0};
  // Held while SetScrollInfo locks again on the same thread, so Lock has to be re-entrant. The bar
  // is checked here because a 0 from SetScrollInfo may be a valid position.
  Guard guard = Lock();
  if (BarOf(window, bar) == nullptr)
    return FALSE;
  SetScrollInfo(window, bar, &info, redraw);
  return TRUE;
}

BOOL ShowScrollBar(HWND window, int bar, BOOL show)
{
  // SB_CTL sets neither bit, which makes the call fail below.
  DWORD bits = 0;
  if (bar == SB_HORZ || bar == SB_BOTH)
    bits |= WS_HSCROLL;
  if (bar == SB_VERT || bar == SB_BOTH)
    bits |= WS_VSCROLL;
  bool changed = false;
  {
    Guard guard = Lock();
    Window* found = Find(window);
    if (found == nullptr || bits == 0)
      return FALSE;
    const DWORD style = show ? (found->style | bits) : (found->style & ~bits);
    // Showing a bar that is already shown succeeds without recalculating the frame.
    changed = style != found->style;
    found->style = style;
  }
  // The client area changed size.
  if (changed)
    SetWindowPos(window, nullptr, 0, 0, 0, 0,
                 SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE | SWP_FRAMECHANGED);
  return TRUE;
}
