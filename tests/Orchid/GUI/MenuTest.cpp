/*
 * Runs popup menus without a user: CMenuChoice registers a responder that answers each Track call
 * with a preset menu and position, or with a dismissal. A test creates the CMenuChoice first,
 * calls Pick to set the answer, then compares what Track returns with the position it picked, -1
 * standing for no choice. The menus' items are read back through the Win32 menu calls by Query, so
 * the checks see what the system holds and not the wrapper's own records. Counters and flags owned
 * by the tests show when an action ran or was destroyed.
 */
#include "Orchid/GUI/Menu.h"
#include "Orchid/GUI/PopupMenu.h"

#include "Orchid/DataModel/Objects/Action.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

using namespace Orchid::GUI;
using Orchid::Core::C2DPoint;
using Orchid::DataModel::Objects::CAction;

namespace {

// A plain top-level window that owns the tracked menus.
class COwnerWindow
{
public:
  COwnerWindow()
  {
    WNDCLASSA windowClass;
    std::memset(&windowClass, 0, sizeof windowClass);
    windowClass.lpfnWndProc = DefWindowProcA;
    windowClass.lpszClassName = "MenuTestOwner";
    // The class name is global to the process. Each owner registers it here and unregisters it in
    // its destructor, so the next test can register it again.
    RegisterClassA(&windowClass);
    handle = CreateWindowExA(0, "MenuTestOwner", "owner", WS_POPUP, 0, 0, 50, 50, nullptr, nullptr, nullptr, nullptr);
  }
  ~COwnerWindow()
  {
    // The window goes first, because a window class cannot be unregistered while a window of it
    // still exists.
    DestroyWindow(handle);
    UnregisterClassA("MenuTestOwner", nullptr);
  }
  HWND handle;
};

// Picks one item of the tracked menu (or of one of its submenus), or dismisses the menu.
struct CMenuChoice
{
  CMenuChoice() : kOwner(window.handle) { PlatformSetMenuResponder(&Respond, this); }
  ~CMenuChoice() { PlatformSetMenuResponder(nullptr, nullptr); }

  void Pick(HMENU holder, UINT position)
  {
    menu = holder;
    item = position;
    // Pick also turns dismissal off, so a test that wants a dismissal has to set the flag after
    // calling Pick.
    dismiss = false;
  }

  static BOOL Respond(HMENU tracked, int x, int y, HWND owner, PLATFORMMENUCHOICE* choice, void* context)
  {
    CMenuChoice& self = *static_cast<CMenuChoice*>(context);
    // The arguments of Track are recorded before the dismissal check, so they can be checked for a
    // dismissed menu too.
    self.tracked = tracked;
    self.at = C2DPoint(x, y);
    self.owner = owner;
    if (self.dismiss)
      return FALSE;
    choice->menu = self.menu;
    choice->position = self.item;
    return TRUE;
  }

  // Must stay declared before kOwner: members are initialised in declaration order, and kOwner
  // copies window.handle.
  COwnerWindow window;
  HWND const kOwner;  // the owner's window
  // Until the first Pick, each tracked menu is answered with a dismissal.
  bool dismiss = true;
  HMENU menu = nullptr;
  UINT item = 0;
  HMENU tracked = nullptr;
  C2DPoint at;
  HWND owner = nullptr;
};

class CCountingCommand : public Orchid::Core::ICommand
{
public:
  explicit CCountingCommand(int& count) : m_count(count) {}
  void Execute() override { ++m_count; }

private:
  // The counter belongs to the test and must outlive the command.
  int& m_count;
};

// An action that counts its runs and tells when it dies.
class CTestAction : public CAction
{
public:
  CTestAction(char const* name, int& runs, bool* destroyed = nullptr)
      : CAction(new CCountingCommand(runs), true), m_destroyed(destroyed)
  {
    info.SetName(name);
  }
  ~CTestAction() override
  {
    if (m_destroyed)
      *m_destroyed = true;
  }

private:
  bool* m_destroyed;
};

// Reads one item by position, separators included. The returned dwTypeData points into a static
// buffer that the next call overwrites, so compare the text before querying another item.
MENUITEMINFOA Query(HMENU menu, int position)
{
  static char text[64];
  MENUITEMINFOA info;
  std::memset(&info, 0, sizeof info);
  info.cbSize = sizeof info;
  info.fMask = MIIM_STATE | MIIM_ID | MIIM_FTYPE | MIIM_STRING | MIIM_SUBMENU;
  info.dwTypeData = text;
  info.cch = sizeof text;
  EXPECT_TRUE(GetMenuItemInfoA(menu, static_cast<UINT>(position), TRUE, &info)) << position;
  return info;
}

}  // namespace

