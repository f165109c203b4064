// A holder of a reference-counted process-wide instance: the first holder to acquire creates
// it, the last to release deletes it. Acquisition and release are serialised by one lock.
#pragma once

#include "Orchid/System/Lock.h"

namespace Orchid {
namespace System {

template <class T, class L>
class TSingletonInstance
{
public:
  TSingletonInstance() : m_acquired(false), m_instance(nullptr) {}
  ~TSingletonInstance()
  {
    if (!m_acquired)
      return;
    T* last = nullptr;
    {
      CAutoLock lock(&TheLock());
      if (--Count() == 0) {
        last = Shared();
        Shared() = nullptr;
      }
    }
    // Deleted outside the lock: a loop thread stopping may itself need to acquire.
    delete last;
  }
  TSingletonInstance(const TSingletonInstance&) = delete;
  TSingletonInstance& operator=(const TSingletonInstance&) = delete;

  T* GetInstance()
  {
    if (m_acquired)
      return m_instance;
    CAutoLock lock(&TheLock());
    m_acquired = true;
    if (Count()++ == 0)
      Shared() = new T;
    m_instance = Shared();
    return m_instance;
  }

  // The number of holders that acquired; for tests.
  static int GetReferenceCount()
  {
    CAutoLock lock(&TheLock());
    return Count();
  }

private:
  static L& TheLock()
  {
    static L lock;
    return lock;
  }
  static T*& Shared()
  {
    static T* shared = nullptr;
    return shared;
  }
  static int& Count()
  {
    static int count = 0;
    return count;
  }

  bool m_acquired;
  T* m_instance;
};

}  // namespace System
}  // namespace Orchid
