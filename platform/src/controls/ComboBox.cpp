// The "ComboBox" class, drop-down list style: a list of texts with one selected entry.
#include "ControlSupport.h"

#include <vector>

namespace platform {
namespace controls {
namespace {

struct ComboBoxState
{
  std::vector<std::string> items;
  int selection = CB_ERR;
  bool dropped = false;
  int selectionWhenDropped = CB_ERR;  // restored when the list closes without accepting
  HFONT font = nullptr;
};

int Count(ComboBoxState const& state) { return static_cast<int>(state.items.size()); }
bool IsIndex(ComboBoxState const& state, WPARAM index)
{
  return static_cast<INT_PTR>(index) >= 0 && static_cast<INT_PTR>(index) < Count(state);
}

void Open(HWND window, ComboBoxState& state)
{
  if (state.dropped)
    return;
  NotifyCommand(window, CBN_DROPDOWN);
  state.dropped = true;
  state.selectionWhenDropped = state.selection;
  InvalidateRect(window, nullptr, TRUE);
}

void Close(HWND window, ComboBoxState& state, bool accept)
{
  if (!state.dropped)
    return;
  state.dropped = false;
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
  int next = state.selection == CB_ERR ? (delta > 0 ? 0 : Count(state) - 1) : state.selection + delta;
  next = next < 0 ? 0 : (next >= Count(state) ? Count(state) - 1 : next);
  if (next == state.selection)
    return;
  state.selection = next;
  InvalidateRect(window, nullptr, TRUE);
  NotifyCommand(window, CBN_SELCHANGE);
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
  RECT arrow{client.right - 17, client.top, client.right, client.bottom};
  FillRect(dc, &arrow, GetSysColorBrush(COLOR_BTNFACE));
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
  if (index < 0 || index > Count(state))
    index = Count(state);
  state.items.insert(state.items.begin() + index, text);
  if (state.selection != CB_ERR && state.selection >= index)
    ++state.selection;
  InvalidateRect(window, nullptr, TRUE);
  return static_cast<int>(index);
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
  case WM_GETDLGCODE: return DLGC_WANTARROWS | (state->dropped ? DLGC_WANTALLKEYS : 0);
  case WM_LBUTTONDOWN:
  case WM_LBUTTONDBLCLK:
    if (GetFocus() != window)
      SetFocus(window);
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
    case VK_RETURN: Close(window, *state, true); return 0;
    case VK_ESCAPE: Close(window, *state, false); return 0;
    default: break;
    }
    break;
  case WM_SETFOCUS: NotifyCommand(window, CBN_SETFOCUS); return 0;
  case WM_KILLFOCUS:
    Close(window, *state, false);
    NotifyCommand(window, CBN_KILLFOCUS);
    return 0;
  case CB_ADDSTRING: return Insert(window, *state, static_cast<WPARAM>(-1), reinterpret_cast<char const*>(lParam));
  case CB_INSERTSTRING: return Insert(window, *state, wParam, reinterpret_cast<char const*>(lParam));
  case CB_DELETESTRING:
    if (!IsIndex(*state, wParam))
      return CB_ERR;
    state->items.erase(state->items.begin() + static_cast<INT_PTR>(wParam));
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
    return static_cast<LRESULT>(state->items.capacity());
  }
  default: break;
  }
  return DefWindowProcA(window, message, wParam, lParam);
}

}  // namespace

void RegisterComboBoxClass() { RegisterControlClass(WC_COMBOBOXA, ComboBoxProc, CS_DBLCLKS, COLOR_WINDOW); }

}  // namespace controls
}  // namespace platform
