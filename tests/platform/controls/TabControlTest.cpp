/*
 * Checks the tab control's items, its selection and its focus frame. MakeTabs fills a control
 * inside a Parent and TabCentre finds where to click. A selection set by message is silent,
 * whereas a click or an arrow key first sends TCN_SELCHANGING and, only if the parent answers
 * zero, moves the selection and sends TCN_SELCHANGE. Parent::notifyAnswer supplies that answer, so
 * it has to be set before the input is pumped.
 */
#include "ControlsTestSupport.h"

#include <gtest/gtest.h>

using namespace ControlsTest;

namespace {

HWND MakeTabs(Parent& parent, std::initializer_list<const char*> texts)
{
  HWND tabs = parent.MakeControl(WC_TABCONTROLA, 0, 0, 0, 280, 150);
  int index = 0;
  for (const char* text : texts) {
    TCITEMA item{};
    // The mask names the fields that count; the image field is included so that -1, no image, is
    // set explicitly.
    item.mask = TCIF_TEXT | TCIF_IMAGE;
    // The structure is shared with calls that write text back, so its pointer is not const;
    // inserting only reads it.
    item.pszText = const_cast<LPSTR>(text);
    item.iImage = -1;
    // The answer is the new tab's index, so each tab is confirmed to land at the end.
    EXPECT_EQ(SendMessageA(tabs, TCM_INSERTITEMA, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(&item)), index);
    ++index;
  }
  return tabs;
}

// TCM_GETITEMRECT answers in the control's client coordinates, while the mouse calls take screen
// coordinates.
POINT TabCentre(HWND tabs, int index)
{
  RECT rect{};
  SendMessageA(tabs, TCM_GETITEMRECT, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(&rect));
  POINT point{(rect.left + rect.right) / 2, (rect.top + rect.bottom) / 2};
  ClientToScreen(tabs, &point);
  return point;
}

}  // namespace

TEST(TabControl, ItemsSelectionAndErrors)
{
  Parent parent;
  HWND tabs = MakeTabs(parent, {"General", "MIDI", "About"});
  EXPECT_EQ(SendMessageA(tabs, TCM_GETITEMCOUNT, 0, 0), 3);
  EXPECT_EQ(SendMessageA(tabs, TCM_GETCURSEL, 0, 0), 0);  // the first tab inserted is selected
  parent.Clear();
  // The answer is the previous selection, 0, and not the new one.
  EXPECT_EQ(SendMessageA(tabs, TCM_SETCURSEL, 2, 0), 0);
  EXPECT_EQ(SendMessageA(tabs, TCM_GETCURSEL, 0, 0), 2);
  // An index out of range leaves the selection at 2, whereas a combo box clears its selection.
  EXPECT_EQ(SendMessageA(tabs, TCM_SETCURSEL, 3, 0), -1);
  EXPECT_EQ(SendMessageA(tabs, TCM_GETCURSEL, 0, 0), 2);
  EXPECT_TRUE(parent.Codes(tabs, WM_NOTIFY).empty());

  char text[16] = {};
  TCITEMA item{};
  item.mask = TCIF_TEXT;
  item.pszText = text;
  item.cchTextMax = sizeof text;
  EXPECT_TRUE(SendMessageA(tabs, TCM_GETITEMA, 1, reinterpret_cast<LPARAM>(&item)));
  EXPECT_STREQ(text, "MIDI");
  EXPECT_FALSE(SendMessageA(tabs, TCM_GETITEMA, 9, reinterpret_cast<LPARAM>(&item)));
  // A null item is refused with -1.
  EXPECT_EQ(SendMessageA(tabs, TCM_INSERTITEMA, 0, 0), -1);

  // Tabs lie side by side along the top.
  RECT first{}, second{};
  SendMessageA(tabs, TCM_GETITEMRECT, 0, reinterpret_cast<LPARAM>(&first));
  SendMessageA(tabs, TCM_GETITEMRECT, 1, reinterpret_cast<LPARAM>(&second));
  // The right edge of a RECT is exclusive, so equal values mean neither gap nor overlap.
  EXPECT_EQ(first.right, second.left);
  EXPECT_GT(first.right - first.left, 12);

  EXPECT_TRUE(SendMessageA(tabs, TCM_DELETEALLITEMS, 0, 0));
  EXPECT_EQ(SendMessageA(tabs, TCM_GETITEMCOUNT, 0, 0), 0);
  EXPECT_EQ(SendMessageA(tabs, TCM_GETCURSEL, 0, 0), -1);
}

