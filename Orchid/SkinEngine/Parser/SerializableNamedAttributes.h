// Makes a named attribute set serialisable in the named-attribute form ("count" and one object
// per pair under its decimal index).
#pragma once

#include "Orchid/Containers/NamedAttributes.h"
#include "Orchid/Serialization/NamedAttributesSerializer.h"
#include "Orchid/Serialization/Serializable.h"

namespace Orchid {
namespace Serialization {

// The set is borrowed and must outlive the wrapper.
class CSerializableNamedAttributes : public virtual ISerializable
{
public:
  explicit CSerializableNamedAttributes(Containers::INamedAttributes& attributes)
      : m_serializer(attributes), m_deSerializer(attributes)
  {
  }

  bool SerializeTo(IWriteDataStream& stream) const override { return m_serializer.SerializeTo(stream); }
  bool DeSerializeFrom(IReadDataStream const& stream) override { return m_deSerializer.DeSerializeFrom(stream); }

private:
  CNamedAttributesSerializer m_serializer;
  CNamedAttributesDeSerializer m_deSerializer;
};

}  // namespace Serialization
}  // namespace Orchid
