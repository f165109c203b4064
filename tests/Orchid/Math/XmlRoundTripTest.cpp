// Function objects stored the way the system persists them: through the XML data object's
// text, read back under a comma-decimal process locale.
#include "MathTestSupport.h"
#include "Orchid/Math/Constant.h"
#include "Orchid/Math/Function.h"
#include "Orchid/Math/FunctionsCombination.h"
#include "Orchid/Math/FunctionsComposition.h"
#include "Orchid/Math/LUTFunction.h"
#include "Orchid/Math/SweptCurvesFunction.h"
#include "Orchid/Math/SweptValues.h"
#include "Orchid/Serialization/RuntimeDeSerializer.h"
#include "Orchid/Serialization/TypeSerializer.h"
#include "Orchid/Serialization/XmlDataObject.h"

#include <gtest/gtest.h>

#include <clocale>
#include <cstring>
#include <memory>
#include <string>

namespace M = Orchid::Math;
namespace FL = Orchid::Math::FunctionsLibrary;
namespace S = Orchid::Serialization;

namespace {

class XmlRoundTripTest : public ::testing::Test
{
protected:
  void SetUp() override
  {
    MathTest::RegisterMathFactories();
    // Copied into a string because the pointer setlocale returns may be overwritten by the next
    // call.
    previous = std::setlocale(LC_ALL, nullptr);
    // Locale names differ between systems, so two spellings of each are tried and the first one
    // installed wins. If none is installed, the tests still run, under the locale already in
    // force.
    const char* candidates[] = {"de_DE.UTF-8", "de_DE.utf8", "fr_FR.UTF-8", "fr_FR.utf8"};
    for (const char* name : candidates)
      if (std::setlocale(LC_ALL, name))
        break;
  }
  // The locale belongs to the whole process, so leaving it changed would affect tests that run
  // later.
  void TearDown() override { std::setlocale(LC_ALL, previous.c_str()); }

  // Writes the object as a member of a document, keeps only the text, and reads it back.
  template <class I>
  std::unique_ptr<I> ThroughText(const I& object)
  {
    S::CXmlDataObject written("Preset");
    EXPECT_TRUE(S::CTypeSerializer::Serialize(written, "member", &object));
    char* text = nullptr;
    EXPECT_TRUE(written.SaveToString(text));
    // SaveToString hands over an array that the caller must release with delete[].
    std::unique_ptr<char[]> owned(text);
    S::CXmlDataObject read("Preset");
    EXPECT_TRUE(read.LoadFromMemory(owned.get(), static_cast<int>(std::strlen(owned.get()))));
    I* result = nullptr;
    EXPECT_TRUE(S::TRuntimeDeSerializer<I>::DeSerialize(read, "member", result));
    return std::unique_ptr<I>(result);
  }

  std::string previous;
};

TEST_F(XmlRoundTripTest, TablesKeepTheirExactSamples)
{
  M::CFloatSplineLUTFunction spline;
  // Values such as 0.1f and 3.3333333f have no short exact decimal form, and 1e30f and -1e-7f call
  // for exponents. They come back bit for bit only if enough digits are written and the decimal
  // point ignores the locale.
  const float samples[] = {0.1f, -1e-7f, 3.3333333f, 1e30f, 2.5f};
  spline.GetTable().SetValues(samples, 5);
  spline.GetTable().SetMin(-0.3f);
  spline.GetTable().SetMax(0.7f);
  M::CDoubleCircularLUTFunction circular;
  circular.SetCount(3);
  const double values[] = {0.1, 0.2, 1.0 / 3.0};
  circular.GetTable().SetValues(values, 3);
  circular.GetTable().SetMin(0.1);
  circular.GetTable().SetMax(2.1);
  circular.SetOffset(2);

  std::unique_ptr<M::IFunction> splineRead = ThroughText<M::IFunction>(spline);
  std::unique_ptr<M::IFunction> circularRead = ThroughText<M::IFunction>(circular);
  ASSERT_TRUE(splineRead && circularRead);
  // The sweep starts below both minima, -0.3 and 0.1, and ends above both maxima, 0.7 and 2.1, so
  // behaviour outside the tables is compared as well. EXPECT_EQ allows no rounding difference.
  for (double x = -0.5; x <= 2.5; x += 0.05) {
    EXPECT_EQ(spline.Evaluate(x), splineRead->Evaluate(x)) << x;
    EXPECT_EQ(circular.Evaluate(x), circularRead->Evaluate(x)) << x;
  }
}

TEST_F(XmlRoundTripTest, CompositesAndHistoriesKeepTheirValues)
{
  M::CFunctionsComposition composition(2, 1);
  composition.SetFunction(0, new M::CConstantFunction(0.1));
  composition.SetFunction(1, new M::TFunction<&FL::NormLog3>());
  // -2.5e-300 is far below the range of float, so a detour through float would turn it into 0.
  M::CConstantsCombination combination(new M::CConstant(1.0 / 3.0), new M::CConstant(-2.5e-300),
                                       new M::TBinaryFunction<&FL::Sum>(), 1);
  M::CSweptValues swept;
  // Three points in four slots store a ring that is only partly filled.
  swept.SetCapacity(4);
  swept.AddValue(0.1, 1.0 / 7.0);
  swept.AddValue(0.35, 2.2);
  swept.AddValue(1.05, -0.3);
  M::CSweptCurvesFunction curves;
  curves.SetCapacity(2);
  curves.AddCurve(M::CConstantFunction(0.7), 0.25);
  // The composition becomes a curve here and is still evaluated on its own below. Stored this way,
  // functions sit inside a function inside the document, so each level has to restore its concrete
  // class.
  curves.AddCurve(composition, 0.5);

  std::unique_ptr<M::IFunction> compositionRead = ThroughText<M::IFunction>(composition);
  std::unique_ptr<M::IConstant> combinationRead = ThroughText<M::IConstant>(combination);
  std::unique_ptr<M::IFunction> sweptRead = ThroughText<M::IFunction>(swept);
  std::unique_ptr<M::IBinaryFunction> curvesRead = ThroughText<M::IBinaryFunction>(curves);
  // Stops before a null result from ThroughText is dereferenced.
  ASSERT_TRUE(compositionRead && combinationRead && sweptRead && curvesRead);
  EXPECT_EQ(composition.Evaluate(5.0), compositionRead->Evaluate(5.0));
  EXPECT_EQ(combination.GetValue(), combinationRead->GetValue());
  // The history spans 0.95 seconds, so the start at -1.2 also compares the region older than its
  // first point.
  for (double x = -1.2; x <= 0.0; x += 0.05) {
    EXPECT_EQ(swept.Evaluate(x), sweptRead->Evaluate(x)) << x;
    EXPECT_EQ(curves.Evaluate(x, 0.3), curvesRead->Evaluate(x, 0.3)) << x;
  }
}

}  // namespace
