// halyard-host edit on a real X display, the windows around the editor as a user meets them: the
// frame that takes a new skin's size from Global Settings, the title marked while the page is
// dirty, the About box closed by Escape and by its close button, and the control setup window
// and the settings dialog kept on the screen that holds the editor, also on a server of two
// screens side by side (Xinerama) that the test starts itself.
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

namespace {

using host_test::CHostProcess;
using host_test::WaitFor;

constexpr char kFrameClass[] = "halyard-editor";  // WM_CLASS instance name of the editor's frame
constexpr std::uint32_t kSkinColour = 0x204060;

int IgnoreXError(Display*, XErrorEvent*) { return 0; }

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
  void Click(int x, int y, unsigned button = 1)
  {
    Move(x, y);
    XTestFakeButtonEvent(m_display, button, True, CurrentTime);
    XTestFakeButtonEvent(m_display, button, False, CurrentTime);
    XSync(m_display, False);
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
    for (Window window : TopLevels()) {
      XClassHint hint{};
      bool ours = false;
      if (XGetClassHint(m_display, window, &hint)) {
        ours = hint.res_name != nullptr && std::strcmp(hint.res_name, kFrameClass) == 0;
        XFree(hint.res_name);
        XFree(hint.res_class);
      }
      if (ours)
        return window;
    }
    return 0;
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

class HostEditWindowsX11 : public testing::Test
{
protected:
  void SetUp() override
  {
    XSetErrorHandler(&IgnoreXError);
    m_display = XOpenDisplay(nullptr);
    if (m_display == nullptr)
      GTEST_SKIP() << "no X display (DISPLAY)";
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
  Window StartEditor(CHostProcess& host, CUser& at, std::vector<std::string> arguments)
  {
    arguments.insert(arguments.begin(), "edit");
    EXPECT_TRUE(host.Start(arguments, Path("edit.log"), false));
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

  // The settings dialog that the editor opened, once it shows.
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

TEST_F(HostEditWindowsX11, TheFrameTakesTheSizeOfASkinChosenInGlobalSettings)
{
  const std::string plain = WriteSkin("plain.xml", 240, 160);
  CHostProcess host;
  const Window editor = StartEditor(host, *user, {"--state-out", Path("state.bin")});
  if (HasFailure())
    return;
  const CGeometry before = user->Geometry(editor);
  ASSERT_GT(before.width, 240) << "the factory skin is larger";

  // A right click on the skin's background, in its margin.
  ChooseFromMainMenu(*user, before.x + 3, before.y + 3, 4);
  const Window dialog = WaitForDialog(*user);
  ASSERT_NE(dialog, 0u);
  // The General page's path box: a row below the label "Skin file path:", 24 pixels in.
  const CGeometry d = user->Geometry(dialog);
  user->Click(d.x + 200, d.y + 65);
  user->Tap(XK_End);
  for (int i = 0; i < 200; ++i)
    user->Tap(XK_BackSpace);
  user->Type(plain);
  ClickOk(*user, dialog);
  EXPECT_TRUE(WaitFor([&] { return user->OfType("_NET_WM_WINDOW_TYPE_DIALOG").empty(); }, 5000)) << "Ok closes it";

  // The frame follows the page: the skin's size, and nothing but the skin's colour in it.
  EXPECT_TRUE(WaitFor(
      [&] {
        const CGeometry g = user->Geometry(editor);
        return g.width == 240 && g.height == 160;
      },
      10000))
      << user->Geometry(editor).width << " x " << user->Geometry(editor).height << "\n"
      << host.Log();
  EXPECT_TRUE(WaitFor([&] { return user->Count(editor, kSkinColour) == 240L * 160L; }, 5000))
      << user->Count(editor, kSkinColour) << " pixels of the skin's colour";
  EXPECT_NE(host.Log().find("the editor's window is now 240 x 160"), std::string::npos) << host.Log();
  user->Close(editor);
  EXPECT_EQ(host.Wait(30000), 0) << host.Log();
}

TEST_F(HostEditWindowsX11, TheTitleIsMarkedWhileThePageIsDirty)
{
  const std::string plain = WriteSkin("plain.xml", 240, 160);
  CHostProcess host;
  const Window editor = StartEditor(host, *user, {"--skin", plain});
  if (HasFailure())
    return;
  const std::string title = user->Title(editor);
  ASSERT_FALSE(title.empty());
  ASSERT_NE(title.back(), '*');
  // Confirming the preset's settings changes the preset, which the page reports as dirty.
  const CGeometry g = user->Geometry(editor);
  ChooseFromMainMenu(*user, g.x + 120, g.y + 80, 5);
  const Window dialog = WaitForDialog(*user);
  ASSERT_NE(dialog, 0u);
  ClickOk(*user, dialog);
  EXPECT_TRUE(WaitFor([&] { return user->Title(editor) == title + " *"; }, 5000)) << user->Title(editor);
  user->Close(editor);
  EXPECT_EQ(host.Wait(30000), 0) << host.Log();
}

TEST_F(HostEditWindowsX11, TheAboutBoxClosesOnEscapeAndOnItsCloseButton)
{
  const std::string plain = WriteSkin("plain.xml", 240, 160);
  CHostProcess host;
  const Window editor = StartEditor(host, *user, {"--skin", plain});
  if (HasFailure())
    return;
  const CGeometry g = user->Geometry(editor);
  for (bool escape : {true, false}) {
    SCOPED_TRACE(escape ? "Escape" : "the close button");
    ChooseFromMainMenu(*user, g.x + 120, g.y + 80, 1);
    // The factory About skin in its tool window, a modal dialog to the window manager.
    Window about = 0;
    ASSERT_TRUE(WaitFor(
        [&] {
          const std::vector<Window> found = user->OfType("_NET_WM_WINDOW_TYPE_DIALOG");
          about = found.empty() ? 0 : found.front();
          return about != 0;
        },
        5000))
        << "no About box";
    const CGeometry a = user->Geometry(about);
    EXPECT_EQ(a.width, 360);
    EXPECT_EQ(a.height, 200);
    if (escape) {
      user->Tap(XK_Escape);
    } else {
      // The close button stands in the box's top right corner, 14 pixels in from both edges.
      user->Move(a.Right() - 27, a.y + 25);
      user->Click(a.Right() - 27, a.y + 25);
    }
    EXPECT_TRUE(WaitFor([&] { return user->OfType("_NET_WM_WINDOW_TYPE_DIALOG").empty(); }, 5000))
        << "the About box is still open";
  }
  user->Close(editor);
  EXPECT_EQ(host.Wait(30000), 0) << host.Log();
}

// The editor at the first screen's right edge: the control setup window opened at the pointer
// and the settings dialog centred on the editor both stay on that screen, not across on the
// second one. On this test's own server of two screens.
TEST_F(HostEditWindowsX11, WindowsTheEditorOpensStayOnTheScreenThatHoldsIt)
{
  CTwoScreenServer server;
  if (server.Name().empty())
    GTEST_SKIP() << "no Xvfb for a server of two screens";
  Display* display = XOpenDisplay(server.Name().c_str());
  ASSERT_NE(display, nullptr);
  ASSERT_TRUE(XineramaIsActive(display));
  int screens = 0;
  XFree(XineramaQueryScreens(display, &screens));
  ASSERT_EQ(screens, 2);
  CUser there(display);
  const std::string skin = WriteSkin("setup.xml", 240, 160, "Show_dsp.input5_ControlSetup");
  const char* previous = std::getenv("DISPLAY");
  const std::string restore = previous ? previous : "";
  setenv("DISPLAY", server.Name().c_str(), 1);
  CHostProcess host;
  const Window editor = StartEditor(host, there, {"--skin", skin});
  setenv("DISPLAY", restore.c_str(), 1);
  if (HasFailure()) {
    XCloseDisplay(display);
    return;
  }
  // Moved as a window manager would, its right edge at the first screen's.
  XMoveWindow(display, editor, 800 - 240, 300);
  XSync(display, False);
  ASSERT_TRUE(WaitFor([&] { return there.Geometry(editor).x == 560; }, 5000));

  // The per-control menu at the editor's right edge, then "Settings...", its last item.
  there.Click(795, 380);
  ASSERT_TRUE(WaitFor([&] { return there.OfType("_NET_WM_WINDOW_TYPE_POPUP_MENU").size() == 1; }, 5000))
      << "no control menu\n"
      << host.Log();
  const CGeometry menu = there.Geometry(there.OfType("_NET_WM_WINDOW_TYPE_POPUP_MENU")[0]);
  EXPECT_LE(menu.Right(), 800) << "the menu stays on the first screen too";
  there.Tap(XK_Up);
  there.Tap(XK_Return);
  Window setup = 0;
  ASSERT_TRUE(WaitFor(
      [&] {
        const std::vector<Window> found = there.OfType("_NET_WM_WINDOW_TYPE_UTILITY");
        setup = found.empty() ? 0 : found.front();
        return setup != 0;
      },
      5000))
      << "no control setup window";
  const CGeometry s = there.Geometry(setup);
  EXPECT_GT(s.width, 240) << "wider than the room left of the pointer";
  EXPECT_GE(s.x, 0);
  EXPECT_LE(s.Right(), 800) << "at x " << s.x << ", " << s.width << " wide";
  EXPECT_LE(s.Bottom(), 600);
  there.Close(setup);
  EXPECT_TRUE(WaitFor([&] { return there.OfType("_NET_WM_WINDOW_TYPE_UTILITY").empty(); }, 5000));

  // Global Settings, centred on the editor, kept on its screen.
  ChooseFromMainMenu(there, 600, 380, 4);
  const Window dialog = WaitForDialog(there);
  ASSERT_NE(dialog, 0u);
  const CGeometry d = there.Geometry(dialog);
  EXPECT_GE(d.x, 0);
  EXPECT_LE(d.Right(), 800) << "at x " << d.x << ", " << d.width << " wide";
  there.Close(dialog);
  EXPECT_TRUE(WaitFor([&] { return there.OfType("_NET_WM_WINDOW_TYPE_DIALOG").empty(); }, 5000));

  there.Close(editor);
  EXPECT_EQ(host.Wait(30000), 0) << host.Log();
  there.ReleaseEverything();
  XCloseDisplay(display);
}

// A double click on a knob opens the value box at the point, over the knob, inside the editor, without a frame
// of the window manager's, transient for the editor, its text selected: typing replaces it.
TEST_F(HostEditWindowsX11, TheValueBoxOpensOverItsKnobWithItsTextSelected)
{
  std::string written;
  ASSERT_TRUE(host_test::WriteKnobSkin(folder.Path(), &written)) << written;
  CHostProcess host;
  const Window editor = StartEditor(host, *user, {"--skin", Path("knob.xml")});
  if (HasFailure())
    return;
  CGeometry knob{};
  ASSERT_TRUE(WaitFor([&] { return (knob = user->BoxOf(editor, host_test::IsKnobPixel)).width > 0; }, 5000))
      << "no knob on the screen";
  const CGeometry frame = user->Geometry(editor);
  const auto knobFrame = [&] {
    const CGeometry g = user->Geometry(editor);
    XImage* image = XGetImage(user->display(), editor, knob.x - g.x + knob.width / 2, knob.y - g.y + knob.height / 2, 1,
                              1, AllPlanes, ZPixmap);
    const std::uint32_t pixel = image ? static_cast<std::uint32_t>(XGetPixel(image, 0, 0)) & 0xFFFFFFu : 0;
    if (image)
      XDestroyImage(image);
    return pixel;
  };
  const std::uint32_t before = knobFrame();
  user->Move(knob.x + knob.width / 2, knob.y + knob.height / 2);
  for (int click = 0; click < 2; ++click)
    user->Click(knob.x + knob.width / 2, knob.y + knob.height / 2);
  Window box = 0;
  ASSERT_TRUE(WaitFor(
      [&] {
        const std::vector<Window> found = user->OfType("_NET_WM_WINDOW_TYPE_UTILITY");
        box = found.empty() ? 0 : found.front();
        return box != 0;
      },
      5000))
      << "no value box";
  const CGeometry b = user->Geometry(box);
  // Its corner at the point clicked, over the knob, and inside the editor's window.
  EXPECT_EQ(b.x, knob.x + knob.width / 2) << "box at " << b.x << ", " << b.y;
  EXPECT_EQ(b.y, knob.y + knob.height / 2) << "box at " << b.x << ", " << b.y;
  EXPECT_GE(b.x, frame.x);
  EXPECT_GE(b.y, frame.y);
  EXPECT_LE(b.Right(), frame.Right());
  EXPECT_LE(b.Bottom(), frame.Bottom());
  // A pop-up: no window manager's frame around it, transient for the editor.
  XWindowAttributes a{};
  ASSERT_TRUE(XGetWindowAttributes(user->display(), box, &a));
  EXPECT_TRUE(a.override_redirect);
  Window transient = 0;
  EXPECT_TRUE(XGetTransientForHint(user->display(), box, &transient));
  EXPECT_EQ(transient, editor);
  // The text shows selected: many pixels of the selection's colour, none once End is pressed.
  const auto selection = [](std::uint32_t p) { return (p & 0xFF) >= 0xB0 && (p >> 16) < 0x40; };
  long selected = 0, after = 0;
  EXPECT_TRUE(WaitFor(
      [&] {
        user->BoxOf(box, selection, &selected);
        return selected > 40;
      },
      3000))
      << selected << " pixels of the selection's colour";
  user->Tap(XK_End);
  EXPECT_TRUE(WaitFor(
      [&] {
        user->BoxOf(box, selection, &after);
        return after == 0;
      },
      3000))
      << after << " pixels of the selection's colour after End";
  // Selected again, the text is replaced by what is typed.
  user->Tap(XK_Escape);
  EXPECT_TRUE(WaitFor([&] { return user->OfType("_NET_WM_WINDOW_TYPE_UTILITY").empty(); }, 5000));
  for (int click = 0; click < 2; ++click)
    user->Click(knob.x + knob.width / 2, knob.y + knob.height / 2);
  ASSERT_TRUE(WaitFor([&] { return !user->OfType("_NET_WM_WINDOW_TYPE_UTILITY").empty(); }, 5000));
  user->Type("12");
  user->Tap(XK_Return);
  EXPECT_TRUE(WaitFor([&] { return user->OfType("_NET_WM_WINDOW_TYPE_UTILITY").empty(); }, 5000));
  EXPECT_TRUE(WaitFor([&] { return knobFrame() != before; }, 5000)) << "the knob shows the typed value";
  user->Close(editor);
  EXPECT_EQ(host.Wait(30000), 0) << host.Log();
}

}  // namespace
