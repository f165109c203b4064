/*
 * These tests pin down the window manager's behaviour through its public calls: creation and
 * destruction, classes, subclassing, per-window data, stacking order, geometry, visibility, focus
 * and scroll bars. Most create windows of the recording class, clear the log, make one call and
 * compare the logged messages or the state read back. A few register a procedure of their own
 * where the answer itself matters. Tests destroy their windows before the class registrations end,
 * since a class with windows cannot be unregistered.
 */
#include "WindowTestSupport.h"

#include "win32/Errors.h"

#include <gtest/gtest.h>

#include <cstring>

using namespace WindowTest;

namespace {

class WindowsTest : public ::testing::Test
{
protected:
  // Constructed anew for each test, which empties the log and drops answers set by the test
  // before.
  Classes classes;
  Log& log = TheLog();
};

TEST_F(WindowsTest, CreationSendsItsMessagesInOrderWithTheCreationParameters)
{
  int parameter = 7;
  HWND window = CreateWindowExA(WS_EX_TOOLWINDOW, "TestWindow", "title", WS_POPUP, 10, 20, 300, 200, nullptr, nullptr,
                                nullptr, &parameter);
  ASSERT_NE(window, nullptr);
  // The window is made without WS_VISIBLE, so no show, activation or focus messages belong in this
  // list.
  const std::vector<UINT> expected{WM_NCCREATE, WM_NCCALCSIZE, WM_CREATE, WM_SIZE, WM_MOVE};
  EXPECT_EQ(log.Messages(window), expected);
  char text[16] = {};
  EXPECT_EQ(GetWindowTextA(window, text, sizeof text), 5);
  EXPECT_STREQ(text, "title");
  EXPECT_EQ(GetWindowLongA(window, GWL_EXSTYLE), static_cast<LONG>(WS_EX_TOOLWINDOW));
  const Logged* size = log.Last(window, WM_SIZE);
  // WM_SIZE packs the client width into the low word and the height into the high word; a popup
  // without a border has a client area as large as the window.
  EXPECT_EQ(LOWORD(size->lParam), 300);
  EXPECT_EQ(HIWORD(size->lParam), 200);
  EXPECT_FALSE(IsWindowVisible(window));
  EXPECT_TRUE(DestroyWindow(window));
}

LRESULT CALLBACK CheckCreateStruct(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
  if (message == WM_CREATE) {
    const CREATESTRUCTA* create = reinterpret_cast<const CREATESTRUCTA*>(lParam);
    // Stores the creation parameter in the window, so that the test can compare it with the
    // pointer it passed in.
    SetWindowLongPtrA(window, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(create->lpCreateParams));
    if (create->cx != 30 || create->cy != 40 || std::strcmp(create->lpszClass, "Checking") != 0)
      return -1;
  }
  return DefWindowProcA(window, message, wParam, lParam);
}

TEST_F(WindowsTest, CreateStructCarriesTheArgumentsAndMinusOneFailsTheCreation)
{
  WNDCLASSA checking{0, CheckCreateStruct, 0, 0, nullptr, nullptr, nullptr, nullptr, nullptr, "Checking"};
  ASSERT_NE(RegisterClassA(&checking), 0);
  int parameter = 0;
  HWND window = CreateWindowExA(0, "Checking", "", WS_POPUP, 0, 0, 30, 40, nullptr, nullptr, nullptr, &parameter);
  ASSERT_NE(window, nullptr);
  EXPECT_EQ(GetWindowLongPtrA(window, GWLP_USERDATA), reinterpret_cast<LONG_PTR>(&parameter));
  DestroyWindow(window);
  // A width of 31 instead of 30 makes CheckCreateStruct answer WM_CREATE with -1, which turns the
  // whole creation into a null result.
  EXPECT_EQ(CreateWindowExA(0, "Checking", "", WS_POPUP, 0, 0, 31, 40, nullptr, nullptr, nullptr, nullptr), nullptr);

  // The same refusal through the recording class shows the teardown: the window still gets
  // WM_NCDESTROY as its last message, although the caller never receives a handle.
  log.createResult = -1;
  EXPECT_EQ(MakeTopLevel(0, 0, 10, 10), nullptr);
  ASSERT_FALSE(log.entries.empty());
  EXPECT_EQ(log.entries.back().message, WM_NCDESTROY);
  EXPECT_TRUE(UnregisterClassA("Checking", nullptr));
}

TEST_F(WindowsTest, DestroyingSendsDestroyParentFirstAndNcDestroyChildrenFirst)
{
  HWND parent = MakeTopLevel(0, 0, 100, 100);
  HWND first = MakeChild(parent, 0, 0, 10, 10);
  HWND second = MakeChild(parent, 10, 0, 10, 10);
  HWND grandchild = MakeChild(first, 0, 0, 5, 5);
  // The owner passed in is a child window; the next check shows that its top-level ancestor is
  // taken instead. This is why the popup goes away with parent.
  HWND owned = CreateWindowExA(0, "TestWindow", "", WS_POPUP, 0, 0, 5, 5, first, nullptr, nullptr, nullptr);
  EXPECT_EQ(GetWindow(owned, GW_OWNER), parent);  // owners are top-level windows
  // Drops the creation messages, leaving only what the destruction sends.
  log.entries.clear();
  ASSERT_TRUE(DestroyWindow(parent));
  std::vector<std::pair<HWND, UINT>> order;
  for (const Logged& e : log.entries)
    if (e.message == WM_DESTROY || e.message == WM_NCDESTROY)
      order.emplace_back(e.window, e.message);
  // The owned popup is finished completely before parent gets its first message. WM_DESTROY then
  // runs from the top down: parent, first, grandchild, second. WM_NCDESTROY runs from the bottom
  // up, so grandchild precedes first, and parent comes last.
  const std::vector<std::pair<HWND, UINT>> expected{
      {owned, WM_DESTROY},      {owned, WM_NCDESTROY}, {parent, WM_DESTROY},       {first, WM_DESTROY},
      {grandchild, WM_DESTROY}, {second, WM_DESTROY},  {grandchild, WM_NCDESTROY}, {first, WM_NCDESTROY},
      {second, WM_NCDESTROY},   {parent, WM_NCDESTROY}};
  EXPECT_EQ(order, expected);
  for (HWND gone : {parent, first, second, grandchild, owned})
    EXPECT_FALSE(IsWindow(gone));
  EXPECT_FALSE(DestroyWindow(parent));
}

TEST_F(WindowsTest, ClassesAreUniquePerInstanceAndStayWhileWindowsExist)
{
  WNDCLASSA again{0, RecordingProcedure, 0, 0, nullptr, nullptr, nullptr, nullptr, nullptr, "TestWindow"};
  EXPECT_EQ(RegisterClassA(&again), 0);
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_CLASS_ALREADY_EXISTS));
  // The instance is part of a class's identity, so the name refused above is accepted under
  // another handle.
  HINSTANCE other = reinterpret_cast<HINSTANCE>(static_cast<LONG_PTR>(0x1000));
  again.hInstance = other;
  EXPECT_NE(RegisterClassA(&again), 0);

  WNDCLASSA info{};
  ASSERT_TRUE(GetClassInfoA(nullptr, "TestWindow", &info));
  // The refused registration asked for style 0; still finding CS_DBLCLKS shows that it did not
  // alter the existing class.
  EXPECT_EQ(info.style, CS_DBLCLKS);
  EXPECT_EQ(info.lpfnWndProc, &RecordingProcedure);
  EXPECT_FALSE(GetClassInfoA(nullptr, "NoSuchClass", &info));

  HWND window = CreateWindowExA(0, "TestWindow", "", WS_POPUP, 0, 0, 1, 1, nullptr, nullptr, other, nullptr);
  ASSERT_NE(window, nullptr);
  // Refused while the window lives, accepted once it is destroyed, and refused again because the
  // class is then gone.
  EXPECT_FALSE(UnregisterClassA("TestWindow", other));
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_CLASS_HAS_WINDOWS));
  DestroyWindow(window);
  EXPECT_TRUE(UnregisterClassA("TestWindow", other));
  EXPECT_FALSE(UnregisterClassA("TestWindow", other));
  EXPECT_EQ(CreateWindowExA(0, "NoSuchClass", "", WS_POPUP, 0, 0, 1, 1, nullptr, nullptr, nullptr, nullptr), nullptr);
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_CANNOT_FIND_WND_CLASS));
  // The class exists here, so the failure comes from asking for WS_CHILD without a parent.
  EXPECT_EQ(CreateWindowExA(0, "TestWindow", "", WS_CHILD, 0, 0, 1, 1, nullptr, nullptr, nullptr, nullptr), nullptr);
}

