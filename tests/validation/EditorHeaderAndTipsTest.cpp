// The editor's header and its tips as a user meets them: the graphs' range steps in whole dB
// under the pointer, the changed mark stands readable beside the preset's name, and a control's
// tip gives its name and value.
#include "EditorPageFixture.h"

#include "tests/Support/GUI/InjectedInput.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

namespace {

using namespace validation;
using namespace editor_page;

class EditorHeaderAndTipsTest : public EditorPageTest
{};

// Resting the pointer on a knob shows its tip: the control's name and its value, which follows
// the value while the tip is up.
TEST_P(EditorHeaderAndTipsTest, AKnobsTipGivesItsNameAndValue)
{
  Open();
  SetActiveWindow(frame);
  Orchid::GUI::Testing::CInjectedInput input(frame);
  CKnob const& mid = kKnobs.at(GetParam().name)[3];
  const std::string name = GetParam().name == std::string("Dual") ? "Mid (1)" : "Mid";
  input.MoveTo(mid.x - 3, mid.y);
  input.MoveTo(mid.x, mid.y);
  clock.AdvanceMs(700);
  Pump();
  EXPECT_EQ(ShownTip(frame), name + ": +0.0 dB");
  input.Wheel(mid.x, mid.y, 1);
  Pump();
  EXPECT_EQ(ShownTip(frame), name + ": +0.5 dB");
}

// The range steps in whole dB as the knobs step: a drag of any length, with Shift too, and the
// wheel and the arrow keys over it without a click.
TEST_P(EditorHeaderAndTipsTest, TheRangeStepsInWholeDecibelsUnderThePointer)
{
  CGraphOptions const& options = kGraphOptions.at(GetParam().name);
  Open();
  Orchid::GUI::Testing::CInjectedInput input(frame);
  const POINT at = options.range;
  SetActiveWindow(frame);
  double range = RangeIn(host->SaveState());
  ASSERT_EQ(range, 24.0);
  struct SDrag
  {
    int pixels;
    bool shift;
  } const drags[] = {{7, false}, {-13, false}, {23, false}, {5, true}};
  for (SDrag const& d : drags) {
    clock.AdvanceMs(1000);  // not a double click
    {
      std::unique_ptr<Orchid::GUI::Testing::CHeldKey> shift(d.shift ? new Orchid::GUI::Testing::CHeldKey(VK_SHIFT)
                                                                    : nullptr);
      input.Drag(Orchid::Core::C2DPoint(at.x, at.y), Orchid::Core::C2DPoint(at.x, at.y - d.pixels), 5);
    }
    Settle();
    const double now = RangeIn(host->SaveState());
    EXPECT_EQ(now, std::floor(now)) << "a drag of " << d.pixels << " px";
    EXPECT_NE(now, range) << "a drag of " << d.pixels << " px moves the range";
    range = now;
  }
  // The focus elsewhere first (the switch, clicked on and off), then the pointer over the range.
  for (int i = 0; i < 2; ++i) {
    clock.AdvanceMs(1000);
    input.Click(options.bandsSwitch.x, options.bandsSwitch.y);
  }
  Settle();
  input.MoveTo(at.x, at.y + 30);
  input.MoveTo(at.x, at.y);
  input.Wheel(at.x, at.y, 1);
  Settle();
  EXPECT_EQ(RangeIn(host->SaveState()), range + 1.0) << "a wheel notch over it";
  input.PressKey(VK_UP);
  Settle();
  EXPECT_EQ(RangeIn(host->SaveState()), range + 2.0) << "an arrow key over it";
  input.PressKey(VK_DOWN);
  input.PressKey(VK_DOWN);
  Settle();
  EXPECT_EQ(RangeIn(host->SaveState()), range);
}

// Once the sound is changed from the preset the header marks it: a star big enough to read,
// right beside the preset's name.
TEST_P(EditorHeaderAndTipsTest, TheChangedMarkStandsReadableBesideThePresetsName)
{
  Open();
  Orchid::GUI::Testing::CInjectedInput input(frame);
  CHeaderButtons const& buttons = kHeaderButtons.at(GetParam().name);
  // Between the previous and next buttons, the height of the header.
  const RECT box{buttons.redo.x + 40, buttons.redo.y - 16, buttons.nextPreset.x - 14, buttons.redo.y + 16};
  auto isMark = [](DWORD p) {
    const int r = (p >> 16) & 0xFF, g = (p >> 8) & 0xFF, b = p & 0xFF;
    return g > r + 60 && b > r + 40;
  };
  auto isName = [](DWORD p) {
    const int r = (p >> 16) & 0xFF, g = (p >> 8) & 0xFF, b = p & 0xFF;
    return r > 0x80 && g > 0x80 && b > 0x80 && g - r < 30;
  };
  // The bounding box of the pixels that pass, empty (left > right) when none does.
  auto inkOf = [&](auto pass, int fromX) {
    RECT ink{box.right, box.bottom, box.left - 1, box.top - 1};
    for (int y = box.top; y < box.bottom; ++y)
      for (int x = fromX; x < box.right; ++x)
        if (pass(Shown(x, y))) {
          ink.left = std::min<LONG>(ink.left, x);
          ink.right = std::max<LONG>(ink.right, x);
          ink.top = std::min<LONG>(ink.top, y);
          ink.bottom = std::max<LONG>(ink.bottom, y);
        }
    return ink;
  };
  ASSERT_GT(inkOf(isName, box.left).right, box.left) << "the preset's name";
  EXPECT_LT(inkOf(isMark, box.left).right, box.left) << "no mark before a change";
  CKnob const& low = kKnobs.at(GetParam().name)[2];
  input.Drag(Orchid::Core::C2DPoint(low.x, low.y), Orchid::Core::C2DPoint(low.x, low.y - 20), 5);
  Settle();
  const RECT mark = inkOf(isMark, box.left);
  ASSERT_GE(mark.right, mark.left) << "the mark shows";
  EXPECT_GE(mark.right - mark.left + 1, 6) << "wide enough to read";
  EXPECT_GE(mark.bottom - mark.top + 1, 6) << "tall enough to read";
  const RECT name = inkOf(isName, mark.right + 1);
  ASSERT_GE(name.right, name.left);
  EXPECT_LE(name.left - mark.right, 8) << "beside the name";
  EXPECT_LE(std::abs((mark.top + mark.bottom) / 2 - (name.top + name.bottom) / 2), 5) << "on its line";
}

INSTANTIATE_TEST_SUITE_P(Editions, EditorHeaderAndTipsTest, ::testing::ValuesIn(Editions()),
                         [](const ::testing::TestParamInfo<CEdition>& info) { return std::string(info.param.name); });

}  // namespace
