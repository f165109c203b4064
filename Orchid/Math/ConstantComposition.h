// A number computed as function(constant): stored as "function" and "constFunction".
#pragma once

#include "Orchid/Core/Ownership.h"
#include "Orchid/Math/IConstant.h"
#include "Orchid/Math/IFunction.h"
#include "Orchid/Math/MathIds.h"

namespace Orchid {
namespace Math {

class CConstantComposition : public virtual IConstant
{
public:
  static constexpr const char* kClassId = Ids::CConstantComposition;

  // An owned identity over an owned constant 0.
  CConstantComposition();
  // Owns both; a null argument is replaced by its default.
  CConstantComposition(const IFunction* function, const IConstant* constFunction);
  CConstantComposition(const CConstantComposition& other) = default;
  CConstantComposition& operator=(const CConstantComposition&) = delete;

  double GetValue() const override;
  IConstant* Clone() const override { return new CConstantComposition(*this); }
  const char* GetTypeId() const override { return Ids::CConstantComposition; }
  bool SerializeTo(Serialization::IWriteDataStream& stream) const override;
  // A member that is missing, unknown, fails or is stored as null takes its default (shared
  // identity, new constant 0) and makes the result false.
  bool DeSerializeFrom(const Serialization::IReadDataStream& stream) override;

  const IFunction* GetFunction() const;
  const IConstant* GetConstFunction() const;

private:
  Core::TOwnershipWithClone<const IFunction> function;
  Core::TOwnershipWithClone<const IConstant> constFunction;
};

}  // namespace Math
}  // namespace Orchid
