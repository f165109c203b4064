// The rulers: where each label stands, which value it shows, in which order the labels are made,
// and how the curve rulers follow a curve viewer's axes.
#include "Orchid/DataModel/GUIWidgets/GUIRuler.h"
#include "Orchid/DataModel/Objects/CaptureCurve.h"
#include "Orchid/DataModel/Objects/ParamInfo.h"
#include "GraphTestSupport.h"
#include "tests/Support/GUI/Counters.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace {

using namespace GUIWidgetsTest;
using Orchid::Core::C2DSize;
using Orchid::DataModel::GUIWidgets::CGUIRuler;
using Orchid::DataModel::GUIWidgets::CGUIRulerGraphics;
using Orchid::DataModel::GUIWidgets::CGUIXCurveRuler;
using Orchid::DataModel::GUIWidgets::CGUIYCurveRuler;
using Orchid::DataModel::Objects::CParamInfo;

struct SLabel
{
  std::string text;
  int x, y, width, height;
};

std::vector<SLabel> Labels(CRecordingSurface const& surface)
{
  std::vector<SLabel> labels;
  for (std::string const& call : surface.Calls("text")) {
    SLabel label;
    std::istringstream in(call.substr(5));
    std::string at, size;
    char comma, times;
    in >> label.text >> at >> label.x >> comma >> label.y >> size >> label.width >> times >> label.height;
    labels.push_back(label);
  }
  return labels;
}

std::vector<std::string> Texts(std::vector<SLabel> const& labels)
{
  std::vector<std::string> texts;
  for (SLabel const& label : labels)
    texts.push_back(label.text);
  return texts;
}

// Where a label of a horizontal strip starts: at the pixel of its value (its centre there when
// centred); one at an end of the axis is moved in so that it stands whole in the strip.
int ExpectedLeft(SLabel const& label, int pixel, bool centered, bool atEnd, int stripWidth)
{
  const int x = centered ? pixel - label.width / 2 : pixel;
  return atEnd ? std::max(0, std::min(x, stripWidth - label.width)) : x;
}

// The same down a vertical strip, from the label's top edge there.
int ExpectedTop(SLabel const& label, int top, bool atEnd, int stripHeight)
{
  return atEnd ? std::max(0, std::min(top, stripHeight - label.height)) : top;
}

// The pixel of a label's value along a strip of 101 pixels, not centred: its left edge (101 less
// its top edge down a vertical strip), or the end of the strip that a label moved in stands for.
int StripPixel(SLabel const& label, bool vertical)
{
  if (vertical)
    return label.y + label.height == 101 ? 0 : 101 - label.y;
  return label.x + label.width == 101 ? 100 : label.x;
}

class Ruler : public ::testing::Test
{
protected:
  Ruler() : ruler(info)
  {
    info.SetMinValue(0.0);
    info.SetMaxValue(100.0);
    info.SetDefaultValue(0.0);
    ruler.GetAxis().SetPositionsCount(5);
  }
  CGUIRulerGraphics& drawer() { return ruler.GetDrawer(); }
  std::vector<SLabel> Draw(int w, int h)
  {
    drawer().SetSize(C2DSize(w, h));
    CDIBCanvas canvas(w, h);
    DrawWhole(drawer(), canvas.Surface());
    return Labels(canvas.Surface());
  }

  CParamInfo info;
  CGUIRuler ruler;
};

TEST_F(Ruler, HorizontalLabelsStandOneAxisPositionApart)
{
  struct Case
  {
    char const* name;
    bool centered;
    int margin;
    double defaultValue;
    std::vector<std::string> texts;
    std::vector<int> positions;  // the label's left edge, or its centre when centred
  } const cases[] = {
      {"left edges", false, 0, 0.0, {"0.00", "25.00", "50.00", "75.00", "100.00"}, {0, 25, 50, 75, 100}},
      {"centred", true, 0, 0.0, {"0.00", "25.00", "50.00", "75.00", "100.00"}, {0, 25, 50, 75, 100}},
      {"origin in the middle", false, 0, 50.0, {"50.00", "75.00", "100.00", "25.00", "0.00"}, {50, 75, 100, 25, 0}},
      {"margins at both ends", false, 10, 0.0, {"0.00", "25.00", "50.00", "75.00", "100.00"}, {10, 30, 50, 70, 90}},
  };
  for (Case const& c : cases) {
    drawer().SetCentered(c.centered);
    drawer().SetMargin(c.margin);
    info.SetDefaultValue(c.defaultValue);
    std::vector<SLabel> const labels = Draw(101, 20);
    EXPECT_EQ(Texts(labels), c.texts) << c.name;
    ASSERT_EQ(labels.size(), c.positions.size()) << c.name;
    for (std::size_t i = 0; i < labels.size(); ++i) {
      const bool atEnd = labels[i].text == "0.00" || labels[i].text == "100.00";
      EXPECT_EQ(labels[i].x, ExpectedLeft(labels[i], c.positions[i], c.centered, atEnd, 101))
          << c.name << " label " << labels[i].text;
      EXPECT_EQ(labels[i].y, 0) << c.name;
    }
    // The ends stand whole in the strip.
    EXPECT_GE(labels.front().x, 0) << c.name;
    EXPECT_LE(labels.back().x + labels.back().width, 101) << c.name;
  }
}

