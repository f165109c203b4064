/*
 * Checks when and where widgets repaint, using three kinds of evidence: the update region a window
 * has pending, the rectangles a fill graphics was asked to draw, and the pixels left behind. A
 * test places widgets under the host window, settles them so that the first paints are over, then
 * invalidates, moves or prints something. Update regions have to be read before messages are
 * pumped or UpdateWindow is called, because painting validates them, while window pixels count
 * only afterwards.
 */
#include "Orchid/GUI/Widgets/WindowFunctions.h"
#include "Orchid/Graphics/Bitmap.h"
#include "Orchid/Graphics/IDrawSurface.h"
#include "tests/Support/GUI/HostWindow.h"
#include "tests/Support/GUI/TestWidgets.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>

namespace Orchid {
namespace GUI {
namespace {

using Testing::CFillGraphics;
using Testing::CHostWindow;
using Testing::CTestWidget;
using Testing::PumpMessages;

Graphics::CRGBColor const kRed(200, 0, 0);
Graphics::CRGBColor const kBlue(0, 0, 200);

bool HasUpdate(IWidget& widget)
{
  RECT r = {0, 0, 0, 0};
  // FALSE asks for no background erase, so the query leaves the pending region as it was and can
  // be repeated.
  return GetUpdateRect(widget.GetHandle(), &r, FALSE) != 0;
}

// Takes client coordinates of the widget itself. GetPixel answers CLR_INVALID for a point outside
// the visible part, so a point covered by a child has to be read through that child.
COLORREF WindowPixel(IWidget& widget, int x, int y)
{
  HDC dc = GetDC(widget.GetHandle());
  COLORREF const pixel = GetPixel(dc, x, y);
  ReleaseDC(widget.GetHandle(), dc);
  return pixel;
}

// Channel by channel within one step of rounding.
::testing::AssertionResult Near(COLORREF expected, COLORREF actual)
{
  // The shifts 0, 8 and 16 pick red, green and blue. The channels become int before the
  // subtraction, as an unsigned difference would wrap below zero. 127 against 128 passes, 126
  // against 128 fails.
  for (int shift = 0; shift < 24; shift += 8)
    if (std::abs(static_cast<int>((expected >> shift) & 0xFF) - static_cast<int>((actual >> shift) & 0xFF)) > 1)
      return ::testing::AssertionFailure() << std::hex << "expected 0x" << expected << ", got 0x" << actual;
  return ::testing::AssertionSuccess();
}

class WidgetPaintTest : public ::testing::Test
{
protected:
  // Position and size are stored before Create, so the window comes up at its final place. A
  // failed creation is recorded as fatal but returns only from this helper, and the calling test
  // runs on.
  static void Place(CTestWidget& widget, IWidget& parent, Core::C2DRectangle const& rect)
  {
    widget.SetPosition(rect.GetPosition());
    widget.SetSize(rect.GetSize());
    ASSERT_TRUE(widget.Create(parent));
  }
  // Paints everything pending and forgets what was drawn.
  static void Settle(std::initializer_list<CFillGraphics*> graphics)
  {
    // The pump has to come before the clearing, or the first paints would land in the records that
    // the test is about to examine.
    PumpMessages();
    for (CFillGraphics* g : graphics)
      g->drawn.clear();
  }

