// A data stream that keeps its entries in memory as a tree of typed value holders: snapshots of
// an object's state, kept between a read and its application or written into another stream.
#pragma once

#include "Orchid/Serialization/DataBuffer.h"
#include "Orchid/Serialization/DataStream.h"
#include "Orchid/Serialization/Serializable.h"

#include <memory>
#include <string>
#include <unordered_map>

namespace Orchid {
namespace Serialization {

// Reads check the stored kind: an Int entry does not answer ReadDouble. Entry names are
// compared byte for byte; a null name matches no entry and cannot be written.
class CMemDataObject : public virtual IReadWriteDataStream, public virtual ISerializable
{
public:
  CMemDataObject();
  ~CMemDataObject() override;
  CMemDataObject(const CMemDataObject&) = delete;
  CMemDataObject& operator=(const CMemDataObject&) = delete;

  virtual bool HasEntry(const char* name) const;
  // Always true.
  virtual bool RemoveEntry(const char* name);
  virtual void Clear();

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

  // "ItemsCount", then per entry "ItemName<i>" (its name) and "Item<i>" (its holder).
  bool SerializeTo(IWriteDataStream& stream) const override;
  // Reads every entry or none: a refused count, or an item whose holder or name cannot be
  // read, is a failed read that leaves the entries as they were.
  bool DeSerializeFrom(const IReadDataStream& stream) override;

  int GetEntryCount() const { return static_cast<int>(m_entries.size()); }

private:
  using CEntries = std::unordered_map<std::string, std::unique_ptr<CDataBuffer>>;

  const CDataBuffer* Find(const char* name) const;
  // Replaces the entry with a holder filled by set. A holder whose object failed to write is
  // kept with what it got (keepOnFailure), as a nested stream keeps a partial write.
  template <class TSet>
  bool Write(const char* name, TSet set, bool keepOnFailure);

  CEntries m_entries;
};

}  // namespace Serialization
}  // namespace Orchid
