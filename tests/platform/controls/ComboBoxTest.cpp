/*
 * Checks drop-down lists by message, by user input and by pixel. MakeList fills a closed list
 * inside a Parent, and each test then compares the selection, an index or CB_ERR for none, with
 * the notifications recorded. Changes made by message must stay silent, while the user's changes
 * must report exact codes in order. Tests therefore call Clear just before the step they measure
 * and Pump after input, since key presses and clicks take effect when their messages are
 * dispatched.
 */
#include "ControlsTestSupport.h"

#include <gtest/gtest.h>

using namespace ControlsTest;

namespace {

// Adding entries selects none of them, so a new list answers CB_ERR until a test or a key chooses
// one.
HWND MakeList(Parent& parent, std::initializer_list<const char*> items)
{
  HWND list = parent.MakeControl(WC_COMBOBOXA, CBS_DROPDOWNLIST | WS_VSCROLL, 10, 10, 120, 24);
  for (const char* item : items)
    SendMessageA(list, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(item));
  return list;
}

std::string ItemText(HWND list, int index)
{
  // A bad index gives a negative length, which must be caught before it is used as a size.
  LRESULT length = SendMessageA(list, CB_GETLBTEXTLEN, static_cast<WPARAM>(index), 0);
  if (length < 0)
    return "<error>";
  // The length leaves out the terminating null that CB_GETLBTEXT also writes: "Mid" needs 4 bytes
  // and is cut back to 3 afterwards.
  std::string text(static_cast<std::size_t>(length) + 1, '\0');
  SendMessageA(list, CB_GETLBTEXT, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(&text[0]));
  text.resize(static_cast<std::size_t>(length));
  return text;
}

}  // namespace

TEST(ComboBoxControl, ItemsAndSelectionByMessageNotifyNothing)
{
  Parent parent;
  HWND list = MakeList(parent, {"Low", "Mid", "High"});
  parent.Clear();
  EXPECT_EQ(SendMessageA(list, CB_GETCOUNT, 0, 0), 3);
  EXPECT_EQ(SendMessageA(list, CB_GETCURSEL, 0, 0), CB_ERR);
  EXPECT_EQ(SendMessageA(list, CB_SETCURSEL, 2, 0), 2);
  EXPECT_EQ(SendMessageA(list, CB_GETCURSEL, 0, 0), 2);
  EXPECT_EQ(ItemText(list, 1), "Mid");
  // A start index of -1 searches from the first entry.
  EXPECT_EQ(SendMessageA(list, CB_FINDSTRINGEXACT, static_cast<WPARAM>(-1), reinterpret_cast<LPARAM>("High")), 2);

  // Out of range: an error, and CB_SETCURSEL clears the selection as the system's list does.
  EXPECT_EQ(SendMessageA(list, CB_GETLBTEXTLEN, 3, 0), CB_ERR);
  EXPECT_EQ(SendMessageA(list, CB_DELETESTRING, 7, 0), CB_ERR);
  EXPECT_EQ(SendMessageA(list, CB_SETCURSEL, 5, 0), CB_ERR);
  EXPECT_EQ(SendMessageA(list, CB_GETCURSEL, 0, 0), CB_ERR);
  // As a WPARAM, -4 is an enormous unsigned count, so the answer is the out-of-space code and not
  // CB_ERR.
  EXPECT_EQ(SendMessageA(list, CB_INITSTORAGE, static_cast<WPARAM>(-4), 0), CB_ERRSPACE);

  // Inserting before the selection keeps the same entry selected.
  SendMessageA(list, CB_SETCURSEL, 1, 0);
  // "Mid" moves from index 1 to 2, and the selection has to move with it.
  SendMessageA(list, CB_INSERTSTRING, 0, reinterpret_cast<LPARAM>("Sub"));
  EXPECT_EQ(SendMessageA(list, CB_GETCURSEL, 0, 0), 2);
  // Covers every call since Clear, the refused ones included.
  EXPECT_TRUE(parent.Codes(list, WM_COMMAND).empty());
  SendMessageA(list, CB_RESETCONTENT, 0, 0);
  EXPECT_EQ(SendMessageA(list, CB_GETCOUNT, 0, 0), 0);
  EXPECT_EQ(SendMessageA(list, CB_GETCURSEL, 0, 0), CB_ERR);
}