TEST_F(Ruler, VerticalLabelsRiseFromTheBottomRightAligned)
{
  drawer().SetOrientation(CGUIRulerGraphics::kVertical);
  drawer().SetCentered(false);
  drawer().SetMargin(3);
  std::vector<SLabel> const labels = Draw(60, 107);
  EXPECT_EQ(Texts(labels), (std::vector<std::string>{"0.00", "25.00", "50.00", "75.00", "100.00"}));
  // L = 107 - 6 - 1 = 100: position p's top edge at 107 - R(100 p) - 3; the bottom label, at an
  // end, moved up into the strip.
  const int tops[] = {104, 79, 54, 29, 4};
  for (std::size_t i = 0; i < labels.size(); ++i) {
    const bool atEnd = i == 0 || i == 4;
    EXPECT_EQ(labels[i].y, ExpectedTop(labels[i], tops[i], atEnd, 107)) << labels[i].text;
    EXPECT_EQ(labels[i].x + labels[i].width, 59) << labels[i].text;
  }
  EXPECT_EQ(labels[0].y + labels[0].height, 107);
  // Centred: every label moves up by half the first label's height, the ends inside the strip.
  drawer().SetCentered(true);
  std::vector<SLabel> const centred = Draw(60, 107);
  ASSERT_EQ(centred.size(), 5u);
  for (std::size_t i = 0; i < centred.size(); ++i)
    EXPECT_EQ(centred[i].y, ExpectedTop(centred[i], tops[i] - labels[0].height / 2, i == 0 || i == 4, 107))
        << centred[i].text;
  EXPECT_EQ(centred[4].y, 0);
}

TEST_F(Ruler, UnlimitedAxisPutsALabelAtEveryPixel)
{
  ruler.GetAxis().SetPositionsCount(-1);
  drawer().SetCentered(false);
  std::vector<SLabel> const labels = Draw(201, 20);
  ASSERT_EQ(labels.size(), 201u);
  EXPECT_EQ(labels[1].x, 1);
  EXPECT_EQ(labels[1].text, "0.50");
}

TEST_F(Ruler, ZoomSpreadsTheLabelsAndShowsTheZoomedValues)
{
  drawer().SetCentered(false);
  Orchid::GUI::Testing::CRectCounter redraws;
  drawer().GetRedrawEvents().AddListener(&redraws);
  ruler.GetAxis().SetZoom(2.0);
  EXPECT_GE(redraws.count, 1);
  std::vector<SLabel> const labels = Draw(101, 20);
  EXPECT_EQ(Texts(labels), (std::vector<std::string>{"0.00", "25.00", "50.00"}));
  ASSERT_EQ(labels.size(), 3u);
  EXPECT_EQ(labels[1].x, 50);
  // 50 ends the zoomed axis: moved in against the strip's right edge.
  EXPECT_EQ(labels[2].x, ExpectedLeft(labels[2], 100, false, true, 101));
  EXPECT_EQ(labels[2].x + labels[2].width, 101);
  drawer().GetRedrawEvents().RemoveListener(&redraws);
}

TEST_F(Ruler, FewerThanTwoPositionsDrawNoLabel)
{
  ruler.GetAxis().SetPositionsCount(1);
  EXPECT_TRUE(Draw(101, 20).empty());
}

