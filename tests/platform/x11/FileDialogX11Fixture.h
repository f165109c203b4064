// For the tests of the platform's Open and Save dialogs on a real X server: the user's hands at
// the dialog's window, its request with buffers of its own, and a fixture that runs the dialog.
#pragma once

#include "tests/platform/x11/FileDialogRows.h"
#include "tests/platform/x11/X11Fixture.h"

#include "platform/TempFolder.h"
#include "win32/Dialogs.h"

#include <X11/Xatom.h>
#include <X11/keysym.h>

#include <chrono>
#include <cstdio>
#include <cstring>
#include <functional>
#include <string>
#include <thread>
#include <vector>

namespace file_dialog_test {

inline constexpr char kDialog[] = "_NET_WM_WINDOW_TYPE_DIALOG";

struct Shot
{
  int width = 0;
  int height = 0;
  std::vector<std::uint32_t> pixels;
  std::uint32_t At(int x, int y) const
  {
    return x >= 0 && y >= 0 && x < width && y < height ? pixels[static_cast<std::size_t>(y) * width + x] : 0;
  }
};

inline Shot Grab(Display* display, Window window)
{
  Shot shot;
  XWindowAttributes a{};
  if (!XGetWindowAttributes(display, window, &a))
    return shot;
  XImage* image = XGetImage(display, window, 0, 0, static_cast<unsigned>(a.width), static_cast<unsigned>(a.height),
                            AllPlanes, ZPixmap);
  if (image == nullptr)
    return shot;
  shot.width = a.width;
  shot.height = a.height;
  shot.pixels.resize(static_cast<std::size_t>(a.width) * a.height);
  for (int y = 0; y < a.height; ++y)
    for (int x = 0; x < a.width; ++x)
      shot.pixels[static_cast<std::size_t>(y) * a.width + x] =
          static_cast<std::uint32_t>(XGetPixel(image, x, y)) & 0xFFFFFF;
  XDestroyImage(image);
  return shot;
}

// The window manager's close: WM_DELETE_WINDOW through WM_PROTOCOLS; waits until it is gone.
inline void Close(Display* display, Window window)
{
  x11test::AskToClose(display, window);
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(3);
  while (std::chrono::steady_clock::now() < deadline) {
    XWindowAttributes a{};
    if (!XGetWindowAttributes(display, window, &a) || a.map_state != IsViewable)
      return;
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
}

inline std::vector<x11test::ShownRow> RowsOf(const Shot& shot)
{
  const x11test::PixelAt pixel = [&](int x, int y) { return shot.At(x, y); };
  return x11test::ShownRows(pixel, x11test::EntriesColumn(pixel, shot.width, shot.height), 0, shot.height);
}

inline std::string ClassOf(Display* display, Window window) { return x11test::RoleOf(display, window); }

inline Window OfClass(Display* display, const char* name)
{
  for (Window w : x11test::WindowsOfType(display, kDialog))
    if (ClassOf(display, w) == name)
      return w;
  return 0;
}

inline bool WaitFor(const std::function<bool()>& condition, int milliseconds = 5000)
{
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(milliseconds);
  while (!condition()) {
    if (std::chrono::steady_clock::now() > deadline)
      return false;
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
  return true;
}

// The user's side: the dialog's X window and what can be done to it.
class CUserHands
{
public:
  CUserHands(Display* display, Window dialog) : m_display(display), m_dialog(dialog)
  {
    XWindowAttributes a{};
    a = x11test::RootAttributes(display, dialog);
    m_x = a.x;
    m_y = a.y;
    m_width = a.width;
    m_height = a.height;
  }
  Shot Look() const { return Grab(m_display, m_dialog); }
  std::vector<x11test::ShownRow> Rows() const { return RowsOf(Look()); }
  // Waits until the list shows what the condition wants.
  bool RowsBecome(const std::function<bool(const std::vector<x11test::ShownRow>&)>& condition) const
  {
    return WaitFor([&] { return condition(Rows()); });
  }
  bool RowCount(std::size_t count) const
  {
    return RowsBecome([&](const std::vector<x11test::ShownRow>& rows) { return rows.size() == count; });
  }
  void Key(KeySym keysym) const { x11test::Press(m_display, keysym); }
  void Type(const std::string& text) const
  {
    const KeyCode shift = XKeysymToKeycode(m_display, XK_Shift_L);
    for (char c : text) {
      const bool upper = c >= 'A' && c <= 'Z';
      if (upper)
        XTestFakeKeyEvent(m_display, shift, True, CurrentTime);
      Key(c == '.'   ? XK_period
          : c == '/' ? XK_slash
          : c == ' ' ? XK_space
                     : static_cast<KeySym>(upper ? c - 'A' + 'a' : c));
      if (upper)
        XTestFakeKeyEvent(m_display, shift, False, CurrentTime);
    }
    XSync(m_display, False);
  }
  // A key whose symbol the keyboard map lacks (a letter beyond ASCII), on the spare key code
  // (CSpareKey puts the map back).
  void TypeSymbol(KeySym keysym) const
  {
    int low = 0, high = 0;
    XDisplayKeycodes(m_display, &low, &high);
    const KeyCode spare = static_cast<KeyCode>(high - 1);
    KeySym symbols[1] = {keysym};
    XChangeKeyboardMapping(m_display, spare, 1, symbols, 1);
    XSync(m_display, False);
    XTestFakeKeyEvent(m_display, spare, True, CurrentTime);
    XTestFakeKeyEvent(m_display, spare, False, CurrentTime);
    XSync(m_display, False);
  }
  void Click(int x, int y, int times = 1) const
  {
    XTestFakeMotionEvent(m_display, -1, m_x + x, m_y + y, CurrentTime);
    for (int i = 0; i < times; ++i) {
      // A second click once a window manager that grabs presses has let the first through: in
      // the same millisecond it could be lost in the manager's freeze of the pointer.
      if (i > 0) {
        XSync(m_display, False);
        x11test::WaitForWindowManager(m_display);
      }
      XTestFakeButtonEvent(m_display, 1, True, CurrentTime);
      XTestFakeButtonEvent(m_display, 1, False, CurrentTime);
    }
    XSync(m_display, False);
    x11test::WaitForWindowManager(m_display);
  }
  void Wheel(int x, int y, bool down) const
  {
    XTestFakeMotionEvent(m_display, -1, m_x + x, m_y + y, CurrentTime);
    XTestFakeButtonEvent(m_display, down ? 5 : 4, True, CurrentTime);
    XTestFakeButtonEvent(m_display, down ? 5 : 4, False, CurrentTime);
    XSync(m_display, False);
  }
  // Answers the message box the dialog shows, with a key, and waits until the box is gone and,
  // when the dialog stays, until it has the keyboard again.
  bool AnswerBox(KeySym keysym, bool dialogStays, std::string* caption = nullptr) const
  {
    Window box = 0;
    if (!WaitFor([&] { return (box = OfClass(m_display, "OrchidMessageBox")) != 0; }) || !HasFocus(box))
      return false;
    if (caption != nullptr) {
      char* name = nullptr;
      if (XFetchName(m_display, box, &name) && name != nullptr) {
        *caption = name;
        XFree(name);
      }
    }
    Key(keysym);
    return WaitFor([&] { return OfClass(m_display, "OrchidMessageBox") == 0; }) && (!dialogStays || HasFocus(m_dialog));
  }
  // Waits until the window has the keyboard.
  bool HasFocus(Window window) const
  {
    return WaitFor([&] {
      Window focus = 0;
      int revert = 0;
      XGetInputFocus(m_display, &focus, &revert);
      return focus == window;
    });
  }
  int x() const { return m_x; }
  int y() const { return m_y; }
  int width() const { return m_width; }
  int height() const { return m_height; }
  Window window() const { return m_dialog; }

private:
  Display* m_display;
  Window m_dialog;
  int m_x = 0, m_y = 0, m_width = 0, m_height = 0;
};

// Keeps the keyboard map of the spare key code that TypeSymbol changes, and puts it back.
class CSpareKey
{
public:
  explicit CSpareKey(Display* display) : m_display(display)
  {
    int low = 0;
    XDisplayKeycodes(display, &low, &m_high);
    m_old = XGetKeyboardMapping(display, static_cast<KeyCode>(m_high - 1), 1, &m_width);
  }
  ~CSpareKey()
  {
    if (m_old == nullptr)
      return;
    XChangeKeyboardMapping(m_display, m_high - 1, m_width, m_old, 1);
    XFree(m_old);
    XSync(m_display, False);
  }
  CSpareKey(const CSpareKey&) = delete;
  CSpareKey& operator=(const CSpareKey&) = delete;

private:
  Display* m_display;
  int m_high = 0;
  int m_width = 0;
  KeySym* m_old = nullptr;
};

// An OPENFILENAMEA with its own buffers.
struct CRequest
{
  explicit CRequest(const std::string& file = std::string())
  {
    std::memset(&dialog, 0, sizeof dialog);
    dialog.lStructSize = sizeof dialog;
    dialog.lpstrFile = this->file;
    dialog.nMaxFile = sizeof this->file;
    dialog.lpstrDefExt = "preset";
    dialog.lpstrFilter = "Presets Files (*.preset)\0*.preset\0Text (*.txt)\0*.txt\0All Files\0*.*\0";
    dialog.nFilterIndex = 1;
    dialog.Flags = OFN_HIDEREADONLY | OFN_FILEMUSTEXIST;
    std::snprintf(this->file, sizeof this->file, "%s", file.c_str());
  }
  OPENFILENAMEA dialog;
  char file[1024] = {};
};

class FileDialogX11 : public x11test::X11Test
{
protected:
  void SetUp() override
  {
    x11test::X11Test::SetUp();
    if (IsSkipped() || HasFatalFailure())
      return;
    WNDCLASSA info{};
    info.lpfnWndProc = &DefWindowProcA;
    info.lpszClassName = "FileDialogX11Owner";
    RegisterClassA(&info);
    owner_ = Keep(CreateWindowExA(0, "FileDialogX11Owner", "Owner", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 300, 200, 500,
                                  400, nullptr, nullptr, nullptr, nullptr));
    Settle();
    folder.MakeFolder("Presets");
    folder.MakeFolder("Presets/Mine");
    folder.MakeFile("Presets/Mine/deep.preset", "x");
    for (const char* name : {"Presets/Bright.preset", "Presets/Warm.preset", "Presets/notes.txt"})
      folder.MakeFile(name, "x");
    presets = folder.Path() + "/Presets";
  }

  // Runs the dialog with a user who acts once it is up.
  BOOL Run(bool save, CRequest& request, const std::function<void(const CUserHands&)>& act)
  {
    request.dialog.hwndOwner = owner_;
    x11test::User user(kDialog, 1, [&](Display* display, const std::vector<Window>& windows) {
      const CUserHands hands(display, windows.front());
      // The dialog draws its list before the user acts.
      if (!WaitFor([&] { return !hands.Rows().empty() || hands.Look().At(hands.width() / 2, 60) == 0xFFFFFF; }))
        return;
      act(hands);
      // A user who did not end the dialog: it is closed, and the test fails on what it returned.
      if (!WaitFor([&] { return OfClass(display, "OrchidFileDialog") == 0; }, 3000)) {
        ADD_FAILURE() << "the dialog was still up";
        for (int i = 0; i < 5; ++i)
          if (Window box = OfClass(display, "OrchidMessageBox"))
            Close(display, box);
        Close(display, windows.front());
      }
    });
    const BOOL chosen = save ? GetSaveFileNameA(&request.dialog) : GetOpenFileNameA(&request.dialog);
    user.Join();
    EXPECT_EQ(user.seen(), 1) << "the dialog came up";
    EXPECT_TRUE(IsWindowEnabled(owner_)) << "the owner is enabled again";
    XSync(display(), False);
    EXPECT_EQ(OfClass(display(), "OrchidFileDialog"), 0u) << "the dialog is gone";
    return chosen;
  }

  HWND owner_ = nullptr;
  testing_support::TempFolder folder;
  std::string presets;
};

}  // namespace file_dialog_test
