/*
 * Stores and restores the single double behind each of the three constant classes, passing the
 * stream's own success result straight back to the caller.
 */
#include "Orchid/Math/Constant.h"

namespace Orchid {
namespace Math {

namespace {
// Writing and reading share this key across the three classes, so changing it would stop existing
// data from being read.
const char kValueEntry[] = "value";
}

bool CConstant::SerializeTo(Serialization::IWriteDataStream& stream) const
{
  return stream.WriteDouble(kValueEntry, value);
}

bool CConstant::DeSerializeFrom(const Serialization::IReadDataStream& stream)
{
  return stream.ReadDouble(kValueEntry, value);
}

bool CConstantFunction::SerializeTo(Serialization::IWriteDataStream& stream) const
{
  return stream.WriteDouble(kValueEntry, value);
}

bool CConstantFunction::DeSerializeFrom(const Serialization::IReadDataStream& stream)
{
  return stream.ReadDouble(kValueEntry, value);
}

bool CConstantBinaryFunction::SerializeTo(Serialization::IWriteDataStream& stream) const
{
  return stream.WriteDouble(kValueEntry, value);
}

bool CConstantBinaryFunction::DeSerializeFrom(const Serialization::IReadDataStream& stream)
{
  return stream.ReadDouble(kValueEntry, value);
}

}  // namespace Math
}  // namespace Orchid