TEST_F(Ruler, FitsItsHeightToOneLabelAndDrawsTheText)
{
  drawer().SetSize(C2DSize(101, 3));
  drawer().FitSizeToLabels();
  const int height = drawer().GetSize().height;
  EXPECT_GT(height, 5);
  EXPECT_EQ(drawer().GetSize().width, 101);

  drawer().SetCentered(false);
  drawer().SetTextColor(Orchid::Graphics::CRGBColor(0, 0, 0));
  CDIBCanvas canvas(101, height);
  DrawWhole(drawer(), canvas.Surface());
  // Some ink inside the first label, none between the labels "0" and "25".
  std::vector<SLabel> const labels = Labels(canvas.Surface());
  ASSERT_FALSE(labels.empty());
  auto inkIn = [&](int x0, int x1) {
    int ink = 0;
    for (int y = 0; y < height; ++y)
      for (int x = x0; x < x1; ++x)
        ink += (canvas.Pixel(x, y) & 0xFFFFFFu) != 0xFFFFFFu ? 1 : 0;
    return ink;
  };
  EXPECT_GT(inkIn(labels[0].x, labels[0].x + labels[0].width), 0);
  EXPECT_EQ(inkIn(labels[0].x + labels[0].width + 1, 24), 0);
}

TEST_F(Ruler, SkinPositionsCountCannotStallTheDrawing)
{
  ruler.GetAxis().SetPositionsCount(2000000000);
  EXPECT_LE(Draw(50, 20).size(), static_cast<std::size_t>(CGUIRulerGraphics::kMaxLabelsPerDraw));
}

// Marks put the labels at chosen values only, each label showing its own value, and leave out
// every value that the visible part of the axis does not reach.
TEST_F(Ruler, MarksLabelTheChosenValuesInsideTheAxisOnly)
{
  struct Case
  {
    char const* name;
    char const* values;
    double step;
    double defaultValue;
    double zoom;
    std::vector<std::string> texts;
    std::vector<int> centres;
  } const cases[] = {
      {"a list, in its order", "50;0;100;-10;110", 0.0, 0.0, 1.0, {"50", "0", "100"}, {50, 0, 100}},
      {"what is no number is skipped", "25;;x;75", 0.0, 0.0, 1.0, {"25", "75"}, {25, 75}},
      {"a step from the default value", "", 30.0, 40.0, 1.0, {"10", "40", "70", "100"}, {10, 40, 70, 100}},
      {"a zoomed step", "", 10.0, 0.0, 2.0, {"0", "10", "20", "30", "40", "50"}, {0, 20, 40, 60, 80, 100}},
      {"a list wins over a step", "60", 10.0, 0.0, 1.0, {"60"}, {60}},
  };
  ruler.GetAxis().SetPositionsCount(-1);
  drawer().SetCentered(true);
  drawer().GetTextViewer().GetFormatter().SetNumberFormat("%.0f");
  drawer().GetTextViewer().GetFormatter().SetTextTemplate("{value}");
  for (Case const& c : cases) {
    info.SetDefaultValue(c.defaultValue);
    ruler.GetAxis().SetZoom(c.zoom);
    drawer().GetMarks().SetValues(c.values);
    drawer().SetMarkStep(c.step);
    std::vector<SLabel> const labels = Draw(101, 20);
    EXPECT_EQ(Texts(labels), c.texts) << c.name;
    ASSERT_EQ(labels.size(), c.centres.size()) << c.name;
    for (std::size_t i = 0; i < labels.size(); ++i) {
      const bool atEnd = c.centres[i] == 0 || c.centres[i] == 100;
      EXPECT_EQ(labels[i].x, ExpectedLeft(labels[i], c.centres[i], true, atEnd, 101))
          << c.name << " label " << labels[i].text;
    }
  }
}

// A sign marks the side of 0: with the '+' flag the labels above 0 carry it, 0 itself none, and
// a small value that rounds to 0 is no "-0".
TEST_F(Ruler, ZeroCarriesNoSign)
{
  struct Case
  {
    char const* format;
    char const* values;
    std::vector<std::string> texts;
  } const cases[] = {
      {"%+.0f", "-40;-6;0;6;40", {"-40", "-6", "0", "+6", "+40"}},
      {"%+.1f", "-0.5;0;0.04;0.5", {"-0.5", "0.0", "0.0", "+0.5"}},
      {"%.0f", "-0.3;0.3;-3", {"0", "0", "-3"}},
      {"%+03.0f", "5;0", {"+05", "00"}},
  };
  info.SetMinValue(-40.0);
  info.SetMaxValue(40.0);
  ruler.GetAxis().SetPositionsCount(-1);
  drawer().GetTextViewer().GetFormatter().SetTextTemplate("{value}");
  for (Case const& c : cases) {
    drawer().GetTextViewer().GetFormatter().SetNumberFormat(c.format);
    drawer().GetMarks().SetValues(c.values);
    EXPECT_EQ(Texts(Draw(301, 20)), c.texts) << c.format;
  }
  drawer().GetTextViewer().GetFormatter().SetTextTemplate("{value} dB");
  drawer().GetTextViewer().GetFormatter().SetNumberFormat("%+.0f");
  drawer().GetMarks().SetValues("0;6");
  std::vector<SLabel> const labels = Draw(301, 20);
  // With a unit after the number ("0 dB", "+6 dB"; the log names the first word).
  ASSERT_EQ(labels.size(), 2u);
  EXPECT_EQ(labels[0].text, "0");
  EXPECT_EQ(labels[1].text, "+6");
}

