// Tables of n samples of a function of x taken at equal steps over [min, max], answering any x
// by clamping it to the range and interpolating with a policy: nearest sample, straight lines,
// or a constrained cubic that never overshoots its neighbouring samples. Guard entries around
// the samples let the interpolators read their neighbours without end tests.
#pragma once

#include "Orchid/Containers/Vectors.h"
#include "Orchid/Core/DynamicVector.h"

#include <cmath>
#include <cstdint>
#include <limits>

namespace Orchid {
namespace Math {

namespace LookupTableDetail {

// The constant of the tangent terms: 0.6666667f (0x3F2AAAAB) in float, the double nearest 2/3.
template <class T>
constexpr T kTwoThirds = T(2.0) / T(3.0);

}  // namespace LookupTableDetail

// Entry int(position + 0.5): rounds half up. No guards.
template <class T, class TOut>
class TNearestInterpolator
{
public:
  static constexpr std::int32_t kLeadingGuards = 0;
  static constexpr std::int32_t kTrailingGuards = 0;

  static TOut Interpolate(const T* entries, T position)
  {
    return static_cast<TOut>(entries[static_cast<std::int32_t>(position + T(0.5))]);
  }
};

// e_i + (e_{i+1} - e_i) * frac, the last step in double precision. One trailing guard.
template <class T, class TOut>
class TLinearInterpolator
{
public:
  static constexpr std::int32_t kLeadingGuards = 0;
  static constexpr std::int32_t kTrailingGuards = 1;

  static TOut Interpolate(const T* entries, T position)
  {
    const std::int32_t i = static_cast<std::int32_t>(position);
    const T frac = position - static_cast<T>(i);
    const double e0 = static_cast<double>(entries[i]);
    const double e1 = static_cast<double>(entries[i + 1]);
    return static_cast<TOut>(e0 + (e1 - e0) * static_cast<double>(frac));
  }
};

// The cubic Hermite segment from e_i to e_{i+1} whose end slopes are 2 s_a s_b / (s_a + s_b) of
// the neighbouring differences when they have the same sign and 0 otherwise, so the curve is
// flat at a local extremum and monotone between monotone samples. `position` counts entries:
// sample k sits at entry k + 1 behind one leading guard; two trailing guards.
template <class T, class TOut>
class TConstrainedSplineInterpolator
{
public:
  static constexpr std::int32_t kLeadingGuards = 1;
  static constexpr std::int32_t kTrailingGuards = 2;

  static TOut Interpolate(const T* entries, T position)
  {
    const std::int32_t i = static_cast<std::int32_t>(position);
    const T frac = position - static_cast<T>(i);
    const T y0 = entries[i - 1];
    const T y1 = entries[i];
    const T y2 = entries[i + 1];
    const T y3 = entries[i + 2];
    const T d = y2 - y1;
    const T twoThirds = LookupTableDetail::kTwoThirds<T>;
    const T h = (y3 - y2) * d > T(0) ? (y3 - y2) * d * twoThirds / (y3 - y1) : T(0);
    const T m = (y1 - y0) * d > T(0) ? (y1 - y0) * d * twoThirds / (y2 - y0) : T(0);
    const T o = d - (T(2) * m + h);
    const T r = T(2) * h + m - d - o;
    const T frac2 = frac * frac;
    return static_cast<TOut>((d - T(3) * o - r) * frac + (r * frac + T(3) * o) * frac2 + y1);
  }
};

template <class T, class TInterpolator>
class TLookupTable : public virtual Containers::ICount, public virtual Containers::IConstCount
{
public:
  using ValueType = T;
  using Interpolator = TInterpolator;
  static constexpr std::int32_t kGuards = TInterpolator::kLeadingGuards + TInterpolator::kTrailingGuards;

  // No samples: only the guard entries, all 0; min = max = scale = 0.
  TLookupTable() : count(0), values(kGuards), min(0), max(0), scale(0) { ZeroEntries(); }

  // With a function the table is filled as by Fill; without one it spans [min, max] with zeros.
  TLookupTable(std::int32_t n, double (*function)(double), T min, T max)
      : count(0), values(kGuards), min(0), max(0), scale(0)
  {
    SetCount(n);
    ZeroEntries();
    if (function) {
      Fill(function, min, max);
    } else {
      SetMin(min);
      SetMax(max);
    }
  }

  TLookupTable(const TLookupTable& other)
      : count(other.count), values(other.values), min(other.min), max(other.max), scale(other.scale)
  {
  }

