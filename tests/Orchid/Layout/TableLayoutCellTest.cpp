/*
 * Checks how CTableLayoutCell sizes rows and columns, places cells and moves its insertion point.
 * A typical test fills the table while layout is off, switches it on with SetLayoutEnabled(true),
 * which lays the table out at once, and compares sizes with the position a CTestLeafCell recorded
 * in placed. Once layout is on, later changes such as AddCell or SetExplicitSize take effect on
 * the spot, so expectations can follow them directly. The table takes ownership of the leaves, so
 * a pointer kept by a test is good only until the table deletes that cell.
 */
#include "Orchid/Layout/TableLayoutCell.h"

#include "TestLeafCell.h"

#include <gtest/gtest.h>

#include <vector>

using namespace Orchid::Layout;
using LayoutTest::CTestLeafCell;
using Orchid::Core::C2DSize;
using Orchid::Core::C2DVector;

namespace {

// The first field is the row's share of the table height, the second a fixed height. A negative
// value switches a field off, so this row is as high as its tallest cell.
CTableLayoutCell::CRowSpec const kAutoRow{-1.0f, -1};

// On either axis 0 means left or top, 1 the middle and 2 right or bottom.
CLayoutOptions Aligned(int h, int v)
{
  CLayoutOptions options;
  options.SetHAlign(h);
  options.SetVAlign(v);
  return options;
}

// The table owns the new leaf; the returned pointer serves for checks and must not be deleted
// while the leaf is in the table.
CTestLeafCell* Add(CTableLayoutCell& table, int width, int height, CLayoutOptions const& options = Aligned(0, 0))
{
  CTestLeafCell* leaf = new CTestLeafCell(width, height);
  EXPECT_NE(nullptr, table.AddCell(leaf, options, 1));
  return leaf;
}

}  // namespace

TEST(TableLayoutCell, ColumnsAreAsWideAsTheirWidestCell)
{
  // The arguments are the margin at left and right, the margin at top and bottom, the gap between
  // columns and the gap between rows.
  CTableLayoutCell table(0, 3, 2, 4);
  table.AddRow(kAutoRow);
  CTestLeafCell* a = Add(table, 10, 5);
  CTestLeafCell* b = Add(table, 20, 7);
  CTestLeafCell* c = Add(table, 30, 6);
  table.AddRow(kAutoRow);
  CTestLeafCell* d = Add(table, 50, 9);
  table.SetLayoutEnabled(true);

  EXPECT_EQ(3, table.GetColumnCount());
  EXPECT_EQ(2, table.GetRowCount());
  // Column 0 gets its 50 from d in the second row, not from a.
  EXPECT_EQ((std::vector<int>{50, 20, 30}), table.GetColumnWidths());
  EXPECT_EQ((std::vector<int>{7, 9}), table.GetRowHeights());
  // The width is 50 + 2 + 20 + 2 + 30 = 104; gaps lie between columns only.
  EXPECT_EQ(C2DSize(104, 3 + 7 + 4 + 9 + 3), table.GetSize());
  EXPECT_EQ(C2DVector(0, 3), a->placed);
  // Column 1 starts at 50 + 2 = 52, column 2 at 52 + 20 + 2 = 74, and the second row at 3 + 7 + 4
  // = 14.
  EXPECT_EQ(C2DVector(52, 3), b->placed);
  EXPECT_EQ(C2DVector(74, 3), c->placed);
  EXPECT_EQ(C2DVector(0, 14), d->placed);
}

TEST(TableLayoutCell, CellAlignmentInsideColumnAndRow)
{
  // A value outside 0 to 2, such as 5, acts like 0 on its axis.
  struct Case
  {
    int h, v;
    C2DVector expected;
  } const cases[] = {
      {0, 0, {0, 0}}, {1, 1, {20, 15}}, {2, 2, {40, 30}}, {5, 0, {0, 0}}, {0, 5, {0, 0}},
  };
  for (Case const& c : cases) {
    CTableLayoutCell table(0, 0, 0, 0);
    table.AddRow(kAutoRow);
    CTestLeafCell* probe = Add(table, 10, 10, Aligned(c.h, c.v));
    // The two helper leaves stretch the probe's slot to 50 x 40: this one sets the row height, the
    // one in the next row the column width. Centred, the probe lands at (50 - 10) / 2 = 20 and (40
    // - 10) / 2 = 15; at the far end, at 40 and 30.
    Add(table, 1, 40);
    table.AddRow(kAutoRow);
    Add(table, 50, 1);
    table.SetLayoutEnabled(true);
    EXPECT_EQ(c.expected, probe->placed) << "h_align " << c.h << ", v_align " << c.v;
  }
}

