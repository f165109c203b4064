// A forward iterator over values; iterators are made on the heap and deleted by the caller.
#pragma once

namespace Orchid {
namespace Containers {

// A new iterator must be started with First; IsDone is true when there is no current value.
template <class V>
class IConstValueIterator
{
public:
  virtual bool IsDone() const = 0;
  // Forgets the current value; IsDone is true afterwards.
  virtual void Invalidate() = 0;
  virtual void First() = 0;
  virtual void Next() = 0;
  virtual V GetValue() const = 0;
  virtual ~IConstValueIterator() = default;
};

}  // namespace Containers
}  // namespace Orchid
