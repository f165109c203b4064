/*
 * Records a number over time in two parallel rings, the values here and their times in the ring
 * member, and interpolates linearly between neighbouring points. The ring decides which slot a new
 * point takes and which interval a query falls in; this class supplies the values and the default.
 * SetCapacity or a successful read must come before AddValue, since a new object has no slots.
 */
#include "Orchid/Math/SweptValues.h"

#include "Orchid/Serialization/VectorSerializer.h"

namespace Orchid {
namespace Math {

CSweptValues::CSweptValues() : defaultValue(0.0), duration(0.0) {}

CSweptValues::CSweptValues(const CSweptValues& other)
    : defaultValue(other.defaultValue), values(other.values), ring(other.ring), duration(other.duration)
{
}

void CSweptValues::SetCapacity(std::int32_t n)
{
  const std::int32_t capacity = SweptHistory::RoundCapacity(n);
  ring.Reset(capacity);
  values.SetSize(0, true);
  values.SetSize(capacity, true);
  for (std::int32_t i = 0; i < capacity; ++i)
    values[i] = 0.0;
}

bool CSweptValues::AddValue(double time, double value)
{
  // Equal sizes guarantee that the slot Append returns is also valid in `values`; the test comes
  // first because Append already changes the ring.
  if (values.GetCount() != ring.GetCapacity())
    return false;
  const std::int32_t slot = ring.Append(time);
  if (slot < 0)
    return false;
  values[slot] = value;
  return true;
}

double CSweptValues::Evaluate(double x) const
{
  if (ring.pointsCount <= 0)
    return defaultValue;
  // Offsets at or past the newest point give its value; nothing is extrapolated.
  if (x >= 0.0)
    return ValueAt(ring.currentIndex);
  if (ring.pointsCount == 1)
    return defaultValue;
  std::int32_t i = 0;
  double fraction = 0.0;
  if (!ring.FindInterval(x, i, fraction))
    return defaultValue;
  const double v0 = ValueAt(i);
  const double v1 = ValueAt(i + 1);
  // With value 4 at time 10 and 8 at time 12, x = -0.5 means time 11.5, so the fraction is 0.75
  // and the result 7.
  return v0 + fraction * (v1 - v0);
}

bool CSweptValues::SerializeTo(Serialization::IWriteDataStream& stream) const
{
  const std::int32_t version = 1;
  bool ok = stream.WriteInt("version", version);
  ok = Serialization::WriteVector(stream, values, "values", "value") && ok;
  ok = Serialization::WriteVector(stream, ring.times, "times", "time") && ok;
  ok = stream.WriteInt("currentIndex", ring.currentIndex) && ok;
  ok = stream.WriteInt("mask", ring.mask) && ok;
  ok = stream.WriteInt("pointsCount", ring.pointsCount) && ok;
  ok = stream.WriteDouble("duration", duration) && ok;
  ok = stream.WriteDouble("pointsPerSecond", ring.pointsPerSecond) && ok;
  ok = stream.WriteDouble("defaultValue", defaultValue) && ok;
  return ok;
}

bool CSweptValues::DeSerializeFrom(const Serialization::IReadDataStream& stream)
{
  values.SetSize(0, true);
  ring.times.SetSize(0, true);

  std::int32_t version = 0;
  bool ok = stream.ReadInt("version", version);
  ok = Serialization::ReadVector(values, stream, "values", "value") && ok;
  ok = Serialization::ReadVector(ring.times, stream, "times", "time") && ok;
  ok = stream.ReadInt("currentIndex", ring.currentIndex) && ok;
  ok = stream.ReadInt("mask", ring.mask) && ok;
  ok = stream.ReadInt("pointsCount", ring.pointsCount) && ok;
  ok = stream.ReadDouble("duration", duration) && ok;
  ok = stream.ReadDouble("pointsPerSecond", ring.pointsPerSecond) && ok;
  ok = stream.ReadDouble("defaultValue", defaultValue) && ok;

  // The indices come from the stream: a mask of 7 over 4 stored values, for example, would let
  // Slot reach past the array.
  if (!ring.IsConsistent(values.GetCount())) {
    values.SetSize(0, true);
    ring.times.SetSize(0, true);
    ring.mask = 0;
    ring.currentIndex = 0;
    ring.pointsCount = 0;
    defaultValue = 0.0;
    return false;
  }
  if (ring.pointsCount == 0)
    ring.currentIndex = -1;
  // This can be false for a history that passed the check, such as when only the duration is
  // missing; the history is then kept.
  return ok;
}

}  // namespace Math
}  // namespace Orchid
