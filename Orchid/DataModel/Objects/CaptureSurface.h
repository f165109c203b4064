// Observable surfaces (functions of two variables) with a description: read-only and writable.
#pragma once

#include "Orchid/DataModel/Objects/CaptureFunction.h"
#include "Orchid/DataModel/Objects/SurfaceInfo.h"
#include "Orchid/Math/Function.h"
#include "Orchid/Math/IBinaryFunction.h"

namespace Orchid {
namespace DataModel {
namespace Objects {

class CConstCaptureSurface : public TConstCaptureFunction<Math::IBinaryFunction, IConstSurfaceInfo, CSurfaceInfo,
                                                          &Math::GetSharedAverageFunction>
{
public:
  // A null surface gives an owned average, f(x, y) = (x + y) / 2.
  CConstCaptureSurface(Math::IBinaryFunction const* surface, bool owned);
};

class CCaptureSurface : public CConstCaptureSurface,
                        public virtual TICaptureObject<Math::IBinaryFunction const&, IConstSurfaceInfo>
{
public:
  // Holds an owned average.
  CCaptureSurface();

  // Stores an owned clone and notifies on every call.
  void SetValue(Math::IBinaryFunction const& surface) override;
  void BeginCapture() override;
  void EndCapture() override;
};

}  // namespace Objects
}  // namespace DataModel
}  // namespace Orchid
