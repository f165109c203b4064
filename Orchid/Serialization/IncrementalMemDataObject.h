// A snapshot for the undo history: an in-memory data stream built against a previous snapshot.
// Every entry written with the kind and value of the previous snapshot's entry of the same name
// shares that entry instead of storing it again, and the snapshot records whether anything
// differed. Created, written and read on one thread.
#pragma once

#include "Orchid/Core/EventProvider.h"
#include "Orchid/Serialization/DataStream.h"
#include "Orchid/Serialization/IncrementalDataBuffer.h"

#include <string>
#include <unordered_map>

namespace Orchid {
namespace Serialization {

class CIncrementalMemDataObject : public virtual IReadWriteDataStream
{
public:
  // One stored value, owned jointly by the snapshots that contain it; its listeners hear of
  // every change of the reference count.
  class CSharedEntry
  {
  public:
    CSharedEntry() : m_references(1) {}
    CIncrementalDataBuffer& GetBuffer() { return m_buffer; }
    const CIncrementalDataBuffer& GetBuffer() const { return m_buffer; }
    int GetReferences() const { return m_references; }
    Core::IEventProvider* GetEvents() { return &m_events; }
    void AddReference();
    // Deletes the entry at 0.
    void Release();

  private:
    ~CSharedEntry() {}

    Core::CEventProvider m_events;
    CIncrementalDataBuffer m_buffer;
    int m_references;
  };

  // The previous snapshot is not owned and may be null; it must stay valid while this one is
  // written.
  explicit CIncrementalMemDataObject(const CIncrementalMemDataObject* previous);
  ~CIncrementalMemDataObject() override;
  CIncrementalMemDataObject(const CIncrementalMemDataObject&) = delete;
  CIncrementalMemDataObject& operator=(const CIncrementalMemDataObject&) = delete;

  virtual bool HasEntry(const char* name) const;
  // Every entry loses one reference; unchanged becomes false.
  virtual void Clear();
  // True.
  virtual bool RemoveEntry(const char* name);

  bool ReadObject(const char* name, IDeSerialize& target) const override;
  bool ReadData(const char* name, unsigned char*& data, int& size) const override;
  bool ReadString(const char* name, char*& text) const override;
  bool ReadDouble(const char* name, double& value) const override;
  bool ReadFloat(const char* name, float& value) const override;
  bool ReadInt(const char* name, int& value) const override;
  bool ReadBool(const char* name, bool& value) const override;

  bool WriteObject(const char* name, const ISerialize& object) override;
  bool WriteData(const char* name, const unsigned char* data, int size) override;
  bool WriteString(const char* name, const char* text) override;
  bool WriteDouble(const char* name, const double& value) override;
  bool WriteFloat(const char* name, const float& value) override;
  bool WriteInt(const char* name, const int& value) override;
  bool WriteBool(const char* name, const bool& value) override;

  // True when there is a previous snapshot and every value written so far equals its value of
  // the same name and kind (entries not written again do not count).
  bool IsUnchanged() const { return m_unchanged; }
  void SetUnchanged(bool unchanged) { m_unchanged = unchanged; }
  const CIncrementalMemDataObject* GetPrevious() const { return m_previous; }
  void SetPrevious(const CIncrementalMemDataObject* previous) { m_previous = previous; }

  int GetEntryCount() const { return static_cast<int>(m_entries.size()); }
  // The shared entry of a name, or null; for inspection.
  const CSharedEntry* FindEntry(const char* name) const;

private:
  CSharedEntry* FindPreviousEntry(const char* name) const;
  template <class TEquals, class TSet>
  bool WriteValue(const char* name, TEquals equals, TSet set);

  const CIncrementalMemDataObject* m_previous;
  std::unordered_map<std::string, CSharedEntry*> m_entries;
  bool m_unchanged;
};

}  // namespace Serialization
}  // namespace Orchid
