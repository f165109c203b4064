/*
 * Builds formulas in which unknown names become parameters, then sets those parameters by name and
 * checks the values. How a free name is used decides its kind: alone it is a number, called with
 * one argument a curve, called with two a surface. NewParametrizedFunction gives an object that
 * the test owns, and SetParameter acts on the function which that object hands out, so a pointer
 * taken once shows later settings too. Texts that cannot be built give null and an error text.
 */
#include "Orchid/SkinEngine/Formula/ParametrizedFunctionFormulaBuilder.h"

#include "Orchid/Math/Constant.h"
#include "Orchid/Math/Function.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace M = Orchid::Math;
namespace FL = Orchid::Math::FunctionsLibrary;
using Orchid::Containers::IConstValueVector;

namespace {

// Copies the names in their order, so that lists can be compared by content and not by pointer.
std::vector<std::string> Names(const IConstValueVector<char const*>& names)
{
  std::vector<std::string> out;
  for (std::int32_t i = 0; i < names.GetCount(); ++i)
    out.emplace_back(names.GetAt(i));
  return out;
}

using Strings = std::vector<std::string>;

// Checks all three lists at once, so a name filed under the wrong kind fails twice: missing from
// one list and extra in another. The order within a list counts too.
template <class T>
void ExpectNames(const M::TIParametrizedFunction<T>& formula, const Strings& numbers, const Strings& curves,
                 const Strings& surfaces)
{
  EXPECT_EQ(numbers, Names(formula.GetNumberParameterNames()));
  EXPECT_EQ(curves, Names(formula.GetCurveParameterNames()));
  EXPECT_EQ(surfaces, Names(formula.GetSurfaceParameterNames()));
}

TEST(ParametrizedFunctionFormulaBuilderTest, ConstantNamesBecomeNumberParameters)
{
  TParametrizedFunctionFormulaBuilder<M::IConstant> builder;
  std::unique_ptr<M::TIParametrizedFunction<M::IConstant>> formula(
      builder.NewParametrizedFunction("gain * 2 + offset - sin(gain)"));
  ASSERT_NE(nullptr, formula) << builder.GetErrorText();
  // gain occurs twice but is listed once, and sin is a library function, so it is no parameter.
  ExpectNames(*formula, {"gain", "offset"}, {}, {});

  // Placeholders start at 0.
  EXPECT_EQ(0.0, formula->GetFormulaFunction()->GetValue());
  EXPECT_TRUE(formula->SetParameter("offset", 1.0));
  // gain is still 0, so only the offset is left: 0 * 2 + 1 - sin(0) = 1.
  EXPECT_EQ(1.0, formula->GetFormulaFunction()->GetValue());
  EXPECT_TRUE(formula->SetParameter("gain", 3.0));
  // 3 * 2 + 1 - sin(3), with the offset kept from the earlier call.
  EXPECT_EQ(7.0 - FL::Sin(3.0), formula->GetFormulaFunction()->GetValue());
  // An unchanged value is still set.
  EXPECT_TRUE(formula->SetParameter("gain", 3.0));

  // An unknown name, a null name and a curve offered for a number are refused; the value checked
  // after them shows that none of the three changed the formula.
  EXPECT_FALSE(formula->SetParameter("other", 1.0));
  EXPECT_FALSE(formula->SetParameter(nullptr, 1.0));
  EXPECT_FALSE(formula->SetParameter("gain", M::CConstantFunction(1.0)));
  EXPECT_EQ(7.0 - FL::Sin(3.0), formula->GetFormulaFunction()->GetValue());
}

TEST(ParametrizedFunctionFormulaBuilderTest, EveryOccurrenceOfANameIsSet)
{
  CParametrizedFunctionFormulaBuilder builder("x");
  std::unique_ptr<M::TIParametrizedFunction<M::IFunction>> formula(builder.NewParametrizedFunction("gain*x + gain"));
  ASSERT_NE(nullptr, formula);
  ExpectNames(*formula, {"gain"}, {}, {});
  EXPECT_TRUE(formula->SetParameter("gain", 2.0));
  // With gain 2 and x 1 this is 2 * 1 + 2. Had only the first gain been set, the result would be
  // 2.
  EXPECT_EQ(4.0, formula->GetFormulaFunction()->Evaluate(1.0));

  // The formula object owns the placeholders: a clone keeps the values it was made with.
  std::unique_ptr<M::IFunction> clone(formula->GetFormulaFunction()->Clone());
  EXPECT_TRUE(formula->SetParameter("gain", 3.0));
  EXPECT_EQ(6.0, formula->GetFormulaFunction()->Evaluate(1.0));
  EXPECT_EQ(4.0, clone->Evaluate(1.0));
}

TEST(ParametrizedFunctionFormulaBuilderTest, CurveParametersShareOneCloneOfTheCurve)
{
  CParametrizedFunctionFormulaBuilder builder("x");
  std::unique_ptr<M::TIParametrizedFunction<M::IFunction>> formula(
      builder.NewParametrizedFunction("shape(x) + shape(2)"));
  ASSERT_NE(nullptr, formula);
  ExpectNames(*formula, {}, {"shape"}, {});
  // The pointer is taken once, before any curve is bound, so the checks below also prove that
  // binding works in place and does not replace the function.
  M::IFunction* f = formula->GetFormulaFunction();
  // Unbound, a curve parameter passes its argument through.
  EXPECT_EQ(5.0, f->Evaluate(3.0));

  {
    // The inner block destroys the curve before the formula is evaluated again; a formula that
    // kept only its address would then read a dead object.
    M::TFunction<&FL::Square> square;
    EXPECT_TRUE(formula->SetParameter("shape", square));
  }
  // The caller's curve is gone; the formula holds its own copy.
  EXPECT_EQ(13.0, f->Evaluate(3.0));

  // Rebinding replaces the copy for every occurrence.
  EXPECT_TRUE(formula->SetParameter("shape", M::TFunction<&FL::Negate>()));
  // The second call has the constant argument 2, so the sum is -3 + -2. It was 9 + 4 with the
  // square.
  EXPECT_EQ(-5.0, f->Evaluate(3.0));

  EXPECT_FALSE(formula->SetParameter("shape", 1.0));
  // x is the variable the builder was given, so it is not a parameter and cannot be bound.
  EXPECT_FALSE(formula->SetParameter("x", M::TFunction<&FL::Square>()));
  EXPECT_FALSE(formula->SetParameter(static_cast<const char*>(nullptr), M::TFunction<&FL::Square>()));
}

TEST(ParametrizedFunctionFormulaBuilderTest, SurfaceParametersJoinTheirTwoArguments)
{
  CParametrizedBinaryFunctionFormulaBuilder builder("a", "b");
  std::unique_ptr<M::TIParametrizedFunction<M::IBinaryFunction>> formula(
      builder.NewParametrizedFunction("blend(a, b * 2) + x"));
  ASSERT_NE(nullptr, formula);
  ExpectNames(*formula, {"x"}, {}, {"blend"});
  EXPECT_TRUE(formula->SetParameter("blend", M::TBinaryFunction<&FL::Difference>()));
  EXPECT_TRUE(formula->SetParameter("x", 10.0));
  // blend receives 5 and 3 * 2 = 6 in that order, giving -1, and x adds 10. Swapped arguments
  // would give 11 instead of 9.
  EXPECT_EQ(10.0 + 5.0 - 6.0, formula->GetFormulaFunction()->Evaluate(5.0, 3.0));
  EXPECT_FALSE(formula->SetParameter("blend", M::CConstantFunction(0.0)));
}

// The expected names of each kind, in order of first use. In the last row g is called twice but
// listed once, k is a number because it stands alone, and f is a surface because it takes two
// arguments.
struct SVocabularyCase
{
  const char* text;
  Strings numbers;
  Strings curves;
  Strings surfaces;
};

// What each free name becomes in a parametrized two-variable builder over a and b.
const SVocabularyCase kVocabulary[] = {
    {"a*b", {}, {}, {}},
    {"x*y", {"x", "y"}, {}, {}},
    {"pi * r^2", {"r"}, {}, {}},
    {"sin(a) + min(a, b)", {}, {}, {}},
    // library names with the wrong number of arguments become parameters
    {"exp(1, 2)", {}, {}, {"exp"}},
    {"min(1)", {}, {"min"}, {}},
    {"f(g(a), k) + g(b)", {"k"}, {"g"}, {"f"}},
};

TEST(ParametrizedFunctionFormulaBuilderTest, FreeNamesAreListedOnceInOrder)
{
  for (const SVocabularyCase& c : kVocabulary) {
    SCOPED_TRACE(c.text);
    CParametrizedBinaryFunctionFormulaBuilder builder("a", "b");
    std::unique_ptr<M::TIParametrizedFunction<M::IBinaryFunction>> formula(builder.NewParametrizedFunction(c.text));
    ASSERT_NE(nullptr, formula) << builder.GetErrorText();
    ExpectNames(*formula, c.numbers, c.curves, c.surfaces);
  }
}

TEST(ParametrizedFunctionFormulaBuilderTest, FailuresBuildNothing)
{
  // In order: an operator and a string literal that give no number formula, calls with three and
  // with no arguments, an unfinished text, and no text at all.
  const char* const refused[] = {"gain % 2", "'text' + gain", "f(1, 2, 3)", "g()", "x +", nullptr};
  for (const char* text : refused) {
    // The last entry is null, so the trace gets a readable word in its place.
    SCOPED_TRACE(text ? text : "(null)");
    CParametrizedFunctionFormulaBuilder builder("x");
    EXPECT_EQ(nullptr, builder.NewParametrizedFunction(text));
    EXPECT_STRNE("", builder.GetErrorText());
  }
  // The builder is usable again after a failure.
  CParametrizedFunctionFormulaBuilder builder("x");
  EXPECT_EQ(nullptr, builder.NewParametrizedFunction("gain % 2"));
  std::unique_ptr<M::TIParametrizedFunction<M::IFunction>> formula(builder.NewParametrizedFunction("gain"));
  ASSERT_NE(nullptr, formula);
  ExpectNames(*formula, {"gain"}, {}, {});
}

TEST(ParametrizedFunctionFormulaBuilderTest, OutsideNewParametrizedFunctionItIsThePlainBuilder)
{
  CParametrizedFunctionFormulaBuilder builder("x");
  // Names turn into parameters only inside NewParametrizedFunction; here gain is simply unknown
  // and the build fails.
  EXPECT_EQ(nullptr, builder.BuildFromString("gain * x"));
  std::unique_ptr<M::IFunction> plain(builder.BuildFromString("2 * x"));
  ASSERT_NE(nullptr, plain);
  EXPECT_EQ(6.0, plain->Evaluate(3.0));
}

}  // namespace
