// The layout cell around a native widget: the widget's size becomes the cell's explicit size
// once, its content is laid out inside its client area, and the cell places the widget in its
// parent's client coordinates.
#include "../../Layout/TestLeafCell.h"
#include "tests/Support/GUI/FakeHost.h"
#include "tests/Support/GUI/TestWidgets.h"

#include "Orchid/GUI/LightWidgets/WidgetLayoutCell.h"
#include "Orchid/Layout/LayoutOptions.h"

#include <gtest/gtest.h>

namespace {

using namespace Orchid::GUI::Testing;
using Orchid::Core::C2DPoint;
using Orchid::Core::C2DRectangle;
using Orchid::Core::C2DSize;
using Orchid::Core::C2DVector;
using Orchid::GUI::CWidgetLayoutCell;
using Orchid::Layout::CGroupLayoutCell;
using Orchid::Layout::CLayoutOptions;

TEST(WidgetLayoutCell, AutoWidthAddsTheWidgetsFrame)
{
  CFakeHost widget;
  widget.size = C2DSize(100, 100);
  widget.clientArea = C2DRectangle(2, 2, 96, 96);
  CWidgetLayoutCell cell(&widget, 0, 0, 0, Orchid::Layout::kHorizontal);
  auto* content = new CGroupLayoutCell(30, 20, 0, 0, 0, Orchid::Layout::kHorizontal);
  content->SetAutoSize(false);
  cell.AddCell(content, CLayoutOptions(), 1);
  cell.LayoutAt(C2DVector(0, 0));
  EXPECT_EQ(cell.GetSize(), C2DSize(100, 100));

  cell.SetAutoWidth(true);
  cell.LayoutAt(C2DVector(0, 0));
  // The content group stands at the client origin (2, 2) and measures 30 wide.
  const int measured = 2 + 30;
  EXPECT_EQ(cell.GetSize().width, measured + 2);
  // Laying out a clean cell again keeps its size.
  cell.LayoutAt(C2DVector(0, 0));
  EXPECT_EQ(cell.GetSize().width, measured + 2);
  EXPECT_EQ(widget.size, cell.GetSize());
}

TEST(WidgetLayoutCell, PlacesTheWidgetInItsParentsClientCoordinates)
{
  CFakeHost parent;
  parent.clientArea = C2DRectangle(3, 4, 50, 50);
  CFakeHost widget;
  widget.size = C2DSize(20, 20);
  widget.clientArea = C2DRectangle(1, 1, 18, 18);
  widget.parent = &parent;
  CWidgetLayoutCell cell(&widget, 0, 0, 0, Orchid::Layout::kHorizontal);
  cell.LayoutAt(C2DVector(10, 10));
  EXPECT_EQ(widget.position, C2DPoint(7, 6));
  EXPECT_EQ(widget.size, C2DSize(20, 20));
}

// A native widget laid out among light widgets lives in their host's window: the light parent's
// position there is added, whatever the native parent's client area.
TEST(WidgetLayoutCell, WithALightParentTheWidgetIsPlacedInTheLightHostsWindow)
{
  CFakeHost parent;
  parent.clientArea = C2DRectangle(3, 4, 50, 50);
  CFakeHost widget;
  widget.size = C2DSize(20, 20);
  widget.parent = &parent;
  Orchid::GUI::Testing::CTestLightWidget light(C2DSize(60, 60));
  light.SetPosition(C2DPoint(30, 40));
  CWidgetLayoutCell cell(&widget, 0, 0, 0, Orchid::Layout::kHorizontal);
  cell.SetLightParent(&light);
  cell.LayoutAt(C2DVector(10, 10));
  EXPECT_EQ(widget.position, C2DPoint(40, 50));
}

TEST(WidgetLayoutCell, ContentCellsGoInsideTheClientArea)
{
  CFakeHost widget;
  widget.size = C2DSize(40, 40);
  widget.clientArea = C2DRectangle(2, 3, 36, 35);
  CWidgetLayoutCell cell(&widget, 4, 5, 0, Orchid::Layout::kHorizontal);
  int destroyed = 0;
  auto* leaf = new LayoutTest::CTestLeafCell(10, 10, &destroyed);
  CLayoutOptions options;
  options.SetVAlign(0);
  cell.AddCell(leaf, options, 1);
  cell.LayoutAt(C2DVector(0, 0));
  // The client origin plus the content's margins, in the widget's own coordinates.
  EXPECT_EQ(leaf->placed, C2DVector(2 + 4, 3 + 5));
  cell.RemoveContentCell(leaf);
  EXPECT_EQ(destroyed, 1);
}

TEST(WidgetLayoutCell, TheWidgetShowsOnlyWhenFlagAndCellAreVisible)
{
  CFakeHost widget;
  CWidgetLayoutCell cell(&widget, 0, 0, 0, Orchid::Layout::kHorizontal);
  EXPECT_TRUE(cell.GetWidgetVisible());
  cell.SetWidgetVisible(false);
  EXPECT_FALSE(widget.GetVisible());
  cell.SetWidgetVisible(true);
  EXPECT_TRUE(widget.GetVisible());
  cell.SetVisible(false);
  cell.LayoutAt(C2DVector(0, 0));
  EXPECT_FALSE(widget.GetVisible());
}

}  // namespace
