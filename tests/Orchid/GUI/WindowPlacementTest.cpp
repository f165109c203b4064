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
    widget.SetPosition(Core::C2DPoint(x, y));
    widget.SetSize(Core::C2DSize(width, height));
    return widget.Create(host.GetWidget());
  }

  RECT UpdateRect(IWidget& widget)
  {
    RECT rect{0, 0, 0, 0};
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
  EXPECT_FALSE(IsWidgetWindow(other.GetHandle()));
  EXPECT_FALSE(IsWidgetWindow(nullptr));
}

TEST_F(WindowPlacementTest, CenterOnOwnerOrScreen)
{
  RECT owner;
  ASSERT_TRUE(GetWindowRect(host.GetHandle(), &owner));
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
    window.SetPosition(Core::C2DPoint(-7, -7));
    CenterOnOwner(window);
    EXPECT_EQ(c.expected, window.GetPosition()) << c.name;
  }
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
  ASSERT_EQ(translucentAbove.GetHandle(), GetWindow(opaqueAbove.GetHandle(), GW_HWNDPREV));
  ASSERT_EQ(widget.GetHandle(), GetWindow(translucentBelow.GetHandle(), GW_HWNDPREV));
  translucentAbove.SetOpacity(0.5f);
  translucentBelow.SetOpacity(0.5f);
  PumpMessages();
  RECT const before = UpdateRect(translucentAbove);
  ASSERT_TRUE(IsRectEmpty(&before));

  // The widget's (10, 10, 40, 30) is the host's (30, 30) to (70, 60); translucentAbove starts
  // at the host's (40, 30).
  InvalidateOverlappingWidgets(widget, Core::C2DRectangle(10, 10, 40, 30));
  RECT const above = UpdateRect(translucentAbove);
  EXPECT_EQ(0, above.left);
  EXPECT_EQ(0, above.top);
  EXPECT_EQ(30, above.right);
  EXPECT_EQ(30, above.bottom);
  RECT const opaque = UpdateRect(opaqueAbove);
  EXPECT_TRUE(IsRectEmpty(&opaque));
  RECT const below = UpdateRect(translucentBelow);
  EXPECT_TRUE(IsRectEmpty(&below));
  RECT const own = UpdateRect(widget);
  EXPECT_TRUE(IsRectEmpty(&own));
}

}  // namespace
}  // namespace GUI
}  // namespace Orchid
