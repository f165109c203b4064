/*
 * Pins the numeric behaviour of the library functions, including signed zero, infinity, NaN and
 * overflow. Two tables list arguments, expected result and tolerance, and one test per table sends
 * each row through ExpectValue. Separate tests cover what a table row cannot express: the sign of
 * a zero, the inverse relation between the normalised logarithms and exponentials, and the decibel
 * round trip. New edge cases normally need just another row.
 */
#include "Orchid/Math/FunctionsLibrary.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace FL = Orchid::Math::FunctionsLibrary;

namespace {

// Used both as arguments and as expected results in the tables below.
const double kInf = std::numeric_limits<double>::infinity();
const double kNaN = std::numeric_limits<double>::quiet_NaN();

// Exact when tolerance is 0; NaN matches NaN; infinities must match in sign.
void ExpectValue(double expected, double actual, double tolerance, const char* what)
{
  // NaN has to be handled first, because it compares unequal even to itself and EXPECT_EQ would
  // fail on a correct result.
  if (std::isnan(expected)) {
    EXPECT_TRUE(std::isnan(actual)) << what << " gave " << actual;
  } else if (std::isinf(expected) || tolerance == 0.0) {
    // Infinities come here even with a nonzero tolerance, since inf - inf is NaN and a nearness
    // check could not succeed. Equality treats 0.0 and -0.0 as the same, so this branch does not
    // check the sign of a zero.
    EXPECT_EQ(expected, actual) << what;
  } else {
    EXPECT_NEAR(expected, actual, tolerance) << what;
  }
}

// One row of the unary table. The name is printed on failure, so it spells out the call and its
// argument.
struct UnaryCase
{
  const char* name;
  double (*function)(double);
  double x;
  double expected;
  double tolerance;
};

const UnaryCase kUnaryCases[] = {
    {"Abs(-2)", FL::Abs, -2.0, 2.0, 0},
    {"Abs(-inf)", FL::Abs, -kInf, kInf, 0},
    {"Abs(NaN)", FL::Abs, kNaN, kNaN, 0},
    {"Ceil(1.2)", FL::Ceil, 1.2, 2.0, 0},
    {"Ceil(-1.2)", FL::Ceil, -1.2, -1.0, 0},
    {"Ceil(inf)", FL::Ceil, kInf, kInf, 0},
    {"Cos(0)", FL::Cos, 0.0, 1.0, 0},
    {"Cos(pi)", FL::Cos, M_PI, -1.0, 1e-15},
    {"Cos(inf)", FL::Cos, kInf, kNaN, 0},
    {"Cosh(0)", FL::Cosh, 0.0, 1.0, 0},
    {"Cosh(-inf)", FL::Cosh, -kInf, kInf, 0},
    {"Exp(1)", FL::Exp, 1.0, M_E, 1e-15},
    {"Exp(1000) overflows", FL::Exp, 1000.0, kInf, 0},
    {"Exp(-inf)", FL::Exp, -kInf, 0.0, 0},
    {"Floor(-1.2)", FL::Floor, -1.2, -2.0, 0},
    {"Floor(NaN)", FL::Floor, kNaN, kNaN, 0},
    {"FromdB(20)", FL::FromdB, 20.0, 10.0, 1e-14},
    {"FromdB(-6)", FL::FromdB, -6.0, 0.501187, 1e-6},
    {"FromdB(-inf)", FL::FromdB, -kInf, 0.0, 0},
    {"Identity(-3.5)", FL::Identity, -3.5, -3.5, 0},
    {"Identity(NaN)", FL::Identity, kNaN, kNaN, 0},
    {"Log(e)", FL::Log, M_E, 1.0, 1e-15},
    {"Log(0)", FL::Log, 0.0, -kInf, 0},
    {"Log(-1)", FL::Log, -1.0, kNaN, 0},
    {"Log(inf)", FL::Log, kInf, kInf, 0},
    {"Negate(2)", FL::Negate, 2.0, -2.0, 0},
    {"Negate(inf)", FL::Negate, kInf, -kInf, 0},
    {"NormExp(0.5)", FL::NormExp, 0.5, 0.4142, 1e-4},
    {"NormExp1(0.5)", FL::NormExp1, 0.5, 0.2317, 1e-4},
    {"NormExp2(0.5)", FL::NormExp2, 0.5, 0.0905, 1e-4},
    {"NormExp3(0.5)", FL::NormExp3, 0.5, 0.0306, 1e-4},
    {"NormExp3(0)", FL::NormExp3, 0.0, 0.0, 0},
    {"NormExp3(1)", FL::NormExp3, 1.0, 1.0, 1e-15},
    {"NormExp(-inf)", FL::NormExp, -kInf, -1.0, 0},
    {"NormLog(0.5)", FL::NormLog, 0.5, 0.5850, 1e-4},
    {"NormLog1(0.5)", FL::NormLog1, 0.5, 0.7472, 1e-4},
    {"NormLog2(0.5)", FL::NormLog2, 0.5, 0.8519, 1e-4},
    {"NormLog3(0.5)", FL::NormLog3, 0.5, 0.8998, 1e-4},
    {"NormLog3(0)", FL::NormLog3, 0.0, 0.0, 0},
    {"NormLog3(1)", FL::NormLog3, 1.0, 1.0, 1e-15},
    {"NormLog(-1)", FL::NormLog, -1.0, -kInf, 0},
    {"NormLog(-2)", FL::NormLog, -2.0, kNaN, 0},
    {"NormLog1(-0.1)", FL::NormLog1, -0.1, -kInf, 0},
    {"NormLog1(-0.2)", FL::NormLog1, -0.2, kNaN, 0},
    {"NormLog2(-0.01)", FL::NormLog2, -0.01, -kInf, 0},
    {"NormLog3(-0.001)", FL::NormLog3, -0.001, -kInf, 0},
    {"NormLog3(-1)", FL::NormLog3, -1.0, kNaN, 0},
    {"NormLog(inf)", FL::NormLog, kInf, kInf, 0},
    {"Not(0)", FL::Not, 0.0, 1.0, 0},
    {"Not(-0)", FL::Not, -0.0, 1.0, 0},
    {"Not(2)", FL::Not, 2.0, 0.0, 0},
    {"Not(NaN)", FL::Not, kNaN, 0.0, 0},
    {"Not(inf)", FL::Not, kInf, 0.0, 0},
    {"Round(2.5)", FL::Round, 2.5, 3.0, 0},
    {"Round(-2.5)", FL::Round, -2.5, -3.0, 0},
    {"Round(-0.5)", FL::Round, -0.5, -1.0, 0},
    {"Round(0.49999999999999994) sum rounds to 1", FL::Round, 0.49999999999999994, 1.0, 0},
    {"Round(2.4)", FL::Round, 2.4, 2.0, 0},
    {"Round(3e9) leaves the int range", FL::Round, 3e9, -2147483648.0, 0},
    {"Round(-3e9)", FL::Round, -3e9, -2147483648.0, 0},
    {"Round(2147483646.6) fits", FL::Round, 2147483646.6, 2147483647.0, 0},
    {"Round(NaN)", FL::Round, kNaN, -2147483648.0, 0},
    {"Round(inf)", FL::Round, kInf, -2147483648.0, 0},
    {"Sin(pi/2)", FL::Sin, M_PI / 2, 1.0, 1e-15},
    {"Sin(-inf)", FL::Sin, -kInf, kNaN, 0},
    {"Sinh(inf)", FL::Sinh, kInf, kInf, 0},
    {"Sinh(0)", FL::Sinh, 0.0, 0.0, 0},
    {"Square(-3)", FL::Square, -3.0, 9.0, 0},
    {"Square(-inf)", FL::Square, -kInf, kInf, 0},
    {"Square(NaN)", FL::Square, kNaN, kNaN, 0},
    {"SquareRoot(0.25)", FL::SquareRoot, 0.25, 0.5, 0},
    {"SquareRoot(-4)", FL::SquareRoot, -4.0, 0.0, 0},
    {"SquareRoot(0)", FL::SquareRoot, 0.0, 0.0, 0},
    {"SquareRoot(NaN)", FL::SquareRoot, kNaN, 0.0, 0},
    {"SquareRoot(inf)", FL::SquareRoot, kInf, kInf, 0},
    {"SquareRoot(-inf)", FL::SquareRoot, -kInf, 0.0, 0},
    {"Tan(pi/4)", FL::Tan, M_PI / 4, 1.0, 1e-15},
    {"Tan(inf)", FL::Tan, kInf, kNaN, 0},
    {"Tanh(inf)", FL::Tanh, kInf, 1.0, 0},
    {"Tanh(-inf)", FL::Tanh, -kInf, -1.0, 0},
    {"TodB(10)", FL::TodB, 10.0, 20.0, 1e-14},
    {"TodB(0)", FL::TodB, 0.0, -kInf, 0},
    {"TodB(-1)", FL::TodB, -1.0, kNaN, 0},
    {"TodB(inf)", FL::TodB, kInf, kInf, 0},
};

// Calls go through function pointers, so an entry must have exactly the signature double(double).
TEST(FunctionsLibrary, OneArgumentTable)
{
  for (const UnaryCase& c : kUnaryCases)
    ExpectValue(c.expected, c.function(c.x), c.tolerance, c.name);
}

TEST(FunctionsLibrary, RoundOfNegativeZeroIsPositiveZero)
{
  // 0.0 == -0.0 is true, so the equality alone would accept either zero. The signbit check is what
  // fixes the sign as positive.
  const double r = FL::Round(-0.0);
  EXPECT_EQ(0.0, r);
  EXPECT_FALSE(std::signbit(r));
}

TEST(FunctionsLibrary, NormalisedPairsAreInversesAndIncreasing)
{
  // One logarithm and the exponential that should undo it, both mapping 0..1 onto itself.
  struct Pair
  {
    const char* name;
    double (*log)(double);
    double (*exp)(double);
  };
  // k sets how strongly the curve bends: exp is ((1 + k)^x - 1) / k and log is ln(1 + k * x) /
  // ln(1 + k). For k = 10 and x = 0.5 these give (3.3166 - 1) / 10 = 0.2317 and ln 6 / ln 11 =
  // 0.7472, as in the table above. The logarithm reaches -infinity at x = -1 / k, which is why the
  // table tests -0.1 for k = 10.
  const Pair pairs[] = {{"k=1", FL::NormLog, FL::NormExp},
                        {"k=10", FL::NormLog1, FL::NormExp1},
                        {"k=100", FL::NormLog2, FL::NormExp2},
                        {"k=1000", FL::NormLog3, FL::NormExp3}};
  for (const Pair& p : pairs) {
    EXPECT_NEAR(0.0, p.log(0.0), 1e-15) << p.name;
    EXPECT_NEAR(1.0, p.log(1.0), 1e-15) << p.name;
    EXPECT_NEAR(1.0, p.exp(1.0), 1e-15) << p.name;
    // Lower than log(0) = 0, so the first strict comparison passes. It must be reset for each
    // pair.
    double previous = -1.0;
    // Counting in integers makes the last x exactly 1.0 and keeps rounding errors from adding up
    // across the steps.
    for (int i = 0; i <= 100; ++i) {
      const double x = i / 100.0;
      // Both directions are checked, because each one feeds the rounding error of one function
      // into the other.
      EXPECT_NEAR(x, p.exp(p.log(x)), 1e-12) << p.name << " at " << x;
      EXPECT_NEAR(x, p.log(p.exp(x)), 1e-12) << p.name << " at " << x;
      // The comparison is strict, so a flat stretch between neighbouring points fails as well as a
      // falling one.
      EXPECT_GT(p.log(x), previous) << p.name << " at " << x;
      previous = p.log(x);
    }
  }
}

// TodB is 20 * log10(x), so 0.3 becomes about -10.46 dB, and FromdB raises 10 to a twentieth of
// that to return to 0.3.
TEST(FunctionsLibrary, DecibelsRoundTrip) { EXPECT_NEAR(0.3, FL::FromdB(FL::TodB(0.3)), 1e-15); }

// Same layout as UnaryCase with a second argument. Argument order matters for functions such as
// Difference, Division and Power.
struct BinaryCase
{
  const char* name;
  double (*function)(double, double);
  double a;
  double b;
  double expected;
  double tolerance;
};

// Logical functions treat any nonzero value as true, NaN included, so And(NaN,1) is 1 and
// And(-0,1) is 0. Max and Min return the first argument when the comparison involves NaN, hence
// Max(NaN,1) is NaN but Max(1,NaN) is 1. Module(1e200,1e200) must not square its arguments
// directly, as 1e400 overflows; its tolerance of 1e185 looks huge but is only about 7e-16 of the
// result. Power(-8,1/3) is NaN because a negative base has no real result for a non-integer
// exponent.
const BinaryCase kBinaryCases[] = {
    {"And(1,2)", FL::And, 1, 2, 1, 0},
    {"And(0,2)", FL::And, 0, 2, 0, 0},
    {"And(NaN,1)", FL::And, kNaN, 1, 1, 0},
    {"And(-0,1)", FL::And, -0.0, 1, 0, 0},
    {"Average(1,4)", FL::Average, 1, 4, 2.5, 0},
    {"Average(inf,-inf)", FL::Average, kInf, -kInf, kNaN, 0},
    {"Difference(1,4)", FL::Difference, 1, 4, -3, 0},
    {"Difference(inf,inf)", FL::Difference, kInf, kInf, kNaN, 0},
    {"Distance(1,4)", FL::Distance, 1, 4, 3, 0},
    {"Distance(4,1)", FL::Distance, 4, 1, 3, 0},
    {"Division(1,4)", FL::Division, 1, 4, 0.25, 0},
    {"Division(1,0)", FL::Division, 1, 0, kInf, 0},
    {"Division(-1,0)", FL::Division, -1, 0, -kInf, 0},
    {"Division(0,0)", FL::Division, 0, 0, kNaN, 0},
    {"Equality(2,2)", FL::Equality, 2, 2, 1, 0},
    {"Equality(0,-0)", FL::Equality, 0.0, -0.0, 1, 0},
    {"Equality(NaN,NaN)", FL::Equality, kNaN, kNaN, 0, 0},
    {"GreaterThan(2,1)", FL::GreaterThan, 2, 1, 1, 0},
    {"GreaterThan(1,1)", FL::GreaterThan, 1, 1, 0, 0},
    {"GreaterThan(NaN,1)", FL::GreaterThan, kNaN, 1, 0, 0},
    {"GreaterThanEqual(1,1)", FL::GreaterThanEqual, 1, 1, 1, 0},
    {"GreaterThanEqual(1,NaN)", FL::GreaterThanEqual, 1, kNaN, 0, 0},
    {"LowerThan(1,2)", FL::LowerThan, 1, 2, 1, 0},
    {"LowerThan(1,NaN)", FL::LowerThan, 1, kNaN, 0, 0},
    {"LowerThanEqual(2,2)", FL::LowerThanEqual, 2, 2, 1, 0},
    {"LowerThanEqual(3,2)", FL::LowerThanEqual, 3, 2, 0, 0},
    {"LowerThanEqual(NaN,2)", FL::LowerThanEqual, kNaN, 2, 0, 0},
    {"Max(1,2)", FL::Max, 1, 2, 2, 0},
    {"Max(NaN,1)", FL::Max, kNaN, 1, kNaN, 0},
    {"Max(1,NaN)", FL::Max, 1, kNaN, 1, 0},
    {"Max(-inf,inf)", FL::Max, -kInf, kInf, kInf, 0},
    {"Min(1,2)", FL::Min, 1, 2, 1, 0},
    {"Min(NaN,1)", FL::Min, kNaN, 1, kNaN, 0},
    {"Min(1,NaN)", FL::Min, 1, kNaN, 1, 0},
    {"Module(3,4)", FL::Module, 3, 4, 5, 0},
    {"Module(1e200,1e200)", FL::Module, 1e200, 1e200, 1.4142135623730951e200, 1e185},
    {"Module(inf,NaN)", FL::Module, kInf, kNaN, kInf, 0},
    {"NotEqual(1,2)", FL::NotEqual, 1, 2, 1, 0},
    {"NotEqual(2,2)", FL::NotEqual, 2, 2, 0, 0},
    {"NotEqual(NaN,NaN)", FL::NotEqual, kNaN, kNaN, 1, 0},
    {"Or(0,0)", FL::Or, 0, 0, 0, 0},
    {"Or(0,NaN)", FL::Or, 0, kNaN, 1, 0},
    {"Or(0,3)", FL::Or, 0, 3, 1, 0},
    {"Power(2,10)", FL::Power, 2, 10, 1024, 0},
    {"Power(0,-1)", FL::Power, 0, -1, kInf, 0},
    {"Power(-8,1/3)", FL::Power, -8, 1.0 / 3.0, kNaN, 0},
    {"Product(3,-2)", FL::Product, 3, -2, -6, 0},
    {"Product(0,inf)", FL::Product, 0, kInf, kNaN, 0},
    {"Sum(1,2)", FL::Sum, 1, 2, 3, 0},
    {"Sum(inf,1)", FL::Sum, kInf, 1, kInf, 0},
    {"X(1,2)", FL::X, 1, 2, 1, 0},
    {"X(1,NaN)", FL::X, 1, kNaN, 1, 0},
    {"Y(1,2)", FL::Y, 1, 2, 2, 0},
    {"Y(NaN,2)", FL::Y, kNaN, 2, 2, 0},
};

TEST(FunctionsLibrary, TwoArgumentTable)
{
  // A failing row does not stop the loop, so one run reports each wrong row by name.
  for (const BinaryCase& c : kBinaryCases)
    ExpectValue(c.expected, c.function(c.a, c.b), c.tolerance, c.name);
}

}  // namespace
