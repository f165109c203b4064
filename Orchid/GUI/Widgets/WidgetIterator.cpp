/*
 * Asks the window manager for the current child's neighbour on each move and keeps no list, so
 * z-order changes between steps affect the walk.
 */
#include "Orchid/GUI/Widgets/WidgetIterator.h"

#include "Orchid/GUI/Widgets/WidgetAdapter.h"

namespace Orchid {
namespace GUI {

void CWidgetIterator::ToFirst()
{
  HWND parent = m_parent.GetHandle();
  m_current = parent ? CWidgetAdapter::FromWindow(GetWindow(parent, GW_CHILD)) : nullptr;
}

void CWidgetIterator::Next() { Step(GW_HWNDNEXT); }

void CWidgetIterator::ToLast()
{
  // GW_HWNDLAST needs some sibling to start from; the first child serves.
  ToFirst();
  if (m_current)
    m_current = CWidgetAdapter::FromWindow(GetWindow(m_current->GetHandle(), GW_HWNDLAST));
}

void CWidgetIterator::Previous() { Step(GW_HWNDPREV); }

void CWidgetIterator::Step(UINT direction)
{
  if (m_current)
    m_current = CWidgetAdapter::FromWindow(GetWindow(m_current->GetHandle(), direction));
}

}  // namespace GUI
}  // namespace Orchid
