/*
 * Implements the Win32 menu calls on a table of its own: a handle is a key into g_menus, and a
 * menu holds its items by value and its submenus by handle. Calls look a menu up under g_lock and
 * answer failure for a handle that is not there. Item changes pass through Apply, which refuses a
 * submenu that would form a loop. TrackPopupMenu checks the menu, drops the lock while a responder
 * or TrackMenuWindow gets a choice, then looks everything up again before it returns or posts the
 * command.
 */
#include "../present/Presenter.h"
#include "MenuWindow.h"
#include "win32/Errors.h"
#include "win32/Menus.h"
#include "win32/Windows.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <memory>
#include <mutex>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <vector>

namespace {

struct Item
{
  UINT type = MFT_STRING;
  UINT state = 0;
  UINT id = 0;
  // A handle rather than a pointer, so it can outlive its menu; Find then answers null.
  HMENU submenu = nullptr;
  HBITMAP bitmap = nullptr;
  HBITMAP checked = nullptr;
  HBITMAP unchecked = nullptr;
  ULONG_PTR data = 0;
  std::string text;
};

struct Menu
{
  bool popup = false;
  MENUINFO info{};
  std::vector<Item> items;
};

// Handles are numbers never reused, so a stale handle finds nothing. Menus belong to the GUI
// thread; the lock only keeps the table itself sound.
std::recursive_mutex g_lock;
std::unordered_map<std::uintptr_t, std::unique_ptr<Menu>> g_menus;
std::uintptr_t g_nextHandle = 0x10000;

PlatformMenuResponder g_responder = nullptr;
void* g_responderContext = nullptr;

// The caller holds g_lock, and the pointer lasts until that menu is destroyed.
Menu* Find(HMENU handle)
{
  auto found = g_menus.find(reinterpret_cast<std::uintptr_t>(handle));
  return found == g_menus.end() ? nullptr : found->second.get();
}

HMENU Create(bool popup)
{
  std::lock_guard<std::recursive_mutex> hold(g_lock);
  std::unique_ptr<Menu> menu(new Menu);
  menu->popup = popup;
  menu->info.cbSize = sizeof(MENUINFO);
  const std::uintptr_t id = g_nextHandle;
  // The first handles are 0x10000 and 0x10008; starting above 0 keeps null free to mean no menu.
  g_nextHandle += 8;
  g_menus.emplace(id, std::move(menu));
  return reinterpret_cast<HMENU>(id);
}

// Whether target is menu or lies below it through submenus.
bool Reaches(HMENU menu, HMENU target, std::unordered_set<HMENU>& seen)
{
  if (menu == target)
    return true;
  if (!seen.insert(menu).second)
    return false;
  Menu* found = Find(menu);
  if (!found)
    return false;
  for (const Item& item : found->items)
    if (item.submenu && Reaches(item.submenu, target, seen))
      return true;
  return false;
}

bool Reaches(HMENU menu, HMENU target)
{
  std::unordered_set<HMENU> seen;
  return Reaches(menu, target, seen);
}

// The index of an item, or -1.
int Locate(Menu& menu, UINT item, BOOL byPosition)
{
  if (byPosition)
    return item < menu.items.size() ? static_cast<int>(item) : -1;
  // A command id is looked for in this menu alone, not in its submenus. The first match wins, and
  // separators are passed over so that their id is not taken for a command.
  for (std::size_t i = 0; i < menu.items.size(); ++i)
    if (!(menu.items[i].type & MFT_SEPARATOR) && menu.items[i].id == item)
      return static_cast<int>(i);
  return -1;
}

bool Apply(HMENU owner, Item& item, LPCMENUITEMINFOA info)
{
  if (info->fMask & MIIM_SUBMENU) {
    // Tested before any field is written, so a refusal leaves the item as it was. If A already
    // holds B, putting A into B fails because A reaches B; a menu inside itself fails the same
    // way.
    if (info->hSubMenu && (!Find(info->hSubMenu) || Reaches(info->hSubMenu, owner)))
      return false;
  }
  if (info->fMask & MIIM_FTYPE)
    item.type = info->fType;
  if (info->fMask & MIIM_STATE)
    item.state = info->fState;
  if (info->fMask & MIIM_ID)
    item.id = info->wID;
  if (info->fMask & MIIM_SUBMENU)
    item.submenu = info->hSubMenu;
  if (info->fMask & MIIM_DATA)
    item.data = info->dwItemData;
  if (info->fMask & MIIM_BITMAP)
    item.bitmap = info->hbmpItem;
  if (info->fMask & MIIM_STRING) {
    const char* text = info->dwTypeData ? info->dwTypeData : "";
    item.text.assign(text, std::strlen(text));
  }
  return true;
}

bool SoundInfo(const void* info, UINT cbSize) { return info && cbSize == sizeof(MENUITEMINFOA); }

// Takes the submenus along at every depth; one already destroyed is not found and is passed over.
void Destroy(HMENU handle)
{
  auto found = g_menus.find(reinterpret_cast<std::uintptr_t>(handle));
  if (found == g_menus.end())
    return;
  // Taken out of the table before the recursion changes it, while this local owner keeps the items
  // alive for the loop.
  std::unique_ptr<Menu> menu = std::move(found->second);
  g_menus.erase(found);
  for (const Item& item : menu->items)
    if (item.submenu)
      Destroy(item.submenu);
}

}  // namespace

