// One value of one of seven kinds, stored as raw little-endian bytes: the value of every entry of
// the in-memory data object.
#pragma once

#include "Orchid/Serialization/DataHolder.h"
#include "Orchid/Serialization/SerializationIds.h"

#include <memory>

namespace Orchid {
namespace Serialization {

class CMemDataObject;

class CDataBuffer : public IDataHolder, public virtual ISerializable
{
public:
  // Kind codes, as stored under "type".
  enum EKind
  {
    kEmpty = -1,
    kObject = 0,  // a nested CMemDataObject
    kBool = 1,    // 1 byte, 0 or 1
    kInt = 2,     // 4 bytes
    kFloat = 3,   // 4 bytes, IEEE single
    kDouble = 4,  // 8 bytes, IEEE double
    kString = 5,  // the characters and the NUL, or nothing for a null text
    kData = 6     // the bytes as given
  };

  static constexpr const char* kClassId = Ids::kDataBufferClassId;

  CDataBuffer();
  ~CDataBuffer() override;
  CDataBuffer(const CDataBuffer&) = delete;
  CDataBuffer& operator=(const CDataBuffer&) = delete;

  bool GetObject(IDeSerialize& target) const override;
  bool GetData(unsigned char*& data, int& size) const override;
  bool GetString(char*& text) const override;
  bool GetDouble(double& value) const override;
  bool GetFloat(float& value) const override;
  bool GetInt(int& value) const override;
  bool GetBool(bool& value) const override;

  // The object writes itself into a new nested data object, which is stored even when the
  // object reports a failed write; the result is the object's.
  bool SetObject(const ISerialize& object) override;
  // A negative size stores nothing and returns false.
  bool SetData(const unsigned char* data, int size) override;
  bool SetString(const char* text) override;
  bool SetDouble(const double& value) override;
  bool SetFloat(const float& value) override;
  bool SetInt(const int& value) override;
  bool SetBool(const bool& value) override;

  // Each false when the stored kind differs. There is no test for the object kind.
  virtual bool EqualsData(const unsigned char* data, int size) const;
  virtual bool EqualsString(const char* text) const;
  virtual bool EqualsDouble(const double& value) const;
  virtual bool EqualsFloat(const float& value) const;
  virtual bool EqualsInt(const int& value) const;
  virtual bool EqualsBool(const bool& value) const;
  virtual const char* GetClassId() const;

  // Writes "type" (the kind code) and "value" (the bytes as Data, or the nested object).
  bool SerializeTo(IWriteDataStream& stream) const override;
  // Refuses unknown kinds and values whose size does not fit the kind; a failed read leaves the
  // value as it was.
  bool DeSerializeFrom(const IReadDataStream& stream) override;

private:
  void Free();
  void StoreBytes(EKind kind, const unsigned char* bytes, int size);
  bool HasScalar(EKind kind, int size) const;

  int m_size;                                // stored bytes; 0 for the object kind
  int m_kind;                                // EKind
  std::unique_ptr<unsigned char[]> m_bytes;  // null when nothing or an object is stored
  std::unique_ptr<CMemDataObject> m_object;  // the nested value of the object kind
};

}  // namespace Serialization
}  // namespace Orchid
