// The surface colour map: cell counts, where cell (0, 0) lands, the colours of the corners and of
// values beyond the z range, redraws on every setting, and the bounds on skin-given counts.
#include "Orchid/DataModel/GUIWidgets/GUISurfaceColorMap.h"
#include "Orchid/DataModel/Objects/CaptureSurface.h"
#include "GraphTestSupport.h"
#include "tests/Support/GUI/Counters.h"

#include <gtest/gtest.h>

namespace {

using namespace GUIWidgetsTest;
using Orchid::Core::C2DSize;
using Orchid::DataModel::GUIWidgets::CGUISurfaceColorMap;
using Orchid::DataModel::GUIWidgets::CGUISurfaceColorMapDrawer;
using Orchid::Graphics::CRGBColor;
using Orchid::GUI::Testing::CNotificationCounter;
using Orchid::GUI::Testing::CRectCounter;

// z = f(x, y) over x, y and z in 0..1; counts its evaluations.
struct CSurface : Orchid::DataModel::Objects::CCaptureSurface
{
  explicit CSurface(std::function<double(double, double)> f)
  {
    info.XInfo().SetMaxValue(1.0);
    info.YInfo().SetMaxValue(1.0);
    info.ZInfo().SetMaxValue(1.0);
    Set(std::move(f));
  }
  void Set(std::function<double(double, double)> f)
  {
    // The stored lambda keeps its own copy of f but a raw pointer to this CSurface, so the object
    // must stay where it was built: the lambda of a copy would count into the original.
    SetValue(CLambdaSurface([this, f](double x, double y) {
      ++evaluations;
      return f(x, y);
    }));
  }
  int evaluations = 0;
};

class ColorMap : public ::testing::Test
{
protected:
  // The surface is declared before the map, so it exists when the map is given it and is destroyed
  // after the map. The default function is the mean of x and y: 0 at (0, 0), 1 at (1, 1), a half
  // at the other two corners.
  ColorMap() : surface([](double x, double y) { return (x + y) / 2.0; }), map(surface)
  {
    // Black to pure blue leaves blue as the one channel that varies, so BlueOf reads a cell's
    // place in the z range as 0 to 255.
    drawer().SetLowColor(CRGBColor(0, 0, 0));
    drawer().SetHighColor(CRGBColor(0, 0, 255));
  }
  CGUISurfaceColorMapDrawer& drawer() { return map.GetDrawer(); }
  std::unique_ptr<CDIBCanvas> Draw(int w, int h)
  {
    drawer().SetSize(C2DSize(w, h));
    auto canvas = std::make_unique<CDIBCanvas>(w, h);
    // Zeroed after the resize and just before the drawing, so the count covers this one drawing.
    surface.evaluations = 0;
    DrawWhole(drawer(), canvas->Surface());
    return canvas;
  }
  static int BlueOf(CDIBCanvas& canvas, int x, int y) { return Blue(canvas.Pixel(x, y)); }

