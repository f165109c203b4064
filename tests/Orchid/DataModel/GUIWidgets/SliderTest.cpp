// The linear slider in a headless window: a press on the bar jumps, drags move the thumb with
// the pointer, the thumb press and Alt do not jump, the travel sets the pixel range and the
// arrow step, and every path is one balanced gesture. Also the film-strip meter's frames.
#include "Orchid/DataModel/GUIWidgets/GUIImageParamMeter.h"
#include "Orchid/DataModel/GUIWidgets/SkinLinearParamSlider.h"
#include "ParamWidgetTestSupport.h"

namespace {

using namespace ParamWidgetsTest;
using namespace Orchid::DataModel::GUIWidgets;

constexpr std::uint32_t kBar = 0xFF0000FFu;          // unselected: blue
constexpr std::uint32_t kFilled = 0xFFFF0000u;       // selected: red
constexpr std::uint32_t kThumbColour = 0xFF00FF00u;  // green

class SliderTest : public CHostedWidgetTest
{
public:
  // A horizontal bar of `length` x 8 with margins of 5, an 11 x 20 thumb centred on it.
  void Make(int length, int margin = 5)
  {
    slider = new CSkinLinearParamSlider(&param);
    slider->SetHorizontal(true);
    CSkinParamLinearSliderGraphics& g = slider->GetSliderGraphics();
    g.SetMarginBefore(margin);
    g.SetMarginAfter(margin);
    for (int slot = 0; slot < CSkinParamLinearSliderGraphics::kStateSlots; ++slot) {
      Keep(g.GetBar().GetUnselected(), slot, SolidImage(C2DSize(length, 8), kBar));
      Keep(g.GetBar().GetSelected(), slot, SolidImage(C2DSize(length, 8), kFilled));
      Keep(g.GetThumbCatalog(), slot, SolidImage(C2DSize(11, 20), kThumbColour));
    }
    g.FitSizeToImages();
    Host(slider);
    Input().MoveTo(290, 5);
  }
  void Keep(Orchid::Graphics::CImageCatalog& catalog, int slot, std::unique_ptr<Orchid::Graphics::ISharedImage> image)
  {
    catalog.SetNormalImage(slot, image.get(), nullptr);
    images.push_back(std::move(image));
  }
  void Start(double value)
  {
    param.SetValue(value);
    param.Clear();
  }
  // The point of the slider at x along the bar, on the bar's middle row.
  C2DPoint OnBar(int x) const
  {
    const C2DPoint origin = slider->GetSliderGraphics().GetBarOrigin();
    return At(origin.x + x, origin.y + 4);
  }
  int ThumbHotSpot() const { return slider->GetSliderGraphics().GetThumbPosition().x + 5; }

