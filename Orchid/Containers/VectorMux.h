// Read-only (and one writable) concatenations of two borrowed vectors: the first vector's
// elements, then the second's. A null vector counts as empty.
#pragma once

#include "Orchid/Containers/Vectors.h"

#include <cstdint>
#include <utility>

namespace Orchid {
namespace Containers {

template <class V>
class TConstValueVectorMux : public virtual IConstValueVector<V>
{
public:
  TConstValueVectorMux(IConstValueVector<V> const* firstVector = nullptr,
                       IConstValueVector<V> const* secondVector = nullptr)
      : first(firstVector), second(secondVector)
  {
  }

  void SetSources(IConstValueVector<V> const* firstVector, IConstValueVector<V> const* secondVector)
  {
    first = firstVector;
    second = secondVector;
  }

  std::int32_t GetCount() const override { return CountOf(first) + CountOf(second); }
  V GetAt(std::int32_t index) const override
  {
    // The first count is read anew on each call, so growth of the first vector shifts the elements
    // of the second. With 3 elements in the first, index 2 is its last one and index 4 becomes
    // element 1 of the second.
    std::int32_t const firstCount = CountOf(first);
    // A null first vector has count 0, so a valid index goes straight to the second. An index past
    // the total also lands there, unchecked.
    return index < firstCount ? first->GetAt(index) : second->GetAt(index - firstCount);
  }

private:
  static std::int32_t CountOf(IConstValueVector<V> const* vector) { return vector != nullptr ? vector->GetCount() : 0; }

  IConstValueVector<V> const* first;
  IConstValueVector<V> const* second;
};

template <class I>
class TConstVectorMux : public virtual IConstVector<I>
{
public:
  TConstVectorMux(IConstVector<I> const* firstVector = nullptr, IConstVector<I> const* secondVector = nullptr)
      : first(firstVector), second(secondVector)
  {
  }

  void SetSources(IConstVector<I> const* firstVector, IConstVector<I> const* secondVector)
  {
    first = firstVector;
    second = secondVector;
  }

  // Exchanges the first and the second vector.
  virtual void Swap() { std::swap(first, second); }

  std::int32_t GetCount() const override { return CountOf(first) + CountOf(second); }
  I const* GetAt(std::int32_t index) const override
  {
    std::int32_t const firstCount = CountOf(first);
    return index < firstCount ? first->GetAt(index) : second->GetAt(index - firstCount);
  }

protected:
  static std::int32_t CountOf(IConstVector<I> const* vector) { return vector != nullptr ? vector->GetCount() : 0; }

private:
  IConstVector<I> const* first;
  IConstVector<I> const* second;
};

// Keeps its own writable pointers beside the base's const ones: the base pair serves GetCount and
// the const GetAt, its own pair the writable GetAt. Both pairs must name the same vectors in the
// same order, or reads and writes would reach different elements.
template <class I>
class TVectorMux : public TConstVectorMux<I>, public virtual IVector<I>
{
  using Base = TConstVectorMux<I>;

public:
  TVectorMux(IVector<I>* firstVector = nullptr, IVector<I>* secondVector = nullptr)
      : Base(firstVector, secondVector), first(firstVector), second(secondVector)
  {
  }

  void SetSources(IVector<I>* firstVector, IVector<I>* secondVector)
  {
    Base::SetSources(firstVector, secondVector);
    first = firstVector;
    second = secondVector;
  }

  // Swap is virtual, so a call through the const base also exchanges the writable pair and keeps
  // the two in step.
  void Swap() override
  {
    Base::Swap();
    std::swap(first, second);
  }

  std::int32_t GetCount() const override { return Base::GetCount(); }
  // Declared again because the writable overload below would otherwise hide the base's const GetAt
  // by name.
  I const* GetAt(std::int32_t index) const override { return Base::GetAt(index); }
  I* GetAt(std::int32_t index) override
  {
    std::int32_t const firstCount = Base::CountOf(first);
    return index < firstCount ? first->GetAt(index) : second->GetAt(index - firstCount);
  }

private:
  IVector<I>* first;
  IVector<I>* second;
};

}  // namespace Containers
}  // namespace Orchid
