// A listener command that counts its calls, attached to one event provider for its lifetime.
#pragma once

#include "Orchid/Core/EventProvider.h"

#include <functional>

namespace DataModelTest {

class CCountingListener : public Orchid::Core::ICommand
{
public:
  explicit CCountingListener(Orchid::Core::IEventProvider* provider, std::function<void()> onCall = nullptr)
      : m_provider(provider), m_onCall(std::move(onCall))
  {
    m_provider->AddListener(this);
  }
  ~CCountingListener() override { m_provider->RemoveListener(this); }
  CCountingListener(CCountingListener const&) = delete;
  CCountingListener& operator=(CCountingListener const&) = delete;

  void Execute() override
  {
    ++count;
    if (m_onCall)
      m_onCall();
  }

  int count = 0;

private:
  Orchid::Core::IEventProvider* m_provider;
  std::function<void()> m_onCall;
};

}  // namespace DataModelTest
