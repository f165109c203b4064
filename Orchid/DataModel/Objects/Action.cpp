/*
 * Runs a held command behind an enabled flag and tells listeners when the flag flips.
 */
#include "Orchid/DataModel/Objects/Action.h"

namespace Orchid {
namespace DataModel {
namespace Objects {

CAction::CAction(Core::ICommand* command, bool owned) : m_command(command, owned ? 1 : 0), m_enabled(true) {}

void CAction::Execute()
{
  if (m_enabled && m_command)
    m_command->Execute();
}

void CAction::SetEnabled(bool enabled)
{
  if (enabled == m_enabled)
    return;
  // Stored before notifying, so a listener that asks IsEnabled gets the new value.
  m_enabled = enabled;
  m_enableChangedEvents.Notify();
}

}  // namespace Objects
}  // namespace DataModel
}  // namespace Orchid
