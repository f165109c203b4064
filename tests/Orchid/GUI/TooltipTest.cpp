/*
 * Checks the tooltips against the native tooltip control they wrap. The fixture places a tool
 * widget in the host; each test attaches a tip, moves or presses the simulated mouse, advances the
 * manual clock and pumps messages. Results are read from the control itself with TTM_ messages, so
 * they show what Windows holds and not just what the wrapper remembers. Delays pass only when the
 * clock is advanced, and take effect in the pump that follows.
 */
#include "Orchid/GUI/LightWidgets/BitmapLightWidget.h"
#include "Orchid/GUI/Tooltip.h"
#include "Orchid/Graphics/Font.h"
#include "tests/Support/GUI/ManualClock.h"
#include "tests/Support/GUI/HostWindow.h"
#include "tests/Support/GUI/TestWidgets.h"
#include "win32/Controls.h"
#include "win32/GdiText.h"

#include <gtest/gtest.h>

#include <string>

namespace Orchid {
namespace GUI {
namespace Widgets {
namespace {

using Testing::CHostWindow;
using Testing::CTestWidget;
using Testing::PumpMessages;

class TooltipTest : public Testing::CHostWindowTest
{
protected:
  void SetUp() override
  {
    CHostWindowTest::SetUp();
    tool.SetPosition(Core::C2DPoint(10, 10));
    tool.SetSize(Core::C2DSize(100, 40));
    ASSERT_TRUE(tool.Create(host.GetWidget()));
    PumpMessages();
  }

  // Without a structure to fill, the message just tells whether the control has a current tool,
  // which it has while a tip is up.
  bool Shown(CTooltipBase& tip) { return SendMessageA(tip.GetHandle(), TTM_GETCURRENTTOOLA, 0, 0) != 0; }
  // The control finds a tool by the pair hwnd and uId, so both must match what the tip registered:
  // the tool's own window handle in each. The text is copied into the buffer, at most 80
  // characters with the terminator.
  std::string Text(CTooltipBase& tip)
  {
    char buffer[80] = {};
    TOOLINFOA info{};
    info.cbSize = sizeof info;
    info.hwnd = tool.GetHandle();
    info.uId = reinterpret_cast<UINT_PTR>(tool.GetHandle());
    info.lpszText = buffer;
    SendMessageA(tip.GetHandle(), TTM_GETTEXTA, sizeof buffer, reinterpret_cast<LPARAM>(&info));
    return buffer;
  }
  // Rests the mouse over the tool (or at x, y) longer than the default initial delay.
  void Hover(int x = 50, int y = 30)
  {
    // The move has to be dispatched before the clock advances, because it starts the delay; the
    // second pump then delivers the timer that has run out.
    PlatformMouseMove(x, y);
    PumpMessages();
    clock.AdvanceMs(600);
    PumpMessages();
  }

