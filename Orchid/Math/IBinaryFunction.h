// A surface z = f(x, y): the function object of two variables.
#pragma once

#include "Orchid/Math/MathIds.h"
#include "Orchid/Serialization/Serializable.h"

namespace Orchid {
namespace Math {

class IBinaryFunction : public virtual Serialization::ITypeSerializable
{
public:
  static constexpr const char* kInterfaceId = Ids::IBinaryFunction;

  virtual double Evaluate(double x, double y) const = 0;
  // An independent copy of the same concrete class, owned by the caller.
  virtual IBinaryFunction* Clone() const = 0;
};

}  // namespace Math
}  // namespace Orchid