HMENU CreateMenu() { return Create(false); }

HMENU CreatePopupMenu() { return Create(true); }

BOOL DestroyMenu(HMENU menu)
{
  std::lock_guard<std::recursive_mutex> hold(g_lock);
  if (!Find(menu)) {
    SetLastError(ERROR_INVALID_HANDLE);
    return FALSE;
  }
  Destroy(menu);
  return TRUE;
}

BOOL IsMenu(HMENU menu)
{
  std::lock_guard<std::recursive_mutex> hold(g_lock);
  return Find(menu) ? TRUE : FALSE;
}

int GetMenuItemCount(HMENU menu)
{
  std::lock_guard<std::recursive_mutex> hold(g_lock);
  Menu* found = Find(menu);
  return found ? static_cast<int>(found->items.size()) : -1;
}

BOOL InsertMenuItemA(HMENU menu, UINT item, BOOL byPosition, LPCMENUITEMINFOA info)
{
  std::lock_guard<std::recursive_mutex> hold(g_lock);
  Menu* found = Find(menu);
  if (!found || !SoundInfo(info, info ? info->cbSize : 0)) {
    SetLastError(found ? ERROR_INVALID_PARAMETER : ERROR_INVALID_HANDLE);
    return FALSE;
  }
  std::size_t at = found->items.size();
  // A position past the end appends: 10 in a menu of 3 items becomes 3. An id inserts before the
  // item that has it, and an unknown id fails.
  if (byPosition) {
    at = std::min<std::size_t>(item, found->items.size());
  } else {
    const int index = Locate(*found, item, FALSE);
    if (index < 0) {
      SetLastError(ERROR_INVALID_PARAMETER);
      return FALSE;
    }
    at = static_cast<std::size_t>(index);
  }
  Item created;
  if (!Apply(menu, created, info)) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return FALSE;
  }
  found->items.insert(found->items.begin() + static_cast<std::ptrdiff_t>(at), std::move(created));
  return TRUE;
}

BOOL GetMenuItemInfoA(HMENU menu, UINT item, BOOL byPosition, LPMENUITEMINFOA info)
{
  std::lock_guard<std::recursive_mutex> hold(g_lock);
  Menu* found = Find(menu);
  const int index = found ? Locate(*found, item, byPosition) : -1;
  if (index < 0 || !SoundInfo(info, info ? info->cbSize : 0)) {
    SetLastError(found ? ERROR_INVALID_PARAMETER : ERROR_INVALID_HANDLE);
    return FALSE;
  }
  const Item& source = found->items[static_cast<std::size_t>(index)];
  if (info->fMask & MIIM_FTYPE)
    info->fType = source.type;
  if (info->fMask & MIIM_STATE)
    info->fState = source.state;
  if (info->fMask & MIIM_ID)
    info->wID = source.id;
  if (info->fMask & MIIM_SUBMENU)
    info->hSubMenu = source.submenu;
  if (info->fMask & MIIM_DATA)
    info->dwItemData = source.data;
  if (info->fMask & MIIM_BITMAP)
    info->hbmpItem = source.bitmap;
  if (info->fMask & MIIM_STRING) {
    const UINT length = static_cast<UINT>(std::min<std::size_t>(source.text.size(), 0x7FFFFFFF));
    // With no buffer or a cch of 0, the caller learns the length and can come back with room for
    // that plus the terminator.
    if (!info->dwTypeData || info->cch == 0) {
      info->cch = length;
    } else {
      // For "Open" and a cch of 3, min(4, 2) copies "Op", the terminator goes third and cch
      // becomes 2.
      const UINT copied = std::min(length, info->cch - 1);
      std::memcpy(info->dwTypeData, source.text.data(), copied);
      info->dwTypeData[copied] = '\0';
      info->cch = copied;
    }
  }
  return TRUE;
}

BOOL SetMenuItemInfoA(HMENU menu, UINT item, BOOL byPosition, LPCMENUITEMINFOA info)
{
  std::lock_guard<std::recursive_mutex> hold(g_lock);
  Menu* found = Find(menu);
  const int index = found ? Locate(*found, item, byPosition) : -1;
  if (index < 0 || !SoundInfo(info, info ? info->cbSize : 0)) {
    SetLastError(found ? ERROR_INVALID_PARAMETER : ERROR_INVALID_HANDLE);
    return FALSE;
  }
  // Changed on a copy and put back only on success. A submenu replaced this way is not destroyed.
  Item changed = found->items[static_cast<std::size_t>(index)];
  if (!Apply(menu, changed, info)) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return FALSE;
  }
  found->items[static_cast<std::size_t>(index)] = std::move(changed);
  return TRUE;
}

