#include "Editor.h"

#include "win32/Presenter.h"
#include "win32/Windows.h"

#include <cstdio>

namespace HalyardHost {

namespace {

constexpr char kFrameClass[] = "HalyardHostEditorFrame";
// A frame of fixed size: caption, system menu and minimise box, no sizing border.
constexpr DWORD kFrameStyle = WS_OVERLAPPED | WS_CAPTION | WS_SYSMENU | WS_MINIMIZEBOX | WS_CLIPCHILDREN;

// The close button ends the message loop; the host takes the window down itself once the page
// is deactivated.
LRESULT CALLBACK FrameProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
  if (message == WM_CLOSE) {
    PostQuitMessage(0);
    return 0;
  }
  return DefWindowProcA(window, message, wParam, lParam);
}

HWND MakeFrame(int width, int height, std::string const& title)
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
  return CreateWindowExA(0, kFrameClass, title.c_str(), kFrameStyle, CW_USEDEFAULT, CW_USEDEFAULT,
                         outer.right - outer.left, outer.bottom - outer.top, nullptr, nullptr, nullptr, nullptr);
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

  const std::string title = page.Title().empty() ? FilterName(filter) : page.Title();
  HWND frame = MakeFrame(result->width, result->height, title);
  bool ok = page.Activate(frame, error);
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
  if (frame)
    DestroyWindow(frame);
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
