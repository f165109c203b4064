// Value vectors of the DSP framework: fixed and growable parameter values, growable texts and a
// read-only concatenation of two parameter vectors.
#pragma once

#include "Orchid/Audio/DSP/DSPTypes.h"

#include <cstdint>

namespace Orchid {
namespace Audio {
namespace DSP {

// A fixed count of doubles; the only vector here that guards its index.
class CParamsValues : public IValueVector<double>
{
public:
  explicit CParamsValues(std::int32_t count = 0);
  explicit CParamsValues(IConstValueVector<double> const& source);
  CParamsValues(CParamsValues const& other);
  CParamsValues& operator=(CParamsValues const&) = delete;
  ~CParamsValues() override;

  std::int32_t GetCount() const override { return m_count; }
  // 0.0 outside 0 .. count - 1.
  double GetAt(std::int32_t index) const override;
  // Ignored outside 0 .. count - 1.
  void SetAt(std::int32_t index, double value) override;

private:
  std::int32_t m_count;
  double* m_values;
};

// Growable doubles; the caller keeps indices within the count.
class CDynamicParamsValues : public IValueVector<double>
{
public:
  CDynamicParamsValues() = default;
  CDynamicParamsValues(CDynamicParamsValues const& other);
  CDynamicParamsValues& operator=(CDynamicParamsValues const& other);

  std::int32_t GetCount() const override { return m_values.GetCount(); }
  double GetAt(std::int32_t index) const override { return m_values[index]; }
  void SetAt(std::int32_t index, double value) override { m_values[index] = value; }

  void SetSize(std::int32_t count, bool allowShrink) { m_values.SetSize(count, allowShrink); }
  std::int32_t GetCapacity() const { return m_values.GetCapacity(); }
  double* GetData() { return m_values.GetData(); }
  double const* GetData() const { return m_values.GetData(); }

private:
  TDynamicVector<double> m_values;
};

// Growable texts, each an owned copy; an empty entry reads as "".
class CDynamicStringsValues : public IValueVector<char const*>
{
public:
  CDynamicStringsValues() = default;
  CDynamicStringsValues(CDynamicStringsValues const& other);
  CDynamicStringsValues& operator=(CDynamicStringsValues const& other);

  std::int32_t GetCount() const override { return m_values.GetCount(); }
  char const* GetAt(std::int32_t index) const override { return m_values[index].CStr(); }
  void SetAt(std::int32_t index, char const* text) override { m_values[index].AssignString(text, true); }

  void SetSize(std::int32_t count, bool allowShrink) { m_values.SetSize(count, allowShrink); }

private:
  TDynamicVector<CCharString> m_values;
};

// The first vector's values, then the second's; counts are read anew at every call.
class CConstParamsValuesMux : public IConstValueVector<double>
{
public:
  CConstParamsValuesMux(IConstValueVector<double> const* first, IConstValueVector<double> const* second)
      : m_first(first), m_second(second)
  {
  }

  std::int32_t GetCount() const override { return m_first->GetCount() + m_second->GetCount(); }
  double GetAt(std::int32_t index) const override
  {
    const std::int32_t firstCount = m_first->GetCount();
    return index < firstCount ? m_first->GetAt(index) : m_second->GetAt(index - firstCount);
  }
  void SetSources(IConstValueVector<double> const* first, IConstValueVector<double> const* second)
  {
    m_first = first;
    m_second = second;
  }

private:
  IConstValueVector<double> const* m_first;
  IConstValueVector<double> const* m_second;
};

}  // namespace DSP
}  // namespace Audio
}  // namespace Orchid
