// Fixed class ids of the serialization module. They are written into stored data: never change
// them.
#pragma once

namespace Orchid {
namespace Serialization {
namespace Ids {

inline constexpr char kDataBufferClassId[] = "{6C1E0F52-9A3B-4D27-B8E4-2F05A7D9C3E1}";

}  // namespace Ids
}  // namespace Serialization
}  // namespace Orchid
