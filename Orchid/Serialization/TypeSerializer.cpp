#include "Orchid/Serialization/TypeSerializer.h"

namespace Orchid {
namespace Serialization {

bool CTypeSerializer::Serialize(IWriteDataStream& stream, const char* name, const ITypeSerializable* object)
{
  return stream.WriteObject(name, CTypeSerializer(object));
}

bool CTypeSerializer::SerializeTo(IWriteDataStream& stream) const
{
  const bool isNull = m_object == nullptr;
  if (!stream.WriteBool("isNull", isNull))
    return false;
  if (isNull)
    return true;
  const char* typeId = m_object->GetTypeId();
  // A class without a type id cannot be recreated; the reader fails at "type".
  if (typeId == nullptr)
    return true;
  if (!stream.WriteString("type", typeId))
    return false;
  return stream.WriteObject("content", *m_object);
}

}  // namespace Serialization
}  // namespace Orchid
