// What menu bars and popup menus share: the menu handle, the caption, and one record per item
// that holds the item's action or submenu.
#pragma once

#include "Orchid/Core/CharString.h"
#include "Orchid/Core/Command.h"
#include "Orchid/Core/Ownership.h"
#include "Orchid/GUI/IMenu.h"
#include "win32/Menus.h"

#include <cstdint>

namespace Orchid {
namespace GUI {

class CMenuBase : public virtual IMenu
{
public:
  CMenuBase(CMenuBase const&) = delete;
  CMenuBase& operator=(CMenuBase const&) = delete;
  // Clears the items (not the submenus' own items) and destroys the menu.
  ~CMenuBase() override;

  char const* GetCaption() const override { return m_caption.CStr(); }
  void AddItem(char const* text) override;
  void AddActionItem(DataModel::Objects::IConstAction* action, int ownership) override;
  void AddSeparator() override;
  void AddSubMenu(IMenu* submenu, int ownership) override;
  void Clear(bool clearSubmenus) override;
  void SetItemChecked(int position, bool checked) override;
  void SetItemEnabled(int position, bool enabled) override;
  HMENU GetHandle() const override { return m_handle; }

  // Interprets a WM_MENUCOMMAND: runs the chosen item's action and returns the item's position
  // in the menu that holds it; -1 for another message or an item that is not the toolkit's.
  static int HandleMenuCommand(MSG const& message);

protected:
  // Takes a menu made by CreateMenu or CreatePopupMenu and makes choices arrive by position.
  CMenuBase(HMENU handle, char const* caption);

private:
  class CItemData;

  int CountItems() const;
  // Appends an item; the record (null for a separator) is freed when the insertion fails.
  bool Insert(MENUITEMINFOA& info, CItemData* data);

  HMENU m_handle;
  Core::CCharString m_caption;
};

}  // namespace GUI
}  // namespace Orchid
