// Read-only windows over another vector: element i is the source's element start + i.
// Adapters borrow their source and must not outlive it.
#pragma once

#include "Orchid/Containers/Vectors.h"

#include <cstdint>

namespace Orchid {
namespace Containers {

// The default Converter passes the element through unchanged. A replacement needs a static Convert
// that accepts what the source's GetAt returns and yields a V.
template <class V>
struct TValueIdentityConverter
{
  static V Convert(V value) { return value; }
};

template <class I>
struct TIdentityConverter
{
  static I const* Convert(I const* element) { return element; }
};

// A fixed count of -1 follows the source's whole count (with start 0).
template <class V, class Converter = TValueIdentityConverter<V>>
class TConstValueVectorAdapter : public virtual IConstValueVector<V>
{
public:
  // The fixed count is 0 here, not -1, so a default adapter is empty until SetSource is called.
  TConstValueVectorAdapter() : start(0), fixedCount(0), source(nullptr) {}
  explicit TConstValueVectorAdapter(IConstValueVector<V> const* whole) : start(0), fixedCount(-1), source(whole) {}
  TConstValueVectorAdapter(IConstValueVector<V> const* from, std::int32_t first, std::int32_t count)
      : start(first), fixedCount(count), source(from)
  {
  }

  void SetSource(IConstValueVector<V> const* from, std::int32_t first = 0, std::int32_t count = -1)
  {
    source = from;
    start = first;
    fixedCount = count;
  }

  std::int32_t GetCount() const override
  {
    // A fixed count is returned as given, without asking the source or checking that the window
    // fits it. With -1 the source is asked on each call, so its growth shows at once.
    if (fixedCount != -1) {
      return fixedCount;
    }
    return source != nullptr ? source->GetCount() : 0;
  }
  // With start 4, index 2 reads source element 6. Neither the index nor the source pointer is
  // checked, so a source must be set before any element is read.
  V GetAt(std::int32_t index) const override { return Converter::Convert(source->GetAt(start + index)); }

private:
  std::int32_t start;
  std::int32_t fixedCount;
  IConstValueVector<V> const* source;
};

template <class I, class Converter = TIdentityConverter<I>>
class TConstVectorAdapter : public virtual IConstVector<I>
{
public:
  TConstVectorAdapter() : start(0), fixedCount(0), source(nullptr) {}
  explicit TConstVectorAdapter(IConstVector<I> const* whole) : start(0), fixedCount(-1), source(whole) {}
  TConstVectorAdapter(IConstVector<I> const* from, std::int32_t first, std::int32_t count)
      : start(first), fixedCount(count), source(from)
  {
  }

  void SetSource(IConstVector<I> const* from, std::int32_t first = 0, std::int32_t count = -1)
  {
    source = from;
    start = first;
    fixedCount = count;
  }

  std::int32_t GetCount() const override
  {
    if (fixedCount != -1) {
      return fixedCount;
    }
    return source != nullptr ? source->GetCount() : 0;
  }
  // The result is whatever pointer Convert makes of the source's own; with the default converter
  // it is the source's element itself, so no copy is made and its lifetime is the source's
  // concern.
  I const* GetAt(std::int32_t index) const override { return Converter::Convert(source->GetAt(start + index)); }

private:
  std::int32_t start;
  std::int32_t fixedCount;
  IConstVector<I> const* source;
};

}  // namespace Containers
}  // namespace Orchid