TEST(TabControl, ClickingOrArrowKeysAskTheParentFirst)
{
  struct Case
  {
    const char* name;
    LRESULT answer;  // to TCN_SELCHANGING
    bool useKey;
    int selectionAfter;
    // The TCN codes are unsigned constants that stand for negative numbers, so the rows cast them
    // to int to match the recorded codes.
    std::vector<int> codes;
  };
  const Case cases[] = {
      {"a click changes when allowed",
       0,
       false,
       1,
       {static_cast<int>(TCN_SELCHANGING), static_cast<int>(TCN_SELCHANGE)}},
      {"a refused click keeps the selection", 1, false, 0, {static_cast<int>(TCN_SELCHANGING)}},
      {"Right moves to the next tab", 0, true, 1, {static_cast<int>(TCN_SELCHANGING), static_cast<int>(TCN_SELCHANGE)}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Parent parent;
    HWND tabs = MakeTabs(parent, {"One", "Two"});
    // A nonzero answer refuses the change, so the refused click records TCN_SELCHANGING alone and
    // stays on tab 0.
    parent.notifyAnswer = c.answer;
    parent.Clear();
    if (c.useKey) {
      SetFocus(tabs);
      PlatformKeyPress(VK_RIGHT);
    } else {
      POINT at = TabCentre(tabs, 1);
      PlatformMouseClick(PlatformLeftButton, at.x, at.y);
    }
    Pump();
    EXPECT_EQ(parent.Codes(tabs, WM_NOTIFY), c.codes);
    EXPECT_EQ(SendMessageA(tabs, TCM_GETCURSEL, 0, 0), c.selectionAfter);
  }
}

// With the keyboard the selected tab shows a dotted frame; it follows the selection and goes with
// the focus. The page inside stays as it was.
TEST(TabControl, TheSelectedTabShowsWhenTheControlHasTheKeyboard)
{
  Parent parent;
  HWND tabs = MakeTabs(parent, {"One", "Two"});
  HWND other = parent.MakeControl(WC_BUTTONA, BS_PUSHBUTTON, 0, 200, 60, 24, "Other");
  // A page that keeps its painting off its own children, as a scrolling pane does.
  HWND page = CreateWindowExA(0, WC_STATICA, "", WS_CHILD | WS_VISIBLE | WS_CLIPCHILDREN, 10, 30, 200, 80, tabs,
                              nullptr, nullptr, nullptr);
  ASSERT_NE(page, nullptr);
  ASSERT_NE(CreateWindowExA(0, WC_EDITA, "", WS_CHILD | WS_VISIBLE, 10, 10, 100, 30, page, nullptr, nullptr, nullptr),
            nullptr);
  const auto rgb = [](int index) {
    const COLORREF c = GetSysColor(index);
    return static_cast<DWORD>((GetRValue(c) << 16) | (GetGValue(c) << 8) | GetBValue(c));
  };
  const DWORD ink = rgb(COLOR_BTNTEXT);
  // The point is the middle of the edit control inside the page: 10 + 10 + 50 = 70 across and 30 +
  // 10 + 15 = 55 down. It loses the window colour if repainting the tabs for a focus change paints
  // over the page's child.
  const auto pageShown = [&] {
    Pump();
    return (PlatformGetWindowPixel(parent.Handle(), 70, 55) & 0xFFFFFF) == rgb(COLOR_WINDOW);
  };
  // The dots down the left side of a tab's frame, two pixels in from its edge.
  const auto dots = [&](int index) {
    UpdateWindow(tabs);
    RECT rect{};
    SendMessageA(tabs, TCM_GETITEMRECT, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(&rect));
    int count = 0;
    for (int y = rect.top; y < rect.bottom; ++y)
      count += (PlatformGetWindowPixel(tabs, rect.left + 2, y) & 0xFFFFFF) == ink ? 1 : 0;
    return count;
  };
  SetFocus(other);
  Pump();
  EXPECT_EQ(dots(0), 0);
  EXPECT_TRUE(pageShown());
  SetFocus(tabs);
  Pump();
  EXPECT_GE(dots(0), 4);
  EXPECT_EQ(dots(1), 0);
  EXPECT_TRUE(pageShown());
  // notifyAnswer is still 0, so the move to the second tab is allowed and the frame must go with
  // it.
  PlatformKeyPress(VK_RIGHT);
  Pump();
  EXPECT_EQ(dots(0), 0);
  EXPECT_GE(dots(1), 4);
  SetFocus(other);
  Pump();
  EXPECT_EQ(dots(1), 0);
  EXPECT_TRUE(pageShown());
}
