/*
 * Computes the scalar functions in double arithmetic, largely through direct calls to the C math
 * library. The functions keep no state, so a result depends on the arguments alone. Where a
 * function tests its input, the form of the comparison also decides the result for NaN, because
 * every ordered comparison with NaN is false.
 */
#include "Orchid/Math/FunctionsLibrary.h"

#include <climits>
#include <cmath>

namespace Orchid {
namespace Math {
namespace FunctionsLibrary {

namespace {

// Truncation toward zero through a 32-bit signed integer, the way the hardware conversion
// behaves: a value that does not fit, or NaN, becomes the minimum int.
int TruncateToInt32(double v)
{
  // The negated test also catches NaN, and it must precede the cast, which is undefined for values
  // that do not fit. The lower bound is exclusive at -2147483649 because -2147483648.5 still
  // truncates to the minimum int.
  if (!(v > -2147483649.0 && v < 2147483648.0))
    return INT_MIN;
  return static_cast<int>(v);
}

// ((k + 1)^x - 1) / k, formed as e^(x ln(k + 1)) - 1 times 1/k.
double NormExpK(double x, double lnKPlus1, double invK) { return (std::exp(x * lnKPlus1) - 1.0) * invK; }

}  // namespace

double Abs(double x) { return std::fabs(x); }
double Ceil(double x) { return std::ceil(x); }
double Cos(double x) { return std::cos(x); }
double Cosh(double x) { return std::cosh(x); }
double Exp(double x) { return std::exp(x); }
double Floor(double x) { return std::floor(x); }
double FromdB(double x) { return std::pow(10.0, 0.05 * x); }
double Identity(double x) { return x; }
double Log(double x) { return std::log(x); }
double Negate(double x) { return -x; }

double NormExp(double x) { return NormExpK(x, std::log(2.0), 1.0); }
// Here k is 10, so invK is 0.1: x = 0 gives 0 and x = 1 gives (11 - 1) * 0.1 = 1, up to rounding.
double NormExp1(double x) { return NormExpK(x, std::log(11.0), 0.1); }
double NormExp2(double x) { return NormExpK(x, std::log(101.0), 0.01); }
double NormExp3(double x) { return NormExpK(x, std::log(1001.0), 0.001); }

double NormLog(double x) { return std::log(x + 1.0) / std::log(2.0); }
// Maps 0 to 0 and 1 to 1; x = -0.1 gives minus infinity and anything lower gives NaN.
double NormLog1(double x) { return std::log(10.0 * x + 1.0) / std::log(11.0); }
double NormLog2(double x) { return std::log(100.0 * x + 1.0) / std::log(101.0); }
double NormLog3(double x) { return std::log(1000.0 * x + 1.0) / std::log(1001.0); }

double Not(double x) { return x == 0.0 ? 1.0 : 0.0; }

double Round(double x)
{
  // Moving half a unit away from zero before truncation makes 2.5 become 3.0 and -2.5 become -3.0.
  // Zero takes the second branch, and -0.5 truncates to 0.
  const double shifted = x > 0.0 ? x + 0.5 : x - 0.5;
  return static_cast<double>(TruncateToInt32(shifted));
}

double Sin(double x) { return std::sin(x); }
double Sinh(double x) { return std::sinh(x); }
double Square(double x) { return x * x; }
double SquareRoot(double x) { return x > 0.0 ? std::sqrt(x) : 0.0; }
double Tan(double x) { return std::tan(x); }
double Tanh(double x) { return std::tanh(x); }
// A factor of 10 gives 20, zero gives minus infinity and a negative factor gives NaN.
double TodB(double x) { return 20.0 * std::log10(x); }

double And(double a, double b) { return (a != 0.0 && b != 0.0) ? 1.0 : 0.0; }
double Average(double a, double b) { return (a + b) * 0.5; }
double Difference(double a, double b) { return a - b; }
double Distance(double a, double b) { return std::fabs(a - b); }
double Division(double a, double b) { return a / b; }
// The comparison is exact, without tolerance: 0.1 + 0.2 against 0.3 gives 0.
double Equality(double a, double b) { return a == b ? 1.0 : 0.0; }
double GreaterThan(double a, double b) { return a > b ? 1.0 : 0.0; }
double GreaterThanEqual(double a, double b) { return a >= b ? 1.0 : 0.0; }
double LowerThan(double a, double b) { return a < b ? 1.0 : 0.0; }
double LowerThanEqual(double a, double b) { return a <= b ? 1.0 : 0.0; }
// Argument order matters with NaN: Max(1, NaN) is 1, but Max(NaN, 1) is NaN.
double Max(double a, double b) { return b > a ? b : a; }
double Min(double a, double b) { return a > b ? b : a; }
// For 3e200 and 4e200 hypot gives about 5e200, although either square alone would overflow.
double Module(double a, double b) { return std::hypot(a, b); }
double NotEqual(double a, double b) { return a != b ? 1.0 : 0.0; }
double Or(double a, double b) { return (a != 0.0 || b != 0.0) ? 1.0 : 0.0; }
double Power(double a, double b) { return std::pow(a, b); }
double Product(double a, double b) { return a * b; }
double Sum(double a, double b) { return a + b; }
// The unused parameter keeps the two-argument signature that TBinaryFunction takes as its template
// argument.
double X(double a, double /*b*/) { return a; }
double Y(double /*a*/, double b) { return b; }

}  // namespace FunctionsLibrary
}  // namespace Math
}  // namespace Orchid
