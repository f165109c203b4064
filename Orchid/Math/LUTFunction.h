// Functions of x whose values come from a stored table of samples: a plain table over
// [min, max], a periodic table shifted by whole samples, and the older periodic form shifted in
// x units, kept so that data stored under its type id still loads.
#pragma once

#include "Orchid/Containers/Vectors.h"
#include "Orchid/Math/IFunction.h"
#include "Orchid/Math/LookupTable.h"
#include "Orchid/Math/LookupTableSerializer.h"
#include "Orchid/Math/MathIds.h"

#include <cmath>
#include <cstdint>
#include <limits>

namespace Orchid {
namespace Math {

namespace LUTFunctionDetail {
inline constexpr char kTableEntry[] = "table";
}

template <class Table>
class TLUTFunction : public virtual IFunction
{
public:
  static constexpr const char* kClassId = TLUTFunctionClassId<Table>::value;

  TLUTFunction() = default;
  explicit TLUTFunction(const Table& table) : table(table) {}
  TLUTFunction(const TLUTFunction& other) : table(other.table) {}
  TLUTFunction& operator=(const TLUTFunction& other)
  {
    table = other.table;
    return *this;
  }

  Table& GetTable() { return table; }
  const Table& GetTable() const { return table; }

  double Evaluate(double x) const override { return table.Lookup(x); }
  IFunction* Clone() const override { return new TLUTFunction(*this); }
  const char* GetTypeId() const override { return kClassId; }

  bool SerializeTo(Serialization::IWriteDataStream& stream) const override
  {
    return stream.WriteObject(LUTFunctionDetail::kTableEntry, TLookupTableSerializer<Table>(table));
  }

  bool DeSerializeFrom(const Serialization::IReadDataStream& stream) override
  {
    TLookupTableDeSerializer<Table> reader(table);
    return stream.ReadObject(LUTFunctionDetail::kTableEntry, reader);
  }

protected:
  Table table;
};

// The table is one period of `count` samples; x is shifted by `offset` samples and wraps once
// in sample units. Near the end of the period the spline reads the trailing guards, not sample 0.
template <class Table>
class TCircularLUTFunction : public virtual IFunction,
                             public virtual Containers::ICount,
                             public virtual Containers::IConstCount
{
public:
  using T = typename Table::ValueType;
  static constexpr const char* kClassId = TCircularLUTFunctionClassId<Table>::value;

  TCircularLUTFunction() : offset(0), count(0) {}
  TCircularLUTFunction(const TCircularLUTFunction& other) : lut(other.lut), offset(other.offset), count(other.count) {}
  TCircularLUTFunction& operator=(const TCircularLUTFunction&) = delete;

  Table& GetTable() { return lut.GetTable(); }
  const Table& GetTable() const { return lut.GetTable(); }
  std::int32_t GetOffset() const { return offset; }
  void SetOffset(std::int32_t samples) { offset = samples; }

  std::int32_t GetCount() const override { return count; }
  void SetCount(std::int32_t n) override
  {
    count = n > 0 ? n : 0;
    lut.GetTable().SetCount(count);
  }

  // Any offset counts modulo the period, so the position stays inside the stored entries.
  double Evaluate(double x) const override
  {
    const Table& table = lut.GetTable();
    if (count <= 0 || table.GetCount() <= 0)
      return 0.0;
    const T xt = static_cast<T>(x);
    const T max = table.GetMax();
    const T min = table.GetMin();
    const T xc = xt > max ? max : (xt < min ? min : xt);
    std::int32_t shift = offset % count;
    if (shift < 0)
      shift += count;
    T c = (xc - min) * table.GetScale() + static_cast<T>(shift);
    if (c >= static_cast<T>(count))
      c -= static_cast<T>(count);
    return table.AtPosition(c);
  }

  IFunction* Clone() const override { return new TCircularLUTFunction(*this); }
  const char* GetTypeId() const override { return kClassId; }

  bool SerializeTo(Serialization::IWriteDataStream& stream) const override
  {
    bool ok = lut.SerializeTo(stream);
    ok = stream.WriteInt("offset", offset) && ok;
    return ok;
  }

  // `count` follows the table's sample count whatever the reads gave.
  bool DeSerializeFrom(const Serialization::IReadDataStream& stream) override
  {
    bool ok = lut.DeSerializeFrom(stream);
    ok = stream.ReadInt("offset", offset) && ok;
    count = lut.GetTable().GetCount();
    return ok;
  }

private:
  TLUTFunction<Table> lut;
  std::int32_t offset;
  std::int32_t count;
};

// Shifts x by `offsetValue` in x units and wraps once, from above only; a shifted value below
// min is clamped to min. All in float.
template <class Table>
class TDeprecatedCircularLUTFunction : public TLUTFunction<Table>
{
public:
  static constexpr const char* kClassId = TDeprecatedCircularLUTFunctionClassId<Table>::value;

