/*
 * Exercises popup menus: inserting, reading and removing items by position or identifier, the
 * lifetime of submenus, and the ways a tracked menu delivers its choice. Item calls take a request
 * structure that Info prepares, and AddText and TextAt wrap the common text cases. CChoice plays
 * the user: while it lives, TrackPopupMenu gets its answer from it, and then either returns the
 * identifier or posts a message to the owner window, where the test picks it up. It must therefore
 * exist before the tracking call and is taken out again by its destructor.
 */
#include "win32/Menus.h"

#include "user/WindowTestSupport.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

namespace {

// Fields outside the mask are zeroed rather than left undefined. The size must be exact, since a
// request of another size is refused.
MENUITEMINFOA Info(UINT mask)
{
  MENUITEMINFOA info;
  std::memset(&info, 0, sizeof info);
  info.cbSize = sizeof info;
  info.fMask = mask;
  return info;
}

// Inserts by position. The cast is needed because the structure uses the same non-const pointer
// for reading text back, where the buffer is written to.
bool AddText(HMENU menu, UINT at, const char* text, UINT id)
{
  MENUITEMINFOA info = Info(MIIM_STRING | MIIM_ID | MIIM_FTYPE);
  info.dwTypeData = const_cast<char*>(text);
  info.wID = id;
  return InsertMenuItemA(menu, at, TRUE, &info) != FALSE;
}

// On entry cch tells the call how large the buffer is. "(none)" marks a failed read and can't be
// confused with an empty caption.
std::string TextAt(HMENU menu, UINT position)
{
  char buffer[32] = {};
  MENUITEMINFOA info = Info(MIIM_STRING);
  info.dwTypeData = buffer;
  info.cch = sizeof buffer;
  return GetMenuItemInfoA(menu, position, TRUE, &info) ? buffer : "(none)";
}

// Registers its own address as the responder's context, so it must stay where it was constructed
// until the destructor removes it.
struct CChoice
{
  CChoice(HMENU menu, UINT position) : choice{menu, position} { PlatformSetMenuResponder(&Respond, this); }
  ~CChoice() { PlatformSetMenuResponder(nullptr, nullptr); }
  static BOOL Respond(HMENU, int, int, HWND, PLATFORMMENUCHOICE* out, void* context)
  {
    *out = static_cast<CChoice*>(context)->choice;
    return TRUE;
  }
  PLATFORMMENUCHOICE choice;
};

}  // namespace

TEST(Menus, InsertReadAndRemoveItems)
{
  HMENU menu = CreatePopupMenu();
  ASSERT_TRUE(IsMenu(menu));
  ASSERT_TRUE(AddText(menu, 0, "b", 2));
  ASSERT_TRUE(AddText(menu, 0, "a", 1));
  // A position past the end appends, so 99 puts "d" after the two items present.
  ASSERT_TRUE(AddText(menu, 99, "d", 4));
  MENUITEMINFOA before = Info(MIIM_STRING | MIIM_ID);
  before.dwTypeData = const_cast<char*>("c");
  before.wID = 3;
  ASSERT_TRUE(InsertMenuItemA(menu, 4, FALSE, &before));  // before the item of identifier 4
  EXPECT_EQ(4, GetMenuItemCount(menu));
  EXPECT_EQ("a", TextAt(menu, 0));
  EXPECT_EQ("b", TextAt(menu, 1));
  EXPECT_EQ("c", TextAt(menu, 2));
  EXPECT_EQ("d", TextAt(menu, 3));
  EXPECT_EQ("(none)", TextAt(menu, 4));

  // A short buffer gets a cut, terminated text; no buffer gets the length.
  AddText(menu, 4, "a long caption", 5);
  char small[5];
  MENUITEMINFOA info = Info(MIIM_STRING);
  info.dwTypeData = small;
  info.cch = sizeof small;
  ASSERT_TRUE(GetMenuItemInfoA(menu, 4, TRUE, &info));
  // Five bytes hold four characters and the terminator.
  EXPECT_STREQ("a lo", small);
  info.dwTypeData = nullptr;
  ASSERT_TRUE(GetMenuItemInfoA(menu, 4, TRUE, &info));
  // The length, 14, doesn't count the terminator, so a caller has to allocate one more.
  EXPECT_EQ(14u, info.cch);

  // Identifier 2 belongs to "b", so "c" moves up to position 1. Removing position 0 then takes
  // "a", which leaves three of the five items.
  EXPECT_TRUE(RemoveMenu(menu, 2, MF_BYCOMMAND));
  EXPECT_EQ("c", TextAt(menu, 1));
  EXPECT_TRUE(RemoveMenu(menu, 0, MF_BYPOSITION));
  EXPECT_FALSE(RemoveMenu(menu, 9, MF_BYPOSITION));
  EXPECT_EQ(3, GetMenuItemCount(menu));

  MENUITEMINFOA wrongSize = Info(MIIM_ID);
  wrongSize.cbSize = 12;
  EXPECT_FALSE(InsertMenuItemA(menu, 0, TRUE, &wrongSize));
  EXPECT_FALSE(InsertMenuItemA(menu, 0, TRUE, nullptr));
  EXPECT_TRUE(DestroyMenu(menu));
  EXPECT_FALSE(IsMenu(menu));
  EXPECT_EQ(-1, GetMenuItemCount(menu));
  EXPECT_FALSE(AddText(menu, 0, "late", 1));
  EXPECT_FALSE(DestroyMenu(menu));
}

