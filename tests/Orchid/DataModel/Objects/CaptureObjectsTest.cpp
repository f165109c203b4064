/*
 * Fixes the rules for storing, notifying and capturing values that the writable capture objects
 * follow, and the points where they differ. A parameter limits a value to its description, reports
 * a change and then reports that it was set; a string reports only real changes, while text, curve
 * and surface report repeated writes too. Functions are held as clones, except in the constant
 * curve, which can borrow one. Listeners run a callback during the notification, which lets a test
 * observe the order of events and the object's state at that instant.
 */
#include "Orchid/DataModel/Objects/CaptureCurve.h"
#include "Orchid/DataModel/Objects/CaptureParam.h"
#include "Orchid/DataModel/Objects/CaptureString.h"
#include "Orchid/DataModel/Objects/CaptureSurface.h"
#include "Orchid/DataModel/Objects/CaptureText.h"
#include "Orchid/Math/Constant.h"

#include "CountingListener.h"

#include <gtest/gtest.h>

#include <cctype>
#include <cmath>
#include <functional>
#include <limits>
#include <memory>
#include <string>

using namespace Orchid::DataModel::Objects;
using DataModelTest::CCountingListener;
using Orchid::Core::ICapture;

namespace {

struct ClampCase
{
  char const* what;
  double min, max;
  double value;
  double stored;
};

// With the limits crossed, the maximum has the last word: raising 2 to the minimum 3 and then
// lowering it to 1 gives 1. Infinities are limited like other values, while NaN leaves the stored
// value alone.
ClampCase const kClampCases[] = {
    {"inside", 0, 1, 0.25, 0.25},
    {"above max", 0, 1, 2, 1},
    {"below min", 0, 1, -2, 0},
    {"empty default range", 0, 0, 5, 0},
    {"min above max gives max", 3, 1, 2, 1},
    {"infinity", 0, 10, std::numeric_limits<double>::infinity(), 10},
    {"minus infinity", 0, 10, -std::numeric_limits<double>::infinity(), 0},
    {"NaN is ignored", 0, 1, std::numeric_limits<double>::quiet_NaN(), 0.5},
};

TEST(CaptureParam, LimitsValuesToTheDescription)
{
  for (ClampCase const& c : kClampCases) {
    CCaptureParam param;
    param.info.SetMinValue(c.min);
    param.info.SetMaxValue(c.max);
    // Stores a starting value inside the range, so that a rejected write can be told from one that
    // was limited. For 0..1 this is 0.5, the value the NaN row expects to find unchanged. With
    // crossed limits the maximum is used instead of the middle.
    param.SetValue(c.min > c.max ? c.max : (c.min + c.max) / 2);
    param.SetValue(c.value);
    EXPECT_EQ(param.GetValue(), c.stored) << c.what;
  }
}

TEST(CaptureParam, NotifiesChangesThenSets)
{
  CCaptureParam param;
  param.info.SetMaxValue(1);
  std::string order;
  CCountingListener changed(param.GetValueChangedEvents(), [&] { order += "c"; });
  CCountingListener set(param.GetSetEvents(), [&] { order += "s"; });
  // The 2 is limited to 1, which changes the value and gives "cs". The second 2 is limited to the
  // same 1, so only "s" follows.
  param.SetValue(2);
  param.SetValue(2);
  EXPECT_EQ(order, "css");
  EXPECT_EQ(param.GetValue(), 1);
}

TEST(CaptureParam, NaNNeverNotifies)
{
  CCaptureParam param;
  param.info.SetMaxValue(1);
  param.SetValue(0.5);
  CCountingListener changed(param.GetValueChangedEvents());
  CCountingListener set(param.GetSetEvents());
  // NaN is unequal even to itself, so a plain comparison with the stored value would take each of
  // these writes for a change.
  for (int i = 0; i < 3; ++i)
    param.SetValue(std::nan(""));
  EXPECT_EQ(changed.count, 0);
  EXPECT_EQ(set.count, 0);
  EXPECT_EQ(param.GetValue(), 0.5);
}

TEST(CaptureParam, DoesNotSnapByKind)
{
  CCaptureParam param;
  param.info.SetType(Integer);
  param.info.SetMaxValue(10);
  // The integer type only describes the parameter; SetValue limits the range but does not round.
  param.SetValue(2.4);
  EXPECT_EQ(param.GetValue(), 2.4);
}

TEST(CaptureParam, BothInfoSlotsGiveTheDescription)
{
  CCaptureParam param;
  // Reaches the description through the read-only base interface, whose own GetInfo must lead to
  // the same object as the derived one.
  Orchid::DataModel::TIConstCaptureObject<double, IConstParamInfo> const& asConst = param;
  EXPECT_EQ(asConst.GetInfo(), param.GetInfo());
  EXPECT_EQ(param.GetInfo(), &param.info);
}

// One row per writable capture object: the gesture rule is the same in all of them.
struct CaptureCase
{
  char const* what;
  // A factory instead of a finished object, so that each row starts with a fresh one that is not
  // captured.
  std::function<std::unique_ptr<ICapture>()> make;
};

TEST(CaptureObjects, OneBeginAndOneEndPerGesture)
{
  CaptureCase const cases[] = {
      {"param", [] { return std::unique_ptr<ICapture>(new CCaptureParam()); }},
      {"string", [] { return std::unique_ptr<ICapture>(new CCaptureString()); }},
      {"text", [] { return std::unique_ptr<ICapture>(new CCaptureText("")); }},
      {"curve", [] { return std::unique_ptr<ICapture>(new CCaptureCurve()); }},
      {"surface", [] { return std::unique_ptr<ICapture>(new CCaptureSurface()); }},
  };
  for (CaptureCase const& c : cases) {
    std::unique_ptr<ICapture> object = c.make();
    ICapture* capture = object.get();
    // Both flags start at the opposite of what is expected, so a callback that never ran fails the
    // checks below.
    bool capturedAtBegin = false;
    bool capturedAtEnd = true;
    CCountingListener begin(capture->GetBeginCaptureEvents(), [&] { capturedAtBegin = capture->IsCaptured(); });
    CCountingListener end(capture->GetEndCaptureEvents(), [&] { capturedAtEnd = capture->IsCaptured(); });
    capture->EndCapture();  // without a begin: nothing
    EXPECT_EQ(end.count, 0) << c.what;
    capture->BeginCapture();
    // A repeated begin fires no second event. The captured state is switched before listeners are
    // told, in both directions: they read true at the begin and false at the end.
    capture->BeginCapture();
    EXPECT_TRUE(capture->IsCaptured()) << c.what;
    capture->EndCapture();
    capture->EndCapture();
    EXPECT_FALSE(capture->IsCaptured()) << c.what;
    EXPECT_EQ(begin.count, 1) << c.what;
    EXPECT_EQ(end.count, 1) << c.what;
    EXPECT_TRUE(capturedAtBegin) << c.what;
    EXPECT_FALSE(capturedAtEnd) << c.what;
  }
}

TEST(CaptureString, NotifiesOnlyOnChange)
{
  CCaptureString text;
  EXPECT_STREQ(text.GetValue(), "");
  CCountingListener changed(text.GetValueChangedEvents());
  // Null counts as the empty text, which is what the string already holds, so nothing is reported.
  text.SetValue(nullptr);
  EXPECT_EQ(changed.count, 0);
  text.SetValue("abc");
  text.SetValue("abc");
  EXPECT_EQ(changed.count, 1);
  // The argument points into the string's own storage, so the comparison has to come before
  // anything overwrites that storage.
  text.SetValue(text.GetValue());
  EXPECT_EQ(changed.count, 1);
  text.SetValue(nullptr);
  EXPECT_EQ(changed.count, 2);
  EXPECT_STREQ(text.GetValue(), "");
}

TEST(CaptureString, ConstStringHoldsItsText)
{
  CConstCaptureString fixed("fixed");
  EXPECT_STREQ(fixed.GetValue(), "fixed");
  CConstCaptureString none(nullptr);
  EXPECT_STREQ(none.GetValue(), "");
  EXPECT_STREQ(none.GetInfo()->GetDefaultValue(), "");
}

// Replaces only the storing step; the write still comes in through SetValue, which must call
// AssignValue virtually for the conversion to take effect.
class CUpperCaseString : public CCaptureString
{
public:
  void AssignValue(char const* text) override
  {
    std::string upper = text != nullptr ? text : "";
    // The cast to unsigned char is needed because std::toupper is undefined for negative values,
    // which a plain char can hold.
    for (char& c : upper)
      c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    CCaptureString::AssignValue(upper.c_str());
  }
};

TEST(CaptureString, SetValueStoresThroughAssignValue)
{
  CUpperCaseString text;
  text.SetValue("abc");
  EXPECT_STREQ(text.GetValue(), "ABC");
}

TEST(CaptureText, NotifiesEveryTime)
{
  CCaptureText text("tip");
  EXPECT_STREQ(text.GetValue(), "tip");
  CCountingListener changed(text.GetValueChangedEvents());
  text.SetValue("tip");
  text.SetValue("tip");
  EXPECT_EQ(changed.count, 2);
}

TEST(CaptureCurve, StartsAsIdentityAndHoldsClones)
{
  CCaptureCurve curve;
  EXPECT_EQ(curve.GetValue().Evaluate(3.5), 3.5);
  CCountingListener changed(curve.GetValueChangedEvents());
  {
    // The function dies with this block, so the evaluation after it can only work on a clone.
    Orchid::Math::CConstantFunction borrowed(7);
    curve.SetValue(borrowed);
  }
  EXPECT_EQ(curve.GetValue().Evaluate(0), 7);
  curve.SetValue(curve.GetValue());  // its own value: cloned before the old one goes
  EXPECT_EQ(curve.GetValue().Evaluate(0), 7);
  // Writing back the curve's own value counts as a write, and functions are not compared, so there
  // are two events.
  EXPECT_EQ(changed.count, 2);
}

TEST(CaptureCurve, ConstCurveBorrowsOrOwns)
{
  Orchid::Math::CConstantFunction shared(2);
  {
    CConstCaptureCurve borrowed(&shared, false);
    EXPECT_EQ(&borrowed.GetValue(), &shared);
  }
  EXPECT_EQ(shared.Evaluate(0), 2);  // still alive
  CConstCaptureCurve owned(new Orchid::Math::CConstantFunction(5), true);
  EXPECT_EQ(owned.GetValue().Evaluate(1), 5);
  // Null is replaced by an identity function that belongs to this curve, not by the shared one:
  // the addresses differ, while -2 still maps to -2.
  CConstCaptureCurve none(nullptr, false);
  EXPECT_NE(&none.GetValue(), Orchid::Math::GetSharedIdentityFunction());
  EXPECT_EQ(none.GetValue().Evaluate(-2), -2);
}

TEST(CaptureSurface, StartsAsAverageAndHoldsClones)
{
  CCaptureSurface surface;
  // The starting surface averages its two inputs: (1 + 3) / 2 = 2.
  EXPECT_EQ(surface.GetValue().Evaluate(1, 3), 2);
  CCountingListener changed(surface.GetValueChangedEvents());
  surface.SetValue(Orchid::Math::CConstantBinaryFunction(9));
  // The argument refers to the function being replaced, so it has to be cloned before the old one
  // is deleted.
  surface.SetValue(surface.GetValue());
  EXPECT_EQ(surface.GetValue().Evaluate(0, 0), 9);
  EXPECT_EQ(changed.count, 2);
}

}  // namespace
