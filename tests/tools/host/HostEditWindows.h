// For the tests of halyard-host edit on a real X display: the person at the display (the pointer
// and the keys through XTest, and what the server shows), a server of two screens of the test's
// own, and a fixture that starts the editor and opens its menus and dialogs.
#pragma once

#include "tools/host/HostProcess.h"
#include "platform/TempFolder.h"

#include <gtest/gtest.h>

#include <X11/XKBlib.h>
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/Xinerama.h>
#include <X11/extensions/XTest.h>

#include "platform/x11/X11Windows.h"
#include "platform/x11/DisplayRequired.h"
#include <X11/keysym.h>

#include <poll.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

namespace host_test {

constexpr char kFrameClass[] = "halyard-editor";  // WM_CLASS instance name of the editor's frame
constexpr std::uint32_t kSkinColour = 0x204060;

inline int IgnoreXError(Display*, XErrorEvent*) { return 0; }

struct CGeometry
{
  int x = 0, y = 0, width = 0, height = 0;
  int Right() const { return x + width; }
  int Bottom() const { return y + height; }
};

// The person at a display: the pointer and the keys through XTest, and what the server shows.
class CUser
{
public:
  explicit CUser(Display* display) : m_display(display) {}
  Display* display() const { return m_display; }

  void Move(int x, int y)
  {
    XTestFakeMotionEvent(m_display, -1, x, y, CurrentTime);
    XSync(m_display, False);
  }
  // The click has reached the program when it returns, also under a window manager that holds it.
  void Click(int x, int y, unsigned button = 1)
  {
    Move(x, y);
    XTestFakeButtonEvent(m_display, button, True, CurrentTime);
    XTestFakeButtonEvent(m_display, button, False, CurrentTime);
    XSync(m_display, False);
    x11test::WaitForWindowManager(m_display);
  }
  void Tap(KeySym keysym)
  {
    const KeyCode code = XKeysymToKeycode(m_display, keysym);
    ASSERT_NE(code, 0) << "no key for keysym " << keysym;
    XTestFakeKeyEvent(m_display, code, True, CurrentTime);
    XTestFakeKeyEvent(m_display, code, False, CurrentTime);
    XSync(m_display, False);
  }
  // Printable ASCII, one key each (Latin-1 keysyms are the characters), shifted where needed.
  void Type(std::string const& text)
  {
    for (char c : text) {
      const KeySym keysym = static_cast<KeySym>(static_cast<unsigned char>(c));
      const KeyCode code = XKeysymToKeycode(m_display, keysym);
      ASSERT_NE(code, 0) << "no key for " << c;
      const bool shifted = XkbKeycodeToKeysym(m_display, code, 0, 0) != keysym;
      const KeyCode shift = XKeysymToKeycode(m_display, XK_Shift_L);
      if (shifted)
        XTestFakeKeyEvent(m_display, shift, True, CurrentTime);
      XTestFakeKeyEvent(m_display, code, True, CurrentTime);
      XTestFakeKeyEvent(m_display, code, False, CurrentTime);
      if (shifted)
        XTestFakeKeyEvent(m_display, shift, False, CurrentTime);
    }
    XSync(m_display, False);
  }
  void ReleaseEverything()
  {
    for (unsigned button = 1; button <= 3; ++button)
      XTestFakeButtonEvent(m_display, button, False, CurrentTime);
    XSync(m_display, False);
  }

