// Combinations: a binary function applied to the values of two operands of the same kind
// (functions of x, surfaces, or constants). The three members share one ownership flag and are
// never null; stored as the runtime-typed entries "func1", "func2" and "combineFunction".
#pragma once

#include "Orchid/Math/Constant.h"
#include "Orchid/Math/Function.h"
#include "Orchid/Math/IBinaryFunction.h"
#include "Orchid/Math/IConstant.h"
#include "Orchid/Math/IFunction.h"
#include "Orchid/Math/MathIds.h"
#include "Orchid/Serialization/RuntimeDeSerializer.h"
#include "Orchid/Serialization/TypeSerializer.h"

#include <cstdint>

namespace Orchid {
namespace Math {

template <class I>
class TNFunctionsCombination : public virtual I
{
public:
  // ownership 1 means the combination deletes all three objects.
  TNFunctionsCombination(I* func1, I* func2, IBinaryFunction* combineFunction, std::int32_t ownership)
      : func1(func1), func2(func2), combineFunction(combineFunction), ownership(ownership)
  {
  }

  // A copy owns clones of all three members.
  TNFunctionsCombination(const TNFunctionsCombination& other)
      : func1(other.func1->Clone()), func2(other.func2->Clone()), combineFunction(other.combineFunction->Clone()),
        ownership(1)
  {
  }

  TNFunctionsCombination& operator=(const TNFunctionsCombination&) = delete;

  ~TNFunctionsCombination() override { DeleteMembers(); }

  // A new operand of kind I owned by the caller; reading uses it when an operand is unusable.
  virtual I* CreateDefaultOperand() const = 0;

  const I* GetFunc1() const { return func1; }
  const I* GetFunc2() const { return func2; }
  const IBinaryFunction* GetCombineFunction() const { return combineFunction; }
  std::int32_t GetOwnership() const { return ownership; }

  bool SerializeTo(Serialization::IWriteDataStream& stream) const override
  {
    bool ok = Serialization::CTypeSerializer::Serialize(stream, kFunc1Entry, func1);
    ok = Serialization::CTypeSerializer::Serialize(stream, kFunc2Entry, func2) && ok;
    ok = Serialization::CTypeSerializer::Serialize(stream, kCombineEntry, combineFunction) && ok;
    return ok;
  }

  // Always ends with three owned, non-null members: an operand that is missing, unknown, fails
  // in its content or is stored as null is replaced by a default and makes the result false.
  bool DeSerializeFrom(const Serialization::IReadDataStream& stream) override
  {
    DeleteMembers();
    bool ok = ReadOperand(stream, kFunc1Entry, func1);
    ok = ReadOperand(stream, kFunc2Entry, func2) && ok;
    IBinaryFunction* combine = nullptr;
    bool combineOk = Serialization::TRuntimeDeSerializer<IBinaryFunction>::DeSerialize(stream, kCombineEntry, combine);
    if (!combineOk || !combine) {
      delete combine;
      combine = GetSharedAverageFunction()->Clone();
      combineOk = false;
    }
    combineFunction = combine;
    ownership = 1;
    return ok && combineOk;
  }

protected:
  static constexpr const char* kFunc1Entry = "func1";
  static constexpr const char* kFunc2Entry = "func2";
  static constexpr const char* kCombineEntry = "combineFunction";

  // Constructors of the concrete classes call this so that a null argument never reaches
  // evaluation: owned members get a new default, borrowed ones the shared one.
  void ReplaceNullMembers(I* sharedDefaultOperand)
  {
    if (!func1)
      func1 = ownership == 1 ? CreateDefaultOperand() : sharedDefaultOperand;
    if (!func2)
      func2 = ownership == 1 ? CreateDefaultOperand() : sharedDefaultOperand;
    if (!combineFunction)
      combineFunction = ownership == 1 ? GetSharedAverageFunction()->Clone() : GetSharedAverageFunction();
  }

