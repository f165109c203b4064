// A menu: text items, action items, separators and submenus, appended at the end.
#pragma once

#include "win32/Windows.h"

namespace Orchid {
namespace DataModel {
namespace Objects {
class IConstAction;
}  // namespace Objects
}  // namespace DataModel

namespace GUI {

class IMenu
{
public:
  // "" when the menu has no caption.
  virtual char const* GetCaption() const = 0;
  virtual void AddItem(char const* text) = 0;
  // The item shows the action's name, follows its enabled state and runs it when chosen.
  // ownership 1: the item deletes the action.
  virtual void AddActionItem(DataModel::Objects::IConstAction* action, int ownership) = 0;
  virtual void AddSeparator() = 0;
  // The item shows the submenu's caption; ownership 1: the item deletes the submenu.
  virtual void AddSubMenu(IMenu* submenu, int ownership) = 0;
  // Removes every item; clearSubmenus also empties the submenus first.
  virtual void Clear(bool clearSubmenus) = 0;
  // Positions count every item from 0, separators included.
  virtual void SetItemChecked(int position, bool checked) = 0;
  virtual void SetItemEnabled(int position, bool enabled) = 0;
  virtual HMENU GetHandle() const = 0;
  virtual ~IMenu() = default;
};

}  // namespace GUI
}  // namespace Orchid
