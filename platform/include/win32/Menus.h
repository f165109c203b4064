// Menus: menu bars and popup menus made of text items, separators and submenus, and the
// tracking of a popup menu.
//
// A tracked popup asks the responder installed with PlatformSetMenuResponder. Without one it is
// shown in windows of its own and tracked with the mouse and the keyboard where windows are on a
// display (win32/Presenter.h); headless, it closes with nothing chosen.
#pragma once

#include "win32/Gdi.h"
#include "win32/Types.h"
#include "win32/Windows.h"

struct MENUITEMINFOA
{
  UINT cbSize;
  UINT fMask;
  UINT fType;
  UINT fState;
  UINT wID;
  HMENU hSubMenu;
  HBITMAP hbmpChecked;
  HBITMAP hbmpUnchecked;
  ULONG_PTR dwItemData;
  // In: the text; out: a buffer of cch bytes (null: cch receives the text's length).
  LPSTR dwTypeData;
  UINT cch;
  HBITMAP hbmpItem;
};
typedef MENUITEMINFOA* LPMENUITEMINFOA;
typedef const MENUITEMINFOA* LPCMENUITEMINFOA;

struct MENUINFO
{
  DWORD cbSize;
  DWORD fMask;
  DWORD dwStyle;
  UINT cyMax;
  HBRUSH hbrBack;
  DWORD dwContextHelpID;
  ULONG_PTR dwMenuData;
};
typedef MENUINFO* LPMENUINFO;
typedef const MENUINFO* LPCMENUINFO;

#define MIIM_STATE 0x00000001u
#define MIIM_ID 0x00000002u
#define MIIM_SUBMENU 0x00000004u
#define MIIM_DATA 0x00000020u
#define MIIM_STRING 0x00000040u
#define MIIM_BITMAP 0x00000080u
#define MIIM_FTYPE 0x00000100u

#define MFT_STRING 0x00000000u
#define MFT_SEPARATOR 0x00000800u

#define MFS_ENABLED 0x00000000u
#define MFS_UNCHECKED 0x00000000u
#define MFS_GRAYED 0x00000003u
#define MFS_DISABLED MFS_GRAYED
#define MFS_CHECKED 0x00000008u

#define MF_BYCOMMAND 0x00000000u
#define MF_BYPOSITION 0x00000400u

#define MIM_STYLE 0x00000010u
#define MIM_APPLYTOSUBMENUS 0x80000000u
#define MNS_NOTIFYBYPOS 0x08000000u

#define TPM_LEFTBUTTON 0x0000u
#define TPM_RIGHTBUTTON 0x0002u
#define TPM_NONOTIFY 0x0080u
#define TPM_RETURNCMD 0x0100u

// A menu bar menu and a popup menu, both empty; DestroyMenu frees them with the submenus
// still attached to their items.
HMENU CreateMenu();
HMENU CreatePopupMenu();
BOOL DestroyMenu(HMENU menu);
BOOL IsMenu(HMENU menu);
// -1 for a handle that is not a menu.
int GetMenuItemCount(HMENU menu);

// Inserts before the item at a position (by position; a position at or past the end appends)
// or before the item of an identifier. A submenu that would contain its own menu is refused.
BOOL InsertMenuItemA(HMENU menu, UINT item, BOOL byPosition, LPCMENUITEMINFOA info);
BOOL GetMenuItemInfoA(HMENU menu, UINT item, BOOL byPosition, LPMENUITEMINFOA info);
BOOL SetMenuItemInfoA(HMENU menu, UINT item, BOOL byPosition, LPCMENUITEMINFOA info);
// Takes the item out; its submenu, if any, is left alone.
BOOL RemoveMenu(HMENU menu, UINT item, UINT flags);

BOOL SetMenuInfo(HMENU menu, LPCMENUINFO info);
BOOL GetMenuInfo(HMENU menu, LPMENUINFO info);

// Shows a popup menu (made by CreatePopupMenu or used as a submenu) for owner and returns when
// it closes. With TPM_RETURNCMD the result is the chosen item's identifier (0: none) and
// nothing is posted; otherwise a choice is posted to owner (a window),
// WM_MENUCOMMAND (position, menu of the item) when the menu has the MNS_NOTIFYBYPOS style,
// else WM_COMMAND (identifier), and the result is TRUE. Separators, greyed items and items
// that open submenus cannot be chosen.
BOOL TrackPopupMenu(HMENU menu, UINT flags, int x, int y, int reserved, HWND owner, const RECT* rect);

// What a responder picks: an item by position in the tracked menu or one of its submenus.
struct PLATFORMMENUCHOICE
{
  HMENU menu;
  UINT position;
};
// Answers a tracked popup: TRUE with a choice, FALSE to dismiss the menu.
typedef BOOL (*PlatformMenuResponder)(HMENU menu, int x, int y, HWND owner, PLATFORMMENUCHOICE* choice, void* context);
// Installs the responder of every later TrackPopupMenu (null: none, each menu is then shown on the
// display or, headless, dismissed).
void PlatformSetMenuResponder(PlatformMenuResponder responder, void* context);
