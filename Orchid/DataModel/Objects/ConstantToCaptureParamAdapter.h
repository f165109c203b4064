// A constant presented as a read-only parameter: every read asks the constant again.
#pragma once

#include "Orchid/Core/EventProvider.h"
#include "Orchid/Core/Ownership.h"
#include "Orchid/DataModel/Objects/CaptureInterfaces.h"
#include "Orchid/DataModel/Objects/ParamInfo.h"
#include "Orchid/Math/IConstant.h"

namespace Orchid {
namespace DataModel {
namespace Objects {

class CConstantToCaptureParamAdapter : public virtual TIConstCaptureObject<double, IConstParamInfo>
{
public:
  // The constant is borrowed unless owned is true; null gives an owned constant 0.
  explicit CConstantToCaptureParamAdapter(Math::IConstant const* constant, bool owned = false);
  CConstantToCaptureParamAdapter(CConstantToCaptureParamAdapter const&) = delete;
  CConstantToCaptureParamAdapter& operator=(CConstantToCaptureParamAdapter const&) = delete;

  Core::IEventProvider* GetValueChangedEvents() const override { return &m_valueChangedEvents; }
  double GetValue() const override { return m_constant->GetValue(); }
  Core::IEventProvider* GetBeginCaptureEvents() const override { return &m_beginCaptureEvents; }
  Core::IEventProvider* GetEndCaptureEvents() const override { return &m_endCaptureEvents; }
  bool IsCaptured() const override { return m_captured; }
  IConstParamInfo const* GetInfo() const override { return &info; }
  IConstParamInfo const* GetInfo() override { return &info; }

  // Real, empty texts, range 0..0; the owner configures it.
  CParamInfo info;

protected:
  Core::TOwnershipWithClone<Math::IConstant const> m_constant;
  bool m_captured = false;
  mutable Core::CEventProvider m_valueChangedEvents;
  mutable Core::CEventProvider m_beginCaptureEvents;
  mutable Core::CEventProvider m_endCaptureEvents;
};

}  // namespace Objects
}  // namespace DataModel
}  // namespace Orchid
