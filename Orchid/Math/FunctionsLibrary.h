// The built-in scalar functions behind the function objects: 27 of one argument, 20 of two.
// They never fail: values outside a function's domain give IEEE infinities or NaN.
#pragma once

namespace Orchid {
namespace Math {
namespace FunctionsLibrary {

// One argument. Angles are in radians.
double Abs(double x);
double Ceil(double x);
double Cos(double x);
double Cosh(double x);
double Exp(double x);
double Floor(double x);
double FromdB(double x);  // 10^(0.05 x): decibels to a linear factor
double Identity(double x);
double Log(double x);
double Negate(double x);
double NormExp(double x);  // inverse of NormLog
double NormExp1(double x);
double NormExp2(double x);
double NormExp3(double x);
double NormLog(double x);  // ln(k x + 1) / ln(k + 1), k = 1, 10, 100, 1000 for NormLog..NormLog3
double NormLog1(double x);
double NormLog2(double x);
double NormLog3(double x);
double Not(double x);    // 1 for either zero, else 0 (NaN gives 0)
double Round(double x);  // half away from zero through a 32-bit int; out of range or NaN gives -2^31
double Sin(double x);
double Sinh(double x);
double Square(double x);
double SquareRoot(double x);  // 0 for every x <= 0 and for NaN
double Tan(double x);
double Tanh(double x);
double TodB(double x);  // 20 log10 x: a linear factor to decibels

// Two arguments: a is the first (x), b the second (y). Comparisons and logic give exactly 1 or 0.
double And(double a, double b);  // NaN counts as non-zero
double Average(double a, double b);
double Difference(double a, double b);
double Distance(double a, double b);
double Division(double a, double b);  // no zero test
double Equality(double a, double b);
double GreaterThan(double a, double b);
double GreaterThanEqual(double a, double b);
double LowerThan(double a, double b);
double LowerThanEqual(double a, double b);
double Max(double a, double b);     // ties and NaN in either argument give a
double Min(double a, double b);     // ties and NaN in either argument give a
double Module(double a, double b);  // sqrt(a^2 + b^2) without intermediate overflow
double NotEqual(double a, double b);
double Or(double a, double b);  // NaN counts as non-zero
double Power(double a, double b);
double Product(double a, double b);
double Sum(double a, double b);
double X(double a, double b);
double Y(double a, double b);

}  // namespace FunctionsLibrary
}  // namespace Math
}  // namespace Orchid
