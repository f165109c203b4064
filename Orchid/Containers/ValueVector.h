// Growable vectors of plain values behind IValueVector.
#pragma once

#include "Orchid/Containers/Vectors.h"
#include "Orchid/Core/CharString.h"
#include "Orchid/Core/DynamicVector.h"

namespace Orchid {
namespace Containers {

// Values V stored as S. The general form stores the values themselves (V = S); with
// TValueVector<char const*, char const*> the texts are borrowed, not copied.
template <class V, class S = V>
class TValueVector : public virtual IValueVector<V>
{
public:
  // The slots start as S() (0 or null).
  explicit TValueVector(std::int32_t count = 0) : values(count) { ClearFrom(0); }

  std::int32_t GetCount() const override { return values.GetCount(); }
  V GetAt(std::int32_t index) const override { return values[index]; }
  void SetAt(std::int32_t index, V value) override { values[index] = value; }
  // Keeps the values that fit; new slots start as S().
  virtual void SetCount(std::int32_t count)
  {
    std::int32_t const old = values.GetCount();
    values.SetSize(count, true);
    ClearFrom(old);
  }

  Core::TDynamicVector<S>& GetStorage() { return values; }
  Core::TDynamicVector<S> const& GetStorage() const { return values; }

private:
  void ClearFrom(std::int32_t first)
  {
    for (std::int32_t i = first; i < values.GetCount(); ++i) {
      values[i] = S();
    }
  }

  Core::TDynamicVector<S> values;
};

// Texts held as copies; an empty slot reads as "".
template <>
class TValueVector<char const*, Core::CCharString> : public virtual IValueVector<char const*>
{
public:
  TValueVector() = default;

  std::int32_t GetCount() const override { return values.GetCount(); }
  char const* GetAt(std::int32_t index) const override { return values[index].CStr(); }
  void SetAt(std::int32_t index, char const* value) override { values[index].AssignString(value, true); }
  // Keeps the texts that fit; new slots are empty.
  virtual void SetCount(std::int32_t count)
  {
    std::int32_t const old = values.GetCount();
    values.SetSize(count, true);
    for (std::int32_t i = old; i < values.GetCount(); ++i) {
      values[i].Clear();
    }
  }

private:
  Core::TDynamicVector<Core::CCharString> values;
};

}  // namespace Containers
}  // namespace Orchid
