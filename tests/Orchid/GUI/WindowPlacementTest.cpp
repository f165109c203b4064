/*
 * Checks coordinate conversion, centring, placement within a work area and the repainting of
 * overlapping widgets, using a real host window with child widgets. The placement functions take a
 * window object and read its size and owner, so a fake object stands in for the window being moved
 * while the host plays the owner or the reference window. Where screens matter, the test installs
 * a made-up layout of two screens and must take it away again. The repaint test builds a known
 * z-order first, then reads each widget's pending update rectangle.
 */
#include "Orchid/GUI/WindowPlacement.h"

#include "Orchid/GUI/Widgets/WindowFunctions.h"
#include "tests/Orchid/GUI/FakeObject.h"
#include "tests/Support/GUI/HostWindow.h"
#include "tests/Support/GUI/TestWidgets.h"

#include <gtest/gtest.h>

namespace Orchid {
namespace GUI {
namespace {

using Testing::CHostWindow;
using Testing::CTestWidget;
using Testing::PumpMessages;

// A window object of a given size with a given owner window.
class COwnedObject : public Testing::CFakeObject
{
public:
  // A null owner stands for a window without one, which sends CenterOnOwner to the screen instead.
  explicit COwnedObject(HWND owner) : m_owner(owner) {}
  HWND GetRootHandle() const override { return m_owner; }

private:
  HWND m_owner;
};

class WindowPlacementTest : public ::testing::Test
{
protected:
  bool CreateChild(CTestWidget& widget, int x, int y, int width, int height)
  {
    // Position and size are stored before Create, so the native child starts with them and needs
    // no later move that could leave areas to repaint.
    widget.SetPosition(Core::C2DPoint(x, y));
    widget.SetSize(Core::C2DSize(width, height));
    return widget.Create(host.GetWidget());
  }

  RECT UpdateRect(IWidget& widget)
  {
    RECT rect{0, 0, 0, 0};
    // FALSE asks for the rectangle without erasing the background, and the call leaves the update
    // region pending. With nothing to repaint the rectangle comes back empty.
    GetUpdateRect(widget.GetHandle(), &rect, FALSE);
    return rect;
  }