TEST(PopupMenu, ChosenPositionCountsSeparators)
{
  CMenuChoice choice;
  CPopupMenu popup;
  popup.AddItem("First");
  popup.AddSeparator();
  popup.AddItem("Second");
  EXPECT_EQ(3, GetMenuItemCount(popup.GetHandle()));
  EXPECT_STREQ("", popup.GetCaption());

  // Position 2 is "Second": "First" is 0 and the separator takes 1.
  choice.Pick(popup.GetHandle(), 2);
  EXPECT_EQ(2, popup.Track(choice.kOwner, C2DPoint(30, 40)));
  EXPECT_EQ(popup.GetHandle(), choice.tracked);
  EXPECT_EQ(C2DPoint(30, 40), choice.at);
  EXPECT_EQ(choice.kOwner, choice.owner);

  struct Case
  {
    char const* name;
    bool dismiss;
    // With three items the valid positions are 0 to 2, so 3 is the first one past the end.
    UINT position;
  } const nothing[] = {{"dismissed", true, 0}, {"a separator", false, 1}, {"past the end", false, 3}};
  for (auto const& c : nothing) {
    choice.Pick(popup.GetHandle(), c.position);
    // Has to follow Pick, which resets the flag to false.
    choice.dismiss = c.dismiss;
    EXPECT_EQ(-1, popup.Track(choice.kOwner, C2DPoint())) << c.name;
  }
  // Nothing is left in the queue for a later Track.
  MSG message;
  EXPECT_FALSE(PeekMessageA(&message, choice.kOwner, WM_COMMAND, WM_MENUCOMMAND, PM_REMOVE));
}

TEST(PopupMenu, ItemsCarryIdentifiersTextAndState)
{
  CPopupMenu popup;
  popup.AddItem("Alpha");
  popup.AddSeparator();
  popup.AddItem(nullptr);
  MENUITEMINFOA const alpha = Query(popup.GetHandle(), 0);
  // Identifiers are the position plus one, and separators use one up: position 0 has 1 and
  // position 2 has 3.
  EXPECT_EQ(1u, alpha.wID);
  EXPECT_STREQ("Alpha", alpha.dwTypeData);
  EXPECT_EQ(MFT_SEPARATOR, Query(popup.GetHandle(), 1).fType);
  MENUITEMINFOA const empty = Query(popup.GetHandle(), 2);
  EXPECT_EQ(3u, empty.wID);
  EXPECT_STREQ("", empty.dwTypeData);

  MENUINFO style;
  std::memset(&style, 0, sizeof style);
  style.cbSize = sizeof style;
  style.fMask = MIM_STYLE;
  ASSERT_TRUE(GetMenuInfo(popup.GetHandle(), &style));
  // With this style the system reports a choice as WM_MENUCOMMAND, carrying the position and the
  // menu handle, instead of WM_COMMAND with an identifier.
  EXPECT_EQ(MNS_NOTIFYBYPOS, style.dwStyle);

  popup.SetItemChecked(0, true);
  popup.SetItemEnabled(0, false);
  // The two states are independent bits: disabling the item must keep its check mark.
  EXPECT_EQ(MFS_CHECKED | MFS_GRAYED, Query(popup.GetHandle(), 0).fState);
  popup.SetItemChecked(0, false);
  popup.SetItemEnabled(0, true);
  EXPECT_EQ(0u, Query(popup.GetHandle(), 0).fState);
  // Positions that do not exist are ignored.
  popup.SetItemChecked(7, true);
  popup.SetItemEnabled(-1, false);
}

TEST(PopupMenu, ActionItemsFollowAndRunTheirAction)
{
  CMenuChoice choice;
  int runs = 0;
  bool destroyed = false;
  CTestAction* action = new CTestAction("Undo", runs, &destroyed);
  // Disabled before it is added, so the new item has to take its state from the action and not
  // only from later changes.
  action->SetEnabled(false);
  {
    CPopupMenu popup;
    popup.AddItem("Text");
    popup.AddActionItem(action, 1);
    EXPECT_STREQ("Undo", Query(popup.GetHandle(), 1).dwTypeData);
    EXPECT_EQ(MFS_GRAYED, Query(popup.GetHandle(), 1).fState);

    choice.Pick(popup.GetHandle(), 1);
    // A disabled item that is picked counts as no choice, and its action does not run.
    EXPECT_EQ(-1, popup.Track(choice.kOwner, C2DPoint()));
    EXPECT_EQ(0, runs);

    action->SetEnabled(true);
    EXPECT_EQ(0u, Query(popup.GetHandle(), 1).fState);
    // The responder still holds the choice made above, so the same item is picked again, now
    // enabled.
    EXPECT_EQ(1, popup.Track(choice.kOwner, C2DPoint()));
    EXPECT_EQ(1, runs);
    action->SetEnabled(false);
    EXPECT_EQ(MFS_GRAYED, Query(popup.GetHandle(), 1).fState);

    // A text item runs nothing but is still reported.
    choice.Pick(popup.GetHandle(), 0);
    EXPECT_EQ(0, popup.Track(choice.kOwner, C2DPoint()));
    EXPECT_EQ(1, runs);
    EXPECT_FALSE(destroyed);
  }
  EXPECT_TRUE(destroyed);

  // A borrowed action outlives the menu, which no longer listens to it.
  CTestAction borrowed("Redo", runs);
  {
    CPopupMenu popup;
    popup.AddActionItem(&borrowed, 0);
    // A null action adds no item, which leaves the count at 1.
    popup.AddActionItem(nullptr, 1);
    EXPECT_EQ(1, GetMenuItemCount(popup.GetHandle()));
  }
  // These calls come after the popup is gone. They check nothing but that changing the action does
  // not reach the destroyed menu.
  borrowed.SetEnabled(false);
  borrowed.SetEnabled(true);
}

