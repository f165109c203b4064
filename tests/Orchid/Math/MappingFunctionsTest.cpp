/*
 * Checks the pairs of curve and inverse that GetMappingFunctions returns for a type number, from
 * three sides. One test compares the curves with tabulated values, one checks over types 0 to 12
 * that the inverse undoes the curve and that opposite types trade the two roles, and one compares
 * pointers to see which shared object was chosen. Results come back through two pointer
 * references, and the tests use them without deleting them.
 */
#include "Orchid/Math/MappingFunctions.h"

#include "Orchid/Math/Function.h"

#include <gtest/gtest.h>

namespace M = Orchid::Math;
namespace FL = Orchid::Math::FunctionsLibrary;

namespace {

// Expected curve values at 0.25, 0.5 and 0.75 for one type, rounded to four decimals, which is why
// the comparisons allow 1e-4.
struct CurveRow
{
  unsigned int type;
  double at25, at50, at75;
};

const CurveRow kCurves[] = {
    {0, 0.7998, 0.8998, 0.9584},  {1, 0.7060, 0.8519, 0.9384},  {2, 0.5224, 0.7472, 0.8925},
    {3, 0.25, 0.5, 0.75},         {4, 0.5, 0.7071, 0.8660},     {5, 0.3219, 0.5850, 0.8074},
    {6, 0.25, 0.5, 0.75},         {7, 0.1892, 0.4142, 0.6818},  {8, 0.0625, 0.25, 0.5625},
    {9, 0.25, 0.5, 0.75},         {10, 0.0821, 0.2317, 0.5040}, {11, 0.0217, 0.0905, 0.3086},
    {12, 0.0046, 0.0306, 0.1770},
};

TEST(MappingFunctions, CurvesAtQuarterPoints)
{
  for (const CurveRow& row : kCurves) {
    M::IFunction* curve = nullptr;
    M::IFunction* inverse = nullptr;
    M::GetMappingFunctions(row.type, curve, inverse);
    // Ends the test on a null result, because the lines below call through both pointers.
    ASSERT_TRUE(curve && inverse) << row.type;
    EXPECT_NEAR(row.at25, curve->Evaluate(0.25), 1e-4) << row.type;
    EXPECT_NEAR(row.at50, curve->Evaluate(0.5), 1e-4) << row.type;
    EXPECT_NEAR(row.at75, curve->Evaluate(0.75), 1e-4) << row.type;
    EXPECT_NEAR(0.0, curve->Evaluate(0.0), 1e-15) << row.type;
    EXPECT_NEAR(1.0, curve->Evaluate(1.0), 1e-15) << row.type;
  }
}

TEST(MappingFunctions, InverseUndoesCurveAndMirrorTypesSwapRoles)
{
  for (unsigned int type = 0; type <= 12; ++type) {
    M::IFunction* curve = nullptr;
    M::IFunction* inverse = nullptr;
    M::GetMappingFunctions(type, curve, inverse);
    M::IFunction* mirrorCurve = nullptr;
    M::IFunction* mirrorInverse = nullptr;
    // Types mirror around 6: type 4 must return the pair of type 8 with the roles swapped. Type 6
    // is its own mirror, so its curve and inverse must be the same object.
    M::GetMappingFunctions(12 - type, mirrorCurve, mirrorInverse);
    EXPECT_EQ(curve, mirrorInverse) << type;
    EXPECT_EQ(inverse, mirrorCurve) << type;
    // Starts below the curve's value at 0, so the first comparison passes and later ones demand a
    // strict rise.
    double previous = -1.0;
    for (int i = 0; i <= 200; ++i) {
      const double p = i / 200.0;
      EXPECT_NEAR(p, inverse->Evaluate(curve->Evaluate(p)), 1e-12) << type << " at " << p;
      EXPECT_GT(curve->Evaluate(p), previous) << type << " at " << p;
      previous = curve->Evaluate(p);
    }
  }
}

TEST(MappingFunctions, SelectsTheSharedObjects)
{
  M::IFunction* curve = nullptr;
  M::IFunction* inverse = nullptr;
  // 13 is the first number past the tabulated types, and -1 wraps to the largest unsigned value;
  // both must fall back to the identity.
  const unsigned int linearTypes[] = {3, 6, 9, 13, static_cast<unsigned int>(-1)};
  for (unsigned int type : linearTypes) {
    M::GetMappingFunctions(type, curve, inverse);
    EXPECT_EQ(M::GetSharedIdentityFunction(), curve) << type;
    EXPECT_EQ(M::GetSharedIdentityFunction(), inverse) << type;
  }
  M::GetMappingFunctions(4, curve, inverse);
  EXPECT_EQ(M::TFunction<&FL::SquareRoot>::GetSharedInstance(), curve);
  EXPECT_EQ(M::TFunction<&FL::Square>::GetSharedInstance(), inverse);
  M::GetMappingFunctions(8, curve, inverse);
  EXPECT_EQ(M::TFunction<&FL::Square>::GetSharedInstance(), curve);
  EXPECT_EQ(M::TFunction<&FL::SquareRoot>::GetSharedInstance(), inverse);

  M::IFunction* again = nullptr;
  M::IFunction* againInverse = nullptr;
  M::GetMappingFunctions(5, curve, inverse);
  M::GetMappingFunctions(5, again, againInverse);
  EXPECT_EQ(curve, again);
  EXPECT_EQ(inverse, againInverse);

  // Pins the steep start of type 0, which the quarter points don't show: an input of 0.001 already
  // gives about 0.1.
  M::GetMappingFunctions(0, curve, inverse);
  EXPECT_NEAR(0.1003, curve->Evaluate(0.001), 1e-4);
}

}  // namespace
