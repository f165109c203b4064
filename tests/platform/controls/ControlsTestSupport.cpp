/*
 * Gives the control tests a real top-level window to put controls in and writes down what those
 * controls report. Controls talk to their parent by messages, so the window procedure turns
 * command, notify and colour messages into entries of the notifications list, which Codes and
 * Count then filter by sender and message. The procedure is static and finds its object through
 * the file-wide pointer current, so one Parent at a time can be recording. Queued input and paint
 * messages take effect when Pump runs.
 */
#include "ControlsTestSupport.h"

namespace ControlsTest {

namespace {
Parent* current = nullptr;
constexpr const char* kParentClass = "ControlsTestParent";
}  // namespace

Parent::Parent()
{
  PlatformResetInput();
  InitCommonControls();
  WNDCLASSA info{};
  info.lpfnWndProc = &Parent::Procedure;
  info.hbrBackground = reinterpret_cast<HBRUSH>(static_cast<LONG_PTR>(COLOR_WINDOW + 1));
  info.lpszClassName = kParentClass;
  RegisterClassA(&info);
  // Set before the window exists, because CreateWindowExA already calls Procedure while it runs.
  current = this;
  window_ = CreateWindowExA(0, kParentClass, "parent", WS_POPUP | WS_VISIBLE, 0, 0, 300, 200, nullptr, nullptr, nullptr,
                            nullptr);
  SetActiveWindow(window_);
  Pump();
}

Parent::~Parent()
{
  DestroyWindow(window_);
  Pump();
  // Cleared after the window is gone and the queue is drained, so late notifications still find a
  // live list.
  current = nullptr;
  UnregisterClassA(kParentClass, nullptr);
  PlatformResetInput();
}

HWND Parent::MakeControl(const char* className, DWORD style, int x, int y, int width, int height, const char* text,
                         int id)
{
  HWND made = CreateWindowExA(0, className, text, WS_CHILD | WS_VISIBLE | style, x, y, width, height, window_,
                              reinterpret_cast<HMENU>(static_cast<INT_PTR>(id)), nullptr, nullptr);
  Pump();
  return made;
}

std::vector<int> Parent::Codes(HWND control, UINT message) const
{
  std::vector<int> codes;
  for (const Notification& n : notifications)
    if (n.from == control && n.message == message)
      codes.push_back(n.code);
  return codes;
}

int Parent::Count(HWND control, UINT message, int code) const
{
  int count = 0;
  for (const Notification& n : notifications)
    count += (n.from == control && n.message == message && n.code == code);
  return count;
}

LRESULT CALLBACK Parent::Procedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
  if (current) {
    switch (message) {
    case WM_COMMAND:
      current->notifications.push_back({reinterpret_cast<HWND>(lParam), message, HIWORD(wParam)});
      return 0;
    case WM_NOTIFY:
    {
      auto* header = reinterpret_cast<NMHDR*>(lParam);
      // The code is unsigned in NMHDR; as an int it compares directly with the casts in the tests.
      current->notifications.push_back({header->hwndFrom, message, static_cast<int>(header->code)});
      return current->notifyAnswer;
    }
    case WM_CTLCOLOREDIT:
    case WM_CTLCOLORSTATIC:
    case WM_CTLCOLORBTN:
      current->notifications.push_back({reinterpret_cast<HWND>(lParam), message, 0});
      // Without a brush the request is still recorded, then DefWindowProcA picks the colours.
      if (current->colourAnswer)
        return reinterpret_cast<LRESULT>(current->colourAnswer);
      break;
    default: break;
    }
  }
  return DefWindowProcA(window, message, wParam, lParam);
}

POINT CentreOf(HWND control)
{
  RECT rect;
  GetWindowRect(control, &rect);
  return POINT{(rect.left + rect.right) / 2, (rect.top + rect.bottom) / 2};
}

}  // namespace ControlsTest
