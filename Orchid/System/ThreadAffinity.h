// The thread an object's members must run on (its GUI thread, say): remembered when the object
// is bound to it, and checked at the entry of those members, in debug builds through assert:
//   assert(m_guiThread.IsCurrent() && "the window members run on the GUI thread");
#pragma once

#include "win32/Threads.h"

#include <atomic>

namespace Orchid {
namespace System {

class CThreadAffinity
{
public:
  // Binds to the calling thread, replacing an earlier binding.
  void BindToCurrentThread() { m_thread.store(GetCurrentThreadId(), std::memory_order_relaxed); }
  bool IsBound() const { return m_thread.load(std::memory_order_relaxed) != 0; }
  // True on the bound thread, and on any thread while unbound.
  bool IsCurrent() const
  {
    const DWORD thread = m_thread.load(std::memory_order_relaxed);
    return thread == 0 || thread == GetCurrentThreadId();
  }
  // True only on the bound thread.
  bool IsBoundToCurrent() const
  {
    const DWORD thread = m_thread.load(std::memory_order_relaxed);
    return thread != 0 && thread == GetCurrentThreadId();
  }

private:
  // 0 while unbound: no thread has that id.
  std::atomic<DWORD> m_thread{0};
};

}  // namespace System
}  // namespace Orchid