LRESULT CALLBACK Doubling(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
// A window procedure gets no context argument, so the replaced procedure is kept in a global for
// Doubling to call.
WNDPROC previousProcedure = nullptr;

LRESULT CALLBACK Doubling(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
  // Doubles only the reply to WM_USER; other messages pass through unchanged, so the window
  // otherwise behaves as before.
  if (message == WM_USER)
    return 2 * CallWindowProcA(previousProcedure, window, message, wParam, lParam);
  return CallWindowProcA(previousProcedure, window, message, wParam, lParam);
}

LRESULT CALLBACK Answering(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
  if (message == WM_USER)
    return static_cast<LRESULT>(wParam) + 1;
  return DefWindowProcA(window, message, wParam, lParam);
}

TEST_F(WindowsTest, SubclassingChainsProceduresThroughCallWindowProc)
{
  WNDCLASSA answering{0, Answering, 0, 0, nullptr, nullptr, nullptr, nullptr, nullptr, "Answering"};
  RegisterClassA(&answering);
  HWND window = CreateWindowExA(0, "Answering", "", WS_POPUP, 0, 0, 1, 1, nullptr, nullptr, nullptr, nullptr);
  // Answering alone returns 4 + 1 = 5. With Doubling in front the same message gives 2 * 5 = 10,
  // and after the old procedure is restored it gives 5 again.
  EXPECT_EQ(SendMessageA(window, WM_USER, 4, 0), 5);
  previousProcedure =
      reinterpret_cast<WNDPROC>(SetWindowLongPtrA(window, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&Doubling)));
  EXPECT_EQ(previousProcedure, &Answering);
  EXPECT_EQ(SendMessageA(window, WM_USER, 4, 0), 10);
  // A pointer does not fit the 32-bit forms.
  EXPECT_EQ(SetWindowLongA(window, GWL_WNDPROC, 0), 0);
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INVALID_INDEX));
  // The refused 32-bit call must leave the current procedure in place.
  EXPECT_EQ(GetWindowLongPtrA(window, GWLP_WNDPROC), reinterpret_cast<LONG_PTR>(&Doubling));
  SetWindowLongPtrA(window, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(previousProcedure));
  EXPECT_EQ(SendMessageA(window, WM_USER, 4, 0), 5);
  DestroyWindow(window);
  UnregisterClassA("Answering", nullptr);
}

