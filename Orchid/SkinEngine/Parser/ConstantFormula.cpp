#include "Orchid/SkinEngine/Parser/ConstantFormula.h"

#include "Orchid/Math/IConstant.h"
#include "Orchid/SkinEngine/Formula/FormulaBuilders.h"

#include <memory>

namespace Orchid {
namespace SkinEngine {

bool EvaluateConstantFormula(char const* text, double& value)
{
  CConstantFormulaBuilder builder;
  std::unique_ptr<Math::IConstant> constant(builder.BuildFromString(text));
  if (constant == nullptr) {
    return false;
  }
  value = constant->GetValue();
  return true;
}

}  // namespace SkinEngine
}  // namespace Orchid
