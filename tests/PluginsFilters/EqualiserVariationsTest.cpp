/*
 * Checks how a block's parameter ramps are built, trimmed and windowed by channel, and how
 * parameter descriptions are doubled for two channels. A variation set holds start values, end
 * values and orders of per-sample increments: new values are written and flagged on the end side,
 * increments are computed for the block's length, and ending the block makes the end values the
 * new start. The equaliser here just supplies six parameters.
 */
#include "Orchid/Audio/DSP/FilterPropertiesVariations.h"
#include "Orchid/Audio/DSP/MonoToStereoInfo.h"

#include "PluginsFilters/HalyardEQ.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

using namespace Orchid::Audio::DSP;
using Orchid::DataModel::Objects::CParamInfo;
using Orchid::DataModel::Objects::IConstParamInfo;

namespace {

TEST(FilterPropertiesVariations, ComputeCommitAndSwap)
{
  PluginsFilters::CHalyardEQ eq;
  CFilterPropertiesVariations v;
  v.Setup(eq);
  v.ComputeVariations(4);
  EXPECT_EQ(v.GetVariations(kParamsKind).GetCount(), 0);

  v.GetStart().GetParams().SetAt(2, 1.0);
  v.GetEnd().GetParams().SetAt(2, 3.0);
  // The flagged move from 1.0 to 3.0 over 4 frames gives one order with the increment (3 - 1) / 4
  // = 0.5; the parameter beside it, which did not move, gets 0.
  v.GetEnd().SetDirty(kParamsKind, 2);
  v.ComputeVariations(4);
  ASSERT_EQ(v.GetVariations(kParamsKind).GetCount(), 1);
  EXPECT_EQ(v.GetVariations(kParamsKind).GetAt(0)->GetAt(2), 0.5);
  EXPECT_EQ(v.GetVariations(kParamsKind).GetAt(0)->GetAt(1), 0.0);

  // EndBlock exchanges the two sets, so a reference taken before it no longer names the start
  // values.
  IConstFilterProperties const* startBefore = &v.GetStartProperties();
  v.EndBlock();
  EXPECT_NE(&v.GetStartProperties(), startBefore);
  EXPECT_EQ(v.GetStartProperties().GetParamsValues().GetAt(2), 3.0);
  EXPECT_EQ(v.GetEndProperties().GetParamsValues().GetAt(2), 3.0);
  EXPECT_FALSE(AreParamsDirty(v.GetStartProperties()));
  EXPECT_FALSE(AreParamsDirty(v.GetEndProperties()));
  EXPECT_EQ(v.GetVariations(kParamsKind).GetCount(), 0);

  // A flag on equal values still yields one order. With no frames its increment must come out as
  // 0, where a plain 0 / 0 would give NaN.
  v.GetEnd().SetDirty(kParamsKind, 0);
  v.ComputeVariations(0);
  ASSERT_EQ(v.GetVariations(kParamsKind).GetCount(), 1);
  EXPECT_EQ(v.GetVariations(kParamsKind).GetAt(0)->GetAt(0), 0.0);
}

TEST(FilterPropertiesVariations, TrimDropsOnlyTrailingZeroOrders)
{
  struct Case
  {
    const char* what;
    double orders[3][2];
    int expected;
  };
  const double nan = std::numeric_limits<double>::quiet_NaN();
  // A zero order below a non-zero one has to stay, or the higher order would slide down and be
  // read as a lower one. NaN does not compare equal to zero, so it keeps its order.
  const Case cases[] = {
      {"zero, value, zero", {{0, 0}, {1.0, 0}, {0, 0}}, 2},
      {"all zero", {{0, 0}, {0, 0}, {0, 0}}, 0},
      {"NaN counts as a value", {{0, 0}, {0, 0}, {0, nan}}, 3},
  };
  for (Case const& c : cases) {
    COrderCollection orders;
    orders.GetStorage().SetSize(3, false);
    for (int k = 0; k < 3; ++k) {
      orders.GetStorage()[k].SetSize(2, false);
      orders.GetStorage()[k].SetAt(0, c.orders[k][0]);
      orders.GetStorage()[k].SetAt(1, c.orders[k][1]);
    }
    TrimVariationOrders(orders);
    EXPECT_EQ(orders.GetCount(), c.expected) << c.what;
  }
}

TEST(FilterPropertiesVariations, AdapterWindowsEachChannel)
{
  // Six parameters seen as two channels of three; order 2 moves only in the first half.
  PluginsFilters::CHalyardEQ eq;
  CFilterPropertiesVariations v;
  v.Setup(eq);
  v.SetOrderCount(kParamsKind, 2);
  for (int k = 0; k < 2; ++k) {
    CDynamicParamsValues& order = v.GetOrders(kParamsKind).GetStorage()[k];
    order.SetSize(6, false);
    for (int i = 0; i < 6; ++i)
      order.SetAt(i, 0.0);
  }
  // Storage index k holds order k + 1. In the window of parameters 0 to 2 order 1 is all zero but
  // order 2 is not, so both count. In the window 3 to 5 order 2 is zero and drops out, and
  // parameter 4 appears at index 4 - 3 = 1.
  v.GetOrders(kParamsKind).GetStorage()[0].SetAt(4, 1.0);
  v.GetOrders(kParamsKind).GetStorage()[1].SetAt(1, 2.0);
  CFilterPropertiesVariationsAdapter adapter;
  adapter.PreallocateOrders(2);
  adapter.SetSource(v);
  adapter.SetRange(kParamsKind, 0, 3);
  EXPECT_EQ(adapter.GetVariations(kParamsKind).GetCount(), 2);
  adapter.SetRange(kParamsKind, 3, 3);
  ASSERT_EQ(adapter.GetVariations(kParamsKind).GetCount(), 1);
  EXPECT_EQ(adapter.GetVariations(kParamsKind).GetAt(0)->GetAt(1), 1.0);
  EXPECT_EQ(adapter.GetStartProperties().GetParamsValues().GetCount(), 3);
  // Window start 3 over the equaliser's defaults: "Low", "Mid", "High".
  EXPECT_EQ(adapter.GetStartProperties().GetParamsValues().GetAt(0), 0.0);
  EXPECT_TRUE(adapter.GetStartProperties().GetDirtyFlags(kParamsKind).GetAt(2)->IsDirty());
}

struct CNameCase
{
  const char* what;
  const char* source;
  const char* left;
  const char* right;
  const char* first;
  const char* second;
};

// The second rewrite replaces one tag per name, the first it finds: "Gain (L) (R)" becomes "Gain
// (1) (R)", although its channel tag is the last one. A null name counts as empty, which leaves
// the bare tag with its leading space.
TEST(StereoInfo, TagsAndRewrites)
{
  const CNameCase cases[] = {
      {"plain name", "Mid", "Mid (L)", "Mid (R)", "Mid (1)", "Mid (2)"},
      {"a tag in the name is literal", "Gain (L)", "Gain (L) (L)", "Gain (L) (R)", "Gain (1) (L)", "Gain (1) (R)"},
      {"lower case is no tag", "Gain (l)", "Gain (l) (L)", "Gain (l) (R)", "Gain (l) (1)", "Gain (l) (2)"},
      {"missing name", nullptr, " (L)", " (R)", " (1)", " (2)"},
  };
  for (CNameCase const& c : cases) {
    const CParamInfo source(2, c.source, "dB", nullptr, -40.0, 40.0, 0.0, nullptr, nullptr);
    Orchid::CoreUtilities::TCollection<CParamInfo, IConstParamInfo, IConstVector<IConstParamInfo>> list(1, &source);
    TMonoToStereoInfo<CParamInfo, IConstParamInfo> stereo(list);
    ASSERT_EQ(stereo.GetCount(), 2) << c.what;
    EXPECT_STREQ(stereo.GetAt(0)->GetName(), c.left) << c.what;
    EXPECT_STREQ(stereo.GetAt(1)->GetName(), c.right) << c.what;
    EXPECT_STREQ(stereo.GetAt(1)->GetUnit(), "dB") << c.what;
    EXPECT_EQ(stereo.GetAt(1)->GetMinValue(), -40.0) << c.what;
    TStereoToMidSideInfo<CParamInfo, IConstParamInfo> midSide(stereo, "(1)", "(2)");
    EXPECT_STREQ(midSide.GetAt(0)->GetName(), c.first) << c.what;
    EXPECT_STREQ(midSide.GetAt(1)->GetName(), c.second) << c.what;
  }
  Orchid::CoreUtilities::TCollection<CParamInfo, IConstParamInfo, IConstVector<IConstParamInfo>> empty(0, nullptr);
  TMonoToStereoInfo<CParamInfo, IConstParamInfo> none(empty);
  EXPECT_EQ(none.GetCount(), 0);
}

}  // namespace
