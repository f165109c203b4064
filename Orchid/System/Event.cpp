/*
 * Wraps a system event that starts unsignalled. When its creation fails the handle is null, and
 * each operation returns false without a system call.
 */
#include "Orchid/System/Event.h"

namespace Orchid {
namespace System {

CEvent::CEvent() : CEvent(true) {}

CEvent::CEvent(bool manualReset) : m_handle(CreateEventA(nullptr, manualReset ? TRUE : FALSE, FALSE, nullptr)) {}

CEvent::~CEvent()
{
  if (m_handle)
    CloseHandle(m_handle);
}

bool CEvent::Set() { return m_handle && SetEvent(m_handle) != FALSE; }

bool CEvent::Reset() { return m_handle && ResetEvent(m_handle) != FALSE; }

bool CEvent::Wait() { return m_handle && WaitForSingleObject(m_handle, INFINITE) == WAIT_OBJECT_0; }

bool CEvent::Wait(int milliseconds)
{
  if (!m_handle)
    return false;
  // Any negative value waits without time-out; 0 tests the state and returns at once.
  const DWORD timeout = milliseconds < 0 ? INFINITE : static_cast<DWORD>(milliseconds);
  return WaitForSingleObject(m_handle, timeout) == WAIT_OBJECT_0;
}

}  // namespace System
}  // namespace Orchid