TEST(ComboBoxControl, TheUserChoosesInTheOpenListAndAcceptsOrCancels)
{
  struct Case
  {
    const char* name;
    int closingKey;
    int selectionAfter;
    std::vector<int> codes;
  };
  // From entry 0 the three Down keys give 1, 2 and 2 again, hence two CBN_SELCHANGE. Return keeps
  // 2 and Escape goes back to 0; in both cases CBN_CLOSEUP comes before the code that tells how
  // the choice ended.
  const Case cases[] = {
      {"Return accepts the moved selection", VK_RETURN, 2, {CBN_SELCHANGE, CBN_SELCHANGE, CBN_CLOSEUP, CBN_SELENDOK}},
      {"Escape restores the old one", VK_ESCAPE, 0, {CBN_SELCHANGE, CBN_SELCHANGE, CBN_CLOSEUP, CBN_SELENDCANCEL}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Parent parent;
    HWND list = MakeList(parent, {"A", "B", "C"});
    SendMessageA(list, CB_SETCURSEL, 0, 0);
    POINT at = CentreOf(list);
    PlatformMouseClick(PlatformLeftButton, at.x, at.y);
    Pump();
    EXPECT_TRUE(SendMessageA(list, CB_GETDROPPEDSTATE, 0, 0));
    EXPECT_EQ(parent.Count(list, WM_COMMAND, CBN_DROPDOWN), 1);
    // Drops CBN_DROPDOWN and whatever else opening the list sent.
    parent.Clear();
    PlatformKeyPress(VK_DOWN);
    PlatformKeyPress(VK_DOWN);
    PlatformKeyPress(VK_DOWN);  // stops at the last entry without notifying
    PlatformKeyPress(c.closingKey);
    Pump();
    EXPECT_EQ(parent.Codes(list, WM_COMMAND), c.codes);
    EXPECT_EQ(SendMessageA(list, CB_GETCURSEL, 0, 0), c.selectionAfter);
    EXPECT_FALSE(SendMessageA(list, CB_GETDROPPEDSTATE, 0, 0));
  }
}

TEST(ComboBoxControl, ClosedListSelectsWithArrowsAndLosingFocusCancels)
{
  Parent parent;
  HWND list = MakeList(parent, {"A", "B"});
  HWND other = parent.MakeControl(WC_EDITA, 0, 10, 60, 80, 22);
  SetFocus(list);
  parent.Clear();
  // Nothing is selected yet, so the first Down chooses entry 0. With no open list to accept from,
  // the change is final at once: CBN_SELENDOK follows directly and there is no CBN_CLOSEUP.
  PlatformKeyPress(VK_DOWN);
  Pump();
  EXPECT_EQ(parent.Codes(list, WM_COMMAND), (std::vector<int>{CBN_SELCHANGE, CBN_SELENDOK}));
  EXPECT_EQ(SendMessageA(list, CB_GETCURSEL, 0, 0), 0);

  SendMessageA(list, CB_SHOWDROPDOWN, TRUE, 0);
  // Moves the open list to entry 1, so that the return to 0 below shows a real cancel.
  PlatformKeyPress(VK_DOWN);
  Pump();
  parent.Clear();
  SetFocus(other);
  Pump();
  // The list closes and cancels before the parent hears that the focus has gone.
  EXPECT_EQ(parent.Codes(list, WM_COMMAND), (std::vector<int>{CBN_CLOSEUP, CBN_SELENDCANCEL, CBN_KILLFOCUS}));
  EXPECT_EQ(SendMessageA(list, CB_GETCURSEL, 0, 0), 0);
}

TEST(ComboBoxControl, TheDropButtonSitsInTheFrameAndAClickOnItDropsTheList)
{
  Parent parent;
  HWND list = MakeList(parent, {"A", "B"});
  Pump();
  RECT box{};
  GetWindowRect(list, &box);
  RECT client{};
  GetClientRect(list, &client);
  // The drop button takes 17 pixels off the client area, so a list 120 wide has a client width of
  // 103. The positions below build on this, so the test stops if it is wrong.
  ASSERT_EQ(client.right, (box.right - box.left) - 17);
  // The button: its face, and the arrow's tip in the middle of the strip.
  const COLORREF face = GetSysColor(COLOR_BTNFACE);
  const DWORD faceColour = (GetRValue(face) << 16) | (GetGValue(face) << 8) | GetBValue(face);
  // The button lies outside the list's client area, so its pixels are read through the top-level
  // window, in that window's client coordinates.
  HWND top = GetAncestor(list, GA_ROOT);
  POINT origin{box.left, box.top};
  ScreenToClient(top, &origin);
  const int stripX = origin.x + client.right;
  EXPECT_EQ(PlatformGetWindowPixel(top, stripX + 4, origin.y + 4) & 0x00FFFFFF, faceColour);
  // Offset 8 is the middle column of the 17-pixel strip, where the arrow is tallest; black pixels
  // are counted over the full height.
  int dark = 0;
  for (int y = origin.y; y < origin.y + (box.bottom - box.top); ++y)
    dark += (PlatformGetWindowPixel(top, stripX + 8, y) & 0x00FFFFFF) == 0;
  EXPECT_GE(dark, 2) << "the arrow is drawn";

  // The mouse takes screen coordinates, so the window rectangle is used as it is, unlike in the
  // pixel reads above.
  PlatformMouseClick(PlatformLeftButton, box.right - 8, (box.top + box.bottom) / 2);
  Pump();
  EXPECT_TRUE(SendMessageA(list, CB_GETDROPPEDSTATE, 0, 0));
}

// With the keyboard the closed list's text shows as selected; without, as before.
TEST(ComboBoxControl, TheFocusedListShowsItsTextSelected)
{
  Parent parent;
  HWND list = MakeList(parent, {"A", "B"});
  HWND other = parent.MakeControl(WC_EDITA, 0, 10, 60, 80, 22);
  SendMessageA(list, CB_SETCURSEL, 1, 0);
  const auto rgb = [](int index) {
    const COLORREF c = GetSysColor(index);
    return static_cast<DWORD>((GetRValue(c) << 16) | (GetGValue(c) << 8) | GetBValue(c));
  };
  // Right of the one-letter text, inside the text's area.
  const auto back = [&] {
    Pump();
    return PlatformGetWindowPixel(list, 60, 11) & 0xFFFFFF;
  };
  SetFocus(other);
  const DWORD plain = back();
  // If the two colours were equal, the comparisons below would prove nothing.
  EXPECT_NE(plain, rgb(COLOR_HIGHLIGHT));
  SetFocus(list);
  EXPECT_EQ(back(), rgb(COLOR_HIGHLIGHT));
  SetFocus(other);
  EXPECT_EQ(back(), plain);
}
