/*
 * Holds one value of a snapshot in one of two members: m_value, a CDataBuffer, for the plain
 * kinds, or m_object, a nested snapshot, for the object kind. Each setter calls Free first, so the
 * two are never both set. Getters and comparisons for the plain kinds forward to m_value, which
 * checks the kind itself; SetObject is the one path that also looks at the previous buffer.
 */
#include "Orchid/Serialization/IncrementalDataBuffer.h"

#include "Orchid/Serialization/IncrementalMemDataObject.h"

namespace Orchid {
namespace Serialization {

CIncrementalDataBuffer::CIncrementalDataBuffer() : m_kind(CDataBuffer::kEmpty) {}

// Defined here because deleting the nested snapshot needs its full type, which the header only
// forward declares.
CIncrementalDataBuffer::~CIncrementalDataBuffer() {}

void CIncrementalDataBuffer::Free()
{
  m_value.reset();
  m_object.reset();
}

bool CIncrementalDataBuffer::GetObject(IDeSerialize& target) const
{
  if (m_kind != CDataBuffer::kObject || !m_object)
    return false;
  return target.DeSerializeFrom(*m_object);
}

bool CIncrementalDataBuffer::GetData(unsigned char*& data, int& size) const
{
  // m_value is null for an empty buffer or an object, so the call fails before touching data or
  // size.
  return m_value && m_value->GetData(data, size);
}

bool CIncrementalDataBuffer::GetString(char*& text) const { return m_value && m_value->GetString(text); }

bool CIncrementalDataBuffer::GetDouble(double& value) const { return m_value && m_value->GetDouble(value); }

bool CIncrementalDataBuffer::GetFloat(float& value) const { return m_value && m_value->GetFloat(value); }

bool CIncrementalDataBuffer::GetInt(int& value) const { return m_value && m_value->GetInt(value); }

bool CIncrementalDataBuffer::GetBool(bool& value) const { return m_value && m_value->GetBool(value); }

bool CIncrementalDataBuffer::SetObject(const ISerialize& object, const CIncrementalDataBuffer* previous,
                                       bool& unchanged)
{
  // Free runs before previous is read, so previous must be another buffer; passing this one would
  // lose its nested snapshot as the base.
  Free();
  // A previous value of another kind gives null, so the nested snapshot starts without a base.
  const CIncrementalMemDataObject* previousNested =
      previous != nullptr && previous->m_kind == CDataBuffer::kObject ? previous->m_object.get() : nullptr;
  m_object.reset(new CIncrementalMemDataObject(previousNested));
  const bool result = object.SerializeTo(*m_object);
  m_kind = CDataBuffer::kObject;
  // Asked only after SerializeTo, which is what fills the nested snapshot.
  unchanged = m_object->IsUnchanged();
  return result;
}

namespace {

// Fills a new holder through set and installs it with its kind only when set succeeds. The setter
// called inside set must store the same kind as newKind, or GetKind and the holder would disagree.
template <class TSet>
bool SetScalar(std::unique_ptr<CDataBuffer>& value, int& kind, int newKind, TSet set)
{
  std::unique_ptr<CDataBuffer> buffer(new CDataBuffer);
  if (!set(*buffer))
    return false;
  value = std::move(buffer);
  kind = newKind;
  return true;
}

}  // namespace

bool CIncrementalDataBuffer::SetData(const unsigned char* data, int size)
{
  Free();
  return SetScalar(m_value, m_kind, CDataBuffer::kData, [&](CDataBuffer& b) { return b.SetData(data, size); });
}

bool CIncrementalDataBuffer::SetString(const char* text)
{
  Free();
  return SetScalar(m_value, m_kind, CDataBuffer::kString, [&](CDataBuffer& b) { return b.SetString(text); });
}

bool CIncrementalDataBuffer::SetDouble(const double& value)
{
  Free();
  return SetScalar(m_value, m_kind, CDataBuffer::kDouble, [&](CDataBuffer& b) { return b.SetDouble(value); });
}

bool CIncrementalDataBuffer::SetFloat(const float& value)
{
  Free();
  return SetScalar(m_value, m_kind, CDataBuffer::kFloat, [&](CDataBuffer& b) { return b.SetFloat(value); });
}

bool CIncrementalDataBuffer::SetInt(const int& value)
{
  Free();
  return SetScalar(m_value, m_kind, CDataBuffer::kInt, [&](CDataBuffer& b) { return b.SetInt(value); });
}

bool CIncrementalDataBuffer::SetBool(const bool& value)
{
  Free();
  return SetScalar(m_value, m_kind, CDataBuffer::kBool, [&](CDataBuffer& b) { return b.SetBool(value); });
}

bool CIncrementalDataBuffer::EqualsData(const unsigned char* data, int size) const
{
  return m_value && m_value->EqualsData(data, size);
}

bool CIncrementalDataBuffer::EqualsString(const char* text) const { return m_value && m_value->EqualsString(text); }

// Compares by value through CDataBuffer, so a stored NaN is never equal, not even to another NaN.
bool CIncrementalDataBuffer::EqualsDouble(const double& value) const { return m_value && m_value->EqualsDouble(value); }

bool CIncrementalDataBuffer::EqualsFloat(const float& value) const { return m_value && m_value->EqualsFloat(value); }

bool CIncrementalDataBuffer::EqualsInt(const int& value) const { return m_value && m_value->EqualsInt(value); }

bool CIncrementalDataBuffer::EqualsBool(const bool& value) const { return m_value && m_value->EqualsBool(value); }

}  // namespace Serialization
}  // namespace Orchid