  // The mapped top-level windows, top first.
  std::vector<Window> TopLevels() { return x11test::ClientWindows(m_display); }
  std::vector<Window> OfType(char const* typeName)
  {
    std::vector<Window> found;
    const Atom property = XInternAtom(m_display, "_NET_WM_WINDOW_TYPE", False);
    const Atom wanted = XInternAtom(m_display, typeName, False);
    for (Window window : TopLevels()) {
      Atom actual = 0;
      int format = 0;
      unsigned long items = 0, after = 0;
      unsigned char* data = nullptr;
      if (XGetWindowProperty(m_display, window, property, 0, 1, False, XA_ATOM, &actual, &format, &items, &after,
                             &data) == Success &&
          data != nullptr) {
        if (items == 1 && *reinterpret_cast<Atom*>(data) == wanted)
          found.push_back(window);
        XFree(data);
      }
    }
    return found;
  }
  Window Editor()
  {
    const std::vector<Window> editors = Editors();
    return editors.empty() ? 0 : editors.front();
  }
  // The editors' frames, top first.
  std::vector<Window> Editors()
  {
    std::vector<Window> found;
    for (Window window : TopLevels()) {
      XClassHint hint{};
      if (XGetClassHint(m_display, window, &hint)) {
        if (hint.res_name != nullptr && std::strcmp(hint.res_name, kFrameClass) == 0)
          found.push_back(window);
        XFree(hint.res_name);
        XFree(hint.res_class);
      }
    }
    return found;
  }
  CGeometry Geometry(Window window)
  {
    XWindowAttributes a{};
    a = x11test::RootAttributes(m_display, window);
    return CGeometry{a.x, a.y, a.width, a.height};
  }
  std::string Title(Window window)
  {
    XTextProperty property{};
    std::string title;
    if (XGetWMName(m_display, window, &property) && property.value != nullptr) {
      title.assign(reinterpret_cast<char const*>(property.value), property.nitems);
      XFree(property.value);
    }
    return title;
  }
  // How many of the window's pixels have the colour.
  long Count(Window window, std::uint32_t colour)
  {
    const CGeometry g = Geometry(window);
    XImage* image = XGetImage(m_display, window, 0, 0, static_cast<unsigned>(g.width), static_cast<unsigned>(g.height),
                              AllPlanes, ZPixmap);
    if (image == nullptr)
      return -1;
    long count = 0;
    for (int y = 0; y < g.height; ++y)
      for (int x = 0; x < g.width; ++x)
        count += (static_cast<std::uint32_t>(XGetPixel(image, x, y)) & 0xFFFFFFu) == colour;
    XDestroyImage(image);
    return count;
  }
  // The box around the window's pixels that the test accepts; right < 0 when there are none.
  template <class Accept>
  CGeometry BoxOf(Window window, Accept accept, long* count = nullptr)
  {
    const CGeometry g = Geometry(window);
    XImage* image = XGetImage(m_display, window, 0, 0, static_cast<unsigned>(g.width), static_cast<unsigned>(g.height),
                              AllPlanes, ZPixmap);
    int left = g.width, top = g.height, right = -1, bottom = -1;
    long found = 0;
    for (int y = 0; image != nullptr && y < g.height; ++y)
      for (int x = 0; x < g.width; ++x)
        if (accept(static_cast<std::uint32_t>(XGetPixel(image, x, y)) & 0xFFFFFFu)) {
          ++found;
          left = std::min(left, x);
          top = std::min(top, y);
          right = std::max(right, x + 1);
          bottom = std::max(bottom, y + 1);
        }
    if (image != nullptr)
      XDestroyImage(image);
    if (count != nullptr)
      *count = found;
    return CGeometry{g.x + left, g.y + top, right - left, bottom - top};
  }
  // The window manager's close: WM_DELETE_WINDOW through WM_PROTOCOLS.
  void Close(Window window) { x11test::AskToClose(m_display, window); }

private:
  Display* m_display;
};

// An Xvfb server of the test's own with two 800 x 600 screens side by side under Xinerama.
class CTwoScreenServer
{
public:
  CTwoScreenServer()
  {
    int pipe_[2] = {-1, -1};
    if (pipe(pipe_) != 0)
      return;
    const std::string fd = std::to_string(pipe_[1]);
    std::vector<std::string> argv{"Xvfb",      "-displayfd", fd,        "+xinerama", "-screen",
                                  "0",         "800x600x24", "-screen", "1",         "800x600x24",
                                  "-nolisten", "tcp",        "-noreset"};
    std::vector<char*> args;
    for (std::string& a : argv)
      args.push_back(a.data());
    args.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addclose(&actions, pipe_[0]);
    posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
    const bool started = posix_spawnp(&m_pid, "Xvfb", &actions, nullptr, args.data(), environ) == 0;
    posix_spawn_file_actions_destroy(&actions);
    close(pipe_[1]);
    if (!started) {
      m_pid = -1;
      close(pipe_[0]);
      return;
    }
    // The server writes its number once it takes connections.
    std::string number;
    pollfd ready{pipe_[0], POLLIN, 0};
    char c = 0;
    while (poll(&ready, 1, 20000) > 0 && read(pipe_[0], &c, 1) == 1 && c != '\n')
      number.push_back(c);
    close(pipe_[0]);
    if (!number.empty())
      m_name = ":" + number;
  }
  ~CTwoScreenServer()
  {
    if (m_pid > 0) {
      kill(m_pid, SIGTERM);
      waitpid(m_pid, nullptr, 0);
    }
  }
  CTwoScreenServer(CTwoScreenServer const&) = delete;
  CTwoScreenServer& operator=(CTwoScreenServer const&) = delete;
  // Empty when the server did not start.
  std::string const& Name() const { return m_name; }

private:
  pid_t m_pid = -1;
  std::string m_name;
};

class CEditorWindowsTest : public testing::Test
{
protected:
  void SetUp() override
  {
    XSetErrorHandler(&IgnoreXError);
    m_display = XOpenDisplay(nullptr);
    if (m_display == nullptr)
      ORCHID_SKIP_WITHOUT_DISPLAY("no X display (DISPLAY)");
    int event = 0, error = 0, major = 0, minor = 0;
    ASSERT_TRUE(XTestQueryExtension(m_display, &event, &error, &major, &minor)) << "the server lacks XTest";
    setenv("XDG_CONFIG_HOME", (folder.Path() + "/config").c_str(), 1);
    setenv("XDG_DOCUMENTS_DIR", (folder.Path() + "/documents").c_str(), 1);
    setenv("ORCHID_REGISTRY_FILE", (folder.Path() + "/registry").c_str(), 1);
    user = std::make_unique<CUser>(m_display);
    user->Move(1, 1);
  }
  void TearDown() override
  {
    if (m_display == nullptr)
      return;
    user->ReleaseEverything();
    XCloseDisplay(m_display);
  }

