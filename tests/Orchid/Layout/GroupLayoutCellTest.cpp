/*
 * Checks how group cells measure, place and resize their children in rows, columns and stacks, and
 * how a change travels through a tree of cells. A typical test adds leaf cells while layout is
 * still disabled, then enables it on the root, which measures and arranges the tree. Later changes
 * to a leaf, its stored options or the group are laid out at once. The leaves record their last
 * position and how often they were computed and arranged, and the tests read these records. Leaves
 * added with ownership 1 belong to the group, so the tests do not delete them.
 */
#include "Orchid/Layout/GroupLayoutCell.h"

#include "TestLeafCell.h"

#include <gtest/gtest.h>

#include <climits>
#include <vector>

using namespace Orchid::Layout;
using LayoutTest::CTestLeafCell;
using Orchid::Core::C2DSize;
using Orchid::Core::C2DVector;

namespace {

// Default options centre the cell both ways and set no position, no relative size and no flex.
CLayoutOptions Options() { return CLayoutOptions(); }

// 0 is left or top, 1 the centre, 2 right or bottom.
CLayoutOptions Aligned(int h, int v)
{
  CLayoutOptions options;
  options.SetHAlign(h);
  options.SetVAlign(v);
  return options;
}

// A group of fixed size (auto flags off).
CGroupLayoutCell* FixedGroup(int width, int height, int hMargin, int vMargin, int spacing, ELayoutType type)
{
  // The caller deletes the group, and with it the children it owns.
  CGroupLayoutCell* group = new CGroupLayoutCell(width, height, hMargin, vMargin, spacing, type);
  group->SetAutoSize(false);
  return group;
}

class CCountingCommand : public Orchid::Core::ICommand
{
public:
  void Execute() override { ++count; }
  int count = 0;
};

}  // namespace

TEST(GroupLayoutCell, MeasuresContentByLayoutType)
{
  // x and y take effect only when hPosition or vPosition is set.
  struct Child
  {
    int width, height;
    bool hPosition, vPosition;
    int x, y;
    bool visible;
  };
  // Along its direction a group adds both margins and the spacing between visible children: the
  // row of three is 4 + 10 + 5 + 20 + 5 + 30 + 4 = 78 wide. Across it the largest child counts, 8
  // + 2 × 1 = 10. An empty row or column keeps only the margins of its own direction, and an empty
  // stack is 0 × 0.
  struct Case
  {
    char const* name;
    ELayoutType type;
    int hMargin, vMargin, spacing;
    std::vector<Child> children;
    // An explicit position replaces the leading margin, so only the trailing one is added. In the
    // stack the second child needs 20 + 5 + 2 = 27 in width, but the first needs the greater
    // height, 4 + 6 = 10 against 1 + 5 + 3 = 9.
    C2DSize expected;
  } const cases[] = {
      {"empty row", kHorizontal, 3, 7, 5, {}, {6, 0}},
      {"empty column", kVertical, 3, 7, 5, {}, {0, 14}},
      {"empty stack", kStack, 3, 7, 5, {}, {0, 0}},
      {"row of three",
       kHorizontal,
       4,
       1,
       5,
       {{10, 8, false, false, 0, 0, true}, {20, 3, false, false, 0, 0, true}, {30, 5, false, false, 0, 0, true}},
       {78, 10}},
      {"column of three",
       kVertical,
       1,
       4,
       5,
       {{8, 10, false, false, 0, 0, true}, {3, 20, false, false, 0, 0, true}, {5, 30, false, false, 0, 0, true}},
       {10, 78}},
      {"row: explicit x restarts the run, explicit y adds one margin",
       kHorizontal,
       2,
       3,
       1,
       {{10, 10, false, false, 0, 0, true}, {5, 4, true, true, 40, 20, true}, {6, 6, false, false, 0, 0, true}},
       {40 + 5 + 1 + 6 + 2, 20 + 4 + 3}},
      {"row: hidden children take no part",
       kHorizontal,
       2,
       0,
       5,
       {{10, 10, false, false, 0, 0, false}, {7, 3, false, false, 0, 0, true}, {9, 99, false, false, 0, 0, false}},
       {2 + 7 + 2, 3}},
      {"row of only hidden children keeps its spacing out",
       kHorizontal,
       2,
       0,
       5,
       {{10, 10, false, false, 0, 0, false}},
       {4, 0}},
      {"stack: largest child with margins or position",
       kStack,
       2,
       3,
       9,
       {{10, 4, false, false, 0, 0, true}, {5, 5, true, true, 20, 1, true}},
       {20 + 5 + 2, 4 + 6}},
  };
  for (Case const& c : cases) {
    CGroupLayoutCell group(0, 0, c.hMargin, c.vMargin, c.spacing, c.type);
    for (Child const& child : c.children) {
      CLayoutOptions options;
      if (child.hPosition)
        options.SetHPosition(child.x);
      if (child.vPosition)
        options.SetVPosition(child.y);
      CTestLeafCell* leaf = new CTestLeafCell(child.width, child.height);
      leaf->SetVisible(child.visible);
      group.AddCell(leaf, options, 1);
    }
    group.SetLayoutEnabled(true);
    EXPECT_EQ(c.expected, group.GetContentSize()) << c.name;
    // The group starts at 0 × 0 with automatic size, so its own size must become the content size.
    EXPECT_EQ(c.expected, group.GetSize()) << c.name;
  }
}

