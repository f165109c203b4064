/*
 * Runs a native tab control whose three pages are widgets owned by the fixture. Tabs are added
 * both before and after the control is created, because the widget has to keep its list and
 * selection without a window. Selection is changed through the API and by real clicks, and is
 * checked in three places: the current index, the pages' visible flags and the native windows.
 */
#include "Orchid/GUI/Widgets/TabWidget.h"
#include "tests/Support/GUI/HostWindow.h"
#include "tests/Support/GUI/TestWidgets.h"

#include "win32/Controls.h"

#include <gtest/gtest.h>

namespace Orchid {
namespace GUI {
namespace Widgets {
namespace {

using Testing::CHostWindow;
using Testing::CTestWidget;
using Testing::PumpMessages;

class TabWidgetTest : public Testing::CHostWindowTest
{
protected:
  TabWidgetTest() : CHostWindowTest(300, 250) {}
  void SetUp() override
  {
    CHostWindowTest::SetUp();
    for (CTestWidget& page : pages) {
      page.SetPosition(Core::C2DPoint(4, 24));
      page.SetSize(Core::C2DSize(100, 60));
    }
  }
  void AddAll()
  {
    tabs.AddTab("General", &pages[0]);
    tabs.AddTab("MIDI", &pages[1]);
    tabs.AddTab("About", &pages[2]);
  }
  // Reads the widgets' own flags and not the windows' state, so it also works for pages that have
  // no window yet.
  std::vector<bool> Visible()
  {
    std::vector<bool> visible;
    for (CTestWidget& page : pages)
      visible.push_back(page.GetVisible());
    return visible;
  }
  void ClickTab(int index)
  {
    RECT rect{};
    // The control reports the tab's rectangle in its client coordinates, so the centre is
    // converted to screen coordinates before the click.
    SendMessageA(tabs.GetHandle(), TCM_GETITEMRECT, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(&rect));
    POINT point{(rect.left + rect.right) / 2, (rect.top + rect.bottom) / 2};
    ClientToScreen(tabs.GetHandle(), &point);
    PlatformMouseClick(PlatformLeftButton, point.x, point.y);
    PumpMessages();
  }

  CTabWidget tabs;
  CTestWidget pages[3] = {CTestWidget(nullptr, true), CTestWidget(nullptr, true), CTestWidget(nullptr, true)};
};

TEST_F(TabWidgetTest, TabsAddedBeforeCreationShowOnlyTheSelectedPageOnceCreated)
{
  AddAll();
  // The first tab added becomes the selected one without a call to SetCurrentTab.
  EXPECT_EQ(Visible(), (std::vector<bool>{true, false, false}));
  EXPECT_EQ(tabs.GetCurrentTab(), 0);
  EXPECT_FALSE(pages[0].HasNativeWindow());

  ASSERT_TRUE(tabs.Create(host.GetWidget()));
  EXPECT_EQ(SendMessageA(tabs.GetHandle(), TCM_GETITEMCOUNT, 0, 0), 3);
  EXPECT_EQ(tabs.GetCurrentTab(), 0);
  ASSERT_TRUE(pages[0].HasNativeWindow());
  EXPECT_EQ(GetParent(pages[0].GetHandle()), tabs.GetHandle());
  EXPECT_FALSE(pages[1].HasNativeWindow()) << "a page's window is made when its tab is first shown";
}

TEST_F(TabWidgetTest, SelectionKeptAcrossCreationAndChangedByClicks)
{
  AddAll();
  // Selecting without a window has to be remembered, since the native control that would hold the
  // selection does not exist yet.
  tabs.SetCurrentTab(2);
  ASSERT_TRUE(tabs.Create(host.GetWidget()));
  PumpMessages();
  EXPECT_EQ(tabs.GetCurrentTab(), 2);
  EXPECT_TRUE(pages[2].HasNativeWindow());
  EXPECT_TRUE(IsWindowVisible(pages[2].GetHandle()));

  ClickTab(1);
  EXPECT_EQ(tabs.GetCurrentTab(), 1);
  EXPECT_EQ(Visible(), (std::vector<bool>{false, true, false}));
  PumpMessages();
  EXPECT_TRUE(IsWindowVisible(pages[1].GetHandle()));
  EXPECT_FALSE(IsWindowVisible(pages[2].GetHandle()));

  // The flags change within the call, so no messages are pumped before the check.
  tabs.SelectTab(0);
  EXPECT_EQ(Visible(), (std::vector<bool>{true, false, false}));

  // Re-creating the control keeps the tabs and the selection.
  tabs.DestroyNativeWindow();
  ASSERT_TRUE(tabs.Create(host.GetWidget()));
  EXPECT_EQ(tabs.GetCurrentTab(), 0);
  EXPECT_EQ(SendMessageA(tabs.GetHandle(), TCM_GETITEMCOUNT, 0, 0), 3);
}

TEST_F(TabWidgetTest, RemoveAllTabsEmptiesTheControlAndKeepsBorrowedPages)
{
  // The opposite order to the other tests: here the tabs go into a control that already exists.
  ASSERT_TRUE(tabs.Create(host.GetWidget()));
  AddAll();
  EXPECT_EQ(tabs.GetTabCount(), 3);
  EXPECT_EQ(Visible(), (std::vector<bool>{true, false, false}));
  tabs.RemoveAllTabs();
  EXPECT_EQ(tabs.GetTabCount(), 0);
  EXPECT_EQ(SendMessageA(tabs.GetHandle(), TCM_GETITEMCOUNT, 0, 0), 0);
  // With no tabs left the index is -1, because 0 would name a first tab.
  EXPECT_EQ(tabs.GetCurrentTab(), -1);
  pages[1].SetVisible(true);  // still alive: the pages were borrowed
  EXPECT_TRUE(pages[1].GetVisible());
}

}  // namespace
}  // namespace Widgets
}  // namespace GUI
}  // namespace Orchid
