// Message boxes on a real X server: a dialog of its own, answered with the keyboard, the mouse or
// the window manager's close message, while its owner stays disabled.
#include "tests/platform/x11/X11Fixture.h"

#include <X11/keysym.h>

#include <cstdlib>

using namespace x11test;

namespace {

const char kDialog[] = "_NET_WM_WINDOW_TYPE_DIALOG";

// A box that the user's keys or close message left up is answered with Return (its first
// button) after a while, so that the test goes on.
void AnswerIfStillUp(Display* display)
{
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(2);
  while (!WindowsOfType(display, kDialog).empty() && std::chrono::steady_clock::now() < deadline)
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  if (!WindowsOfType(display, kDialog).empty())
    Press(display, XK_Return);
}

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
      {"Escape answers No in a Yes/No box", MB_YESNO, {XK_Escape}, IDNO},
      {"Return takes the first of three", MB_YESNOCANCEL, {XK_Return}, IDYES},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    std::atomic<bool> ownerDisabled{false};
    User user(kDialog, 1, [&](Display* display, const std::vector<Window>&) {
      ownerDisabled = !IsWindowEnabled(owner_);
      for (KeySym key : c.keys)
        Press(display, key);
      AnswerIfStillUp(display);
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
  const struct
  {
    const char* what;
    UINT type;
    bool close;
    int answer;
  } cases[] = {{"click on Cancel", MB_OKCANCEL, false, IDCANCEL},
               {"close message", MB_OKCANCEL, true, IDCANCEL},
               {"close message to a Yes/No box", MB_YESNO, true, IDNO}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    const bool close = c.close;
    User user(kDialog, 1, [&](Display* display, const std::vector<Window>& boxes) {
      XWindowAttributes a{};
      a = x11test::RootAttributes(display, boxes.front());
      if (close) {
        AskToClose(display, boxes.front());
        AnswerIfStillUp(display);
        return;
      }
      // Cancel is the right one of the two buttons, 14 pixels in from the corner.
      const int x = a.x + a.width - 14 - 41, y = a.y + a.height - 14 - 13;
      XTestFakeMotionEvent(display, -1, x, y, CurrentTime);
      XTestFakeButtonEvent(display, 1, True, CurrentTime);
      XTestFakeButtonEvent(display, 1, False, CurrentTime);
      XSync(display, False);
    });
    EXPECT_EQ(MessageBoxA(owner_, "Discard the changes?", "Halyard", c.type), c.answer);
    user.Join();
  }
}

// An owner that is not shown (a page not yet in its frame, where a skin's report comes from) says
// nothing of where the box goes: it is centred on the screen's work area.
TEST_F(MessageBoxX11, TheBoxOfAHiddenOwnerIsCentredOnTheScreen)
{
  HWND hidden = Keep(
      CreateWindowExA(0, "MessageBoxX11Owner", "Page", WS_POPUP, 0, 0, 10, 10, nullptr, nullptr, nullptr, nullptr));
  RECT work{};
  SystemParametersInfoA(SPI_GETWORKAREA, 0, &work, 0);
  std::atomic<int> centreX{-1}, centreY{-1};
  User user(kDialog, 1, [&](Display* display, const std::vector<Window>& boxes) {
    XWindowAttributes a{};
    XGetWindowAttributes(display, boxes.front(), &a);
    int x = 0, y = 0;
    Window child = 0;
    XTranslateCoordinates(display, boxes.front(), DefaultRootWindow(display), 0, 0, &x, &y, &child);
    centreX = x + a.width / 2;
    centreY = y + a.height / 2;
    Press(display, XK_Return);
  });
  EXPECT_EQ(MessageBoxA(hidden, "The skin has errors.", "Skin Parsing Warning", MB_OK), IDOK);
  user.Join();
  EXPECT_LE(std::abs(centreX - (work.left + work.right) / 2), 2);
  // The frame's caption shifts the client area by its height at most.
  EXPECT_LE(std::abs(centreY - (work.top + work.bottom) / 2), 30);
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
