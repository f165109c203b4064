/*
 * Evaluates a surface by blending two neighbouring curves out of a history kept in parallel rings,
 * the curves here and their times in the ring member. AddCurve lets the ring choose a slot and
 * then replaces the curve there, so one slot number describes the same point in both. Evaluate
 * gets the interval and fraction from the ring and applies them to the curves' results at y. A new
 * object has no slots, so SetCapacity or a successful read must come before AddCurve.
 */
#include "Orchid/Math/SweptCurvesFunction.h"

#include "Orchid/Math/Constant.h"
#include "Orchid/Serialization/RuntimeDeSerializer.h"
#include "Orchid/Serialization/TypeSerializer.h"
#include "Orchid/Serialization/VectorSerializer.h"

namespace Orchid {
namespace Math {

CSweptCurvesFunction::CSweptCurvesFunction() : defaultFunction(new CConstantFunction(0.0)), duration(0.0) {}

CSweptCurvesFunction::CSweptCurvesFunction(const CSweptCurvesFunction& other)
    : defaultFunction(other.defaultFunction->Clone()), curves(other.curves.GetCount()), ring(other.ring),
      duration(other.duration)
{
  // Each slot needs its own clone because both objects delete their curves; unfilled slots stay
  // null.
  for (std::int32_t i = 0; i < curves.GetCount(); ++i)
    curves[i] = other.curves[i] ? other.curves[i]->Clone() : nullptr;
}

CSweptCurvesFunction::~CSweptCurvesFunction()
{
  DeleteCurves();
  delete defaultFunction;
}

// Empties both arrays but leaves the ring's mask, index and count alone; the caller must reset or
// reload them before the next evaluation, or Slot would point into empty arrays.
void CSweptCurvesFunction::DeleteCurves()
{
  for (std::int32_t i = 0; i < curves.GetCount(); ++i)
    delete curves[i];
  curves.SetSize(0, true);
  ring.times.SetSize(0, true);
}

void CSweptCurvesFunction::SetCapacity(std::int32_t n)
{
  DeleteCurves();
  const std::int32_t capacity = SweptHistory::RoundCapacity(n);
  ring.Reset(capacity);
  curves.SetSize(capacity, true);
  // AddCurve deletes whatever pointer a slot holds before filling it, so every slot has to start
  // as null.
  for (std::int32_t i = 0; i < capacity; ++i)
    curves[i] = nullptr;
}

bool CSweptCurvesFunction::AddCurve(const IFunction& curve, double time)
{
  if (curves.GetCount() != ring.GetCapacity())
    return false;
  const std::int32_t slot = ring.Append(time);
  if (slot < 0)
    return false;
  // In a full ring this slot holds the oldest curve: with capacity 4 and the newest in slot 3, the
  // next point wraps to slot 0.
  delete curves[slot];
  curves[slot] = curve.Clone();
  return true;
}

void CSweptCurvesFunction::SetDefaultFunction(const IFunction& function)
{
  // Cloning before the delete keeps this correct when the argument is the current default, as
  // returned by GetDefaultFunction.
  IFunction* clone = function.Clone();
  delete defaultFunction;
  defaultFunction = clone;
}

double CSweptCurvesFunction::Evaluate(double x, double y) const
{
  if (ring.pointsCount <= 0)
    return defaultFunction->Evaluate(y);
  if (x >= 0.0)
    return CurveAt(ring.currentIndex).Evaluate(y);
  if (ring.pointsCount == 1)
    return defaultFunction->Evaluate(y);
  std::int32_t i = 0;
  double fraction = 0.0;
  if (!ring.FindInterval(x, i, fraction))
    return defaultFunction->Evaluate(y);
  // The index is unmasked and may be negative after a wrap; with capacity 4, i = -1 reads slot 3
  // and i + 1 reads slot 0.
  const double v0 = CurveAt(i).Evaluate(y);
  const double v1 = CurveAt(i + 1).Evaluate(y);
  return v0 + fraction * (v1 - v0);
}

bool CSweptCurvesFunction::SerializeTo(Serialization::IWriteDataStream& stream) const
{
  Core::TDynamicVector<Serialization::CTypeSerializer> writers(curves.GetCount());
  for (std::int32_t i = 0; i < curves.GetCount(); ++i)
    writers[i].SetObject(curves[i]);
  const std::int32_t version = 1;
  bool ok = stream.WriteInt("version", version);
  ok = Serialization::WriteVector(stream, writers, "values", "value") && ok;
  ok = Serialization::WriteVector(stream, ring.times, "times", "time") && ok;
  ok = stream.WriteInt("currentIndex", ring.currentIndex) && ok;
  ok = stream.WriteInt("mask", ring.mask) && ok;
  ok = stream.WriteInt("pointsCount", ring.pointsCount) && ok;
  ok = stream.WriteDouble("duration", duration) && ok;
  ok = stream.WriteDouble("pointsPerSecond", ring.pointsPerSecond) && ok;
  ok = Serialization::CTypeSerializer::Serialize(stream, "defaultValue", defaultFunction) && ok;
  return ok;
}

bool CSweptCurvesFunction::DeSerializeFrom(const Serialization::IReadDataStream& stream)
{
  DeleteCurves();
  delete defaultFunction;
  // Null lets the check below notice a default curve that was never delivered.
  defaultFunction = nullptr;

  std::int32_t version = 0;
  bool ok = stream.ReadInt("version", version);
  // Every reader holds the curve it created (or null for a stored null); a failed list read
  // deletes what it created.
  Core::TDynamicVector<Serialization::TRuntimeDeSerializer<IFunction>> readers;
  if (Serialization::ReadVector(readers, stream, "values", "value")) {
    curves.SetSize(readers.GetCount(), true);
    for (std::int32_t i = 0; i < readers.GetCount(); ++i)
      curves[i] = readers[i].GetResult();
  } else {
    ok = false;
  }
  ok = Serialization::ReadVector(ring.times, stream, "times", "time") && ok;
  ok = stream.ReadInt("currentIndex", ring.currentIndex) && ok;
  ok = stream.ReadInt("mask", ring.mask) && ok;
  ok = stream.ReadInt("pointsCount", ring.pointsCount) && ok;
  ok = stream.ReadDouble("duration", duration) && ok;
  ok = stream.ReadDouble("pointsPerSecond", ring.pointsPerSecond) && ok;
  ok = Serialization::TRuntimeDeSerializer<IFunction>::DeSerialize(stream, "defaultValue", defaultFunction) && ok;

  bool consistent = defaultFunction != nullptr && ring.IsConsistent(curves.GetCount());
  // Only slots counted as valid must hold a curve, since CurveAt dereferences without a test; the
  // others may be null. The size check comes first, so Slot stays within the array.
  for (std::int32_t k = 0; consistent && k < ring.pointsCount; ++k)
    consistent = curves[ring.Slot(ring.currentIndex - k)] != nullptr;
  if (!consistent) {
    DeleteCurves();
    ring.mask = 0;
    ring.currentIndex = 0;
    ring.pointsCount = 0;
    delete defaultFunction;
    defaultFunction = new CConstantFunction(0.0);
    return false;
  }
  // IsConsistent accepts an empty ring with any index inside it, but Append skips its comparison
  // with the newest time only at -1.
  if (ring.pointsCount == 0)
    ring.currentIndex = -1;
  return ok;
}

}  // namespace Math
}  // namespace Orchid
