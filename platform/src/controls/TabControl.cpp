// The "SysTabControl32" class: a row of tabs, one of them selected.
#include "ControlSupport.h"

#include <vector>

namespace platform {
namespace controls {
namespace {

constexpr int kTabHeight = 20;
constexpr int kTabPadding = 12;

// Painting uses only the text; image and param are kept for the program and handed back by
// TCM_GETITEMA.
struct TabItem
{
  std::string text;
  int image = -1;
  LPARAM param = 0;
};

// The selection is -1 or a valid index into items, and each message that inserts or deletes tabs
// must keep it so. The font is a borrowed handle, null until WM_SETFONT supplies one.
struct TabState
{
  std::vector<TabItem> items;
  int selection = -1;
  HFONT font = nullptr;
};

int Count(TabState const& state) { return static_cast<int>(state.items.size()); }
// The signed cast turns a WPARAM made from -1 back into -1, so it fails the first test instead of
// passing as a huge index.
bool IsIndex(TabState const& state, WPARAM index)
{
  return static_cast<INT_PTR>(index) >= 0 && static_cast<INT_PTR>(index) < Count(state);
}

// Header rectangles, left to right along the top edge.
std::vector<RECT> TabRects(HWND window, TabState const& state)
{
  // Painting, hit testing and TCM_GETITEMRECT all take their rectangles from here, so they agree.
  // Nothing is cached, so a changed text or font needs no extra step. Texts 30 and 50 pixels wide
  // give tabs from 0 to 42 and from 42 to 104.
  std::vector<RECT> rects;
  HDC dc = GetDC(window);
  HGDIOBJ oldFont = dc ? SelectObject(dc, DrawingFont(state.font)) : nullptr;
  int x = 0;
  for (TabItem const& item : state.items) {
    // Without a device context the extent stays zero and the tab is just the padding wide; there
    // is still one rectangle per item, which callers that index the result rely on.
    SIZE extent{0, 0};
    if (dc)
      GetTextExtentPoint32A(dc, item.text.c_str(), static_cast<int>(item.text.size()), &extent);
    int const width = static_cast<int>(extent.cx) + kTabPadding;
    rects.push_back(RECT{x, 0, x + width, kTabHeight});
    x += width;
  }
  if (dc) {
    SelectObject(dc, oldFont);
    ReleaseDC(window, dc);
  }
  return rects;
}

// The row of tabs, all that a change of the tabs, the selection or the focus paints again: the
// pages inside are children, which the control's painting would cover.
void InvalidateHeaders(HWND window)
{
  RECT client{};
  GetClientRect(window, &client);
  RECT const row{client.left, client.top, client.right, client.top + kTabHeight};
  InvalidateRect(window, &row, TRUE);
}

// Selects index as the user does: the parent may refuse the change.
void SelectByUser(HWND window, TabState& state, int index)
{
  // Arrow keys rely on this check to stop at both ends: Left on tab 0 asks for -1 and nothing
  // happens, with no notification.
  if (index < 0 || index >= Count(state) || index == state.selection)
    return;
  // The parent is asked while the old selection is still in place and told again after the new one
  // is stored, so TCM_GETCURSEL gives it the old tab here and the new one in TCN_SELCHANGE.
  if (NotifyParent(window, TCN_SELCHANGING) != 0)
    return;
  state.selection = index;
  InvalidateHeaders(window);
  NotifyParent(window, TCN_SELCHANGE);
}

void Paint(HWND window, TabState& state)
{
  PAINTSTRUCT paint;
  HDC dc = BeginPaint(window, &paint);
  if (!dc)
    return;
  RECT client;
  GetClientRect(window, &client);
  // WM_ERASEBKGND is answered without erasing, so the whole client area has to be filled here.
  FillRect(dc, &client, GetSysColorBrush(COLOR_BTNFACE));
  // The line is drawn before the tabs so that the selected tab's face covers its stretch of it and
  // looks joined to the page below.
  RECT line{client.left, kTabHeight - 1, client.right, kTabHeight};
  FillRect(dc, &line, GetSysColorBrush(COLOR_3DSHADOW));
  std::vector<RECT> const rects = TabRects(window, state);
  HGDIOBJ oldFont = SelectObject(dc, DrawingFont(state.font));
  SetBkMode(dc, TRANSPARENT);
  SetTextColor(dc, GetSysColor(COLOR_BTNTEXT));
  for (std::size_t i = 0; i < rects.size(); ++i) {
    RECT tab = rects[i];
    if (static_cast<int>(i) == state.selection) {
      RECT face{tab.left, tab.top, tab.right, tab.bottom};
      FillRect(dc, &face, GetSysColorBrush(COLOR_WINDOW));
    }
    RECT edge{tab.right - 1, tab.top + 2, tab.right, tab.bottom};
    FillRect(dc, &edge, GetSysColorBrush(COLOR_3DSHADOW));
    std::string const& text = state.items[i].text;
    DrawTextA(dc, text.c_str(), static_cast<int>(text.size()), &tab, DT_CENTER | DT_VCENTER | DT_SINGLELINE);
    // The frame leaves two clear columns on either side: in a tab from 0 to 42 it spans columns 2
    // to 38, and the edge line is at 41.
    if (static_cast<int>(i) == state.selection && GetFocus() == window)
      DrawFocusFrame(dc, RECT{tab.left + 2, tab.top + 2, tab.right - 3, tab.bottom - 2}, GetSysColor(COLOR_BTNTEXT));
  }
  SelectObject(dc, oldFont);
  EndPaint(window, &paint);
}

// Takes only the fields the mask names, so TCM_SETITEMA leaves the others as they were. The text
// is copied, and the sender's buffer is not needed afterwards.
void Store(TabItem& item, TCITEMA const& from)
{
  if ((from.mask & TCIF_TEXT) && from.pszText)
    item.text = from.pszText;
  if (from.mask & TCIF_IMAGE)
    item.image = from.iImage;
  if (from.mask & TCIF_PARAM)
    item.param = from.lParam;
}

LRESULT CALLBACK TabControlProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
  TabState* state = TrackState<TabState>(window, message);
  // Null covers messages that arrive before WM_NCCREATE as well as WM_NCDESTROY itself, whose
  // state has just been deleted.
  if (!state)
    return DefWindowProcA(window, message, wParam, lParam);
  LRESULT result = 0;
  if (HandleFontMessage(window, state->font, message, wParam, lParam, result))
    return result;
  switch (message) {
  case WM_PAINT: Paint(window, *state); return 0;
  case WM_ERASEBKGND: return 1;
  // Asks a dialog to leave the arrow keys to this control; otherwise they would move the focus and
  // not reach WM_KEYDOWN below.
  case WM_GETDLGCODE: return DLGC_WANTARROWS;
  case WM_LBUTTONDOWN:
  {
    POINT const at{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)};
    std::vector<RECT> const rects = TabRects(window, *state);
    // Right edges are exclusive, so with tabs 0 to 42 and 42 to 104 a click at x 42 hits the
    // second. A click beside the tabs changes neither focus nor selection.
    for (std::size_t i = 0; i < rects.size(); ++i)
      if (PtInRect(&rects[i], at)) {
        if (GetFocus() != window)
          SetFocus(window);
        SelectByUser(window, *state, static_cast<int>(i));
        break;
      }
    return 0;
  }
  case WM_SETFOCUS:
  case WM_KILLFOCUS: InvalidateHeaders(window); return 0;
  case WM_KEYDOWN:
    if (wParam == VK_LEFT || wParam == VK_RIGHT) {
      // With no selection, Right goes from -1 to tab 0, while Left gives -2 and is rejected.
      SelectByUser(window, *state, state->selection + (wParam == VK_LEFT ? -1 : 1));
      return 0;
    }
    break;
  case TCM_GETITEMCOUNT: return Count(*state);
  case TCM_INSERTITEMA:
  {
    auto const* item = reinterpret_cast<TCITEMA const*>(lParam);
    if (!item)
      return -1;
    INT_PTR index = static_cast<INT_PTR>(wParam);
    if (index < 0)
      return -1;
    // An index past the end appends, and the index really used is returned.
    if (index > Count(*state))
      index = Count(*state);
    TabItem made;
    Store(made, *item);
    state->items.insert(state->items.begin() + index, made);
    // With nothing selected, tab 0 becomes selected. Otherwise an insertion at or before the
    // selection moves it up so that the same tab stays selected: selection 1 becomes 2 after
    // inserting at 0. The parent is not notified either way.
    if (state->selection == -1)
      state->selection = 0;
    else if (state->selection >= index)
      ++state->selection;
    InvalidateHeaders(window);
    return static_cast<LRESULT>(index);
  }
  case TCM_SETITEMA:
  {
    auto const* item = reinterpret_cast<TCITEMA const*>(lParam);
    if (!item || !IsIndex(*state, wParam))
      return FALSE;
    Store(state->items[wParam], *item);
    InvalidateHeaders(window);
    return TRUE;
  }
  case TCM_GETITEMA:
  {
    auto* item = reinterpret_cast<TCITEMA*>(lParam);
    if (!item || !IsIndex(*state, wParam))
      return FALSE;
    TabItem const& stored = state->items[wParam];
    if (item->mask & TCIF_TEXT)
      CopyText(stored.text, item->pszText, item->cchTextMax);
    if (item->mask & TCIF_IMAGE)
      item->iImage = stored.image;
    if (item->mask & TCIF_PARAM)
      item->lParam = stored.param;
    return TRUE;
  }
  case TCM_GETITEMRECT:
  {
    auto* rect = reinterpret_cast<RECT*>(lParam);
    if (!rect || !IsIndex(*state, wParam))
      return FALSE;
    *rect = TabRects(window, *state)[wParam];
    return TRUE;
  }
  case TCM_DELETEITEM:
    if (!IsIndex(*state, wParam))
      return FALSE;
    state->items.erase(state->items.begin() + static_cast<INT_PTR>(wParam));
    // Deleting the selected tab leaves none selected rather than picking a neighbour. Deleting an
    // earlier one shifts the index: selection 3 becomes 2 when tab 1 goes.
    if (state->selection == static_cast<int>(wParam))
      state->selection = -1;
    else if (state->selection > static_cast<int>(wParam))
      --state->selection;
    InvalidateHeaders(window);
    return TRUE;
  case TCM_DELETEALLITEMS:
    state->items.clear();
    state->selection = -1;
    InvalidateHeaders(window);
    return TRUE;
  case TCM_GETCURSEL: return state->selection;
  case TCM_SETCURSEL:
  {
    if (!IsIndex(*state, wParam))
      return -1;
    int const previous = state->selection;
    // Unlike SelectByUser, this neither asks nor tells the parent, so a program that sets the
    // selection must switch its page itself.
    state->selection = static_cast<int>(wParam);
    InvalidateHeaders(window);
    return previous;
  }
  default: break;
  }
  return DefWindowProcA(window, message, wParam, lParam);
}

}  // namespace

void RegisterTabControlClass() { RegisterControlClass(WC_TABCONTROLA, TabControlProc, CS_DBLCLKS, COLOR_BTNFACE); }

}  // namespace controls
}  // namespace platform