  CHostWindow host{300, 200};
};

TEST_F(WindowPlacementTest, PointsRootAndActiveWindow)
{
  CTestWidget child;
  ASSERT_TRUE(CreateChild(child, 10, 20, 50, 40));
  Core::C2DPoint point(3, 4);
  ClientToScreen(child, point);
  Core::C2DPoint const corner = child.GetScreenPosition();
  EXPECT_EQ(Core::C2DPoint(corner.x + 3, corner.y + 4), point);
  ScreenToClient(child, point);
  EXPECT_EQ(Core::C2DPoint(3, 4), point);

  EXPECT_EQ(host.GetHandle(), GetRootWindow(child));
  EXPECT_EQ(host.GetHandle(), GetRootWindow(host.GetWidget()));

  CHostWindow other;
  SetActiveWindow(host.GetHandle());
  EXPECT_TRUE(IsInActiveWindow(child));
  SetActiveWindow(other.GetHandle());
  EXPECT_FALSE(IsInActiveWindow(child));

  EXPECT_TRUE(IsWidgetWindow(child.GetHandle()));
  // A live window handle is not enough to count as a widget's window.
  EXPECT_FALSE(IsWidgetWindow(other.GetHandle()));
  EXPECT_FALSE(IsWidgetWindow(nullptr));
}

TEST_F(WindowPlacementTest, CenterOnOwnerOrScreen)
{
  RECT owner;
  ASSERT_TRUE(GetWindowRect(host.GetHandle(), &owner));
  // The expected corner is the owner's corner plus half the difference in size. For an oversized
  // window that half is negative: 1000 in an owner 300 wide would start 350 left of the owner, so
  // the result is held at 0.
  struct Case
  {
    char const* name;
    bool owned;
    Core::C2DSize size;
    Core::C2DPoint expected;
  } const cases[] = {
      {"on the owner",
       true,
       {100, 50},
       {owner.left + (owner.right - owner.left - 100) / 2, owner.top + (owner.bottom - owner.top - 50) / 2}},
      {"larger than the owner", true, {1000, 1000}, {0, 0}},
      {"on the screen",
       false,
       {100, 60},
       {(GetSystemMetrics(SM_CXSCREEN) - 100) / 2, (GetSystemMetrics(SM_CYSCREEN) - 60) / 2}},
      {"larger than the screen", false, {5000, 4000}, {0, 0}},
  };
  for (Case const& c : cases) {
    COwnedObject window(c.owned ? host.GetHandle() : nullptr);
    window.SetSize(c.size);
    // Starts away from (0, 0), so that the cases expecting that corner cannot pass when nothing
    // was moved.
    window.SetPosition(Core::C2DPoint(-7, -7));
    CenterOnOwner(window);
    EXPECT_EQ(c.expected, window.GetPosition()) << c.name;
  }
}

TEST_F(WindowPlacementTest, WindowsStayInsideTheWorkAreaOfTheScreenThatHoldsTheirOwner)
{
  // The second screen lies to the right and higher up; panels take a strip of each.
  const RECT screens[] = {{0, 0, 1280, 1024}, {1280, -200, 3200, 880}};
  // The strips take 30 from the top of the first screen and 60 from the right of the second, so a
  // result limited by the whole screen instead of the work area shows up as a wrong number.
  const RECT work[] = {{0, 30, 1280, 1024}, {1280, -200, 3140, 880}};
  // The layout applies beyond this fixture's own objects, hence the reset at the end of the test.
  PlatformSetMonitors(screens, work, 2);
  auto const area = [](RECT const& r) { return Core::C2DRectangle(r.left, r.top, r.right - r.left, r.bottom - r.top); };
  EXPECT_EQ(GetWorkArea(nullptr), area(work[0]));

  // Centring comes first, then the limit to the work area. With the owner at x = 3000 and about
  // 300 wide, a width of 500 would start near 2900 and end near 3400; the right limit of 3140
  // moves it to 2640. A window too large for the area is pinned to its left and top edges, (1280,
  // -200), and overhangs on the other sides.
  struct Centred
  {
    char const* name;
    POINT owner;  // the owner's corner; the owner is 300 x 200 (plus its frame)
    Core::C2DSize size;
    Core::C2DPoint expected;
  } const centred[] = {
      {"inside the owner's screen", {400, 400}, {100, 50}, {-1, -1}},
      {"an owner at the first screen's top", {500, 0}, {400, 400}, {-1, 30}},
      {"an owner at the second screen's right edge", {3000, 100}, {500, 300}, {3140 - 500, -1}},
      {"an owner at the second screen's top", {2000, -200}, {200, 400}, {-1, -200}},
      {"larger than the second screen's work area", {2000, 0}, {4000, 2000}, {1280, -200}},
  };
  for (Centred const& c : centred) {
    SCOPED_TRACE(c.name);
    SetWindowPos(host.GetHandle(), nullptr, c.owner.x, c.owner.y, 0, 0, SWP_NOSIZE | SWP_NOZORDER);
    // Read back instead of computed, since the frame makes the owner larger than its 300 x 200
    // client area.
    RECT owner;
    ASSERT_TRUE(GetWindowRect(host.GetHandle(), &owner));
    COwnedObject window(host.GetHandle());
    window.SetSize(c.size);
    CenterOnOwner(window);
    // -1: centred on the owner along that axis.
    const Core::C2DPoint expected(
        c.expected.x != -1 ? c.expected.x : owner.left + (owner.right - owner.left - c.size.width) / 2,
        c.expected.y != -1 ? c.expected.y : owner.top + (owner.bottom - owner.top - c.size.height) / 2);
    EXPECT_EQ(expected, window.GetPosition());
  }
  {
    COwnedObject window(nullptr);
    window.SetSize(Core::C2DSize(200, 100));
    CenterOnOwner(window);
    // Horizontally (1280 - 200) / 2 = 540. Vertically the work area is 1024 - 30 = 994 high and
    // starts at 30, which gives 30 + 447 = 477.
    EXPECT_EQ(Core::C2DPoint(540, 30 + (994 - 100) / 2), window.GetPosition()) << "no owner: the first screen";
  }

  // The reference window chooses the screen, even against the point: (1000, 500) lies on the first
  // screen, but with the reference on the second x is raised to 1280. Without a reference the
  // point chooses: (3100, 850) is pulled back to (2840, 680) so that 300 x 200 fits.
  struct Placed
  {
    char const* name;
    POINT reference;  // where the reference window lies; {-1, -1} for none
    Core::C2DPoint point;
    Core::C2DPoint expected;
  } const placed[] = {
      {"room enough", {100, 100}, {200, 300}, {200, 300}},
      {"past the right edge", {100, 100}, {1200, 300}, {1280 - 300, 300}},
      {"below the bottom", {100, 100}, {200, 1010}, {200, 1024 - 200}},
      {"above the panel", {100, 100}, {200, 5}, {200, 30}},
      {"the point on the other screen than the reference", {2000, 100}, {1000, 500}, {1280, 500}},
      {"no reference: the point's screen", {-1, -1}, {3100, 850}, {3140 - 300, 880 - 200}},
  };
  for (Placed const& c : placed) {
    SCOPED_TRACE(c.name);
    HWND reference = nullptr;
    // Only x is tested for the "none" mark, so a real reference position must not have x = -1.
    if (c.reference.x != -1) {
      SetWindowPos(host.GetHandle(), nullptr, c.reference.x, c.reference.y, 0, 0, SWP_NOSIZE | SWP_NOZORDER);
      reference = host.GetHandle();
    }
    COwnedObject window(nullptr);
    window.SetSize(Core::C2DSize(300, 200));
    PlaceAt(window, c.point, reference);
    EXPECT_EQ(c.expected, window.GetPosition());
  }
  // Withdraws the made-up screens, which would otherwise still be in force for later tests in the
  // same process.
  PlatformSetMonitors(nullptr, nullptr, 0);
}

TEST_F(WindowPlacementTest, OnlyTranslucentWidgetsAboveAreInvalidated)
{
  CTestWidget translucentAbove;
  CTestWidget opaqueAbove;
  CTestWidget widget;
  CTestWidget translucentBelow;
  ASSERT_TRUE(CreateChild(translucentAbove, 40, 30, 50, 50));
  ASSERT_TRUE(CreateChild(opaqueAbove, 0, 0, 300, 200));
  ASSERT_TRUE(CreateChild(widget, 20, 20, 100, 100));
  ASSERT_TRUE(CreateChild(translucentBelow, 20, 20, 100, 100));
  // From the top: translucentAbove, opaqueAbove, widget, translucentBelow.
  for (CTestWidget* w : {&translucentBelow, &widget, &opaqueAbove, &translucentAbove})
    w->BringToFront();
  // The widgets were raised from the lowest to the highest, so the last one raised ended on top.
  // GW_HWNDPREV gives the next window above; the checks below mean nothing if this order is wrong.
  ASSERT_EQ(translucentAbove.GetHandle(), GetWindow(opaqueAbove.GetHandle(), GW_HWNDPREV));
  ASSERT_EQ(widget.GetHandle(), GetWindow(translucentBelow.GetHandle(), GW_HWNDPREV));
  translucentAbove.SetOpacity(0.5f);
  translucentBelow.SetOpacity(0.5f);
  // Creation, raising and the opacity changes may all leave repaints pending. They are worked off
  // here, so that an update rectangle found later comes from the call under test.
  PumpMessages();
  RECT const before = UpdateRect(translucentAbove);
  ASSERT_TRUE(IsRectEmpty(&before));

  // The widget's (10, 10, 40, 30) is the host's (30, 30) to (70, 60); translucentAbove starts
  // at the host's (40, 30).
  InvalidateOverlappingWidgets(widget, Core::C2DRectangle(10, 10, 40, 30));
  RECT const above = UpdateRect(translucentAbove);
  // In translucentAbove's own coordinates the area runs from 30 - 40 = -10 to 70 - 40 = 30
  // horizontally and from 0 to 60 - 30 = 30 vertically. The part left of its edge is cut off.
  EXPECT_EQ(0, above.left);
  EXPECT_EQ(0, above.top);
  EXPECT_EQ(30, above.right);
  EXPECT_EQ(30, above.bottom);
  // opaqueAbove covers the whole area, yet nothing beneath it shows through, so it needs no
  // repaint.
  RECT const opaque = UpdateRect(opaqueAbove);
  EXPECT_TRUE(IsRectEmpty(&opaque));
  // Translucency alone is not enough: this one overlaps the area but lies under the widget.
  RECT const below = UpdateRect(translucentBelow);
  EXPECT_TRUE(IsRectEmpty(&below));
  // The widget itself is left out too, so a caller that wants it repainted has to invalidate it
  // separately.
  RECT const own = UpdateRect(widget);
  EXPECT_TRUE(IsRectEmpty(&own));
}

}  // namespace
}  // namespace GUI
}  // namespace Orchid
