// Builds arbitrary text as a formula with every builder. Whatever the text, building never
// crashes; a text that does not parse builds nothing; what builds evaluates, clones to a copy
// that computes the same, and takes every parameter it lists.
#include "Orchid/Math/Constant.h"
#include "Orchid/Math/Function.h"
#include "Orchid/SkinEngine/Formula/FormulaBuilders.h"
#include "Orchid/SkinEngine/Formula/FormulaTree.h"
#include "Orchid/SkinEngine/Formula/ParametrizedFunctionFormulaBuilder.h"

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>
#include <type_traits>

namespace M = Orchid::Math;
namespace FL = Orchid::Math::FunctionsLibrary;

namespace {

// Parses each input once on its own and takes that verdict as the reference for the plain and
// parametrized builders that follow. What they build goes through the clone and parameter checks,
// and a last step compares the two kinds of constant builder. A broken expectation ends here in an
// abort, which the fuzzer records together with the input.
void Fail(const char* what, const std::string& text)
{
  std::fprintf(stderr, "formula fuzz: %s for \"%s\"\n", what, text.c_str());
  std::abort();
}

// Exact equality, with no tolerance, because a clone should repeat the same arithmetic; two NaNs
// count as equal, though == would say otherwise.
bool Same(double a, double b) { return (std::isnan(a) && std::isnan(b)) || a == b; }

const double kPoints[] = {0.0, 1.0, -2.5};

// These overloads let CheckClone treat the three kinds alike; a constant ignores the point.
double Value(const M::IConstant& c, double) { return c.GetValue(); }
double Value(const M::IFunction& f, double x) { return f.Evaluate(x); }
// The second argument differs from the first at each test point, so swapped arguments can show: x
// = -2.5 gives the pair (-2.5, 3.0).
double Value(const M::IBinaryFunction& f, double x) { return f.Evaluate(x, 0.5 - x); }

// The clone belongs to the caller and is freed here, while the original must stay usable for later
// checks.
template <class T>
void CheckClone(const T& built, const std::string& text)
{
  std::unique_ptr<T> clone(built.Clone());
  if (!clone)
    Fail("no clone", text);
  for (double x : kPoints) {
    if (!Same(Value(built, x), Value(*clone, x)))
      Fail("a clone computes differently", text);
  }
}

// Checks the clone before and after binding, so both unset and set parameters are covered. The
// function stays owned by the formula object.
template <class T>
void CheckParametrized(M::TIParametrizedFunction<T>& formula, const std::string& text)
{
  T* f = formula.GetFormulaFunction();
  if (!f)
    Fail("a formula object without formula", text);
  CheckClone(*f, text);
  const auto& numbers = formula.GetNumberParameterNames();
  for (std::int32_t i = 0; i < numbers.GetCount(); ++i) {
    // Gives each number its own value, 0.5, 1.5, 2.5 and so on, so mixed-up parameters can show.
    if (!formula.SetParameter(numbers.GetAt(i), 0.5 + i))
      Fail("a listed number parameter cannot be set", text);
  }
  const auto& curves = formula.GetCurveParameterNames();
  for (std::int32_t i = 0; i < curves.GetCount(); ++i) {
    // Twice: rebinding replaces the shared copy.
    if (!formula.SetParameter(curves.GetAt(i), M::TFunction<&FL::Square>()) ||
        !formula.SetParameter(curves.GetAt(i), M::CConstantFunction(i)))
      Fail("a listed curve parameter cannot be set", text);
  }
  const auto& surfaces = formula.GetSurfaceParameterNames();
  for (std::int32_t i = 0; i < surfaces.GetCount(); ++i) {
    if (!formula.SetParameter(surfaces.GetAt(i), M::TBinaryFunction<&FL::Sum>()) ||
        !formula.SetParameter(surfaces.GetAt(i), M::TBinaryFunction<&FL::Min>()))
      Fail("a listed surface parameter cannot be set", text);
  }
  // The functions bound above were temporaries and are gone by now, so evaluating here also tests
  // that the formula doesn't refer to them. The pointer f predates the binding and must still be
  // valid.
  CheckClone(*f, text);
}

// Parsing is necessary but not sufficient: a parsed text may still be refused, provided the
// builder gives a reason.
template <class Builder>
void BuildPlain(Builder& builder, const char* text, bool parsed, const std::string& shown)
{
  std::unique_ptr<typename std::remove_pointer<decltype(builder.BuildFromString(text))>::type> built(
      builder.BuildFromString(text));
  if (built && !parsed)
    Fail("a text that does not parse built", shown);
  if (!built && builder.GetErrorText()[0] == '\0')
    Fail("a refused text without a reason", shown);
  if (built)
    CheckClone(*built, shown);
}

// Unlike BuildPlain, accepts a null result without asking for an error text.
template <class Builder>
void BuildParametrized(Builder& builder, const char* text, bool parsed, const std::string& shown)
{
  std::unique_ptr<std::remove_pointer_t<decltype(builder.NewParametrizedFunction(text))>> formula(
      builder.NewParametrizedFunction(text));
  if (formula && !parsed)
    Fail("a text that does not parse built", shown);
  if (formula)
    CheckParametrized(*formula, shown);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
  // The fuzzer's bytes have no terminator; the copy adds one.
  const std::string text(reinterpret_cast<const char*>(data), size);
  const char* formula = text.c_str();  // ends at the first NUL, as a skin attribute would

  const Orchid::SkinEngine::CFormulaParse parse(formula);
  const bool parsed = parse.GetTree() != nullptr;
  if (parsed && parse.GetSyntaxErrorCount() != 0)
    Fail("a tree despite syntax errors", text);
  if (!parsed && parse.GetErrorText()[0] == '\0')
    Fail("no tree and no reason", text);

  CConstantFormulaBuilder constants;
  BuildPlain(constants, formula, parsed, text);
  CFunctionFormulaBuilder curves("x");
  BuildPlain(curves, formula, parsed, text);
  CBinaryFunctionFormulaBuilder surfaces("x", "y");
  BuildPlain(surfaces, formula, parsed, text);

  TParametrizedFunctionFormulaBuilder<M::IConstant> parametrizedConstants;
  BuildParametrized(parametrizedConstants, formula, parsed, text);
  CParametrizedFunctionFormulaBuilder parametrizedCurves("x");
  BuildParametrized(parametrizedCurves, formula, parsed, text);
  CParametrizedBinaryFunctionFormulaBuilder parametrizedSurfaces("x", "y");
  BuildParametrized(parametrizedSurfaces, formula, parsed, text);

  // A formula without free names means the same to the parametrized builder.
  std::unique_ptr<M::IConstant> plain(constants.BuildFromString(formula));
  std::unique_ptr<M::TIParametrizedFunction<M::IConstant>> named(
      parametrizedConstants.NewParametrizedFunction(formula));
  // Only a plain success binds the other builder; if the plain one refuses, nothing is compared.
  // The null test must come before the value is read.
  if (plain && (!named || !Same(plain->GetValue(), named->GetFormulaFunction()->GetValue())))
    Fail("the parametrized builder disagrees with the plain one", text);
  return 0;
}