TEST(GroupLayoutCell, PlacesRowChildrenByAlignmentAndCursor)
{
  // The children are 10 wide with spacing 2, so the cursor steps by 12: 4, 16, 28, 40.
  CGroupLayoutCell* root = FixedGroup(100, 50, 4, 5, 2, kHorizontal);
  CTestLeafCell* top = new CTestLeafCell(10, 10);
  CTestLeafCell* centre = new CTestLeafCell(10, 11);
  CTestLeafCell* bottom = new CTestLeafCell(10, 10);
  CTestLeafCell* unknown = new CTestLeafCell(10, 10);
  root->AddCell(top, Aligned(0, 0), 1);
  root->AddCell(centre, Aligned(0, 1), 1);
  root->AddCell(bottom, Aligned(0, 2), 1);
  root->AddCell(unknown, Aligned(0, 7), 1);
  // LayoutAt arranges the group even though layout was never enabled on it.
  root->LayoutAt(C2DVector(1000, 2000));

  // Content 4 + 4 x 10 + 3 x 2 + 4 = 54 in 100: left internal alignment keeps the margin.
  EXPECT_EQ(C2DVector(1004, 2005), top->placed);
  // The centre ignores the margins and rounds down: (50 - 11) / 2 = 19.
  EXPECT_EQ(C2DVector(1016, 2000 + (50 - 11) / 2), centre->placed);
  EXPECT_EQ(C2DVector(1028, 2000 + 50 - 5 - 10), bottom->placed);
  // An alignment outside 0 to 2 leaves y at 0, without even the group's own 2000.
  EXPECT_EQ(C2DVector(1040, 0), unknown->placed);

  root->SetInternalHAlign(1);
  root->LayoutAt(C2DVector(0, 0));
  // Internal alignment moves the run as a whole: of the 46 spare pixels half go in front, so it
  // starts at 4 + 23 = 27.
  EXPECT_EQ(4 + (100 - 54) / 2, top->placed.x);
  root->SetInternalHAlign(2);
  root->LayoutAt(C2DVector(0, 0));
  // All 46 spare pixels go in front, so the run starts at 50 and ends at 96, the right margin.
  EXPECT_EQ(4 + 100 - 54, top->placed.x);
  delete root;
}

TEST(GroupLayoutCell, PlacesColumnAndStackChildren)
{
  CGroupLayoutCell column(0, 0, 3, 2, 4, kVertical);
  CTestLeafCell* a = new CTestLeafCell(10, 5);
  CTestLeafCell* b = new CTestLeafCell(20, 6);
  column.AddCell(a, Aligned(2, 0), 1);
  column.AddCell(b, Aligned(0, 0), 1);
  column.SetLayoutEnabled(true);
  // Width 20 + 2 x 3; a is right-aligned, b after the margin.
  EXPECT_EQ(C2DSize(26, 2 + 5 + 4 + 6 + 2), column.GetSize());
  // Cross alignment uses the measured width 26, which the wider cell b decides.
  EXPECT_EQ(C2DVector(26 - 3 - 10, 2), a->placed);
  EXPECT_EQ(C2DVector(3, 2 + 5 + 4), b->placed);

  CGroupLayoutCell* stack = FixedGroup(40, 30, 2, 3, 0, kStack);
  CTestLeafCell* centred = new CTestLeafCell(10, 10);
  CTestLeafCell* positioned = new CTestLeafCell(10, 10);
  CTestLeafCell* hidden = new CTestLeafCell(10, 10);
  CLayoutOptions at;
  at.SetHPosition(7);
  // A negative position is valid and is used as it stands; the margins do not apply to it.
  at.SetVPosition(-1);
  stack->AddCell(centred, Options(), 1);
  stack->AddCell(positioned, at, 1);
  stack->AddCell(hidden, Aligned(2, 2), 1);
  hidden->SetVisible(false);
  stack->SetLayoutEnabled(true);
  // (40 - 10) / 2 = 15 and (30 - 10) / 2 = 10.
  EXPECT_EQ(C2DVector(15, 10), centred->placed);
  EXPECT_EQ(C2DVector(7, -1), positioned->placed);
  // A hidden layer is still placed.
  EXPECT_EQ(C2DVector(40 - 2 - 10, 30 - 3 - 10), hidden->placed);
  delete stack;
}