BOOL RemoveMenu(HMENU menu, UINT item, UINT flags)
{
  std::lock_guard<std::recursive_mutex> hold(g_lock);
  Menu* found = Find(menu);
  const int index = found ? Locate(*found, item, (flags & MF_BYPOSITION) ? TRUE : FALSE) : -1;
  if (index < 0) {
    SetLastError(found ? ERROR_INVALID_PARAMETER : ERROR_INVALID_HANDLE);
    return FALSE;
  }
  // The item's submenu stays in the table, so its handle remains valid for the caller to use or
  // destroy.
  found->items.erase(found->items.begin() + index);
  return TRUE;
}

BOOL SetMenuInfo(HMENU menu, LPCMENUINFO info)
{
  std::lock_guard<std::recursive_mutex> hold(g_lock);
  Menu* found = Find(menu);
  if (!found || !info || info->cbSize != sizeof(MENUINFO)) {
    SetLastError(found ? ERROR_INVALID_PARAMETER : ERROR_INVALID_HANDLE);
    return FALSE;
  }
  std::vector<Menu*> targets{found};
  if (info->fMask & MIM_APPLYTOSUBMENUS) {
    std::unordered_set<HMENU> seen{menu};
    // Goes by index because push_back can move the vector while it grows. A root holding File and
    // Edit, with Recent in File, is gathered as root, File, Edit, Recent; seen lets a shared
    // submenu in once.
    for (std::size_t i = 0; i < targets.size(); ++i)
      for (const Item& item : targets[i]->items)
        if (item.submenu && seen.insert(item.submenu).second)
          if (Menu* sub = Find(item.submenu))
            targets.push_back(sub);
  }
  for (Menu* target : targets)
    if (info->fMask & MIM_STYLE)
      target->info.dwStyle = info->dwStyle;
  return TRUE;
}

BOOL GetMenuInfo(HMENU menu, LPMENUINFO info)
{
  std::lock_guard<std::recursive_mutex> hold(g_lock);
  Menu* found = Find(menu);
  if (!found || !info || info->cbSize != sizeof(MENUINFO)) {
    SetLastError(found ? ERROR_INVALID_PARAMETER : ERROR_INVALID_HANDLE);
    return FALSE;
  }
  if (info->fMask & MIM_STYLE)
    info->dwStyle = found->info.dwStyle;
  return TRUE;
}

BOOL TrackPopupMenu(HMENU menu, UINT flags, int x, int y, int, HWND owner, const RECT*)
{
  PlatformMenuResponder responder;
  void* context;
  {
    // The responder and its context are copied as a pair under one lock, which ends with this
    // block so that tracking does not hold it.
    std::lock_guard<std::recursive_mutex> hold(g_lock);
    if (!Find(menu)) {
      SetLastError(ERROR_INVALID_HANDLE);
      return FALSE;
    }
    responder = g_responder;
    context = g_responderContext;
  }
  if (!IsWindow(owner)) {
    SetLastError(ERROR_INVALID_WINDOW_HANDLE);
    return FALSE;
  }
  PLATFORMMENUCHOICE choice{nullptr, 0};
  // The responder runs unlocked: it may read the menu through the calls above. Without one, a
  // menu on a display is shown and tracked; a headless one closes at once.
  bool chosen = false;
  if (responder)
    chosen = responder(menu, x, y, owner, &choice, context);
  else if (platform::present::Active())
    chosen = platform::menus::TrackMenuWindow(menu, flags, x, y, owner, &choice);

  std::lock_guard<std::recursive_mutex> hold(g_lock);
  // Looked up again, since messages handled during tracking may have changed or destroyed the
  // menus.
  Menu* tracked = Find(menu);
  Menu* holder = chosen ? Find(choice.menu) : nullptr;
  const Item* item = nullptr;
  // Accepts a choice only if its position still exists and its menu is still the tracked one or
  // below it; a responder's answer gets the same test as the window's.
  if (tracked && holder && choice.position < holder->items.size() && Reaches(menu, choice.menu)) {
    item = &holder->items[choice.position];
    if ((item->type & MFT_SEPARATOR) || (item->state & MFS_GRAYED) || item->submenu)
      item = nullptr;
  }
  if (flags & TPM_RETURNCMD)
    return item ? static_cast<BOOL>(item->id) : 0;
  if (item) {
    // The style of the tracked menu decides, even for an item in a submenu: the owner gets either
    // the position with the menu handle or the plain id.
    if (tracked->info.dwStyle & MNS_NOTIFYBYPOS)
      PostMessageA(owner, WM_MENUCOMMAND, choice.position, reinterpret_cast<LPARAM>(choice.menu));
    else
      PostMessageA(owner, WM_COMMAND, item->id, 0);
  }
  return TRUE;
}

// A null responder brings back the built-in handling in TrackPopupMenu. The context is passed on
// as it is, so it must stay valid while the responder can run.
void PlatformSetMenuResponder(PlatformMenuResponder responder, void* context)
{
  std::lock_guard<std::recursive_mutex> hold(g_lock);
  g_responder = responder;
  g_responderContext = context;
}
