/*
 * Checks viewers that show a curve or a surface through one axis configuration per dimension. An
 * input position is mapped to a value, evaluated by the function and mapped back through the
 * output axis, with an optional clamp to 0..1. Counting listeners fix how changes of an axis, the
 * function, the orientation or the connected object turn into zoom, axes-changed and redraw
 * events. The listeners are declared after the viewer they watch, so they are destroyed before it.
 */
#include "Orchid/DataModel/Controls/CurveViewer.h"
#include "Orchid/DataModel/Controls/SurfaceViewer.h"
#include "Orchid/DataModel/Objects/CaptureCurve.h"
#include "Orchid/DataModel/Objects/CaptureSurface.h"
#include "Orchid/Math/Function.h"

#include "tests/Orchid/DataModel/Objects/CountingListener.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace Orchid::DataModel::Objects;
using DataModelTest::CCountingListener;
using Orchid::DataModel::Controls::CCurveViewer;
using Orchid::DataModel::Controls::CSurfaceViewer;
namespace FL = Orchid::Math::FunctionsLibrary;

namespace {

// y = x over x in 0..1, shown on a y axis from 0 to 0.5.
struct CCurve : CCaptureCurve
{
  // With the axis ending at half the curve's highest y, positions above 1 occur and show whether a
  // result was clamped.
  CCurve(double yMax = 0.5)
  {
    info.XInfo().SetMaxValue(1.0);
    info.YInfo().SetMaxValue(yMax);
  }
};

// z = x - y over x and y in 0..1, shown on a z axis from -1 to 1.
struct CSurface : CCaptureSurface
{
  CSurface()
  {
    info.XInfo().SetMaxValue(1.0);
    info.YInfo().SetMaxValue(1.0);
    info.ZInfo().SetMinValue(-1.0);
    info.ZInfo().SetMaxValue(1.0);
    // A difference changes sign when its arguments are swapped, so passing x and y in the wrong
    // order gives another position.
    SetValue(*Orchid::Math::TBinaryFunction<&FL::Difference>::GetSharedInstance());
  }
};

TEST(CurveViewer, CurvePositionMapsThroughBothAxes)
{
  CCurve curve;
  CCurveViewer viewer(curve);
  // x = 0.25 gives y = 0.25, which is half of the 0..0.5 axis.
  EXPECT_DOUBLE_EQ(0.5, viewer.GetCurvePosition(0.25, false));
  EXPECT_DOUBLE_EQ(2.0, viewer.GetCurvePosition(1.0, false));  // above the y range
  EXPECT_EQ(1.0, viewer.GetCurvePosition(1.0, true));

  curve.SetValue(*Orchid::Math::TFunction<&FL::Negate>::GetSharedInstance());
  // y = -0.25 lies half an axis length below the start, so the position is -0.5, and the clamped
  // call gives 0.
  EXPECT_DOUBLE_EQ(-0.5, viewer.GetCurvePosition(0.25, false));
  EXPECT_EQ(0.0, viewer.GetCurvePosition(0.25, true));
}

TEST(CurveViewer, AxisZoomFiresEachEventOnce)
{
  CCurve curve;
  CCurveViewer viewer(curve);
  CCountingListener zoom(viewer.GetZoomEvents());
  CCountingListener axes(viewer.GetAxesChangedEvents());
  CCountingListener redraw(viewer.GetRedrawEvents());
  // A zoom is also an axis change and needs a redraw, so all three listeners fire, once each.
  viewer.GetYConfig()->SetZoom(2.0);
  EXPECT_EQ(1, zoom.count);
  EXPECT_EQ(1, axes.count);
  EXPECT_EQ(1, redraw.count);

  viewer.GetXConfig()->SetReverse(true);  // not a zoom
  EXPECT_EQ(1, zoom.count);
  EXPECT_EQ(2, axes.count);
  EXPECT_EQ(2, redraw.count);
}

TEST(CurveViewer, CurveChangesAndOrientationRedraw)
{
  CCurve curve;
  CCurveViewer viewer(curve);
  std::vector<std::string> order;
  CCountingListener axes(viewer.GetAxesChangedEvents(), [&] { order.push_back("axes"); });
  CCountingListener redraw(viewer.GetRedrawEvents(), [&] { order.push_back("redraw"); });
  curve.SetValue(*Orchid::Math::TFunction<&FL::Square>::GetSharedInstance());
  viewer.SetVertical(true);
  // Setting the same orientation again must fire nothing, or the list below would hold a second
  // pair.
  viewer.SetVertical(true);
  EXPECT_TRUE(viewer.IsVertical());
  // The first redraw comes from the new function, which leaves the axes alone. The orientation
  // change then reports the axes before it asks for the redraw.
  EXPECT_EQ((std::vector<std::string>{"redraw", "axes", "redraw"}), order);
}

TEST(CurveViewer, RelaysTheCurveCapture)
{
  CCurve curve;
  CCurveViewer viewer(curve);
  CCountingListener begun(viewer.GetBeginCaptureEvents());
  CCountingListener ended(viewer.GetEndCaptureEvents());
  curve.BeginCapture();
  EXPECT_TRUE(viewer.IsCaptured());
  curve.EndCapture();
  EXPECT_FALSE(viewer.IsCaptured());
  EXPECT_EQ(1, begun.count);
  EXPECT_EQ(1, ended.count);
}

TEST(CurveViewer, ReconnectRedrawsAfterBothAxesFollow)
{
  CCurve first;
  CCurve second(2.0);
  CCurveViewer viewer(first);
  bool lastRedrawSawBothAxes = false;
  // The flag keeps the answer of the latest redraw only. An earlier one may come while a single
  // axis has moved to the new curve, but the last must see both, or the view would stay drawn with
  // mixed axes.
  CCountingListener redraw(viewer.GetRedrawEvents(), [&] {
    lastRedrawSawBothAxes = viewer.GetXConfig()->GetParamInfo() == second.GetInfo()->GetXInfo() &&
                            viewer.GetYConfig()->GetParamInfo() == second.GetInfo()->GetYInfo();
  });
  viewer.Connect(&second);
  EXPECT_GE(redraw.count, 1);
  EXPECT_TRUE(lastRedrawSawBothAxes);
  EXPECT_EQ(&second, viewer.GetCurve());
  // The second curve's axis runs to 2, so y = 1 sits at 0.5.
  EXPECT_DOUBLE_EQ(0.5, viewer.GetCurvePosition(1.0, false));

  // The number of redraws during Connect is left open, so the later checks count from here.
  const int afterConnect = redraw.count;
  // Neither a new function nor a capture on the old curve may reach the viewer any more.
  first.SetValue(*Orchid::Math::TFunction<&FL::Square>::GetSharedInstance());
  first.BeginCapture();
  EXPECT_EQ(afterConnect, redraw.count);
  EXPECT_FALSE(viewer.IsCaptured());
  second.SetValue(*Orchid::Math::TFunction<&FL::Square>::GetSharedInstance());
  EXPECT_EQ(afterConnect + 1, redraw.count);
}

TEST(CurveViewer, ResetPositionsCountsOfBothAxes)
{
  CCurve curve;
  curve.info.YInfo().SetType(Integer);
  curve.info.YInfo().SetMaxValue(4.0);
  CCurveViewer viewer(curve);
  viewer.GetXConfig()->SetPositionsCount(7);
  viewer.GetYConfig()->SetPositionsCount(2);
  // The y axis goes back to the 5 whole numbers from 0 to 4. The x axis has no natural count,
  // which is written as -1.
  viewer.ResetPositionsCounts();
  EXPECT_EQ(-1, viewer.GetXConfig()->GetPositionsCount());
  EXPECT_EQ(5, viewer.GetYConfig()->GetPositionsCount());
}

TEST(SurfaceViewer, SurfacePositionEvaluatesXFirst)
{
  CSurface surface;
  CSurfaceViewer viewer(surface);
  // z = 0.6 on an axis from -1 to 1 sits at (0.6 + 1) / 2 = 0.8; swapped arguments would give 0.2.
  EXPECT_DOUBLE_EQ(0.8, viewer.GetSurfacePosition(0.8, 0.2, false));  // z = 0.6
  EXPECT_DOUBLE_EQ(0.2, viewer.GetSurfacePosition(0.2, 0.8, false));  // z = -0.6
  viewer.GetZConfig()->SetZoom(4.0);
  EXPECT_EQ(1.0, viewer.GetSurfacePosition(1.0, 0.0, true));
  // At zoom 4 the window is 0.5 wide and runs from z = -1 to -0.5, so z = 0 lies two window widths
  // from its start.
  EXPECT_DOUBLE_EQ(2.0, viewer.GetSurfacePosition(0.0, 0.0, false));  // z = 0 in a quarter window
}

TEST(SurfaceViewer, AxesChangesAndReconnect)
{
  CSurface first;
  CSurface second;
  second.info.ZInfo().SetMinValue(0.0);
  CSurfaceViewer viewer(first);
  CCountingListener zoom(viewer.GetZoomEvents());
  CCountingListener axes(viewer.GetAxesChangedEvents());
  CCountingListener redraw(viewer.GetRedrawEvents());
  viewer.GetZConfig()->SetZoom(2.0);
  EXPECT_EQ(1, zoom.count);
  EXPECT_EQ(1, axes.count);
  EXPECT_EQ(1, redraw.count);

  viewer.Connect(&second);
  EXPECT_EQ(&second, viewer.GetSurface());
  EXPECT_EQ(second.GetInfo()->GetZInfo(), viewer.GetZConfig()->GetParamInfo());
  // One event comes from the zoom above and three from Connect.
  EXPECT_EQ(4, axes.count);  // one per axis
  // Connect adds four redraws to the one from the zoom, one more than its axis changes.
  EXPECT_EQ(5, redraw.count);
  first.SetValue(*Orchid::Math::GetSharedAverageFunction());
  EXPECT_EQ(5, redraw.count);

  second.BeginCapture();
  EXPECT_TRUE(viewer.IsCaptured());
  second.EndCapture();
}

TEST(SurfaceViewer, ResetPositionsCountsOfTheThreeAxes)
{
  CSurface surface;
  CSurfaceViewer viewer(surface);
  // Each axis first gets a count of 3, so a reset that skipped one would leave 3 there instead of
  // -1.
  for (auto* axis : {viewer.GetXConfig(), viewer.GetYConfig(), viewer.GetZConfig()})
    axis->SetPositionsCount(3);
  viewer.ResetPositionsCounts();
  for (auto* axis : {viewer.GetXConfig(), viewer.GetYConfig(), viewer.GetZConfig()})
    EXPECT_EQ(-1, axis->GetPositionsCount());
}

}  // namespace
