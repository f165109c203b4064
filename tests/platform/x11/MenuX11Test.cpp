// Popup menus on a real X server: each level is an X window of its own, chosen with the keyboard
// or the mouse while TrackPopupMenu runs its loop on the test's thread.
#include "tests/platform/x11/X11Fixture.h"

#include "win32/Controls.h"
#include "win32/Menus.h"

#include <X11/Xatom.h>
#include <X11/keysym.h>

#include <thread>

using namespace x11test;

namespace {

// Opens popup menus and a combo box's list and works them as a user would. TrackPopupMenu holds
// the test's thread until the menu closes, so a User created beforehand waits for the expected
// number of menu windows and then runs its callback with the key presses or clicks. Join must come
// before its record is read. The combo box tests need no second thread: they click, then pump
// messages until the state they wait for is reached.
const char kClass[] = "MenuX11TestWindow";
// Raised by OwnerProc and set back to zero by SetUp; the keyboard test reads it after all its
// cases.
UINT g_initPopups = 0;

LRESULT CALLBACK OwnerProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
  if (message == WM_INITMENUPOPUP)
    ++g_initPopups;
  return DefWindowProcA(window, message, wParam, lParam);
}

// Adds an entry at the end: 0xFFFF, taken as a position, lies past the last entry. MIIM_SUBMENU
// goes into the mask only with a submenu, so plain items do not claim one.
void Append(HMENU menu, UINT id, const char* text, UINT state = 0, HMENU submenu = nullptr)
{
  MENUITEMINFOA info{};
  info.cbSize = sizeof info;
  info.fMask = MIIM_ID | MIIM_STRING | MIIM_STATE | (submenu ? MIIM_SUBMENU : 0);
  info.wID = id;
  info.fState = state;
  info.hSubMenu = submenu;
  info.dwTypeData = const_cast<char*>(text);
  InsertMenuItemA(menu, 0xFFFF, TRUE, &info);
}

void AppendSeparator(HMENU menu)
{
  MENUITEMINFOA info{};
  info.cbSize = sizeof info;
  // Only the type is valid here, so the separator has neither id nor text. It still takes up
  // height, which the click test adds to its offset.
  info.fMask = MIIM_FTYPE;
  info.fType = MFT_SEPARATOR;
  InsertMenuItemA(menu, 0xFFFF, TRUE, &info);
}

std::vector<Window> MenuWindows(Display* display) { return WindowsOfType(display, "_NET_WM_WINDOW_TYPE_POPUP_MENU"); }

class MenuX11 : public X11Test
{
protected:
  void SetUp() override
  {
    X11Test::SetUp();
    // A skip or fatal failure in the base SetUp only returns from that function, so this one must
    // stop by itself before it makes windows.
    if (IsSkipped() || HasFatalFailure())
      return;
    WNDCLASSA info{};
    info.lpfnWndProc = &OwnerProc;
    info.lpszClassName = kClass;
    RegisterClassA(&info);
    g_initPopups = 0;
    owner_ = Keep(CreateWindowExA(0, kClass, "Owner", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 100, 100, 400, 300, nullptr,
                                  nullptr, nullptr, nullptr));
    Settle();
    sub_ = CreatePopupMenu();
    // The ids are what the tests expect back: 31 and 32 from the submenu, 10 to 13 from the menu.
    Append(sub_, 31, "&Low");
    Append(sub_, 32, "&High");
    menu_ = CreatePopupMenu();
    Append(menu_, 10, "&Copy\tCtrl+C");
    Append(menu_, 11, "&Paste", MFS_GRAYED);
    AppendSeparator(menu_);
    Append(menu_, 12, "&Reset");
    Append(menu_, 13, "&Band", 0, sub_);
  }
  void TearDown() override
  {
    // Destroying a menu destroys its submenus too, so sub_ is not destroyed separately. menu_ is
    // still null when SetUp stopped early.
    if (menu_ != nullptr)
      DestroyMenu(menu_);
    X11Test::TearDown();
  }

  HWND owner_ = nullptr;
  HMENU menu_ = nullptr;
  HMENU sub_ = nullptr;
};

