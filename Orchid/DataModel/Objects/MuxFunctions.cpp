/*
 * Reduces a sequence of numbers to one, either as an extreme or mean or as a 1 or 0 telling
 * whether the sequence is ordered. The public functions mostly pass a comparison to one of two
 * shared loops, and GetMuxFunction picks one of them by keyword. Each loop rewinds the iterator
 * first, so the caller may pass it in any position, and leaves it moved.
 */
#include "Orchid/DataModel/Objects/MuxFunctions.h"

#include <cstring>

namespace Orchid {
namespace DataModel {
namespace Objects {

namespace {

// Starts from the first element rather than 0, so that all-negative input works: the maximum of -5
// and -2 is -2. The loop meets the first element again, which changes nothing under the strict
// comparisons passed in.
template <class Better>
double Extreme(IConstDoubleValueIterator& values, Better better)
{
  values.ToFirst();
  double result = values.IsDone() ? 0.0 : values.Current()->GetValue();
  for (; !values.IsDone(); values.Next()) {
    const double e = values.Current()->GetValue();
    if (better(e, result))
      result = e;
  }
  return result;
}

// Stops at the first failing pair. Checking neighbours is enough for a whole ordering: 1, 3, 2
// under "<" passes 1 < 3, fails 3 < 2 and gives 0.
template <class Compare>
double AllPairs(IConstDoubleValueIterator& values, Compare compare)
{
  values.ToFirst();
  if (values.IsDone())
    return 0.0;
  double previous = values.Current()->GetValue();
  for (values.Next(); !values.IsDone(); values.Next()) {
    const double next = values.Current()->GetValue();
    if (!compare(previous, next))
      return 0.0;
    previous = next;
  }
  return 1.0;
}

}  // namespace

double MuxMax(IConstDoubleValueIterator& values)
{
  return Extreme(values, [](double e, double result) { return e > result; });
}

double MuxMin(IConstDoubleValueIterator& values)
{
  return Extreme(values, [](double e, double result) { return e < result; });
}

double MuxMean(IConstDoubleValueIterator& values)
{
  double sum = 0.0;
  double count = 0.0;
  for (values.ToFirst(); !values.IsDone(); values.Next()) {
    sum += values.Current()->GetValue();
    count += 1.0;
  }
  return count == 0.0 ? 0.0 : sum / count;
}

// The negation applies to the finished result: for 2 and 5 this gives -5, not the largest negated
// value -2.
double MuxNegMax(IConstDoubleValueIterator& values) { return -MuxMax(values); }
double MuxNegMin(IConstDoubleValueIterator& values) { return -MuxMin(values); }
double MuxNegMean(IConstDoubleValueIterator& values) { return -MuxMean(values); }

double MuxIncreasing(IConstDoubleValueIterator& values)
{
  return AllPairs(values, [](double a, double b) { return a < b; });
}

double MuxNonDecreasing(IConstDoubleValueIterator& values)
{
  return AllPairs(values, [](double a, double b) { return a <= b; });
}

double MuxDecreasing(IConstDoubleValueIterator& values)
{
  return AllPairs(values, [](double a, double b) { return a > b; });
}

double MuxNonIncreasing(IConstDoubleValueIterator& values)
{
  return AllPairs(values, [](double a, double b) { return a >= b; });
}

double MuxAllEqual(IConstDoubleValueIterator& values)
{
  return AllPairs(values, [](double a, double b) { return a == b; });
}

MuxFunction GetMuxFunction(char const* keyword)
{
  static const struct
  {
    char const* keyword;
    MuxFunction function;
  } kKeywords[] = {
      {"max", &MuxMax},      {"min", &MuxMin},          {"mean", &MuxMean},    {"-max", &MuxNegMax},
      {"-min", &MuxNegMin},  {"-mean", &MuxNegMean},    {"<", &MuxIncreasing}, {"<=", &MuxNonDecreasing},
      {">", &MuxDecreasing}, {">=", &MuxNonIncreasing}, {"=", &MuxAllEqual},
  };
  // strcmp must not receive null, so a null keyword goes straight to the fallback.
  if (keyword) {
    for (auto const& entry : kKeywords)
      if (std::strcmp(entry.keyword, keyword) == 0)
        return entry.function;
  }
  return &MuxMean;
}

}  // namespace Objects
}  // namespace DataModel
}  // namespace Orchid