TEST(TableLayoutCell, HiddenCellGivesItsColumnToTheNext)
{
  CTableLayoutCell table(0, 0, 1, 0);
  table.AddRow(kAutoRow);
  CTestLeafCell* hidden = Add(table, 40, 40);
  CTestLeafCell* next = Add(table, 5, 5);
  table.AddRow(kAutoRow);
  Add(table, 10, 10);
  Add(table, 20, 20);
  hidden->SetVisible(false);
  table.SetLayoutEnabled(true);
  // The hidden leaf uses up no column, so next shares column 0 with the 10 wide leaf, and the
  // hidden 40 counts neither here nor in the row height.
  EXPECT_EQ((std::vector<int>{10, 20}), table.GetColumnWidths());
  // A leaf's placed starts at (-1, -1), so (0, 0) shows that a hidden cell is arranged too.
  EXPECT_EQ(C2DVector(0, 0), hidden->placed);
  EXPECT_EQ(C2DVector(0, 0), next->placed);
  EXPECT_EQ((std::vector<int>{5, 20}), table.GetRowHeights());
}

TEST(TableLayoutCell, FixedRowHeightWinsOverItsCells)
{
  CTableLayoutCell table(0, 0, 0, 0);
  // The fixed height 40 applies although a fraction is given as well.
  table.AddRow(CTableLayoutCell::CRowSpec{0.5f, 40});
  CTestLeafCell* tall = Add(table, 10, 90, Aligned(0, 1));
  CTestLeafCell* small = Add(table, 10, 10, Aligned(0, 1));
  table.AddRow(kAutoRow);
  CTestLeafCell* below = Add(table, 10, 10);
  table.SetLayoutEnabled(true);
  EXPECT_EQ(40, table.GetRowHeights()[0]);
  EXPECT_EQ(C2DSize(20, 50), table.GetSize());
  EXPECT_EQ(15, small->placed.y);
  // Centring in a row that is too low gives a negative offset, (40 - 90) / 2 = -25: the cell
  // sticks out equally above and below.
  EXPECT_EQ(-25, tall->placed.y);
  EXPECT_EQ(40, below->placed.y);
}

TEST(TableLayoutCell, RelativeRowAndCellHeights)
{
  CTableLayoutCell table(0, 10, 0, 0);
  table.SetAutoSize(false);
  table.SetExplicitSize(C2DSize(100, 100));
  table.AddRow(kAutoRow);
  CTestLeafCell* top = Add(table, 10, 10);
  table.AddRow(CTableLayoutCell::CRowSpec{0.25f, -1});
  CLayoutOptions half = Aligned(0, 0);
  half.SetHeight(0.5f);
  half.SetWidth(0.3f);
  CTestLeafCell* relative = Add(table, 10, 77, half);
  table.SetLayoutEnabled(true);

  // The fraction is taken from the height inside the margins: 0.25 * (100 - 2 * 10) = 20.
  EXPECT_EQ((std::vector<int>{10, 20}), table.GetRowHeights());
  // A relative cell height refers to its row, 0.5 * 20 = 10, and replaces the natural 77; the
  // relative width refers to the table, 0.3 * 100 = 30.
  EXPECT_EQ(C2DSize(30, 10), relative->GetSize());
  EXPECT_EQ(C2DVector(0, 10), top->placed);
  EXPECT_EQ(C2DVector(0, 20), relative->placed);
  EXPECT_EQ(C2DSize(30, 10 + 20 + 20), table.GetContentSize());

  // A recomputing measure leaves relative rows and sizes out.
  table.Measure(true);
  // What remains is the 10 x 10 of top plus two margins of 10; the relative row adds no height.
  EXPECT_EQ(C2DSize(10, 10 + 20), table.GetContentSize());
}

