// A surface computed as function(binaryFunction(x, y)): stored as "function" and
// "binaryFunction".
#pragma once

#include "Orchid/Core/Ownership.h"
#include "Orchid/Math/IBinaryFunction.h"
#include "Orchid/Math/IFunction.h"
#include "Orchid/Math/MathIds.h"

#include <cstdint>

namespace Orchid {
namespace Math {

class CBinaryFunctionComposition : public virtual IBinaryFunction
{
public:
  static constexpr const char* kClassId = Ids::CBinaryFunctionComposition;

  // The shared identity over the shared average, both borrowed.
  CBinaryFunctionComposition();
  // `ownership` 1 makes both members owned; a null argument is replaced by its shared default.
  CBinaryFunctionComposition(const IFunction* function, const IBinaryFunction* binaryFunction, std::int32_t ownership);
  CBinaryFunctionComposition(const CBinaryFunctionComposition& other) = default;
  CBinaryFunctionComposition& operator=(const CBinaryFunctionComposition&) = delete;

  double Evaluate(double x, double y) const override;
  IBinaryFunction* Clone() const override { return new CBinaryFunctionComposition(*this); }
  const char* GetTypeId() const override { return Ids::CBinaryFunctionComposition; }
  bool SerializeTo(Serialization::IWriteDataStream& stream) const override;
  // A member that cannot be used takes its shared default, borrowed, and the result is false.
  bool DeSerializeFrom(const Serialization::IReadDataStream& stream) override;

  const IFunction* GetFunction() const;
  const IBinaryFunction* GetBinaryFunction() const;

private:
  Core::TOwnershipWithClone<const IFunction> function;
  Core::TOwnershipWithClone<const IBinaryFunction> binaryFunction;
};

}  // namespace Math
}  // namespace Orchid
