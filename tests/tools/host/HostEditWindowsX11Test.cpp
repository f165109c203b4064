// halyard-host edit on a real X display, the windows around the editor as a user meets them: the
// frame that takes a new skin's size from Global Settings, the title marked while the page is
// dirty, the About box closed by Escape and by its close button, and the control setup window
// and the settings dialog kept on the screen that holds the editor, also on a server of two
// screens side by side (Xinerama) that the test starts itself.
#include "tools/host/HostEditWindows.h"

namespace {

using namespace host_test;

class HostEditWindowsX11 : public CEditorWindowsTest
{};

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
    ORCHID_SKIP_WITHOUT_DISPLAY("no Xvfb for a server of two screens");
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
