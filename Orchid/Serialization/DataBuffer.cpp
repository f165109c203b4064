/*
 * Keeps one typed value as a kind code plus either its own byte array or a nested data object.
 * Setters for anything but an object go through StoreBytes; getters check the kind and decode or
 * copy, and the number and bool comparisons build on them. SerializeTo and DeSerializeFrom move
 * the same bytes to and from a stream, with IsSoundValue checking what comes in. A null m_bytes
 * also stands for a value of zero length, so only the kind tells a null text from an empty block.
 */
#include "Orchid/Serialization/DataBuffer.h"

#include "Orchid/Serialization/MemDataObject.h"

#include <cstdint>
#include <cstring>

namespace Orchid {
namespace Serialization {

namespace {

// Shifts instead of copying memory, so the byte order does not depend on the machine: 258 in 4
// bytes becomes 02 01 00 00.
void EncodeLittleEndian(std::uint64_t bits, unsigned char* out, int size)
{
  for (int i = 0; i < size; ++i)
    out[i] = static_cast<unsigned char>(bits >> (8 * i));
}

std::uint64_t DecodeLittleEndian(const unsigned char* in, int size)
{
  std::uint64_t bits = 0;
  for (int i = 0; i < size; ++i)
    bits |= static_cast<std::uint64_t>(in[i]) << (8 * i);
  return bits;
}

// Copies the bit pattern with memcpy, since reading a float through an integer pointer is
// undefined behaviour.
std::uint32_t FloatBits(float value)
{
  std::uint32_t bits;
  std::memcpy(&bits, &value, sizeof bits);
  return bits;
}

std::uint64_t DoubleBits(double value)
{
  std::uint64_t bits;
  std::memcpy(&bits, &value, sizeof bits);
  return bits;
}

// The size a stored value of this kind must have, or -1 when any size (or none) is allowed.
int FixedSize(int kind)
{
  switch (kind) {
  case CDataBuffer::kEmpty: return 0;
  case CDataBuffer::kBool: return 1;
  case CDataBuffer::kInt: return 4;
  case CDataBuffer::kFloat: return 4;
  case CDataBuffer::kDouble: return 8;
  default: return -1;
  }
}

// Whether bytes read from a stream form a sound value of the kind.
bool IsSoundValue(int kind, const unsigned char* bytes, int size)
{
  if (size < 0 || (size > 0 && bytes == nullptr))
    return false;
  // The size test comes first, so that a kBool is known to have its one byte before bytes[0] is
  // read.
  const int fixed = FixedSize(kind);
  if (fixed >= 0 && size != fixed)
    return false;
  if (kind == CDataBuffer::kBool)
    return bytes[0] <= 1;
  // A stored text always ends with its NUL, so that GetString hands out a terminated copy.
  if (kind == CDataBuffer::kString)
    return size == 0 || bytes[size - 1] == 0;
  return true;
}

}  // namespace

CDataBuffer::CDataBuffer() : m_size(0), m_kind(kEmpty) {}

// Defined here, where CMemDataObject is complete, because the header only forward declares it and
// unique_ptr needs the full type to delete it.
CDataBuffer::~CDataBuffer() {}

// Leaves m_kind alone, so whoever calls this sets the new kind right after.
void CDataBuffer::Free()
{
  m_bytes.reset();
  m_object.reset();
  m_size = 0;
}

// Takes a copy. The old array is deleted before the copy is made, so bytes must not point into it.
// With size 0 m_bytes stays null, and bytes may be null too.
void CDataBuffer::StoreBytes(EKind kind, const unsigned char* bytes, int size)
{
  Free();
  m_kind = kind;
  if (size > 0) {
    m_bytes.reset(new unsigned char[size]);
    std::memcpy(m_bytes.get(), bytes, static_cast<std::size_t>(size));
    m_size = size;
  }
}

bool CDataBuffer::HasScalar(EKind kind, int size) const
{
  return m_kind == kind && m_size == size && m_bytes != nullptr;
}

bool CDataBuffer::GetObject(IDeSerialize& target) const
{
  if (m_kind != kObject || m_object == nullptr)
    return false;
  return target.DeSerializeFrom(*m_object);
}

bool CDataBuffer::GetData(unsigned char*& data, int& size) const
{
  if (m_kind != kData)
    return false;
  // An empty block is a success with null and 0, unlike a wrong kind.
  if (m_bytes == nullptr) {
    data = nullptr;
    size = 0;
    return true;
  }
  data = new unsigned char[m_size];
  std::memcpy(data, m_bytes.get(), static_cast<std::size_t>(m_size));
  size = m_size;
  return true;
}

bool CDataBuffer::GetString(char*& text) const
{
  if (m_kind != kString)
    return false;
  if (m_bytes == nullptr) {
    text = nullptr;
    return true;
  }
  // m_size counts the NUL, so the copy is terminated: "ab" is held as 3 bytes.
  text = new char[m_size];
  std::memcpy(text, m_bytes.get(), static_cast<std::size_t>(m_size));
  return true;
}

bool CDataBuffer::GetDouble(double& value) const
{
  if (!HasScalar(kDouble, 8))
    return false;
  const std::uint64_t bits = DecodeLittleEndian(m_bytes.get(), 8);
  std::memcpy(&value, &bits, sizeof value);
  return true;
}

bool CDataBuffer::GetFloat(float& value) const
{
  if (!HasScalar(kFloat, 4))
    return false;
  const std::uint32_t bits = static_cast<std::uint32_t>(DecodeLittleEndian(m_bytes.get(), 4));
  std::memcpy(&value, &bits, sizeof value);
  return true;
}

bool CDataBuffer::GetInt(int& value) const
{
  if (!HasScalar(kInt, 4))
    return false;
  // Narrowed to 32 unsigned bits first, then converted to signed: FF FF FF FF comes back as -1.
  value = static_cast<std::int32_t>(static_cast<std::uint32_t>(DecodeLittleEndian(m_bytes.get(), 4)));
  return true;
}

bool CDataBuffer::GetBool(bool& value) const
{
  if (!HasScalar(kBool, 1))
    return false;
  value = m_bytes[0] != 0;
  return true;
}

bool CDataBuffer::SetObject(const ISerialize& object)
{
  // The object writes into a fresh store while the old value is still in place, so it may read
  // this buffer meanwhile; only then is the old value dropped.
  std::unique_ptr<CMemDataObject> nested(new CMemDataObject());
  const bool written = object.SerializeTo(*nested);
  Free();
  m_kind = kObject;
  m_object = std::move(nested);
  return written;
}

bool CDataBuffer::SetData(const unsigned char* data, int size)
{
  if (size < 0 || (size > 0 && data == nullptr))
    return false;
  StoreBytes(kData, data, size);
  return true;
}

bool CDataBuffer::SetString(const char* text)
{
  if (text == nullptr) {
    StoreBytes(kString, nullptr, 0);
    return true;
  }
  const std::size_t length = std::strlen(text);
  // The stored size is length + 1 and must fit an int, so the longest text has INT32_MAX - 1
  // characters.
  if (length >= static_cast<std::size_t>(INT32_MAX))
    return false;
  StoreBytes(kString, reinterpret_cast<const unsigned char*>(text), static_cast<int>(length) + 1);
  return true;
}

bool CDataBuffer::SetDouble(const double& value)
{
  unsigned char bytes[8];
  EncodeLittleEndian(DoubleBits(value), bytes, 8);
  StoreBytes(kDouble, bytes, 8);
  return true;
}

bool CDataBuffer::SetFloat(const float& value)
{
  unsigned char bytes[4];
  EncodeLittleEndian(FloatBits(value), bytes, 4);
  StoreBytes(kFloat, bytes, 4);
  return true;
}

bool CDataBuffer::SetInt(const int& value)
{
  unsigned char bytes[4];
  EncodeLittleEndian(static_cast<std::uint32_t>(value), bytes, 4);
  StoreBytes(kInt, bytes, 4);
  return true;
}

bool CDataBuffer::SetBool(const bool& value)
{
  const unsigned char byte = value ? 1 : 0;
  StoreBytes(kBool, &byte, 1);
  return true;
}

bool CDataBuffer::EqualsData(const unsigned char* data, int size) const
{
  if (m_kind != kData)
    return false;
  // Two nulls match whatever size is given; past the next test both pointers are set, which memcmp
  // needs.
  if (data == nullptr && m_bytes == nullptr)
    return true;
  if (size != m_size || data == nullptr || m_bytes == nullptr)
    return false;
  return std::memcmp(data, m_bytes.get(), static_cast<std::size_t>(size)) == 0;
}

bool CDataBuffer::EqualsString(const char* text) const
{
  if (m_kind != kString)
    return false;
  if (text == nullptr && m_bytes == nullptr)
    return true;
  if (text == nullptr || m_bytes == nullptr)
    return false;
  return std::strcmp(text, reinterpret_cast<const char*>(m_bytes.get())) == 0;
}

bool CDataBuffer::EqualsDouble(const double& value) const
{
  double stored;
  return GetDouble(stored) && stored == value;
}

bool CDataBuffer::EqualsFloat(const float& value) const
{
  float stored;
  return GetFloat(stored) && stored == value;
}

bool CDataBuffer::EqualsInt(const int& value) const
{
  int stored;
  return GetInt(stored) && stored == value;
}

bool CDataBuffer::EqualsBool(const bool& value) const
{
  bool stored;
  return GetBool(stored) && stored == value;
}

const char* CDataBuffer::GetClassId() const { return kClassId; }

bool CDataBuffer::SerializeTo(IWriteDataStream& stream) const
{
  // The result is kept rather than acted on, so the value is written even when writing the type
  // failed.
  const bool typeWritten = stream.WriteInt("type", m_kind);
  if (m_kind == kObject) {
    // An object-kind value always holds its nested object; write an empty one if not.
    if (m_object != nullptr)
      return stream.WriteObject("value", *m_object) && typeWritten;
    return stream.WriteObject("value", CMemDataObject()) && typeWritten;
  }
  const bool valueWritten = stream.WriteData("value", m_bytes.get(), m_size);
  return typeWritten && valueWritten;
}

bool CDataBuffer::DeSerializeFrom(const IReadDataStream& stream)
{
  int kind = kEmpty;
  if (!stream.ReadInt("type", kind))
    return false;
  if (kind < kEmpty || kind > kData)
    return false;
  if (kind == kObject) {
    std::unique_ptr<CMemDataObject> nested(new CMemDataObject());
    if (!stream.ReadObject("value", *nested))
      return false;
    Free();
    m_kind = kObject;
    m_object = std::move(nested);
    return true;
  }
  unsigned char* bytes = nullptr;
  int size = 0;
  if (!stream.ReadData("value", bytes, size))
    return false;
  // Takes ownership at once, so the array is also freed when the value is refused below.
  std::unique_ptr<unsigned char[]> owned(bytes);
  if (!IsSoundValue(kind, owned.get(), size))
    return false;
  Free();
  m_kind = kind;
  // For size 0 the array, if the stream gave one, is dropped, which keeps m_bytes null for empty
  // values as StoreBytes does.
  if (size > 0) {
    m_bytes = std::move(owned);
    m_size = size;
  }
  return true;
}

}  // namespace Serialization
}  // namespace Orchid
