// How a property wrapper turns a getter's result into the value it exposes (a double for
// parameters, the text itself for strings) and a written double into the setter's argument.
#pragma once

#include <cmath>
#include <cstdint>
#include <limits>
#include <type_traits>

namespace Orchid {
namespace DataModel {

// The exposed value type for a description interface, given beside each description.
template <class ConstInfo>
struct TPropertyValueType;

// bool gives 0 or 1; integers and enumerators their exact value; float widens exactly.
template <class Value>
double PropertyToDouble(Value value)
{
  static_assert(std::is_arithmetic<Value>::value || std::is_enum<Value>::value, "a number property");
  if constexpr (std::is_same<Value, bool>::value)
    return value ? 1.0 : 0.0;
  else
    return static_cast<double>(value);
}

// Truncation toward zero; NaN and values beyond the range saturate, NaN to the smallest value.
template <class Integer>
Integer TruncateToInteger(double value)
{
  using Limits = std::numeric_limits<Integer>;
  if (std::isnan(value) || value <= static_cast<double>(Limits::min()))
    return Limits::min();
  if (value >= static_cast<double>(Limits::max()))
    return Limits::max();
  return static_cast<Integer>(value);
}

// The setter's argument for a written double: bool is "not equal to 0" (NaN gives true, -0.0
// false); integers truncate; float rounds to nearest; enumerations are written as int.
template <class SetValue>
SetValue PropertyFromDouble(double value)
{
  if constexpr (std::is_same<SetValue, bool>::value)
    return value != 0.0;
  else if constexpr (std::is_enum<SetValue>::value)
    return static_cast<SetValue>(TruncateToInteger<int>(value));
  else if constexpr (std::is_integral<SetValue>::value)
    return TruncateToInteger<SetValue>(value);
  else
    return static_cast<SetValue>(value);
}

// The type a setter of an enumeration takes when the creator does not say: int.
template <class Value>
using TDefaultSetValue = std::conditional_t<std::is_enum<Value>::value, int, Value>;

}  // namespace DataModel
}  // namespace Orchid
