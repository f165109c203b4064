// A parameter that follows another parameter through a mapping function, plainly or over the
// two ranges normalised, mirrored (reverse), or by the mapped difference of the source's steps.
#pragma once

#include "Orchid/Core/EventProvider.h"
#include "Orchid/Core/Ownership.h"
#include "Orchid/DataModel/Objects/CaptureObjectLink.h"
#include "Orchid/DataModel/Objects/ParamInfo.h"
#include "Orchid/Math/IFunction.h"

namespace Orchid {
namespace DataModel {
namespace Objects {

typedef TIConstCaptureObject<double, IConstParamInfo> IConstCaptureParamObject;
typedef TICaptureObject<double, IConstParamInfo> ICaptureParamObject;

class CCaptureParamLink : public TCaptureObjectLink<IConstCaptureParamObject, ICaptureParamObject>,
                          public virtual IReverse
{
public:
  // Identity mapping, all modes off; subscribed to the source when one is given.
  explicit CCaptureParamLink(IConstCaptureParamObject* source = nullptr);
  ~CCaptureParamLink() override;

  // The setters below push directly (also while disabled or paused) unless triggered on modify.
  void SetReverse(bool reverse) override;
  bool IsReverse() const override { return m_reverse; }
  Core::IEventProvider* GetReverseChangedEvents() const override { return &m_reverseChangedEvents; }

  void SetNormalized(bool normalized);
  bool IsNormalized() const { return m_normalized; }
  // Pushes only when switching the mode off.
  void SetDiffMode(bool diffMode);
  bool IsDiffMode() const { return m_diffMode; }

  // Takes ownership of the function (null keeps the link without mapping: values pass as they
  // are).
  void SetMappingFunction(Math::IFunction* function);
  // Holds the shared `curve` function of the response-curve type, not owned.
  void SetResponseCurve(int curveType);
  Math::IFunction const* GetMappingFunction() const { return m_function.Get(); }

  // The value that the target receives for source value x.
  double MapValue(double x) const;
  double GetLastSourceValue() const { return m_lastSourceValue; }

protected:
  void Transfer() override;
  void OnEnabled() override;

private:
  double Map(double x) const;

  Core::TOwnership<Math::IFunction> m_function;
  bool m_reverse = false;
  mutable Core::CEventProvider m_reverseChangedEvents;
  bool m_normalized = false;
  bool m_diffMode = false;
  double m_lastSourceValue = 0.0;
};

}  // namespace Objects
}  // namespace DataModel
}  // namespace Orchid
