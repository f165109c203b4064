// A read-only vector whose elements are picked one by one from other vectors.
#pragma once

#include "Orchid/Containers/Vectors.h"
#include "Orchid/Core/DynamicVector.h"

#include <cstdint>

namespace Orchid {
namespace Containers {

// Element i is entry i's source element at entry i's index; the sources are borrowed.
template <class I>
class TConstVectorMapper : public virtual IConstVector<I>
{
public:
  struct Entry
  {
    IConstVector<I> const* source = nullptr;
    std::int32_t index = 0;
  };

  explicit TConstVectorMapper(std::int32_t count = 0) : entries(count) {}

  std::int32_t GetCount() const override { return entries.GetCount(); }
  I const* GetAt(std::int32_t index) const override
  {
    Entry const& entry = entries[index];
    return entry.source->GetAt(entry.index);
  }

  void SetCount(std::int32_t count) { entries.SetSize(count, true); }
  void SetEntry(std::int32_t index, IConstVector<I> const* source, std::int32_t sourceIndex)
  {
    entries[index].source = source;
    entries[index].index = sourceIndex;
  }
  void Append(IConstVector<I> const* source, std::int32_t sourceIndex)
  {
    Entry entry;
    entry.source = source;
    entry.index = sourceIndex;
    entries.Append(entry);
  }

private:
  Core::TDynamicVector<Entry> entries;
};

}  // namespace Containers
}  // namespace Orchid
