/*
 * Carries messages to window procedures. Sent messages run the procedure directly or go to the
 * window's thread, and posted ones go through that thread's queue until DispatchMessageA hands
 * them over. Paint, timer and hover messages are built on demand from window and thread state, and
 * NextDeadline tells how long until the next timer or hover is due. TranslateMessage turns key
 * presses into character messages placed ahead of the queue. Procedures are looked up under the
 * lock but called after it is released.
 */
#include "../MessageQueue.h"
#include "Desktop.h"

#include "win32/Errors.h"
#include "win32/Threads.h"

#include <algorithm>
#include <cstring>

using namespace platform::user;

namespace platform {
namespace user {

LRESULT CallOwnProcedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
  // The pointer is copied out so that the procedure runs without the lock held. A window that can
  // no longer be found gives 0, as a message may outlive its window.
  WNDPROC procedure = nullptr;
  {
    Guard guard = Lock();
    Window* found = FindOwn(window);
    if (found == nullptr)
      return 0;
    procedure = found->procedure;
  }
  return procedure(window, message, wParam, lParam);
}

LRESULT DeliverSentMessage(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
  return CallOwnProcedure(window, message, wParam, lParam);
}

namespace {

bool InRange(UINT message, UINT filterMin, UINT filterMax)
{
  // Two zeros mean no filter; otherwise both ends are included.
  if (filterMin == 0 && filterMax == 0)
    return true;
  return message >= filterMin && message <= filterMax;
}

// The due timer with the earliest deadline among the thread's windows and its own timers.
bool DueTimer(DWORD thread, HWND filter, ULONGLONG now, HWND* window, UINT_PTR* id, Timer** timer)
{
  // Must run under the lock, and the lock must stay held while `timer` is in use, since it points
  // into the map that holds the timer.
  Desktop& desktop = TheDesktop();
  ULONGLONG best = ~0ull;
  auto consider = [&](HWND owner, std::map<UINT_PTR, Timer>& timers) {
    for (auto& entry : timers) {
      // The strict comparison keeps the first of several equal deadlines, and windows are searched
      // before the thread's own timers.
      if (entry.second.due > now || entry.second.due >= best)
        continue;
      best = entry.second.due;
      *window = owner;
      *id = entry.first;
      *timer = &entry.second;
    }
  };
  for (auto& entry : desktop.windows) {
    Window& w = *entry.second;
    if (w.thread != thread || (filter != nullptr && w.handle != filter))
      continue;
    consider(w.handle, w.timers);
  }
  // Thread timers belong to no window, so a window filter leaves them out.
  if (filter == nullptr) {
    auto state = desktop.threads.find(thread);
    if (state != desktop.threads.end())
      consider(nullptr, state->second.timers);
  }
  return best != ~0ull;
}

}  // namespace

bool SynthesizeMessage(DWORD thread, LPMSG message, HWND filter, UINT filterMin, UINT filterMax, bool remove)
{
  // The order of the three blocks is the priority: paint, then timer, then hover. With `remove`
  // false nothing changes and the same message can be made again; `message` may be null when only
  // the answer matters.
  Guard guard = Lock();
  const ULONGLONG now = Now();
  MSG made{};
  made.time = static_cast<DWORD>(now);
  made.pt = TheDesktop().cursor;
  if (InRange(WM_PAINT, filterMin, filterMax)) {
    // `remove` plays no part for WM_PAINT: the message is made again on each call until
    // WindowToPaint stops naming the window.
    if (HWND window = WindowToPaint(thread, filter)) {
      made.hwnd = window;
      made.message = WM_PAINT;
      if (message)
        *message = made;
      return true;
    }
  }
  if (InRange(WM_TIMER, filterMin, filterMax)) {
    HWND window = nullptr;
    UINT_PTR id = 0;
    Timer* timer = nullptr;
    if (DueTimer(thread, filter, now, &window, &id, &timer)) {
      made.hwnd = window;
      made.message = WM_TIMER;
      made.wParam = id;
      made.lParam = reinterpret_cast<LPARAM>(timer->procedure);
      // The next deadline counts from now, not from the missed one, so a late thread gets one
      // message instead of a burst. With a period of 100 and a deadline of 1000, taking the
      // message at 1350 sets the next deadline to 1450.
      if (remove)
        timer->due = now + timer->period;
      if (message)
        *message = made;
      return true;
    }
  }
  if (InRange(WM_MOUSEHOVER, filterMin, filterMax)) {
    auto state = TheDesktop().threads.find(thread);
    if (state != TheDesktop().threads.end()) {
      MouseTracking& tracking = state->second.tracking;
      Window* window = Find(tracking.window);
      if (window != nullptr && (tracking.flags & TME_HOVER) && (filter == nullptr || filter == tracking.window) &&
          now - tracking.hoverStart >= tracking.hoverTime) {
        // The position is the present cursor in client coordinates, not the point where the hover
        // began.
        const POINT origin = ClientScreenOrigin(*window);
        made.hwnd = tracking.window;
        made.message = WM_MOUSEHOVER;
        const BYTE* keys = TheDesktop().keys;
        made.wParam = ((keys[VK_LBUTTON] & 0x80) ? MK_LBUTTON : 0) | ((keys[VK_RBUTTON] & 0x80) ? MK_RBUTTON : 0) |
                      ((keys[VK_MBUTTON] & 0x80) ? MK_MBUTTON : 0) | ((keys[VK_SHIFT] & 0x80) ? MK_SHIFT : 0) |
                      ((keys[VK_CONTROL] & 0x80) ? MK_CONTROL : 0);
        made.lParam = MAKELPARAM(TheDesktop().cursor.x - origin.x, TheDesktop().cursor.y - origin.y);
        // A hover is reported once per request. A TME_LEAVE request on the same window stays in
        // force.
        if (remove)
          tracking.flags &= ~TME_HOVER;
        if (message)
          *message = made;
        return true;
      }
    }
  }
  return false;
}

// Returns the milliseconds until the thread's next timer or hover, 0 when one is already due, or
// INFINITE when there is none. With a deadline of 5000 at time 4200 the result is 800. Waiting
// paints are not taken into account.
DWORD NextDeadline(DWORD thread)
{
  Guard guard = Lock();
  const ULONGLONG now = Now();
  ULONGLONG best = ~0ull;
  Desktop& desktop = TheDesktop();
  for (auto& entry : desktop.windows) {
    if (entry.second->thread != thread)
      continue;
    for (auto& timer : entry.second->timers)
      best = std::min(best, timer.second.due);
  }
  auto state = desktop.threads.find(thread);
  if (state != desktop.threads.end()) {
    for (auto& timer : state->second.timers)
      best = std::min(best, timer.second.due);
    const MouseTracking& tracking = state->second.tracking;
    if (tracking.window != nullptr && (tracking.flags & TME_HOVER))
      best = std::min(best, tracking.hoverStart + tracking.hoverTime);
  }
  if (best == ~0ull)
    return INFINITE;
  // The cap keeps a very long wait from being cut off by the 32-bit cast or from turning into
  // INFINITE.
  return best <= now ? 0 : static_cast<DWORD>(std::min<ULONGLONG>(best - now, 0x7FFFFFFF));
}

}  // namespace user
}  // namespace platform

