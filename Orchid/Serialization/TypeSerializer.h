// Writes a runtime-typed member as "isNull", "type" (its class id) and "content".
#pragma once

#include "Orchid/Serialization/Serializable.h"

namespace Orchid {
namespace Serialization {

class CTypeSerializer : public ISerialize
{
public:
  explicit CTypeSerializer(const ITypeSerializable* object = nullptr) : m_object(object) {}

  // Writes the member as one nested entry named name.
  static bool Serialize(IWriteDataStream& stream, const char* name, const ITypeSerializable* object);

  bool SerializeTo(IWriteDataStream& stream) const override;

  const ITypeSerializable* GetObject() const { return m_object; }
  void SetObject(const ITypeSerializable* object) { m_object = object; }

private:
  const ITypeSerializable* m_object;  // not owned, may be null
};

}  // namespace Serialization
}  // namespace Orchid
