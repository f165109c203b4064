/*
 * Converts a linear magnitude to decibels within two limits, and stores and reloads those limits
 * by name.
 */
#include "Orchid/Audio/DSP/Algorithm/TodBFunction.h"

#include <cmath>

namespace Orchid {
namespace Audio {
namespace DSP {
namespace Algorithm {

double CTodBFunction::Evaluate(double x) const
{
  // An input of 0.5 gives about -6.02; zero and negative inputs never reach the logarithm.
  double y = x > 0.0 ? 20.0 * std::log10(x) : mindB;
  if (!(y >= mindB))
    y = mindB;
  if (y > maxdB)
    y = maxdB;
  return y;
}

bool CTodBFunction::SerializeTo(Serialization::IWriteDataStream& stream) const
{
  bool ok = stream.WriteDouble("mindB", mindB);
  // The call stands before && so that the second limit is written even when the first fails.
  ok = stream.WriteDouble("maxdB", maxdB) && ok;
  return ok;
}

bool CTodBFunction::DeSerializeFrom(Serialization::IReadDataStream const& stream)
{
  bool ok = stream.ReadDouble("mindB", mindB);
  ok = stream.ReadDouble("maxdB", maxdB) && ok;
  return ok;
}

}  // namespace Algorithm
}  // namespace DSP
}  // namespace Audio
}  // namespace Orchid
