// A computed number: the constant object behind formula values.
#pragma once

#include "Orchid/Math/MathIds.h"
#include "Orchid/Serialization/Serializable.h"

namespace Orchid {
namespace Math {

class IConstant : public virtual Serialization::ITypeSerializable
{
public:
  static constexpr const char* kInterfaceId = Ids::IConstant;

  virtual double GetValue() const = 0;
  // An independent copy of the same concrete class, owned by the caller.
  virtual IConstant* Clone() const = 0;
};

}  // namespace Math
}  // namespace Orchid
