// Capture state of a cross-thread proxy: the state last seen on the source thread and the one
// published on the destination thread, with the destination's begin and end events.
#pragma once

#include "Orchid/Core/EventProvider.h"

#include <atomic>

namespace Orchid {
namespace DataModel {

class CProxyCaptureState
{
public:
  Core::IEventProvider* GetBeginEvents() const { return &m_beginEvents; }
  Core::IEventProvider* GetEndEvents() const { return &m_endEvents; }
  bool IsCaptured() const { return m_published.load(std::memory_order_relaxed); }

  // Source thread, while the destination waits for the connection.
  void Connect(bool captured)
  {
    m_published.store(captured, std::memory_order_relaxed);
    m_source.store(captured, std::memory_order_relaxed);
  }

  // Source thread: records the source's state; true when the destination must publish it.
  bool OnSourceBegin()
  {
    m_source.store(true);
    return !m_published.load();
  }

  bool OnSourceEnd()
  {
    m_source.store(false);
    return m_published.load();
  }

  // Destination thread: publishes the state last seen on the source thread.
  // The source thread stores its state before it reads the published one, and this stores the
  // published state before it reads the source's again (sequentially consistent), so a gesture
  // that the source ends while this runs is either posted again or seen by the next pass.
  void Publish()
  {
    for (;;) {
      const bool captured = m_source.load();
      if (captured == m_published.load())
        return;
      m_published.store(captured);
      Notify(captured);
    }
  }

  // Destination thread: a gesture begun or ended through the proxy; answers the previous state.
  bool Exchange(bool captured) { return m_published.exchange(captured); }

  void Notify(bool captured) const
  {
    if (captured)
      m_beginEvents.Notify();
    else
      m_endEvents.Notify();
  }

private:
  mutable Core::CEventProvider m_beginEvents;
  mutable Core::CEventProvider m_endEvents;
  std::atomic<bool> m_published{false};
  std::atomic<bool> m_source{false};
};

}  // namespace DataModel
}  // namespace Orchid
