// Formulas of the MODEL language: the text of an element compiled into a formula object whose
// free names are inputs bound to model objects.
#pragma once

#include "Orchid/Math/ParametrizedFunction.h"
#include "Orchid/SkinEngine/Formula/ParametrizedFunctionFormulaBuilder.h"

#include <memory>
#include <string>

namespace Orchid {
namespace SkinEngine {

template <class T>
using TModelFormula = std::unique_ptr<Math::TIParametrizedFunction<T>>;

// Null when the text is absent or does not build, with why in reason; a formula that built
// leaves in reason what was skipped on the way ("" when nothing). The names are the formula's
// own variables (none for a constant, one for a curve, two for a surface).
template <class T, class... Names>
TModelFormula<T> BuildModelFormulaOrSayWhy(std::string& reason, char const* text, Names... variableNames)
{
  if (!text) {
    reason = "the element has no formula";
    return nullptr;
  }
  TParametrizedFunctionFormulaBuilder<T> builder(variableNames...);
  TModelFormula<T> formula(builder.NewParametrizedFunction(text));
  reason = builder.GetErrorText();
  return formula;
}

template <class T, class... Names>
TModelFormula<T> BuildModelFormula(char const* text, Names... variableNames)
{
  std::string reason;
  return BuildModelFormulaOrSayWhy<T>(reason, text, variableNames...);
}

// Calls need(name) for every input name of the formula, numbers, curves, then surfaces.
template <class T, class Need>
void ForEachFormulaInput(Math::TIParametrizedFunction<T> const& formula, Need need)
{
  Containers::IConstValueVector<char const*> const* lists[] = {
      &formula.GetNumberParameterNames(), &formula.GetCurveParameterNames(), &formula.GetSurfaceParameterNames()};
  for (int kind = 0; kind < 3; ++kind)
    for (std::int32_t i = 0; i < lists[kind]->GetCount(); ++i)
      need(kind, lists[kind]->GetAt(i));
}

}  // namespace SkinEngine
}  // namespace Orchid
