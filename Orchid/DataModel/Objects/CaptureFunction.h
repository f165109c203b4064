// The shared shape of the curve and surface capture objects: an observable function object with
// a description and a capture state.
#pragma once

#include "Orchid/Core/EventProvider.h"
#include "Orchid/Core/Ownership.h"
#include "Orchid/DataModel/Objects/CaptureInterfaces.h"

namespace Orchid {
namespace DataModel {
namespace Objects {

// F: the function interface; InfoInterface / Info: the description interface and class;
// SharedDefault: the shared function whose clone replaces a null function.
template <class F, class InfoInterface, class Info, F* (*SharedDefault)()>
class TConstCaptureFunction : public virtual TIConstCaptureObject<F const&, InfoInterface>
{
public:
  // Takes the function and the flag; null gives an owned clone of the shared default.
  TConstCaptureFunction(F const* function, bool owned)
      : m_value(function != nullptr ? function : SharedDefault()->Clone(), function == nullptr || owned ? 1 : 0),
        m_captured(false)
  {
  }
  TConstCaptureFunction(TConstCaptureFunction const&) = delete;
  TConstCaptureFunction& operator=(TConstCaptureFunction const&) = delete;

  Core::IEventProvider* GetValueChangedEvents() const override { return &m_valueChangedEvents; }
  F const& GetValue() const override { return *m_value.Get(); }
  Core::IEventProvider* GetBeginCaptureEvents() const override { return &m_beginCaptureEvents; }
  Core::IEventProvider* GetEndCaptureEvents() const override { return &m_endCaptureEvents; }
  bool IsCaptured() const override { return m_captured; }
  InfoInterface const* GetInfo() const override { return &info; }
  InfoInterface const* GetInfo() override { return &info; }

  // The description, configured by the owner.
  Info info;

protected:
  // A clone of `function` becomes the owned value (taken before the old one is destroyed, so
  // the current value may be passed); then the value-changed events fire.
  void StoreClone(F const& function)
  {
    F* clone = function.Clone();
    m_value.Set(clone, 1);
    m_valueChangedEvents.Notify();
  }

  void Begin()
  {
    if (m_captured)
      return;
    m_captured = true;
    m_beginCaptureEvents.Notify();
  }

  void End()
  {
    if (!m_captured)
      return;
    m_captured = false;
    m_endCaptureEvents.Notify();
  }

  Core::TOwnershipWithClone<F const> m_value;
  mutable Core::CEventProvider m_valueChangedEvents;
  mutable Core::CEventProvider m_beginCaptureEvents;
  mutable Core::CEventProvider m_endCaptureEvents;
  bool m_captured;
};

}  // namespace Objects
}  // namespace DataModel
}  // namespace Orchid
