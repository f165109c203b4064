// The recent past of a changing curve as a surface: a ring of time-stamped curves; the first
// argument is the time offset in seconds from the newest curve, the second is handed to the
// curves, and neighbouring curves are blended by time.
#pragma once

#include "Orchid/Math/IBinaryFunction.h"
#include "Orchid/Math/IFunction.h"
#include "Orchid/Math/MathIds.h"
#include "Orchid/Math/SweptHistory.h"

#include <cstdint>

namespace Orchid {
namespace Math {

class CSweptCurvesFunction : public virtual IBinaryFunction
{
public:
  static constexpr const char* kClassId = Ids::CSweptCurvesFunction;

  // Empty, without capacity, over a constant-0 default curve.
  CSweptCurvesFunction();
  CSweptCurvesFunction(const CSweptCurvesFunction& other);
  CSweptCurvesFunction& operator=(const CSweptCurvesFunction&) = delete;
  ~CSweptCurvesFunction() override;

  // Deletes every curve and makes room for n curves, rounded up to a power of two.
  void SetCapacity(std::int32_t n);
  std::int32_t GetCapacity() const { return ring.GetCapacity(); }
  std::int32_t GetPointsCount() const { return ring.pointsCount; }
  double GetPointsPerSecond() const { return ring.pointsPerSecond; }

  // Stores a clone of the curve; the caller keeps its own. False (nothing changes) without
  // capacity or when the time is not later than the newest curve's.
  bool AddCurve(const IFunction& curve, double time);

  void SetDuration(double seconds) { duration = seconds; }
  double GetDuration() const { return duration; }
  // Replaces the default curve by a clone of the given one.
  void SetDefaultFunction(const IFunction& function);
  const IFunction& GetDefaultFunction() const { return *defaultFunction; }

  double Evaluate(double x, double y) const override;
  IBinaryFunction* Clone() const override { return new CSweptCurvesFunction(*this); }
  const char* GetTypeId() const override { return kClassId; }
  bool SerializeTo(Serialization::IWriteDataStream& stream) const override;
  // An inconsistent stored history (rings of different or invalid sizes, indices outside the
  // ring, a missing default curve or a missing curve among the valid points) is deleted and
  // reset to an empty one over a constant-0 default, and the read fails.
  bool DeSerializeFrom(const Serialization::IReadDataStream& stream) override;

private:
  void DeleteCurves();
  const IFunction& CurveAt(std::int32_t unmaskedIndex) const { return *curves[ring.Slot(unmaskedIndex)]; }

  IFunction* defaultFunction;                                                                      // owned, never null
  Core::TDynamicVector<IFunction*, Core::CStepGrowthStrategy, Core::TEqualOperatorCopier> curves;  // owned
  SweptHistory::CRing ring;
  double duration;
};

}  // namespace Math
}  // namespace Orchid
