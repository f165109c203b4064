/*
 * Runs a native drop-down list through real clicks and key presses and records, in order, what its
 * events handler hears. Items and selection live in the native window, so the list has to be
 * created before it is filled. Choices made by program stay silent; only the user's reach the
 * handler.
 */
#include "Orchid/GUI/Widgets/DropDownListWidgetBase.h"
#include "Orchid/Graphics/FontDescription.h"
#include "tests/Support/GUI/HostWindow.h"

#include "win32/Controls.h"

#include <gtest/gtest.h>

#include <string>

namespace Orchid {
namespace GUI {
namespace Widgets {
namespace {

using Testing::CHostWindow;
using Testing::PumpMessages;

// Writes every callback into one string, so a single comparison checks the calls, their arguments
// and their order.
class CRecordingList : public CDropDownListWidgetBase, public IDropDownListEventsHandler
{
public:
  IDropDownListEventsHandler* GetEventsHandler() override { return this; }
  void OnSelectionAccepted() override { log += "accepted "; }
  void OnSelectionChanged(int index) override { log += "changed:" + std::to_string(index) + " "; }
  void OnSelectionCancelled() override { log += "cancelled "; }
  std::string log;
};

class DropDownListTest : public Testing::CHostWindowTest
{
protected:
  void SetUp() override
  {
    CHostWindowTest::SetUp();
    list.SetPosition(Core::C2DPoint(10, 10));
    list.SetSize(Core::C2DSize(120, 24));
  }

  CRecordingList list;
};

TEST_F(DropDownListTest, ItemsNeedTheWindowAndTheUsersChoiceReachesTheHandler)
{
  // Without a window the item is refused with -1 and not stored for later.
  EXPECT_EQ(list.AddItem("Stereo"), -1);
  EXPECT_EQ(list.GetItemCount(), 0);
  EXPECT_EQ(list.GetSelectedItem(), -1);

  ASSERT_TRUE(list.Create(host.GetWidget()));
  EXPECT_EQ(GetWindowLongA(list.GetHandle(), GWL_STYLE) & 0xFFFF, CBS_DROPDOWNLIST);
  EXPECT_TRUE(GetWindowLongA(list.GetHandle(), GWL_EXSTYLE) & WS_EX_CLIENTEDGE);
  // Only reserves room for 2 items and 32 bytes of text; the count still starts at 0, as the first
  // index shows.
  list.InitStorage(2, 32);
  EXPECT_EQ(list.AddItem("Stereo"), 0);
  EXPECT_EQ(list.AddItem("Mid-Side"), 1);
  EXPECT_EQ(list.GetItemCount(), 2);
  list.SetSelectedItem(0);
  EXPECT_EQ(list.GetSelectedItem(), 0);
  EXPECT_EQ(list.log, "") << "choosing by program notifies nothing";

  RECT rect;
  GetWindowRect(list.GetHandle(), &rect);
  int const x = (rect.left + rect.right) / 2;
  int const y = (rect.top + rect.bottom) / 2;
  PlatformMouseClick(PlatformLeftButton, x, y);
  PumpMessages();  // the click gives the list the focus that the keys go to
  // The click has opened the list with item 0 chosen. Down moves to 1 and reports it at once;
  // Return then closes the list and accepts.
  PlatformKeyPress(VK_DOWN);
  PlatformKeyPress(VK_RETURN);
  PumpMessages();
  EXPECT_EQ(list.log, "changed:1 accepted ");
  EXPECT_EQ(list.GetSelectedItem(), 1);

  list.log.clear();
  PlatformMouseClick(PlatformLeftButton, x, y);
  PumpMessages();
  // Up reports item 0 while the list is open, but Escape withdraws that: the selection is back at
  // 1, with no further change reported.
  PlatformKeyPress(VK_UP);
  PlatformKeyPress(VK_ESCAPE);
  PumpMessages();
  EXPECT_EQ(list.log, "changed:0 cancelled ");
  EXPECT_EQ(list.GetSelectedItem(), 1);
}

TEST_F(DropDownListTest, FontIsTheStockOneUntilSetAndThenTheListsOwn)
{
  ASSERT_TRUE(list.Create(host.GetWidget()));
  HFONT const stock = static_cast<HFONT>(GetStockObject(DEFAULT_GUI_FONT));
  EXPECT_EQ(reinterpret_cast<HFONT>(SendMessageA(list.GetHandle(), WM_GETFONT, 0, 0)), stock);
  Graphics::CFontDescription description;
  description.SetHeight(18);
  list.SetFont(description);
  HFONT const own = reinterpret_cast<HFONT>(SendMessageA(list.GetHandle(), WM_GETFONT, 0, 0));
  EXPECT_NE(own, stock);
  EXPECT_NE(own, nullptr);
  // Confirms that the handle is a live font, not just some value that differs from the stock one.
  EXPECT_EQ(GetObjectType(own), static_cast<DWORD>(OBJ_FONT));
}

}  // namespace
}  // namespace Widgets
}  // namespace GUI
}  // namespace Orchid
