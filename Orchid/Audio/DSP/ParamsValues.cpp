/*
 * Manages the storage and copying of the value vectors. The fixed vector owns a plain array whose
 * size is settled at construction; its copying constructors go through the one that takes a count,
 * and element access checks the index. The growable number and text vectors leave storage to their
 * dynamic member and assign element by element.
 */
#include "Orchid/Audio/DSP/ParamsValues.h"

namespace Orchid {
namespace Audio {
namespace DSP {

CParamsValues::CParamsValues(std::int32_t count) : m_count(count > 0 ? count : 0), m_values(nullptr)
{
  // The trailing parentheses zero the values; a count of 0 keeps the null pointer, which delete[]
  // accepts.
  if (m_count > 0)
    m_values = new double[m_count]();
}

CParamsValues::CParamsValues(IConstValueVector<double> const& source) : CParamsValues(source.GetCount())
{
  for (std::int32_t i = 0; i < m_count; ++i)
    m_values[i] = source.GetAt(i);
}

// The cast picks the constructor that takes the interface; without it this constructor would
// delegate to itself.
CParamsValues::CParamsValues(CParamsValues const& other)
    : CParamsValues(static_cast<IConstValueVector<double> const&>(other))
{
}

CParamsValues::~CParamsValues() { delete[] m_values; }

double CParamsValues::GetAt(std::int32_t index) const
{
  if (index < 0 || index >= m_count)
    return 0.0;
  return m_values[index];
}

void CParamsValues::SetAt(std::int32_t index, double value)
{
  if (index < 0 || index >= m_count)
    return;
  m_values[index] = value;
}

CDynamicParamsValues::CDynamicParamsValues(CDynamicParamsValues const& other)
    : IConstCount(), IConstValueVector<double>(), IValueVector<double>(), m_values(other.m_values)
{
}

CDynamicParamsValues& CDynamicParamsValues::operator=(CDynamicParamsValues const& other)
{
  if (this != &other) {
    const std::int32_t n = other.GetCount();
    m_values.SetSize(n, false);
    for (std::int32_t i = 0; i < n; ++i)
      m_values[i] = other.m_values[i];
  }
  return *this;
}

CDynamicStringsValues::CDynamicStringsValues(CDynamicStringsValues const& other)
    : IConstCount(), IConstValueVector<char const*>(), IValueVector<char const*>(), m_values(other.m_values)
{
}

CDynamicStringsValues& CDynamicStringsValues::operator=(CDynamicStringsValues const& other)
{
  if (this != &other) {
    const std::int32_t n = other.GetCount();
    m_values.SetSize(n, false);
    for (std::int32_t i = 0; i < n; ++i)
      m_values[i] = other.m_values[i];
  }
  return *this;
}

}  // namespace DSP
}  // namespace Audio
}  // namespace Orchid
