// Periodic commands run on the thread a provider stands for.
#pragma once

#include "Orchid/Core/Command.h"

namespace Orchid {
namespace System {

// Commands are not owned by the provider unless removed with destroy true.
class ITimerProvider
{
public:
  // Registers the command to run every period (milliseconds); registering it again changes
  // its period.
  virtual void AddTimer(int milliseconds, Core::ICommand* command) = 0;
  // Unregisters the command; with destroy true it is deleted.
  virtual void RemoveTimer(Core::ICommand*& command, bool destroy) = 0;
  virtual ~ITimerProvider() {}
};

}  // namespace System
}  // namespace Orchid