  TDeprecatedCircularLUTFunction() : offsetValue(0.0f) {}
  TDeprecatedCircularLUTFunction(const TDeprecatedCircularLUTFunction& other)
      : TLUTFunction<Table>(other), offsetValue(other.offsetValue)
  {
  }
  TDeprecatedCircularLUTFunction& operator=(const TDeprecatedCircularLUTFunction&) = delete;

  float GetOffsetValue() const { return offsetValue; }
  void SetOffsetValue(float v) { offsetValue = v; }

  // A NaN shift gives NaN.
  double Evaluate(double x) const override
  {
    const Table& table = this->table;
    if (table.GetCount() <= 0)
      return 0.0;
    const float max = table.GetMax();
    const float min = table.GetMin();
    float b = static_cast<float>(x) + offsetValue;
    if (b > max)
      b = b - (max - min);
    b = b > max ? max : (b < min ? min : b);
    return table.AtPosition((b - min) * table.GetScale());
  }

  IFunction* Clone() const override { return new TDeprecatedCircularLUTFunction(*this); }
  const char* GetTypeId() const override { return kClassId; }

  bool SerializeTo(Serialization::IWriteDataStream& stream) const override
  {
    bool ok = TLUTFunction<Table>::SerializeTo(stream);
    ok = stream.WriteFloat("offsetValue", offsetValue) && ok;
    return ok;
  }

  bool DeSerializeFrom(const Serialization::IReadDataStream& stream) override
  {
    bool ok = TLUTFunction<Table>::DeSerializeFrom(stream);
    ok = stream.ReadFloat("offsetValue", offsetValue) && ok;
    return ok;
  }

private:
  float offsetValue;
};

// The nine stored instances.
using CFloatSplineTable = TLookupTable<float, TConstrainedSplineInterpolator<float, float>>;
using CDoubleSplineTable = TLookupTable<double, TConstrainedSplineInterpolator<double, double>>;
using CFloatNearestLUTFunction = TLUTFunction<TLookupTable<float, TNearestInterpolator<float, float>>>;
using CFloatLinearLUTFunction = TLUTFunction<TLookupTable<float, TLinearInterpolator<float, float>>>;
using CFloatSplineLUTFunction = TLUTFunction<CFloatSplineTable>;
using CDoubleNearestLUTFunction = TLUTFunction<TLookupTable<double, TNearestInterpolator<double, double>>>;
using CDoubleLinearLUTFunction = TLUTFunction<TLookupTable<double, TLinearInterpolator<double, double>>>;
using CDoubleSplineLUTFunction = TLUTFunction<CDoubleSplineTable>;
using CFloatCircularLUTFunction = TCircularLUTFunction<CFloatSplineTable>;
using CDoubleCircularLUTFunction = TCircularLUTFunction<CDoubleSplineTable>;
using CDeprecatedCircularLUTFunction = TDeprecatedCircularLUTFunction<CFloatSplineTable>;

}  // namespace Math
}  // namespace Orchid
