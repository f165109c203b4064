// Counted lists over the framework's growable vectors: the count under prefix + "Count", item i
// under prefix + i.
#pragma once

#include "Orchid/Serialization/EntryNames.h"
#include "Orchid/Serialization/ItemSerialization.h"
#include "Orchid/Serialization/Serializable.h"

#include <cstdint>
#include <type_traits>
#include <utility>
#include <vector>

namespace Orchid {
namespace Serialization {

template <class V>
using TVectorElement = std::remove_reference_t<decltype(std::declval<V&>()[0])>;

// Writes the count, then every item in index order; every item is attempted.
template <class V>
class TVectorSerializer : public ISerialize
{
public:
  TVectorSerializer(const V& vector, const char* prefix) : m_vector(vector), m_prefix(prefix) {}

  bool SerializeTo(IWriteDataStream& stream) const override
  {
    const std::int32_t count = m_vector.GetCount();
    bool ok = stream.WriteInt(CountEntryName(m_prefix).c_str(), count);
    for (std::int32_t i = 0; i < count; ++i)
      ok = ItemSerialization::Write(stream, ItemEntryName(m_prefix, i).c_str(), m_vector[i]) && ok;
    return ok;
  }

private:
  const V& m_vector;
  const char* m_prefix;
};

// Reads items 0 to size - 1 into the existing elements (no count entry). Every item is read or
// none: the read stops at the first item that fails and then leaves the vector as it was.
template <class V>
class TVectorDeSerializer : public IDeSerialize
{
public:
  using E = TVectorElement<V>;

  TVectorDeSerializer(V& vector, const char* prefix) : m_vector(vector), m_prefix(prefix) {}

  bool DeSerializeFrom(const IReadDataStream& stream) override { return ReadItems(stream, m_vector.GetCount()); }

protected:
  // Reads count items, item i starting from a copy of element i when there is one, and
  // replaces the vector's contents with them only when all were read.
  bool ReadItems(const IReadDataStream& stream, std::int32_t count)
  {
    std::vector<E> items;
    for (std::int32_t i = 0; i < count; ++i) {
      E item = i < m_vector.GetCount() ? E(m_vector[i]) : E();
      if (!ItemSerialization::Read(stream, ItemEntryName(m_prefix, i).c_str(), item)) {
        for (E& read : items)
          ItemSerialization::Discard(read);
        return false;
      }
      items.push_back(std::move(item));
    }
    m_vector.SetSize(count, true);
    for (std::int32_t i = 0; i < count; ++i)
      m_vector[i] = std::move(items[static_cast<std::size_t>(i)]);
    return true;
  }

  V& m_vector;
  const char* m_prefix;
};

// Reads the count first, then that many items; the vector takes the new size only when every
// item was read. A missing, negative or implausible count is a failed read.
template <class V>
class TDynamicVectorDeSerializer : public TVectorDeSerializer<V>
{
public:
  TDynamicVectorDeSerializer(V& vector, const char* prefix) : TVectorDeSerializer<V>(vector, prefix) {}

  bool DeSerializeFrom(const IReadDataStream& stream) override
  {
    int count = 0;
    if (!stream.ReadInt(CountEntryName(this->m_prefix).c_str(), count) || !IsPlausibleItemCount(count))
      return false;
    return this->ReadItems(stream, count);
  }
};

// The vector as one nested entry name holding the count and the items.
template <class V>
bool WriteVector(IWriteDataStream& stream, const V& vector, const char* name, const char* prefix)
{
  return stream.WriteObject(name, TVectorSerializer<V>(vector, prefix));
}

template <class V>
bool ReadVector(V& vector, const IReadDataStream& stream, const char* name, const char* prefix)
{
  TDynamicVectorDeSerializer<V> reader(vector, prefix);
  return stream.ReadObject(name, reader);
}

}  // namespace Serialization
}  // namespace Orchid