  I* func1;
  I* func2;
  IBinaryFunction* combineFunction;
  std::int32_t ownership;

private:
  bool ReadOperand(const Serialization::IReadDataStream& stream, const char* name, I*& operand)
  {
    I* read = nullptr;
    const bool ok = Serialization::TRuntimeDeSerializer<I>::DeSerialize(stream, name, read);
    if (ok && read) {
      operand = read;
      return true;
    }
    delete read;
    operand = CreateDefaultOperand();
    return false;
  }

  void DeleteMembers()
  {
    if (ownership == 1) {
      delete func1;
      delete func2;
      delete combineFunction;
    }
    func1 = nullptr;
    func2 = nullptr;
    combineFunction = nullptr;
  }
};

// a = func1(x), b = func2(x), result combineFunction(a, b). Built by the registry as
// (Identity, Identity, Average), so its value is x.
class CFunctionsCombination : public TNFunctionsCombination<IFunction>
{
public:
  static constexpr const char* kClassId = Ids::CFunctionsCombination;

  CFunctionsCombination();
  CFunctionsCombination(IFunction* func1, IFunction* func2, IBinaryFunction* combineFunction, std::int32_t ownership);
  CFunctionsCombination(const CFunctionsCombination& other) : TNFunctionsCombination<IFunction>(other) {}

  double Evaluate(double x) const override
  {
    const double a = func1->Evaluate(x);
    const double b = func2->Evaluate(x);
    return combineFunction->Evaluate(a, b);
  }
  IFunction* Clone() const override { return new CFunctionsCombination(*this); }
  const char* GetTypeId() const override { return Ids::CFunctionsCombination; }
  IFunction* CreateDefaultOperand() const override { return GetSharedIdentityFunction()->Clone(); }
};

// a = func1(x, y), b = func2(x, y), result combineFunction(a, b). Built by the registry as
// (Average, Average, Average).
class CBinaryFunctionsCombination : public TNFunctionsCombination<IBinaryFunction>
{
public:
  static constexpr const char* kClassId = Ids::CBinaryFunctionsCombination;

  CBinaryFunctionsCombination();
  CBinaryFunctionsCombination(IBinaryFunction* func1, IBinaryFunction* func2, IBinaryFunction* combineFunction,
                              std::int32_t ownership);
  CBinaryFunctionsCombination(const CBinaryFunctionsCombination& other) : TNFunctionsCombination<IBinaryFunction>(other)
  {
  }

  double Evaluate(double x, double y) const override
  {
    const double a = func1->Evaluate(x, y);
    const double b = func2->Evaluate(x, y);
    return combineFunction->Evaluate(a, b);
  }
  IBinaryFunction* Clone() const override { return new CBinaryFunctionsCombination(*this); }
  const char* GetTypeId() const override { return Ids::CBinaryFunctionsCombination; }
  IBinaryFunction* CreateDefaultOperand() const override { return GetSharedAverageFunction()->Clone(); }
};

// combineFunction(func1 value, func2 value). Built by the registry over two shared constants 0.
class CConstantsCombination : public TNFunctionsCombination<IConstant>
{
public:
  static constexpr const char* kClassId = Ids::CConstantsCombination;

  CConstantsCombination();
  CConstantsCombination(IConstant* func1, IConstant* func2, IBinaryFunction* combineFunction, std::int32_t ownership);
  CConstantsCombination(const CConstantsCombination& other) : TNFunctionsCombination<IConstant>(other) {}

  double GetValue() const override
  {
    const double a = func1->GetValue();
    const double b = func2->GetValue();
    return combineFunction->Evaluate(a, b);
  }
  IConstant* Clone() const override { return new CConstantsCombination(*this); }
  const char* GetTypeId() const override { return Ids::CConstantsCombination; }
  IConstant* CreateDefaultOperand() const override { return new CConstant(0.0); }
};

// The shared constant 0 that default constants combinations borrow (never deleted).
IConstant* GetSharedZeroConstant();

}  // namespace Math
}  // namespace Orchid