LRESULT SendMessageA(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
  WNDPROC procedure = nullptr;
  DWORD thread = 0;
  {
    Guard guard = Lock();
    Window* found = Find(window);
    if (found == nullptr) {
      SetLastError(ERROR_INVALID_WINDOW_HANDLE);
      return 0;
    }
    procedure = found->procedure;
    thread = found->thread;
  }
  // On the window's own thread this is a plain call that bypasses the queue, so the procedure has
  // finished when SendMessageA returns.
  if (thread == GetCurrentThreadId())
    return procedure(window, message, wParam, lParam);
  return platform::SendToThread(thread, window, message, wParam, lParam);
}

BOOL PostMessageA(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
  // A null window makes it a message for the calling thread itself, which DispatchMessageA later
  // ignores unless it is a timer message with a procedure.
  if (window == nullptr)
    return PostThreadMessageA(GetCurrentThreadId(), message, wParam, lParam);
  DWORD thread = 0;
  {
    Guard guard = Lock();
    Window* found = Find(window);
    if (found == nullptr) {
      SetLastError(ERROR_INVALID_WINDOW_HANDLE);
      return FALSE;
    }
    thread = found->thread;
  }
  return PlatformPostQueueMessage(thread, window, message, wParam, lParam);
}

LRESULT DispatchMessageA(const MSG* message)
{
  if (message == nullptr)
    return 0;
  // The timer may have been killed or given another procedure since the message was made, so it is
  // looked up again by id and its procedure compared. A WM_TIMER without a procedure goes to the
  // window procedure like other messages.
  if (message->message == WM_TIMER && message->lParam != 0) {
    TIMERPROC procedure = reinterpret_cast<TIMERPROC>(message->lParam);
    // Only a timer procedure that is still set is called.
    bool live = false;
    {
      Guard guard = Lock();
      if (message->hwnd == nullptr) {
        ThreadState& state = OwnState();
        auto it = state.timers.find(message->wParam);
        live = it != state.timers.end() && it->second.procedure == procedure;
      } else if (Window* window = FindOwn(message->hwnd)) {
        auto it = window->timers.find(message->wParam);
        live = it != window->timers.end() && it->second.procedure == procedure;
      }
    }
    if (live)
      procedure(message->hwnd, WM_TIMER, message->wParam, message->time);
    return 0;
  }
  // A message without a window has no procedure to go to.
  if (message->hwnd == nullptr)
    return 0;
  return CallOwnProcedure(message->hwnd, message->message, message->wParam, message->lParam);
}

