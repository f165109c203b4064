// The layout cell around a light widget: the widget's size becomes the cell's explicit size
// once, then the cell imposes its place and size on the widget.
#include "tests/Support/GUI/TestEvents.h"
#include "tests/Support/GUI/TestInputManager.h"
#include "tests/Support/GUI/TestWidgets.h"

#include "Orchid/GUI/LightWidgets/LightWidgetLayoutCell.h"
#include "Orchid/Layout/LayoutOptions.h"

#include <gtest/gtest.h>

namespace {

using namespace Orchid::GUI::Testing;
using Orchid::Core::C2DPoint;
using Orchid::Core::C2DSize;
using Orchid::Core::C2DVector;
using Orchid::GUI::CLightWidgetLayoutCell;
using Orchid::Layout::CGroupLayoutCell;
using Orchid::Layout::CLayoutOptions;

TEST(LightWidgetLayoutCell, TakesTheWidgetSizeOnceThenImposesItsOwn)
{
  CTestLightWidget widget(C2DSize(40, 20));
  CGroupLayoutCell row(60, 20, 0, 0, 0, Orchid::Layout::kHorizontal);
  // Holds the row at 60 x 20, so that there is spare width to align in.
  row.SetAutoSize(false);
  // Alignment 1 halves the spare width: (60 - 40) / 2 puts the widget at x = 10.
  row.SetInternalHAlign(1);
  auto* cell = new CLightWidgetLayoutCell(&widget, 0, 0, 0, Orchid::Layout::kHorizontal);
  row.AddCell(cell, CLayoutOptions(), 1);
  row.SetLayoutEnabled(true);
  EXPECT_EQ(cell->GetSize(), C2DSize(40, 20));
  EXPECT_EQ(widget.GetPosition(), C2DPoint(10, 0));

  CLayoutOptions full;
  // A share of the row, not a number of pixels: 1.0 of 60 widens the cell to 60 and leaves nothing
  // to align.
  full.SetWidth(1.0f);
  // With false the cell survives its removal, as it has to: the next call adds the same pointer
  // back.
  row.RemoveCell(cell, false);
  row.AddCell(cell, full, 1);
  EXPECT_EQ(widget.GetSize(), C2DSize(60, 20));
  EXPECT_EQ(widget.GetPosition(), C2DPoint(0, 0));

  // The widget's own size no longer changes the cell.
  widget.SetSize(C2DSize(10, 10));
  cell->Update();
  // The cell fills the row from its corner, so the row's offset arrives at the widget unchanged.
  row.LayoutAt(C2DVector(5, 5));
  EXPECT_EQ(widget.GetSize(), C2DSize(60, 20));
  EXPECT_EQ(widget.GetPosition(), C2DPoint(5, 5));
}

TEST(LightWidgetLayoutCell, ChildCellsArePlacedInTheWidgetsCoordinates)
{
  CTestLightWidget outer(C2DSize(50, 50));
  CTestLightWidget inner(C2DSize(10, 10));
  // The insets 4 and 6 shift the content of the cell, not the outer widget.
  CLightWidgetLayoutCell cell(&outer, 4, 6, 0, Orchid::Layout::kHorizontal);
  auto* innerCell = new CLightWidgetLayoutCell(&inner, 0, 0, 0, Orchid::Layout::kHorizontal);
  CLayoutOptions options;
  options.SetHAlign(0);
  options.SetVAlign(0);
  cell.AddCell(innerCell, options, 1);
  cell.LayoutAt(C2DVector(100, 200));
  EXPECT_EQ(outer.GetPosition(), C2DPoint(100, 200));
  // Added to the offset of the last layout: 100 + 7 and 200 + 8. The inner widget stays at (4, 6),
  // because its place counts from the outer widget's corner.
  cell.SetPosition(C2DVector(7, 8));
  EXPECT_EQ(outer.GetPosition(), C2DPoint(107, 208));
  EXPECT_EQ(inner.GetPosition(), C2DPoint(4, 6));
}

TEST(LightWidgetLayoutCell, TheWidgetShowsOnlyWhenFlagAndCellAreVisible)
{
  CTestLightWidget widget(C2DSize(10, 10));
  CLightWidgetLayoutCell cell(&widget, 0, 0, 0, Orchid::Layout::kHorizontal);
  EXPECT_TRUE(cell.GetWidgetVisible());
  cell.SetWidgetVisible(false);
  EXPECT_FALSE(widget.GetVisible());
  cell.SetWidgetVisible(true);
  EXPECT_TRUE(widget.GetVisible());
  cell.SetVisible(false);
  // The widget flag is still true here, so a hidden cell alone is enough to hide the widget.
  cell.LayoutAt(C2DVector(0, 0));
  EXPECT_FALSE(widget.GetVisible());
}

}  // namespace
