// Entry names of counted lists: the count under prefix + "Count", item i under prefix + i in
// decimal (no sign, no leading zeros). A null prefix counts as empty.
#pragma once

#include <string>

namespace Orchid {
namespace Serialization {

// The largest item count a reader accepts from a stream; writers never store more.
inline constexpr int kMaxItemCount = 1 << 20;

// True for 0 <= count <= kMaxItemCount.
inline bool IsPlausibleItemCount(int count) { return count >= 0 && count <= kMaxItemCount; }

std::string CountEntryName(const char* prefix);
std::string ItemEntryName(const char* prefix, int index);

}  // namespace Serialization
}  // namespace Orchid