namespace {

// The character a key types with the current shift state (US layout); 0 for none.
WORD CharacterOf(WPARAM key)
{
  // The caller holds the lock. syncKeys is used so that shift counts as it was when this key's
  // message was retrieved, not as it is by now.
  const BYTE* keys = TheDesktop().syncKeys;
  const bool shift = (keys[VK_SHIFT] & 0x80) != 0;
  const bool control = (keys[VK_CONTROL] & 0x80) != 0;
  const bool caps = (keys[VK_CAPITAL] & 0x01) != 0;
  if (key >= 'A' && key <= 'Z') {
    // Control with a letter gives the control codes 1 to 26: Ctrl+C is 'C' - 'A' + 1 = 3.
    if (control)
      return static_cast<WORD>(key - 'A' + 1);
    // Shift and caps lock cancel each other out: with both on, the letter is lower case.
    return static_cast<WORD>((shift != caps) ? key : key - 'A' + 'a');
  }
  if (control)
    return 0;
  // The string lists the shifted digits from 0 to 9, so shift with '2' picks index 2, '@'.
  if (key >= '0' && key <= '9')
    return shift ? static_cast<WORD>(")!@#$%^&*("[key - '0']) : static_cast<WORD>(key);
  if (key >= VK_NUMPAD0 && key <= VK_NUMPAD9)
    return static_cast<WORD>('0' + (key - VK_NUMPAD0));
  switch (key) {
  case VK_SPACE: return ' ';
  case VK_RETURN: return '\r';
  case VK_TAB: return '\t';
  case VK_BACK: return 8;
  case VK_ESCAPE: return 27;
  case VK_MULTIPLY: return '*';
  case VK_ADD: return '+';
  case VK_SUBTRACT: return '-';
  case VK_DECIMAL: return '.';
  case VK_DIVIDE: return '/';
  case VK_OEM_1: return shift ? ':' : ';';
  case VK_OEM_PLUS: return shift ? '+' : '=';
  case VK_OEM_COMMA: return shift ? '<' : ',';
  case VK_OEM_MINUS: return shift ? '_' : '-';
  case VK_OEM_PERIOD: return shift ? '>' : '.';
  case VK_OEM_2: return shift ? '?' : '/';
  case VK_OEM_3: return shift ? '~' : '`';
  case VK_OEM_4: return shift ? '{' : '[';
  case VK_OEM_5: return shift ? '|' : '\\';
  case VK_OEM_6: return shift ? '}' : ']';
  case VK_OEM_7: return shift ? '"' : '\'';
  default: return 0;
  }
}

}  // namespace

namespace {

// The character message comes next, before input that is already waiting.
void PostCharacter(HWND window, UINT kind, WPARAM character, LPARAM flags)
{
  DWORD thread = 0;
  {
    Guard guard = Lock();
    Window* found = Find(window);
    if (found == nullptr)
      return;
    thread = found->thread;
  }
  platform::PostAhead(thread, window, kind, character, flags);
}

}  // namespace

