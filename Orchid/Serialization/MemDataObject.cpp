/*
 * Holds named entries in a hash map, each owning one typed buffer. Reads look the name up and
 * leave the kind check to the buffer; writes go through one template that replaces the whole
 * buffer, so an entry can change kind. The container can also be written to another stream as a
 * counted list of names and buffers, and read back from it as a whole.
 */
#include "Orchid/Serialization/MemDataObject.h"

#include "Orchid/Serialization/EntryNames.h"

namespace Orchid {
namespace Serialization {

CMemDataObject::CMemDataObject() {}

CMemDataObject::~CMemDataObject() {}

bool CMemDataObject::HasEntry(const char* name) const { return Find(name) != nullptr; }

bool CMemDataObject::RemoveEntry(const char* name)
{
  // The map key is a std::string, which must not be built from a null pointer.
  if (name != nullptr)
    m_entries.erase(name);
  return true;
}

void CMemDataObject::Clear() { m_entries.clear(); }

// The map keeps ownership; the pointer is valid until the entry is replaced or removed, or the
// entries are cleared or swapped.
const CDataBuffer* CMemDataObject::Find(const char* name) const
{
  if (name == nullptr)
    return nullptr;
  const CEntries::const_iterator it = m_entries.find(name);
  return it != m_entries.end() ? it->second.get() : nullptr;
}

template <class TSet>
bool CMemDataObject::Write(const char* name, TSet set, bool keepOnFailure)
{
  if (name == nullptr)
    return false;
  // The old entry goes before set runs, so after a failed write the earlier value is gone. emplace
  // would also leave an existing key untouched.
  RemoveEntry(name);
  std::unique_ptr<CDataBuffer> holder(new CDataBuffer());
  const bool ok = set(*holder);
  if (ok || keepOnFailure)
    m_entries.emplace(name, std::move(holder));
  return ok;
}

bool CMemDataObject::ReadObject(const char* name, IDeSerialize& target) const
{
  const CDataBuffer* holder = Find(name);
  return holder != nullptr && holder->GetObject(target);
}

bool CMemDataObject::ReadData(const char* name, unsigned char*& data, int& size) const
{
  const CDataBuffer* holder = Find(name);
  return holder != nullptr && holder->GetData(data, size);
}

bool CMemDataObject::ReadString(const char* name, char*& text) const
{
  const CDataBuffer* holder = Find(name);
  return holder != nullptr && holder->GetString(text);
}

bool CMemDataObject::ReadDouble(const char* name, double& value) const
{
  const CDataBuffer* holder = Find(name);
  return holder != nullptr && holder->GetDouble(value);
}

bool CMemDataObject::ReadFloat(const char* name, float& value) const
{
  const CDataBuffer* holder = Find(name);
  return holder != nullptr && holder->GetFloat(value);
}

bool CMemDataObject::ReadInt(const char* name, int& value) const
{
  const CDataBuffer* holder = Find(name);
  return holder != nullptr && holder->GetInt(value);
}

bool CMemDataObject::ReadBool(const char* name, bool& value) const
{
  const CDataBuffer* holder = Find(name);
  return holder != nullptr && holder->GetBool(value);
}

// Passes true for keepOnFailure: after a false result the name can still exist, holding whatever
// part was written. The writes below pass false and leave the name absent when they fail.
bool CMemDataObject::WriteObject(const char* name, const ISerialize& object)
{
  return Write(
      name, [&object](CDataBuffer& holder) { return holder.SetObject(object); }, true);
}

bool CMemDataObject::WriteData(const char* name, const unsigned char* data, int size)
{
  return Write(
      name, [data, size](CDataBuffer& holder) { return holder.SetData(data, size); }, false);
}

bool CMemDataObject::WriteString(const char* name, const char* text)
{
  return Write(
      name, [text](CDataBuffer& holder) { return holder.SetString(text); }, false);
}

bool CMemDataObject::WriteDouble(const char* name, const double& value)
{
  return Write(
      name, [&value](CDataBuffer& holder) { return holder.SetDouble(value); }, false);
}

bool CMemDataObject::WriteFloat(const char* name, const float& value)
{
  return Write(
      name, [&value](CDataBuffer& holder) { return holder.SetFloat(value); }, false);
}

bool CMemDataObject::WriteInt(const char* name, const int& value)
{
  return Write(
      name, [&value](CDataBuffer& holder) { return holder.SetInt(value); }, false);
}

bool CMemDataObject::WriteBool(const char* name, const bool& value)
{
  return Write(
      name, [&value](CDataBuffer& holder) { return holder.SetBool(value); }, false);
}

// Two entries give ItemsCount 2, then ItemName0, Item0, ItemName1 and Item1. The map has no
// defined order, so an index says nothing about an entry; the name stored beside it identifies it.
bool CMemDataObject::SerializeTo(IWriteDataStream& stream) const
{
  bool ok = stream.WriteInt("ItemsCount", static_cast<int>(m_entries.size()));
  int index = 0;
  for (const CEntries::value_type& entry : m_entries) {
    // The write stands to the left of ok so that it runs even after an earlier one failed.
    ok = stream.WriteString(ItemEntryName("ItemName", index).c_str(), entry.first.c_str()) && ok;
    ok = stream.WriteObject(ItemEntryName("Item", index).c_str(), *entry.second) && ok;
    ++index;
  }
  return ok;
}

bool CMemDataObject::DeSerializeFrom(const IReadDataStream& stream)
{
  int count = 0;
  // The count comes from the stream, so it is checked before it drives the loop.
  if (!stream.ReadInt("ItemsCount", count) || !IsPlausibleItemCount(count))
    return false;
  // Filled apart from m_entries, so each early return below leaves the current contents untouched.
  CEntries entries;
  for (int i = 0; i < count; ++i) {
    std::unique_ptr<CDataBuffer> holder(new CDataBuffer());
    if (!stream.ReadObject(ItemEntryName("Item", i).c_str(), *holder))
      return false;
    char* text = nullptr;
    if (!stream.ReadString(ItemEntryName("ItemName", i).c_str(), text) || text == nullptr) {
      // A failed read may still have set text; deleting null has no effect.
      delete[] text;
      return false;
    }
    // Takes over the array so that it is freed at the end of each pass, after emplace has copied
    // it into the key.
    const std::unique_ptr<char[]> name(text);
    // A repeated name keeps its first entry.
    entries.emplace(name.get(), std::move(holder));
  }
  // The former entries move into the local map and are destroyed on return.
  m_entries.swap(entries);
  return true;
}

}  // namespace Serialization
}  // namespace Orchid
