// The linear meter: the bar's four pieces for the position, margins, orientation and reverse,
// the thumb's place and the preferred size, state images, hit testing and redraws.
#include "Orchid/DataModel/GUIWidgets/GUIImageParamLinearMeter.h"
#include "Orchid/DataModel/Objects/CaptureParam.h"
#include "Orchid/GUI/LightWidgets/LightWidgetAdapter.h"
#include "GraphTestSupport.h"
#include "tests/Support/GUI/Counters.h"
#include "tests/Support/GUI/HostWindow.h"
#include "tests/Support/GUI/TestGraphics.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using namespace GUIWidgetsTest;
using Orchid::Core::C2DPoint;
using Orchid::Core::C2DSize;
using Orchid::DataModel::GUIWidgets::CGUIImageParamLinearMeter;
using Orchid::DataModel::GUIWidgets::CGUIImageParamLinearMeterGraphics;
using Orchid::GUI::Testing::SolidImage;

constexpr std::uint32_t kUnselected = 0xFF0000FFu;  // blue
constexpr std::uint32_t kSelected = 0xFFFF0000u;    // red
constexpr std::uint32_t kDisabledSelected = 0xFF808080u;
constexpr std::uint32_t kThumb = 0xFF00FF00u;  // green

struct CParam : Orchid::DataModel::Objects::CCaptureParam
{
  CParam()
  {
    info.SetMinValue(0.0);
    info.SetMaxValue(1.0);
  }
};

class LinearMeter : public ::testing::Test
{
protected:
  LinearMeter() : meter(&param) {}
  CGUIImageParamLinearMeterGraphics& graphics() { return meter.GetMeterGraphics(); }
  // Bar images of length x thickness along the orientation, and optionally a thumb.
  void Images(bool horizontal, int length, int thickness, C2DSize thumb = C2DSize(0, 0))
  {
    const C2DSize bar = horizontal ? C2DSize(length, thickness) : C2DSize(thickness, length);
    graphics().SetHorizontal(horizontal);
    Keep(graphics().GetBar().GetUnselected(), 1, SolidImage(bar, kUnselected));
    Keep(graphics().GetBar().GetSelected(), 1, SolidImage(bar, kSelected));
    Keep(graphics().GetBar().GetUnselected(), 0, SolidImage(bar, kUnselected));
    Keep(graphics().GetBar().GetSelected(), 0, SolidImage(bar, kDisabledSelected));
    if (thumb.width > 0)
      Keep(graphics().GetThumbCatalog(), 1, SolidImage(thumb, kThumb));
    graphics().FitSizeToImages();
  }
  void Keep(Orchid::Graphics::CImageCatalog& catalog, int slot, std::unique_ptr<Orchid::Graphics::ISharedImage> image)
  {
    catalog.SetNormalImage(slot, image.get(), nullptr);
    images.push_back(std::move(image));
  }
  // One letter per pixel along a line: S selected, U unselected, T thumb, D disabled, . other.
  std::string Strip(bool horizontal, int at, int length)
  {
    const C2DSize size = graphics().GetSize();
    CDIBCanvas canvas(size.width, size.height, 0xFFFFFFFFu);
    DrawWhole(graphics(), canvas.Surface());
    std::string strip;
    for (int i = 0; i < length; ++i) {
      const std::uint32_t p = horizontal ? canvas.Pixel(i, at) : canvas.Pixel(at, i);
      strip += p == kSelected ? 'S' : p == kUnselected ? 'U' : p == kThumb ? 'T' : p == kDisabledSelected ? 'D' : '.';
    }
    return strip;
  }
  static std::string Run(char c, int n) { return std::string(static_cast<std::size_t>(n), c); }

  CParam param;
  CGUIImageParamLinearMeter meter;
  std::vector<std::unique_ptr<Orchid::Graphics::ISharedImage>> images;
};

TEST_F(LinearMeter, HorizontalBarPiecesFollowThePosition)
{
  Images(true, 100, 8);
  graphics().SetMarginBefore(10);
  graphics().SetMarginAfter(10);
  struct Case
  {
    double value;
    std::string strip;
  } const cases[] = {
      // Start margin selected once the position leaves 0; end margin only at exactly 1.
      {0.5, Run('S', 10) + Run('S', 40) + Run('U', 40) + Run('U', 10)},
      {0.0, Run('U', 100)},
      {1.0, Run('S', 100)},
      {0.25, Run('S', 30) + Run('U', 70)},
  };
  for (Case const& c : cases) {
    param.SetValue(c.value);
    EXPECT_EQ(Strip(true, 4, 100), c.strip) << c.value;
  }
}

TEST_F(LinearMeter, VerticalBarFillsFromTheBottom)
{
  Images(false, 100, 8);
  graphics().SetMarginBefore(10);
  graphics().SetMarginAfter(10);
  param.SetValue(0.25);
  // Top margin, rest of 60, fill of 20, bottom margin.
  EXPECT_EQ(Strip(false, 4, 100), Run('U', 10) + Run('U', 60) + Run('S', 20) + Run('S', 10));
  param.SetValue(0.999);
  EXPECT_EQ(Strip(false, 4, 100).substr(0, 10), Run('U', 10));
  param.SetValue(1.0);
  EXPECT_EQ(Strip(false, 4, 100), Run('S', 100));
}

