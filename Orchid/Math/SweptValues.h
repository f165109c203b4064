// The recent past of a changing number as a curve of time: a ring of time-stamped values whose
// argument is a time offset in seconds from the newest point (0 the newest value, -2 the value
// two seconds earlier, interpolated between points).
#pragma once

#include "Orchid/Math/IFunction.h"
#include "Orchid/Math/MathIds.h"
#include "Orchid/Math/SweptHistory.h"

#include <cstdint>

namespace Orchid {
namespace Math {

class CSweptValues : public virtual IFunction
{
public:
  static constexpr const char* kClassId = Ids::CSweptValues;

  // Empty and without capacity.
  CSweptValues();
  CSweptValues(const CSweptValues& other);
  CSweptValues& operator=(const CSweptValues&) = delete;

  // Discards the history and makes room for n points, rounded up to a power of two.
  void SetCapacity(std::int32_t n);
  std::int32_t GetCapacity() const { return ring.GetCapacity(); }
  std::int32_t GetPointsCount() const { return ring.pointsCount; }
  std::int32_t GetCurrentIndex() const { return ring.currentIndex; }
  double GetPointsPerSecond() const { return ring.pointsPerSecond; }

  // Appends a point; false (nothing changes) without capacity or when the time is not later
  // than the newest point's.
  bool AddValue(double time, double value);

  void SetDuration(double seconds) { duration = seconds; }
  double GetDuration() const { return duration; }
  void SetDefaultValue(double value) { defaultValue = value; }
  double GetDefaultValue() const { return defaultValue; }

  // The default where the history has no answer: no point, a single point before 0, or a time
  // at or before the oldest point.
  double Evaluate(double x) const override;
  IFunction* Clone() const override { return new CSweptValues(*this); }
  const char* GetTypeId() const override { return kClassId; }
  bool SerializeTo(Serialization::IWriteDataStream& stream) const override;
  // An inconsistent stored history (rings of different or invalid sizes, indices outside the
  // ring) resets to an empty one with default 0 and fails.
  bool DeSerializeFrom(const Serialization::IReadDataStream& stream) override;

private:
  double ValueAt(std::int32_t unmaskedIndex) const { return values[ring.Slot(unmaskedIndex)]; }

  double defaultValue;
  Core::TDynamicVector<double, Core::CStepGrowthStrategy, Core::TMemoryCopier> values;
  SweptHistory::CRing ring;
  double duration;
};

}  // namespace Math
}  // namespace Orchid
