// A set of named text attributes stored as the Int "count" and one Object per pair under its
// decimal index ("0", "1", ...), each holding the strings "name" and "value".
#pragma once

#include "Orchid/Containers/NamedAttributes.h"
#include "Orchid/Serialization/Serializable.h"

namespace Orchid {
namespace Serialization {

// The result is true only when the count and every pair were written.
class CNamedAttributesSerializer : public ISerialize
{
public:
  explicit CNamedAttributesSerializer(const Containers::IConstNamedAttributes& attributes) : m_attributes(attributes) {}

  bool SerializeTo(IWriteDataStream& stream) const override;

private:
  const Containers::IConstNamedAttributes& m_attributes;
};

// Replaces the target's attributes with the stored pairs when every pair was read; a missing,
// negative or implausible count, or the first pair that cannot be read, is a failed read that
// leaves the target as it was.
class CNamedAttributesDeSerializer : public IDeSerialize
{
public:
  explicit CNamedAttributesDeSerializer(Containers::INamedAttributes& attributes) : m_attributes(attributes) {}

  bool DeSerializeFrom(const IReadDataStream& stream) override;

private:
  Containers::INamedAttributes& m_attributes;
};

}  // namespace Serialization
}  // namespace Orchid
