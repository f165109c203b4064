/*
 * Wraps a deferred command so that the messages it causes carry a place: the dictionary's log is
 * swapped for a prefixing one just for the length of the inner call.
 */
#include "Orchid/SkinEngine/Model/Reader/LocatedCommand.h"

namespace Orchid {
namespace SkinEngine {

void CPrefixedLog::AddMessage(int kind, char const* text, std::uint32_t level)
{
  const std::string message = m_prefix + (text ? text : "");
  m_target.AddMessage(kind, message.c_str(), level);
}

CLocatedCommand::CLocatedCommand(Core::TIReturnCommand<bool>* inner, ISkinDynamicObjectsDictionary* dictionary,
                                 std::string prefix, Core::IMessageLog* target)
    : m_inner(inner), m_dictionary(dictionary), m_prefix(std::move(prefix)), m_target(target)
{
}

bool CLocatedCommand::Execute()
{
  if (!m_inner)
    return false;
  Core::IMessageLog* own = m_dictionary ? m_dictionary->GetAttachedObject() : nullptr;
  Core::IMessageLog* target = m_target ? m_target : own;
  // Without a log or a dictionary there is nothing to swap, so the command runs plainly.
  if (!target || !m_dictionary)
    return m_inner->Execute();
  CPrefixedLog located(*target, m_prefix);
  m_dictionary->ExchangeAttachedObject(&located);
  const bool result = m_inner->Execute();
  // The old log must go back before the local one is destroyed, or the dictionary would keep a
  // dangling pointer.
  m_dictionary->ExchangeAttachedObject(own);
  return result;
}

}  // namespace SkinEngine
}  // namespace Orchid
