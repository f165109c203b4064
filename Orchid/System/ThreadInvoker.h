// Running commands on the thread an invoker stands for.
#pragma once

#include "Orchid/Core/Command.h"

namespace Orchid {
namespace System {

class IThreadInvoker
{
public:
  // Runs the command on the invoker's thread and returns after it ran; an owned command is
  // deleted afterwards. True.
  virtual bool SendCommand(Core::ICommand* command, bool owned) = 0;
  // Queues the command to run later on the invoker's thread and returns at once. True.
  virtual bool PostCommand(Core::ICommand* command, bool owned) = 0;
  virtual ~IThreadInvoker() {}
};

}  // namespace System
}  // namespace Orchid
