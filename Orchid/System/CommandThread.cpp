/*
 * Gives the thread a static entry with the object as its argument; each start executes the
 * command, if there is one.
 */
#include "Orchid/System/CommandThread.h"

namespace Orchid {
namespace System {

CCommandThread::CCommandThread(Core::ICommand* command) : m_command(command, 1)
{
  SetEntry(&CCommandThread::RunCommand, this);
}

CCommandThread::~CCommandThread() {}

bool CCommandThread::RunCommand(void* self)
{
  CCommandThread* thread = static_cast<CCommandThread*>(self);
  if (thread->m_command)
    thread->m_command->Execute();
  return false;
}

}  // namespace System
}  // namespace Orchid
