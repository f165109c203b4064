// Runs a command at every notification of an event provider until it is disconnected. Used for
// the scripts a skin attaches to parameter changes; the skin model disconnects it.
#pragma once

#include "Orchid/Core/Command.h"
#include "Orchid/Core/Disconnect.h"
#include "Orchid/Core/EventProvider.h"

class CEventConnector : public virtual Orchid::Core::IDisconnect
{
public:
  // Neither is owned. Registers the command with the provider at once.
  CEventConnector(Orchid::Core::IEventProvider* provider, Orchid::Core::ICommand* command);
  CEventConnector(CEventConnector const&) = delete;
  CEventConnector& operator=(CEventConnector const&) = delete;

  // Unregisters the command; later calls do nothing.
  void Disconnect() override;

  // Does not unregister: the provider may be gone by then. Disconnect first.
  ~CEventConnector() override = default;

  bool IsConnected() const { return m_provider != nullptr; }

private:
  Orchid::Core::IEventProvider* m_provider;  // not owned; null once disconnected
  Orchid::Core::ICommand* m_command;         // not owned
};