// Options that follow the group take its internal alignment across a column or a row and both
// ways in a stack, until an alignment of their own is set; plain options stay centred whatever
// the group's internal alignment, and a change of it moves the followers.
TEST(GroupLayoutCell, CellsThatFollowTheGroupTakeItsInternalAlignment)
{
  auto following = [] {
    CLayoutOptions options;
    options.FollowGroupAlignment();
    return options;
  };
  CGroupLayoutCell* column = FixedGroup(40, 30, 2, 0, 0, kVertical);
  column->SetInternalAlign(Orchid::Core::Align::kLeft, Orchid::Core::Align::kTop);
  CTestLeafCell* follower = new CTestLeafCell(10, 5);
  CTestLeafCell* plain = new CTestLeafCell(10, 5);
  CTestLeafCell* own = new CTestLeafCell(10, 5);
  column->AddCell(follower, following(), 1);
  column->AddCell(plain, Options(), 1);
  // The group keeps its own copy of the options and returns it; later changes must go through this
  // pointer to have an effect.
  ILayoutOptions* ownOptions = column->AddCell(own, following(), 1);
  // Setting an alignment ends the following for that axis, even though 1 is also the default
  // value.
  ownOptions->SetHAlign(1);
  column->SetLayoutEnabled(true);
  EXPECT_EQ(C2DVector(2, 0), follower->placed);
  // Plain options stay centred: (40 - 10) / 2 = 15.
  EXPECT_EQ(C2DVector(15, 5), plain->placed);
  EXPECT_EQ(C2DVector(15, 10), own->placed);
  column->SetInternalHAlign(2);
  // The change is laid out at once and moves the follower to the right margin, 40 - 2 - 10 = 28.
  EXPECT_EQ(C2DVector(40 - 2 - 10, 0), follower->placed);
  EXPECT_EQ(C2DVector(15, 5), plain->placed);
  delete column;

  CGroupLayoutCell* row = FixedGroup(40, 30, 0, 3, 0, kHorizontal);
  row->SetInternalAlign(Orchid::Core::Align::kLeft, Orchid::Core::Align::kBottom);
  CTestLeafCell* low = new CTestLeafCell(10, 10);
  row->AddCell(low, following(), 1);
  row->SetLayoutEnabled(true);
  // In a row only the vertical alignment is taken over by the cell; the horizontal one places the
  // run of cells.
  EXPECT_EQ(C2DVector(0, 30 - 3 - 10), low->placed);
  delete row;

  CGroupLayoutCell* stack = FixedGroup(40, 30, 0, 0, 0, kStack);
  stack->SetInternalAlign(Orchid::Core::Align::kRight, Orchid::Core::Align::kTop);
  CTestLeafCell* corner = new CTestLeafCell(10, 10);
  stack->AddCell(corner, following(), 1);
  stack->SetLayoutEnabled(true);
  EXPECT_EQ(C2DVector(30, 0), corner->placed);
  delete stack;

  CLayoutOptions copied(following());
  // The copy keeps the following state, and the two axes are tracked apart: setting the vertical
  // alignment leaves the horizontal one following.
  EXPECT_TRUE(copied.FollowsGroupHAlign());
  copied.SetVAlign(1);
  EXPECT_TRUE(copied.FollowsGroupHAlign());
  EXPECT_FALSE(copied.FollowsGroupVAlign());
}

