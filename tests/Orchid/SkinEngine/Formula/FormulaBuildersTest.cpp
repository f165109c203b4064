/*
 * Checks the builders that turn a formula text into a constant, a function of one variable or a
 * function of two. Tables of texts and expected values are run through BuildFromString, and the
 * built object is then evaluated. The caller owns what is built, so each result goes into a
 * unique_ptr. A refused formula gives a null pointer, and GetErrorText then holds the reason until
 * the next build.
 */
#include "Orchid/SkinEngine/Formula/FormulaBuilders.h"

#include "Orchid/Math/Function.h"

#include <gtest/gtest.h>

#include <clocale>
#include <cmath>
#include <limits>
#include <memory>
#include <string>

namespace M = Orchid::Math;

namespace {

constexpr double kPi = 3.141592653589793;

// A formula and the value it has to give.
struct SConstantCase
{
  const char* text;
  double value;
};

// Several rows are chosen so that another grouping would give another value. 2^3^2 is (2^3)^2 = 64
// and not 2^9 = 512, and -2^2 is (-2)^2 = 4 and not -4. In 1 || 0 && 0 the "&&" binds first, which
// gives 1, while going from left to right would give 0. Comparisons and logical operators return 1
// or 0, so "1 and 2" is 1. The "?" in the last row is skipped.
const SConstantCase kConstants[] = {
    {"2^10", 1024},
    {"pi*2", 6.283185307179586},
    {"pi", kPi},
    {"min(3, 1)", 1},
    {"max(3, 1)", 3},
    {"-(2)", -2},
    {"!0", 1},
    {"!5", 0},
    {"not 0", 1},
    {"3 > 2", 1},
    {"true", 1},
    {"false", 0},
    // precedence and left associativity, "^" included
    {"1+2*3", 7},
    {"(1+2)*3", 9},
    {"8/4/2", 1},
    {"10-4-3", 3},
    {"2^3^2", 64},
    {"-2^2", 4},
    {"2^-1", 0.5},
    {"1 || 0 && 0", 1},
    {"0 && 1 || 1", 1},
    {"1 < 2 == 1", 1},
    // every comparison and logical operator
    {"1 == 1.0", 1},
    {"1 = 2", 0},
    {"1 <> 2", 1},
    {"1 != 1", 0},
    {"2 <= 2", 1},
    {"2 < 2", 0},
    {"3 >= 4", 0},
    {"0 or 0", 0},
    {"1 and 2", 1},
    // library functions
    {"exp(0)", 1},
    {"log(1)", 0},
    {"sqrt(16)", 4},
    {"abs(-3)", 3},
    {"floor(2.7)", 2},
    {"ceil(2.1)", 3},
    {"round(2.5)", 3},
    {"cos(0)", 1},
    {"sin(0)", 0},
    {"tan(0)", 0},
    {"cosh(0)", 1},
    {"sinh(0)", 0},
    {"tanh(0)", 0},
    {"sqrt(abs(-16)) + min(2, max(1, 5))", 6},
    // numbers are read with "C" rules
    {".5 + 1.25", 1.75},
    {"007", 7},
    {"2+?3", 5},
};

TEST(FormulaBuildersTest, ConstantBuilderComputesNumbers)
{
  for (const SConstantCase& c : kConstants) {
    SCOPED_TRACE(c.text);
    CConstantFormulaBuilder builder;
    std::unique_ptr<M::IConstant> built(builder.BuildFromString(c.text));
    ASSERT_NE(nullptr, built) << builder.GetErrorText();
    // Compared without a tolerance, so an expected value has to be the exact double that the
    // formula computes.
    EXPECT_EQ(c.value, built->GetValue());
  }
}

TEST(FormulaBuildersTest, NumbersUseTheCRulesWhateverTheLocale)
{
  const char* candidates[] = {"de_DE.UTF-8", "de_DE.utf8", "fr_FR.UTF-8", "fr_FR.utf8"};
  // Copied into a string because the text setlocale returns may be overwritten by a later call.
  const std::string previous = std::setlocale(LC_NUMERIC, nullptr);
  bool switched = false;
  for (const char* name : candidates) {
    // A locale that is not installed gives null and leaves the current one as it is, so the next
    // name can be tried.
    if (std::setlocale(LC_NUMERIC, name)) {
      switched = true;
      break;
    }
  }
  if (!switched)
    GTEST_SKIP() << "no locale with a decimal comma installed";

  CConstantFormulaBuilder builder;
  std::unique_ptr<M::IConstant> built(builder.BuildFromString("1.5 + .25"));
  // The value is computed and the locale set back before any assertion can leave the test.
  // Otherwise the decimal comma would stay on for the tests that run after it.
  const double value = built ? built->GetValue() : 0.0;
  std::setlocale(LC_NUMERIC, previous.c_str());
  ASSERT_NE(nullptr, built);
  EXPECT_EQ(1.75, value);
}

TEST(FormulaBuildersTest, DivisionByZeroIsIeee)
{
  CConstantFormulaBuilder builder;
  std::unique_ptr<M::IConstant> built(builder.BuildFromString("1/0"));
  ASSERT_NE(nullptr, built);
  // The division is carried out and not refused, so infinity is a result of the build and no
  // error.
  EXPECT_EQ(std::numeric_limits<double>::infinity(), built->GetValue());
}

// A formula that must be refused, with the complete error text.
struct SRefusedCase
{
  const char* text;
  const char* error;
};

// The expected texts are compared word for word. A wrong number of arguments is reported like an
// unknown function, with the count in the text, because a function is looked up by name and count
// together. Names are case-sensitive, so "Pi" is unknown although "pi" is a constant.
const SRefusedCase kRefused[] = {
    {"5 % 2", "the operator '%' is not supported"},
    {"'abc'", "a text is not a number: 'abc'"},
    {"#2009-01-01#", "a date is not a number: #2009-01-01#"},
    {"exp(1, 2)", "unknown function 'exp' of 2 arguments"},
    {"min(1)", "unknown function 'min' of 1 argument"},
    {"f()", "unknown function 'f' of 0 arguments"},
    {"min(1, 2, 3)", "unknown function 'min' of 3 arguments"},
    {"foo(1)", "unknown function 'foo' of 1 argument"},
    {"x", "unknown name 'x'"},
    {"Pi", "unknown name 'Pi'"},
    // the innermost failure is the one reported
    {"1 + sin(2 * y)", "unknown name 'y'"},
    {"x y", "syntax error near 'x' at character 1"},
    {"2 +", "syntax error: unexpected end of formula"},
};

TEST(FormulaBuildersTest, UnsupportedFormulasBuildNothingAndSayWhy)
{
  for (const SRefusedCase& c : kRefused) {
    SCOPED_TRACE(c.text);
    CConstantFormulaBuilder builder;
    EXPECT_EQ(nullptr, builder.BuildFromString(c.text));
    // The text is read from the same builder after the failed build, since it is kept there.
    EXPECT_STREQ(c.error, builder.GetErrorText());
  }
  CConstantFormulaBuilder builder;
  EXPECT_EQ(nullptr, builder.BuildFromString(nullptr));
  // Only the presence of a message is checked for a null text, not its wording.
  EXPECT_STRNE("", builder.GetErrorText());
}

TEST(FormulaBuildersTest, ErrorTextIsClearedByTheNextBuild)
{
  CConstantFormulaBuilder builder;
  // Fails first, so that there is an error text for the next build to clear.
  EXPECT_EQ(nullptr, builder.BuildFromString("y"));
  std::unique_ptr<M::IConstant> built(builder.BuildFromString("1"));
  ASSERT_NE(nullptr, built);
  EXPECT_STREQ("", builder.GetErrorText());
  // A skipped character still builds, and is said.
  built.reset(builder.BuildFromString("1?"));
  ASSERT_NE(nullptr, built);
  // Positions count from 1, so the "?" in "1?" is character 2. A non-empty error text alone thus
  // does not mean failure; the returned pointer decides.
  EXPECT_STREQ("unexpected character '?' at character 2", builder.GetErrorText());
}

// A formula, the name of its variable, and one point of the curve it describes.
struct SFunctionCase
{
  const char* variable;
  const char* text;
  double x;
  double value;
};

// The rows with x = 7 have formulas without the variable, which must build as constant functions.
// "gain" shows that the variable may have any name and not just "x".
const SFunctionCase kFunctions[] = {
    {"x", "sin(x)*2", 0, 0},
    {"x", "x", 3, 3},
    {"x", "x^2 + 1", 3, 10},
    {"x", "-x", 2, -2},
    {"x", "!x", 0, 1},
    {"x", "min(x, 2)", 5, 2},
    {"x", "max(x, 2) - x", 1, 1},
    {"x", "sqrt(x) * x", 4, 8},
    {"x", "exp(log(x))", 1, 1},
    {"x", "x > 1 and x < 3", 2, 1},
    {"x", "pi", 7, kPi},
    {"x", "2", 7, 2},
    {"gain", "gain * 2", 3, 6},
    // "pi" is the constant even when it names the variable
    {"pi", "pi", 7, kPi},
};

TEST(FormulaBuildersTest, FunctionBuilderComputesCurvesOfItsVariable)
{
  for (const SFunctionCase& c : kFunctions) {
    SCOPED_TRACE(c.text);
    CFunctionFormulaBuilder builder(c.variable);
    std::unique_ptr<M::IFunction> built(builder.BuildFromString(c.text));
    ASSERT_NE(nullptr, built) << builder.GetErrorText();
    EXPECT_EQ(c.value, built->Evaluate(c.x));
    // A clone is an independent copy that computes the same.
    std::unique_ptr<M::IFunction> clone(built->Clone());
    // The original is destroyed before the clone is evaluated, so a clone that shared parts with
    // it would be using deleted objects.
    built.reset();
    EXPECT_EQ(c.value, clone->Evaluate(c.x));
  }
}

TEST(FormulaBuildersTest, FunctionBuilderKnowsOnlyItsVariable)
{
  CFunctionFormulaBuilder builder("x");
  EXPECT_EQ(nullptr, builder.BuildFromString("y"));
  // The variable's name is case-sensitive too: "X" is unknown beside "x", and one unknown name is
  // enough to refuse the whole formula.
  EXPECT_EQ(nullptr, builder.BuildFromString("x + X"));
  // A null name means that there is no variable, not that a default one is used.
  CFunctionFormulaBuilder unnamed(nullptr);
  EXPECT_EQ(nullptr, unnamed.BuildFromString("x"));
}

// A formula with the names of its two variables and one point of the surface.
struct SSurfaceCase
{
  const char* first;
  const char* second;
  const char* text;
  double x;
  double y;
  double value;
};

// Rows such as x - y, x^y and b / a would expose swapped arguments: with 2 and 3 they give -1, 8
// and 1.5, but 1, 9 and 2/3 the other way round.
const SSurfaceCase kSurfaces[] = {
    {"x", "y", "x + y", 2, 3, 5},         {"x", "y", "x - y", 2, 3, -1}, {"x", "y", "x^y", 2, 3, 8},
    {"x", "y", "max(x, y) * 2", 2, 3, 6}, {"x", "y", "-y", 1, 2, -2},    {"x", "y", "sqrt(x*y)", 4, 9, 6},
    {"x", "y", "x >= y", 3, 3, 1},        {"x", "y", "pi", 1, 1, kPi},   {"a", "b", "a*b + 1", 2, 3, 7},
    {"a", "b", "b / a", 2, 3, 1.5},
};

TEST(FormulaBuildersTest, BinaryFunctionBuilderComputesSurfaces)
{
  for (const SSurfaceCase& c : kSurfaces) {
    SCOPED_TRACE(c.text);
    CBinaryFunctionFormulaBuilder builder(c.first, c.second);
    std::unique_ptr<M::IBinaryFunction> built(builder.BuildFromString(c.text));
    ASSERT_NE(nullptr, built) << builder.GetErrorText();
    EXPECT_EQ(c.value, built->Evaluate(c.x, c.y));
  }
}

TEST(FormulaBuildersTest, BinaryFunctionBuilderNamesDefaultToXAndY)
{
  CBinaryFunctionFormulaBuilder builder;
  std::unique_ptr<M::IBinaryFunction> built(builder.BuildFromString("x / y"));
  ASSERT_NE(nullptr, built);
  // 1 / 4 is 0.25, while swapped defaults would give 4.
  EXPECT_EQ(0.25, built->Evaluate(1, 4));
  // Names that are given replace the defaults, so "x" and "y" are then unknown, and the error
  // names the "x".
  CBinaryFunctionFormulaBuilder named("a", "b");
  EXPECT_EQ(nullptr, named.BuildFromString("x*y"));
  EXPECT_STREQ("unknown name 'x'", named.GetErrorText());
}

}  // namespace