// Without a height of its own a table is as high as its rows: a row's fraction of that height
// would be a fraction of itself, so the row is as high as its cells and nothing overlaps.
TEST(TableLayoutCell, ARelativeRowOfAnAutomaticTableIsAsHighAsItsCells)
{
  CTableLayoutCell table(0, 0, 0, 2);
  table.AddRow(kAutoRow);
  CTestLeafCell* top = Add(table, 10, 10);
  table.AddRow(CTableLayoutCell::CRowSpec{0.5f, -1});
  CTestLeafCell* middle = Add(table, 10, 30);
  table.AddRow(kAutoRow);
  CTestLeafCell* bottom = Add(table, 10, 10);
  table.SetLayoutEnabled(true);
  EXPECT_EQ((std::vector<int>{10, 30, 10}), table.GetRowHeights());
  EXPECT_EQ(C2DSize(10, 10 + 30 + 10 + 2 * 2), table.GetSize());
  EXPECT_EQ(0, top->placed.y);
  // The middle row starts at 10 + 2 = 12 and the bottom one at 12 + 30 + 2 = 44.
  EXPECT_EQ(12, middle->placed.y);
  EXPECT_EQ(44, bottom->placed.y);
  // Given a height, the same row is its share of it again.
  table.SetAutoHeight(false);
  table.SetExplicitSize(C2DSize(10, 100));
  // The share is 0.5 * 100 = 50; the two row gaps are not taken off first, which would give 48.
  EXPECT_EQ((std::vector<int>{10, 50, 10}), table.GetRowHeights());
}

TEST(TableLayoutCell, EmptyTableKeepsItsContentSize)
{
  CTableLayoutCell table(3, 4, 1, 1);
  table.SetLayoutEnabled(true);
  // Margins count only once there is a cell: neither the bare table nor one with an empty row gets
  // 6 x 8.
  EXPECT_EQ(C2DSize(0, 0), table.GetSize());
  table.AddRow(kAutoRow);
  EXPECT_EQ(C2DSize(0, 0), table.GetSize());
  CTestLeafCell* leaf = Add(table, 10, 10);
  // The leaf plus margins on both sides: 10 + 2 * 3 by 10 + 2 * 4.
  EXPECT_EQ(C2DSize(16, 18), table.GetSize());
  EXPECT_EQ(C2DVector(3, 4), leaf->placed);
  EXPECT_TRUE(table.RemoveCell(leaf, true));
  EXPECT_EQ(0, table.GetColumnCount());
  // Losing its last cell resets the column count but not the size, which stays as last computed.
  EXPECT_EQ(C2DSize(16, 18), table.GetSize());
}

TEST(TableLayoutCell, RemovingRowsAndCellsRecountsColumns)
{
  // Declared before the table, because leaves still in it at its destruction write to this
  // counter.
  int destroyed = 0;
  CTableLayoutCell table(0, 0, 0, 0);
  ITableLayoutRow* wide = table.AddRow(kAutoRow);
  for (int i = 0; i < 3; ++i)
    table.AddCell(new CTestLeafCell(5, 5, &destroyed), CLayoutOptions(), 1);
  table.AddRow(kAutoRow);
  CTestLeafCell* first = new CTestLeafCell(5, 5, &destroyed);
  table.AddCell(first, CLayoutOptions(), 1);
  table.AddCell(new CTestLeafCell(5, 5, &destroyed), CLayoutOptions(), 1);
  table.SetLayoutEnabled(true);
  ASSERT_EQ(3, table.GetColumnCount());

  // Removing the row deletes its three leaves, and the column count falls to that of the longest
  // row left.
  wide->Remove();
  EXPECT_EQ(3, destroyed);
  EXPECT_EQ(2, table.GetColumnCount());
  EXPECT_EQ(1, table.GetRowCount());
  EXPECT_EQ(C2DSize(10, 5), table.GetSize());

  // With false the leaf is detached but not deleted, so the test owns it again and deletes it
  // below.
  EXPECT_TRUE(table.RemoveCell(first, false));
  EXPECT_EQ(3, destroyed);
  EXPECT_EQ(1, table.GetColumnCount());
  EXPECT_EQ(C2DSize(5, 5), table.GetSize());
  delete first;

  CTestLeafCell stranger(1, 1);
  // A cell that is not in the table must stay untouched even with true: this one lives on the
  // stack.
  EXPECT_FALSE(table.RemoveCell(&stranger, true));
  table.Clear();
  EXPECT_EQ(5, destroyed);
  EXPECT_EQ(0, table.GetRowCount());
  EXPECT_EQ(nullptr, table.GetCurrentRow());
  // Without a row AddCell refuses the cell and does not adopt it, so the caller keeps ownership.
  EXPECT_EQ(nullptr, table.AddCell(&stranger, CLayoutOptions(), 0));
  EXPECT_FALSE(stranger.HasParent());
}