TEST_F(WindowsTest, PropertiesUserDataAndStylesAreKeptPerWindow)
{
  HWND window = MakeTopLevel(0, 0, 10, 10, WS_POPUP);
  int object = 0;
  EXPECT_TRUE(SetPropA(window, "_Ptr_", &object));
  EXPECT_EQ(GetPropA(window, "_Ptr_"), &object);
  // Property names are matched with case, so this spelling finds nothing.
  EXPECT_EQ(GetPropA(window, "_ptr_"), nullptr);
  EXPECT_EQ(RemovePropA(window, "_Ptr_"), &object);
  EXPECT_EQ(GetPropA(window, "_Ptr_"), nullptr);
  // Needs more than 32 bits, so a user data slot that cut the value to a LONG would fail the
  // comparison.
  const LONG_PTR wide = static_cast<LONG_PTR>(0x123456789ABCll);
  SetWindowLongPtrA(window, GWLP_USERDATA, wide);
  EXPECT_EQ(GetWindowLongPtrA(window, GWLP_USERDATA), wide);
  const LONG style = GetWindowLongA(window, GWL_STYLE);
  SetWindowLongA(window, GWL_STYLE, style | static_cast<LONG>(WS_TABSTOP));
  EXPECT_TRUE(GetWindowLongA(window, GWL_STYLE) & WS_TABSTOP);
  DestroyWindow(window);
  // Properties end with their window: the lookup finds nothing, and a new one cannot be attached
  // to the dead handle.
  EXPECT_EQ(GetPropA(window, "_Ptr_"), nullptr);
  EXPECT_FALSE(SetPropA(window, "_Ptr_", &object));
}