TEST(GroupLayoutCell, HiddenRowChildIsParkedAndDoesNotMoveTheCursor)
{
  CGroupLayoutCell row(0, 0, 1, 0, 3, kHorizontal);
  CTestLeafCell* first = new CTestLeafCell(10, 4);
  CTestLeafCell* hidden = new CTestLeafCell(50, 4);
  CTestLeafCell* last = new CTestLeafCell(10, 4);
  row.AddCell(first, Aligned(0, 0), 1);
  row.AddCell(hidden, Aligned(0, 0), 1);
  row.AddCell(last, Aligned(0, 0), 1);
  row.SetLayoutEnabled(true);
  row.LayoutAt(C2DVector(100, 100));
  ASSERT_EQ(C2DSize(1 + 10 + 3 + 50 + 3 + 10 + 1, 4), row.GetSize());

  // The row shrinks by the hidden width and one spacing, 53 pixels, and last moves to 100 + 1 + 10
  // + 3 = 114.
  hidden->SetVisible(false);
  EXPECT_EQ(C2DSize(1 + 10 + 3 + 10 + 1, 4), row.GetSize());
  // The parking place is (0, 0) itself, not relative to the row's origin at (100, 100).
  EXPECT_EQ(C2DVector(0, 0), hidden->placed);
  EXPECT_EQ(C2DVector(101, 100), first->placed);
  EXPECT_EQ(C2DVector(114, 100), last->placed);
  EXPECT_FALSE(hidden->IsVisible());
}

TEST(GroupLayoutCell, ExplicitPositionMovesTheCursorForLaterChildren)
{
  CGroupLayoutCell row(0, 0, 2, 0, 1, kHorizontal);
  CTestLeafCell* first = new CTestLeafCell(10, 4);
  CTestLeafCell* moved = new CTestLeafCell(5, 4);
  CTestLeafCell* follower = new CTestLeafCell(6, 4);
  CLayoutOptions at = Aligned(0, 0);
  // The position counts from the group's left edge and not from the cursor, which would have stood
  // at 13.
  at.SetHPosition(30);
  row.AddCell(first, Aligned(0, 0), 1);
  row.AddCell(moved, at, 1);
  row.AddCell(follower, Aligned(0, 0), 1);
  row.SetLayoutEnabled(true);
  EXPECT_EQ(2, first->placed.x);
  EXPECT_EQ(30, moved->placed.x);
  EXPECT_EQ(30 + 5 + 1, follower->placed.x);
}

TEST(GroupLayoutCell, RelativeSizeFollowsTheGroupAndCountsAsZeroWhenMeasured)
{
  CGroupLayoutCell* root = FixedGroup(200, 40, 10, 5, 0, kHorizontal);
  CTestLeafCell* half = new CTestLeafCell(7, 8);
  CLayoutOptions options;
  options.SetWidth(0.5f);
  options.SetHeight(0.25f);
  root->AddCell(half, options, 1);
  root->SetLayoutEnabled(true);
  // The share is taken from the space inside the margins: (200 - 20) × 0.5 = 90, and (40 - 10) ×
  // 0.25 = 7.5, cut to 7.
  EXPECT_EQ(C2DSize(90, 7), half->GetSize());
  // The arrangement measured again with the imposed size.
  EXPECT_EQ(C2DSize(10 + 90 + 10, 7 + 10), root->GetContentSize());

  root->Measure(true);
  // A fresh measurement cannot use a size that depends on the group itself, so the child counts as
  // 0 and only the margins 2 × 10 and 2 × 5 remain.
  EXPECT_EQ(C2DSize(20, 10), root->GetContentSize());
  delete root;
}

