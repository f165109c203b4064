// The value holder of an incremental snapshot: one value of one of seven kinds, where the
// object kind holds a nested incremental snapshot built against the previous value's one.
#pragma once

#include "Orchid/Serialization/DataBuffer.h"
#include "Orchid/Serialization/Serializable.h"

#include <memory>

namespace Orchid {
namespace Serialization {

class CIncrementalMemDataObject;

// Kind codes and byte layout as CDataBuffer's; not serialisable itself.
class CIncrementalDataBuffer
{
public:
  CIncrementalDataBuffer();
  ~CIncrementalDataBuffer();
  CIncrementalDataBuffer(const CIncrementalDataBuffer&) = delete;
  CIncrementalDataBuffer& operator=(const CIncrementalDataBuffer&) = delete;

  // Each false for another kind (or, for numbers, size) and then leaves its output unchanged.
  virtual bool GetObject(IDeSerialize& target) const;
  virtual bool GetData(unsigned char*& data, int& size) const;
  virtual bool GetString(char*& text) const;
  virtual bool GetDouble(double& value) const;
  virtual bool GetFloat(float& value) const;
  virtual bool GetInt(int& value) const;
  virtual bool GetBool(bool& value) const;

  // The object writes itself into a new nested snapshot built against the previous buffer's
  // nested snapshot (when that buffer holds one); unchanged receives the nested snapshot's
  // unchanged flag. Returns the object's result.
  virtual bool SetObject(const ISerialize& object, const CIncrementalDataBuffer* previous, bool& unchanged);
  virtual bool SetData(const unsigned char* data, int size);
  virtual bool SetString(const char* text);
  virtual bool SetDouble(const double& value);
  virtual bool SetFloat(const float& value);
  virtual bool SetInt(const int& value);
  virtual bool SetBool(const bool& value);

  // Each false when the stored kind differs. There is no test for the object kind.
  virtual bool EqualsData(const unsigned char* data, int size) const;
  virtual bool EqualsString(const char* text) const;
  virtual bool EqualsDouble(const double& value) const;
  virtual bool EqualsFloat(const float& value) const;
  virtual bool EqualsInt(const int& value) const;
  virtual bool EqualsBool(const bool& value) const;

  int GetKind() const { return m_kind; }
  // The nested snapshot of the object kind, or null.
  const CIncrementalMemDataObject* GetNestedObject() const { return m_object.get(); }

private:
  void Free();

  int m_kind;  // CDataBuffer::EKind
  // The bytes of every kind but the object are kept by a plain holder.
  std::unique_ptr<CDataBuffer> m_value;
  std::unique_ptr<CIncrementalMemDataObject> m_object;
};

}  // namespace Serialization
}  // namespace Orchid
