/*
 * Checks how string, curve and surface descriptions copy themselves, supply a default and tell
 * listeners about changes. The tests alter a description through its setters or its axes and
 * compare the count of a CCountingListener attached to its changed events. Curve and surface
 * descriptions pass on the events of their axes and, unless a default function was set explicitly,
 * derive a constant one from the Y axis. Copy constructors, interface constructors and assignment
 * can treat the default differently, so they are tested apart.
 */
#include "Orchid/DataModel/Objects/CurveInfo.h"
#include "Orchid/DataModel/Objects/StringInfo.h"
#include "Orchid/DataModel/Objects/SurfaceInfo.h"
#include "Orchid/Math/Constant.h"

#include "CountingListener.h"

#include <gtest/gtest.h>

#include <vector>

using namespace Orchid::DataModel::Objects;
using DataModelTest::CCountingListener;
using Orchid::Math::CConstantBinaryFunction;
using Orchid::Math::CConstantFunction;

namespace {

CStringInfo MakeStringInfo(char const* name, char const* comment, char const* defaultValue)
{
  CStringInfo info;
  info.SetName(name);
  info.SetComment(comment);
  info.SetDefaultValue(defaultValue);
  return info;
}

TEST(StringInfo, ConvertingCopyDropsTheDefaultAssignmentKeepsIt)
{
  CStringInfo source = MakeStringInfo("Preset", "name of the preset", "Default");
  IConstStringInfo const& asInterface = source;

  CStringInfo converted(asInterface);
  EXPECT_STREQ(converted.GetName(), "Preset");
  EXPECT_STREQ(converted.GetComment(), "name of the preset");
  // The interface constructor leaves the default text empty although the source has one;
  // assignment from the same interface carries it over.
  EXPECT_STREQ(converted.GetDefaultValue(), "");

  CStringInfo assigned;
  CCountingListener listener(assigned.GetChangedEvents());
  assigned = asInterface;
  EXPECT_STREQ(assigned.GetDefaultValue(), "Default");
  assigned = asInterface;  // also when nothing changes
  EXPECT_EQ(listener.count, 2);
}

TEST(StringInfo, SettersNotifyEveryTime)
{
  CStringInfo info;
  CCountingListener listener(info.GetChangedEvents());
  info.SetDefaultValue("x");
  info.SetDefaultValue("x");
  info.SetDefaultValue(nullptr);
  EXPECT_EQ(listener.count, 3);
  EXPECT_STREQ(info.GetDefaultValue(), "");
}

TEST(StringInfo, VectorReallocationKeepsEveryText)
{
  std::vector<CStringInfo> infos;
  for (int i = 0; i < 20; ++i) {
    std::string n = "n" + std::to_string(i);
    // Without a reserve the vector grows several times and relocates its elements, and n is gone
    // after each pass. The second loop succeeds only if every description owns its texts and takes
    // them along.
    infos.push_back(MakeStringInfo(n.c_str(), "c", n.c_str()));
  }
  for (int i = 0; i < 20; ++i) {
    std::string n = "n" + std::to_string(i);
    EXPECT_STREQ(infos[static_cast<std::size_t>(i)].GetName(), n.c_str());
    EXPECT_STREQ(infos[static_cast<std::size_t>(i)].GetDefaultValue(), n.c_str());
  }
}

TEST(CurveInfo, DefaultCurveFollowsTheYAxisDefault)
{
  CCurveInfo info;
  EXPECT_EQ(info.GetName(), nullptr);
  Orchid::Math::IFunction const* first = info.GetDefaultCurve();
  ASSERT_NE(first, nullptr);
  EXPECT_EQ(first->Evaluate(123), 0);
  EXPECT_EQ(info.GetDefaultCurve(), first);  // cached

  CCountingListener listener(info.GetChangedEvents());
  info.YInfo().SetDefaultValue(-6);
  EXPECT_EQ(listener.count, 1);
  // Fetched again rather than read through first, since the change of the axis replaces the cached
  // constant 0 by -6.
  EXPECT_EQ(info.GetDefaultCurve()->Evaluate(0), -6);
  info.XInfo().SetDefaultValue(3);  // the x axis fires too
  EXPECT_EQ(listener.count, 2);
}

TEST(CurveInfo, NamedConstructorCopiesTheAxes)
{
  CParamInfo x(Real, "Frequency", "Hz", "", 20, 20000, 1000);
  CParamInfo y(Real, "Gain", "dB", "", -24, 24, 0);
  CCurveInfo info("Response", x, y);
  EXPECT_STREQ(info.GetName(), "Response");
  EXPECT_STREQ(info.GetComment(), "");
  EXPECT_STREQ(info.GetXInfo()->GetUnit(), "Hz");
  EXPECT_DOUBLE_EQ(info.GetYInfo()->GetMaxValue(), 24);
  // The description holds its own copy of the axis, so the later limit of 100 leaves its maximum
  // at 20000.
  x.SetMaxValue(100);
  EXPECT_DOUBLE_EQ(info.GetXInfo()->GetMaxValue(), 20000);
  CCurveInfo const& constInfo = info;
  EXPECT_EQ(constInfo.GetXInfo(), info.GetXInfo());
}

TEST(CurveInfo, CopiesTakeTheDefaultCurveDifferently)
{
  CParamInfo axis(Real, "a", "", "", 0, 1, 0.5);
  CCurveInfo source("c", axis, axis);

  // The copy constructor clones only an explicit default: the copy builds its own constant.
  CCurveInfo copy(source);
  EXPECT_NE(copy.GetDefaultCurve(), source.GetDefaultCurve());
  copy.YInfo().SetDefaultValue(0.25);
  EXPECT_EQ(copy.GetDefaultCurve()->Evaluate(0), 0.25);

  // The converting copy holds the clone of the source's constant as its explicit default.
  IConstCurveInfo const& asInterface = source;
  CCurveInfo converted(asInterface);
  // An explicit default outranks the axis: Y now says 0.75, yet the curve still gives the 0.5
  // cloned from the source.
  converted.YInfo().SetDefaultValue(0.75);
  EXPECT_EQ(converted.GetDefaultCurve()->Evaluate(0), 0.5);
}

TEST(CurveInfo, SetFromInterfaceNotifiesOnce)
{
  CParamInfo axis(Integer, "a", "u", "", 0, 10, 2);
  CCurveInfo source("src", axis, axis);
  source.SetComment("comment");
  source.SetDefaultCurve(new CConstantFunction(9));
  CCurveInfo target;
  CCountingListener listener(target.GetChangedEvents());
  // Name, comment, both axes and curve change here, yet listeners hear one event, so the changes
  // of the single axes must not get through during the copy.
  target.SetFromInterface(source);
  EXPECT_EQ(listener.count, 1);
  EXPECT_STREQ(target.GetName(), "src");
  EXPECT_STREQ(target.GetComment(), "comment");
  EXPECT_EQ(target.GetXInfo()->GetType(), Integer);
  EXPECT_EQ(target.GetDefaultCurve()->Evaluate(0), 9);
  // The axes are followed again afterwards.
  target.XInfo().SetMaxValue(20);
  EXPECT_EQ(listener.count, 2);
  // From itself: the default survives.
  target.SetFromInterface(target);
  // Deleting the old default before cloning it would lose the 9 in this self-assignment.
  EXPECT_EQ(target.GetDefaultCurve()->Evaluate(0), 9);
}

TEST(CurveInfo, RenamingDoesNotNotify)
{
  CCurveInfo info;
  CCountingListener listener(info.GetChangedEvents());
  info.SetName("Gain");
  info.SetComment(nullptr);
  EXPECT_EQ(listener.count, 0);
  EXPECT_STREQ(info.GetName(), "Gain");
  EXPECT_EQ(info.GetComment(), nullptr);
}

TEST(SurfaceInfo, DefaultSurfaceUsesTheYAxisNotZ)
{
  CSurfaceInfo info;
  info.YInfo().SetDefaultValue(2);
  info.ZInfo().SetDefaultValue(7);
  // Y holds 2 and Z holds 7, so the result 2 shows which axis supplies the constant.
  EXPECT_EQ(info.GetDefaultSurface()->Evaluate(1, 1), 2);
}

TEST(SurfaceInfo, FollowsAllThreeAxes)
{
  CSurfaceInfo info;
  CCountingListener listener(info.GetChangedEvents());
  info.XInfo().SetMinValue(-1);
  info.YInfo().SetUnit("s");
  info.ZInfo().SetType(Boolean);
  EXPECT_EQ(listener.count, 3);

  CSurfaceInfo copy(info);
  CCountingListener copyListener(copy.GetChangedEvents());
  // The copy listens to its own axes: its change raises copyListener to 1 and leaves the source's
  // count at 3.
  copy.ZInfo().SetMaxValue(5);
  EXPECT_EQ(copyListener.count, 1);
  EXPECT_EQ(listener.count, 3);
  EXPECT_EQ(copy.GetZInfo()->GetType(), Boolean);
}

TEST(SurfaceInfo, SetFromInterfaceTakesTheDefaultSurface)
{
  CSurfaceInfo source;
  source.SetDefaultSurface(new CConstantBinaryFunction(4));
  source.SetName("s");
  CSurfaceInfo target;
  CCountingListener listener(target.GetChangedEvents());
  target.SetFromInterface(source);
  EXPECT_EQ(listener.count, 1);
  EXPECT_EQ(target.GetDefaultSurface()->Evaluate(0, 0), 4);
  EXPECT_STREQ(target.GetName(), "s");
}

}  // namespace
