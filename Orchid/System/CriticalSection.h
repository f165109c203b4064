// A re-entrant lock over the operating system's critical section.
#pragma once

#include "Orchid/System/Lock.h"

#include "win32/Sync.h"

namespace Orchid {
namespace System {

// The holding thread may lock again and unlocks as often as it locked.
class CCriticalSection : public virtual ILock
{
public:
  CCriticalSection();
  ~CCriticalSection() override;
  CCriticalSection(const CCriticalSection&) = delete;
  CCriticalSection& operator=(const CCriticalSection&) = delete;

  // Never blocks: true when the section was free or is held by the calling thread already
  // (balance it with Unlock). The audio thread takes locks only this way.
  virtual bool TryEnter();
  void Lock() override;
  void Unlock() override;

private:
  CRITICAL_SECTION m_section;
};

// A flag guarded by its own section: users read and write it while holding the section.
class CLockableBool : public CCriticalSection
{
public:
  CLockableBool() : m_value(false) {}

  bool m_value;
};

}  // namespace System
}  // namespace Orchid