TEST_F(MenuX11, TheMenuIsAnXWindowOfItsOwnAndTakesKeyboardChoices)
{
  struct Case
  {
    const char* what;
    std::vector<KeySym> keys;
    int levels;  // menu windows up before the keys
    BOOL chosen;
  };
  // Nothing is selected at first: Down goes to Copy, then to the greyed Paste, then past the
  // separator to Reset. Return on Paste leaves the menu open, so that case needs Escape as well.
  // Opening Band by its mnemonic selects Low, so one Down reaches High, 32. After Left the
  // selection is on Band again, and Up gives Reset, 12.
  const std::vector<Case> cases = {
      {"return on the greyed item chooses nothing, escape closes", {XK_Down, XK_Down, XK_Return, XK_Escape}, 1, 0},
      {"down, down, down reaches Reset past the separator", {XK_Down, XK_Down, XK_Down, XK_Return}, 1, 12},
      {"the first item", {XK_Down, XK_Return}, 1, 10},
      {"a mnemonic chooses at once", {XK_r}, 1, 12},
      {"a greyed item's mnemonic chooses nothing; escape closes", {XK_p, XK_Escape}, 1, 0},
      {"a mnemonic opens the submenu, down and return choose in it", {XK_b, XK_Down, XK_Return}, 1, 32},
      {"left closes the submenu again", {XK_b, XK_Left, XK_Up, XK_Return}, 1, 12},
      {"escape closes the menu", {XK_Escape}, 1, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Must exist before the call below, which does not return until someone has closed the menu.
    User user("_NET_WM_WINDOW_TYPE_POPUP_MENU", c.levels, [&](Display* display, const std::vector<Window>&) {
      for (KeySym key : c.keys)
        Press(display, key);
    });
    // With TPM_RETURNCMD the result is the chosen id, or 0 if the menu closed without a choice.
    const BOOL chosen = TrackPopupMenu(menu_, TPM_RETURNCMD, 150, 160, 0, owner_, nullptr);
    // The user's thread has to be finished before its record is compared.
    user.Join();
    EXPECT_EQ(user.seen(), c.levels);
    EXPECT_EQ(chosen, c.chosen);
    EXPECT_EQ(user.x(), 150);
    EXPECT_EQ(user.y(), 160);
    // Every menu window is gone once the menu closed.
    XSync(display(), False);
    EXPECT_TRUE(MenuWindows(display()).empty());
  }
  EXPECT_GT(g_initPopups, 0u);
}

TEST_F(MenuX11, ASubmenuOpensAsASecondWindowBesideItsItem)
{
  // Waits for two windows, so its Escapes cannot arrive before the opener has brought up the
  // submenu.
  User user("_NET_WM_WINDOW_TYPE_POPUP_MENU", 2, [&](Display* display, const std::vector<Window>&) {
    Press(display, XK_Escape);  // closes the submenu
    Press(display, XK_Escape);  // and the menu
  });
  // A second user opens the submenu with the keyboard.
  std::thread opener([&] {
    Display* display = XOpenDisplay(nullptr);
    // The time limit ends the wait if no menu ever appears, so that opener.join() can return.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    while (MenuWindows(display).empty() && std::chrono::steady_clock::now() < deadline)
      std::this_thread::sleep_for(std::chrono::milliseconds(5));
    Press(display, XK_Up);     // wraps to Band
    Press(display, XK_Right);  // opens it
    XCloseDisplay(display);
  });
  const BOOL chosen = TrackPopupMenu(menu_, TPM_RETURNCMD, 150, 160, 0, owner_, nullptr);
  opener.join();
  user.Join();
  EXPECT_EQ(chosen, 0);
  EXPECT_EQ(user.seen(), 2);
  EXPECT_GT(user.x(), 150 + 40) << "the submenu opens to the right of the menu";
}

TEST_F(MenuX11, AClickOnAnItemChoosesItAndAClickOutsideDismisses)
{
  for (bool outside : {false, true}) {
    SCOPED_TRACE(outside ? "outside" : "on Reset");
    User user("_NET_WM_WINDOW_TYPE_POPUP_MENU", 1, [&](Display* display, const std::vector<Window>& menus) {
      XWindowAttributes a{};
      a = x11test::RootAttributes(display, menus.front());
      // Reset is the fourth entry, below two items and the separator: its middle lies about
      // 2 + 20 + 20 + 7 + 10 pixels down.
      const int x = outside ? a.x + a.width + 40 : a.x + 30;
      // With the menu's top at 160, the click on Reset lands at 160 + 59 = 219. The outside click
      // is 40 pixels past the right edge.
      const int y = outside ? a.y + 10 : a.y + 2 + 20 + 20 + 7 + 10;
      XTestFakeMotionEvent(display, -1, x, y, CurrentTime);
      XTestFakeButtonEvent(display, 1, True, CurrentTime);
      XTestFakeButtonEvent(display, 1, False, CurrentTime);
      // Makes the server process the faked events before the callback ends.
      XSync(display, False);
    });
    const BOOL chosen = TrackPopupMenu(menu_, TPM_RETURNCMD, 150, 160, 0, owner_, nullptr);
    user.Join();
    EXPECT_EQ(chosen, outside ? 0 : 12);
  }
}

TEST_F(MenuX11, WithoutReturnCommandTheChoiceIsPostedToTheOwner)
{
  User user("_NET_WM_WINDOW_TYPE_POPUP_MENU", 1,
            [&](Display* display, const std::vector<Window>&) { Press(display, XK_c); });
  // Without TPM_RETURNCMD the result only says whether the call succeeded; the id travels in a
  // WM_COMMAND.
  EXPECT_TRUE(TrackPopupMenu(menu_, 0, 150, 160, 0, owner_, nullptr));
  user.Join();
  MSG message{};
  // The message is posted, so it waits in the owner's queue. The same value as lower and upper
  // limit picks out WM_COMMAND alone.
  ASSERT_TRUE(PeekMessageA(&message, owner_, WM_COMMAND, WM_COMMAND, PM_REMOVE));
  EXPECT_EQ(message.wParam, 10u);
}

}  // namespace

