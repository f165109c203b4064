// The "tooltips_class32" class: tips for tools (windows or rectangles in them), shown from
// relayed mouse messages after a delay.
#include "ControlSupport.h"

#include "../user/Monitors.h"

#include <algorithm>
#include <vector>

namespace platform {
namespace controls {
namespace {

// Timer identifiers far from the small ones windows usually pick for themselves.
constexpr UINT_PTR kShowTimer = 0x7C01;
constexpr UINT_PTR kPopTimer = 0x7C02;
constexpr int kDefaultInitial = 500;
constexpr int kMargin = 4;

// One registered tool. The pair of window and id names it in the lookup messages; with
// TTF_IDISHWND in flags, id holds the handle of the window that is the tool and rect takes no part
// in hit testing.
struct Tool
{
  UINT flags = 0;
  HWND window = nullptr;
  UINT_PTR id = 0;
  // In client coordinates of window, because ToolAt converts the cursor to those before testing.
  RECT rect{};
  std::string text;
};

// State of one tooltip window. shown and hovered are indices into tools, or -1 for none, so
// removing a tool must shift them along with the vector.
struct TooltipState
{
  std::vector<Tool> tools;
  bool active = true;
  // Lets a hover start the show timer. Show and a button press clear it; a move off all tools or
  // TTM_ACTIVATE sets it again, so a tip that has timed out does not return while the pointer
  // rests on its tool.
  bool armed = true;  // false once shown, until the tooltip is deactivated
  // True while the show timer runs, so that further moves do not restart the delay.
  bool showPending = false;
  int shown = -1;    // the tool whose tip is up
  int hovered = -1;  // the tool the last relayed move was over
  int initialDelay = kDefaultInitial;
  int autoPopDelay = kDefaultInitial * 10;
  int reshowDelay = kDefaultInitial / 5;
  COLORREF background = 0;
  COLORREF text = 0;
  // Zero or less means one line of unlimited width; a positive value wraps the text at that many
  // pixels.
  int maxWidth = -1;
  HFONT font = nullptr;
  bool coloursSet = false;
};

// Pointers below 64 KiB are resource identifiers; -1 asks the owner for the text.
std::string ToolText(LPCSTR text)
{
  // Null also falls below 0x10000, so it gives an empty text and never reaches the std::string
  // constructor, which must not be given a null pointer.
  if (reinterpret_cast<UINT_PTR>(text) < 0x10000 || text == reinterpret_cast<LPCSTR>(-1))
    return std::string();
  return text;
}

// Returns the index of the first match or -1. TTM_ADDTOOLA relies on it to refuse duplicates,
// which keeps the pair unique.
int FindTool(TooltipState const& state, HWND window, UINT_PTR id)
{
  for (std::size_t i = 0; i < state.tools.size(); ++i)
    if (state.tools[i].window == window && state.tools[i].id == id)
      return static_cast<int>(i);
  return -1;
}

// The tool under a relayed message: a window tool is its whole window.
int ToolAt(TooltipState const& state, HWND window)
{
  // Reads the pointer's present position, not the one stored in the relayed message. Where tools
  // overlap, the one added first wins.
  POINT cursor{0, 0};
  GetCursorPos(&cursor);
  for (std::size_t i = 0; i < state.tools.size(); ++i) {
    Tool const& tool = state.tools[i];
    if (tool.flags & TTF_IDISHWND) {
      if (reinterpret_cast<HWND>(tool.id) == window)
        return static_cast<int>(i);
      continue;
    }
    if (tool.window != window)
      continue;
    POINT local = cursor;
    ScreenToClient(window, &local);
    // PtInRect leaves out the right and bottom edges, so a rect from 0 to 10 covers 0 to 9 and
    // adjoining tools do not share pixels.
    if (PtInRect(&tool.rect, local))
      return static_cast<int>(i);
  }
  return -1;
}

// Takes the tip down and cancels a show still waiting. The timers are stopped before the early
// return, because a pending show has no visible tip yet.
void Hide(HWND window, TooltipState& state)
{
  KillTimer(window, kShowTimer);
  KillTimer(window, kPopTimer);
  state.showPending = false;
  if (state.shown == -1)
    return;
  state.shown = -1;
  ShowWindow(window, SW_HIDE);
}

// Measures the text and adds kMargin on both sides: text of 60 x 13 needs a window of 68 x 21. The
// wrapping flags must match those in Paint, or the drawn text would not fit the measured box.
SIZE TipSize(HWND window, TooltipState const& state, std::string const& text)
{
  HDC dc = GetDC(window);
  RECT bounds{0, 0, state.maxWidth > 0 ? state.maxWidth : 32767, 0};
  if (dc) {
    // The old font goes back into the DC before it is released, so the font is not left selected
    // there.
    HGDIOBJ oldFont = SelectObject(dc, DrawingFont(state.font));
    UINT format = DT_CALCRECT | DT_NOPREFIX | (state.maxWidth > 0 ? DT_WORDBREAK : DT_SINGLELINE);
    DrawTextA(dc, text.c_str(), static_cast<int>(text.size()), &bounds, format);
    SelectObject(dc, oldFont);
    ReleaseDC(window, dc);
  }
  return SIZE{bounds.right - bounds.left + 2 * kMargin, bounds.bottom - bounds.top + 2 * kMargin};
}

// Sizes the window for the shown tool's text and puts it by the pointer. Callers set shown first;
// flags is SWP_SHOWWINDOW to reveal the tip, or 0 to refit one that is already up.
void Place(HWND window, TooltipState const& state, UINT flags)
{
  if (state.shown < 0)
    return;
  SIZE const size = TipSize(window, state, state.tools[static_cast<std::size_t>(state.shown)].text);
  POINT cursor{0, 0};
  GetCursorPos(&cursor);
  // Below the pointer, inside the work area of the pointer's screen (above the pointer when there
  // is no room below).
  const RECT screen = platform::user::WorkAreaNear(cursor);
  // With a work area from 0 to 1920, a pointer at 1800 and a tip 200 wide, x becomes 1720. The
  // outer max makes the left edge win when the tip is wider than the screen.
  const int x = std::max<int>(screen.left, std::min<int>(cursor.x, screen.right - static_cast<int>(size.cx)));
  int y = cursor.y + 20;
  // With the pointer at 1000, a tip 21 high and a bottom of 1040, 1020 + 21 is too low, so y
  // becomes 996 - 21 = 975.
  if (y + size.cy > screen.bottom)
    y = std::max<int>(screen.top, std::min<int>(cursor.y - 4, screen.bottom) - static_cast<int>(size.cy));
  SetWindowPos(window, HWND_TOPMOST, x, y, static_cast<int>(size.cx), static_cast<int>(size.cy),
               SWP_NOACTIVATE | flags);
  // New text may need the same size as the old, in which case moving the window alone would not
  // redraw it.
  InvalidateRect(window, nullptr, TRUE);
}

// Runs when the show timer fires. It uses the tool hovered at that moment, so a pointer that moved
// from one tool to another during the delay gets the tip of the second.
void Show(HWND window, TooltipState& state)
{
  state.showPending = false;
  // Timers set with SetTimer repeat until killed, so this one has to be stopped by hand.
  KillTimer(window, kShowTimer);
  if (!state.active || state.hovered < 0)
    return;
  state.shown = state.hovered;
  state.armed = false;
  Place(window, state, SWP_SHOWWINDOW);
  // With a delay of 0 no pop timer is set, and the tip stays until something else calls Hide.
  if (state.autoPopDelay > 0)
    SetTimer(window, kPopTimer, static_cast<UINT>(state.autoPopDelay), nullptr);
}

void Relay(HWND window, TooltipState& state, MSG const& message)
{
  switch (message.message) {
  case WM_MOUSEMOVE:
  {
    int const tool = ToolAt(state, message.hwnd);
    if (tool != state.hovered) {
      // Moving to another tool (or off every tool) ends the tip of the old one.
      if (state.shown != -1 && tool != state.shown)
        Hide(window, state);
      state.hovered = tool;
      if (tool == -1)
        state.armed = true;
    }
    // The delay counts from the first move that meets all these conditions. The max turns a delay
    // of 0 into 1 ms, so the tip still arrives through WM_TIMER.
    if (tool != -1 && state.active && state.armed && state.shown == -1 && !state.showPending) {
      state.showPending = true;
      SetTimer(window, kShowTimer, static_cast<UINT>(std::max(state.initialDelay, 1)), nullptr);
    }
    break;
  }
  case WM_LBUTTONDOWN:
  case WM_RBUTTONDOWN:
  case WM_MBUTTONDOWN:
    // A press ends the tip or the wait for it, and disarming keeps later moves over the same tool
    // from bringing it back.
    Hide(window, state);
    state.armed = false;
    break;
  default: break;
  }
}

// Fills the whole client area itself, since WM_ERASEBKGND reports the background as done without
// drawing.
void Paint(HWND window, TooltipState& state)
{
  PAINTSTRUCT paint;
  HDC dc = BeginPaint(window, &paint);
  if (!dc)
    return;
  RECT client;
  GetClientRect(window, &client);
  HBRUSH background = CreateSolidBrush(state.background);
  FillRect(dc, &client, background);
  DeleteObject(background);
  if (state.shown >= 0) {
    HGDIOBJ oldFont = SelectObject(dc, DrawingFont(state.font));
    SetBkMode(dc, TRANSPARENT);
    SetTextColor(dc, state.text);
    RECT textRect{client.left + kMargin, client.top + kMargin, client.right - kMargin, client.bottom - kMargin};
    std::string const& text = state.tools[static_cast<std::size_t>(state.shown)].text;
    DrawTextA(dc, text.c_str(), static_cast<int>(text.size()), &textRect,
              DT_NOPREFIX | (state.maxWidth > 0 ? DT_WORDBREAK : DT_SINGLELINE));
    SelectObject(dc, oldFont);
  }
  EndPaint(window, &paint);
}

// Accepts the oldest, shortest form of the structure too. Members past that size must not be
// touched by the handlers that rely on this check.
bool ValidToolInfo(LPARAM lParam)
{
  auto const* info = reinterpret_cast<TOOLINFOA const*>(lParam);
  return info && info->cbSize >= TTTOOLINFOA_V1_SIZE;
}

// Leaves lpszText alone; the text is handed out by TTM_GETTEXTA.
void CopyTool(Tool const& tool, TOOLINFOA& info)
{
  info.uFlags = tool.flags;
  info.hwnd = tool.window;
  info.uId = tool.id;
  info.rect = tool.rect;
}

LRESULT CALLBACK TooltipProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
  TooltipState* state = TrackState<TooltipState>(window, message);
  if (!state)
    return DefWindowProcA(window, message, wParam, lParam);
  // The system colours are taken once, so colours set later by TTM_SETTIPBKCOLOR and
  // TTM_SETTIPTEXTCOLOR are not overwritten.
  if (!state->coloursSet) {
    state->background = GetSysColor(COLOR_INFOBK);
    state->text = GetSysColor(COLOR_INFOTEXT);
    state->coloursSet = true;
  }
  switch (message) {
  case WM_SETFONT:
    state->font = reinterpret_cast<HFONT>(wParam);
    if (state->shown >= 0)
      Place(window, *state, 0);
    return 0;
  case WM_GETFONT: return reinterpret_cast<LRESULT>(DrawingFont(state->font));
  case WM_PAINT: Paint(window, *state); return 0;
  case WM_ERASEBKGND: return 1;
  // Mouse input passes through to the window below, so a tip that covers its tool does not take
  // the moves that keep it up.
  case WM_NCHITTEST: return HTTRANSPARENT;
  case WM_MOUSEACTIVATE: return MA_NOACTIVATE;
  case WM_TIMER:
    if (wParam == kShowTimer)
      Show(window, *state);
    else if (wParam == kPopTimer)
      Hide(window, *state);
    else
      break;
    return 0;
  case TTM_ACTIVATE:
    // Either way the next hover may show the tip again.
    if (!wParam)
      Hide(window, *state);
    state->armed = true;
    state->active = wParam != 0;
    return 0;
  case TTM_SETDELAYTIME:
  {
    // A negative time restores the default.
    int const time = static_cast<short>(LOWORD(lParam));
    switch (wParam) {
    case TTDT_AUTOMATIC:
    {
      // An initial time of 1000 gives 10000 for auto-pop and 200 for reshow; a negative one gives
      // 500, 5000 and 100.
      int const initial = time < 0 ? kDefaultInitial : time;
      state->initialDelay = initial;
      state->autoPopDelay = initial * 10;
      state->reshowDelay = initial / 5;
      break;
    }
    case TTDT_INITIAL: state->initialDelay = time < 0 ? kDefaultInitial : time; break;
    case TTDT_AUTOPOP: state->autoPopDelay = time < 0 ? kDefaultInitial * 10 : time; break;
    case TTDT_RESHOW: state->reshowDelay = time < 0 ? kDefaultInitial / 5 : time; break;
    default: break;
    }
    return 0;
  }
  case TTM_GETDELAYTIME:
    switch (wParam) {
    case TTDT_INITIAL: return state->initialDelay;
    case TTDT_AUTOPOP: return state->autoPopDelay;
    case TTDT_RESHOW: return state->reshowDelay;
    default: return 0;
    }
  case TTM_ADDTOOLA:
  {
    if (!ValidToolInfo(lParam))
      return FALSE;
    auto const& info = *reinterpret_cast<TOOLINFOA const*>(lParam);
    if (FindTool(*state, info.hwnd, info.uId) != -1)
      return FALSE;
    Tool tool;
    tool.flags = info.uFlags;
    tool.window = info.hwnd;
    tool.id = info.uId;
    tool.rect = info.rect;
    // The text is copied into the tool, so the caller's buffer need not outlive the message.
    tool.text = ToolText(info.lpszText);
    state->tools.push_back(tool);
    return TRUE;
  }
  case TTM_DELTOOLA:
  {
    if (!ValidToolInfo(lParam))
      return 0;
    auto const& info = *reinterpret_cast<TOOLINFOA const*>(lParam);
    int const index = FindTool(*state, info.hwnd, info.uId);
    if (index == -1)
      return 0;
    // Hide must run before the erase, while shown still names this tool.
    if (state->shown == index)
      Hide(window, *state);
    state->tools.erase(state->tools.begin() + index);
    // Later tools move down by one: after deleting index 1, a hovered index of 3 becomes 2, while
    // an index equal to 1 becomes -1.
    for (int* slot : {&state->shown, &state->hovered})
      if (*slot == index)
        *slot = -1;
      else if (*slot > index)
        --*slot;
    return 0;
  }
  case TTM_GETTOOLCOUNT: return static_cast<LRESULT>(state->tools.size());
  case TTM_GETTOOLINFOA:
  case TTM_GETTEXTA:
  {
    if (!ValidToolInfo(lParam))
      return FALSE;
    auto& info = *reinterpret_cast<TOOLINFOA*>(lParam);
    int const index = FindTool(*state, info.hwnd, info.uId);
    if (index == -1)
      return FALSE;
    Tool const& tool = state->tools[static_cast<std::size_t>(index)];
    if (message == TTM_GETTOOLINFOA)
      CopyTool(tool, info);
    else
      CopyText(tool.text, info.lpszText, wParam ? static_cast<int>(wParam) : 80);
    return TRUE;
  }
  case TTM_UPDATETIPTEXTA:
  {
    if (!ValidToolInfo(lParam))
      return 0;
    auto const& info = *reinterpret_cast<TOOLINFOA const*>(lParam);
    int const index = FindTool(*state, info.hwnd, info.uId);
    if (index == -1)
      return 0;
    state->tools[static_cast<std::size_t>(index)].text = ToolText(info.lpszText);
    // A tip that is up is measured and placed again, because the new text may need another size.
    if (state->shown == index)
      Place(window, *state, 0);
    return 0;
  }
  case TTM_RELAYEVENT:
    if (lParam)
      Relay(window, *state, *reinterpret_cast<MSG const*>(lParam));
    return 0;
  case TTM_POP: Hide(window, *state); return 0;
  case TTM_GETCURRENTTOOLA:
  {
    if (state->shown < 0)
      return FALSE;
    // The structure is optional here: without a valid one the answer still tells whether a tip is
    // up.
    if (ValidToolInfo(lParam))
      CopyTool(state->tools[static_cast<std::size_t>(state->shown)], *reinterpret_cast<TOOLINFOA*>(lParam));
    return TRUE;
  }
  case TTM_SETTIPBKCOLOR:
    state->background = static_cast<COLORREF>(wParam);
    InvalidateRect(window, nullptr, TRUE);
    return 0;
  case TTM_SETTIPTEXTCOLOR:
    state->text = static_cast<COLORREF>(wParam);
    InvalidateRect(window, nullptr, TRUE);
    return 0;
  case TTM_GETTIPBKCOLOR: return static_cast<LRESULT>(state->background);
  case TTM_GETTIPTEXTCOLOR: return static_cast<LRESULT>(state->text);
  case TTM_SETMAXTIPWIDTH:
  {
    int const previous = state->maxWidth;
    state->maxWidth = static_cast<int>(lParam);
    return previous;
  }
  case TTM_GETMAXTIPWIDTH: return state->maxWidth;
  default: break;
  }
  return DefWindowProcA(window, message, wParam, lParam);
}

}  // namespace

void RegisterTooltipClass() { RegisterControlClass(TOOLTIPS_CLASSA, TooltipProc, CS_SAVEBITS, COLOR_INFOBK); }

}  // namespace controls
}  // namespace platform
