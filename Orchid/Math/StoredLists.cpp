/*
 * Writes and reads counted lists as nested stream objects. Each public function wraps its
 * arguments in a small adaptor and passes it to WriteObject or ReadObject; the adaptor's callback
 * then handles the count entry and the numbered items. The adaptors hold only pointers and
 * references to the caller's data, so they must not outlive the call. Both directions build entry
 * names with the same helpers, which keeps a written list readable.
 */
#include "Orchid/Math/StoredLists.h"

namespace Orchid {
namespace Math {
namespace StoredLists {

namespace {

class CTypedItemsWriter : public Serialization::ISerialize
{
public:
  CTypedItemsWriter(const char* prefix, const Serialization::ITypeSerializable* const* items, std::int32_t count)
    : prefix(prefix), items(items), count(count)
  {
  }

  bool SerializeTo(Serialization::IWriteDataStream& stream) const override
  {
    bool ok = stream.WriteInt(Serialization::CountEntryName(prefix).c_str(), count);
    // The call stands left of `&& ok`, so a failed item does not keep later ones from being
    // written; it only makes the result false.
    for (std::int32_t i = 0; i < count; ++i)
      ok = Serialization::CTypeSerializer::Serialize(stream, Serialization::ItemEntryName(prefix, i).c_str(), items[i]) && ok;
    return ok;
  }

private:
  const char* prefix;
  const Serialization::ITypeSerializable* const* items;
  std::int32_t count;
};

class CDoublesWriter : public Serialization::ISerialize
{
public:
  CDoublesWriter(const char* prefix, const double* values, std::int32_t count)
    : prefix(prefix), values(values), count(count)
  {
  }

  bool SerializeTo(Serialization::IWriteDataStream& stream) const override
  {
    bool ok = stream.WriteInt(Serialization::CountEntryName(prefix).c_str(), count);
    for (std::int32_t i = 0; i < count; ++i)
      ok = stream.WriteDouble(Serialization::ItemEntryName(prefix, i).c_str(), values[i]) && ok;
    return ok;
  }

private:
  const char* prefix;
  const double* values;
  std::int32_t count;
};

class CDoublesReader : public Serialization::IDeSerialize
{
public:
  CDoublesReader(const char* prefix, std::vector<double>& values) : prefix(prefix), values(values) {}

  bool DeSerializeFrom(const Serialization::IReadDataStream& stream) override
  {
    std::int32_t count = 0;
    if (!stream.ReadInt(Serialization::CountEntryName(prefix).c_str(), count) ||
        !Serialization::IsPlausibleItemCount(count))
      return false;
    for (std::int32_t i = 0; i < count; ++i)
    {
      double value = 0.0;
      if (!stream.ReadDouble(Serialization::ItemEntryName(prefix, i).c_str(), value))
        return false;
      // Appending one by one ties memory to entries really present: a count of 5 with only 2
      // entries stored appends two values, then fails at index 2.
      values.push_back(value);
    }
    return true;
  }

private:
  const char* prefix;
  std::vector<double>& values;
};

}  // namespace

bool WriteTypedItems(Serialization::IWriteDataStream& stream, const char* name, const char* prefix,
                     const Serialization::ITypeSerializable* const* items, std::int32_t count)
{
  return stream.WriteObject(name, CTypedItemsWriter(prefix, items, count));
}

bool WriteDoubles(Serialization::IWriteDataStream& stream, const char* name, const char* prefix,
                  const double* values, std::int32_t count)
{
  return stream.WriteObject(name, CDoublesWriter(prefix, values, count));
}

bool ReadDoubles(const Serialization::IReadDataStream& stream, const char* name, const char* prefix,
                 std::vector<double>& values)
{
  // The reader only appends, so older contents would otherwise stay in front of the list.
  values.clear();
  CDoublesReader reader(prefix, values);
  if (stream.ReadObject(name, reader))
    return true;
  // A failure halfway leaves the items read so far; clearing them gives the caller the whole list
  // or none.
  values.clear();
  return false;
}

}  // namespace StoredLists
}  // namespace Math
}  // namespace Orchid
