// Observable curves (functions of one variable) with a description: read-only and writable.
#pragma once

#include "Orchid/DataModel/Objects/CaptureFunction.h"
#include "Orchid/DataModel/Objects/CurveInfo.h"
#include "Orchid/Math/Function.h"
#include "Orchid/Math/IFunction.h"

namespace Orchid {
namespace DataModel {
namespace Objects {

class CConstCaptureCurve
    : public TConstCaptureFunction<Math::IFunction, IConstCurveInfo, CCurveInfo, &Math::GetSharedIdentityFunction>
{
public:
  // A null curve gives an owned identity, f(x) = x.
  CConstCaptureCurve(Math::IFunction const* curve, bool owned);
};

class CCaptureCurve : public CConstCaptureCurve, public virtual TICaptureObject<Math::IFunction const&, IConstCurveInfo>
{
public:
  // Holds an owned identity.
  CCaptureCurve();

  // Stores an owned clone and notifies on every call.
  void SetValue(Math::IFunction const& curve) override;
  void BeginCapture() override;
  void EndCapture() override;
};

}  // namespace Objects
}  // namespace DataModel
}  // namespace Orchid