TEST(TableLayoutCell, RowsAndCellsInsertAtTheirInsertionPoints)
{
  // The leaf widths are distinct powers of two, so a column's width tells which leaf set it.
  CTableLayoutCell table(0, 0, 0, 0);
  CTestLeafCell orphan(1, 1);
  EXPECT_EQ(nullptr, table.AddCell(&orphan, CLayoutOptions(), 0));
  EXPECT_EQ(nullptr, table.GetCurrentCell());
  table.FindCell(nullptr);

  ITableLayoutRow* first = table.AddRow(kAutoRow);
  EXPECT_EQ(nullptr, table.AddCell(nullptr, CLayoutOptions(), 1));
  CTestLeafCell* a = Add(table, 1, 1);
  CTestLeafCell* b = Add(table, 2, 1);
  ITableLayoutRow* second = table.AddRow(kAutoRow);
  CTestLeafCell* c = Add(table, 4, 1);
  EXPECT_EQ(second, table.GetCurrentRow());
  EXPECT_EQ(c, table.GetCurrentCell());

  // FindCell moves both the current row and the current cell, and the next AddCell inserts right
  // after that cell.
  table.FindCell(a);
  EXPECT_EQ(first, table.GetCurrentRow());
  EXPECT_EQ(a, table.GetCurrentCell());
  CTestLeafCell* inserted = Add(table, 8, 1);  // a inserted b | c
  // Null clears the current cell but keeps the row, so the next cell goes to the row's front.
  table.FindCell(nullptr);
  EXPECT_EQ(nullptr, table.GetCurrentCell());
  CTestLeafCell* front = Add(table, 16, 1);  // front a inserted b | c

  // With no current row, the next AddRow inserts at the top.
  table.SetCurrentRow(nullptr);
  EXPECT_EQ(nullptr, table.GetCurrentRow());
  ITableLayoutRow* top = table.AddRow(kAutoRow);  // top | front a inserted b | c
  CTestLeafCell* t = Add(table, 32, 1);
  // Selecting a row puts the insertion point behind its last cell, here c.
  table.SetCurrentRow(second);
  CTestLeafCell* last = Add(table, 64, 1);  // ... | c last

  // A cell that is not found leaves the insertion point where it was.
  table.FindCell(&orphan);
  EXPECT_EQ(second, table.GetCurrentRow());
  EXPECT_EQ(last, table.GetCurrentCell());

  table.SetLayoutEnabled(true);
  EXPECT_EQ(3, table.GetRowCount());
  EXPECT_EQ(4, table.GetColumnCount());
  EXPECT_EQ(C2DVector(0, 0), t->placed);
  EXPECT_EQ(C2DVector(0, 1), front->placed);
  EXPECT_EQ(C2DVector(32, 1), a->placed);
  // Columns: 32 (t), 64 (last), 8 (inserted), 2 (b).
  EXPECT_EQ(C2DVector(32 + 64, 1), inserted->placed);
  EXPECT_EQ(C2DVector(32 + 64 + 8, 1), b->placed);
  EXPECT_EQ(C2DVector(0, 2), c->placed);
  EXPECT_EQ(C2DVector(32, 2), last->placed);

  table.RemoveRow(top);
  EXPECT_EQ(2, table.GetRowCount());
  EXPECT_EQ(C2DVector(0, 0), front->placed);
  // A row of another table only moves the insertion point.
  CTableLayoutCell other(0, 0, 0, 0);
  ITableLayoutRow* foreign = other.AddRow(kAutoRow);
  table.SetCurrentRow(foreign);
  EXPECT_EQ(nullptr, table.GetCurrentRow());
  // The foreign row is not removed from anywhere, yet the call moves the insertion point to this
  // table's last row.
  table.RemoveRow(foreign);
  EXPECT_EQ(2, table.GetRowCount());
  EXPECT_EQ(second, table.GetCurrentRow());
}

TEST(TableLayoutCell, OptionChangesOfACellRelayOutTheTable)
{
  CTableLayoutCell table(0, 0, 0, 0);
  table.AddRow(kAutoRow);
  CTestLeafCell* a = Add(table, 10, 20);
  CTestLeafCell* b = new CTestLeafCell(10, 10);
  // The returned options belong to the cell inside the table: a setter on them triggers a new
  // layout without a further call.
  ILayoutOptions* options = table.AddCell(b, Aligned(0, 0), 1);
  table.SetLayoutEnabled(true);
  EXPECT_EQ(0, b->placed.y);
  options->SetVAlign(2);
  // The row is 20 high because of a, so bottom alignment puts b at 20 - 10 = 10.
  EXPECT_EQ(10, b->placed.y);
  EXPECT_EQ(C2DVector(0, 0), a->placed);
}
