// Small abstract vectors through which the framework passes sequences across interfaces.
// Indexes are zero-based and unchecked: GetAt outside 0..count-1 is a caller error.
#pragma once

#include <cstdint>

namespace Orchid {
namespace Containers {

class IConstCount
{
public:
  virtual std::int32_t GetCount() const = 0;
  virtual ~IConstCount() = default;
};

class ICount : public virtual IConstCount
{
public:
  virtual void SetCount(std::int32_t count) = 0;
};

// Elements seen through an interface I.
template <class I>
class IConstVector : public virtual IConstCount
{
public:
  virtual I const* GetAt(std::int32_t index) const = 0;
};

template <class I>
class IVector : public virtual IConstVector<I>, public virtual IConstCount
{
public:
  using IConstVector<I>::GetAt;
  virtual I* GetAt(std::int32_t index) = 0;
};

// Elements handed out as values V (numbers, texts, references to function objects).
template <class V>
class IConstValueVector : public virtual IConstCount
{
public:
  virtual V GetAt(std::int32_t index) const = 0;
};

template <class V>
class IValueVector : public virtual IConstValueVector<V>, public virtual IConstCount
{
public:
  virtual void SetAt(std::int32_t index, V value) = 0;
};

}  // namespace Containers
}  // namespace Orchid
