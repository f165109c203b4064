/*
 * Adds named variables to the formula builder. Each BuildParameter asks the base class first, then
 * compares the node's name with its own variable names, and returns null for anything else, which
 * Build reports as an unknown name. Because the base class goes first, a variable called "pi"
 * still gives the constant. The caller owns the returned clone.
 */
#include "Orchid/SkinEngine/Formula/FormulaBuilders.h"

#include "Orchid/Math/Function.h"

namespace Library = Orchid::Math::FunctionsLibrary;

CFunctionFormulaBuilder::CFunctionFormulaBuilder(const char* variableName)
    : variableName(variableName ? variableName : "")
{
}

Orchid::Math::IFunction* CFunctionFormulaBuilder::BuildParameter(const Node& node)
{
  if (Orchid::Math::IFunction* known = TLocalFormulaBuilder::BuildParameter(node))
    return known;
  // GetName gives "" for a malformed parameter node, so an empty variable name must match nothing.
  if (!variableName.empty() && variableName == GetName(node))
    return Orchid::Math::TFunction<&Library::Identity>::GetSharedInstance()->Clone();
  return nullptr;
}

CBinaryFunctionFormulaBuilder::CBinaryFunctionFormulaBuilder(const char* firstVariableName,
                                                             const char* secondVariableName)
    : firstVariableName(firstVariableName ? firstVariableName : ""),
      secondVariableName(secondVariableName ? secondVariableName : "")
{
}

Orchid::Math::IBinaryFunction* CBinaryFunctionFormulaBuilder::BuildParameter(const Node& node)
{
  if (Orchid::Math::IBinaryFunction* known = TLocalFormulaBuilder::BuildParameter(node))
    return known;
  const char* name = GetName(node);
  // When both variables have the same name, this test wins and the second is never reached.
  if (!firstVariableName.empty() && firstVariableName == name)
    return Orchid::Math::TBinaryFunction<&Library::X>::GetSharedInstance()->Clone();
  if (!secondVariableName.empty() && secondVariableName == name)
    return Orchid::Math::TBinaryFunction<&Library::Y>::GetSharedInstance()->Clone();
  return nullptr;
}
