/*
 * Shows one content widget through a child window and moves it with the native scroll bars. The
 * system holds the scroll positions; this class keeps the content's size and derives the ranges
 * from it and from the pane's size. Ranges are refreshed when the content reports a new size and
 * when the pane gets WM_SIZE. Wheel, keys and scroll bar messages all end in ScrollBy, which moves
 * the position and then shifts the window by the distance really travelled.
 */
#include "Orchid/GUI/Widgets/ScrollablePane.h"

#include "Orchid/GUI/Widgets/ControlMessages.h"

namespace Orchid {
namespace GUI {
namespace Widgets {

namespace {

int PageOf(HWND window, int bar)
{
  SCROLLINFO info{sizeof(SCROLLINFO), SIF_PAGE, 0, 0, 0, 0, 0};
  return GetScrollInfo(window, bar, &info) ? static_cast<int>(info.nPage) : 0;
}

}  // namespace

CScrollablePane::CScrollablePane()
    : CMouseTarget(&CWidget::GetMouseTarget()), CKeyboardTarget(&CWidget::GetKeyboardTarget()), m_contentSize(0, 0),
      m_backgroundColor(Graphics::CRGBColor::FromColorRef(GetSysColor(COLOR_WINDOW))),
      m_background(m_backgroundColor, true), m_updateCommand(this, &CScrollablePane::UpdateScrollRanges)
{
}

CScrollablePane::~CScrollablePane()
{
  // The listener is removed first, because the event provider belongs to the content that may be
  // deleted next. An ownership value of 1 means the pane deletes its content.
  if (m_content) {
    m_content->GetSizeChangedEvents().RemoveListener(&m_updateCommand);
    if (m_contentOwnership == 1)
      delete m_content;
  }
}

bool CScrollablePane::Create(IWidget& parent) { return CreateChildWindow(*this, parent.GetHandle(), true, false, 0); }

void CScrollablePane::SetContent(IWidget* content)
{
  if (m_content) {
    m_content->GetSizeChangedEvents().RemoveListener(&m_updateCommand);
    if (m_contentOwnership == 1)
      delete m_content;
  }
  m_content = content;
  // New content starts out as not owned, whatever the ownership of the previous one was.
  m_contentOwnership = 0;
  if (m_content) {
    m_content->GetSizeChangedEvents().AddListener(&m_updateCommand);
    m_content->SetParentWidget(*this);
    m_content->SetPosition(Core::C2DPoint(0, 0));
  }
  // Null content counts as size 0 by 0, which empties both ranges.
  UpdateScrollRanges();
}

void CScrollablePane::SetRanges(int width, int height)
{
  HWND window = GetHandle();
  if (!window)
    return;
  // The page is the pane's extent, so the system can size the thumb and hide a bar that is not
  // needed. With content 500 high and a pane of 200 the last position is 500 - 200 + 1 = 301; with
  // content 150 high the vertical bar disappears.
  SCROLLINFO vertical{sizeof(SCROLLINFO),
                      SIF_RANGE | SIF_PAGE,
                      0,
                      m_contentSize.height,
                      static_cast<UINT>(height > 0 ? height : 0),
                      0,
                      0};
  SetScrollInfo(window, SB_VERT, &vertical, TRUE);
  SCROLLINFO horizontal{
      sizeof(SCROLLINFO), SIF_RANGE | SIF_PAGE, 0, m_contentSize.width, static_cast<UINT>(width > 0 ? width : 0), 0, 0};
  SetScrollInfo(window, SB_HORZ, &horizontal, TRUE);
}

void CScrollablePane::UpdateScrollRanges()
{
  Core::C2DSize const size = m_content ? m_content->GetSize() : Core::C2DSize(0, 0);
  // Only a change of the content's size matters here; a change of the pane's size reaches
  // SetRanges through WM_SIZE.
  if (size.width == m_contentSize.width && size.height == m_contentSize.height)
    return;
  // Must be stored before SetRanges, which reads the content's size from this member.
  m_contentSize = size;
  Core::C2DSize const pane = GetSize();
  SetRanges(pane.width, pane.height);
}

void CScrollablePane::ScrollBy(int bar, int delta)
{
  HWND window = GetHandle();
  if (!window || delta == 0)
    return;
  SCROLLINFO info{sizeof(SCROLLINFO), SIF_POS, 0, 0, 0, 0, 0};
  GetScrollInfo(window, bar, &info);
  int const before = info.nPos;
  // The sum is formed in 64 bits and then clamped, so a large delta cannot overflow int.
  long long const wanted = static_cast<long long>(before) + delta;
  info.nPos = wanted > INT32_MAX ? INT32_MAX : (wanted < INT32_MIN ? INT32_MIN : static_cast<int>(wanted));
  SetScrollInfo(window, bar, &info, TRUE);
  // SetScrollInfo limits the position to the range, so the real one is read back. From 280 with
  // delta 50 and a last position of 301 it lands on 301, and the window shifts by 280 - 301 = -21.
  GetScrollInfo(window, bar, &info);
  if (info.nPos == before)
    return;
  // Without a rectangle ScrollWindow also moves child windows, which is what carries the content
  // along.
  if (bar == SB_VERT)
    ScrollWindow(window, 0, before - info.nPos, nullptr, nullptr);
  else
    ScrollWindow(window, before - info.nPos, 0, nullptr, nullptr);
  // Paints the uncovered strip at once, so fast scrolling does not leave it blank.
  UpdateWindow(window);
}

void CScrollablePane::ScrollVertically(int n)
{
  if (n != 0)
    ScrollBy(SB_VERT, n * m_verticalStep);
}

void CScrollablePane::ScrollHorizontally(int n)
{
  if (n != 0)
    ScrollBy(SB_HORZ, n * m_horizontalStep);
}

void CScrollablePane::ScrollPage(bool down)
{
  // The page was set to the pane's height by SetRanges; 0 without a window makes ScrollBy return
  // early.
  int const page = GetHandle() ? PageOf(GetHandle(), SB_VERT) : 0;
  ScrollBy(SB_VERT, down ? page : -page);
}

bool CScrollablePane::HasHorizontalScrollBar() const
{
  HWND window = GetHandle();
  // The style is read each time because SetScrollInfo shows and hides the bar itself as the ranges
  // change.
  return window && (static_cast<DWORD>(GetWindowLongA(window, GWL_STYLE)) & WS_HSCROLL);
}

bool CScrollablePane::HasVerticalScrollBar() const
{
  HWND window = GetHandle();
  return window && (static_cast<DWORD>(GetWindowLongA(window, GWL_STYLE)) & WS_VSCROLL);
}

void CScrollablePane::ShowHorizontalScrollBar() { ChangeWindowStyle(*this, WS_HSCROLL, true); }

void CScrollablePane::ShowVerticalScrollBar() { ChangeWindowStyle(*this, WS_VSCROLL, true); }

void CScrollablePane::OnMouseWheel(IMouseWheelEvent const& event)
{
  // A positive delta lowers the position, one vertical step per unit. Without a vertical bar the
  // event goes to the base class.
  if (HasVerticalScrollBar())
    ScrollVertically(-event.GetDelta());
  else
    CMouseTarget::OnMouseWheel(event);
}

// Claims a scrolling key only while the bar for its direction is shown. The keys listed here must
// match those handled in OnKeyDown.
bool CScrollablePane::WantsKey(IKeyEvent const& event)
{
  switch (event.GetKey()) {
  case IKeyEvent::kLeft:
  case IKeyEvent::kRight: return HasHorizontalScrollBar();
  case IKeyEvent::kUp:
  case IKeyEvent::kDown:
  case IKeyEvent::kPageUp:
  case IKeyEvent::kPageDown: return HasVerticalScrollBar();
  default: return CKeyboardTarget::WantsKey(event);
  }
}

void CScrollablePane::OnKeyDown(IKeyEvent const& event)
{
  // Collapsed repeats scroll that many steps at once: a count of 3 moves three steps, and 0 counts
  // as one. The page keys move a single page whatever the count.
  int const repeat = event.GetRepeatCount() > 0 ? event.GetRepeatCount() : 1;
  switch (event.GetKey()) {
  case IKeyEvent::kUp: ScrollVertically(-repeat); return;
  case IKeyEvent::kDown: ScrollVertically(repeat); return;
  case IKeyEvent::kLeft: ScrollHorizontally(-repeat); return;
  case IKeyEvent::kRight: ScrollHorizontally(repeat); return;
  case IKeyEvent::kPageUp: ScrollPage(false); return;
  case IKeyEvent::kPageDown: ScrollPage(true); return;
  default: CKeyboardTarget::OnKeyDown(event); return;
  }
}

void CScrollablePane::OnMessage(INativeEvent& event)
{
  switch (event.GetMessage()) {
  case WM_SIZE:
    CWidget::OnMessage(event);
    // The new client size comes from the message itself, width in the low word and height in the
    // high word.
    SetRanges(static_cast<short>(LOWORD(event.GetLParam())), static_cast<short>(HIWORD(event.GetLParam())));
    event.SetResult(0);
    return;
  case WM_HSCROLL:
  case WM_VSCROLL:
  {
    HWND window = GetHandle();
    int const bar = event.GetMessage() == WM_VSCROLL ? SB_VERT : SB_HORZ;
    int const step = bar == SB_VERT ? m_verticalStep : m_horizontalStep;
    SCROLLINFO info{sizeof(SCROLLINFO), SIF_ALL, 0, 0, 0, 0, 0};
    // Without scroll information the message leaves the switch and goes to CWidget.
    if (!window || !GetScrollInfo(window, bar, &info))
      break;
    // Codes not handled below leave the target at the current position, so ScrollBy gets 0 and
    // does nothing. The horizontal codes share the values of the vertical ones, so SB_LINEUP also
    // means one step left.
    int target = info.nPos;
    switch (LOWORD(event.GetWParam())) {
    case SB_LINEUP: target = info.nPos - step; break;
    case SB_LINEDOWN: target = info.nPos + step; break;
    case SB_PAGEUP: target = info.nPos - static_cast<int>(info.nPage); break;
    case SB_PAGEDOWN: target = info.nPos + static_cast<int>(info.nPage); break;
    // The track position is a full 32 bits, while the one in the message is cut to 16.
    case SB_THUMBTRACK: target = info.nTrackPos; break;
    case SB_TOP:
      if (bar == SB_VERT)
        target = info.nMin;
      break;
    case SB_BOTTOM:
      if (bar == SB_VERT)
        target = info.nMax;
      break;
    default: break;
    }
    ScrollBy(bar, target - info.nPos);
    event.SetResult(0);
    return;
  }
  default: break;
  }
  CWidget::OnMessage(event);
}

}  // namespace Widgets
}  // namespace GUI
}  // namespace Orchid