// Each share is rounded and the remainder carried on, so that the shares add up exactly. Ten free
// pixels over three give 3.33 → 3, then 3.33 + 0.33 → 4, then 3.33 - 0.33 → 3. Missing pixels are
// taken away in the same way, which gives 7, 6, 7.
TEST(GroupLayoutCell, FlexSharesFreeSpaceWithCarriedRounding)
{
  struct Case
  {
    char const* name;
    ELayoutType type;
    int groupSize;
    std::vector<float> flex;
    // In the weighted case 42 - 30 = 12 pixels are split 1 : 0 : 2 into 4, 0 and 8. When the flex
    // values add up to zero there is nothing to divide by, and the sizes stay.
    std::vector<int> expected;
  } const cases[] = {
      {"ten free pixels in a row", kHorizontal, 40, {1, 1, 1}, {13, 14, 13}},
      {"ten missing pixels in a row", kHorizontal, 20, {1, 1, 1}, {7, 6, 7}},
      {"weighted, with a rigid child", kHorizontal, 42, {1, 0, 2}, {14, 10, 18}},
      {"column", kVertical, 40, {1, 1, 1}, {13, 14, 13}},
      {"no free space", kHorizontal, 30, {1, 1, 1}, {10, 10, 10}},
      {"flex cancelling out does nothing", kHorizontal, 40, {1, -1, 0}, {10, 10, 10}},
  };
  for (Case const& c : cases) {
    bool const row = c.type == kHorizontal;
    // Margins and spacing are zero, so each child must begin exactly where the one before it
    // ended.
    CGroupLayoutCell* group = FixedGroup(row ? c.groupSize : 5, row ? 5 : c.groupSize, 0, 0, 0, c.type);
    std::vector<CTestLeafCell*> leaves;
    for (float flex : c.flex) {
      CLayoutOptions options = Aligned(0, 0);
      options.SetFlex(flex);
      leaves.push_back(new CTestLeafCell(10, 10));
      group->AddCell(leaves.back(), options, 1);
    }
    group->SetLayoutEnabled(true);
    int next = 0;
    for (std::size_t i = 0; i < leaves.size(); ++i) {
      int const extent = row ? leaves[i]->Width() : leaves[i]->Height();
      int const at = row ? leaves[i]->placed.x : leaves[i]->placed.y;
      EXPECT_EQ(c.expected[i], extent) << c.name << ", child " << i;
      EXPECT_EQ(next, at) << c.name << ", child " << i;
      next += c.expected[i];
    }
    delete group;
  }
}

TEST(GroupLayoutCell, UnchangedOptionsNotifyNobodyAndLayNothingOut)
{
  CGroupLayoutCell root(0, 0, 0, 0, 0, kHorizontal);
  CTestLeafCell* leaf = new CTestLeafCell(10, 10);
  ILayoutOptions* stored = root.AddCell(leaf, Options(), 1);
  ASSERT_NE(nullptr, stored);
  root.SetLayoutEnabled(true);
  CCountingCommand listener;
  stored->GetEventProvider().AddListener(&listener);
  int const arranges = leaf->arranges;

  // These five values equal the defaults, so none of the setters may notify or lay out.
  stored->SetHAlign(1);
  stored->SetVAlign(1);
  stored->SetWidth(-1.0f);
  stored->SetHeight(-1.0f);
  stored->SetFlex(0.0f);
  EXPECT_EQ(0, listener.count);
  EXPECT_EQ(arranges, leaf->arranges);

  // A position is "changed" the first time even at its current value: it comes into force.
  stored->SetHPosition(0);
  EXPECT_EQ(1, listener.count);
  // One effective change causes exactly one new arrangement.
  EXPECT_EQ(arranges + 1, leaf->arranges);
  stored->SetHPosition(0);
  EXPECT_EQ(1, listener.count);

  stored->SetVAlign(2);
  EXPECT_EQ(2, listener.count);
  EXPECT_EQ(arranges + 2, leaf->arranges);
  // The listener is destroyed before root, so it must leave the list first.
  stored->GetEventProvider().RemoveListener(&listener);
}

TEST(GroupLayoutCell, OptionsCopyValuesButNotListeners)
{
  CLayoutOptions original;
  original.SetHAlign(2);
  original.SetVPosition(9);
  original.SetWidth(0.3f);
  original.SetFlex(2.0f);
  CCountingCommand listener;
  original.GetEventProvider().AddListener(&listener);
  CLayoutOptions copy(original);
  EXPECT_EQ(Orchid::Core::Align::kRight, copy.GetHAlign());
  EXPECT_EQ(Orchid::Core::Align::kVCenter, copy.GetVAlign());
  EXPECT_TRUE(copy.IsVPositionSet());
  // Whether a position is set is copied too, so an unset one does not turn into a set position 0.
  EXPECT_FALSE(copy.IsHPositionSet());
  EXPECT_EQ(9, copy.GetVPosition());
  EXPECT_FLOAT_EQ(0.3f, copy.GetWidth());
  EXPECT_FLOAT_EQ(-1.0f, copy.GetHeight());
  EXPECT_FLOAT_EQ(2.0f, copy.GetFlex());
  copy.SetFlex(3.0f);
  EXPECT_EQ(0, listener.count);

  original = copy;
  // Assignment notifies the listeners of the target once for the whole set of values, and not at
  // all when nothing differs. The target keeps its own listeners.
  EXPECT_EQ(1, listener.count);
  EXPECT_FLOAT_EQ(3.0f, original.GetFlex());
  original = copy;
  EXPECT_EQ(1, listener.count);
  original.GetEventProvider().RemoveListener(&listener);
}