TEST_F(WindowsTest, SiblingsAreInZOrderAndSetWindowPosReordersThem)
{
  HWND parent = MakeTopLevel(0, 0, 100, 100);
  HWND a = MakeChild(parent, 0, 0, 10, 10);
  HWND b = MakeChild(parent, 0, 0, 10, 10);
  HWND c = MakeChild(parent, 0, 0, 10, 10);
  // New children go below their siblings.
  EXPECT_EQ(GetWindow(parent, GW_CHILD), a);
  EXPECT_EQ(GetWindow(a, GW_HWNDNEXT), b);
  EXPECT_EQ(GetWindow(c, GW_HWNDNEXT), nullptr);
  EXPECT_EQ(GetWindow(a, GW_HWNDPREV), nullptr);
  EXPECT_EQ(GetWindow(b, GW_HWNDLAST), c);
  // From top to bottom the order starts as a, b, c. Raising c gives c, a, b; placing c after a
  // gives a, c, b; sending a to the bottom gives c, b, a. SWP_NOMOVE and SWP_NOSIZE make the zero
  // coordinates and sizes irrelevant.
  SetWindowPos(c, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE);
  EXPECT_EQ(GetWindow(parent, GW_CHILD), c);
  EXPECT_EQ(GetWindow(b, GW_HWNDFIRST), c);
  SetWindowPos(c, a, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE);
  EXPECT_EQ(GetWindow(a, GW_HWNDNEXT), c);
  SetWindowPos(a, HWND_BOTTOM, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE);
  EXPECT_EQ(GetWindow(parent, GW_CHILD), c);
  EXPECT_EQ(GetWindow(c, GW_HWNDNEXT), b);
  EXPECT_EQ(GetWindow(b, GW_HWNDNEXT), a);
  EXPECT_EQ(GetParent(a), parent);
  EXPECT_TRUE(IsChild(parent, a));
  EXPECT_FALSE(IsChild(a, parent));

  HWND other = MakeTopLevel(0, 0, 50, 50);
  // SetParent returns the former parent, and null when it refuses, as below where other would
  // become a child of its own child.
  EXPECT_EQ(SetParent(a, other), parent);
  EXPECT_EQ(GetParent(a), other);
  EXPECT_EQ(GetWindow(other, GW_CHILD), a);
  EXPECT_EQ(SetParent(other, a), nullptr);  // no cycles
  DestroyWindow(parent);
  // Having moved to other, a is no longer among the windows destroyed with parent.
  EXPECT_TRUE(IsWindow(a));
  DestroyWindow(other);
}

TEST_F(WindowsTest, GeometryFollowsFramesAndParents)
{
  const DWORD style = WS_OVERLAPPEDWINDOW;
  RECT wanted{0, 0, 300, 200};
  // Grows the wanted client rectangle outwards by the frame, so left and top can become negative
  // and the window size has to be taken as differences.
  ASSERT_TRUE(AdjustWindowRectEx(&wanted, style, FALSE, 0));
  HWND top = CreateWindowExA(0, "TestWindow", "", style, 100, 50, wanted.right - wanted.left,
                             wanted.bottom - wanted.top, nullptr, nullptr, nullptr, nullptr);
  RECT client{};
  GetClientRect(top, &client);
  EXPECT_EQ(client.right, 300);
  EXPECT_EQ(client.bottom, 200);

  HWND child = CreateWindowExA(WS_EX_CLIENTEDGE, "TestWindow", "", WS_CHILD | WS_VISIBLE, 10, 20, 50, 40, top, nullptr,
                               nullptr, nullptr);
  RECT rect{};
  GetWindowRect(child, &rect);
  POINT origin{0, 0};
  ClientToScreen(top, &origin);
  // A child's position counts from the client corner of its parent, not from the parent's outer
  // frame.
  EXPECT_EQ(rect.left, origin.x + 10);
  EXPECT_EQ(rect.top, origin.y + 20);
  EXPECT_EQ(rect.right - rect.left, 50);
  GetClientRect(child, &client);
  EXPECT_EQ(client.right, 46);  // two pixels of edge on each side
  POINT point{0, 0};
  ClientToScreen(child, &point);
  EXPECT_EQ(point.x, rect.left + 2);
  ScreenToClient(child, &point);
  EXPECT_EQ(point.x, 0);
  EXPECT_EQ(point.y, 0);

  log.entries.clear();
  // The new values are for the outer window, while the messages report the client area inside the
  // two-pixel edge: x is 5 + 2 = 7, the width 70 - 4 = 66 and the height 80 - 4 = 76.
  ASSERT_TRUE(SetWindowPos(child, nullptr, 5, 6, 70, 80, SWP_NOZORDER | SWP_NOACTIVATE));
  const Logged* move = log.Last(child, WM_MOVE);
  const Logged* size = log.Last(child, WM_SIZE);
  ASSERT_NE(move, nullptr);
  ASSERT_NE(size, nullptr);
  EXPECT_EQ(LOWORD(move->lParam), 7);  // client corner in the parent's client area
  EXPECT_EQ(LOWORD(size->lParam), 66);
  EXPECT_EQ(HIWORD(size->lParam), 76);
  EXPECT_EQ(log.Count(child, WM_WINDOWPOSCHANGED), 1);

  log.entries.clear();
  // The flags make the call ignore position 0, 0 and size 1, 1, so neither a move nor a size
  // message may follow.
  SetWindowPos(child, nullptr, 0, 0, 1, 1, SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER);
  EXPECT_EQ(log.Count(child, WM_SIZE), 0);
  EXPECT_EQ(log.Count(child, WM_MOVE), 0);
  DestroyWindow(top);
}

