// A thread that runs one owned command.
#pragma once

#include "Orchid/Core/Command.h"
#include "Orchid/Core/Ownership.h"
#include "Orchid/System/Thread.h"

namespace Orchid {
namespace System {

class CCommandThread : public CThread
{
public:
  // Takes ownership of the command. The thread executes it and ends with exit code 0.
  explicit CCommandThread(Core::ICommand* command);
  // Deletes the command; the thread must have ended.
  ~CCommandThread() override;

private:
  static bool RunCommand(void* self);

  Core::TOwnership<Core::ICommand> m_command;
};

}  // namespace System
}  // namespace Orchid
