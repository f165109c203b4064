// Keyed, typed entry streams that persisted objects write themselves into and read back from.
// An entry has a name unique within its level; an Object entry opens a nested level.
#pragma once

namespace Orchid {
namespace Serialization {

class ISerialize;
class IDeSerialize;

// Writing an entry whose name already exists at this level replaces it.
class IWriteDataStream
{
public:
  // Creates the nested entry and lets the object write into it; the object's result.
  virtual bool WriteObject(const char* name, const ISerialize& object) = 0;
  // A byte block of size bytes (size >= 0); data may be null when size is 0.
  virtual bool WriteData(const char* name, const unsigned char* data, int size) = 0;
  // NUL-terminated text.
  virtual bool WriteString(const char* name, const char* text) = 0;
  virtual bool WriteDouble(const char* name, const double& value) = 0;
  virtual bool WriteFloat(const char* name, const float& value) = 0;
  virtual bool WriteInt(const char* name, const int& value) = 0;
  virtual bool WriteBool(const char* name, const bool& value) = 0;
  virtual ~IWriteDataStream() {}
};

// Every read returns false when the entry is missing and then leaves its output untouched.
// Texts and byte blocks handed out are arrays made with array new that the caller frees with
// array delete.
class IReadDataStream
{
public:
  // Finds the nested entry and lets the target read from it; false when it is missing.
  virtual bool ReadObject(const char* name, IDeSerialize& target) const = 0;
  virtual bool ReadData(const char* name, unsigned char*& data, int& size) const = 0;
  virtual bool ReadString(const char* name, char*& text) const = 0;
  virtual bool ReadDouble(const char* name, double& value) const = 0;
  virtual bool ReadFloat(const char* name, float& value) const = 0;
  virtual bool ReadInt(const char* name, int& value) const = 0;
  virtual bool ReadBool(const char* name, bool& value) const = 0;
  virtual ~IReadDataStream() {}
};

// Both directions over one store. Concrete data objects add HasEntry, RemoveEntry and Clear.
class IReadWriteDataStream : public virtual IReadDataStream, public virtual IWriteDataStream
{
public:
  ~IReadWriteDataStream() override {}
};

}  // namespace Serialization
}  // namespace Orchid
