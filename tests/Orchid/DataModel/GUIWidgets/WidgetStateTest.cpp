// The looks derived from enabled, pushed, hover and focus, and the image drawing that follows them.
#include "Orchid/DataModel/GUIWidgets/PushableImageWidgetGraphics.h"
#include "Orchid/DataModel/GUIWidgets/WidgetState.h"
#include "Orchid/Graphics/IDrawSurface.h"
#include "WidgetTestSupport.h"

#include <gtest/gtest.h>

namespace {

using namespace Orchid::DataModel::GUIWidgets;
using namespace GUIWidgetsTest;
using Orchid::Core::C2DPoint;
using Orchid::Core::C2DRectangle;
using Orchid::Core::C2DSize;

// One row of the truth table: the four inputs and the look they must give. The rows fill it by
// position, and four bools in a row convert silently, so reordering the fields would change what
// each row means without a compile error.
struct Facts
{
  bool enabled;
  bool pushed;
  bool hover;
  bool focus;
  PushableWidget::EStateValue expected;
};

TEST(PushableWidgetState, PriorityOfTheFourFacts)
{
  // The rows fix the order disabled, pushed, hover, focus, normal. The row with all four set must
  // give Pushed, and the one with only pushed cleared must give Hover, so each stronger fact is
  // tried against the weaker ones.
  const Facts cases[] = {
      {true, false, false, false, PushableWidget::Normal}, {true, false, false, true, PushableWidget::Focus},
      {true, false, true, false, PushableWidget::Hover},   {true, false, true, true, PushableWidget::Hover},
      {true, true, false, false, PushableWidget::Pushed},  {true, true, true, true, PushableWidget::Pushed},
      {false, true, true, true, PushableWidget::Disabled}, {false, false, false, false, PushableWidget::Disabled},
  };
  for (Facts const& c : cases) {
    // A new widget and state for each row keep one case from leaking into the next. The widget is
    // declared first so that the state listening to it is destroyed before it.
    CStateWidget widget;
    CPushableWidgetState state(&widget);
    widget.SetEnabled(c.enabled);
    widget.Hover(c.hover);
    widget.Focus(c.focus);
    state.SetPushed(c.pushed);
    EXPECT_EQ(state.GetValue(), c.expected)
        << "enabled " << c.enabled << " pushed " << c.pushed << " hover " << c.hover << " focus " << c.focus;
    // The pushed fact is kept apart from the look: a disabled widget can report IsPushed() while
    // its value is Disabled.
    EXPECT_EQ(state.IsPushed(), c.pushed);
  }
}

TEST(PushableWidgetState, FollowsTheWidgetThroughASequence)
{
  CStateWidget widget;
  widget.SetEnabled(false);
  CPushableWidgetState state(&widget);
  EXPECT_EQ(state.GetValue(), PushableWidget::Disabled);  // computed at construction

  state.SetPushed(true);
  EXPECT_EQ(state.GetValue(), PushableWidget::Disabled);
  // Pushed was set while disabled and had no visible effect. Enabling must bring it out without a
  // second SetPushed.
  widget.SetEnabled(true);
  EXPECT_EQ(state.GetValue(), PushableWidget::Pushed);

  widget.Hover(true);
  EXPECT_EQ(state.GetValue(), PushableWidget::Pushed);
  state.SetPushed(false);
  EXPECT_EQ(state.GetValue(), PushableWidget::Hover);
  // Focus is set while hover still hides it, so leaving has to uncover Focus and not fall back to
  // Normal.
  widget.Focus(true);
  widget.Hover(false);
  EXPECT_EQ(state.GetValue(), PushableWidget::Focus);
  widget.Focus(false);
  EXPECT_EQ(state.GetValue(), PushableWidget::Normal);
}

TEST(PushableWidgetState, NotifiesOnlyOnChange)
{
  CStateWidget widget;
  CPushableWidgetState state(&widget);
  // Attached after construction, so the first computation of the value is not counted.
  CNotificationCounter changes(*state.GetValueChangedEvents());

  state.Update();
  state.Update();
  state.SetPushed(false);
  EXPECT_EQ(changes.count, 0);
  state.SetPushed(true);
  EXPECT_EQ(changes.count, 1);
  widget.Hover(true);  // still pushed: no new look
  EXPECT_EQ(changes.count, 1);
  // The hover set while pushed shows now: the value goes from Pushed to Hover, which is the second
  // change.
  state.SetPushed(false);
  EXPECT_EQ(changes.count, 2);
  state.GetValueChangedEvents()->RemoveListener(&changes);
}

TEST(PushableWidgetState, StopsListeningWhenDestroyed)
{
  CStateWidget widget;
  {
    // The inner scope ends the state while the widget lives on, the reverse of the usual order in
    // these tests.
    CPushableWidgetState state(&widget);
  }
  widget.SetEnabled(false);  // would reach a destroyed listener under the sanitizer
  widget.Hover(true);
  EXPECT_FALSE(widget.IsEnabled());
}

TEST(InactiveWidgetState, ActiveWhileEnabled)
{
  CStateWidget widget;
  widget.SetEnabled(false);
  CInactiveWidgetState state(&widget);
  EXPECT_EQ(state.GetValue(), InactiveWidget::Inactive);
  // Attached while the value is Inactive, so the count of 1 at the end is the enabling alone;
  // hover adds nothing to it.
  CNotificationCounter changes(*state.GetValueChangedEvents());
  widget.SetEnabled(true);
  EXPECT_EQ(state.GetValue(), InactiveWidget::Active);
  widget.Hover(true);
  EXPECT_EQ(state.GetValue(), InactiveWidget::Active);
  EXPECT_EQ(changes.count, 1);
  state.GetValueChangedEvents()->RemoveListener(&changes);
}

// A widget, its state and an image drawing over it, with one colour per look.
class PushableImageGraphics : public ::testing::Test
{
protected:
  // Indexed by the PushableWidget look. The values must stay distinct, or a drawing of the wrong
  // slot would pass.
  static constexpr std::uint32_t kColours[5] = {0xFF101010u, 0xFF202020u, 0xFF303030u, 0xFF404040u, 0xFF505050u};