TEST_F(Ruler, MarksOnAVerticalAxisStandWhereItsEvenLabelsWould)
{
  drawer().SetOrientation(CGUIRulerGraphics::kVertical);
  drawer().SetMargin(3);
  drawer().SetCentered(true);
  std::vector<SLabel> const even = Draw(60, 107);
  ASSERT_EQ(even.size(), 5u);
  drawer().GetMarks().SetValues("0;25;50;75;100");
  std::vector<SLabel> const marked = Draw(60, 107);
  ASSERT_EQ(marked.size(), 5u);
  for (std::size_t i = 0; i < marked.size(); ++i) {
    EXPECT_EQ(marked[i].y, even[i].y) << marked[i].text;
    EXPECT_EQ(marked[i].x + marked[i].width, 59) << marked[i].text;
  }
}

TEST_F(Ruler, ALogAxisTakesRoundValuesWithTheirPrefix)
{
  info.SetMinValue(20.0);
  info.SetMaxValue(20000.0);
  info.SetDefaultValue(20.0);
  ruler.GetAxis().SetPositionsCount(-1);
  ruler.GetAxis().SetLogScale(true);
  drawer().SetCentered(true);
  auto& format = drawer().GetTextViewer().GetFormatter();
  format.SetNumberFormat("%.0f");
  format.SetTextTemplate("{value}");
  format.SetSIPrefix(true);
  drawer().GetMarks().SetValues("10;20;50;100;1000;2000;20000;50000");
  std::vector<SLabel> const labels = Draw(301, 20);
  EXPECT_EQ(Texts(labels), (std::vector<std::string>{"20", "50", "100", "1k", "2k", "20k"}));
  ASSERT_EQ(labels.size(), 6u);
  // Three decades over 300 pixels: 100 pixels each; 20 and 20k at the ends, inside the strip.
  const int centres[] = {0, 40, 70, 170, 200, 300};
  for (std::size_t i = 0; i < labels.size(); ++i)
    EXPECT_NEAR(labels[i].x, ExpectedLeft(labels[i], centres[i], true, i == 0 || i == 5, 301), 1) << labels[i].text;
  EXPECT_EQ(labels[0].x, 0);
  EXPECT_EQ(labels[5].x + labels[5].width, 301);
}

TEST_F(Ruler, AStepFarFromTheVisibleValuesCostsNoMoreThanItsMarks)
{
  ruler.GetAxis().SetPositionsCount(-1);
  info.SetDefaultValue(-1e15);
  drawer().SetMarkStep(25.0);
  drawer().GetTextViewer().GetFormatter().SetNumberFormat("%.0f");
  drawer().GetTextViewer().GetFormatter().SetTextTemplate("{value}");
  EXPECT_EQ(Texts(Draw(101, 20)), (std::vector<std::string>{"0", "25", "50", "75", "100"}));
  drawer().SetMarkStep(1e-9);
  EXPECT_LE(Draw(101, 20).size(), static_cast<std::size_t>(Orchid::DataModel::GUIWidgets::CAxisMarks::kMaxMarks));
}

