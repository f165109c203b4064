// Mux functions: one number from a sequence of observable numbers (the sources of a multiple
// parameter link), and the skin's keywords for them.
#pragma once

#include "Orchid/Core/Iterator.h"
#include "Orchid/Core/Value.h"

namespace Orchid {
namespace DataModel {
namespace Objects {

typedef Core::IConstIterator<Core::TIConstValue<double>> IConstDoubleValueIterator;
typedef double (*MuxFunction)(IConstDoubleValueIterator& values);

// Largest and smallest value (0 for no element); a NaN never replaces the result, a NaN first
// element stays the result.
double MuxMax(IConstDoubleValueIterator& values);
double MuxMin(IConstDoubleValueIterator& values);
// Arithmetic mean, 0 for no element.
double MuxMean(IConstDoubleValueIterator& values);
double MuxNegMax(IConstDoubleValueIterator& values);
double MuxNegMin(IConstDoubleValueIterator& values);
double MuxNegMean(IConstDoubleValueIterator& values);
// 1 when every neighbouring pair compares true in list order, else 0; a NaN fails every
// comparison; one element gives 1. They need at least one element (the first is read before
// the end is tested); without one they give 0.
double MuxIncreasing(IConstDoubleValueIterator& values);
double MuxNonDecreasing(IConstDoubleValueIterator& values);
double MuxDecreasing(IConstDoubleValueIterator& values);
double MuxNonIncreasing(IConstDoubleValueIterator& values);
double MuxAllEqual(IConstDoubleValueIterator& values);

// "max", "min", "mean", "-max", "-min", "-mean", "<", "<=", ">", ">=", "=" (exact,
// case-sensitive); null or anything else gives MuxMean.
MuxFunction GetMuxFunction(char const* keyword);

}  // namespace Objects
}  // namespace DataModel
}  // namespace Orchid