TEST_F(WindowsTest, ShowAndEnableChangeStylesAndTellTheWindow)
{
  HWND parent = MakeTopLevel(0, 0, 100, 100, WS_POPUP);
  HWND child = MakeChild(parent, 0, 0, 10, 10);
  EXPECT_FALSE(IsWindowVisible(child));  // its parent is hidden
  // ShowWindow returns whether the window was visible before, not whether the call worked: false
  // here, true for the second call, which sends no further WM_SHOWWINDOW.
  EXPECT_FALSE(ShowWindow(parent, SW_SHOWNORMAL));
  EXPECT_TRUE(IsWindowVisible(child));
  EXPECT_TRUE(ShowWindow(parent, SW_SHOW));
  EXPECT_EQ(log.Count(parent, WM_SHOWWINDOW), 1);
  EXPECT_EQ(GetActiveWindow(), parent);

  // EnableWindow returns whether the window was disabled before. Disabling it twice therefore
  // gives false and then true, and only the real change sends WM_ENABLE.
  EXPECT_FALSE(EnableWindow(child, FALSE));
  EXPECT_FALSE(IsWindowEnabled(child));
  EXPECT_TRUE(EnableWindow(child, FALSE));
  EXPECT_EQ(log.Count(child, WM_ENABLE), 1);
  EXPECT_TRUE(EnableWindow(child, TRUE));
  EXPECT_EQ(log.Last(child, WM_ENABLE)->wParam, static_cast<WPARAM>(TRUE));
  DestroyWindow(parent);
}

TEST_F(WindowsTest, FocusMovesWithKillAndSetFocusPairs)
{
  HWND top = MakeTopLevel(0, 0, 100, 100);
  HWND a = MakeChild(top, 0, 0, 10, 10);
  HWND b = MakeChild(top, 20, 0, 10, 10);
  EXPECT_EQ(GetFocus(), top);  // activation focuses the window
  SetFocus(a);
  // Cleared after a has the focus, so that exactly the two messages of the next change remain.
  log.entries.clear();
  EXPECT_EQ(SetFocus(b), a);
  ASSERT_EQ(log.entries.size(), 2u);
  EXPECT_EQ(log.entries[0].window, a);
  EXPECT_EQ(log.entries[0].message, WM_KILLFOCUS);
  // The window losing the focus is told in wParam which one receives it.
  EXPECT_EQ(log.entries[0].wParam, reinterpret_cast<WPARAM>(b));
  EXPECT_EQ(log.entries[1].window, b);
  EXPECT_EQ(log.entries[1].message, WM_SETFOCUS);
  EXPECT_EQ(GetFocus(), b);
  // Disabling or destroying the focus window takes the focus away; a disabled top-level
  // window stays active.
  EnableWindow(b, FALSE);
  EXPECT_EQ(GetFocus(), nullptr);
  EnableWindow(top, FALSE);
  EXPECT_EQ(GetActiveWindow(), top);
  EnableWindow(top, TRUE);
  SetFocus(a);
  DestroyWindow(a);
  // The focus becomes null and does not fall back to top, although top is still active.
  EXPECT_EQ(GetFocus(), nullptr);
  DestroyWindow(top);
  EXPECT_EQ(GetActiveWindow(), nullptr);
}

