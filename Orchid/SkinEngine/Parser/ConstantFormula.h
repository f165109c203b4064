// Evaluation of constant Formula texts for the preprocessor (VARIABLE formulas, REPEAT counts).
#pragma once

#include <string>

namespace Orchid {
namespace SkinEngine {

// True and the value when the text is a valid constant formula; else false. When reason is
// given it receives why a formula failed ("the operator '%' is not supported"), or what a formula
// that built skipped ("" when nothing).
bool EvaluateConstantFormula(char const* text, double& value, std::string* reason = nullptr);

// "formula 'TEXT'" with a long text cut short, for messages.
std::string QuotedFormula(char const* text);

}  // namespace SkinEngine
}  // namespace Orchid
