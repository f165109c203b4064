// Reading of one runtime-typed member held in an ownership holder.
#pragma once

#include "Orchid/Core/Ownership.h"
#include "Orchid/Serialization/RuntimeDeSerializer.h"
#include "Orchid/Serialization/Serializable.h"
#include "Orchid/Serialization/TypeSerializer.h"

namespace Orchid {
namespace Math {

// Reads the member `name` as interface I. On success the holder owns the new object. When the
// entry is missing, names an unknown type, fails in its content or is stored as null, the holder
// takes `makeFallback()` (owned when `ownFallback`) and the result is false. The previous target
// is deleted only when the holder owned it.
template <class I, class TMakeFallback>
bool ReadMember(const Serialization::IReadDataStream& stream, const char* name, Core::TOwnership<const I>& holder,
                TMakeFallback makeFallback, bool ownFallback)
{
  I* read = nullptr;
  if (Serialization::TRuntimeDeSerializer<I>::DeSerialize(stream, name, read) && read) {
    holder.Set(read, 1);
    return true;
  }
  delete read;
  holder.Set(makeFallback(), ownFallback ? 1 : 0);
  return false;
}

}  // namespace Math
}  // namespace Orchid