  PushableImageGraphics()
      : state(&widget), graphics(&state), target(32, C2DSize(4, 4)), surface(target.CreateSurface(nullptr))
  {
    target.Clear();
  }

  void FillAllSlots()
  {
    for (int i = 0; i < 5; ++i) {
      auto image = SolidImage(C2DSize(4, 4), kColours[i]);
      graphics.GetCatalog().SetNormalImage(i, image.get(), nullptr);
    }
    // The fit comes after the images because it measures what the slots hold; with empty slots the
    // size would be 0 x 0.
    graphics.FitSizeToImage();
  }

  // Clears the target before drawing, so a look without an image reads as 0 and not as the colour
  // of the previous call.
  std::uint32_t Drawn()
  {
    target.Clear();
    graphics.Draw(*surface, nullptr);
    return PixelAt(target, 2, 2);
  }

  // The order of these members matters: each one is built from those above it, and destruction
  // runs backwards, so the surface goes before its bitmap and the state before its widget.
  CStateWidget widget;
  CPushableWidgetState state;
  CPushableImageWidgetGraphics graphics;
  Orchid::Graphics::CDIBBitmap target;
  std::unique_ptr<Orchid::Graphics::IDrawSurface> surface;
};

// Before C++17 a static constexpr array indexed at run time needs this definition to link.
constexpr std::uint32_t PushableImageGraphics::kColours[5];

TEST_F(PushableImageGraphics, DrawsTheImageOfTheCurrentLook)
{
  FillAllSlots();
  EXPECT_EQ(graphics.GetCatalog().GetCount(), 5);
  EXPECT_EQ(Drawn() & 0xFFFFFFu, kColours[PushableWidget::Normal] & 0xFFFFFFu);

  widget.Hover(true);
  EXPECT_EQ(Drawn() & 0xFFFFFFu, kColours[PushableWidget::Hover] & 0xFFFFFFu);
  state.SetPushed(true);
  EXPECT_EQ(Drawn() & 0xFFFFFFu, kColours[PushableWidget::Pushed] & 0xFFFFFFu);
  widget.SetEnabled(false);
  EXPECT_EQ(Drawn() & 0xFFFFFFu, kColours[PushableWidget::Disabled] & 0xFFFFFFu);
  // The state is still pushed and hovered here. Both have to be cleared before focus can show.
  widget.SetEnabled(true);
  state.SetPushed(false);
  widget.Hover(false);
  widget.Focus(true);
  EXPECT_EQ(Drawn() & 0xFFFFFFu, kColours[PushableWidget::Focus] & 0xFFFFFFu);
  EXPECT_TRUE(graphics.HitTest(C2DPoint(3, 3)));
  EXPECT_FALSE(graphics.IsTransparent());
}

TEST_F(PushableImageGraphics, RedrawsOnlyWhenTheLookChanges)
{
  FillAllSlots();
  CRectCounter redraws;
  // Added after the slots are filled and the size is fitted, so only changes of look can count.
  graphics.AddRedrawListener(&redraws);
  state.Update();
  widget.Focus(false);
  EXPECT_EQ(redraws.count, 0);
  state.SetPushed(true);
  EXPECT_EQ(redraws.count, 1);
  EXPECT_EQ(redraws.last.GetSize(), C2DSize(4, 4));
  EXPECT_EQ(graphics.GetIndex(), PushableWidget::Pushed);
  graphics.GetRedrawEvents().RemoveListener(&redraws);
}

TEST_F(PushableImageGraphics, EmptySlotDrawsNothingAndIsNotHit)
{
  auto plain = SolidImage(C2DSize(4, 4), kColours[1]);
  graphics.GetCatalog().SetNormalImage(PushableWidget::Normal, plain.get(), nullptr);
  graphics.FitSizeToImage();
  EXPECT_TRUE(graphics.HitTest(C2DPoint(1, 1)));

  state.SetPushed(true);  // no pushed image
  // Compared without the colour mask: the cleared pixel must be untouched in its top byte as well.
  EXPECT_EQ(Drawn(), 0u);
  EXPECT_FALSE(graphics.HitTest(C2DPoint(1, 1)));
  EXPECT_TRUE(graphics.IsTransparent());
}

TEST_F(PushableImageGraphics, FitsTheLargestWidthAndHeightSeparately)
{
  graphics.FitSizeToImage();
  EXPECT_EQ(graphics.GetSize(), C2DSize(0, 0));

  auto plain = SolidImage(C2DSize(40, 20), kColours[1]);
  auto pushed = SolidImage(C2DSize(30, 30), kColours[4]);
  graphics.GetCatalog().SetNormalImage(PushableWidget::Normal, plain.get(), nullptr);
  graphics.GetCatalog().SetNormalImage(PushableWidget::Pushed, pushed.get(), nullptr);
  graphics.FitSizeToImage();
  // The width comes from the first image and the height from the second; neither of them is 40 x
  // 30.
  EXPECT_EQ(graphics.GetSize(), C2DSize(40, 30));
}

TEST(PushableImageGraphicsState, StartsAtTheStateValue)
{
  CStateWidget widget;
  // Disabled before the state and the graphics exist, so no change event can set the index: it
  // must be read from the state at construction.
  widget.SetEnabled(false);
  CPushableWidgetState state(&widget);
  CPushableImageWidgetGraphics graphics(&state);
  EXPECT_EQ(graphics.GetIndex(), PushableWidget::Disabled);
  EXPECT_EQ(graphics.GetCatalog().GetCount(), CPushableImageWidgetGraphics::kSlotCount);
}

}  // namespace
