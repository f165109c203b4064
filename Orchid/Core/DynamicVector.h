// Growable heap arrays: the framework's own vector family, sized through a growth strategy.
//
// TNCDynamicVector drops its elements when it reallocates (for callers that refill the whole
// array); TDynamicVector keeps the elements that still fit, copied with the copier policy.
// The array is made with array new, so class elements are constructed for the whole capacity;
// elements between the count and the capacity stay constructed and are never cleared.
// Element access is unchecked.
#pragma once

#include "Orchid/Core/GrowthStrategy.h"

#include <cstdint>

namespace Orchid {
namespace Core {

template <class T, class TGrowthStrategy = CStepGrowthStrategy>
class TNCDynamicVector
{
public:
  TNCDynamicVector() = default;

  // count = capacity = n; scalars are left uninitialised, classes default-constructed.
  explicit TNCDynamicVector(std::int32_t n)
  {
    if (n > 0) {
      m_data = new T[n];
      m_count = m_capacity = n;
    }
  }

  // Copies n elements of source (when not null) with element assignment.
  TNCDynamicVector(std::int32_t n, T const* source) : TNCDynamicVector(n)
  {
    if (source)
      TEqualOperatorCopier<T>::Copy(m_data, source, m_count);
  }

  TNCDynamicVector(TNCDynamicVector const&) = delete;
  TNCDynamicVector& operator=(TNCDynamicVector const&) = delete;

  virtual ~TNCDynamicVector()
  {
    delete[] m_data;
    m_data = nullptr;
    m_count = m_capacity = 0;
  }

  // Sets the count; the growth strategy decides the capacity. A smaller capacity is applied
  // only with allowShrink. A negative count is taken as 0.
  virtual void SetSize(std::int32_t count, bool allowShrink) { ResizeWith<NoCopy>(count, allowShrink); }

  std::int32_t GetCount() const { return m_count; }
  std::int32_t GetCapacity() const { return m_capacity; }

  T* GetData() { return m_data; }
  T const* GetData() const { return m_data; }

  T& operator[](std::int32_t index) { return m_data[index]; }
  T const& operator[](std::int32_t index) const { return m_data[index]; }
  T& GetAt(std::int32_t index) { return m_data[index]; }
  T const& GetAt(std::int32_t index) const { return m_data[index]; }

  // SetSize(count + 1, false), then a store into the new last element.
  void Append(T const& value)
  {
    SetSize(m_count + 1, false);
    m_data[m_count - 1] = value;
  }

  // Frees the array: count and capacity 0.
  void Free()
  {
    delete[] m_data;
    m_data = nullptr;
    m_count = m_capacity = 0;
  }

  // Frees the current array and adopts one made with array new (null means none).
  void AttachData(T* data, std::int32_t count, std::int32_t capacity)
  {
    if (data == m_data) {
      m_count = data ? count : 0;
      m_capacity = data ? capacity : 0;
      return;
    }
    delete[] m_data;
    m_data = data;
    m_count = data ? count : 0;
    m_capacity = data ? capacity : 0;
  }

  // Hands the array (possibly null) to the caller, who frees it with array delete.
  T* DetachData()
  {
    T* data = m_data;
    m_data = nullptr;
    m_count = m_capacity = 0;
    return data;
  }

protected:
  template <class TCopy>
  void ResizeWith(std::int32_t count, bool allowShrink)
  {
    if (count < 0)
      count = 0;
    const std::int32_t newCapacity = m_growth.GetNewCapacity(count, m_capacity);
    if (newCapacity == m_capacity || (newCapacity < m_capacity && !allowShrink)) {
      m_count = count;
      return;
    }
    T* newData = newCapacity > 0 ? new T[newCapacity] : nullptr;
    if (newData && m_data) {
      const std::int32_t kept = newCapacity < m_count ? newCapacity : m_count;
      TCopy::Copy(newData, m_data, kept);
    }
    delete[] m_data;
    m_data = newData;
    m_capacity = newCapacity;
    m_count = count;
  }

  struct NoCopy
  {
    static void Copy(T*, T const*, std::int32_t) {}
  };

  T* m_data = nullptr;
  std::int32_t m_count = 0;
  std::int32_t m_capacity = 0;
  TGrowthStrategy m_growth;
};

template <class T, class TGrowthStrategy = CStepGrowthStrategy, template <class> class TCopier = TEqualOperatorCopier>
class TDynamicVector : public TNCDynamicVector<T, TGrowthStrategy>
{
  using Base = TNCDynamicVector<T, TGrowthStrategy>;

public:
  TDynamicVector() = default;
  explicit TDynamicVector(std::int32_t n) : Base(n) {}
  TDynamicVector(std::int32_t n, T const* source) : Base(n, source) {}

  // count = capacity = the source's count, elements copied with the copier.
  TDynamicVector(TDynamicVector const& other) : Base(other.m_count)
  {
    if (this->m_data)
      TCopier<T>::Copy(this->m_data, other.m_data, other.m_count);
  }

  // Replaces the contents with copies of the other's elements.
  TDynamicVector& operator=(TDynamicVector const& other)
  {
    if (this != &other) {
      // Drop the old elements first: their values need not survive.
      Base::SetSize(other.m_count, true);
      if (this->m_data)
        TCopier<T>::Copy(this->m_data, other.m_data, other.m_count);
    }
    return *this;
  }

  void SetSize(std::int32_t count, bool allowShrink) override
  {
    this->template ResizeWith<TCopier<T>>(count, allowShrink);
  }
};

}  // namespace Core
}  // namespace Orchid
