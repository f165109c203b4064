// Captures delimit one user gesture on a value (pressing a knob, dragging a curve point), so that
// listeners can treat the changes made in between as one.
#pragma once

#include "Orchid/Core/EventProvider.h"

namespace Orchid {
namespace Core {

class IConstCapture
{
public:
  virtual IEventProvider* GetBeginCaptureEvents() const = 0;
  virtual IEventProvider* GetEndCaptureEvents() const = 0;
  virtual bool IsCaptured() const = 0;
  virtual ~IConstCapture() = default;
};

class ICapture : public virtual IConstCapture
{
public:
  virtual void BeginCapture() = 0;
  virtual void EndCapture() = 0;
};

// BeginCapture notifies only when not captured yet, EndCapture only when captured; nothing ends
// a capture by itself.
class CCapture : public virtual ICapture
{
public:
  CCapture() = default;
  CCapture(CCapture const& other) : IConstCapture(), ICapture(), m_captured(other.m_captured) {}
  CCapture& operator=(CCapture const& other)
  {
    m_captured = other.m_captured;
    return *this;
  }

  IEventProvider* GetBeginCaptureEvents() const override { return &m_beginEvents; }
  IEventProvider* GetEndCaptureEvents() const override { return &m_endEvents; }
  bool IsCaptured() const override { return m_captured; }

  void BeginCapture() override
  {
    if (m_captured)
      return;
    m_captured = true;
    m_beginEvents.Notify();
  }

  void EndCapture() override
  {
    if (!m_captured)
      return;
    m_captured = false;
    m_endEvents.Notify();
  }

private:
  mutable CEventProvider m_events;  // neither exposed nor notified by the capture operations
  mutable CEventProvider m_beginEvents;
  mutable CEventProvider m_endEvents;
  bool m_captured = false;
};

}  // namespace Core
}  // namespace Orchid
