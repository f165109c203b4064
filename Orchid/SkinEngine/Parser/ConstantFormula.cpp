#include "Orchid/SkinEngine/Parser/ConstantFormula.h"

#include "crt/ClassicLocale.h"

#include <cstdlib>

namespace Orchid {
namespace SkinEngine {

// Reads a plain number only, until the Formula builders are linked in.
bool EvaluateConstantFormula(char const* text, double& value)
{
  if (text == nullptr) {
    return false;
  }
  char* end = nullptr;
  double parsed;
  {
    Platform::CClassicLocaleScope classic;
    parsed = std::strtod(text, &end);
  }
  if (end == text || *end != '\0') {
    return false;
  }
  value = parsed;
  return true;
}

}  // namespace SkinEngine
}  // namespace Orchid