  Testing::CManualClock clock;
  CTestWidget tool{nullptr, true};
};

TEST_F(TooltipTest, StyleFollowsTheBalloonFlag)
{
  struct Case
  {
    int style;
    LONG expected;
  };
  // The two values differ in 0x40, the balloon bit. A style that is neither constant, such as 7,
  // gives the plain tip.
  Case const cases[] = {{CTooltipBase::kBalloon, 0x43}, {CTooltipBase::kPlain, 0x03}, {7, 0x03}};
  for (Case const& c : cases) {
    SCOPED_TRACE(c.style);
    CTooltip tip(c.style);
    ASSERT_TRUE(tip.Create(tool));
    // The low word holds the control's own styles; the general window styles above it are masked
    // out.
    EXPECT_EQ(GetWindowLongA(tip.GetHandle(), GWL_STYLE) & 0xFFFF, c.expected);
    EXPECT_FALSE(IsWindowVisible(tip.GetHandle()));
    EXPECT_EQ(tip.GetToolWidget(), &tool);
    EXPECT_EQ(SendMessageA(tip.GetHandle(), TTM_GETMAXTIPWIDTH, 0, 0), 4096);
  }
}

TEST_F(TooltipTest, HoverShowsTheTextAndTextChangesFollowWhileShown)
{
  CTooltip tip;
  EXPECT_EQ(tip.GetToolWidget(), nullptr);
  tip.SetText("Gain");
  ASSERT_TRUE(tip.Create(tool));
  EXPECT_EQ(Text(tip), "Gain") << "the placeholder is replaced at once";
  Hover();
  ASSERT_TRUE(Shown(tip));
  tip.SetText("Gain: 3 dB");
  // No pump in between: the new text is in the control as soon as SetText returns.
  EXPECT_EQ(Text(tip), "Gain: 3 dB");
  EXPECT_TRUE(Shown(tip));
}

TEST_F(TooltipTest, PressHidesOrShowsAndReleaseOrLeavingRearms)
{
  for (bool showOnClick : {false, true}) {
    SCOPED_TRACE(showOnClick);
    CTooltip tip;
    tip.SetText("Freq");
    tip.SetShowOnClick(showOnClick);
    ASSERT_TRUE(tip.Create(tool));
    Hover();
    ASSERT_TRUE(Shown(tip));

    PlatformMouseButton(PlatformLeftButton, true, 50, 30);
    PumpMessages();
    // Waits past the initial delay again, so a tip that is still hidden is really suppressed and
    // not merely late.
    clock.AdvanceMs(600);
    PumpMessages();
    EXPECT_EQ(Shown(tip), showOnClick) << "pressing hides the tip, or shows it with show-on-click";

    PlatformMouseButton(PlatformLeftButton, false, 50, 30);
    PumpMessages();
    // A slightly different point, so that the mouse really moves within the tool.
    Hover(52, 31);
    EXPECT_TRUE(Shown(tip)) << "releasing re-arms the tip";

    // Leaving the tool hides the tip and re-arms it for the next hover.
    Hover(250, 150);
    EXPECT_FALSE(Shown(tip));
    Hover(50, 30);
    EXPECT_TRUE(Shown(tip));
    // The tool covers (10, 10) to (110, 50), so this parks the mouse outside it and the next round
    // starts with a fresh entry.
    Hover(250, 150);
  }
}

TEST_F(TooltipTest, DelaysAndColoursAreKeptUntilTheWindowIsMade)
{
  CTooltip tip;
  tip.SetInitialDelay(250);  // no window yet: kept for it
  tip.SetBackgroundColor(Graphics::CRGBColor(7, 8, 9));
  ASSERT_TRUE(tip.Create(tool));
  HWND window = tip.GetHandle();
  EXPECT_EQ(SendMessageA(window, TTM_GETDELAYTIME, TTDT_INITIAL, 0), 250);
  // The initial delay also sets the reshow delay, while the autopop time stays on its own.
  EXPECT_EQ(SendMessageA(window, TTM_GETDELAYTIME, TTDT_RESHOW, 0), 250);
  EXPECT_EQ(SendMessageA(window, TTM_GETDELAYTIME, TTDT_AUTOPOP, 0), 5000) << "the system's until set";
  EXPECT_EQ(SendMessageA(window, TTM_GETTIPBKCOLOR, 0, 0), static_cast<LRESULT>(RGB(7, 8, 9)));
  tip.SetInitialDelay(-1);
  EXPECT_EQ(SendMessageA(window, TTM_GETDELAYTIME, TTDT_INITIAL, 0), 500) << "negative: the system's delay";
  tip.SetInitialDelay(100);
  tip.SetAutoPopDelay(3000);
  EXPECT_EQ(SendMessageA(window, TTM_GETDELAYTIME, TTDT_INITIAL, 0), 100);
  EXPECT_EQ(SendMessageA(window, TTM_GETDELAYTIME, TTDT_RESHOW, 0), 100);
  EXPECT_EQ(SendMessageA(window, TTM_GETDELAYTIME, TTDT_AUTOPOP, 0), 3000);
  tip.SetBackgroundColor(Graphics::CRGBColor(1, 2, 3));
  tip.SetTextColor(Graphics::CRGBColor(4, 5, 6));
  EXPECT_EQ(SendMessageA(window, TTM_GETTIPBKCOLOR, 0, 0), static_cast<LRESULT>(RGB(1, 2, 3)));
  EXPECT_EQ(SendMessageA(window, TTM_GETTIPTEXTCOLOR, 0, 0), static_cast<LRESULT>(RGB(4, 5, 6)));

  PlatformMouseMove(50, 30);
  PumpMessages();
  // 150 ms is past the initial delay of 100, and the 3100 ms further down is past the autopop time
  // of 3000, so the tip appears and then goes by itself.
  clock.AdvanceMs(150);
  PumpMessages();
  EXPECT_TRUE(Shown(tip));
  clock.AdvanceMs(3100);
  PumpMessages();
  EXPECT_FALSE(Shown(tip));
}

TEST_F(TooltipTest, FontSetBeforeCreationAndFontChangedFromOutside)
{
  Graphics::CFontDescription description;
  description.SetHeight(20);
  CTooltip tip;
  tip.SetFont(description);
  ASSERT_TRUE(tip.Create(tool));
  HFONT const own = reinterpret_cast<HFONT>(SendMessageA(tip.GetHandle(), WM_GETFONT, 0, 0));
  EXPECT_EQ(tip.GetFont().GetHandle(), own);

  LOGFONTA other{};
  other.lfHeight = -11;
  HFONT const foreign = CreateFontIndirectA(&other);
  // Goes to the window directly, past the tooltip object, so GetFont can only answer correctly by
  // asking the window.
  SendMessageA(tip.GetHandle(), WM_SETFONT, reinterpret_cast<WPARAM>(foreign), FALSE);
  EXPECT_EQ(tip.GetFont().GetHandle(), foreign);
  EXPECT_EQ(tip.GetFont().GetHandle(), foreign) << "asked again, the same font";
  // With the window gone, SetFont acts on the font the object holds, which at this point refers to
  // the foreign handle.
  tip.DestroyNativeWindow();
  description.SetHeight(22);
  tip.SetFont(description);  // replaces the font made over the foreign handle
  // GetObjectType returns 0 for a deleted handle, so OBJ_FONT proves that the font still exists.
  // The test made it and deletes it below.
  EXPECT_EQ(GetObjectType(foreign), static_cast<DWORD>(OBJ_FONT)) << "a handle the tooltip did not make stays alive";
  DeleteObject(foreign);
}

TEST_F(TooltipTest, OverLightNeedsAHostAndLivesInIt)
{
  LightWidgets::CBitmapLightWidget light;
  CTooltip tip;
  // A light widget has no window of its own; until a host lends one there is nothing to attach to,
  // and no tooltip window remains.
  EXPECT_FALSE(tip.CreateOverLight(light));
  EXPECT_FALSE(tip.HasNativeWindow());
  light.SetHost(&tool, nullptr);
  ASSERT_TRUE(tip.CreateOverLight(light));
  EXPECT_EQ(tip.GetToolWidget(), &tool);
  EXPECT_TRUE(light.IsHitTestable());
}

TEST_F(TooltipTest, AToolDeletedFirstLeavesTheTooltipSafe)
{
  CTooltip tip;
  {
    // Destroyed at the end of the block while the tip is still attached to it; the tip must drop
    // its pointer then.
    CTestWidget shortLived(nullptr, true);
    ASSERT_TRUE(shortLived.Create(host.GetWidget()));
    ASSERT_TRUE(tip.Create(shortLived));
  }
  PumpMessages();
  EXPECT_EQ(tip.GetToolWidget(), nullptr);
  tip.SetText("still fine");  // nothing reaches the deleted tool
}

}  // namespace
}  // namespace Widgets
}  // namespace GUI
}  // namespace Orchid