// Activated again, a window gives the focus back to the child that had it when it was
// deactivated, while that child is still there, visible and enabled; else it takes it itself.
TEST_F(WindowsTest, ReactivationGivesTheFocusBackToTheChildThatHadIt)
{
  enum class Meanwhile
  {
    Nothing,
    Hidden,
    Disabled,
    Destroyed
  };
  // Each row names what happens to the child while its top-level window is inactive, and whether
  // the focus should return to it.
  const struct
  {
    const char* what;
    Meanwhile meanwhile;
    bool backToChild;
  } rows[] = {{"nothing happened to it", Meanwhile::Nothing, true},
              {"hidden meanwhile", Meanwhile::Hidden, false},
              {"disabled meanwhile", Meanwhile::Disabled, false},
              {"destroyed meanwhile", Meanwhile::Destroyed, false}};
  for (auto const& row : rows) {
    SCOPED_TRACE(row.what);
    HWND top = MakeTopLevel(0, 0, 100, 100);
    // The child sits two levels below top, so the remembered focus must not be limited to direct
    // children.
    HWND box = MakeChild(top, 0, 0, 50, 50);
    HWND child = MakeChild(box, 0, 0, 10, 10);
    HWND other = MakeTopLevel(200, 0, 100, 100);
    SetFocus(child);
    // Deactivates top while its child has the focus, which is the moment the child has to be
    // remembered.
    SetActiveWindow(other);
    EXPECT_EQ(GetFocus(), other);
    if (row.meanwhile == Meanwhile::Hidden)
      ShowWindow(child, SW_HIDE);
    else if (row.meanwhile == Meanwhile::Disabled)
      EnableWindow(child, FALSE);
    else if (row.meanwhile == Meanwhile::Destroyed)
      DestroyWindow(child);
    SetActiveWindow(top);
    // For the destroyed row child is a dead handle, but the expected window is then top, so it is
    // not compared.
    EXPECT_EQ(GetFocus(), row.backToChild ? child : top);
    // Both windows go before the next row, so no active or focus window is carried over.
    DestroyWindow(other);
    DestroyWindow(top);
  }
}

}  // namespace

namespace {

TEST(ScrollBarsTest, PositionsStayInsideTheRangeAndShownBarsTakeClientRoom)
{
  Classes classes;
  HWND window = MakeTopLevel(0, 0, 100, 100, WS_POPUP);
  struct Case
  {
    int minimum, maximum;
    UINT page;
    int asked, expected;
  };
  // The highest position is maximum - page + 1 when there is a page: asking for 95 in 0 to 100
  // with page 10 gives 91. Without a page the maximum itself is reachable, so 200 becomes 100.
  // Asking for -5 is raised to the minimum 10. A page of 50 is larger than the range 0 to 5, which
  // leaves only position 0.
  const Case cases[] = {
      {0, 100, 10, 50, 50}, {0, 100, 10, 95, 91}, {0, 100, 0, 200, 100}, {10, 20, 0, -5, 10}, {0, 5, 50, 3, 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.asked);
    SCROLLINFO info{sizeof info, SIF_ALL, c.minimum, c.maximum, c.page, c.asked, 0};
    EXPECT_EQ(SetScrollInfo(window, SB_VERT, &info, TRUE), c.expected);
    // Reads the position back separately, to show that the corrected value was stored and not just
    // returned.
    SCROLLINFO back{sizeof back, SIF_POS, 0, 0, 0, 0, 0};
    ASSERT_TRUE(GetScrollInfo(window, SB_VERT, &back));
    EXPECT_EQ(back.nPos, c.expected);
  }
  // Ensures that the WM_SIZE found below comes from showing the bar and not from the creation.
  TheLog().entries.clear();
  ShowScrollBar(window, SB_VERT, TRUE);
  RECT client{};
  GetClientRect(window, &client);
  // The popup has no border, so its client area was 100 wide and loses exactly the width of the
  // bar.
  EXPECT_EQ(client.right, 100 - GetSystemMetrics(SM_CXVSCROLL));
  const Logged* size = TheLog().Last(window, WM_SIZE);
  ASSERT_NE(size, nullptr);
  EXPECT_EQ(LOWORD(size->lParam), client.right);
  // SB_CTL + 5 names no scroll bar, so the call has to fail.
  EXPECT_FALSE(GetScrollInfo(window, SB_CTL + 5, nullptr));
  DestroyWindow(window);
}

}  // namespace
