/*
 * Sets up the operands of the three kinds of combination. Default constructors borrow shared
 * static objects with ownership 0, so the base destructor leaves them alone. The other
 * constructors first store their arguments and the flag in the base, then replace nulls according
 * to that flag.
 */
#include "Orchid/Math/FunctionsCombination.h"

namespace Orchid {
namespace Math {

IConstant* GetSharedZeroConstant()
{
  // A local static is built on the first call, so it is ready even for a combination constructed
  // during static initialization.
  static CConstant zero(0.0);
  return &zero;
}

CFunctionsCombination::CFunctionsCombination()
    : TNFunctionsCombination<IFunction>(GetSharedIdentityFunction(), GetSharedIdentityFunction(),
                                        GetSharedAverageFunction(), 0)
{
}

CFunctionsCombination::CFunctionsCombination(IFunction* func1, IFunction* func2, IBinaryFunction* combineFunction,
                                             std::int32_t ownership)
    : TNFunctionsCombination<IFunction>(func1, func2, combineFunction, ownership)
{
  // Runs here and not in the base constructor, where the virtual CreateDefaultOperand would still
  // be pure.
  ReplaceNullMembers(GetSharedIdentityFunction());
}

CBinaryFunctionsCombination::CBinaryFunctionsCombination()
    : TNFunctionsCombination<IBinaryFunction>(GetSharedAverageFunction(), GetSharedAverageFunction(),
                                              GetSharedAverageFunction(), 0)
{
}

CBinaryFunctionsCombination::CBinaryFunctionsCombination(IBinaryFunction* func1, IBinaryFunction* func2,
                                                         IBinaryFunction* combineFunction, std::int32_t ownership)
    : TNFunctionsCombination<IBinaryFunction>(func1, func2, combineFunction, ownership)
{
  ReplaceNullMembers(GetSharedAverageFunction());
}

CConstantsCombination::CConstantsCombination()
    : TNFunctionsCombination<IConstant>(GetSharedZeroConstant(), GetSharedZeroConstant(), GetSharedAverageFunction(), 0)
{
}

CConstantsCombination::CConstantsCombination(IConstant* func1, IConstant* func2, IBinaryFunction* combineFunction,
                                             std::int32_t ownership)
    : TNFunctionsCombination<IConstant>(func1, func2, combineFunction, ownership)
{
  // With ownership 1 a null operand becomes a new CConstant, since the destructor would otherwise
  // delete the static zero.
  ReplaceNullMembers(GetSharedZeroConstant());
}

}  // namespace Math
}  // namespace Orchid
