#include "Editor.h"

#include "win32/Input.h"
#include "win32/Presenter.h"
#include "win32/Windows.h"

#include <algorithm>
#include <cstdio>

namespace HalyardHost {

namespace {

constexpr char kFrameClass[] = "HalyardHostEditorFrame";
constexpr char kEditorKind[] = "halyard-editor";
// A frame of fixed size: caption, system menu and minimise box, no sizing border.
constexpr DWORD kFrameStyle = WS_OVERLAPPED | WS_CAPTION | WS_SYSMENU | WS_MINIMIZEBOX | WS_CLIPCHILDREN;
// Posted to the frame when the page reports a status: the page asked for its new size; the page
// is dirty (wParam 1) or clean again (wParam 0).
constexpr UINT kFollowPage = WM_APP + 1;
constexpr UINT kPageDirty = WM_APP + 2;

// What the frame's procedure needs, in the frame's user data.
struct CFrameState
{
  CPropertyPageHost* page = nullptr;
  std::string title;
  // The page's window that had the keyboard when the frame was last deactivated.
  HWND lastFocus = nullptr;
};

// The window the page shows the editor in: the frame's visible child (the page's timer window is
// hidden).
HWND PageWindow(HWND frame)
{
  for (HWND child = GetWindow(frame, GW_CHILD); child != nullptr; child = GetWindow(child, GW_HWNDNEXT))
    if (IsWindowVisible(child))
      return child;
  return nullptr;
}

// The client area takes the editor's size; the frame stays inside the work area of its screen.
void FollowPage(HWND frame, CFrameState& state)
{
  HWND shown = PageWindow(frame);
  RECT page{};
  if (shown == nullptr || !GetWindowRect(shown, &page))
    return;
  const int width = page.right - page.left, height = page.bottom - page.top;
  RECT client{};
  GetClientRect(frame, &client);
  if (width <= 0 || height <= 0 || (client.right == width && client.bottom == height))
    return;
  RECT outer{0, 0, width, height};
  AdjustWindowRectEx(&outer, kFrameStyle, FALSE, 0);
  const int outerWidth = outer.right - outer.left, outerHeight = outer.bottom - outer.top;
  RECT at{};
  GetWindowRect(frame, &at);
  MONITORINFO screen{};
  screen.cbSize = sizeof screen;
  GetMonitorInfoA(MonitorFromWindow(frame, MONITOR_DEFAULTTONEAREST), &screen);
  const RECT& work = screen.rcWork;
  const int x = std::max<int>(work.left, std::min<int>(at.left, work.right - outerWidth));
  const int y = std::max<int>(work.top, std::min<int>(at.top, work.bottom - outerHeight));
  SetWindowPos(frame, nullptr, x, y, outerWidth, outerHeight, SWP_NOZORDER | SWP_NOACTIVATE);
  state.page->Move(width, height);
  std::printf("the editor's window is now %d x %d\n", width, height);
  std::fflush(stdout);
}

// The frame passes the keyboard it gets on to the page, as a host does: to the window that had it
// when the frame was deactivated, else to the page's window under the pointer.
void GiveFocusToPage(HWND frame, CFrameState const& state)
{
  HWND target = state.lastFocus;
  if (!IsWindow(target) || !IsChild(frame, target) || !IsWindowVisible(target) || !IsWindowEnabled(target)) {
    POINT cursor{};
    GetCursorPos(&cursor);
    target = WindowFromPoint(cursor);
    if (!IsChild(frame, target) || !IsWindowEnabled(target))
      return;
  }
  SetFocus(target);
}

// The close button ends the message loop; the host takes the window down itself once the page
// is deactivated.
LRESULT CALLBACK FrameProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
  auto* state = reinterpret_cast<CFrameState*>(GetWindowLongPtrA(window, GWLP_USERDATA));
  switch (message) {
  case WM_CLOSE: PostQuitMessage(0); return 0;
  case WM_ACTIVATE:
    // Deactivation comes while the page still has the keyboard.
    if (state != nullptr && LOWORD(wParam) == WA_INACTIVE && IsChild(window, GetFocus()))
      state->lastFocus = GetFocus();
    return DefWindowProcA(window, message, wParam, lParam);
  case WM_SETFOCUS:
    if (state != nullptr)
      GiveFocusToPage(window, *state);
    return 0;
  case kFollowPage:
    if (state != nullptr)
      FollowPage(window, *state);
    return 0;
  case kPageDirty:
    // A changed page is marked in the title, as a host marks its project changed.
    if (state != nullptr)
      SetWindowTextA(window, (state->title + (wParam != 0 ? " *" : "")).c_str());
    return 0;
  default: return DefWindowProcA(window, message, wParam, lParam);
  }
}

// The window manager's rules know the editor by its kind and the edition (WM_CLASS).
HWND MakeFrame(int width, int height, std::string const& title, std::string const& edition)
{
  static bool registered = false;
  if (!registered) {
    WNDCLASSA frameClass{};
    frameClass.lpfnWndProc = FrameProc;
    frameClass.lpszClassName = kFrameClass;
    frameClass.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_BTNFACE + 1);
    RegisterClassA(&frameClass);
    registered = true;
  }
  RECT outer{0, 0, width, height};
  AdjustWindowRectEx(&outer, kFrameStyle, FALSE, 0);
  HWND frame = CreateWindowExA(0, kFrameClass, title.c_str(), kFrameStyle, CW_USEDEFAULT, CW_USEDEFAULT,
                               outer.right - outer.left, outer.bottom - outer.top, nullptr, nullptr, nullptr, nullptr);
  if (frame)
    PlatformSetWindowClassHint(frame, kEditorKind, edition.c_str());
  return frame;
}

}  // namespace

