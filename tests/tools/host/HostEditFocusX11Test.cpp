// halyard-host edit on a real X display, the keyboard and the activation as a desktop moves them:
// the knob that had the keyboard gets it back when its editor is activated again (by a window
// manager, a taskbar or the display's focus), the settings dialogs are modal dialogs of their
// editor that take its activation, a close of the editor while one is open closes it once the
// dialog is gone, Escape closes the control setup window, and every window says which edition
// and kind it is (WM_CLASS). Bare and under a window manager alike.
#include "tools/host/HostEditWindows.h"

#include <utility>

namespace {

using namespace host_test;

class HostEditFocusX11 : public CEditorWindowsTest
{
protected:
  Display* display() const { return user->display(); }
  bool Managed() const { return !x11test::WindowManagerName(display()).empty(); }

  // Activated as a taskbar asks a window manager (_NET_ACTIVE_WINDOW from a pager), else as the
  // display's focus set by another program.
  void Activate(Window window)
  {
    if (Managed()) {
      XEvent request{};
      request.xclient.type = ClientMessage;
      request.xclient.window = window;
      request.xclient.message_type = XInternAtom(display(), "_NET_ACTIVE_WINDOW", False);
      request.xclient.format = 32;
      request.xclient.data.l[0] = 2;
      XSendEvent(display(), DefaultRootWindow(display()), False, SubstructureNotifyMask | SubstructureRedirectMask,
                 &request);
    } else {
      XSetInputFocus(display(), window, RevertToParent, CurrentTime);
    }
    XSync(display(), False);
  }
  Window Focus()
  {
    Window focus = 0;
    int revert = 0;
    XGetInputFocus(display(), &focus, &revert);
    return focus;
  }
  // The window the window manager shows active; 0 without one.
  Window Active()
  {
    Window active = 0;
    Atom type = 0;
    int format = 0;
    unsigned long items = 0, after = 0;
    unsigned char* data = nullptr;
    if (XGetWindowProperty(display(), DefaultRootWindow(display()), XInternAtom(display(), "_NET_ACTIVE_WINDOW", False),
                           0, 1, False, XA_WINDOW, &type, &format, &items, &after, &data) == Success &&
        data != nullptr) {
      if (items == 1)
        active = *reinterpret_cast<Window*>(data);
      XFree(data);
    }
    return active;
  }
  // Activated, and holding the display's focus (and, under a window manager, shown active).
  bool BecomesActive(Window window)
  {
    return WaitFor([&] { return Focus() == window && (!Managed() || Active() == window); }, 5000);
  }
  std::pair<std::string, std::string> ClassOf(Window window)
  {
    XClassHint hint{};
    std::pair<std::string, std::string> names;
    if (XGetClassHint(display(), window, &hint)) {
      names = {hint.res_name ? hint.res_name : "", hint.res_class ? hint.res_class : ""};
      XFree(hint.res_name);
      XFree(hint.res_class);
    }
    return names;
  }
  bool IsModal(Window window)
  {
    const Atom modal = XInternAtom(display(), "_NET_WM_STATE_MODAL", False);
    const std::vector<Atom> state = x11test::PropertyAtoms(display(), window, "_NET_WM_STATE");
    return std::find(state.begin(), state.end(), modal) != state.end();
  }
  Window TransientFor(Window window)
  {
    Window owner = 0;
    XGetTransientForHint(display(), window, &owner);
    return owner;
  }

