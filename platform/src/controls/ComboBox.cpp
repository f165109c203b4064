// The "ComboBox" class, drop-down list style: a list of texts with one selected entry. On a
// display the dropped list shows in a pop-up window of its own ("ComboLBox"); headless, the list
// is dropped without a window.
#include "ControlSupport.h"

#include "../present/Presenter.h"
#include "../user/Monitors.h"

#include <algorithm>
#include <vector>

namespace platform {
namespace controls {
namespace {

// What a combo box remembers between messages. Open and Close switch dropped and send the
// notifications, ShowList and HideList manage the pop-up that goes with it on a display, and
// ListMouse handles the mouse while that pop-up exists. ListProc keeps no state of its own: it
// finds the box through a window property and draws from this structure.
struct ComboBoxState
{
  std::vector<std::string> items;
  int selection = CB_ERR;
  // Can be true while list is null: headless, or when there were no entries to show.
  bool dropped = false;
  int selectionWhenDropped = CB_ERR;  // restored when the list closes without accepting
  HFONT font = nullptr;
  // On a display the dropped list is a pop-up window of its own below the box; the box holds
  // the mouse meanwhile, so that a click elsewhere closes the list.
  HWND list = nullptr;
  // Only the highlight follows the mouse; selection changes on a click or a key.
  int hot = -1;  // the entry under the mouse in the list
};

const char kListClass[] = "ComboLBox";
constexpr int kMostShown = 10;

// The height of one list row. ShowList, EntryAt and ListProc all use it, so the window size, the
// hit test and the drawing agree. A font 13 pixels high gives 17; smaller fonts, or metrics that
// could not be read, give the minimum of 16.
int ItemHeight(HFONT font)
{
  HDC dc = CreateCompatibleDC(nullptr);
  HGDIOBJ old = SelectObject(dc, DrawingFont(font));
  TEXTMETRICA metrics{};
  GetTextMetricsA(dc, &metrics);
  SelectObject(dc, old);
  DeleteDC(dc);
  return std::max<int>(16, metrics.tmHeight + 4);
}

HWND ComboOfList(HWND list) { return static_cast<HWND>(GetPropA(list, "_ComboLBox_Box_")); }

// The first entry the list shows: the selection stays in view.
int FirstShown(int count, int selection)
{
  if (count <= kMostShown || selection < kMostShown)
    return 0;
  // Puts the selection on the last visible row once it is past the first ten: with 25 entries and
  // selection 12 the list starts at 3 and shows 3 to 12. It depends on selection and not on hot,
  // so moving the mouse does not scroll the list.
  return std::min(selection - kMostShown + 1, count - kMostShown);
}

int Count(ComboBoxState const& state) { return static_cast<int>(state.items.size()); }
bool IsIndex(ComboBoxState const& state, WPARAM index)
{
  // The signed comparison makes an index of -1, passed as a WPARAM, fail instead of looking like a
  // huge number.
  return static_cast<INT_PTR>(index) >= 0 && static_cast<INT_PTR>(index) < Count(state);
}

void ShowList(HWND window, ComboBoxState& state)
{
  if (state.items.empty())
    return;
  RECT box{};
  GetWindowRect(window, &box);
  const int shown = std::min<int>(static_cast<int>(state.items.size()), kMostShown);
  // The 2 is the one-pixel border at top and bottom: three rows of 16 make a window 50 high.
  const int height = shown * ItemHeight(state.font) + 2;
  const RECT screen = platform::user::WorkAreaOf(window);
  int top = box.bottom;
  // For a box from 480 to 500 and a list 50 high, a work area ending at 520 has no room below, so
  // the list goes to 430. If it fits neither way it stays below.
  if (top + height > screen.bottom && box.top - height >= screen.top)
    top = box.top - height;  // no room below: above the box
  state.hot = state.selection;
  state.list =
      CreateWindowExA(WS_EX_TOOLWINDOW | WS_EX_TOPMOST | WS_EX_NOACTIVATE, kListClass, "", WS_POPUP, box.left, top,
                      box.right - box.left, height, GetAncestor(window, GA_ROOT), nullptr, nullptr, nullptr);
  if (state.list == nullptr)
    return;
  // Set before the window is shown, because ListProc needs the property to find the entries when
  // it first paints.
  SetPropA(state.list, "_ComboLBox_Box_", window);
  // Shown without activation: if the list took the focus, the box would get WM_KILLFOCUS and close
  // it at once.
  ShowWindow(state.list, SW_SHOWNA);
  SetCapture(window);
}

void HideList(HWND window, ComboBoxState& state)
{
  HWND list = state.list;
  if (list == nullptr)
    return;
  // Cleared before the capture is released. ReleaseCapture sends WM_CAPTURECHANGED to the box,
  // which closes the list as cancelled if it still finds a list window; during WM_DESTROY that
  // would send notifications from a box that is going away.
  state.list = nullptr;
  if (GetCapture() == window)
    ReleaseCapture();
  DestroyWindow(list);
}

void Open(HWND window, ComboBoxState& state)
{
  if (state.dropped)
    return;
  // Sent before anything is recorded, so the parent can fill the list or change the selection in
  // its handler, and the selection saved for cancelling is the one it leaves.
  NotifyCommand(window, CBN_DROPDOWN);
  state.dropped = true;
  state.selectionWhenDropped = state.selection;
  InvalidateRect(window, nullptr, TRUE);
  if (platform::present::Active())
    ShowList(window, state);
}

// Ends a drop, keeping the selection if accept is true and otherwise restoring the one saved by
// Open. Does nothing when the list is not dropped, so callers need not check.
void Close(HWND window, ComboBoxState& state, bool accept)
{
  if (!state.dropped)
    return;
  // Reset first, so a nested call, for example from a notification handler that sends
  // CB_SHOWDROPDOWN, returns at once. The selection is also settled before the parent is told.
  state.dropped = false;
  HideList(window, state);
  if (!accept && state.selection != state.selectionWhenDropped)
    state.selection = state.selectionWhenDropped;
  InvalidateRect(window, nullptr, TRUE);
  NotifyCommand(window, CBN_CLOSEUP);
  NotifyCommand(window, accept ? CBN_SELENDOK : CBN_SELENDCANCEL);
}

void Step(HWND window, ComboBoxState& state, int delta)
{
  if (state.items.empty())
    return;
  // With nothing selected, a step down starts at the first entry and a step up at the last.
  int next = state.selection == CB_ERR ? (delta > 0 ? 0 : Count(state) - 1) : state.selection + delta;
  // Stops at the ends without wrapping: with five entries, a step down from 4 gives 5, is brought
  // back to 4, and returns below without notifying the parent.
  next = next < 0 ? 0 : (next >= Count(state) ? Count(state) - 1 : next);
  if (next == state.selection)
    return;
  state.selection = next;
  state.hot = next;
  InvalidateRect(window, nullptr, TRUE);
  if (state.list != nullptr)
    InvalidateRect(state.list, nullptr, FALSE);
  NotifyCommand(window, CBN_SELCHANGE);
  // With the list closed there is no later Close to report acceptance, so each step is accepted at
  // once.
  if (!state.dropped)
    NotifyCommand(window, CBN_SELENDOK);
}

void Paint(HWND window, ComboBoxState& state)
{
  PAINTSTRUCT paint;
  HDC dc = BeginPaint(window, &paint);
  if (!dc)
    return;
  RECT client;
  GetClientRect(window, &client);
  FillRect(dc, &client, ParentBrush(window, dc, WM_CTLCOLORSTATIC, COLOR_WINDOW));
  HGDIOBJ oldFont = SelectObject(dc, DrawingFont(state.font));
  SetBkMode(dc, TRANSPARENT);
  SetTextColor(dc, GetSysColor(IsWindowEnabled(window) ? COLOR_WINDOWTEXT : COLOR_GRAYTEXT));
  // With WS_VSCROLL the drop button is drawn in the frame, where the scroll bar would be.
  RECT arrow{client.right, client.top, client.right, client.bottom};
  // Without a drop button in the client area the arrow rectangle keeps zero width, and the text
  // runs to the right edge.
  if (!(GetWindowLongA(window, GWL_STYLE) & WS_VSCROLL)) {
    arrow.left = client.right - 17;
    FillRect(dc, &arrow, GetSysColorBrush(COLOR_BTNFACE));
  }
  // With the keyboard the text shows as selected.
  if (GetFocus() == window && IsWindowEnabled(window)) {
    RECT marked{client.left + 1, client.top + 2, arrow.left - 1, client.bottom - 2};
    FillRect(dc, &marked, GetSysColorBrush(COLOR_HIGHLIGHT));
    SetTextColor(dc, GetSysColor(COLOR_HIGHLIGHTTEXT));
  }
  if (state.selection != CB_ERR) {
    RECT textRect{client.left + 2, client.top, arrow.left, client.bottom};
    std::string const& text = state.items[static_cast<std::size_t>(state.selection)];
    DrawTextA(dc, text.c_str(), static_cast<int>(text.size()), &textRect,
              DT_LEFT | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX);
  }
  SelectObject(dc, oldFont);
  EndPaint(window, &paint);
}

int Insert(HWND window, ComboBoxState& state, WPARAM at, char const* text)
{
  if (!text)
    return CB_ERR;
  INT_PTR index = static_cast<INT_PTR>(at);
  // An index below zero or past the end appends; CB_ADDSTRING relies on this by passing -1.
  if (index < 0 || index > Count(state))
    index = Count(state);
  state.items.insert(state.items.begin() + index, text);
  // Keeps the same entry selected: with selection 2, inserting at 1 or at 2 moves it to 3.
  if (state.selection != CB_ERR && state.selection >= index)
    ++state.selection;
  InvalidateRect(window, nullptr, TRUE);
  return static_cast<int>(index);
}

// The list entry under a screen point; -1 outside the list.
int EntryAt(ComboBoxState const& state, POINT screen)
{
  if (state.list == nullptr)
    return -1;
  RECT rect{};
  GetWindowRect(state.list, &rect);
  if (!PtInRect(&rect, screen))
    return -1;
  // The 1 skips the top border. With rows of 16, a point 40 pixels below the top gives 39 / 16 =
  // 2, the third visible row, to which the first shown index is added.
  const int index = FirstShown(Count(state), state.selection) + (screen.y - rect.top - 1) / ItemHeight(state.font);
  return index >= 0 && index < Count(state) ? index : -1;
}

// Mouse messages while the list is up: the box holds the mouse.
bool ListMouse(HWND window, ComboBoxState& state, UINT message, LPARAM lParam)
{
  if (state.list == nullptr)
    return false;
  POINT screen{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)};
  ClientToScreen(window, &screen);
  const int entry = EntryAt(state, screen);
  switch (message) {
  case WM_MOUSEMOVE:
    if (entry >= 0 && entry != state.hot) {
      state.hot = entry;
      InvalidateRect(state.list, nullptr, FALSE);
    }
    return true;
  case WM_LBUTTONDOWN:
  case WM_LBUTTONDBLCLK:
  {
    RECT box{};
    GetWindowRect(window, &box);
    if (entry >= 0) {
      if (entry != state.selection) {
        state.selection = entry;
        // The parent hears of the change before Close reports acceptance; clicking the entry
        // already selected sends only the closing notifications.
        NotifyCommand(window, CBN_SELCHANGE);
      }
      Close(window, state, true);
    } else {
      // On the box the list closes as it opened; anywhere else it is dismissed.
      Close(window, state, PtInRect(&box, screen) != FALSE);
    }
    return true;
  }
  // Swallowed, as the release of the click that opened the list arrives here too and must leave it
  // open.
  case WM_LBUTTONUP: return true;
  default: return false;
  }
}

LRESULT CALLBACK ListProc(HWND list, UINT message, WPARAM wParam, LPARAM lParam)
{
  switch (message) {
  case WM_PAINT:
  {
    PAINTSTRUCT paint;
    HDC dc = BeginPaint(list, &paint);
    HWND combo = ComboOfList(list);
    // Without a box or its state only the empty frame is drawn; painting must still reach
    // EndPaint, or the window would keep asking to be painted.
    ComboBoxState* state = combo != nullptr ? StateOf<ComboBoxState>(combo) : nullptr;
    RECT client{};
    GetClientRect(list, &client);
    FillRect(dc, &client, GetSysColorBrush(COLOR_WINDOW));
    const RECT edges[4] = {{0, 0, client.right, 1},
                           {0, client.bottom - 1, client.right, client.bottom},
                           {0, 0, 1, client.bottom},
                           {client.right - 1, 0, client.right, client.bottom}};
    for (const RECT& r : edges)
      FillRect(dc, &r, GetSysColorBrush(COLOR_WINDOWFRAME));
    if (state != nullptr) {
      HGDIOBJ oldFont = SelectObject(dc, DrawingFont(state->font));
      SetBkMode(dc, TRANSPARENT);
      const int height = ItemHeight(state->font);
      const int first = FirstShown(Count(*state), state->selection);
      for (int i = first; i < Count(*state) && i < first + kMostShown; ++i) {
        // Rows start inside the one-pixel border, matching the hit test in EntryAt: with rows of
        // 16, the third visible row covers 33 to 48.
        RECT row{1, 1 + (i - first) * height, client.right - 1, 1 + (i - first + 1) * height};
        const bool hot = i == state->hot;
        if (hot)
          FillRect(dc, &row, GetSysColorBrush(COLOR_HIGHLIGHT));
        SetTextColor(dc, GetSysColor(hot ? COLOR_HIGHLIGHTTEXT : COLOR_WINDOWTEXT));
        RECT text{row.left + 3, row.top, row.right - 3, row.bottom};
        std::string const& item = state->items[static_cast<std::size_t>(i)];
        DrawTextA(dc, item.c_str(), static_cast<int>(item.size()), &text,
                  DT_LEFT | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX);
      }
      SelectObject(dc, oldFont);
    }
    EndPaint(list, &paint);
    return 0;
  }
  case WM_ERASEBKGND: return 1;
  case WM_MOUSEACTIVATE: return MA_NOACTIVATE;
  // Window properties have to be removed before the window is gone, and this is its last message.
  case WM_NCDESTROY: RemovePropA(list, "_ComboLBox_Box_"); break;
  default: break;
  }
  return DefWindowProcA(list, message, wParam, lParam);
}

LRESULT CALLBACK ComboBoxProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
  ComboBoxState* state = TrackState<ComboBoxState>(window, message);
  if (!state)
    return DefWindowProcA(window, message, wParam, lParam);
  LRESULT result = 0;
  if (HandleFontMessage(window, state->font, message, wParam, lParam, result))
    return result;
  switch (message) {
  case WM_PAINT: Paint(window, *state); return 0;
  case WM_ERASEBKGND: return 1;
  case WM_NCHITTEST:
  {
    // The drop button in the frame takes clicks as the client area does.
    const LRESULT hit = DefWindowProcA(window, message, wParam, lParam);
    return hit == HTVSCROLL ? HTCLIENT : hit;
  }
  // While the list is dropped the box asks for all keys, so that Enter and Escape close the list
  // instead of reaching the dialog's default and cancel buttons.
  case WM_GETDLGCODE: return DLGC_WANTARROWS | (state->dropped ? DLGC_WANTALLKEYS : 0);
  case WM_MOUSEMOVE:
  case WM_LBUTTONUP:
    if (ListMouse(window, *state, message, lParam))
      return 0;
    break;
  case WM_CAPTURECHANGED:
    // Another window took the mouse: the list is dismissed.
    if (state->list != nullptr && reinterpret_cast<HWND>(lParam) != window)
      Close(window, *state, false);
    return 0;
  // The list is a pop-up owned by the top-level window, not a child of the box, so it would
  // outlive the box if it were not destroyed here.
  case WM_DESTROY: HideList(window, *state); break;
  case WM_LBUTTONDOWN:
  case WM_LBUTTONDBLCLK:
    if (ListMouse(window, *state, message, lParam))
      return 0;
    if (GetFocus() != window)
      SetFocus(window);
    // Reached only when no list window is up, so this closes a list that was dropped without one.
    if (state->dropped)
      Close(window, *state, true);
    else
      Open(window, *state);
    return 0;
  case WM_KEYDOWN:
    switch (wParam) {
    case VK_UP:
    case VK_LEFT: Step(window, *state, -1); return 0;
    case VK_DOWN:
    case VK_RIGHT: Step(window, *state, 1); return 0;
    case VK_F4:
      if (state->dropped)
        Close(window, *state, true);
      else
        Open(window, *state);
      return 0;
    // Close ignores Enter and Escape when nothing is dropped.
    case VK_RETURN: Close(window, *state, true); return 0;
    case VK_ESCAPE: Close(window, *state, false); return 0;
    default: break;
    }
    break;
  case WM_SETFOCUS:
    InvalidateRect(window, nullptr, TRUE);
    NotifyCommand(window, CBN_SETFOCUS);
    return 0;
  case WM_KILLFOCUS:
    // Leaving the box cancels: the selection goes back to what it was when the list opened.
    Close(window, *state, false);
    InvalidateRect(window, nullptr, TRUE);
    NotifyCommand(window, CBN_KILLFOCUS);
    return 0;
  case CB_ADDSTRING: return Insert(window, *state, static_cast<WPARAM>(-1), reinterpret_cast<char const*>(lParam));
  case CB_INSERTSTRING: return Insert(window, *state, wParam, reinterpret_cast<char const*>(lParam));
  case CB_DELETESTRING:
    if (!IsIndex(*state, wParam))
      return CB_ERR;
    state->items.erase(state->items.begin() + static_cast<INT_PTR>(wParam));
    // Deleting the selected entry leaves nothing selected; deleting an earlier one moves the index
    // down, so selection 3 becomes 2 after entry 1 goes. The result is the number of entries left.
    if (state->selection == static_cast<int>(wParam))
      state->selection = CB_ERR;
    else if (state->selection > static_cast<int>(wParam))
      --state->selection;
    InvalidateRect(window, nullptr, TRUE);
    return Count(*state);
  case CB_RESETCONTENT:
    state->items.clear();
    state->selection = CB_ERR;
    InvalidateRect(window, nullptr, TRUE);
    return CB_OKAY;
  case CB_GETCOUNT: return Count(*state);
  case CB_GETCURSEL: return state->selection;
  case CB_SETCURSEL:
    // An index of -1 is the usual way to clear the selection, and it too returns CB_ERR. No
    // notification is sent for a selection set by message.
    if (!IsIndex(*state, wParam)) {
      state->selection = CB_ERR;
      InvalidateRect(window, nullptr, TRUE);
      return CB_ERR;
    }
    state->selection = static_cast<int>(wParam);
    InvalidateRect(window, nullptr, TRUE);
    return state->selection;
  case CB_GETLBTEXTLEN: return IsIndex(*state, wParam) ? static_cast<LRESULT>(state->items[wParam].size()) : CB_ERR;
  case CB_GETLBTEXT:
  {
    if (!IsIndex(*state, wParam) || !lParam)
      return CB_ERR;
    // The caller's buffer holds CB_GETLBTEXTLEN + 1 bytes.
    std::string const& text = state->items[wParam];
    return CopyText(text, reinterpret_cast<LPSTR>(lParam), static_cast<int>(text.size() + 1));
  }
  case CB_FINDSTRINGEXACT:
  {
    char const* text = reinterpret_cast<char const*>(lParam);
    if (!text)
      return CB_ERR;
    // Compares the texts byte for byte; of duplicates, the lowest index is returned.
    for (int i = 0; i < Count(*state); ++i)
      if (state->items[static_cast<std::size_t>(i)] == text)
        return i;
    return CB_ERR;
  }
  case CB_SHOWDROPDOWN:
    if (wParam)
      Open(window, *state);
    else
      Close(window, *state, false);
    return TRUE;
  case CB_GETDROPPEDSTATE: return state->dropped ? TRUE : FALSE;
  case CB_INITSTORAGE:
  {
    // A reservation only; an implausible count is refused.
    INT_PTR const items = static_cast<INT_PTR>(wParam);
    if (items < 0 || items > 100000)
      return CB_ERRSPACE;
    state->items.reserve(static_cast<std::size_t>(items));
    // The capacity may be larger than asked for, as reserve never shrinks the storage.
    return static_cast<LRESULT>(state->items.capacity());
  }
  default: break;
  }
  return DefWindowProcA(window, message, wParam, lParam);
}

}  // namespace

void RegisterComboBoxClass()
{
  RegisterControlClass(WC_COMBOBOXA, ComboBoxProc, CS_DBLCLKS, COLOR_WINDOW);
  WNDCLASSA existing;
  // The list class is registered once, so calling this function again does no harm. It has no
  // background brush because ListProc paints the whole window itself.
  if (!GetClassInfoA(nullptr, kListClass, &existing)) {
    WNDCLASSA info{};
    info.style = CS_GLOBALCLASS | CS_SAVEBITS;
    info.lpfnWndProc = ListProc;
    info.lpszClassName = kListClass;
    RegisterClassA(&info);
  }
}

}  // namespace controls
}  // namespace platform