  // A fixture member outlives the widgets, which are locals of the test bodies and go first.
  CHostWindow host;
};

TEST_F(WidgetPaintTest, ACustomDrawerPaintsTheInvalidatedArea)
{
  CFillGraphics fill(kRed);
  CTestWidget widget(&fill);
  Place(widget, host.GetWidget(), Core::C2DRectangle(10, 10, 50, 40));
  EXPECT_EQ(Core::C2DSize(50, 40), fill.GetSize()) << "WM_SIZE sizes the custom drawer";
  Settle({&fill});
  // Covers x 5 to 15 and y 6 to 14, so the pixel read below at (7, 8) lies inside.
  widget.InvalidateRect(Core::C2DRectangle(5, 6, 10, 8));
  // Sends WM_PAINT straight to the window, so no message loop has to run before the checks.
  UpdateWindow(widget.GetHandle());
  ASSERT_FALSE(fill.drawn.empty());
  Core::C2DRectangle const drawn = fill.drawn.back();
  // The intersection equals the requested rectangle only if the drawn one contains it. Drawing
  // more than was asked for is accepted.
  EXPECT_TRUE(Core::C2DRectangle::Intersect(drawn, Core::C2DRectangle(5, 6, 10, 8)) == Core::C2DRectangle(5, 6, 10, 8))
      << drawn.left << "," << drawn.top << " " << drawn.width << "x" << drawn.height;
  EXPECT_EQ(kRed.ToColorRef(), WindowPixel(widget, 7, 8));
  EXPECT_FALSE(HasUpdate(widget));
}

TEST_F(WidgetPaintTest, ATranslucentChildIsRepaintedWithWhatLiesUnderIt)
{
  // The graphics are declared before the widgets that use them and so are destroyed after them.
  CFillGraphics parentFill(kRed), lowerFill(Graphics::CRGBColor(0, 200, 0)), clearFill(kBlue), opaqueFill(kBlue);
  CTestWidget parent(&parentFill), lower(&lowerFill), clear(&clearFill), opaque(&opaqueFill);
  Place(parent, host.GetWidget(), Core::C2DRectangle(0, 0, 120, 80));
  Place(lower, parent, Core::C2DRectangle(60, 40, 40, 30));
  Place(clear, parent, Core::C2DRectangle(10, 10, 30, 30));
  Place(opaque, parent, Core::C2DRectangle(50, 10, 30, 20));
  clear.SetOpacity(0.5f);
  Settle({&parentFill, &lowerFill, &clearFill, &opaqueFill});

  parent.InvalidateRect(Core::C2DRectangle(0, 0, 120, 80));
  EXPECT_TRUE(HasUpdate(clear)) << "the parent shows through the translucent child";
  EXPECT_FALSE(HasUpdate(opaque));
  PumpMessages();
  // Parent red under half-transparent blue.
  EXPECT_TRUE(Near(RGB(100, 0, 100), WindowPixel(clear, 5, 5)));
  Settle({&parentFill, &lowerFill, &clearFill, &opaqueFill});

  // A sibling below that changes under the translucent child.
  clear.SetPosition(Core::C2DPoint(50, 30));
  // The translucent child now spans x 50 to 80 and y 30 to 60 and overlaps the lower sibling in x
  // 60 to 80, y 40 to 60. Settling removes the updates caused by the move, so those seen next stem
  // from the lower sibling alone.
  Settle({&parentFill, &lowerFill, &clearFill, &opaqueFill});
  lower.InvalidateRect(Core::C2DRectangle(0, 0, 40, 30));
  EXPECT_TRUE(HasUpdate(clear));
  EXPECT_FALSE(HasUpdate(opaque)) << "the opaque sibling does not meet the lower one";
  PumpMessages();
  // (20, 20) in the child is (70, 50) in the parent, inside the overlap. Green 200 and blue 200
  // each count half.
  EXPECT_TRUE(Near(RGB(0, 100, 100), WindowPixel(clear, 20, 20))) << "green sibling under half-transparent blue";
}

TEST_F(WidgetPaintTest, ABufferedWidgetRedrawsOnlyItsDirtyPart)
{
  CFillGraphics fill(kRed);
  CTestWidget widget(&fill);
  widget.SetBufferingMode(CWidget::kDIB);
  Place(widget, host.GetWidget(), Core::C2DRectangle(0, 0, 40, 30));
  PumpMessages();
  ASSERT_FALSE(fill.drawn.empty()) << "the first paint fills the new buffer";
  fill.drawn.clear();

  // The new colour tells fresh drawing from buffered content, which is still red.
  fill.SetColour(kBlue);
  // The widget's own call marks this part of the buffer as dirty. The plain Win32 call after it
  // only widens the update region, so the whole window is painted but just these 10 x 10 pixels
  // are drawn again.
  widget.InvalidateRect(Core::C2DRectangle(0, 0, 10, 10));
  RECT const all = {0, 0, 40, 30};
  ::InvalidateRect(widget.GetHandle(), &all, FALSE);
  UpdateWindow(widget.GetHandle());
  ASSERT_EQ(1u, fill.drawn.size());
  EXPECT_EQ(Core::C2DRectangle(0, 0, 10, 10), fill.drawn[0]);
  EXPECT_EQ(kBlue.ToColorRef(), WindowPixel(widget, 2, 2)) << "the dirty part was drawn anew";
  EXPECT_EQ(kRed.ToColorRef(), WindowPixel(widget, 30, 20)) << "the rest comes from the buffer";

  // Without a buffer the same Win32 invalidation reaches the graphics, so (30, 20), red until now,
  // turns blue.
  widget.SetBufferingMode(CWidget::kDirect);
  fill.drawn.clear();
  ::InvalidateRect(widget.GetHandle(), &all, FALSE);
  UpdateWindow(widget.GetHandle());
  EXPECT_EQ(kBlue.ToColorRef(), WindowPixel(widget, 30, 20)) << "direct painting draws everything";
}

TEST_F(WidgetPaintTest, AnOffscreenBufferedWidgetKeepsWhatItDrew)
{
  CFillGraphics fill(kRed);
  CTestWidget widget(&fill);
  widget.SetBufferingMode(CWidget::kOffscreen);
  Place(widget, host.GetWidget(), Core::C2DRectangle(0, 0, 40, 30));
  PumpMessages();
  fill.drawn.clear();
  // Invalidated through Win32 only, so the window has to paint while the buffer has no dirty part.
  RECT const all = {0, 0, 40, 30};
  ::InvalidateRect(widget.GetHandle(), &all, FALSE);
  UpdateWindow(widget.GetHandle());
  EXPECT_TRUE(fill.drawn.empty()) << "nothing is dirty";
  EXPECT_EQ(kRed.ToColorRef(), WindowPixel(widget, 20, 20));
}

TEST_F(WidgetPaintTest, PrintClientDrawsTheClipRegionOnly)
{
  CFillGraphics fill(kRed);
  CTestWidget widget(&fill);
  Place(widget, host.GetWidget(), Core::C2DRectangle(0, 0, 20, 20));
  Settle({&fill});
  Graphics::CDIBBitmap target(32, Core::C2DSize(20, 20));
  std::unique_ptr<Graphics::IDrawSurface> surface(target.CreateSurface(nullptr));
  ASSERT_TRUE(surface);
  HDC dc = surface->GetDC();
  SendMessageA(widget.GetHandle(), WM_PRINTCLIENT, reinterpret_cast<WPARAM>(dc), PRF_CLIENT);
  EXPECT_TRUE(fill.drawn.empty()) << "a device context without a clip region draws nothing";

  HRGN clip = CreateRectRgn(2, 3, 8, 9);
  SelectClipRgn(dc, clip);
  // SelectClipRgn works with a copy, so the region can be deleted while the clip stays in force.
  DeleteObject(clip);
  SendMessageA(widget.GetHandle(), WM_PRINTCLIENT, reinterpret_cast<WPARAM>(dc), PRF_CLIENT);
  ASSERT_EQ(1u, fill.drawn.size());
  // Right and bottom of a region are exclusive: 8 - 2 = 6 wide and 9 - 3 = 6 high.
  EXPECT_EQ(Core::C2DRectangle(2, 3, 6, 6), fill.drawn[0]);
}

TEST_F(WidgetPaintTest, TheDrawerBlendsByOpacity)
{
  CFillGraphics fill(kRed);
  CTestWidget widget(&fill);
  Place(widget, host.GetWidget(), Core::C2DRectangle(0, 0, 8, 8));
  Settle({&fill});
  struct Case
  {
    float opacity;
    COLORREF expected;
  };
  // Printed red over black, blended with 0.5 x 255 + 0.5 = 128 over white.
  Case const cases[] = {{1.0f, RGB(200, 0, 0)}, {0.5f, RGB(227, 127, 127)}, {0.0f, RGB(255, 255, 255)}};
  for (Case const& c : cases) {
    widget.SetOpacity(c.opacity);
    // Each case gets a fresh target, or the blends would pile up. White underneath shows how much
    // of the ground survives: for 0.5, red is (200 x 128 + 255 x 127) / 255 = 227 and green 255 x
    // 127 / 255 = 127.
    Graphics::CDIBBitmap target(32, Core::C2DSize(8, 8));
    std::unique_ptr<Graphics::IDrawSurface> surface(target.CreateSurface(nullptr));
    surface->SetFillColor(Graphics::CRGBColor(255, 255, 255));
    surface->FillRect(Core::C2DRectangle(0, 0, 8, 8));
    widget.GetDrawer().Draw(*surface, nullptr);
    EXPECT_TRUE(Near(c.expected, GetPixel(surface->GetDC(), 4, 4))) << c.opacity;
  }
}

TEST_F(WidgetPaintTest, MovingAWidgetRepaintsWhereItWasAndTheTranslucentWidgetsAboveIt)
{
  CFillGraphics parentFill(kRed), lowerFill(Graphics::CRGBColor(0, 200, 0)), clearFill(kBlue);
  CTestWidget parent(&parentFill), lower(&lowerFill), clear(&clearFill);
  Place(parent, host.GetWidget(), Core::C2DRectangle(0, 0, 120, 80));
  Place(lower, parent, Core::C2DRectangle(10, 10, 20, 20));
  Place(clear, parent, Core::C2DRectangle(0, 0, 40, 40));
  clear.SetOpacity(0.5f);
  Settle({&parentFill, &lowerFill, &clearFill});
  // Leaves x 10 to 30, y 10 to 30, which lay wholly under the translucent widget, for a place
  // outside it. Both the parent and that widget have to repaint there.
  lower.SetPosition(Core::C2DPoint(70, 40));
  EXPECT_TRUE(HasUpdate(clear)) << "the sibling left from under the translucent widget";
  RECT r = {0, 0, 0, 0};
  ASSERT_TRUE(GetUpdateRect(parent.GetHandle(), &r, FALSE));
  EXPECT_TRUE(r.left <= 10 && r.top <= 10 && r.right >= 30 && r.bottom >= 30) << "the parent repaints the old place";
  PumpMessages();
  EXPECT_TRUE(Near(RGB(100, 0, 100), WindowPixel(clear, 15, 15))) << "only the parent shows through now";
}

// Dispatches only the queued hand-over messages; answers how many there were.
int RunHandOvers()
{
  int count = 0;
  MSG message;
  // The filter leaves WM_PAINT in the queue, so an update region that is gone afterwards was
  // painted by a hand-over and not by the ordinary loop.
  while (PeekMessageA(&message, nullptr, WM_APP + 1, WM_APP + 1, PM_REMOVE)) {
    ++count;
    DispatchMessageA(&message);
  }
  return count;
}

TEST_F(WidgetPaintTest, AutoUpdatePaintsOnceThroughTheGUIThread)
{
  CFillGraphics fill(kRed);
  CTestWidget widget(&fill);
  Place(widget, host.GetWidget(), Core::C2DRectangle(0, 0, 30, 20));
  Settle({&fill});
  widget.InvalidateRect(Core::C2DRectangle(0, 0, 5, 5));
  EXPECT_EQ(0, RunHandOvers());
  EXPECT_TRUE(HasUpdate(widget)) << "without auto-update the paint waits for the message loop";
  PumpMessages();

  widget.SetAutoUpdate(true);
  fill.drawn.clear();
  widget.InvalidateRect(Core::C2DRectangle(0, 0, 5, 5));
  // Joins the update already pending from the line before, so two invalidations lead to a single
  // message.
  widget.InvalidateRect(Core::C2DRectangle(10, 10, 5, 5));
  EXPECT_EQ(1, RunHandOvers()) << "one update is pending at a time";
  EXPECT_FALSE(HasUpdate(widget));
  EXPECT_FALSE(fill.drawn.empty());
  widget.InvalidateRect(Core::C2DRectangle(0, 0, 5, 5));
  EXPECT_EQ(1, RunHandOvers()) << "the next invalidation posts again";
}

TEST_F(WidgetPaintTest, InvalidatingWithAllChildrenReachesOpaqueChildren)
{
  CFillGraphics parentFill(kRed), childFill(kBlue);
  CTestWidget parent(&parentFill), child(&childFill);
  Place(parent, host.GetWidget(), Core::C2DRectangle(0, 0, 60, 40));
  Place(child, parent, Core::C2DRectangle(10, 10, 20, 20));
  Settle({&parentFill, &childFill});
  parent.InvalidateWindow(Core::C2DRectangle(0, 0, 60, 40), false);
  EXPECT_FALSE(HasUpdate(child));
  PumpMessages();
  // Spans x 25 to 45 and y 25 to 35 of the parent. The child ends at 30 and starts at 10, so the
  // overlap 25 to 30 becomes 15 to 20 in its coordinates.
  parent.InvalidateWindow(Core::C2DRectangle(25, 25, 20, 10), true);
  RECT r = {0, 0, 0, 0};
  ASSERT_TRUE(GetUpdateRect(child.GetHandle(), &r, FALSE));
  EXPECT_EQ(15, r.left) << "the overlap, in the child's own coordinates";
  EXPECT_EQ(15, r.top);
  EXPECT_EQ(20, r.right);
  EXPECT_EQ(20, r.bottom);
}

}  // namespace
}  // namespace GUI
}  // namespace Orchid