  CSurface surface;
  CGUISurfaceColorMap map;
};

TEST_F(ColorMap, CornerCellsTakeTheLowAndHighColours)
{
  // 65 x 33 cells: steps of 1/64 and 1/32 add up to exactly 1 at the far corner.
  auto canvas = Draw(65, 33);
  // The mask drops the top byte, which is not part of the colour. y grows upwards, so y = 0 is the
  // last pixel row, 32.
  EXPECT_EQ(canvas->Pixel(0, 32) & 0xFFFFFFu, 0x000000u);  // (0, 0) bottom-left: low
  EXPECT_EQ(canvas->Pixel(64, 0) & 0xFFFFFFu, 0x0000FFu);  // (1, 1) top-right: high
  // One evaluation a cell and, at the default rate, one cell a pixel: 2145 in all.
  EXPECT_EQ(surface.evaluations, 65 * 33);
  EXPECT_FALSE(drawer().IsTransparent());
  EXPECT_FALSE(map.IsHitTestable());
}

TEST_F(ColorMap, HalfRateComputesHalfTheCellsAndStretchesThem)
{
  // The value depends on x alone, so along a row only a change of cell can change the blue.
  surface.Set([](double x, double) { return x; });
  drawer().SetSampleRate(0.5f);
  auto canvas = Draw(200, 100);
  EXPECT_EQ(drawer().GetCellCounts(), C2DSize(100, 50));
  // 5000 evaluations where one for each pixel would take 20000.
  EXPECT_EQ(surface.evaluations, 100 * 50);
  // Each cell covers two columns.
  for (int cell : {10, 50, 90})
    EXPECT_EQ(BlueOf(*canvas, 2 * cell, 40), BlueOf(*canvas, 2 * cell + 1, 40)) << cell;
  EXPECT_LT(BlueOf(*canvas, 20, 40), BlueOf(*canvas, 180, 40));
}

TEST_F(ColorMap, ThreeVisiblePositionsGiveThreeBandsAcross)
{
  surface.Set([](double x, double y) { return 0.5 * x + 0.5 * y; });
  // A positions count replaces the pixel-based count on its own axis only: x drops from 90 cells
  // to 3, y keeps one for each of its 60 rows.
  map.GetViewer().GetXConfig()->SetPositionsCount(3);
  auto canvas = Draw(90, 60);
  EXPECT_EQ(drawer().GetCellCounts(), C2DSize(3, 60));
  // Flat across each band, a full gradient down each.
  for (int y : {5, 30, 55})
    for (int band = 0; band < 3; ++band)
      EXPECT_EQ(BlueOf(*canvas, band * 30 + 5, y), BlueOf(*canvas, band * 30 + 25, y)) << band << " row " << y;
  EXPECT_LT(BlueOf(*canvas, 15, 5), BlueOf(*canvas, 45, 5));
  // Row 5 is near the top, where y is high, so it is bluer than row 55 in the same band.
  EXPECT_GT(BlueOf(*canvas, 45, 5), BlueOf(*canvas, 45, 55));
}

TEST_F(ColorMap, ValueRisingWithYAndValuesBeyondTheRange)
{
  surface.Set([](double, double y) { return y; });
  auto rising = Draw(20, 40);
  EXPECT_EQ(BlueOf(*rising, 10, 39), 0);
  EXPECT_EQ(BlueOf(*rising, 10, 0), 255);
  // The z range ends at 1, so 7.5 must give exactly the high colour and the -3 below exactly the
  // low one, with no wrap in the channel.
  surface.Set([](double, double) { return 7.5; });
  auto above = Draw(20, 40);
  EXPECT_EQ(above->Pixel(3, 3) & 0xFFFFFFu, 0x0000FFu);
  surface.Set([](double, double) { return -3.0; });
  auto below = Draw(20, 40);
  EXPECT_EQ(below->Pixel(3, 3) & 0xFFFFFFu, 0x000000u);
}

// The colour and sample-rate setters redraw the map: a change after construction shows.
TEST_F(ColorMap, SettersAfterConstructionRedraw)
{
  // Sized before the listeners are attached, so the resize adds nothing to either count.
  drawer().SetSize(C2DSize(16, 16));
  CRectCounter redraws;
  CNotificationCounter settings(drawer().GetSettingsEvents());
  drawer().GetRedrawEvents().AddListener(&redraws);
  struct Step
  {
    char const* name;
    std::function<void()> set;
    int redraws;
  } const steps[] = {
      {"same low colour", [&] { drawer().SetLowColor(CRGBColor(0, 0, 0)); }, 0},
      {"new low colour", [&] { drawer().SetLowColor(CRGBColor(255, 0, 0)); }, 1},
      {"new high colour", [&] { drawer().SetHighColor(CRGBColor(0, 255, 0)); }, 1},
      {"same high colour", [&] { drawer().SetHighColor(CRGBColor(0, 255, 0)); }, 0},
      {"sample rate", [&] { drawer().SetSampleRate(0.5f); }, 1},
      {"same sample rate", [&] { drawer().SetSampleRate(0.5f); }, 0},
      {"surface changes", [&] { surface.Set([](double, double) { return 0.0; }); }, 1},
  };
  for (Step const& step : steps) {
    const int before = redraws.count;
    step.set();
    EXPECT_EQ(redraws.count - before, step.redraws) << step.name;
  }
  // The two new colours and the new rate. The surface change redraws but is no setting, and
  // setting an equal value notifies nobody.
  EXPECT_EQ(settings.count, 3);
  auto canvas = Draw(16, 16);
  // The last step made the surface 0 everywhere, so the whole map shows the low colour, by now
  // red.
  EXPECT_EQ(canvas->Pixel(8, 8) & 0xFFFFFFu, 0xFF0000u);
  // The counter is a local and the drawer belongs to the fixture, which outlives it, so the
  // listener must come off here.
  drawer().GetRedrawEvents().RemoveListener(&redraws);
}

TEST_F(ColorMap, SkinGivenCountsAreClamped)
{
  struct Case
  {
    // Too large a rate falls to the maximum, NaN and negatives become 0, and a rate within the
    // bounds is kept as given.
    float given, kept;
  } const rates[] = {{1e6f, CGUISurfaceColorMapDrawer::kMaxSampleRate}, {NAN, 0.0f}, {-1.0f, 0.0f}, {2.0f, 2.0f}};
  for (Case const& c : rates) {
    drawer().SetSampleRate(c.given);
    EXPECT_EQ(drawer().GetSampleRate(), c.kept) << c.given;
  }
  // Unbounded, this would ask for 16000 x 16000 cells, 256 million. The limit on the product must
  // cut both axes alike, hence the equal width and height below.
  drawer().SetSampleRate(16.0f);
  drawer().SetSize(C2DSize(1000, 1000));
  C2DSize cells = drawer().GetCellCounts();
  // Widened before multiplying, so the product cannot overflow an int and pass by accident.
  EXPECT_LE(static_cast<long long>(cells.width) * cells.height, CGUISurfaceColorMapDrawer::kMaxCells);
  EXPECT_EQ(cells.width, cells.height);

  // A huge count on x is cut by the limit for one axis, while y still follows the 40 pixel rows.
  map.GetViewer().GetXConfig()->SetPositionsCount(2000000000);
  drawer().SetSampleRate(1.0f);
  auto canvas = Draw(50, 40);
  cells = drawer().GetCellCounts();
  EXPECT_EQ(cells.height, 40);
  EXPECT_LE(cells.width, CGUISurfaceColorMapDrawer::kMaxCellsPerAxis);
  EXPECT_EQ(surface.evaluations, cells.width * cells.height);
}

TEST_F(ColorMap, ExtraPixelsFollowZoomAndSize)
{
  drawer().SetSize(C2DSize(80, 60));
  CNotificationCounter changes(drawer().GetChangedEvents());
  map.GetViewer().GetXConfig()->SetZoom(2.0);
  map.GetViewer().GetYConfig()->SetZoom(4.0);
  drawer().SetSize(C2DSize(40, 60));
  // One change for each zoom and one for the resize; the first SetSize came before the counter.
  EXPECT_EQ(changes.count, 3);
  // The extra pixels are size times (zoom - 1): 40 x 1 = 40 across and 60 x 3 = 180 down.
  EXPECT_EQ(drawer().GetXExtraPixels(), 40.0);
  EXPECT_EQ(drawer().GetYExtraPixels(), 180.0);
}

}  // namespace
