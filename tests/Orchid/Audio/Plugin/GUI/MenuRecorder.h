// Answers tracked popup menus for the editor's tests: records every menu shown as lines of text
// and chooses the item named by a path of texts ("Presets", "Factory Presets", "Warm"), or
// dismisses the menu when no path is set. One line per item: its text, " >" for a submenu,
// " [checked]" and " [greyed]" as they apply; "-" for a separator.
#pragma once

#include "win32/Menus.h"

#include <string>
#include <vector>

namespace editor_test {

class CMenuRecorder
{
public:
  CMenuRecorder() { PlatformSetMenuResponder(&CMenuRecorder::Respond, this); }
  ~CMenuRecorder() { PlatformSetMenuResponder(nullptr, nullptr); }
  CMenuRecorder(CMenuRecorder const&) = delete;
  CMenuRecorder& operator=(CMenuRecorder const&) = delete;

  // The lines of a menu's items.
  static std::vector<std::string> Lines(HMENU menu)
  {
    std::vector<std::string> lines;
    for (int i = 0; i < GetMenuItemCount(menu); ++i) {
      ItemInfo item = Query(menu, i);
      if (item.separator) {
        lines.push_back("-");
        continue;
      }
      std::string line = item.text;
      if (item.submenu)
        line += " >";
      if (item.checked)
        line += " [checked]";
      if (item.greyed)
        line += " [greyed]";
      lines.push_back(line);
    }
    return lines;
  }

  // The path to choose in the next menus, one per menu (empty: dismiss).
  std::vector<std::vector<std::string>> choices;
  // Every menu shown: its top-level lines, and the lines of each submenu by path ("Presets").
  struct SShown
  {
    std::vector<std::string> lines;
    std::vector<std::pair<std::string, std::vector<std::string>>> submenus;
    int x = 0;
    int y = 0;
    HWND owner = nullptr;
    bool chosen = false;
  };
  std::vector<SShown> shown;

  std::vector<std::string> const* Submenu(std::size_t menu, std::string const& path) const
  {
    for (auto const& entry : shown.at(menu).submenus)
      if (entry.first == path)
        return &entry.second;
    return nullptr;
  }

private:
  struct ItemInfo
  {
    std::string text;
    bool separator = false;
    bool greyed = false;
    bool checked = false;
    HMENU submenu = nullptr;
  };

  static ItemInfo Query(HMENU menu, int position)
  {
    char text[256] = {};
    MENUITEMINFOA info{};
    info.cbSize = sizeof info;
    info.fMask = MIIM_STRING | MIIM_FTYPE | MIIM_STATE | MIIM_SUBMENU;
    info.dwTypeData = text;
    info.cch = sizeof text;
    GetMenuItemInfoA(menu, static_cast<UINT>(position), TRUE, &info);
    ItemInfo item;
    item.text = text;
    item.separator = (info.fType & MFT_SEPARATOR) != 0;
    item.greyed = (info.fState & MFS_GRAYED) == MFS_GRAYED;
    item.checked = (info.fState & MFS_CHECKED) != 0;
    item.submenu = info.hSubMenu;
    return item;
  }

  static void RecordSubmenus(HMENU menu, std::string const& prefix, SShown& shown)
  {
    for (int i = 0; i < GetMenuItemCount(menu); ++i) {
      ItemInfo item = Query(menu, i);
      if (!item.submenu)
        continue;
      const std::string path = prefix.empty() ? item.text : prefix + "/" + item.text;
      shown.submenus.emplace_back(path, Lines(item.submenu));
      RecordSubmenus(item.submenu, path, shown);
    }
  }

  static BOOL Respond(HMENU menu, int x, int y, HWND owner, PLATFORMMENUCHOICE* choice, void* context)
  {
    auto* self = static_cast<CMenuRecorder*>(context);
    SShown record;
    record.lines = Lines(menu);
    RecordSubmenus(menu, "", record);
    record.x = x;
    record.y = y;
    record.owner = owner;
    std::vector<std::string> path;
    if (!self->choices.empty()) {
      path = self->choices.front();
      self->choices.erase(self->choices.begin());
    }
    HMENU holder = menu;
    int position = -1;
    for (std::size_t step = 0; step < path.size() && holder; ++step) {
      position = -1;
      for (int i = 0; i < GetMenuItemCount(holder); ++i)
        if (Query(holder, i).text == path[step]) {
          position = i;
          break;
        }
      if (position < 0)
        break;
      if (step + 1 < path.size())
        holder = Query(holder, position).submenu;
    }
    record.chosen = !path.empty() && position >= 0 && holder;
    self->shown.push_back(record);
    if (!record.chosen)
      return FALSE;
    choice->menu = holder;
    choice->position = static_cast<UINT>(position);
    return TRUE;
  }
};

}  // namespace editor_test
