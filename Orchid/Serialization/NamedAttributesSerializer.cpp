/*
 * Converts a set of text attributes to a counted list of name and value objects, and back. Writing
 * walks the name and value iterators side by side; reading collects every pair before it touches
 * the target.
 */
#include "Orchid/Serialization/NamedAttributesSerializer.h"

#include "Orchid/Serialization/EntryNames.h"
#include "Orchid/Serialization/SerializableNamedValue.h"

#include <memory>
#include <vector>

namespace Orchid {
namespace Serialization {

namespace {

using CTextIterator = Containers::IConstValueIterator<const char*>;

}  // namespace

bool CNamedAttributesSerializer::SerializeTo(IWriteDataStream& stream) const
{
  const std::unique_ptr<CTextIterator> names(m_attributes.CreateNamesIterator());
  const std::unique_ptr<CTextIterator> values(m_attributes.CreateValuesIterator());
  // A missing iterator is stored as an empty set, which on reading removes the target's
  // attributes.
  if (names == nullptr || values == nullptr)
    return stream.WriteInt("count", 0);

  // The count precedes the pairs in the stream, so the names are walked once just to count them
  // and then restarted with First.
  int count = 0;
  for (names->First(); !names->IsDone(); names->Next())
    ++count;
  bool ok = stream.WriteInt("count", count);

  // Both iterators walk the entries in the same order, so the i-th name pairs with the i-th
  // value.
  int index = 0;
  for (names->First(), values->First(); !names->IsDone() && !values->IsDone(); names->Next(), values->Next(), ++index) {
    const char* name = names->GetValue();
    const char* value = values->GetValue();
    // Null names and values are stored as empty strings, so the difference is lost on reading.
    const TSerializableNamedValue<char*> pair(name != nullptr ? name : "", value != nullptr ? value : "");
    ok = stream.WriteObject(ItemEntryName(nullptr, index).c_str(), pair) && ok;
  }
  return ok;
}

bool CNamedAttributesDeSerializer::DeSerializeFrom(const IReadDataStream& stream)
{
  int count = 0;
  if (!stream.ReadInt("count", count) || !IsPlausibleItemCount(count))
    return false;
  std::vector<TSerializableNamedValue<char*>> pairs;
  for (int i = 0; i < count; ++i) {
    TSerializableNamedValue<char*> pair;
    if (!stream.ReadObject(ItemEntryName(nullptr, i).c_str(), pair))
      return false;
    pairs.push_back(pair);
  }
  // Reached only once all pairs were read, so a failed read cannot leave the target emptied or
  // half filled.
  m_attributes.RemoveAll();
  for (const TSerializableNamedValue<char*>& pair : pairs)
    m_attributes.SetAttribute(pair.GetName(), pair.GetValue());
  return true;
}

}  // namespace Serialization
}  // namespace Orchid
