// A free-standing observable parameter: a number limited to its description's range, with a
// capture state.
#pragma once

#include "Orchid/Core/EventProvider.h"
#include "Orchid/DataModel/Objects/CaptureInterfaces.h"
#include "Orchid/DataModel/Objects/ParamInfo.h"

namespace Orchid {
namespace DataModel {
namespace Objects {

// The capture state is the Core capture's.
class CCaptureParam : public virtual TICaptureObject<double, IConstParamInfo>, public Core::CCapture
{
public:
  // Real, empty texts, range 0..0; value 0; not captured.
  CCaptureParam();
  CCaptureParam(CCaptureParam const&) = delete;
  CCaptureParam& operator=(CCaptureParam const&) = delete;

  Core::IEventProvider* GetValueChangedEvents() const override { return &m_valueChangedEvents; }
  double GetValue() const override { return m_value; }
  IConstParamInfo const* GetInfo() const override { return &info; }
  IConstParamInfo const* GetInfo() override { return &info; }

  // Limits the value to [min, max] of the description (max wins when min > max), notifies
  // the value-changed events when it changed, then the set events. A NaN is ignored.
  void SetValue(double value) override;

  // Fired at the end of every SetValue that is not ignored, changed or not.
  Core::IEventProvider* GetSetEvents() const { return &m_setEvents; }

  // The description, configured by the owner.
  CParamInfo info;

private:
  double m_value;
  mutable Core::CEventProvider m_valueChangedEvents;
  mutable Core::CEventProvider m_setEvents;
};

}  // namespace Objects
}  // namespace DataModel
}  // namespace Orchid