// An origin far outside the strip (a deep zoom into a wide range, or a large offset) still gives
// the labels that stand inside it, with their values, and only a few more are made.
TEST_F(Ruler, AFarOriginStillLabelsTheStrip)
{
  struct Case
  {
    char const* name;
    bool vertical;
    double defaultValue;              // the origin
    std::vector<std::string> inside;  // the texts of the labels inside the strip, from its start
  } const cases[] = {
      {"horizontal, origin far to the left",
       false,
       0.0,
       {"500000.00", "500025.00", "500050.00", "500075.00", "500100.00"}},
      {"horizontal, origin far to the right",
       false,
       1.0e6,
       {"500000.00", "500025.00", "500050.00", "500075.00", "500100.00"}},
      {"vertical, origin far below", true, 0.0, {"500000.00", "500025.00", "500050.00", "500075.00", "500100.00"}},
      {"vertical, origin far above", true, 1.0e6, {"500000.00", "500025.00", "500050.00", "500075.00", "500100.00"}},
  };
  drawer().SetCentered(false);
  info.SetMaxValue(1.0e6);
  // 100 units of the million from 500000 on, four steps of 25: the origin 5000 strips away.
  ruler.GetAxis().SetZoom(1.0e4);
  ruler.GetAxis().SetOffset(0.5 / (1.0 - 1.0e-4));
  ruler.GetAxis().SetPositionsCount(40001);
  for (Case const& c : cases) {
    info.SetDefaultValue(c.defaultValue);
    drawer().SetOrientation(c.vertical ? CGUIRulerGraphics::kVertical : CGUIRulerGraphics::kHorizontal);
    std::vector<SLabel> const labels = c.vertical ? Draw(60, 101) : Draw(101, 20);
    // The pixel of each label's position (position 0 at the bottom edge of a vertical strip).
    std::map<int, std::string> inside;
    int farOutside = 0;  // more than a strip away: such a label never shows
    for (SLabel const& label : labels) {
      const int pixel = StripPixel(label, c.vertical);
      farOutside += pixel < -101 || pixel > 201 ? 1 : 0;
      if (pixel >= 0 && pixel <= 100)
        inside[pixel] = label.text;
    }
    EXPECT_EQ(farOutside, 0) << c.name;
    EXPECT_EQ(inside,
              (std::map<int, std::string>{
                  {0, c.inside[0]}, {25, c.inside[1]}, {50, c.inside[2]}, {75, c.inside[3]}, {100, c.inside[4]}}))
        << c.name;
    EXPECT_LE(labels.size(), 15u) << c.name << ": the labels of one strip on either side at most";
  }
  // A billion strips away, with an offset on a plain zoom: the same places.
  info.SetMaxValue(100.0);
  info.SetDefaultValue(0.0);
  ruler.GetAxis().SetZoom(2.0);
  ruler.GetAxis().SetOffset(1.0e9);
  ruler.GetAxis().SetPositionsCount(5);
  drawer().SetOrientation(CGUIRulerGraphics::kHorizontal);
  std::vector<SLabel> const labels = Draw(101, 20);
  std::set<int> inside;
  for (SLabel const& label : labels)
    if (StripPixel(label, false) >= 0 && StripPixel(label, false) <= 100)
      inside.insert(StripPixel(label, false));
  EXPECT_EQ(inside, (std::set<int>{0, 50, 100}));
  EXPECT_LE(labels.size(), 6u);
}

// More positions than pixels with the origin in the middle: labels on both sides, at most one
// per pixel.
TEST_F(Ruler, MorePositionsThanPixelsLabelBothSides)
{
  drawer().SetCentered(false);
  info.SetDefaultValue(50.0);
  ruler.GetAxis().SetPositionsCount(2000000000);
  std::vector<SLabel> const labels = Draw(101, 20);
  std::set<int> places;
  for (SLabel const& label : labels)
    places.insert(label.x);
  EXPECT_EQ(places.size(), labels.size()) << "one label per pixel";
  EXPECT_EQ(*places.begin(), 0);
  EXPECT_EQ(*places.rbegin(), 100);
  EXPECT_EQ(places.size(), 101u);
}

struct CCurve : Orchid::DataModel::Objects::CCaptureCurve
{
  CCurve()
  {
    info.XInfo().SetMaxValue(10.0);
    info.YInfo().SetMinValue(-20.0);
    info.YInfo().SetMaxValue(20.0);
  }
};

TEST(CurveRuler, FollowsTheCurveViewersAxes)
{
  CCurve curve;
  CGUIXCurveRuler x(curve);
  CGUIYCurveRuler y(curve);
  EXPECT_EQ(x.GetDrawer().GetOrientation(), CGUIRulerGraphics::kHorizontal);
  EXPECT_EQ(y.GetDrawer().GetOrientation(), CGUIRulerGraphics::kVertical);
  x.GetViewer().GetXConfig()->SetPositionsCount(3);
  y.GetViewer().GetYConfig()->SetPositionsCount(3);
  x.GetDrawer().SetSize(C2DSize(101, 20));
  y.GetDrawer().SetSize(C2DSize(40, 101));
  CDIBCanvas xs(101, 20), ys(40, 101);
  DrawWhole(x.GetDrawer(), xs.Surface());
  DrawWhole(y.GetDrawer(), ys.Surface());
  EXPECT_EQ(Texts(Labels(xs.Surface())), (std::vector<std::string>{"0.00", "5.00", "10.00"}));
  EXPECT_EQ(Texts(Labels(ys.Surface())), (std::vector<std::string>{"0.00", "20.00", "-20.00"}));
  EXPECT_FALSE(x.IsHitTestable());
}

}  // namespace