TEST(Menus, SubmenusDieWithTheirMenuAndCannotContainIt)
{
  HMENU top = CreatePopupMenu();
  HMENU sub = CreatePopupMenu();
  HMENU detached = CreatePopupMenu();
  MENUITEMINFOA item = Info(MIIM_SUBMENU);
  item.hSubMenu = sub;
  ASSERT_TRUE(InsertMenuItemA(top, 0, TRUE, &item));
  item.hSubMenu = detached;
  ASSERT_TRUE(InsertMenuItemA(top, 1, TRUE, &item));
  // Removing the item only detaches its submenu. The detached menu survives the destruction of top
  // and has to be destroyed on its own.
  ASSERT_TRUE(RemoveMenu(top, 1, MF_BYPOSITION));

  // A menu may not contain itself, directly or through a submenu.
  item.hSubMenu = top;
  // At this point sub hangs below top, so inserting top here would close a cycle; the next line
  // tries the direct case.
  EXPECT_FALSE(InsertMenuItemA(sub, 0, TRUE, &item));
  EXPECT_FALSE(InsertMenuItemA(top, 0, TRUE, &item));
  item.hSubMenu = reinterpret_cast<HMENU>(0x3);
  EXPECT_FALSE(InsertMenuItemA(top, 0, TRUE, &item));

  EXPECT_TRUE(DestroyMenu(top));
  EXPECT_FALSE(IsMenu(sub));
  EXPECT_TRUE(IsMenu(detached));
  DestroyMenu(detached);
}

TEST(Menus, TrackingPostsOrReturnsTheChoice)
{
  WindowTest::Classes classes;
  HWND const kOwner = WindowTest::MakeTopLevel(0, 0, 100, 100, WS_POPUP);
  HMENU menu = CreatePopupMenu();
  AddText(menu, 0, "zero", 10);
  AddText(menu, 1, "one", 11);
  MENUITEMINFOA grey = Info(MIIM_STATE);
  grey.fState = MFS_GRAYED;
  SetMenuItemInfoA(menu, 1, TRUE, &grey);
  MSG message;

  {
    CChoice choice(menu, 0);
    EXPECT_EQ(10, TrackPopupMenu(menu, TPM_RETURNCMD, 0, 0, 0, kOwner, nullptr));
    // The filter range runs from WM_COMMAND to WM_MENUCOMMAND and so catches either form of
    // notification. With TPM_RETURNCMD neither is posted.
    EXPECT_FALSE(PeekMessageA(&message, kOwner, WM_COMMAND, WM_MENUCOMMAND, PM_REMOVE));

    ASSERT_TRUE(TrackPopupMenu(menu, TPM_RIGHTBUTTON, 0, 0, 0, kOwner, nullptr));
    ASSERT_TRUE(PeekMessageA(&message, kOwner, WM_COMMAND, WM_MENUCOMMAND, PM_REMOVE));
    EXPECT_EQ(WM_COMMAND, message.message);
    EXPECT_EQ(10u, message.wParam);

    MENUINFO style;
    std::memset(&style, 0, sizeof style);
    style.cbSize = sizeof style;
    style.fMask = MIM_STYLE;
    // This style changes the notification: WM_MENUCOMMAND carries the item's position in wParam
    // and the menu in lParam, instead of WM_COMMAND with the identifier. Hence 0 below, where 10
    // was seen before.
    style.dwStyle = MNS_NOTIFYBYPOS;
    ASSERT_TRUE(SetMenuInfo(menu, &style));
    ASSERT_TRUE(TrackPopupMenu(menu, 0, 0, 0, 0, kOwner, nullptr));
    ASSERT_TRUE(PeekMessageA(&message, kOwner, WM_MENUCOMMAND, WM_MENUCOMMAND, PM_REMOVE));
    EXPECT_EQ(0u, message.wParam);
    EXPECT_EQ(reinterpret_cast<LPARAM>(menu), message.lParam);
    EXPECT_EQ(kOwner, message.hwnd);

    EXPECT_FALSE(TrackPopupMenu(menu, 0, 0, 0, 0, nullptr, nullptr));
  }
  {
    CChoice greyed(menu, 1);
    // A greyed item can't be chosen, so the returned command is 0. Without TPM_RETURNCMD the call
    // still succeeds, but it posts nothing.
    EXPECT_EQ(0, TrackPopupMenu(menu, TPM_RETURNCMD, 0, 0, 0, kOwner, nullptr));
    EXPECT_TRUE(TrackPopupMenu(menu, 0, 0, 0, 0, kOwner, nullptr));
    EXPECT_FALSE(PeekMessageA(&message, kOwner, WM_COMMAND, WM_MENUCOMMAND, PM_REMOVE));
  }
  // No responder: the menu closes with nothing chosen.
  EXPECT_TRUE(TrackPopupMenu(menu, 0, 0, 0, 0, kOwner, nullptr));
  EXPECT_FALSE(PeekMessageA(&message, kOwner, WM_COMMAND, WM_MENUCOMMAND, PM_REMOVE));
  DestroyWindow(kOwner);
  // The handle of a destroyed window is no better as an owner than the null handle refused
  // earlier.
  EXPECT_FALSE(TrackPopupMenu(menu, 0, 0, 0, 0, kOwner, nullptr));
  DestroyMenu(menu);
  EXPECT_FALSE(TrackPopupMenu(menu, 0, 0, 0, 0, kOwner, nullptr));
}
