// Evaluation of constant Formula texts for the preprocessor (VARIABLE formulas, REPEAT counts).
#pragma once

namespace Orchid {
namespace SkinEngine {

// True and the value when the text is a valid constant formula.
bool EvaluateConstantFormula(char const* text, double& value);

}  // namespace SkinEngine
}  // namespace Orchid
