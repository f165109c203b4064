/*
 * Checks three ways of computing what a capture object or parameter shows: a formula fed by bound
 * objects, an adapter around a constant, and a text that names the values of a parameter. Bound
 * objects are connected under a parameter name, and their changes flow into the formula and out
 * through the changed events of the computed object. The formula belongs to that object, while the
 * bound objects stay with the test.
 */
#include "Orchid/DataModel/Objects/CaptureCurve.h"
#include "Orchid/DataModel/Objects/CaptureParam.h"
#include "Orchid/DataModel/Objects/ConstantToCaptureParamAdapter.h"
#include "Orchid/DataModel/Objects/ParamTextEnumValueBuilderString.h"
#include "Orchid/DataModel/Objects/ParametrizedCaptureObject.h"
#include "Orchid/Math/Constant.h"

#include "CountingListener.h"
#include "ParametrizedFormulaDouble.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

using namespace Orchid::DataModel;
using namespace Orchid::DataModel::Objects;
using DataModelTest::CCountingListener;

namespace {

struct FormulaParamTest : ::testing::Test
{
  FormulaParamTest()
  {
    for (CCaptureParam* p : {&one, &two, &other})
      p->info.SetMaxValue(100.0);
    one.SetValue(1.0);
    two.SetValue(2.0);
    other.SetValue(50.0);
  }
  CCaptureParam one, two, other;
};

TEST_F(FormulaParamTest, BoundParametersFeedTheFormula)
{
  auto* formula = new DataModelTest::CSumFormula;
  // This shared counter outlives the formula, so it can be read after the inner scope has
  // destroyed sum.
  std::shared_ptr<int> destroyed = formula->destroyed;
  {
    CParametrizedCaptureParam sum(formula);
    sum.ConnectParam("a", one);
    sum.ConnectParam("b", two);
    EXPECT_DOUBLE_EQ(sum.GetValue(), 3.0);
    CCountingListener changed(sum.GetValueChangedEvents());
    one.SetValue(5.0);
    EXPECT_EQ(changed.count, 1);
    EXPECT_DOUBLE_EQ(sum.GetValue(), 7.0);

    sum.ConnectParam("a", other);  // replaces the binding of "a"
    EXPECT_DOUBLE_EQ(sum.GetValue(), 52.0);
    // With one still bound to "a", the sum would become 6 + 2 = 8; it stays at 50 + 2 = 52.
    one.SetValue(6.0);
    EXPECT_EQ(changed.count, 2) << "only the new binding's change (at connection) counted";
    EXPECT_DOUBLE_EQ(sum.GetValue(), 52.0);

    sum.ConnectParam("unused", one);  // accepted; its changes fire nothing
    one.SetValue(7.0);
    EXPECT_EQ(changed.count, 2);
  }
  EXPECT_EQ(*destroyed, 1) << "the formula is deleted with the object";
}

TEST_F(FormulaParamTest, CapturesOfBoundObjectsAreBracketedOnce)
{
  CParametrizedCaptureParam sum(new DataModelTest::CSumFormula);
  sum.ConnectParam("a", one);
  sum.ConnectParam("b", two);
  CCountingListener begun(sum.GetBeginCaptureEvents());
  CCountingListener ended(sum.GetEndCaptureEvents());
  one.BeginCapture();
  two.BeginCapture();
  one.EndCapture();
  EXPECT_EQ(ended.count, 0);
  two.EndCapture();
  EXPECT_EQ(begun.count, 1);
  EXPECT_EQ(ended.count, 1);

  two.BeginCapture();
  // Disconnecting in the middle of a capture drops the count to 0 silently, and the later end of
  // two no longer reaches sum.
  sum.Disconnect();
  EXPECT_EQ(sum.GetCaptureCount(), 0);
  EXPECT_EQ(ended.count, 1) << "disconnecting fires no end";
  two.EndCapture();
  EXPECT_DOUBLE_EQ(sum.GetValue(), 3.0) << "the formula keeps the last values";
}

TEST(FormulaCurveTest, CurveParametersAreClonedIntoTheFormula)
{
  CCaptureCurve curve;  // f(x) = x
  CCaptureParam k;
  k.info.SetMaxValue(10.0);
  k.SetValue(3.0);
  CParametrizedCaptureCurve scaled(new DataModelTest::CScaledCurveFormula);
  scaled.ConnectCurve("c", curve);
  scaled.ConnectParam("k", k);
  EXPECT_DOUBLE_EQ(scaled.GetValue().Evaluate(2.0), 6.0);
  // The changed curve is cloned again into the formula, so the result goes from 3 * 2 to 3 * 4.
  curve.SetValue(Orchid::Math::CConstantFunction(4.0));
  EXPECT_DOUBLE_EQ(scaled.GetValue().Evaluate(2.0), 12.0);
}

TEST(ConstantToCaptureParamAdapterTest, ReadsTheConstantEveryTime)
{
  CConstantToCaptureParamAdapter empty(nullptr);
  EXPECT_EQ(empty.GetValue(), 0.0);
  Orchid::Math::CConstant constant(2.5);
  CConstantToCaptureParamAdapter adapter(&constant);
  EXPECT_EQ(adapter.GetValue(), 2.5);
  EXPECT_EQ(adapter.GetInfo(), &adapter.info);
  EXPECT_FALSE(adapter.IsCaptured());
}

// ValueToText hands back an array that is released with delete[], so the text is copied to a
// string before that; null becomes empty text.
std::string ShowValue(CParamInfo const& info, double value)
{
  char* text = nullptr;
  info.GetValueToText()->ValueToText(value, text);
  std::string shown = text ? text : "";
  delete[] text;
  return shown;
}

TEST(ParamTextEnumValueBuilderStringTest, TheTextDefinesTheNamesOfTheValues)
{
  struct Case
  {
    double min;
    double value;
    char const* shown;
  } const cases[] = {
      {0, 0, "Off"}, {0, 1, "On"}, {0, 2, "Out Of Bounds"}, {1, 1, "Off"}, {1, 2, "On"}, {-1, 0, "Off"},
  };
  // Names count up from the minimum when it is positive: with minimum 1, value 2 gets the second
  // name, On. With minimum -1 the count starts at 0, so value 0 gets Off. Value 2 from minimum 0
  // runs past the two names.
  for (Case const& c : cases) {
    CParamInfo info;
    info.SetMinValue(c.min);
    info.SetMaxValue(5);
    CParamTextEnumValueBuilderString names(&info);
    names.SetValue("Off;On");
    EXPECT_EQ(ShowValue(info, c.value), c.shown) << c.min << " " << c.value;
  }
}

TEST(ParamTextEnumValueBuilderStringTest, AnEqualListDoesNothingAndAnEmptyOneHasNoItems)
{
  CParamInfo info;
  info.SetMaxValue(5);
  CParamTextEnumValueBuilderString names(&info);
  names.SetValue("a;b");
  CCountingListener described(info.GetChangedEvents());
  CCountingListener changed(names.GetValueChangedEvents());
  names.SetValue("a;b");
  EXPECT_EQ(described.count, 0);
  EXPECT_EQ(changed.count, 0);
  // Empty text means no names at all, not one empty name, so even value 0 is out of bounds.
  names.SetValue("");
  EXPECT_EQ(names.GetConverter().GetItemCount(), 0);
  EXPECT_EQ(ShowValue(info, 0), "Out Of Bounds");
  EXPECT_EQ(described.count, 1);
}

}  // namespace