  CSkinLinearParamSlider* slider = nullptr;
  std::vector<std::unique_ptr<Orchid::Graphics::ISharedImage>> images;
};

TEST_F(SliderTest, APressOnTheBarJumpsAndTheDragFollowsFromThere)
{
  Make(210);  // travel 200
  EXPECT_DOUBLE_EQ(slider->GetMouseControl().GetPixelRange(), 200.0);
  CInjectedInput input = Input();
  const C2DPoint press = OnBar(5 + 50);
  input.MoveTo(press.x, press.y);
  input.Press(press.x, press.y);
  EXPECT_NEAR(param.GetValue(), 2.5, 1e-9);
  // One pixel of travel per pixel: 40 pixels further is 0.2 of the range.
  input.MoveTo(press.x + 40, press.y);
  EXPECT_NEAR(param.GetValue(), 4.5, 1e-9);
  // The thumb's hot spot is under the pointer, within the pixel of rounding.
  EXPECT_NEAR(ThumbHotSpot(), 5 + 90, 1);
  EXPECT_EQ(Pixel(ThumbHotSpot(), 2), RGB(0, 255, 0));
  input.Release(press.x + 40, press.y);
  EXPECT_EQ(param.Begins(), 1) << param.Joined();
  EXPECT_TRUE(param.IsBalanced()) << param.Joined();
  // Filled from the start to the thumb, the bar beyond it.
  EXPECT_EQ(Pixel(slider->GetSliderGraphics().GetBarOrigin().x + 30, 10), RGB(255, 0, 0));
  EXPECT_EQ(Pixel(slider->GetSliderGraphics().GetBarOrigin().x + 150, 10), RGB(0, 0, 255));
}

// A press on the bar while an arrow key is held: the key's release does not end the jump's
// gesture, so the drag after it still writes inside one.
TEST_F(SliderTest, AJumpWhileAKeyIsHeldKeepsItsOwnGesture)
{
  Make(210);
  slider->SetFocus(true);
  PumpMessages();
  PlatformKeyDown(VK_RIGHT);
  PumpMessages();
  CInjectedInput input = Input();
  const C2DPoint press = OnBar(5 + 50);
  input.MoveTo(press.x, press.y);
  input.Press(press.x, press.y);
  PlatformKeyUp(VK_RIGHT);
  PumpMessages();
  input.MoveTo(press.x + 40, press.y);
  input.Release(press.x + 40, press.y);
  EXPECT_NEAR(param.GetValue(), 4.5, 1e-9);
  EXPECT_EQ(param.WritesOutsideGestures(), 0) << param.Joined();
  EXPECT_TRUE(param.IsBalanced()) << param.Joined();
}

TEST_F(SliderTest, APressOnTheThumbOrWithAltDoesNotJump)
{
  struct Case
  {
    char const* name;
    bool onThumb;
    bool alt;
    double expected;
  } const cases[] = {
      {"press on the thumb", true, false, 5.0},
      {"Alt on the bar resets to the default", false, true, 2.5},
  };
  for (Case const& c : cases) {
    Make(210);
    Start(5.0);
    const int x = c.onThumb ? ThumbHotSpot() : 20;
    const C2DPoint press = At(x, 10);
    {
      std::unique_ptr<CHeldKey> alt(c.alt ? new CHeldKey(VK_MENU) : nullptr);
      Input().Click(press.x, press.y);
    }
    EXPECT_NEAR(param.GetValue(), c.expected, 1e-9) << c.name;
    EXPECT_TRUE(param.IsBalanced()) << c.name << ": " << param.Joined();
    adapter.reset();
  }
}

TEST_F(SliderTest, ABarWithoutTravelJumpsToZero)
{
  Make(40, 20);  // margins fill the bar; the thumb stands over its middle
  Start(5.0);
  const C2DPoint press = OnBar(3);
  Input().Click(press.x, press.y);
  EXPECT_DOUBLE_EQ(param.GetValue(), 0.0);
  EXPECT_TRUE(param.IsBalanced());
}

TEST_F(SliderTest, TheTravelSetsTheArrowStep)
{
  Make(100, 0);
  // Thumb centre 5 over margins of 0: 5 pixels of overhang at each end.
  slider->SetSize(C2DSize(310, 20));
  EXPECT_EQ(slider->GetSliderGraphics().GetBar().GetSize().width, 300);
  EXPECT_DOUBLE_EQ(slider->GetKeyboardControl().GetStepsPerRange(), 300.0);
  // Focus with a press on the thumb, then one arrow step.
  const C2DPoint thumb = At(ThumbHotSpot(), 10);
  Input().Click(thumb.x, thumb.y);
  ASSERT_TRUE(slider->HasFocus());
  param.Clear();
  Input().PressKey(VK_RIGHT);
  EXPECT_NEAR(param.GetValue(), 10.0 / 300.0, 1e-9);
  EXPECT_TRUE(param.IsBalanced()) << param.Joined();
}

TEST_F(SliderTest, DestroyedMidDragEndsTheGesture)
{
  Make(210);
  CInjectedInput input = Input();
  const C2DPoint press = OnBar(60);
  input.Press(press.x, press.y);
  input.MoveTo(press.x + 10, press.y);
  EXPECT_FALSE(param.IsBalanced());
  DestroyHosted();
  EXPECT_TRUE(param.IsBalanced()) << param.Joined();
  PlatformResetInput();
}

class FilmStripMeterTest : public CHostedWidgetTest
{
public:
  void Make(int frames)
  {
    meter = new CGUIImageParamMeter(&param);
    meter->GetMeterGraphics().SetFramesCount(frames);
    strips.Fill(meter->GetMeterGraphics().GetCatalog(), C2DSize(16, 16), frames);
    meter->GetMeterGraphics().FitSizeToImages();
    Host(meter);
  }
  CGUIImageParamMeter* meter = nullptr;
  CStrips strips;
};

TEST_F(FilmStripMeterTest, ShowsTheFrameOfThePosition)
{
  Make(3);
  struct Case
  {
    double value;
    int frame;
  } const cases[] = {{0.0, 0}, {2.499, 0}, {2.5, 1}, {7.499, 1}, {7.5, 2}, {10.0, 2}};
  for (Case const& c : cases) {
    param.SetValue(c.value);
    EXPECT_EQ(meter->GetMeterGraphics().GetFrame(), c.frame) << c.value;
    EXPECT_EQ(Pixel(8, 8), FrameColour(c.frame, 1)) << c.value;
  }
  EXPECT_FALSE(meter->IsHitTestable());
  // Disabled: the strip of slot 0.
  meter->SetEnabled(false);
  EXPECT_EQ(Pixel(8, 8), FrameColour(2, 0));
  // Read-only: a drag writes nothing.
  param.Clear();
  Input().Drag(At(8, 8), At(8, 0), 3);
  EXPECT_TRUE(param.Log().empty()) << param.Joined();
}

}  // namespace
