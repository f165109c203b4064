/*
 * Builds a formula that needs no variables and reads its value once; the built object is freed on
 * return.
 */
#include "Orchid/SkinEngine/Parser/ConstantFormula.h"

#include "Orchid/Math/IConstant.h"
#include "Orchid/SkinEngine/Formula/FormulaBuilders.h"

#include <memory>

namespace Orchid {
namespace SkinEngine {

bool EvaluateConstantFormula(char const* text, double& value, std::string* reason)
{
  CConstantFormulaBuilder builder;
  std::unique_ptr<Math::IConstant> constant(builder.BuildFromString(text));
  // Filled before the null test, so the caller gets the text after failure and success alike,
  // while value is written only on success.
  if (reason != nullptr) {
    *reason = builder.GetErrorText();
  }
  if (constant == nullptr) {
    return false;
  }
  value = constant->GetValue();
  return true;
}

std::string QuotedFormula(char const* text)
{
  constexpr std::size_t kShown = 80;
  std::string shown(text != nullptr ? text : "");
  if (shown.size() > kShown) {
    shown = shown.substr(0, kShown) + "...";
  }
  return "formula '" + shown + "'";
}

}  // namespace SkinEngine
}  // namespace Orchid
