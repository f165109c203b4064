/*
 * Runs a native menu whose items point, through their item data, to heap records holding the
 * action or submenu behind them; separators carry none. The Add methods build the record and hand
 * it to Insert, which appends the item. A choice comes back as WM_MENUCOMMAND, and
 * HandleMenuCommand finds the record from the menu and position in the message and executes its
 * action. Records are registered while they live, under one lock shared by all menus, and Clear
 * frees them.
 */
#include "Orchid/GUI/MenuBase.h"

#include "Orchid/DataModel/Objects/Action.h"

#include <cstring>
#include <mutex>
#include <unordered_set>

namespace Orchid {
namespace GUI {

using DataModel::Objects::IConstAction;

// The record behind every item except separators. Item data read back from a menu is trusted
// only when it is a live record of this kind: any other value is not the toolkit's.
class CMenuBase::CItemData
{
public:
  static constexpr std::uint32_t kTag = 0x49746D44;  // "DmtI"

  CItemData(CMenuBase* menu, int position, IConstAction* action, int actionOwnership, IMenu* submenu,
            int submenuOwnership)
      : m_tag(kTag), m_action(action, actionOwnership), m_submenu(submenu, submenuOwnership),
        m_update(this, &CItemData::UpdateEnabled), m_position(position), m_menu(menu)
  {
    if (action)
      if (Core::IEventProvider* events = action->GetEnableChangedEvents())
        events->AddListener(&m_update);
    std::lock_guard<std::mutex> hold(RegistryLock());
    Registry().insert(this);
  }

  // The update command goes first; then the holders free what they own.
  ~CItemData()
  {
    {
      std::lock_guard<std::mutex> hold(RegistryLock());
      Registry().erase(this);
    }
    m_tag = 0;
    // m_action is still held here: members are destroyed after this body, so the listener comes
    // off before an owned action goes.
    if (m_action)
      if (Core::IEventProvider* events = m_action->GetEnableChangedEvents())
        events->RemoveListener(&m_update);
  }

  static CItemData* FromItemData(ULONG_PTR value)
  {
    CItemData* data = reinterpret_cast<CItemData*>(value);
    std::lock_guard<std::mutex> hold(RegistryLock());
    // The registry is asked before m_tag is read, so a stale or foreign value is compared as a
    // pointer and not dereferenced.
    if (!data || Registry().count(data) == 0 || data->m_tag != kTag)
      return nullptr;
    return data;
  }

  void UpdateEnabled() { m_menu->SetItemEnabled(m_position, m_action->IsEnabled()); }

  IConstAction* GetAction() const { return m_action.Get(); }
  IMenu* GetSubmenu() const { return m_submenu.Get(); }

private:
  // Never destroyed, so that menus that outlive the program's static objects still find them.
  static std::mutex& RegistryLock()
  {
    static std::mutex* lock = new std::mutex;
    return *lock;
  }
  static std::unordered_set<CItemData const*>& Registry()
  {
    static auto* records = new std::unordered_set<CItemData const*>;
    return *records;
  }

