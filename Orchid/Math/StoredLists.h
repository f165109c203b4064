// Readers and writers of the counted lists that function objects store: an Object holding
// prefix + "Count" and one entry per index (prefix + decimal index). Reading never trusts the
// stored count: an implausible count fails, and reading stops at the first item that fails, so
// nothing is allocated for items the stream does not hold.
#pragma once

#include "Orchid/Serialization/EntryNames.h"
#include "Orchid/Serialization/RuntimeDeSerializer.h"
#include "Orchid/Serialization/Serializable.h"
#include "Orchid/Serialization/TypeSerializer.h"

#include <cstdint>
#include <string>
#include <vector>

namespace Orchid {
namespace Math {
namespace StoredLists {

// Writes `count` runtime-typed items (null pointers as "isNull" true) under `name`.
bool WriteTypedItems(Serialization::IWriteDataStream& stream, const char* name, const char* prefix,
                     const Serialization::ITypeSerializable* const* items, std::int32_t count);

// Writes `count` doubles under `name`.
bool WriteDoubles(Serialization::IWriteDataStream& stream, const char* name, const char* prefix,
                  const double* values, std::int32_t count);

// Reads a list of doubles. On success `values` holds exactly the stored count of items.
bool ReadDoubles(const Serialization::IReadDataStream& stream, const char* name, const char* prefix,
                 std::vector<double>& values);

// Reads a list of runtime-typed objects created through the registry as interface I. An item
// stored with "isNull" true gives a null entry. On failure every object read is deleted and
// `items` is left empty.
template <class I>
bool ReadTypedItems(const Serialization::IReadDataStream& stream, const char* name, const char* prefix,
                    std::vector<I*>& items);

// ---------------------------------------------------------------------------------------------

template <class I>
class TTypedItemsReader : public Serialization::IDeSerialize
{
public:
  TTypedItemsReader(const char* prefix, std::vector<I*>& items) : prefix(prefix), items(items) {}

  bool DeSerializeFrom(const Serialization::IReadDataStream& stream) override
  {
    std::int32_t count = 0;
    if (!stream.ReadInt(Serialization::CountEntryName(prefix).c_str(), count) ||
        !Serialization::IsPlausibleItemCount(count))
      return false;
    for (std::int32_t i = 0; i < count; ++i)
    {
      I* item = nullptr;
      if (!Serialization::TRuntimeDeSerializer<I>::DeSerialize(stream, Serialization::ItemEntryName(prefix, i).c_str(), item))
      {
        delete item;
        return false;
      }
      items.push_back(item);
    }
    return true;
  }

private:
  const char* prefix;
  std::vector<I*>& items;
};

template <class I>
bool ReadTypedItems(const Serialization::IReadDataStream& stream, const char* name, const char* prefix,
                    std::vector<I*>& items)
{
  items.clear();
  TTypedItemsReader<I> reader(prefix, items);
  if (stream.ReadObject(name, reader))
    return true;
  for (I* item : items)
    delete item;
  items.clear();
  return false;
}

}  // namespace StoredLists
}  // namespace Math
}  // namespace Orchid
