/*
 * Exercises links that carry the value of a source object into a target, optionally reversed,
 * normalised, as relative steps or through a mapping function. Ranges are set up first because
 * they both limit the values and take part in the mapping. Once a link is enabled and has both
 * ends, the default mode pushes at once and again on later source changes, and forwards capture
 * gestures as well. The links borrow their ends, so the tests declare these before the link to
 * have them outlive it.
 */
#include "Orchid/DataModel/Objects/CaptureCurve.h"
#include "Orchid/DataModel/Objects/CaptureCurveLink.h"
#include "Orchid/DataModel/Objects/CaptureParam.h"
#include "Orchid/DataModel/Objects/CaptureParamLink.h"
#include "Orchid/DataModel/Objects/CaptureParamToStringLink.h"
#include "Orchid/DataModel/Objects/CaptureString.h"
#include "Orchid/Math/Constant.h"
#include "Orchid/Math/Function.h"
#include "Orchid/Math/MappingFunctions.h"

#include "CountingListener.h"

#include <gtest/gtest.h>

using namespace Orchid::DataModel;
using namespace Orchid::DataModel::Objects;
using DataModelTest::CCountingListener;

namespace {

// Call this before SetValue, which limits a value to the range in force at that moment.
void SetRange(CCaptureParam& param, double min, double max)
{
  param.info.SetMinValue(min);
  param.info.SetMaxValue(max);
}

struct MappingCase
{
  char const* what;
  double sourceMin, sourceMax, targetMin, targetMax;
  bool normalized, reverse;
  double source, expected;
};

MappingCase const kMappingCases[] = {
    {"normalised", 0, 10, -12, 12, true, false, 2.5, -6},
    {"normalised reverse", 0, 10, -12, 12, true, true, 2.5, 6},
    {"plain", 0, 10, -100, 100, false, false, 2.5, 2.5},
    {"plain reverse mirrors in the target's range", 0, 1, 0, 1, false, true, 0.25, 0.75},
};

TEST(CaptureParamLinkTest, MapsByTheModes)
{
  for (MappingCase const& c : kMappingCases) {
    CCaptureParam source;
    CCaptureParam target;
    SetRange(source, c.sourceMin, c.sourceMax);
    SetRange(target, c.targetMin, c.targetMax);
    source.SetValue(c.source);
    CCaptureParamLink link(&source);
    link.SetNormalized(c.normalized);
    link.SetReverse(c.reverse);
    link.SetEnabled(true);
    // The target is set last, so the single push that this causes already sees all the modes.
    link.SetTarget(&target);
    EXPECT_DOUBLE_EQ(target.GetValue(), c.expected) << c.what;
  }
}

struct LinkedParams : ::testing::Test
{
  LinkedParams()
  {
    SetRange(source, 0, 1);
    SetRange(target, 0, 10);
  }
  CCaptureParam source;
  CCaptureParam target;
};

TEST_F(LinkedParams, AnEmptySourceRangeNormalisesByTheDifference)
{
  // A width of zero cannot be divided by, so the distance from the minimum serves as the fraction:
  // 3.5 - 3 = 0.5, and 0.5 * 100 = 50.
  SetRange(source, 3, 3);
  SetRange(target, 0, 100);
  CCaptureParamLink link(&source);
  link.SetTarget(&target);
  link.SetNormalized(true);
  EXPECT_DOUBLE_EQ(link.MapValue(3.5), 50.0);
}

TEST_F(LinkedParams, DiffModeMovesTheTargetByTheMappedStep)
{
  target.SetValue(3.0);
  source.SetValue(0.2);
  CCaptureParamLink link(&source);
  link.SetDiffMode(true);
  link.SetTarget(&target);
  // Enabling only takes 0.2 as the starting point and leaves the target alone. The later move to
  // 0.5 is a step of 0.3, added to the target's own 3.0.
  link.SetEnabled(true);
  EXPECT_DOUBLE_EQ(target.GetValue(), 3.0);
  source.SetValue(0.5);
  EXPECT_DOUBLE_EQ(target.GetValue(), 3.3);
}

TEST_F(LinkedParams, TriggerOnModifyPushesOnlyRealSourceChanges)
{
  source.SetValue(0.4);
  target.SetValue(9.0);
  CCaptureParamLink link(&source);
  link.SetTriggerOnModify(true);
  link.SetTarget(&target);
  link.SetEnabled(true);
  link.SetReverse(true);
  link.SetReverse(false);
  link.SetNormalized(true);
  link.SetNormalized(false);
  link.SetResponseCurve(Orchid::Math::eParamValueCurveSquare);
  // The constant makes a push easy to recognise: whatever the source holds, the target would jump
  // from 9 to 2. The link takes over the function.
  link.SetMappingFunction(new Orchid::Math::CConstantFunction(2.0));
  EXPECT_EQ(target.GetValue(), 9.0) << "no set-up change pushes";

  link.SetPaused(true);
  link.SetPaused(false);
  EXPECT_EQ(target.GetValue(), 9.0) << "resuming does not push either";
  source.SetValue(0.6);
  EXPECT_EQ(target.GetValue(), 2.0);
  // The link remembers the source's raw value, not the 2.0 that the mapping made of it.
  EXPECT_EQ(link.GetLastSourceValue(), 0.6);
}

TEST_F(LinkedParams, SetReversePushesEvenWhileDisabledOrPaused)
{
  source.SetValue(0.25);
  CCaptureParamLink link(&source);
  link.SetTarget(&target);
  EXPECT_EQ(target.GetValue(), 0.0) << "disabled: SetTarget does not push";
  CCountingListener reversed(link.GetReverseChangedEvents());
  link.SetReverse(true);
  // Reversing in plain mode mirrors within the target's 0..10, so 0.25 becomes 0 + 10 - 0.25 =
  // 9.75, although the link was never enabled.
  EXPECT_DOUBLE_EQ(target.GetValue(), 9.75);
  EXPECT_EQ(reversed.count, 1);
  link.SetEnabled(true);
  link.SetPaused(true);
  link.SetReverse(false);
  EXPECT_DOUBLE_EQ(target.GetValue(), 0.25);
}

TEST_F(LinkedParams, CapturesAreForwardedUnlessPausedOrDisabled)
{
  CCaptureParamLink link(&source);
  link.SetTarget(&target);
  link.SetEnabled(true);
  source.BeginCapture();
  EXPECT_TRUE(target.IsCaptured());
  source.EndCapture();
  EXPECT_FALSE(target.IsCaptured());

  // Grabbed while paused: the target's capture begins only at the resume.
  link.SetPaused(true);
  source.BeginCapture();
  EXPECT_FALSE(target.IsCaptured());
  link.SetPaused(false);
  EXPECT_TRUE(target.IsCaptured());
  source.EndCapture();
  EXPECT_FALSE(target.IsCaptured());

  // Disabling during a gesture ends the target's capture at once.
  source.BeginCapture();
  EXPECT_TRUE(target.IsCaptured());
  link.SetEnabled(false);
  EXPECT_FALSE(target.IsCaptured());
  // This capture is the target's own, begun after the link let go, so the source's end must not
  // close it.
  target.BeginCapture();
  source.EndCapture();
  EXPECT_TRUE(target.IsCaptured()) << "a later end of the source does not reach the target";
}

TEST_F(LinkedParams, SetSourceOnAnEnabledLinkFiresTheEnabledEventsTwice)
{
  CCaptureParam other;
  CCaptureParamLink link;
  CCountingListener enabled(link.GetEnableChangedEvents());
  link.SetSource(&source);
  EXPECT_EQ(enabled.count, 0);
  link.SetEnabled(true);
  EXPECT_EQ(enabled.count, 1);
  link.SetSource(&other);
  // Replacing the source of an enabled link counts as switching it off and on again: two more
  // events on top of the first, with the link enabled in the end.
  EXPECT_EQ(enabled.count, 3);
  EXPECT_TRUE(link.IsEnabled());

  link.SetTarget(nullptr);
  link.Disconnect();
  EXPECT_EQ(link.GetSource(), nullptr);
  EXPECT_EQ(link.GetTarget(), nullptr);
  // Disconnecting clears both ends but leaves the enabled flag, so a source and target set later
  // would be linked right away.
  EXPECT_TRUE(link.IsEnabled());
  other.SetValue(1.0);  // no longer subscribed
}

TEST_F(LinkedParams, MappingFunctionOwnership)
{
  CCaptureParamLink link(&source);
  auto* square = new Orchid::Math::TFunction<&Orchid::Math::FunctionsLibrary::Square>();
  link.SetMappingFunction(square);
  // Deleting the old function before comparing would leave the link with a dead pointer here.
  link.SetMappingFunction(square);  // the same function is kept, not destroyed
  EXPECT_EQ(link.GetMappingFunction(), square);
  link.SetResponseCurve(Orchid::Math::eParamValueCurveLinear);
  Orchid::Math::IFunction* curve = nullptr;
  Orchid::Math::IFunction* inverse = nullptr;
  Orchid::Math::GetMappingFunctions(Orchid::Math::eParamValueCurveLinear, curve, inverse);
  // Equal addresses show that the link uses the library's shared function directly; the link must
  // therefore not delete it when it is replaced.
  EXPECT_EQ(link.GetMappingFunction(), curve) << "the owned one was destroyed (ASan checks)";
}

TEST(CaptureObjectLinkTest, CurveAndStringLinksCopy)
{
  CCaptureCurve source;
  CCaptureCurve target;
  CCaptureCurveLink link;
  link.SetEnabled(true);
  link.SetSource(&source);
  link.SetTarget(&target);
  // The function is a temporary that is gone by the next line, so the target has to hold its own
  // copy when it is evaluated.
  source.SetValue(Orchid::Math::CConstantFunction(5.0));
  EXPECT_DOUBLE_EQ(target.GetValue().Evaluate(1.0), 5.0);

  CCaptureString text;
  CCaptureString copy;
  CCaptureStringLink stringLink;
  stringLink.SetSource(&text);
  stringLink.SetTarget(&copy);
  stringLink.SetEnabled(true);
  text.SetValue("hello");
  EXPECT_STREQ(copy.GetValue(), "hello");
}

TEST(CaptureParamToStringLinkTest, ANewSourceRedescribesTheConverterAndPushes)
{
  CCaptureParam gain;
  gain.info.SetMinValue(-10.0);
  gain.info.SetMaxValue(10.0);
  gain.info.SetUnit("dB");
  gain.SetValue(2.5);
  CCaptureString text;
  CCaptureParam other;
  CCaptureParamToStringLink link;
  link.SetEnabled(true);
  link.SetSource(&gain);
  link.SetTarget(&text);
  EXPECT_STREQ(text.GetValue(), "2.50 dB");
  gain.SetValue(-1.0);
  EXPECT_STREQ(text.GetValue(), "-1.00 dB");

  other.info.SetMaxValue(100.0);
  other.info.SetUnit("%");
  // The new parameter is fully described before it becomes the source, because the push on
  // SetSource already formats with its unit.
  other.SetValue(50.0);
  link.SetSource(&other);
  EXPECT_STREQ(text.GetValue(), "50.00 %");
  link.GetValueToText().SetTextTemplate("{value}{unit}");
  EXPECT_STREQ(text.GetValue(), "50.0%") << "a converter change pushes again";
}

}  // namespace
