// How one element of a counted list is written and read: numbers as Double, Float or Int
// entries, serialisable elements as Object entries.
#pragma once

#include "Orchid/Serialization/Serializable.h"

#include <type_traits>

namespace Orchid {
namespace Serialization {
namespace ItemSerialization {

inline bool Write(IWriteDataStream& stream, const char* name, const double& value)
{
  return stream.WriteDouble(name, value);
}

inline bool Write(IWriteDataStream& stream, const char* name, const float& value)
{
  return stream.WriteFloat(name, value);
}

inline bool Write(IWriteDataStream& stream, const char* name, const int& value) { return stream.WriteInt(name, value); }

inline bool Write(IWriteDataStream& stream, const char* name, const ISerialize& object)
{
  return stream.WriteObject(name, object);
}

inline bool Read(const IReadDataStream& stream, const char* name, double& value)
{
  return stream.ReadDouble(name, value);
}

inline bool Read(const IReadDataStream& stream, const char* name, float& value)
{
  return stream.ReadFloat(name, value);
}

inline bool Read(const IReadDataStream& stream, const char* name, int& value) { return stream.ReadInt(name, value); }

inline bool Read(const IReadDataStream& stream, const char* name, IDeSerialize& object)
{
  return stream.ReadObject(name, object);
}

template <class E, class = void>
struct THasDeleteResult : std::false_type
{
};

template <class E>
struct THasDeleteResult<E, std::void_t<decltype(std::declval<E&>().DeleteResult())>> : std::true_type
{
};

// Undoes a successful item read whose result is dropped because a later item failed: readers
// that create objects (TRuntimeDeSerializer) delete what they created.
template <class E>
void Discard(E& item)
{
  if constexpr (THasDeleteResult<E>::value)
    item.DeleteResult();
  else
    (void)item;
}

}  // namespace ItemSerialization
}  // namespace Serialization
}  // namespace Orchid
