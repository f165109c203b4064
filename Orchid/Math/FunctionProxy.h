// Stand-ins for a function or surface that is bound later (formula parameters). Unbound, a
// proxy forwards to the shared default (identity, or average for surfaces). Stored as "value".
#pragma once

#include "Orchid/Core/Ownership.h"
#include "Orchid/Math/IBinaryFunction.h"
#include "Orchid/Math/IFunction.h"
#include "Orchid/Math/MathIds.h"

namespace Orchid {
namespace Math {

class CFunctionProxy : public virtual IFunction
{
public:
  static constexpr const char* kClassId = Ids::CFunctionProxy;

  CFunctionProxy();
  // A copy owns a clone of the target.
  CFunctionProxy(const CFunctionProxy& other) = default;
  CFunctionProxy& operator=(const CFunctionProxy&) = delete;

  // Rebinds; the previous target is deleted first when it was owned. Null binds the default.
  void SetValue(const IFunction* target, bool owned);
  const IFunction* GetValue() const { return value.Get(); }

  double Evaluate(double x) const override { return GetValue()->Evaluate(x); }
  IFunction* Clone() const override { return new CFunctionProxy(*this); }
  const char* GetTypeId() const override { return Ids::CFunctionProxy; }
  bool SerializeTo(Serialization::IWriteDataStream& stream) const override;
  bool DeSerializeFrom(const Serialization::IReadDataStream& stream) override;

private:
  Core::TOwnershipWithClone<const IFunction> value;
};

class CBinaryFunctionProxy : public virtual IBinaryFunction
{
public:
  static constexpr const char* kClassId = Ids::CBinaryFunctionProxy;

  CBinaryFunctionProxy();
  CBinaryFunctionProxy(const CBinaryFunctionProxy& other) = default;
  CBinaryFunctionProxy& operator=(const CBinaryFunctionProxy&) = delete;

  void SetValue(const IBinaryFunction* target, bool owned);
  const IBinaryFunction* GetValue() const { return value.Get(); }

  double Evaluate(double x, double y) const override { return GetValue()->Evaluate(x, y); }
  IBinaryFunction* Clone() const override { return new CBinaryFunctionProxy(*this); }
  const char* GetTypeId() const override { return Ids::CBinaryFunctionProxy; }
  bool SerializeTo(Serialization::IWriteDataStream& stream) const override;
  bool DeSerializeFrom(const Serialization::IReadDataStream& stream) override;

private:
  Core::TOwnershipWithClone<const IBinaryFunction> value;
};

}  // namespace Math
}  // namespace Orchid
