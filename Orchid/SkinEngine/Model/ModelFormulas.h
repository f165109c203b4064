// Formula texts of the MODEL language compiled into objects; each returns a new object owned by
// the caller, or null when the text is null or not a valid formula.
#pragma once

#include "Orchid/Math/IConstant.h"
#include "Orchid/Math/IFunction.h"
#include "Orchid/Math/IBinaryFunction.h"
#include "Orchid/Math/ParametrizedFunction.h"

namespace Orchid {
namespace SkinEngine {

// A curve of the named variable that mentions no other name.
Math::IFunction* BuildFunctionFromFormula(char const* text, char const* variableName);
// The parametrized results keep the names of the other objects the formula mentions.
Math::TIParametrizedFunction<Math::IFunction>* BuildParametrizedFunction(char const* text, char const* variableName);
Math::TIParametrizedFunction<Math::IBinaryFunction>*
BuildParametrizedBinaryFunction(char const* text, char const* xVariableName, char const* yVariableName);
Math::TIParametrizedFunction<Math::IConstant>* BuildConstant(char const* text);

}  // namespace SkinEngine
}  // namespace Orchid