  std::string Path(char const* name) const { return folder.Path() + "/" + name; }

  // A skin of one colour and the size given; with an action, an invisible button runs it over the
  // right half, and the left half is the skin's background.
  std::string WriteSkin(char const* name, int width, int height, char const* action = nullptr)
  {
    std::ofstream file(Path(name));
    file << "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<SKIN name=\"Test\" width=\"" << width << "\" height=\""
         << height << "\" background_color=\"#204060\" layout_type=\"row\">\n";
    if (action)
      file << "  <CELL width=\"" << width / 2 << "\"/>\n  <INVISIBLE_ACTION_BUTTON id=\"button\" action=\"" << action
           << "\" width=\"" << width - width / 2 << "\" height=\"" << height << "\"/>\n";
    file << "</SKIN>\n";
    return Path(name);
  }

  // Starts `edit` and waits for its window on the user's display; message boxes the editor
  // shows while it opens are closed.
  Window StartEditor(CHostProcess& host, CUser& at, std::vector<std::string> arguments, char const* log = "edit.log")
  {
    arguments.insert(arguments.begin(), "edit");
    EXPECT_TRUE(host.Start(arguments, Path(log), false));
    const bool up = WaitFor(
        [&] {
          if (host.Log().find("editing in a window") != std::string::npos || !host.Running())
            return true;
          for (Window box : at.OfType("_NET_WM_WINDOW_TYPE_DIALOG"))
            at.Close(box);
          return false;
        },
        60000);
    EXPECT_TRUE(up && host.Log().find("editing in a window") != std::string::npos) << host.Log();
    Window editor = 0;
    EXPECT_TRUE(WaitFor([&] { return (editor = at.Editor()) != 0; }, 10000)) << "no editor window";
    return editor;
  }

  // Opens the editor's main menu with a right click at the point and chooses the item `up` steps
  // up from the bottom ("About" is 1, "Global Settings..." 4, "Preset Settings..." 5: the dual
  // edition's build has no manual and no legal folder).
  void ChooseFromMainMenu(CUser& at, int x, int y, int up)
  {
    // A dialog that just closed gives the editor back its input a moment later: a click that came
    // before is not the editor's, and the user clicks again.
    const auto shown = [&] { return at.OfType("_NET_WM_WINDOW_TYPE_POPUP_MENU").size() == 1; };
    for (int attempt = 0; attempt < 5 && !shown(); ++attempt) {
      at.Click(x, y, 3);
      WaitFor(shown, 1000);
    }
    ASSERT_TRUE(shown()) << "no menu";
    for (int i = 0; i < up; ++i)
      at.Tap(XK_Up);
    at.Tap(XK_Return);
  }

  // The settings dialog that the editor opened, once it shows and has the display's focus: a
  // window manager that focuses a window on a click passes the click on only after it focused
  // the window, after keys typed at once.
  Window WaitForDialog(CUser& at)
  {
    Window dialog = 0;
    EXPECT_TRUE(WaitFor(
        [&] {
          const std::vector<Window> found = at.OfType("_NET_WM_WINDOW_TYPE_DIALOG");
          dialog = found.empty() ? 0 : found.front();
          return dialog != 0;
        },
        10000))
        << "no dialog";
    EXPECT_TRUE(WaitFor(
        [&] {
          Window focus = 0;
          int revert = 0;
          XGetInputFocus(at.display(), &focus, &revert);
          return dialog != 0 && focus == dialog;
        },
        5000))
        << "the dialog does not have the keyboard";
    return dialog;
  }

  // The settings dialog's Ok button: its centre lies 124 pixels from the right edge of the client
  // area and 18 from its bottom (the buttons' default size, the dialog's margins).
  void ClickOk(CUser& at, Window dialog)
  {
    const CGeometry g = at.Geometry(dialog);
    at.Click(g.Right() - 124, g.Bottom() - 18);
  }

  std::unique_ptr<CUser> user;
  testing_support::TempFolder folder;

private:
  Display* m_display = nullptr;
};

}  // namespace host_test
