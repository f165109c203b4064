// Counted lists over standard containers of serialisable elements: the count under
// prefix + "Count", element i as the Object entry prefix + i.
#pragma once

#include "Orchid/Serialization/EntryNames.h"
#include "Orchid/Serialization/Serializable.h"

#include <iterator>
#include <list>
#include <utility>

namespace Orchid {
namespace Serialization {

// Writes the count, then the elements in container order; every element is attempted.
template <class L>
class TStdContainerSerializer : public ISerialize
{
public:
  TStdContainerSerializer(const L& list, const char* prefix) : m_list(list), m_prefix(prefix) {}

  bool SerializeTo(IWriteDataStream& stream) const override
  {
    bool ok = stream.WriteInt(CountEntryName(m_prefix).c_str(), static_cast<int>(m_list.size()));
    int index = 0;
    for (const auto& element : m_list) {
      const ISerialize& object = element;
      ok = stream.WriteObject(ItemEntryName(m_prefix, index).c_str(), object) && ok;
      ++index;
    }
    return ok;
  }

private:
  const L& m_list;
  const char* m_prefix;
};

// Reads the count, then each element into a freshly constructed T, and appends the elements to
// the list only when all of them were read. A missing, negative or implausible count, or the
// first element that fails, makes a failed read that leaves the list as it was.
template <class T, class L = std::list<T>>
class TStdContainerDeSerializer : public IDeSerialize
{
public:
  TStdContainerDeSerializer(L& list, const char* prefix) : m_list(list), m_prefix(prefix) {}

  bool DeSerializeFrom(const IReadDataStream& stream) override
  {
    int count = 0;
    if (!stream.ReadInt(CountEntryName(m_prefix).c_str(), count) || !IsPlausibleItemCount(count))
      return false;
    std::list<T> read;
    for (int i = 0; i < count; ++i) {
      read.emplace_back();
      IDeSerialize& element = read.back();
      if (!stream.ReadObject(ItemEntryName(m_prefix, i).c_str(), element))
        return false;
    }
    m_list.insert(m_list.end(), std::make_move_iterator(read.begin()), std::make_move_iterator(read.end()));
    return true;
  }

private:
  L& m_list;
  const char* m_prefix;
};

}  // namespace Serialization
}  // namespace Orchid
