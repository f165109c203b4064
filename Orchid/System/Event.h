// Events threads wait on: manual-reset (stays signalled until reset) and auto-reset (one
// successful wait unsignals it, one Set releases one waiter).
#pragma once

#include "win32/Sync.h"

namespace Orchid {
namespace System {

class CEvent
{
public:
  CEvent();
  virtual ~CEvent();
  CEvent(const CEvent&) = delete;
  CEvent& operator=(const CEvent&) = delete;

  // Each true when the system call succeeded; false for an event whose creation failed.
  bool Set();
  bool Reset();
  // Blocks without time-out until signalled.
  bool Wait();
  // Blocks at most the given milliseconds (-1: no time-out); true when signalled in time.
  bool Wait(int milliseconds);

protected:
  explicit CEvent(bool manualReset);

private:
  HANDLE m_handle;
};

class CWaitableEvent : public CEvent
{
public:
  CWaitableEvent() : CEvent(false) {}
};

}  // namespace System
}  // namespace Orchid
