// What differs between formulas for numbers, curves and surfaces: the constant object, the
// combination of two operands and the application of a function of one variable.
#pragma once

#include "Orchid/Math/BinaryFunctionComposition.h"
#include "Orchid/Math/Constant.h"
#include "Orchid/Math/ConstantComposition.h"
#include "Orchid/Math/FunctionsCombination.h"
#include "Orchid/Math/FunctionsComposition.h"

#include <memory>

// Left undefined on purpose of lookup: a T without a specialization below fails to compile. A
// specialization supplies Constant, Combine and Apply, the three things TLocalFormulaBuilder needs
// to build any node for its T.
template <class T>
struct TFormulaKind;

template <>
struct TFormulaKind<Orchid::Math::IConstant>
{
  using Constant = Orchid::Math::CConstant;

  static Orchid::Math::IConstant* Combine(std::unique_ptr<Orchid::Math::IConstant> first,
                                          std::unique_ptr<Orchid::Math::IConstant> second,
                                          std::unique_ptr<Orchid::Math::IBinaryFunction> op)
  {
    // The arguments are released only after the constructor has returned. If the allocation
    // throws, the three unique_ptrs still own their objects and free them; releasing earlier would
    // leak them.
    auto* result = new Orchid::Math::CConstantsCombination(first.get(), second.get(), op.get(), 1);
    first.release();
    second.release();
    op.release();
    return result;
  }

  // unary(argument)
  static Orchid::Math::IConstant* Apply(std::unique_ptr<Orchid::Math::IFunction> unary,
                                        std::unique_ptr<Orchid::Math::IConstant> argument)
  {
    // The function comes first and its argument second here, the reverse of the member order in
    // the curve version of Apply.
    auto* result = new Orchid::Math::CConstantComposition(unary.get(), argument.get());
    unary.release();
    argument.release();
    return result;
  }
};

template <>
struct TFormulaKind<Orchid::Math::IFunction>
{
  using Constant = Orchid::Math::CConstantFunction;

  static Orchid::Math::IFunction* Combine(std::unique_ptr<Orchid::Math::IFunction> first,
                                          std::unique_ptr<Orchid::Math::IFunction> second,
                                          std::unique_ptr<Orchid::Math::IBinaryFunction> op)
  {
    // The operands are curves but the operator is still a function of two values: for x + 2 it is
    // the sum, joining the identity curve and a constant curve.
    auto* result = new Orchid::Math::CFunctionsCombination(first.get(), second.get(), op.get(), 1);
    first.release();
    second.release();
    op.release();
    return result;
  }

  // Member 0 is applied first, so {argument, unary} is unary(argument(x)).
  static Orchid::Math::IFunction* Apply(std::unique_ptr<Orchid::Math::IFunction> unary,
                                        std::unique_ptr<Orchid::Math::IFunction> argument)
  {
    // The composition exists before either argument is released, so a failed allocation leaves
    // both with their unique_ptrs. For sin(2 * x), member 0 is the curve 2 * x and member 1 is the
    // sine.
    auto result = std::make_unique<Orchid::Math::CFunctionsComposition>(2, 1);
    result->SetFunction(0, argument.release());
    result->SetFunction(1, unary.release());
    return result.release();
  }
};

template <>
struct TFormulaKind<Orchid::Math::IBinaryFunction>
{
  using Constant = Orchid::Math::CConstantBinaryFunction;

  static Orchid::Math::IBinaryFunction* Combine(std::unique_ptr<Orchid::Math::IBinaryFunction> first,
                                                std::unique_ptr<Orchid::Math::IBinaryFunction> second,
                                                std::unique_ptr<Orchid::Math::IBinaryFunction> op)
  {
    // Operands and operator share one type here, so the compiler cannot catch a swapped argument:
    // the operator must stay third.
    auto* result = new Orchid::Math::CBinaryFunctionsCombination(first.get(), second.get(), op.get(), 1);
    first.release();
    second.release();
    op.release();
    return result;
  }

  static Orchid::Math::IBinaryFunction* Apply(std::unique_ptr<Orchid::Math::IFunction> unary,
                                              std::unique_ptr<Orchid::Math::IBinaryFunction> argument)
  {
    // The function of one variable takes the surface's value as its argument, so sqrt(x * y) wraps
    // the product surface in the square root.
    auto* result = new Orchid::Math::CBinaryFunctionComposition(unary.get(), argument.get(), 1);
    unary.release();
    argument.release();
    return result;
  }
};
