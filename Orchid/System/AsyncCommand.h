// A member function turned into a command that posts itself to an invoker, so the member runs
// on the invoker's thread.
#pragma once

#include "Orchid/Core/Command.h"
#include "Orchid/System/ThreadInvoker.h"

namespace Orchid {
namespace System {

// The object must outlive every run still queued on the invoker.
template <class T>
class TAsyncCommand : public virtual Core::ICommand
{
public:
  TAsyncCommand(IThreadInvoker* invoker, T* object, typename Core::TCommand<T>::Member member)
      : m_invoker(invoker), m_command(object, member)
  {
  }

  void Execute() override { m_invoker->PostCommand(&m_command, false); }

private:
  IThreadInvoker* m_invoker;
  Core::TCommand<T> m_command;
};

}  // namespace System
}  // namespace Orchid
