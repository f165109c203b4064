// An event provider that other threads may use: every operation holds its section, also while
// the listeners run, so a listener must post work to other threads rather than wait for them.
#pragma once

#include "Orchid/Core/EventProvider.h"
#include "Orchid/System/CriticalSection.h"

namespace Orchid {
namespace System {

class CMTEventProvider : public Core::CEventProvider
{
public:
  CMTEventProvider() = default;
  ~CMTEventProvider() override = default;

  void AddListener(Core::ICommand* listener) override
  {
    CAutoLock lock(&m_section);
    Core::CEventProvider::AddListener(listener);
  }
  void RemoveListener(Core::ICommand* listener) override
  {
    CAutoLock lock(&m_section);
    Core::CEventProvider::RemoveListener(listener);
  }
  void RemoveListener(Core::ICommand*& listener, bool destroy) override
  {
    CAutoLock lock(&m_section);
    Core::CEventProvider::RemoveListener(listener, destroy);
  }
  void Notify() override
  {
    CAutoLock lock(&m_section);
    Core::CEventProvider::Notify();
  }

private:
  CCriticalSection m_section;
};

}  // namespace System
}  // namespace Orchid