BOOL TranslateMessage(const MSG* message)
{
  if (message == nullptr || (message->message != WM_KEYDOWN && message->message != WM_SYSKEYDOWN))
    return FALSE;
  const UINT charMessage = message->message == WM_KEYDOWN ? WM_CHAR : WM_SYSCHAR;
  if (message->lParam & kDisplayTextFlag) {
    // The display said what the key typed, in its own layout.
    const std::uint32_t code = static_cast<std::uint32_t>((message->lParam >> 32) & 0x1FFFFF);
    // The character message keeps only the low 32 bits, without the packed character.
    const LPARAM flags = message->lParam & 0xFFFFFFFF;
    // Zero means the key typed nothing. Surrogate values and values above 0x10FFFF are not
    // characters in their own right and are refused too.
    if (code == 0 || code > 0x10FFFF || (code >= 0xD800 && code < 0xE000))
      return FALSE;
    if (code < 0x10000) {
      PostCharacter(message->hwnd, charMessage, code, flags);
    } else {
      // Ahead of the queue: the low half goes in first so that the high half comes out first.
      PostCharacter(message->hwnd, charMessage, 0xDC00 + ((code - 0x10000) & 0x3FF), flags);
      // For 0x1F600 the remainder is 0xF600: its low ten bits give 0xDE00, posted above, and the
      // rest gives 0xD83D here, which the program then reads first.
      PostCharacter(message->hwnd, charMessage, 0xD800 + ((code - 0x10000) >> 10), flags);
    }
    return TRUE;
  }
  WORD character = 0;
  {
    Guard guard = Lock();
    character = CharacterOf(message->wParam);
  }
  if (character == 0)
    return FALSE;
  PostCharacter(message->hwnd, charMessage, character, message->lParam);
  return TRUE;
}

LRESULT CallWindowProcA(WNDPROC procedure, HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
  if (procedure == nullptr)
    return 0;
  return procedure(window, message, wParam, lParam);
}

UINT_PTR SetTimer(HWND window, UINT_PTR id, UINT milliseconds, TIMERPROC procedure)
{
  const UINT period = std::max<UINT>(milliseconds, 10);  // the shortest period there is
  DWORD thread = 0;
  UINT_PTR result = 0;
  {
    Guard guard = Lock();
    Timer timer{period, Now() + period, procedure};
    if (window == nullptr) {
      ThreadState& state = OwnState();
      // Without a window the id counts only when it names an existing timer of this thread, which
      // is then replaced. Otherwise a fresh id is chosen, so callers must keep the returned value
      // for KillTimer.
      if (id == 0 || state.timers.find(id) == state.timers.end()) {
        id = state.nextTimerId++;
        // Skips ids still in use, so a new timer cannot overwrite a running one.
        while (state.timers.count(id))
          id = state.nextTimerId++;
      }
      state.timers[id] = timer;
      thread = GetCurrentThreadId();
      result = id;
    } else {
      Window* found = Find(window);
      if (found == nullptr) {
        SetLastError(ERROR_INVALID_WINDOW_HANDLE);
        return 0;
      }
      if (found->thread != GetCurrentThreadId()) {
        SetLastError(ERROR_WINDOW_OF_OTHER_THREAD);
        return 0;
      }
      // Setting a window timer again under the same id replaces it and starts its period anew.
      found->timers[id] = timer;
      thread = found->thread;
      // Id 0 is allowed for a window timer and is stored as 0, but a result of 0 means failure, so
      // 1 is reported instead.
      result = id == 0 ? 1 : id;
    }
  }
  platform::WakeThread(thread);
  return result;
}

BOOL KillTimer(HWND window, UINT_PTR id)
{
  // A message already made for a timer with a procedure does no harm afterwards: DispatchMessageA
  // no longer finds the timer and skips the call.
  Guard guard = Lock();
  if (window == nullptr)
    return OwnState().timers.erase(id) ? TRUE : FALSE;
  Window* found = FindOwn(window);
  if (found == nullptr)
    return FALSE;
  return found->timers.erase(id) ? TRUE : FALSE;
}