  std::uint32_t m_tag;
  Core::TOwnership<IConstAction> m_action;
  Core::TOwnership<IMenu> m_submenu;
  Core::TCommand<CItemData> m_update;
  // Fixed at creation; it stays right because items are appended and Clear removes them from the
  // end.
  int m_position;
  CMenuBase* m_menu;
};

namespace {

MENUITEMINFOA NewItemInfo(UINT mask)
{
  MENUITEMINFOA info;
  std::memset(&info, 0, sizeof info);
  info.cbSize = sizeof info;
  info.fMask = mask;
  return info;
}

}  // namespace

CMenuBase::CMenuBase(HMENU handle, char const* caption) : m_handle(handle), m_caption(caption)
{
  MENUINFO info;
  std::memset(&info, 0, sizeof info);
  info.cbSize = sizeof info;
  info.fMask = MIM_STYLE;
  // Makes Windows report a choice with WM_MENUCOMMAND, which carries the position and the menu
  // handle that HandleMenuCommand reads.
  info.dwStyle = MNS_NOTIFYBYPOS;
  SetMenuInfo(m_handle, &info);
}

CMenuBase::~CMenuBase()
{
  // Takes submenus out before DestroyMenu, which would otherwise destroy their handles too; false
  // leaves the items of submenus owned elsewhere in place.
  CMenuBase::Clear(false);
  DestroyMenu(m_handle);
}

int CMenuBase::CountItems() const
{
  int const count = GetMenuItemCount(m_handle);
  // GetMenuItemCount gives -1 on failure, which counts as empty.
  return count < 0 ? 0 : count;
}

// Takes data over: on failure it is deleted here with whatever it owns, so callers must not touch
// it afterwards. The id is the position plus one: the third item, at position 2, gets 3.
bool CMenuBase::Insert(MENUITEMINFOA& info, CItemData* data)
{
  int const position = CountItems();
  if (data)
    info.dwItemData = reinterpret_cast<ULONG_PTR>(data);
  if (!(info.fType & MFT_SEPARATOR))
    info.wID = static_cast<UINT>(position) + 1;
  if (InsertMenuItemA(m_handle, static_cast<UINT>(position), TRUE, &info))
    return true;
  delete data;
  return false;
}

void CMenuBase::AddItem(char const* text)
{
  MENUITEMINFOA info = NewItemInfo(MIIM_ID | MIIM_DATA | MIIM_STRING | MIIM_FTYPE);
  info.fType = MFT_STRING;
  info.dwTypeData = const_cast<char*>(text ? text : "");
  info.cch = static_cast<UINT>(std::strlen(info.dwTypeData));
  Insert(info, new CItemData(this, CountItems(), nullptr, 0, nullptr, 0));
}

void CMenuBase::AddActionItem(IConstAction* action, int ownership)
{
  if (!action)
    return;
  int const position = CountItems();
  DataModel::IConstObjectInfo const* description = action->GetInfo();
  char const* name = description ? description->GetName() : nullptr;
  MENUITEMINFOA info = NewItemInfo(MIIM_ID | MIIM_DATA | MIIM_STRING | MIIM_FTYPE | MIIM_BITMAP);
  info.fType = MFT_STRING;
  info.dwTypeData = const_cast<char*>(name ? name : "");
  info.cch = static_cast<UINT>(std::strlen(info.dwTypeData));
  // The item must exist before it can be greyed, and after a failed Insert an owned action is
  // already gone.
  if (Insert(info, new CItemData(this, position, action, ownership, nullptr, 0)))
    SetItemEnabled(position, action->IsEnabled());
}

void CMenuBase::AddSeparator()
{
  MENUITEMINFOA info = NewItemInfo(MIIM_DATA | MIIM_FTYPE);
  info.fType = MFT_SEPARATOR;
  Insert(info, nullptr);
}

void CMenuBase::AddSubMenu(IMenu* submenu, int ownership)
{
  if (!submenu)
    return;
  MENUITEMINFOA info = NewItemInfo(MIIM_ID | MIIM_DATA | MIIM_STRING | MIIM_FTYPE | MIIM_BITMAP | MIIM_SUBMENU);
  info.fType = MFT_STRING;
  char const* caption = submenu->GetCaption();
  info.dwTypeData = const_cast<char*>(caption ? caption : "");
  info.cch = static_cast<UINT>(std::strlen(info.dwTypeData));
  info.hSubMenu = submenu->GetHandle();
  Insert(info, new CItemData(this, CountItems(), nullptr, 0, submenu, ownership));
}

// Goes from the last item down so that removals do not shift the positions still to visit.
void CMenuBase::Clear(bool clearSubmenus)
{
  for (int position = CountItems() - 1; position >= 0; --position) {
    MENUITEMINFOA info = NewItemInfo(MIIM_DATA);
    CItemData* data = nullptr;
    if (GetMenuItemInfoA(m_handle, static_cast<UINT>(position), TRUE, &info))
      data = CItemData::FromItemData(info.dwItemData);
    // Must precede the delete below, which frees an owned submenu.
    if (data && clearSubmenus && data->GetSubmenu())
      data->GetSubmenu()->Clear(true);
    // Out of the menu first, so that it never holds the handle of a submenu already freed.
    RemoveMenu(m_handle, static_cast<UINT>(position), MF_BYPOSITION);
    delete data;
  }
}

void CMenuBase::SetItemChecked(int position, bool checked)
{
  MENUITEMINFOA info = NewItemInfo(MIIM_STATE);
  if (!GetMenuItemInfoA(m_handle, static_cast<UINT>(position), TRUE, &info))
    return;
  // The state is read first so that the other flags, such as greyed, survive the write.
  info.fState = checked ? (info.fState | MFS_CHECKED) : (info.fState & ~MFS_CHECKED);
  SetMenuItemInfoA(m_handle, static_cast<UINT>(position), TRUE, &info);
}

void CMenuBase::SetItemEnabled(int position, bool enabled)
{
  MENUITEMINFOA info = NewItemInfo(MIIM_STATE);
  if (!GetMenuItemInfoA(m_handle, static_cast<UINT>(position), TRUE, &info))
    return;
  info.fState = enabled ? (info.fState & ~MFS_GRAYED) : (info.fState | MFS_GRAYED);
  SetMenuItemInfoA(m_handle, static_cast<UINT>(position), TRUE, &info);
}

// Returns the position chosen, or -1 when the message is not a menu command or the item has no
// live record, as with a separator. The position counts within the menu named by the message,
// which can be a submenu. An item without an action returns its position and nothing runs.
int CMenuBase::HandleMenuCommand(MSG const& message)
{
  if (message.message != WM_MENUCOMMAND)
    return -1;
  UINT const position = static_cast<UINT>(message.wParam);
  HMENU const menu = reinterpret_cast<HMENU>(message.lParam);
  MENUITEMINFOA info = NewItemInfo(MIIM_DATA);
  // A position above 0x7FFFFFFF would turn negative as an int and blur with the -1 result.
  if (position > 0x7FFFFFFF || !GetMenuItemInfoA(menu, position, TRUE, &info))
    return -1;
  CItemData* data = CItemData::FromItemData(info.dwItemData);
  if (!data)
    return -1;
  if (IConstAction* action = data->GetAction())
    action->Execute();
  return static_cast<int>(position);
}

}  // namespace GUI
}  // namespace Orchid
