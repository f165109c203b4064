/*
 * Compiles formula texts into function and constant objects. The plain function goes straight
 * through a formula builder, while the parametrized forms share one template that differs by
 * result type and number of variables.
 */
#include "Orchid/SkinEngine/Model/ModelFormulas.h"

#include "Orchid/SkinEngine/Formula/FormulaBuilders.h"
#include "Orchid/SkinEngine/Model/Reader/ModelFormula.h"

namespace Orchid {
namespace SkinEngine {

Math::IFunction* BuildFunctionFromFormula(char const* text, char const* variableName)
{
  // Null text is answered here, before a builder is made.
  if (!text)
    return nullptr;
  CFunctionFormulaBuilder builder(variableName);
  return builder.BuildFromString(text);
}

Math::TIParametrizedFunction<Math::IFunction>* BuildParametrizedFunction(char const* text, char const* variableName)
{
  // The smart pointer gives up its object, so the caller must delete the result.
  return BuildModelFormula<Math::IFunction>(text, variableName).release();
}

Math::TIParametrizedFunction<Math::IBinaryFunction>*
BuildParametrizedBinaryFunction(char const* text, char const* xVariableName, char const* yVariableName)
{
  return BuildModelFormula<Math::IBinaryFunction>(text, xVariableName, yVariableName).release();
}

Math::TIParametrizedFunction<Math::IConstant>* BuildConstant(char const* text)
{
  return BuildModelFormula<Math::IConstant>(text).release();
}

}  // namespace SkinEngine
}  // namespace Orchid
