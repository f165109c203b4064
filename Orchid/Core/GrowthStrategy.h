// Capacity rules and element copy policies of the framework's growable arrays.
#pragma once

#include <cstdint>
#include <cstring>

namespace Orchid {
namespace Core {

// Grows by at least `step` elements; shrinks only when the request falls more than one step
// below the capacity, and then fits the request exactly.
class CStepGrowthStrategy
{
public:
  explicit CStepGrowthStrategy(std::int32_t step = 1) : step(step) {}

  std::int32_t GetNewCapacity(std::int32_t requested, std::int32_t capacity) const
  {
    if (requested > capacity) {
      const std::int64_t stepped = std::int64_t(capacity) + step;
      return requested > stepped ? requested : std::int32_t(stepped > INT32_MAX ? INT32_MAX : stepped);
    }
    if (std::int64_t(requested) >= std::int64_t(capacity) - step)
      return capacity;
    return requested;
  }

  std::int32_t step;
};

// Grows geometrically (x1.5, rounded up to a multiple of 4) so that appending one element at a
// time stays cheap; proposes a shrink only below two thirds of the capacity.
class CExpGrowthStrategy
{
public:
  std::int32_t GetNewCapacity(std::int32_t requested, std::int32_t capacity) const
  {
    if (requested > capacity) {
      const std::int64_t grown = std::int64_t(capacity) * 3 / 2;
      return RoundUp4(requested > grown ? std::int64_t(requested) : grown);
    }
    if (std::int64_t(requested) >= std::int64_t(capacity) * 2 / 3)
      return capacity;
    return RoundUp4(requested);
  }

private:
  static std::int32_t RoundUp4(std::int64_t n)
  {
    const std::int64_t rounded = (n + 3) / 4 * 4;
    // The largest multiple of 4 that fits; a request this large fails in the allocator anyway.
    return rounded > INT32_MAX ? INT32_MAX - 3 : std::int32_t(rounded);
  }
};

// Copies elements as raw bytes; only for trivially copyable element types.
template <class T>
struct TMemoryCopier
{
  static void Copy(T* target, T const* source, std::int32_t count)
  {
    if (count > 0)
      std::memcpy(static_cast<void*>(target), static_cast<void const*>(source), sizeof(T) * std::size_t(count));
  }
};

// Copies elements one by one with their assignment operator.
template <class T>
struct TEqualOperatorCopier
{
  static void Copy(T* target, T const* source, std::int32_t count)
  {
    for (std::int32_t i = 0; i < count; ++i)
      target[i] = source[i];
  }
};

}  // namespace Core
}  // namespace Orchid
