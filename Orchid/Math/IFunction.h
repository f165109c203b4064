// A curve y = f(x): the function object of one variable behind curves, responses and formulas.
#pragma once

#include "Orchid/Math/MathIds.h"
#include "Orchid/Serialization/Serializable.h"

namespace Orchid {
namespace Math {

class IFunction : public virtual Serialization::ITypeSerializable
{
public:
  static constexpr const char* kInterfaceId = Ids::IFunction;

  virtual double Evaluate(double x) const = 0;
  // An independent copy of the same concrete class, owned by the caller.
  virtual IFunction* Clone() const = 0;
};

}  // namespace Math
}  // namespace Orchid