  TLookupTable& operator=(const TLookupTable& other)
  {
    if (this != &other) {
      count = other.count;
      values = other.values;
      min = other.min;
      max = other.max;
      scale = other.scale;
    }
    return *this;
  }

  std::int32_t GetCount() const override { return count; }

  // Keeps the existing entries and zeroes new ones; a negative count counts as 0.
  void SetCount(std::int32_t n) override
  {
    count = n > 0 ? n : 0;
    const std::int32_t oldSize = values.GetCount();
    values.SetSize(count + kGuards, false);
    for (std::int32_t i = oldSize; i < values.GetCount(); ++i)
      values[i] = T(0);
    UpdateScale();
  }

  T GetMin() const { return min; }
  T GetMax() const { return max; }
  T GetScale() const { return scale; }
  void SetMin(T v)
  {
    min = v;
    UpdateScale();
  }
  void SetMax(T v)
  {
    max = v;
    UpdateScale();
  }

  // Sample k, 0 <= k < count.
  T GetSample(std::int32_t k) const { return values[k + TInterpolator::kLeadingGuards]; }

  // Takes n samples (n <= 0 empties the table) and rebuilds the guards from them.
  void SetValues(const T* samples, std::int32_t n)
  {
    SetCount(n);
    for (std::int32_t k = 0; k < count; ++k)
      values[k + TInterpolator::kLeadingGuards] = samples[k];
    WriteGuards();
  }

  // Samples the function at x_k = min + (max - min) * k * (1 / (n - 1)); the trailing guards
  // take f(max).
  void Fill(double (*function)(double), T newMin, T newMax)
  {
    min = newMin;
    max = newMax;
    UpdateScale();
    if (count <= 0)
      return;
    const double step = count > 1 ? 1.0 / static_cast<double>(count - 1) : 0.0;
    const double span = static_cast<double>(max) - static_cast<double>(min);
    for (std::int32_t k = 0; k < count; ++k) {
      const double x = static_cast<double>(min) + span * static_cast<double>(k) * step;
      values[k + TInterpolator::kLeadingGuards] = static_cast<T>(function(x));
    }
    WriteGuards();
    const T atMax = static_cast<T>(function(static_cast<double>(max)));
    for (std::int32_t g = 0; g < TInterpolator::kTrailingGuards; ++g)
      values[count + TInterpolator::kLeadingGuards + g] = atMax;
  }

  // The interpolated value at x, clamped to [min, max] (the test against max comes first).
  // An empty table gives 0; NaN, from x or from the range, gives NaN.
  double Lookup(double x) const
  {
    const T xt = static_cast<T>(x);
    const T xc = xt > max ? max : (xt < min ? min : xt);
    return AtPosition((xc - min) * scale);
  }

  // The interpolated value at a position in samples (0 is sample 0). Positions outside
  // [0, count - 1] are held at the ends, so no read leaves the entries.
  double AtPosition(T position) const
  {
    if (count <= 0)
      return 0.0;
    if (std::isnan(position))
      return std::numeric_limits<double>::quiet_NaN();
    const T last = static_cast<T>(count - 1);
    if (!(position > T(0)))
      position = T(0);
    else if (position > last)
      position = last;
    return static_cast<double>(
        TInterpolator::Interpolate(values.GetData(), position + static_cast<T>(TInterpolator::kLeadingGuards)));
  }

private:
  void UpdateScale()
  {
    if (max != min)
      scale = static_cast<T>(count - 1) / (max - min);
  }

  void ZeroEntries()
  {
    for (std::int32_t i = 0; i < values.GetCount(); ++i)
      values[i] = T(0);
  }

  // Leading guards repeat sample 0, trailing guards the last sample.
  void WriteGuards()
  {
    if (count <= 0) {
      ZeroEntries();
      return;
    }
    for (std::int32_t g = 0; g < TInterpolator::kLeadingGuards; ++g)
      values[g] = values[TInterpolator::kLeadingGuards];
    const T lastSample = values[count - 1 + TInterpolator::kLeadingGuards];
    for (std::int32_t g = 0; g < TInterpolator::kTrailingGuards; ++g)
      values[count + TInterpolator::kLeadingGuards + g] = lastSample;
  }

  std::int32_t count;
  Core::TDynamicVector<T, Core::CStepGrowthStrategy, Core::TMemoryCopier> values;
  T min;
  T max;
  T scale;
};

}  // namespace Math
}  // namespace Orchid
