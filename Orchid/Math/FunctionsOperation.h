// An aggregate whose value folds its members' values left to right with a library function:
// Sum, Difference, Product or Division. Entry 0 sets the start value (0 when it is missing or
// null); later null entries are skipped. Division does not test for zero.
#pragma once

#include "Orchid/Math/FunctionsAggregate.h"
#include "Orchid/Math/FunctionsLibrary.h"
#include "Orchid/Math/MathIds.h"

namespace Orchid {
namespace Math {

template <double (*F)(double, double)>
class TFunctionsOperation : public TNFunctionsAggregate<IFunction>
{
public:
  static constexpr const char* kClassId = TFunctionsOperationClassId<F>::value;

  explicit TFunctionsOperation(std::int32_t count = 0, std::int32_t ownership = 0)
      : TNFunctionsAggregate<IFunction>(count, ownership)
  {
  }
  TFunctionsOperation(const TFunctionsOperation& other) : TNFunctionsAggregate<IFunction>(other) {}

  TNFunctionsAggregate<IFunction>* CreateCopy() const override { return new TFunctionsOperation(*this); }

  double Evaluate(double x) const override
  {
    const std::int32_t count = GetCount();
    double acc = 0.0;
    if (count > 0 && functions[0])
      acc = functions[0]->Evaluate(x);
    for (std::int32_t i = 1; i < count; ++i) {
      if (functions[i])
        acc = F(acc, functions[i]->Evaluate(x));
    }
    return acc;
  }

  IFunction* Clone() const override { return new TFunctionsOperation(*this); }
  const char* GetTypeId() const override { return kClassId; }
};

using CFunctionsSum = TFunctionsOperation<&FunctionsLibrary::Sum>;
using CFunctionsDifference = TFunctionsOperation<&FunctionsLibrary::Difference>;
using CFunctionsProduct = TFunctionsOperation<&FunctionsLibrary::Product>;
using CFunctionsDivision = TFunctionsOperation<&FunctionsLibrary::Division>;

}  // namespace Math
}  // namespace Orchid