TEST(GroupLayoutCell, CellsBuiltWhileDisabledAreLaidOutOnceFromTheRoot)
{
  CGroupLayoutCell root(0, 0, 1, 1, 0, kVertical);
  CGroupLayoutCell* inner = new CGroupLayoutCell(0, 0, 0, 0, 2, kHorizontal);
  CTestLeafCell* a = new CTestLeafCell(10, 10);
  CTestLeafCell* b = new CTestLeafCell(20, 5);
  inner->AddCell(a, Aligned(0, 0), 1);
  inner->AddCell(b, Aligned(0, 0), 1);
  root.AddCell(inner, Aligned(0, 0), 1);
  // Adding cells to a disabled tree neither measures nor arranges, which saves a layout for each
  // added cell.
  EXPECT_EQ(0, a->arranges);
  EXPECT_EQ(C2DSize(0, 0), root.GetSize());

  root.SetLayoutEnabled(true);
  EXPECT_TRUE(a->IsLayoutEnabled());
  // Enabling the root reaches the leaves through the inner group, yet each leaf is computed and
  // arranged only once.
  EXPECT_EQ(1, a->computes);
  EXPECT_EQ(1, a->arranges);
  EXPECT_EQ(1, b->arranges);
  // The inner row is 10 + 2 + 20 = 32 wide and 10 high; the root adds a margin of 1 on each side.
  EXPECT_EQ(C2DSize(1 + 32 + 1, 1 + 10 + 1), root.GetSize());
  EXPECT_EQ(C2DVector(1 + 12, 1), b->placed);
  EXPECT_FALSE(root.IsDirty());
}

TEST(GroupLayoutCell, ChangesClimbWhileSizesChange)
{
  CGroupLayoutCell root(0, 0, 0, 0, 0, kVertical);
  CGroupLayoutCell* fixedBox = new CGroupLayoutCell(50, 50, 0, 0, 0, kHorizontal);
  fixedBox->SetAutoSize(false);
  CGroupLayoutCell* growingBox = new CGroupLayoutCell(0, 0, 0, 0, 0, kHorizontal);
  CTestLeafCell* inFixed = new CTestLeafCell(10, 10);
  CTestLeafCell* inGrowing = new CTestLeafCell(10, 10);
  CTestLeafCell* below = new CTestLeafCell(10, 10);
  fixedBox->AddCell(inFixed, Aligned(0, 0), 1);
  growingBox->AddCell(inGrowing, Aligned(0, 0), 1);
  root.AddCell(fixedBox, Aligned(0, 0), 1);
  root.AddCell(growingBox, Aligned(0, 0), 1);
  root.AddCell(below, Aligned(0, 0), 1);
  root.SetLayoutEnabled(true);
  // 50 for the fixed box and 10 for the growing one put this cell at 60.
  ASSERT_EQ(C2DVector(0, 60), below->placed);

  // The fixed box keeps its size: only its own subtree is arranged again.
  int const belowArranges = below->arranges;
  // The climb stops at the first group whose size does not change, so the root and its other
  // children are left alone.
  inFixed->SetNatural(30, 30);
  EXPECT_EQ(belowArranges, below->arranges);
  EXPECT_EQ(C2DSize(50, 70), root.GetSize());

  // The growing box grows: the root lays out again and moves what lies below.
  inGrowing->SetNatural(10, 25);
  EXPECT_EQ(C2DVector(0, 75), below->placed);
  // The growing box went from 10 to 25, which adds 15 to the root height of 70.
  EXPECT_EQ(C2DSize(50, 85), root.GetSize());
}

TEST(GroupLayoutCell, VisibilityAndPositionOfARootRearrangeIt)
{
  CGroupLayoutCell root(0, 0, 0, 0, 0, kHorizontal);
  CTestLeafCell* leaf = new CTestLeafCell(10, 10);
  root.AddCell(leaf, Aligned(0, 0), 1);
  root.LayoutAt(C2DVector(5, 6));
  root.SetLayoutEnabled(true);
  int const arranges = leaf->arranges;

  root.SetVisible(false);
  EXPECT_EQ(arranges + 1, leaf->arranges);
  EXPECT_EQ(C2DVector(5, 6), leaf->placed);
  // IsVisible takes the ancestors into account, while GetVisibleFlag tells the cell's own setting,
  // which hiding the root leaves alone.
  EXPECT_FALSE(leaf->IsVisible());
  EXPECT_TRUE(leaf->GetVisibleFlag());
  // Hiding a group that is already hidden must not arrange again.
  root.SetVisible(false);
  EXPECT_EQ(arranges + 1, leaf->arranges);

  root.SetPosition(C2DVector(10, 20));
  // The position is added to the origin given to LayoutAt: 5 + 10 and 6 + 20. The origin itself
  // stays.
  EXPECT_EQ(C2DVector(15, 26), leaf->placed);
  EXPECT_EQ(C2DVector(5, 6), root.GetOrigin());
}