TEST_F(LinearMeter, ReversedViewerExchangesTheImages)
{
  Images(true, 100, 8);
  graphics().SetMarginBefore(10);
  graphics().SetMarginAfter(10);
  param.SetValue(0.25);
  meter.GetViewer().SetReverse(true);
  // Position 0.75: the unselected image fills from the position-0 end.
  EXPECT_EQ(Strip(true, 4, 100), Run('U', 70) + Run('S', 30));
}

TEST_F(LinearMeter, ThumbWidensThePreferredSizeAndRidesOnTheBar)
{
  Images(true, 100, 8, C2DSize(11, 12));
  graphics().SetMarginBefore(2);
  graphics().SetMarginAfter(5);
  graphics().FitSizeToImages();
  // Centre 5: 3 pixels beyond the 2-pixel margin at the start, none at the end.
  EXPECT_EQ(graphics().GetPreferredSize(), C2DSize(103, 12));
  EXPECT_EQ(graphics().GetSize(), C2DSize(103, 12));
  EXPECT_EQ(graphics().GetBarOrigin(), C2DPoint(3, 2));
  param.SetValue(0.0);
  EXPECT_EQ(graphics().GetThumbPosition(), C2DPoint(0, 0));  // hot spot on the travel's start
  param.SetValue(1.0);
  // Hot spot on the travel's last pixel: bar x 2 + 92, in the drawing 3 + 94 = 97.
  EXPECT_EQ(graphics().GetThumbPosition().x + 5, 97);
  param.SetValue(0.5);
  const std::string strip = Strip(true, 6, 103);
  EXPECT_EQ(strip.substr(0, 3), "...");
  EXPECT_EQ(strip.substr(3, 2), "SS");
  EXPECT_NE(strip.find(Run('T', 11)), std::string::npos);
  EXPECT_TRUE(graphics().IsTransparent());
  EXPECT_TRUE(graphics().HitTest(C2DPoint(50, 0)));  // the thumb stands out of the bar there
  EXPECT_FALSE(graphics().HitTest(C2DPoint(1, 0)));
}

TEST_F(LinearMeter, SizeSetsTheBarsLengthAndKeepsItsThickness)
{
  Images(true, 100, 8, C2DSize(11, 8));
  graphics().SetSize(C2DSize(210, 8));
  EXPECT_EQ(graphics().GetBar().GetSize(), C2DSize(200, 8));  // overhangs of 5 at each end
  graphics().SetSize(C2DSize(4, 8));
  EXPECT_EQ(graphics().GetBar().GetSize(), C2DSize(0, 8));
}

TEST_F(LinearMeter, DisabledWidgetShowsSlotZero)
{
  Images(true, 40, 4);
  param.SetValue(1.0);
  EXPECT_EQ(Strip(true, 2, 40), Run('S', 40));
  meter.SetEnabled(false);
  EXPECT_EQ(graphics().GetBar().GetImageIndex(), 0);
  EXPECT_EQ(Strip(true, 2, 40), Run('D', 40));
}

TEST_F(LinearMeter, ValueChangesRedrawAndTheMeterTakesNoMouse)
{
  Images(true, 40, 4);
  Orchid::GUI::Testing::CRectCounter redraws;
  graphics().GetRedrawEvents().AddListener(&redraws);
  param.SetValue(0.5);
  EXPECT_GE(redraws.count, 1);
  EXPECT_FLOAT_EQ(graphics().GetBar().GetRatio(), 0.5f);
  EXPECT_FALSE(meter.IsHitTestable());
  EXPECT_FALSE(graphics().IsTransparent());  // two opaque images and no thumb overhang
  graphics().GetRedrawEvents().RemoveListener(&redraws);
}

// In a window: the bar shows the value.
class HostedLinearMeter : public Orchid::GUI::Testing::CHostWindowTest
{};

TEST_F(HostedLinearMeter, ShowsTheValueInAWindow)
{
  CParam param;
  auto* meter = new CGUIImageParamLinearMeter(&param);
  auto unselected = SolidImage(C2DSize(60, 10), kUnselected);
  auto selected = SolidImage(C2DSize(60, 10), kSelected);
  meter->GetMeterGraphics().SetHorizontal(true);
  meter->GetMeterGraphics().GetBar().GetUnselected().SetNormalImage(1, unselected.get(), nullptr);
  meter->GetMeterGraphics().GetBar().GetSelected().SetNormalImage(1, selected.get(), nullptr);
  meter->GetMeterGraphics().FitSizeToImages();
  Orchid::GUI::CLightWidgetAdapter adapter(meter);
  ASSERT_TRUE(adapter.Create(host.GetWidget()));
  param.SetValue(0.5);
  Orchid::GUI::Testing::PumpMessages();
  EXPECT_EQ(Orchid::GUI::Testing::PixelOf(adapter.GetHandle(), 10, 5), RGB(255, 0, 0));
  EXPECT_EQ(Orchid::GUI::Testing::PixelOf(adapter.GetHandle(), 50, 5), RGB(0, 0, 255));
  param.SetValue(1.0);
  Orchid::GUI::Testing::PumpMessages();
  EXPECT_EQ(Orchid::GUI::Testing::PixelOf(adapter.GetHandle(), 50, 5), RGB(255, 0, 0));
}

}  // namespace