TEST(PopupMenu, SubmenusReportPositionsInTheirOwnMenu)
{
  CMenuChoice choice;
  CPopupMenu popup;
  CMenu* skins = new CMenu("Skins");
  skins->AddItem("Dark");
  skins->AddItem("Light");
  // Kept aside because the submenu object is deleted by Clear below, and the handle is still
  // needed to check that.
  HMENU const skinsHandle = skins->GetHandle();
  popup.AddItem("Presets");
  popup.AddSubMenu(skins, 1);
  MENUITEMINFOA const item = Query(popup.GetHandle(), 1);
  EXPECT_STREQ("Skins", item.dwTypeData);
  EXPECT_EQ(skinsHandle, item.hSubMenu);

  choice.Pick(skinsHandle, 1);
  // The 1 is the position of "Light" within the submenu. In the popup itself, position 1 is the
  // item that opens the submenu.
  EXPECT_EQ(1, popup.Track(choice.kOwner, C2DPoint()));
  // The item that opens the submenu cannot be chosen itself.
  choice.Pick(popup.GetHandle(), 1);
  EXPECT_EQ(-1, popup.Track(choice.kOwner, C2DPoint()));
  // Nor can the item of a menu that is not open.
  CPopupMenu elsewhere;
  elsewhere.AddItem("Stray");
  choice.Pick(elsewhere.GetHandle(), 0);
  EXPECT_EQ(-1, popup.Track(choice.kOwner, C2DPoint()));

  popup.Clear(false);
  EXPECT_EQ(0, GetMenuItemCount(popup.GetHandle()));
  // The owned submenu died with its item.
  EXPECT_FALSE(IsMenu(skinsHandle));
}

TEST(PopupMenu, ClearWithSubmenusEmptiesThem)
{
  CMenu borrowed("Borrowed");
  borrowed.AddItem("A");
  borrowed.AddSeparator();
  CPopupMenu popup;
  popup.AddSubMenu(&borrowed, 0);
  popup.AddSeparator();
  // With false only the popup's own items go: the borrowed menu keeps its item and its separator.
  popup.Clear(false);
  EXPECT_EQ(0, GetMenuItemCount(popup.GetHandle()));
  EXPECT_EQ(2, GetMenuItemCount(borrowed.GetHandle()));

  popup.AddSubMenu(&borrowed, 0);
  // With true the submenu's items are removed as well, but the borrowed menu itself stays valid.
  popup.Clear(true);
  EXPECT_EQ(0, GetMenuItemCount(borrowed.GetHandle()));
  EXPECT_TRUE(IsMenu(borrowed.GetHandle()));

  // New items count their positions from the start again.
  popup.AddItem("Again");
  EXPECT_EQ(1u, Query(popup.GetHandle(), 0).wID);
}

TEST(PopupMenu, ForeignItemsAndMessagesAreNotTheToolkits)
{
  CPopupMenu popup;
  MENUITEMINFOA foreign;
  std::memset(&foreign, 0, sizeof foreign);
  foreign.cbSize = sizeof foreign;
  foreign.fMask = MIIM_DATA | MIIM_ID | MIIM_FTYPE;
  foreign.wID = 9;
  // Not a record of the toolkit: must never be read as one.
  foreign.dwItemData = 0x1234;
  // Inserted directly through Win32, so the popup has no part in creating this item, yet it
  // occupies position 0.
  ASSERT_TRUE(InsertMenuItemA(popup.GetHandle(), 0, TRUE, &foreign));

  MSG message{};
  message.message = WM_MENUCOMMAND;
  message.wParam = 0;
  message.lParam = reinterpret_cast<LPARAM>(popup.GetHandle());
  EXPECT_EQ(-1, CMenuBase::HandleMenuCommand(message));
  // Position 5 does not exist in the menu, and the next case has no menu handle at all. Both must
  // give -1.
  message.wParam = 5;
  EXPECT_EQ(-1, CMenuBase::HandleMenuCommand(message));
  message.lParam = 0;
  EXPECT_EQ(-1, CMenuBase::HandleMenuCommand(message));

  popup.AddItem("Mine");
  // "Mine" comes after the foreign item, so its position is 1 although it is the first item added
  // through the popup.
  message.wParam = 1;
  message.lParam = reinterpret_cast<LPARAM>(popup.GetHandle());
  EXPECT_EQ(1, CMenuBase::HandleMenuCommand(message));
  // Same position and menu as the accepted message: the message kind alone makes it refused.
  message.message = WM_COMMAND;
  EXPECT_EQ(-1, CMenuBase::HandleMenuCommand(message));
  popup.Clear(false);
  // Clear takes out the foreign item along with the popup's own.
  EXPECT_EQ(0, GetMenuItemCount(popup.GetHandle()));
}