bool RunEditor(CPluginModule& module, IBaseFilter* filter, CEditRequest const& request, CEditResult* result,
               std::string* error)
{
  if (!PlatformPresenterActive()) {
    *error = kNoDisplayMessage;
    return false;
  }
  CEditorSkinScope skin;
  if (!skin.Set(request.skin, error))
    return false;
  CMessageRecorder recorder(result->messages, true);
  CPropertyPageHost page;
  if (!page.Open(module, filter, error))
    return false;
  result->width = page.Width();
  result->height = page.Height();

  CLiveStream live;
  if (!request.liveInput.empty() && !live.Start(filter, request.liveInput, request.format, request.blockFrames, error))
    return false;

  CFrameState state;
  state.page = &page;
  state.title = page.Title().empty() ? FilterName(filter) : page.Title();
  HWND frame = MakeFrame(result->width, result->height, state.title, module.Name());
  if (frame) {
    SetWindowLongPtrA(frame, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(&state));
    // The page reports on the editor's thread, which is the frame's; the frame acts on its own
    // message, outside the editor's notification.
    page.SetStatusListener([frame](DWORD flags) {
      if (flags & kPageResized)
        PostMessageA(frame, kFollowPage, 0, 0);
      if (flags & (PROPPAGESTATUS_DIRTY | PROPPAGESTATUS_CLEAN))
        PostMessageA(frame, kPageDirty, (flags & PROPPAGESTATUS_DIRTY) ? 1 : 0, 0);
    });
  }
  bool ok = page.Activate(frame, error);
  result->openFailed = result->messages.failed;
  if (ok) {
    ShowWindow(frame, SW_SHOW);
    UpdateWindow(frame);
    std::printf("editing in a window of %d x %d; close it to end\n", result->width, result->height);
    std::fflush(stdout);
    MSG message;
    while (GetMessageA(&message, nullptr, 0, 0) > 0) {
      TranslateMessage(&message);
      DispatchMessageA(&message);
    }
  }
  page.Close();
  if (frame) {
    SetWindowLongPtrA(frame, GWLP_USERDATA, 0);
    DestroyWindow(frame);
  }
  PumpMessages();
  result->liveFrames = live.Frames();
  std::string streamError;
  if (!live.Stop(&streamError) && ok) {
    *error = "the live stream stopped: " + streamError;
    return false;
  }
  return ok;
}

}  // namespace HalyardHost
