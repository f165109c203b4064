/*
 * Stores named values in reference-counted entries that consecutive snapshots can share. A write
 * first drops this snapshot's own entry of that name, then compares with the previous snapshot's
 * entry and either takes a reference to it or stores a new one. Reads look only in this snapshot's
 * own map and never fall back to the previous one, so a snapshot can be read after its previous
 * one is gone.
 */
#include "Orchid/Serialization/IncrementalMemDataObject.h"

namespace Orchid {
namespace Serialization {

void CIncrementalMemDataObject::CSharedEntry::AddReference()
{
  ++m_references;
  m_events.Notify();
}

// Listeners are notified while the entry still exists, even when the count has reached 0. The
// caller must not use the pointer afterwards unless it holds another reference.
void CIncrementalMemDataObject::CSharedEntry::Release()
{
  --m_references;
  m_events.Notify();
  if (m_references <= 0)
    delete this;
}

// The unchanged flag starts true only if there is something to compare with; from then on writes
// can lower it but not raise it.
CIncrementalMemDataObject::CIncrementalMemDataObject(const CIncrementalMemDataObject* previous)
    : m_previous(previous), m_unchanged(previous != nullptr)
{
}

CIncrementalMemDataObject::~CIncrementalMemDataObject()
{
  for (auto& entry : m_entries)
    entry.second->Release();
}

bool CIncrementalMemDataObject::HasEntry(const char* name) const
{
  return name != nullptr && m_entries.count(name) != 0;
}

// Entries also held by another snapshot live on there. The flag ends up false even with a previous
// snapshot, so a caller that refills this one and wants a comparison must set it again first.
void CIncrementalMemDataObject::Clear()
{
  for (auto& entry : m_entries)
    entry.second->Release();
  m_entries.clear();
  m_unchanged = false;
}

bool CIncrementalMemDataObject::RemoveEntry(const char* name)
{
  if (name == nullptr)
    return true;
  auto found = m_entries.find(name);
  if (found != m_entries.end()) {
    CSharedEntry* entry = found->second;
    // The map lets go of the pointer before Release notifies listeners and possibly deletes the
    // entry, so it never holds a dangling one.
    m_entries.erase(found);
    entry->Release();
  }
  return true;
}

const CIncrementalMemDataObject::CSharedEntry* CIncrementalMemDataObject::FindEntry(const char* name) const
{
  if (name == nullptr)
    return nullptr;
  auto found = m_entries.find(name);
  return found == m_entries.end() ? nullptr : found->second;
}

// The entry comes back mutable although the previous snapshot is const, because sharing it means
// raising its reference count.
CIncrementalMemDataObject::CSharedEntry* CIncrementalMemDataObject::FindPreviousEntry(const char* name) const
{
  if (m_previous == nullptr)
    return nullptr;
  auto found = m_previous->m_entries.find(name);
  return found == m_previous->m_entries.end() ? nullptr : found->second;
}

bool CIncrementalMemDataObject::ReadObject(const char* name, IDeSerialize& target) const
{
  const CSharedEntry* entry = FindEntry(name);
  return entry != nullptr && entry->GetBuffer().GetObject(target);
}

bool CIncrementalMemDataObject::ReadData(const char* name, unsigned char*& data, int& size) const
{
  const CSharedEntry* entry = FindEntry(name);
  return entry != nullptr && entry->GetBuffer().GetData(data, size);
}

bool CIncrementalMemDataObject::ReadString(const char* name, char*& text) const
{
  const CSharedEntry* entry = FindEntry(name);
  return entry != nullptr && entry->GetBuffer().GetString(text);
}

bool CIncrementalMemDataObject::ReadDouble(const char* name, double& value) const
{
  const CSharedEntry* entry = FindEntry(name);
  return entry != nullptr && entry->GetBuffer().GetDouble(value);
}

bool CIncrementalMemDataObject::ReadFloat(const char* name, float& value) const
{
  const CSharedEntry* entry = FindEntry(name);
  return entry != nullptr && entry->GetBuffer().GetFloat(value);
}

bool CIncrementalMemDataObject::ReadInt(const char* name, int& value) const
{
  const CSharedEntry* entry = FindEntry(name);
  return entry != nullptr && entry->GetBuffer().GetInt(value);
}

bool CIncrementalMemDataObject::ReadBool(const char* name, bool& value) const
{
  const CSharedEntry* entry = FindEntry(name);
  return entry != nullptr && entry->GetBuffer().GetBool(value);
}

// Common path of the non-object writes: equals tests the previous buffer, set fills a new one. If
// the previous snapshot holds Int 5 under a name, writing 5 raises that entry's count from 1 to 2
// and stores the same pointer here; writing 6 creates a separate entry and marks the snapshot
// changed.
template <class TEquals, class TSet>
bool CIncrementalMemDataObject::WriteValue(const char* name, TEquals equals, TSet set)
{
  if (name == nullptr)
    return false;
  // Needed because emplace does not replace an existing key. It also means that a failed write
  // leaves the name absent instead of keeping the old value.
  RemoveEntry(name);
  CSharedEntry* previous = FindPreviousEntry(name);
  if (previous != nullptr && equals(previous->GetBuffer())) {
    previous->AddReference();
    m_entries.emplace(name, previous);
    return true;
  }
  // Lowered before set runs, so a failed write counts as a change too.
  m_unchanged = false;
  CSharedEntry* entry = new CSharedEntry;
  if (!set(entry->GetBuffer())) {
    // A new entry starts with one reference, so this deletes it.
    entry->Release();
    return false;
  }
  m_entries.emplace(name, entry);
  return true;
}

bool CIncrementalMemDataObject::WriteData(const char* name, const unsigned char* data, int size)
{
  return WriteValue(
      name, [&](const CIncrementalDataBuffer& b) { return b.EqualsData(data, size); },
      [&](CIncrementalDataBuffer& b) { return b.SetData(data, size); });
}

bool CIncrementalMemDataObject::WriteString(const char* name, const char* text)
{
  return WriteValue(
      name, [&](const CIncrementalDataBuffer& b) { return b.EqualsString(text); },
      [&](CIncrementalDataBuffer& b) { return b.SetString(text); });
}

bool CIncrementalMemDataObject::WriteDouble(const char* name, const double& value)
{
  return WriteValue(
      name, [&](const CIncrementalDataBuffer& b) { return b.EqualsDouble(value); },
      [&](CIncrementalDataBuffer& b) { return b.SetDouble(value); });
}

bool CIncrementalMemDataObject::WriteFloat(const char* name, const float& value)
{
  return WriteValue(
      name, [&](const CIncrementalDataBuffer& b) { return b.EqualsFloat(value); },
      [&](CIncrementalDataBuffer& b) { return b.SetFloat(value); });
}

bool CIncrementalMemDataObject::WriteInt(const char* name, const int& value)
{
  return WriteValue(
      name, [&](const CIncrementalDataBuffer& b) { return b.EqualsInt(value); },
      [&](CIncrementalDataBuffer& b) { return b.SetInt(value); });
}

bool CIncrementalMemDataObject::WriteBool(const char* name, const bool& value)
{
  return WriteValue(
      name, [&](const CIncrementalDataBuffer& b) { return b.EqualsBool(value); },
      [&](CIncrementalDataBuffer& b) { return b.SetBool(value); });
}

// An object cannot be compared up front as plain values are: it is first serialised into a new
// buffer, against the previous buffer if there is one, and SetObject reports whether the nested
// state differed.
bool CIncrementalMemDataObject::WriteObject(const char* name, const ISerialize& object)
{
  if (name == nullptr)
    return false;
  RemoveEntry(name);
  CSharedEntry* previous = FindPreviousEntry(name);
  CSharedEntry* entry = new CSharedEntry;
  bool nestedUnchanged = false;
  const bool result =
      entry->GetBuffer().SetObject(object, previous ? &previous->GetBuffer() : nullptr, nestedUnchanged);
  // One changed nested object is enough to mark the whole snapshot changed, and later equal ones
  // cannot undo that.
  m_unchanged = m_unchanged && nestedUnchanged;
  if (!result) {
    entry->Release();
    return false;
  }
  // Without a previous entry there is nothing to share, so the new one is kept.
  if (nestedUnchanged && previous != nullptr) {
    // Equal to the previous nested snapshot: share that one instead of keeping a copy.
    entry->Release();
    previous->AddReference();
    entry = previous;
  }
  m_entries.emplace(name, entry);
  return result;
}

}  // namespace Serialization
}  // namespace Orchid
