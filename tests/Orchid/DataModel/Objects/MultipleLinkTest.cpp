/*
 * Checks the functions that reduce a list of numbers to one and the links that write the combined
 * value of several sources to several targets. A keyword selects the function; a parameter link
 * can also normalise or reverse its result, limit its work to a trigger window and forward
 * captures. String links join texts and curve links combine functions. Links are given raw
 * pointers to their members, and the tests keep those members alive longer than the link. Enabling
 * a link writes the first result.
 */
#include "Orchid/Core/Iterator.h"
#include "Orchid/Core/Value.h"
#include "Orchid/DataModel/Objects/CaptureCurve.h"
#include "Orchid/DataModel/Objects/CaptureParam.h"
#include "Orchid/DataModel/Objects/CaptureString.h"
#include "Orchid/DataModel/Objects/MultipleCaptureCurveLink.h"
#include "Orchid/DataModel/Objects/MultipleCaptureParamLink.h"
#include "Orchid/DataModel/Objects/MultipleCaptureStringLink.h"
#include "Orchid/DataModel/Objects/MuxFunctions.h"
#include "Orchid/Math/Constant.h"
#include "Orchid/Math/FunctionsOperation.h"

#include "CountingListener.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <list>
#include <memory>
#include <vector>

using namespace Orchid::DataModel;
using namespace Orchid::DataModel::Objects;
using DataModelTest::CCountingListener;