// A new cell goes in after the current one and becomes current itself. The widths are powers of
// two, so the final x of a cell tells exactly which cells stand before it.
TEST(GroupLayoutCell, InsertionPointFollowsFindAndRemove)
{
  CGroupLayoutCell row(0, 0, 0, 0, 0, kHorizontal);
  CTestLeafCell* a = new CTestLeafCell(1, 1);
  CTestLeafCell* b = new CTestLeafCell(2, 1);
  CTestLeafCell* c = new CTestLeafCell(4, 1);
  CTestLeafCell* d = new CTestLeafCell(8, 1);
  CTestLeafCell* e = new CTestLeafCell(16, 1);
  EXPECT_EQ(nullptr, row.GetCurrentCell());
  row.AddCell(a, Aligned(0, 0), 1);
  row.AddCell(b, Aligned(0, 0), 1);
  EXPECT_EQ(b, row.GetCurrentCell());

  row.FindCell(a);
  EXPECT_EQ(a, row.GetCurrentCell());
  row.AddCell(c, Aligned(0, 0), 1);  // a c b
  // Finding null clears the current cell, and the next cell added then goes to the front.
  row.FindCell(nullptr);
  EXPECT_EQ(nullptr, row.GetCurrentCell());
  row.AddCell(d, Aligned(0, 0), 1);  // d a c b
  EXPECT_EQ(d, row.GetCurrentCell());

  CTestLeafCell stranger(1, 1);
  EXPECT_FALSE(row.RemoveCell(&stranger, true));
  // Looking for a cell that is not in the row leaves the last one current, even when the removal
  // fails.
  EXPECT_EQ(b, row.GetCurrentCell());
  row.FindCell(a);
  EXPECT_TRUE(row.RemoveCell(c, true));  // d a b
  // After a removal the cell that followed the removed one is current.
  EXPECT_EQ(b, row.GetCurrentCell());
  row.AddCell(e, Aligned(0, 0), 1);  // d a b e
  row.FindCell(&stranger);
  EXPECT_EQ(e, row.GetCurrentCell());

  row.SetLayoutEnabled(true);
  EXPECT_EQ(0, d->placed.x);
  // The order d, a, b, e gives 0, 8, 8 + 1 = 9 and 9 + 2 = 11.
  EXPECT_EQ(8, a->placed.x);
  EXPECT_EQ(9, b->placed.x);
  EXPECT_EQ(11, e->placed.x);
}

TEST(GroupLayoutCell, OwnedChildrenDieWithTheirEntries)
{
  int destroyed = 0;
  // Declared outside the block so that it outlives the group, which must never delete it.
  CTestLeafCell borrowed(1, 1, &destroyed);
  {
    CGroupLayoutCell group(0, 0, 0, 0, 0, kHorizontal);
    CTestLeafCell* kept = new CTestLeafCell(1, 1, &destroyed);
    CTestLeafCell* removed = new CTestLeafCell(1, 1, &destroyed);
    CTestLeafCell* dying = new CTestLeafCell(1, 1, &destroyed);
    group.AddCell(kept, Options(), 1);
    group.AddCell(removed, Options(), 1);
    group.AddCell(dying, Options(), 1);
    group.AddCell(&borrowed, Options(), 0);
    EXPECT_TRUE(borrowed.HasParent());

    // With false the entry goes but the cell lives on, and the caller has to delete it.
    EXPECT_TRUE(group.RemoveCell(removed, false));
    EXPECT_EQ(0, destroyed);
    EXPECT_TRUE(removed->HasParent());  // RemoveCell leaves the link; Detach clears it
    delete removed;
    EXPECT_EQ(1, destroyed);

    // With true an owned cell is deleted along with its entry.
    EXPECT_TRUE(group.RemoveCell(dying, true));
    EXPECT_EQ(2, destroyed);

    borrowed.Detach();
    EXPECT_FALSE(borrowed.HasParent());
    group.AddCell(&borrowed, Options(), 2);
    group.Clear();
    // Clear deletes kept, the third cell to go. The borrowed cell, added with ownership 2, is
    // cleared but not deleted.
    EXPECT_EQ(3, destroyed);
    EXPECT_EQ(1, borrowed.clears);
    EXPECT_EQ(nullptr, group.GetCurrentCell());

    group.AddCell(new CTestLeafCell(1, 1, &destroyed), Options(), 1);
    // The borrowed cell outlives the group, so it must not keep a link to it.
    borrowed.SetParent(nullptr);
  }
  // The group's destructor deletes the cell it still owns, the fourth.
  EXPECT_EQ(4, destroyed);
  // A null cell is not added, and there are no stored options to return.
  EXPECT_EQ(nullptr, CGroupLayoutCell(0, 0, 0, 0, 0, kHorizontal).AddCell(nullptr, Options(), 1));
}

