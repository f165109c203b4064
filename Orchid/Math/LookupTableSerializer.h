// The stored form of a lookup table: "min", "max" (Float or Double as the samples),
// "valuesCount" and "values", the samples without guards as little-endian IEEE bytes.
#pragma once

#include "Orchid/Math/LookupTable.h"
#include "Orchid/Serialization/Serializable.h"

#include <cstdint>
#include <cstring>
#include <memory>
#include <type_traits>
#include <vector>

namespace Orchid {
namespace Math {

namespace LookupTableDetail {

inline bool WriteBound(Serialization::IWriteDataStream& stream, const char* name, const float& v)
{
  return stream.WriteFloat(name, v);
}
inline bool WriteBound(Serialization::IWriteDataStream& stream, const char* name, const double& v)
{
  return stream.WriteDouble(name, v);
}
inline bool ReadBound(const Serialization::IReadDataStream& stream, const char* name, float& v)
{
  return stream.ReadFloat(name, v);
}
inline bool ReadBound(const Serialization::IReadDataStream& stream, const char* name, double& v)
{
  return stream.ReadDouble(name, v);
}

// The unsigned integer with the bit pattern of T.
template <class T>
using TBits = std::conditional_t<sizeof(T) == 4, std::uint32_t, std::uint64_t>;

template <class T>
void EncodeLittleEndian(T value, unsigned char* out)
{
  TBits<T> bits;
  std::memcpy(&bits, &value, sizeof bits);
  for (std::size_t b = 0; b < sizeof bits; ++b)
    out[b] = static_cast<unsigned char>(bits >> (8 * b));
}

template <class T>
T DecodeLittleEndian(const unsigned char* in)
{
  TBits<T> bits = 0;
  for (std::size_t b = 0; b < sizeof bits; ++b)
    bits |= static_cast<TBits<T>>(in[b]) << (8 * b);
  T value;
  std::memcpy(&value, &bits, sizeof value);
  return value;
}

}  // namespace LookupTableDetail

template <class Table>
class TLookupTableSerializer : public Serialization::ISerialize
{
public:
  using T = typename Table::ValueType;

  explicit TLookupTableSerializer(const Table& table) : table(table) {}

  bool SerializeTo(Serialization::IWriteDataStream& stream) const override
  {
    const T min = table.GetMin();
    const T max = table.GetMax();
    const std::int32_t n = table.GetCount();
    std::vector<unsigned char> bytes(static_cast<std::size_t>(n) * sizeof(T));
    for (std::int32_t k = 0; k < n; ++k)
      LookupTableDetail::EncodeLittleEndian(table.GetSample(k), bytes.data() + static_cast<std::size_t>(k) * sizeof(T));
    bool ok = LookupTableDetail::WriteBound(stream, "min", min);
    ok = LookupTableDetail::WriteBound(stream, "max", max) && ok;
    ok = stream.WriteInt("valuesCount", n) && ok;
    ok = stream.WriteData("values", bytes.data(), static_cast<int>(bytes.size())) && ok;
    return ok;
  }

private:
  const Table& table;
};

// Each bound read is applied at once. The samples are replaced only by a blob of exactly
// valuesCount samples; a blob of another size keeps the old samples. A stored count of 0 or
// less gives no samples and fails the read.
template <class Table>
class TLookupTableDeSerializer : public Serialization::IDeSerialize
{
public:
  using T = typename Table::ValueType;

  explicit TLookupTableDeSerializer(Table& table) : table(table) {}

  bool DeSerializeFrom(const Serialization::IReadDataStream& stream) override
  {
    T min = T(0);
    const bool minOk = LookupTableDetail::ReadBound(stream, "min", min);
    if (minOk)
      table.SetMin(min);
    T max = T(0);
    const bool maxOk = LookupTableDetail::ReadBound(stream, "max", max);
    if (maxOk)
      table.SetMax(max);

    std::int32_t n = 0;
    bool valuesOk = false;
    if (stream.ReadInt("valuesCount", n) && n > 0) {
      unsigned char* data = nullptr;
      int size = 0;
      valuesOk = stream.ReadData("values", data, size);
      std::unique_ptr<unsigned char[]> blob(data);
      if (valuesOk &&
          static_cast<std::int64_t>(size) == static_cast<std::int64_t>(n) * static_cast<std::int64_t>(sizeof(T))) {
        std::vector<T> samples(static_cast<std::size_t>(n));
        for (std::int32_t k = 0; k < n; ++k)
          samples[static_cast<std::size_t>(k)] =
              LookupTableDetail::DecodeLittleEndian<T>(blob.get() + static_cast<std::size_t>(k) * sizeof(T));
        table.SetValues(samples.data(), n);
      }
    }
    return minOk && maxOk && valuesOk;
  }

private:
  Table& table;
};

}  // namespace Math
}  // namespace Orchid