namespace {

const double kNaN = std::numeric_limits<double>::quiet_NaN();

double Mux(char const* keyword, std::vector<double> const& values)
{
  std::list<Orchid::Core::TValue<double>> list;
  for (double v : values)
    list.emplace_back(v);
  Orchid::Core::TStdConstIterator<Orchid::Core::TIConstValue<double>, std::list<Orchid::Core::TValue<double>>> it(list);
  return GetMuxFunction(keyword)(it);
}

struct MuxCase
{
  char const* keyword;
  std::vector<double> values;
  double expected;
};

TEST(MuxFunctionsTest, Table)
{
  // A leading minus negates the result: max of 0.2 and 0.7 becomes -0.7. Comparisons give 1 or 0
  // and test neighbouring values, so < fails on 1, 2, 2 at the second pair while <= holds. An
  // empty list gives 0, even for a comparison.
  MuxCase const cases[] = {
      {"max", {0.2, 0.7}, 0.7},
      {"-max", {0.2, 0.7}, -0.7},
      {"min", {0.2, 0.7}, 0.2},
      {"-min", {0.2, 0.7}, -0.2},
      {"mean", {1, 2, 4}, 7.0 / 3.0},
      {"-mean", {1, 2, 4}, -7.0 / 3.0},
      {"max", {}, 0.0},
      {"mean", {}, 0.0},
      {"max", {1, kNaN, 3}, 3.0},
      {"<", {1, 2, 2}, 0.0},
      {"<=", {1, 2, 2}, 1.0},
      {">", {3, 2, 1}, 1.0},
      {">=", {3, 3, 4}, 0.0},
      {"=", {5}, 1.0},
      {"=", {5, 5, 5}, 1.0},
      {"<", {1, kNaN}, 0.0},
      {"<", {}, 0.0},
      {"MAX", {1, 2, 4}, 7.0 / 3.0},  // unknown keywords give the mean
      {nullptr, {1, 2}, 1.5},
  };
  for (MuxCase const& c : cases)
    EXPECT_DOUBLE_EQ(Mux(c.keyword, c.values), c.expected) << (c.keyword ? c.keyword : "null");
  // Comparisons with NaN are false: in the middle of the list it is passed over, but at the front
  // no later value replaces it.
  EXPECT_TRUE(std::isnan(Mux("max", {kNaN, 1, 2}))) << "a NaN first element stays the result";
}

// The owner keeps each parameter on the heap, so returned pointers stay valid when the vector
// grows. The limits are set before the value because a parameter clamps to its range.
CCaptureParam* MakeParam(std::vector<std::unique_ptr<CCaptureParam>>& owner, double min, double max, double value)
{
  owner.push_back(std::make_unique<CCaptureParam>());
  CCaptureParam* p = owner.back().get();
  p->info.SetMinValue(min);
  p->info.SetMaxValue(max);
  p->SetValue(value);
  return p;
}

struct MultipleParamLinkTest : ::testing::Test
{
  std::vector<std::unique_ptr<CCaptureParam>> params;  // outlive the link
  std::unique_ptr<CMultipleCaptureParamLink> link = std::make_unique<CMultipleCaptureParamLink>();
  ~MultipleParamLinkTest() override { link.reset(); }
};

TEST_F(MultipleParamLinkTest, NormalisedMinOfTwoSourcesSpreadsOverTheTargetRange)
{
  link->SetMuxFunction(&MuxMin);
  link->SetNormalized(true);
  link->AddSource(MakeParam(params, 0, 10, 5));
  link->AddSource(MakeParam(params, 0, 1, 1));
  CCaptureParam* target = MakeParam(params, 20, 20000, 20);
  link->AddTarget(target);
  // 5 of 10 gives 0.5 and 1 of 1 gives 1; the minimum 0.5 lands halfway between 20 and 20000, at
  // 10010.
  link->SetEnabled(true);
  EXPECT_DOUBLE_EQ(target->GetValue(), 20 + 0.5 * 19980);
}

TEST_F(MultipleParamLinkTest, ReverseClampsNormalisedResultsAndMirrorsPlainOnes)
{
  CCaptureParam* source = MakeParam(params, 0, 10, 1.3);
  CCaptureParam* target = MakeParam(params, -5, 5, 0);
  link->SetMuxFunction(&MuxMax);
  link->AddSource(source);
  link->AddTarget(target);
  link->SetEnabled(true);
  // 1 - 1.3 is -0.3; mirroring within -5 to 5 would give -1.3 instead.
  link->SetReverse(true);
  EXPECT_DOUBLE_EQ(target->GetValue(), 1 - 1.3) << "plain: 1 - r, not mirrored in the range";
  link->SetNormalized(true);
  source->SetValue(10);  // normalised 1; with a mapping result above 1 it would clamp too
  EXPECT_DOUBLE_EQ(target->GetValue(), -5) << "1 reversed to 0: the target's minimum";
}

TEST_F(MultipleParamLinkTest, MembersThatAreSourcesAndTargetsFollowEachOther)
{
  CCaptureParam* a = MakeParam(params, 0, 10, 1);
  CCaptureParam* b = MakeParam(params, 0, 10, 2);
  CCaptureParam* c = MakeParam(params, 0, 10, 3);
  link->SetMuxFunction(&MuxMax);
  for (CCaptureParam* p : {a, b, c}) {
    link->AddSource(p);
    link->AddTarget(p);
  }
  link->SetEnabled(true);
  CCountingListener aChanged(a->GetValueChangedEvents());
  // The link writes 8 to a and c, which are sources too. It has to ignore the events of its own
  // writes, or they would start further refreshes.
  b->SetValue(8);
  EXPECT_EQ(a->GetValue(), 8);
  EXPECT_EQ(c->GetValue(), 8);
  EXPECT_EQ(aChanged.count, 1) << "write-backs were dropped";
}

TEST_F(MultipleParamLinkTest, TriggerWindowLimitsChangesAndTargets)
{
  CCaptureParam* source = MakeParam(params, 0, 1, 0.6);
  CCaptureParam* low = MakeParam(params, 0, 1, 0.2);
  CCaptureParam* high = MakeParam(params, 0, 1, 0.9);
  link->SetMuxFunction(&MuxMax);
  link->SetTriggerMin(0.5);
  link->AddSource(source);
  link->AddTarget(low);
  link->AddTarget(high);
  link->SetEnabled(true);
  EXPECT_EQ(low->GetValue(), 0.6) << "a general refresh writes the targets below the window";
  EXPECT_EQ(high->GetValue(), 0.9);
  // 0.3 lies below the trigger minimum of 0.5, so the source's change stops here; 0.8 is inside
  // and moves both targets.
  source->SetValue(0.3);
  EXPECT_EQ(low->GetValue(), 0.6) << "a change outside the window writes nothing";
  source->SetValue(0.8);
  EXPECT_EQ(low->GetValue(), 0.8);
  EXPECT_EQ(high->GetValue(), 0.8);
}

TEST_F(MultipleParamLinkTest, GesturesAreForwardedOnceAndEndWhenDisabled)
{
  CCaptureParam* a = MakeParam(params, 0, 1, 0);
  CCaptureParam* b = MakeParam(params, 0, 1, 0);
  CCaptureParam* t = MakeParam(params, 0, 1, 0);
  for (CCaptureParam* p : {a, b})
    link->AddSource(p);
  for (CCaptureParam* p : {a, b, t})
    link->AddTarget(p);
  link->SetEnabled(true);
  CCountingListener tBegun(t->GetBeginCaptureEvents());
  // The captures the link starts on b and t must not be forwarded again: b is a source as well,
  // yet t begins once.
  a->BeginCapture();
  EXPECT_TRUE(a->IsCaptured());
  EXPECT_TRUE(b->IsCaptured());
  EXPECT_TRUE(t->IsCaptured());
  EXPECT_EQ(tBegun.count, 1);
  a->EndCapture();
  EXPECT_FALSE(b->IsCaptured());
  EXPECT_FALSE(t->IsCaptured());

  a->BeginCapture();
  // The gesture of a is still open here, and a disabled link would not forward its end, so it has
  // to release the others now.
  link->SetEnabled(false);
  EXPECT_FALSE(t->IsCaptured()) << "disabling ends the targets' captures at once";
  EXPECT_FALSE(b->IsCaptured());
}

TEST_F(MultipleParamLinkTest, ResumingFiresTheEnabledEventsTwice)
{
  CCountingListener enabled(link->GetEnableChangedEvents());
  link->SetEnabled(true);
  link->SetPaused(true);
  link->SetPaused(false);
  // One event comes from enabling and two from resuming, which leaves none for the pause.
  EXPECT_EQ(enabled.count, 3);
}

TEST(MultipleStringLinkTest, JoinsWithTheSeparatorAfterEverySourceButTheLast)
{
  CCaptureString a, empty, c, target;
  a.SetValue("a");
  c.SetValue("c");
  CMultipleCaptureStringLink link;
  link.SetSeparator(";");
  for (CCaptureString* s : {&a, &empty, &c})
    link.AddSource(s);
  link.AddTarget(&target);
  link.SetEnabled(true);
  // The empty text still counts as a member, so it keeps its separator and two stand side by side.
  EXPECT_STREQ(target.GetValue(), "a;;c");
  link.SetSeparator("+");
  EXPECT_STREQ(target.GetValue(), "a++c");
}

TEST(MultipleCurveLinkTest, TargetsReceiveTheSumOfTheSourcesAsTheyWere)
{
  CCaptureCurve a, b, target;
  a.SetValue(Orchid::Math::CConstantFunction(2.0));  // identity replaced by constants
  b.SetValue(Orchid::Math::CConstantFunction(3.0));
  CMultipleCaptureCurveLink link;
  link.AddSource(&a);
  link.AddSource(&b);
  link.AddTarget(&target);
  link.SetEnabled(true);
  EXPECT_DOUBLE_EQ(target.GetValue().Evaluate(7.0), 5.0);
  b.SetValue(Orchid::Math::CConstantFunction(10.0));
  EXPECT_DOUBLE_EQ(target.GetValue().Evaluate(0.0), 12.0);

  Orchid::Math::CFunctionsProduct product;
  // Changing the operation recomputes at once from the current sources: 2 * 10 is 20, and later 1
  // * 10 is 10.
  link.SetOperation(&product);
  EXPECT_DOUBLE_EQ(target.GetValue().Evaluate(0.0), 20.0);
  a.SetValue(Orchid::Math::CConstantFunction(1.0));  // the clones held before are gone
  EXPECT_DOUBLE_EQ(target.GetValue().Evaluate(0.0), 10.0);
}

}  // namespace