  // The knob skin whose knob takes the keyboard when the pointer enters it.
  std::string WriteAutoFocusKnobSkin()
  {
    std::string error;
    EXPECT_TRUE(WriteKnobSkin(folder.Path(), &error)) << error;
    std::string skin = ReadText(Path("knob.xml"));
    const std::string knob = "images_count=\"32\"";
    skin.replace(skin.find(knob), knob.size(), knob + " auto_focus=\"true\"");
    std::ofstream(Path("knob.xml")) << skin;
    return Path("knob.xml");
  }
  // The frame the knob shows (0 to 31), read at its centre; -1 when the pixel is not the knob's.
  int KnobFrame(Window editor, CGeometry const& knob)
  {
    const CGeometry g = user->Geometry(editor);
    XImage* image = XGetImage(display(), editor, knob.x - g.x + knob.width / 2, knob.y - g.y + knob.height / 2, 1, 1,
                              AllPlanes, ZPixmap);
    const std::uint32_t pixel = image != nullptr ? static_cast<std::uint32_t>(XGetPixel(image, 0, 0)) & 0xFFFFFFu : 0;
    if (image != nullptr)
      XDestroyImage(image);
    return IsKnobPixel(pixel) ? static_cast<int>((pixel >> 8) & 0xFF) / 8 : -1;
  }
  // Up, four times (two decibels, more than one frame of the knob), turns the knob.
  bool UpTurns(Window editor, CGeometry const& knob)
  {
    const int before = KnobFrame(editor, knob);
    for (int i = 0; i < 4; ++i)
      user->Tap(XK_Up);
    return WaitFor([&] { return KnobFrame(editor, knob) > before; }, 3000);
  }
};

// Two editors side by side. The knob that had the keyboard has it again when its editor is
// activated again, the pointer resting on it or not; an editor whose knob was never clicked gives
// the keyboard to the knob the pointer rests on (it takes the focus on entering).
TEST_F(HostEditFocusX11, TheKeyboardComesBackToTheKnobWhenItsEditorIsActivatedAgain)
{
  const std::string skin = WriteAutoFocusKnobSkin();
  CHostProcess firstHost, secondHost;
  const Window first = StartEditor(firstHost, *user, {"--skin", skin}, "first.log");
  if (HasFailure())
    return;
  StartEditor(secondHost, *user, {"--skin", skin}, "second.log");
  Window second = 0;
  ASSERT_TRUE(WaitFor(
      [&] {
        for (Window editor : user->Editors())
          if (editor != first)
            second = editor;
        return second != 0;
      },
      10000));
  const CGeometry a = user->Geometry(first);
  XMoveWindow(display(), second, a.Right() + 60, a.y);
  XSync(display(), False);
  ASSERT_TRUE(WaitFor([&] { return user->Geometry(second).x > a.Right() + 20; }, 5000)) << "the second stays put";
  CGeometry knobs[2];
  for (int i = 0; i < 2; ++i)
    ASSERT_TRUE(
        WaitFor([&] { return (knobs[i] = user->BoxOf(i == 0 ? first : second, IsKnobPixel)).width > 0; }, 10000))
        << "no knob seen in editor " << i + 1;
  const auto centre = [](CGeometry const& g) { return std::make_pair(g.x + g.width / 2, g.y + g.height / 2); };

  const struct
  {
    const char* what;
    int editor;   // 0: the first, 1: the second
    bool click;   // its knob clicked (and turned) before
    bool onKnob;  // the pointer rests on the knob, else outside both editors
  } rows[] = {
      {"never clicked, the pointer on its knob", 1, false, true},
      {"its knob clicked, the pointer on it", 0, true, true},
      {"its knob clicked, the pointer elsewhere", 0, false, false},
  };
  const Window editors[2] = {first, second};
  for (auto const& row : rows) {
    SCOPED_TRACE(row.what);
    const Window editor = editors[row.editor], other = editors[1 - row.editor];
    const CGeometry& knob = knobs[row.editor];
    if (row.click) {
      // A window manager may pass the click on only once it has activated the editor.
      user->Click(centre(knob).first, centre(knob).second);
      ASSERT_TRUE(BecomesActive(editor));
      ASSERT_TRUE(UpTurns(editor, knob)) << "the knob clicked does not take the keyboard";
    }
    Activate(other);
    ASSERT_TRUE(BecomesActive(other));
    if (row.onKnob)
      user->Move(centre(knob).first, centre(knob).second);
    else
      user->Move(a.x + 5, a.Bottom() + 40);
    Activate(editor);
    ASSERT_TRUE(BecomesActive(editor));
    EXPECT_TRUE(UpTurns(editor, knob)) << "the keyboard did not come back to the knob";
  }
  user->Close(second);
  user->Close(first);
  EXPECT_EQ(secondHost.Wait(30000), 0) << secondHost.Log();
  EXPECT_EQ(firstHost.Wait(30000), 0) << firstHost.Log();
}

// Preset Settings, in both editions: a modal dialog transient for its editor; the editor, when
// activated, hands the activation and the keyboard to it, and Escape typed then closes it. Each
// window's WM_CLASS names its kind and the edition.
TEST_F(HostEditFocusX11, TheSettingsDialogIsModalToItsEditorAndTakesItsActivation)
{
  const std::string plain = WriteSkin("plain.xml", 240, 160);
  const struct
  {
    const char* edition;
    const char* module;
  } editions[] = {{"HalyardDual", HALYARD_DUAL_MODULE}, {"HalyardMono", HALYARD_MONO_MODULE}};
  for (auto const& e : editions) {
    SCOPED_TRACE(e.edition);
    CHostProcess host;
    const Window editor = StartEditor(host, *user, {"--plugin", e.module, "--skin", plain});
    if (HasFailure())
      return;
    EXPECT_EQ(ClassOf(editor), std::make_pair(std::string("halyard-editor"), std::string(e.edition)));
    const CGeometry g = user->Geometry(editor);
    ChooseFromMainMenu(*user, g.x + 120, g.y + 80, 5);
    const Window dialog = WaitForDialog(*user);
    ASSERT_NE(dialog, 0u);
    EXPECT_EQ(ClassOf(dialog), std::make_pair(std::string("dialog"), std::string(e.edition)));
    EXPECT_TRUE(IsModal(dialog));
    EXPECT_EQ(TransientFor(dialog), editor);
    ASSERT_TRUE(BecomesActive(dialog));
    // Its tabs size it: the window manager offers no resize and no maximise.
    const CGeometry d = user->Geometry(dialog);
    EXPECT_EQ(x11test::PinnedSize(user->display(), dialog), std::make_pair(d.width, d.height));
    EXPECT_EQ(x11test::MotifFunctions(user->display(), dialog) & (2 | 16), 0) << "resize or maximise offered";

    Activate(editor);
    EXPECT_TRUE(BecomesActive(dialog)) << "the editor kept the activation";
    user->Tap(XK_Escape);
    EXPECT_TRUE(WaitFor([&] { return user->OfType("_NET_WM_WINDOW_TYPE_DIALOG").empty(); }, 5000))
        << "Escape did not reach the dialog";
    user->Close(editor);
    EXPECT_EQ(host.Wait(30000), 0) << host.Log();
  }
}

// Closing the editor through the window manager while Preset Settings is open cancels the dialog
// and closes the editor, its state saved.
TEST_F(HostEditFocusX11, ClosingTheEditorWhileADialogIsOpenClosesItOnceTheDialogIsGone)
{
  const std::string plain = WriteSkin("plain.xml", 240, 160);
  CHostProcess host;
  const Window editor = StartEditor(host, *user, {"--skin", plain, "--state-out", Path("state.bin")});
  if (HasFailure())
    return;
  const CGeometry g = user->Geometry(editor);
  ChooseFromMainMenu(*user, g.x + 120, g.y + 80, 5);
  ASSERT_NE(WaitForDialog(*user), 0u);
  user->Close(editor);
  EXPECT_EQ(host.Wait(10000), 0) << "the editor stayed open\n" << host.Log();
  EXPECT_NE(host.Log().find("saved the state"), std::string::npos) << host.Log();
}

// The control setup window, opened from a control's menu, keeps the size of its table and closes
// on Escape.
TEST_F(HostEditFocusX11, TheControlSetupWindowKeepsItsSizeAndClosesOnEscape)
{
  const std::string skin = WriteSkin("setup.xml", 240, 160, "Show_dsp.input5_ControlSetup");
  CHostProcess host;
  const Window editor = StartEditor(host, *user, {"--skin", skin});
  if (HasFailure())
    return;
  const CGeometry g = user->Geometry(editor);
  user->Click(g.x + 200, g.y + 80);
  ASSERT_TRUE(WaitFor([&] { return user->OfType("_NET_WM_WINDOW_TYPE_POPUP_MENU").size() == 1; }, 5000))
      << "no control menu";
  user->Tap(XK_Up);
  user->Tap(XK_Return);
  Window setup = 0;
  ASSERT_TRUE(WaitFor(
      [&] {
        const std::vector<Window> found = user->OfType("_NET_WM_WINDOW_TYPE_UTILITY");
        setup = found.empty() ? 0 : found.front();
        return setup != 0;
      },
      5000))
      << "no control setup window";
  EXPECT_EQ(ClassOf(setup), std::make_pair(std::string("tool"), std::string("HalyardDual")));
  EXPECT_FALSE(IsModal(setup)) << "the editor stays usable beside it";
  EXPECT_EQ(TransientFor(setup), editor);
  ASSERT_TRUE(BecomesActive(setup));
  const CGeometry s = user->Geometry(setup);
  EXPECT_EQ(x11test::PinnedSize(user->display(), setup), std::make_pair(s.width, s.height));
  EXPECT_EQ(x11test::MotifFunctions(user->display(), setup) & (2 | 16), 0) << "resize or maximise offered";
  user->Tap(XK_Escape);
  EXPECT_TRUE(WaitFor([&] { return user->OfType("_NET_WM_WINDOW_TYPE_UTILITY").empty(); }, 5000))
      << "Escape left it open";
  user->Close(editor);
  EXPECT_EQ(host.Wait(30000), 0) << host.Log();
}

}  // namespace
