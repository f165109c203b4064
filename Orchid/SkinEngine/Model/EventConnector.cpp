/*
 * Registers a command with an event provider on construction and unregisters it once in
 * Disconnect; if either pointer is null, the connector starts out disconnected.
 */
#include "Orchid/SkinEngine/Model/EventConnector.h"

CEventConnector::CEventConnector(Orchid::Core::IEventProvider* provider, Orchid::Core::ICommand* command)
    : m_provider(provider && command ? provider : nullptr), m_command(command)
{
  if (m_provider)
    m_provider->AddListener(m_command);
}

void CEventConnector::Disconnect()
{
  if (!m_provider)
    return;
  m_provider->RemoveListener(m_command);
  m_provider = nullptr;
}