TEST(LayoutCell, FixedDimensionsResistSetSize)
{
  CTestLeafCell leaf(5, 5);
  CCountingCommand listener;
  leaf.GetSizeChangedEvents().AddListener(&listener);
  leaf.ComputeLayout();
  EXPECT_EQ(1, listener.count);
  EXPECT_FALSE(leaf.IsDirty());

  leaf.SetFixedWidth(C2DSize(30, 99));
  // Only the width of the given size is used; the 99 is ignored and the height stays 5.
  EXPECT_EQ(C2DSize(30, 5), leaf.GetSize());
  EXPECT_EQ(2, listener.count);
  leaf.SetSize(C2DSize(1, 2));
  // SetSize still changes the dimension that is not fixed.
  EXPECT_EQ(C2DSize(30, 2), leaf.GetSize());
  EXPECT_EQ(3, listener.count);

  leaf.SetFixedHeight(C2DSize(0, 40));
  EXPECT_EQ(C2DSize(30, 40), leaf.GetSize());
  // Starting clean lets the check below show that a refused SetSize does not mark the cell dirty.
  leaf.ClearDirty();
  int const count = listener.count;
  leaf.SetSize(C2DSize(1, 2));
  EXPECT_EQ(C2DSize(30, 40), leaf.GetSize());
  EXPECT_EQ(count, listener.count);
  EXPECT_FALSE(leaf.IsDirty());

  leaf.SetFixedSize(C2DSize(30, 40));
  EXPECT_EQ(count, listener.count);
  leaf.SetFixedSize(C2DSize(8, 9));
  // A new fixed size overrides the earlier fixed values, which SetSize could not.
  EXPECT_EQ(C2DSize(8, 9), leaf.GetSize());
  leaf.GetSizeChangedEvents().RemoveListener(&listener);
}

TEST(LayoutCell, FixedSizeOfAChildRelaysOutTheParent)
{
  CGroupLayoutCell row(0, 0, 0, 0, 0, kHorizontal);
  CTestLeafCell* a = new CTestLeafCell(10, 10);
  CTestLeafCell* b = new CTestLeafCell(10, 10);
  row.AddCell(a, Aligned(0, 0), 1);
  row.AddCell(b, Aligned(0, 0), 1);
  row.SetLayoutEnabled(true);
  a->SetFixedSize(C2DSize(25, 10));
  // The new width 25 + 10 = 35 reaches the row without an explicit layout call.
  EXPECT_EQ(C2DSize(35, 10), row.GetSize());
  EXPECT_EQ(25, b->placed.x);
}

// Signed overflow, and converting a float too large for int, are undefined in C++, so sums and
// relative sizes have to be limited to the int range. The values here push the margins, spacing,
// position, size and flex to that limit together.
TEST(GroupLayoutCell, ExtremeValuesSaturateInsteadOfOverflowing)
{
  CGroupLayoutCell row(0, 0, INT_MAX, INT_MIN, INT_MAX, kHorizontal);
  CLayoutOptions options;
  options.SetHPosition(INT_MAX);
  options.SetWidth(1e30f);
  options.SetFlex(1e38f);
  row.AddCell(new CTestLeafCell(INT_MAX, INT_MAX), options, 1);
  row.AddCell(new CTestLeafCell(INT_MAX, INT_MIN), Options(), 1);
  row.SetLayoutEnabled(true);
  // No position is expected here; the call only has to cope with adding extreme offsets.
  row.LayoutAt(C2DVector(INT_MAX, INT_MIN));
  // The positioned child alone already reaches INT_MAX, and the width must stay there instead of
  // wrapping to a negative value.
  EXPECT_EQ(INT_MAX, row.GetSize().width);
}
