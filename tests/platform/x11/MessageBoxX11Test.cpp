// Message boxes on a real X server: a dialog of its own, answered with the keyboard, the mouse or
// the window manager's close message, while its owner stays disabled.
#include "tests/platform/x11/X11Fixture.h"

#include <X11/keysym.h>

using namespace x11test;

namespace {

const char kDialog[] = "_NET_WM_WINDOW_TYPE_DIALOG";

class MessageBoxX11 : public X11Test
{
protected:
  void SetUp() override
  {
    X11Test::SetUp();
    if (IsSkipped() || HasFatalFailure())
      return;
    WNDCLASSA info{};
    info.lpfnWndProc = &DefWindowProcA;
    info.lpszClassName = "MessageBoxX11Owner";
    RegisterClassA(&info);
    owner_ = Keep(CreateWindowExA(0, "MessageBoxX11Owner", "Owner", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 100, 100, 500,
                                  400, nullptr, nullptr, nullptr, nullptr));
    Settle();
  }

  HWND owner_ = nullptr;
};

TEST_F(MessageBoxX11, TheBoxIsADialogAnsweredWithTheKeyboard)
{
  struct Case
  {
    const char* what;
    UINT type;
    std::vector<KeySym> keys;
    int answer;
  };
  const Case cases[] = {
      {"Return takes OK", MB_OK | MB_ICONINFORMATION, {XK_Return}, IDOK},
      {"Escape takes OK in an OK box", MB_OK, {XK_Escape}, IDOK},
      {"Escape cancels", MB_OKCANCEL, {XK_Escape}, IDCANCEL},
      {"Tab moves to Cancel", MB_OKCANCEL, {XK_Tab, XK_Return}, IDCANCEL},
      {"the mnemonic of No", MB_YESNO | MB_ICONQUESTION, {XK_n}, IDNO},
      {"Escape does nothing in a Yes/No box", MB_YESNO, {XK_Escape, XK_Right, XK_space}, IDNO},
      {"Return takes the first of three", MB_YESNOCANCEL, {XK_Return}, IDYES},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    std::atomic<bool> ownerDisabled{false};
    User user(kDialog, 1, [&](Display* display, const std::vector<Window>&) {
      ownerDisabled = !IsWindowEnabled(owner_);
      for (KeySym key : c.keys)
        Press(display, key);
    });
    const int answer = MessageBoxA(owner_, "The preset could not be read.", "Halyard", c.type);
    user.Join();
    EXPECT_EQ(user.seen(), 1);
    EXPECT_EQ(answer, c.answer);
    EXPECT_TRUE(ownerDisabled);
    EXPECT_TRUE(IsWindowEnabled(owner_));
    XSync(display(), False);
    EXPECT_TRUE(WindowsOfType(display(), kDialog).empty());
  }
  PlatformMessageBoxRecord record{};
  PlatformGetLastMessageBox(&record);
  EXPECT_STREQ(record.caption, "Halyard");
}

TEST_F(MessageBoxX11, AClickOnAButtonOrTheCloseMessageAnswers)
{
  for (bool close : {false, true}) {
    SCOPED_TRACE(close ? "close message" : "click on Cancel");
    User user(kDialog, 1, [&](Display* display, const std::vector<Window>& boxes) {
      XWindowAttributes a{};
      a = x11test::RootAttributes(display, boxes.front());
      if (close) {
        AskToClose(display, boxes.front());
        return;
      }
      // Cancel is the right one of the two buttons, 14 pixels in from the corner.
      const int x = a.x + a.width - 14 - 41, y = a.y + a.height - 14 - 13;
      XTestFakeMotionEvent(display, -1, x, y, CurrentTime);
      XTestFakeButtonEvent(display, 1, True, CurrentTime);
      XTestFakeButtonEvent(display, 1, False, CurrentTime);
      XSync(display, False);
    });
    EXPECT_EQ(MessageBoxA(owner_, "Discard the changes?", "Halyard", MB_OKCANCEL), IDCANCEL);
    user.Join();
  }
}

TEST_F(MessageBoxX11, ATestsChosenAnswerStillComesWithoutAWindow)
{
  PlatformSetMessageBoxAnswer(IDNO);
  EXPECT_EQ(MessageBoxA(owner_, "text", "caption", MB_YESNO), IDNO);
  PlatformSetMessageBoxAnswer(0);
  XSync(display(), False);
  EXPECT_TRUE(WindowsOfType(display(), kDialog).empty());
}

}  // namespace
