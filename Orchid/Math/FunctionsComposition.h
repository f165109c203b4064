// A chain of functions: entry 0 is the innermost, so {g, f} evaluates f(g(x)). Null entries
// are skipped; an empty chain is the identity.
#pragma once

#include "Orchid/Math/FunctionsAggregate.h"
#include "Orchid/Math/MathIds.h"

namespace Orchid {
namespace Math {

class CFunctionsComposition : public TNFunctionsAggregate<IFunction>
{
public:
  static constexpr const char* kClassId = Ids::CFunctionsComposition;

  explicit CFunctionsComposition(std::int32_t count = 0, std::int32_t ownership = 0)
      : TNFunctionsAggregate<IFunction>(count, ownership)
  {
  }
  CFunctionsComposition(const CFunctionsComposition& other) : TNFunctionsAggregate<IFunction>(other) {}

  TNFunctionsAggregate<IFunction>* CreateCopy() const override { return new CFunctionsComposition(*this); }

  double Evaluate(double x) const override
  {
    double v = x;
    for (std::int32_t i = 0; i < GetCount(); ++i) {
      if (functions[i])
        v = functions[i]->Evaluate(v);
    }
    return v;
  }

  IFunction* Clone() const override { return new CFunctionsComposition(*this); }
  const char* GetTypeId() const override { return Ids::CFunctionsComposition; }
};

}  // namespace Math
}  // namespace Orchid