namespace {

// A parent window that notes what its combo box reports, with four entries of which the first is
// selected.
class DropDownX11 : public X11Test
{
protected:
  void SetUp() override
  {
    X11Test::SetUp();
    if (IsSkipped() || HasFatalFailure())
      return;
    InitCommonControls();
    WNDCLASSA info{};
    info.lpfnWndProc = &NotingProc;
    info.lpszClassName = "DropDownX11Parent";
    RegisterClassA(&info);
    frame_ = Keep(CreateWindowExA(0, "DropDownX11Parent", "Parent", WS_POPUP | WS_VISIBLE, 100, 100, 300, 300, nullptr,
                                  nullptr, nullptr, nullptr));
    combo_ = CreateWindowExA(0, WC_COMBOBOXA, "", WS_CHILD | WS_VISIBLE | CBS_DROPDOWNLIST, 20, 20, 150, 24, frame_,
                             reinterpret_cast<HMENU>(7), nullptr, nullptr);
    for (const char* band : {"Low shelf", "Mid peak", "High shelf", "Output"})
      SendMessageA(combo_, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(band));
    SendMessageA(combo_, CB_SETCURSEL, 0, 0);
    // The record outlives a single test, so whatever earlier tests or the setup left in it is
    // dropped here.
    codes().clear();
    Settle();
  }

  // Static because NotingProc is a plain callback with no fixture object to reach.
  static std::vector<int>& codes()
  {
    static std::vector<int> seen;
    return seen;
  }
  static LRESULT CALLBACK NotingProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
  {
    // The low word is the control's id, 7 as given at creation; the high word is the notification
    // code.
    if (message == WM_COMMAND && LOWORD(wParam) == 7)
      codes().push_back(HIWORD(wParam));
    return DefWindowProcA(window, message, wParam, lParam);
  }

  void ClickCombo()
  {
    // The middle of the 150 by 24 box.
    POINT p{75, 12};
    ClientToScreen(combo_, &p);
    Click(Button1, p.x, p.y);
  }

  HWND frame_ = nullptr;
  HWND combo_ = nullptr;
};

const char kCombo[] = "_NET_WM_WINDOW_TYPE_COMBO";

TEST_F(DropDownX11, TheDroppedListIsAnXWindowBelowTheBoxAndAClickChooses)
{
  ClickCombo();
  ASSERT_TRUE(PumpUntil([&] { return SendMessageA(combo_, CB_GETDROPPEDSTATE, 0, 0) != 0; }));
  Settle();
  std::vector<Window> lists = WindowsOfType(display(), kCombo);
  ASSERT_EQ(lists.size(), 1u);
  const XWindowAttributes a = Attributes(lists.front());
  RECT box{};
  GetWindowRect(combo_, &box);
  EXPECT_EQ(a.x, box.left);
  EXPECT_EQ(a.y, box.bottom);
  EXPECT_EQ(a.width, box.right - box.left);
  EXPECT_TRUE(a.override_redirect);
  // The third entry, in the list's third row.
  const int row = (a.height - 2) / 4;
  // One border pixel at the top and bottom is left out of the row height: a list 82 high has rows
  // of 20, and the third row's middle is at 1 + 40 + 10 = 51.
  Click(Button1, a.x + 20, a.y + 1 + 2 * row + row / 2);
  ASSERT_TRUE(PumpUntil([&] { return SendMessageA(combo_, CB_GETDROPPEDSTATE, 0, 0) == 0; }));
  EXPECT_EQ(SendMessageA(combo_, CB_GETCURSEL, 0, 0), 2);
  EXPECT_NE(std::find(codes().begin(), codes().end(), CBN_SELENDOK), codes().end());
  Settle();
  EXPECT_TRUE(WindowsOfType(display(), kCombo).empty());
}

TEST_F(DropDownX11, KeysMoveInTheOpenListAndAClickOutsideCancels)
{
  ClickCombo();
  ASSERT_TRUE(PumpUntil([&] { return SendMessageA(combo_, CB_GETDROPPEDSTATE, 0, 0) != 0; }));
  Tap(XK_Down);
  Tap(XK_Down);
  // The selection already reads 2 while the list is open, though nothing has been confirmed yet.
  ASSERT_TRUE(PumpUntil([&] { return SendMessageA(combo_, CB_GETCURSEL, 0, 0) == 2; }));
  // A click elsewhere in the parent puts the old choice back.
  POINT away{200, 250};
  // At x 200 the point is right of the box and its list, which end at 170, so the click cannot hit
  // an entry.
  ClientToScreen(frame_, &away);
  Click(Button1, away.x, away.y);
  ASSERT_TRUE(PumpUntil([&] { return SendMessageA(combo_, CB_GETDROPPEDSTATE, 0, 0) == 0; }));
  EXPECT_EQ(SendMessageA(combo_, CB_GETCURSEL, 0, 0), 0);
  EXPECT_NE(std::find(codes().begin(), codes().end(), CBN_SELENDCANCEL), codes().end());
  // The open list must not keep the mouse after it is cancelled, or later clicks would still go to
  // it.
  EXPECT_EQ(GetCapture(), nullptr);
}

}  // namespace
