// Light-widget trees under a recording host: tree upkeep, invalidation climbing and trimming,
// state, drawing of subtrees with opacity and caching, hit testing, input delivery, and the
// debug check of the GUI thread.
#include "tests/Support/GUI/FakeHost.h"
#include "tests/Support/GUI/TestEvents.h"
#include "tests/Support/GUI/TestInputManager.h"
#include "tests/Support/GUI/TestWidgets.h"

#include "Orchid/Core/Command.h"
#include "Orchid/GUI/Cursor.h"
#include "Orchid/Graphics/Bitmap.h"
#include "Orchid/Graphics/IDrawSurface.h"
#include "Orchid/Graphics/Simple2DRegion.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <thread>
#include <vector>

namespace {

using namespace Orchid::GUI::Testing;
using Orchid::Core::C2DPoint;
using Orchid::Core::C2DRectangle;
using Orchid::Core::C2DSize;
using Orchid::GUI::ILightWidget;
using Orchid::GUI::IWidgetBase;

// Counts the notifications of an event provider.
struct CCounter
{
  void Count() { ++count; }
  int count = 0;
  // Bound to this very object, so a counter must not be copied or moved while it is registered.
  // The tests remove it before the local goes out of scope, because the widget it listens to
  // belongs to the fixture and lives longer.
  Orchid::Core::TCommand<CCounter> command{this, &CCounter::Count};
};

// Collects the rectangles of a redraw-area provider.
struct CAreas
{
  // Stores a copy, since the reference is only good for the duration of the notification.
  void Add(C2DRectangle const& rect) { rects.push_back(rect); }
  std::vector<C2DRectangle> rects;
  Orchid::Core::TArgCommand<CAreas, C2DRectangle const&> command{this, &CAreas::Add};
};

// A 100 x 100 root on a host, with a child of 20 x 20 at (10, 10).
class LightTree : public ::testing::Test
{
protected:
  // The child is added with ownership flag 1, so the root deletes it. A test that takes it out of
  // the root has to delete it itself.
  LightTree() : root(C2DSize(100, 100)), child(new CTestLightWidget(C2DSize(20, 20)))
  {
    root.SetHost(&host, &input);
    root.AddChild(child, 1);
    child->SetPosition(C2DPoint(10, 10));
    // Building the tree already invalidates areas. Clearing the record here lets each test count
    // from zero.
    host.invalidated.clear();
  }

  // Host and input manager are declared before the root, so they are destroyed after it and the
  // root's pointers to them stay valid during its teardown.
  CFakeHost host;
  CTestInputManager input;
  CTestLightWidget root;
  // Owned by the root while it is in the tree; the fixture never deletes it.
  CTestLightWidget* child;
};

// Each row breaks exactly one condition for a repaint: a positive width, a positive height, a
// visible widget or a visible host. Neither the widget's own listeners nor the host may hear of
// it.
TEST_F(LightTree, EmptyOrInvisibleInvalidationsFireNothing)
{
  struct Case
  {
    char const* name;
    C2DRectangle rect;
    bool childVisible;
    bool hostVisible;
  };
  const Case cases[] = {
      {"zero width", C2DRectangle(0, 0, 0, 5), true, true},
      {"negative height", C2DRectangle(0, 0, 5, -1), true, true},
      {"hidden widget", C2DRectangle(0, 0, 5, 5), false, true},
      {"hidden host", C2DRectangle(0, 0, 5, 5), true, false},
  };
  for (Case const& c : cases) {
    SCOPED_TRACE(c.name);
    child->SetVisible(c.childVisible);
    host.visible = c.hostVisible;
    // Cleared only after the visibility is set, because hiding the child records an invalidation
    // of its own.
    host.invalidated.clear();
    CCounter redraws;
    child->GetRedrawEvents().AddListener(&redraws.command);
    child->InvalidateRect(c.rect);
    EXPECT_EQ(redraws.count, 0);
    EXPECT_TRUE(host.invalidated.empty());
    // The counter dies with this pass of the loop, so it has to leave the provider first.
    child->GetRedrawEvents().RemoveListener(&redraws.command);
    // Back to the visible state, so that the next row differs only in its own condition.
    child->SetVisible(true);
    host.visible = true;
  }
}

TEST_F(LightTree, InvalidationClimbsClippedToTheParent)
{
  // The child now spans 90 to 110 on both axes, while the root ends at 100. Only 10 x 10 of it can
  // be seen.
  child->SetPosition(C2DPoint(90, 90));
  host.invalidated.clear();
  CAreas areas;
  child->GetRedrawAreaEvents().AddListener(&areas.command);
  child->InvalidateAll();
  ASSERT_EQ(host.invalidated.size(), 1u);
  EXPECT_EQ(host.invalidated[0], C2DRectangle(90, 90, 10, 10));
  // The widget's own listeners get its own coordinates.
  ASSERT_EQ(areas.rects.size(), 1u);
  // Neither shifted to (90, 90) nor clipped: clipping and translation happen on the way up, not
  // for the widget itself.
  EXPECT_EQ(areas.rects[0], C2DRectangle(0, 0, 20, 20));
  child->GetRedrawAreaEvents().RemoveListener(&areas.command);
}

// An opaque visible sibling above the child takes away what it covers, provided that the rest is
// still one rectangle. A sibling over the right half leaves x from 10 to 20, hence a width of 10.
// One over a corner would leave an L shape, so the whole area is kept.
TEST_F(LightTree, SiblingsAboveTrimTheInvalidatedArea)
{
  enum Order
  {
    kAbove,
    kBelow
  };
  struct Case
  {
    char const* name;
    C2DRectangle sibling;
    Order order;
    bool translucent;
    bool visible;
    // In the root's coordinates, as the host receives it.
    C2DRectangle expected;
  };
  // The child covers (10, 10, 20, 20) in the root.
  const Case cases[] = {
      {"opaque right half", C2DRectangle(20, 0, 50, 50), kAbove, false, true, C2DRectangle(10, 10, 10, 20)},
      {"opaque left half", C2DRectangle(0, 0, 20, 50), kAbove, false, true, C2DRectangle(20, 10, 10, 20)},
      {"opaque bottom half", C2DRectangle(0, 20, 50, 50), kAbove, false, true, C2DRectangle(10, 10, 20, 10)},
      {"opaque top half", C2DRectangle(0, 0, 50, 20), kAbove, false, true, C2DRectangle(10, 20, 20, 10)},
      {"corner only", C2DRectangle(20, 20, 50, 50), kAbove, false, true, C2DRectangle(10, 10, 20, 20)},
      {"translucent", C2DRectangle(20, 0, 50, 50), kAbove, true, true, C2DRectangle(10, 10, 20, 20)},
      {"hidden", C2DRectangle(20, 0, 50, 50), kAbove, false, false, C2DRectangle(10, 10, 20, 20)},
      {"added before", C2DRectangle(20, 0, 50, 50), kBelow, false, true, C2DRectangle(10, 10, 20, 20)},
  };
  for (Case const& c : cases) {
    SCOPED_TRACE(c.name);
    auto* sibling = new CTestLightWidget(c.sibling.GetSize());
    sibling->SetPosition(c.sibling.GetPosition());
    sibling->Paint().SetTransparent(c.translucent);
    sibling->SetVisible(c.visible);
    // The last child added lies on top, so the sibling starts above the child. The rows marked
    // kBelow turn that round by raising the child.
    root.AddChild(sibling, 1);
    if (c.order == kBelow)
      child->BringToFront();
    // Placing, adding and reordering widgets invalidate areas too; only the next call is to be
    // measured.
    host.invalidated.clear();
    child->InvalidateAll();
    ASSERT_EQ(host.invalidated.size(), 1u);
    EXPECT_EQ(host.invalidated[0], c.expected);
    // Removal hands the sibling back, so it is deleted here and the next row starts with the child
    // alone.
    root.RemoveChild(sibling);
    delete sibling;
  }
}

TEST_F(LightTree, ACoveredChildReachesNoHostButStillNotifiesItself)
{
  auto* cover = new CTestLightWidget(C2DSize(40, 40));
  // Spans 5 to 45 on both axes and so contains the whole child, which spans 10 to 30. Trimming
  // leaves nothing to send to the host.
  cover->SetPosition(C2DPoint(5, 5));
  root.AddChild(cover, 1);
  host.invalidated.clear();
  CCounter redraws;
  child->GetRedrawEvents().AddListener(&redraws.command);
  child->InvalidateAll();
  EXPECT_TRUE(host.invalidated.empty());
  // Trimming concerns the way up to the host only. Listeners of the widget hear of the redraw even
  // when none of it shows.
  EXPECT_EQ(redraws.count, 1);
  child->GetRedrawEvents().RemoveListener(&redraws.command);
}

TEST_F(LightTree, AGraphicsRedrawOrResizeInvalidatesItsWidget)
{
  // Called on the graphics, not on the widget: the widget listens to its graphics and passes the
  // request up in the root's coordinates.
  child->Paint().Invalidate();
  ASSERT_EQ(host.invalidated.size(), 1u);
  EXPECT_EQ(host.invalidated[0], C2DRectangle(10, 10, 20, 20));

  host.invalidated.clear();
  CCounter sizes;
  child->GetSizeChangedEvents().AddListener(&sizes.command);
  child->SetSize(C2DSize(30, 5));
  EXPECT_EQ(child->GetSize(), C2DSize(30, 5));
  EXPECT_EQ(sizes.count, 1);
  // A resize gives one invalidation, and it already carries the new size.
  ASSERT_EQ(host.invalidated.size(), 1u);
  EXPECT_EQ(host.invalidated[0], C2DRectangle(10, 10, 30, 5));
  child->GetSizeChangedEvents().RemoveListener(&sizes.command);
}

TEST_F(LightTree, AddingAChildAgainOnlyChangesItsOwnership)
{
  auto* second = new CTestLightWidget(C2DSize(5, 5));
  root.AddChild(second, 1);
  // The child is in the list already, so this call neither duplicates nor moves it. Only its flag
  // goes from 1 to 0.
  root.AddChild(child, 0);
  std::unique_ptr<Orchid::Core::I2WaysIterator<ILightWidget>> it(root.CreateChildIterator());
  // A new iterator stands on no element; ToFirst or ToLast has to come before Current.
  EXPECT_TRUE(it->IsDone());
  it->ToFirst();
  EXPECT_EQ(it->Current(), child);
  // Borrowed now: removing it hands back 0.
  EXPECT_EQ(root.RemoveChild(child), 0);
  EXPECT_EQ(child->GetParent(), nullptr);
  // The flag is 0 now and the child has left the tree, so nobody else would delete it. The second
  // widget is still owned by the root.
  delete child;
}

// Raising a widget changes its place in the list without the side effects of leaving the tree:
// focus, capture and the ownership flag survive.
TEST_F(LightTree, BringToFrontPutsTheWidgetOnTopAndKeepsItsOwnershipAndInput)
{
  auto* second = new CTestLightWidget(C2DSize(5, 5));
  root.AddChild(second, 0);
  // Set directly in the manager, so no focus handling of the widget takes part.
  input.focus = child;
  input.capture = child;
  child->BringToFront();
  EXPECT_EQ(input.focus, child);
  EXPECT_EQ(input.capture, child);
  std::unique_ptr<Orchid::Core::I2WaysIterator<ILightWidget>> it(root.CreateChildIterator());
  it->ToLast();
  EXPECT_EQ(it->Current(), child);
  it->Previous();
  EXPECT_EQ(it->Current(), second);
  // Stepping back past the first of the two children ends the iteration. This also shows that
  // raising the child left no second entry for it.
  it->Previous();
  EXPECT_TRUE(it->IsDone());
  // The return value is the ownership flag: 1 for the raised child, 0 for the borrowed one. Both
  // are out of the tree afterwards and are deleted by the test.
  EXPECT_EQ(root.RemoveChild(child), 1);
  EXPECT_EQ(root.RemoveChild(second), 0);
  delete child;
  delete second;
}

TEST_F(LightTree, RemoveChildLeavesTheChildAliveAndParentless)
{
  // Counts destructor runs, which tells a mere removal from a deletion.
  int deletions = 0;
  auto* owned = new CTestLightWidget(C2DSize(5, 5), 0, &deletions);
  root.AddChild(owned, 1);
  // Drops what adding the widget recorded, so the one rectangle below comes from the removal.
  host.invalidated.clear();
  EXPECT_EQ(root.RemoveChild(owned), 1);
  EXPECT_EQ(deletions, 0);
  EXPECT_EQ(owned->GetParent(), nullptr);
  EXPECT_EQ(owned->GetHost(), nullptr);
  // Its old place is repainted.
  ASSERT_EQ(host.invalidated.size(), 1u);
  EXPECT_EQ(host.invalidated[0], C2DRectangle(0, 0, 5, 5));
  // Removing a widget that is no longer a child changes nothing and returns 0. That is also the
  // answer for a borrowed child, so 0 alone does not tell the two apart.
  EXPECT_EQ(root.RemoveChild(owned), 0);
  delete owned;
  EXPECT_EQ(deletions, 1);
}

TEST_F(LightTree, RemoveAllChildrenDeletesOwnedChildrenOnly)
{
  int deletions = 0;
  auto* owned = new CTestLightWidget(C2DSize(5, 5), 0, &deletions);
  // Lives on the stack, so it must be added with flag 0; a delete by the root would be fatal. The
  // counter is declared first because this widget's destructor still writes to it at the end of
  // the test.
  CTestLightWidget borrowed(C2DSize(5, 5), 0, &deletions);
  owned->AddChild(new CTestLightWidget(C2DSize(2, 2), 0, &deletions), 1);
  root.AddChild(owned, 1);
  root.AddChild(&borrowed, 0);
  root.RemoveAllChildren();
  // The owned child and its own child; the borrowed one lives on.
  EXPECT_EQ(deletions, 2);
  // The fixture's child was owned too and is gone. It has no counter, which is why it is missing
  // from the 2, and its pointer must not be used again.
  child = nullptr;
  std::unique_ptr<Orchid::Core::I2WaysIterator<ILightWidget>> it(root.CreateChildIterator());
  it->ToFirst();
  EXPECT_TRUE(it->IsDone());
  EXPECT_EQ(borrowed.GetParent(), nullptr);
}

// Both attempts are refused silently and the old parents stay. Without the refusal the parent
// chain would form a loop, and a walk up to the root would never end.
TEST_F(LightTree, AWidgetCannotBecomeItsOwnDescendant)
{
  auto* grandchild = new CTestLightWidget(C2DSize(2, 2));
  child->AddChild(grandchild, 1);
  // Flag 0 for both attempts: the root is a member of the fixture, and the child already has an
  // owner.
  grandchild->AddChild(&root, 0);
  child->AddChild(child, 0);
  EXPECT_EQ(root.GetParent(), nullptr);
  EXPECT_EQ(child->GetParent(), &root);
  EXPECT_EQ(grandchild->GetParent(), child);
}

// A move to the same place, whether absolute or by a zero offset, is no change and repaints
// nothing.
TEST_F(LightTree, MovingRepaintsTheOldAndTheNewPlace)
{
  child->SetPosition(C2DPoint(10, 10));
  child->MoveBy(C2DPoint(0, 0));
  EXPECT_TRUE(host.invalidated.empty());

  child->MoveBy(C2DPoint(5, -5));
  EXPECT_EQ(child->GetPosition(), C2DPoint(15, 5));
  ASSERT_EQ(host.invalidated.size(), 2u);
  // Old place first, then the new one: (10 + 5, 10 - 5) gives (15, 5). The two rectangles overlap
  // and are still reported separately.
  EXPECT_EQ(host.invalidated[0], C2DRectangle(10, 10, 20, 20));
  EXPECT_EQ(host.invalidated[1], C2DRectangle(15, 5, 20, 20));
}

TEST_F(LightTree, HidingAndShowingRepaintTheWidgetsArea)
{
  CCounter shown;
  child->GetVisibilityChangedEvents().AddListener(&shown.command);
  child->SetVisible(false);
  // Hiding twice is one change. It adds no second rectangle and no second notification, so both
  // counts end at 2 after the child is shown again.
  child->SetVisible(false);
  ASSERT_EQ(host.invalidated.size(), 1u);
  EXPECT_FALSE(child->IsVisible());
  child->SetVisible(true);
  EXPECT_EQ(host.invalidated.size(), 2u);
  EXPECT_EQ(shown.count, 2);
  child->GetVisibilityChangedEvents().RemoveListener(&shown.command);
}

TEST_F(LightTree, AbsoluteAndHostPositions)
{
  root.SetPosition(C2DPoint(2, 3));
  child->SetPosition(C2DPoint(10, 0));
  auto* grandchild = new CTestLightWidget(C2DSize(2, 2));
  grandchild->SetPosition(C2DPoint(5, 5));
  child->AddChild(grandchild, 1);
  // The positions of the whole chain add up, the root's own included: 2 + 10 + 5 = 17 and 3 + 0 +
  // 5 = 8.
  EXPECT_EQ(grandchild->GetAbsolutePosition(), C2DPoint(17, 8));
  // Host and input manager are set on the root only; descendants find them through their parents.
  EXPECT_EQ(grandchild->GetHost(), &host);
  EXPECT_EQ(grandchild->GetInputManager(), &input);

  // Never put into a tree, so there is no host to ask. The queries fall back to a zero point,
  // invisible and a null handle instead of failing.
  CTestLightWidget loose(C2DSize(2, 2));
  EXPECT_EQ(loose.GetScreenPosition(), C2DPoint(0, 0));
  EXPECT_FALSE(loose.IsVisible());
  EXPECT_EQ(loose.GetRootHandle(), nullptr);
}

// Several conditions can hold at once, and the state shows the strongest: disabled before mouse
// over, mouse over before focused, focused before normal. The steps add them in rising order and
// then take them away again.
TEST_F(LightTree, VisualStateFollowsEnablingFocusAndMouseOver)
{
  const CTestMouseEvent event(C2DPoint(1, 1));
  EXPECT_EQ(child->GetStateValue().GetValue(), IWidgetBase::kNormal);
  child->SetFocus(true);
  EXPECT_EQ(input.focus, child);
  EXPECT_TRUE(child->HasFocus());
  // The test plays the part of the manager and delivers the focus notice itself before it looks at
  // the state.
  child->GetKeyboardTarget()->OnSetFocus(event);
  EXPECT_EQ(child->GetStateValue().GetValue(), IWidgetBase::kFocused);
  child->GetMouseTarget()->OnMouseEnter(event);
  EXPECT_EQ(child->GetStateValue().GetValue(), IWidgetBase::kMouseOver);
  child->SetEnabled(false);
  EXPECT_EQ(child->GetStateValue().GetValue(), IWidgetBase::kDisabled);
  // Mouse traffic on a disabled widget must not bring back the mouse-over look.
  child->GetMouseTarget()->OnMouseMove(event);
  EXPECT_EQ(child->GetStateValue().GetValue(), IWidgetBase::kDisabled);
  child->SetEnabled(true);
  child->GetMouseTarget()->OnMouseLeave(event);
  // The focus was held all along, hidden behind the stronger states, and shows again once the
  // mouse has left.
  EXPECT_EQ(child->GetStateValue().GetValue(), IWidgetBase::kFocused);
  child->SetFocus(false);
  EXPECT_EQ(input.focus, nullptr);
}

// Focus sits on the grandchild and capture on the child, so the cleanup has to cover the whole
// removed branch and not just its top. Otherwise the manager would keep pointers to widgets that
// may be deleted next.
TEST_F(LightTree, LeavingTheTreeDropsFocusAndCaptureInTheSubtree)
{
  auto* grandchild = new CTestLightWidget(C2DSize(2, 2));
  child->AddChild(grandchild, 1);
  input.focus = grandchild;
  input.capture = child;
  EXPECT_EQ(root.RemoveChild(child), 1);
  EXPECT_EQ(input.focus, nullptr);
  EXPECT_EQ(input.capture, nullptr);
  EXPECT_EQ(grandchild->GetInputManager(), nullptr);
  // Outside the tree there is no input manager to ask.
  child->SetFocus(true);
  // The request is simply ignored, with neither a crash nor a remembered wish.
  EXPECT_FALSE(child->HasFocus());
  // Takes the grandchild with it, which the child owns.
  delete child;
}

TEST_F(LightTree, KeepsACopyOfItsCursor)
{
  ASSERT_NE(child->GetCursor(), nullptr);
  EXPECT_EQ(child->GetCursor()->GetHandle(), Orchid::GUI::GetSystemCursorHandle(Orchid::GUI::kCursorNormal));
  {
    Orchid::GUI::CCursor hand(Orchid::GUI::GetSystemCursorHandle(Orchid::GUI::kCursorHand));
    child->SetCursor(&hand);
    // A different address, so the caller keeps its own cursor and may destroy it.
    EXPECT_NE(child->GetCursor(), &hand);
  }
  // The local cursor is gone by now; the widget still answers with the same handle from its copy.
  ASSERT_NE(child->GetCursor(), nullptr);
  EXPECT_EQ(child->GetCursor()->GetHandle(), Orchid::GUI::GetSystemCursorHandle(Orchid::GUI::kCursorHand));
  // Null is accepted and leaves the widget without a cursor; the normal one does not come back.
  child->SetCursor(nullptr);
  EXPECT_EQ(child->GetCursor(), nullptr);
}

TEST_F(LightTree, RecursiveHitTestAsksTheWidgetThenItsChildren)
{
  // With the root's own graphics answering no, a hit can only come from a child. The point (12,
  // 12) is (2, 2) inside the child, while (5, 5) misses it.
  root.Paint().SetHit(false);
  ILightWidget& tree = root;
  EXPECT_TRUE(tree.GetRecursiveGraphics()->HitTest(C2DPoint(12, 12)));
  EXPECT_FALSE(tree.GetRecursiveGraphics()->HitTest(C2DPoint(5, 5)));
  // The plain test asks the root's own graphics and does not go down to the children.
  EXPECT_FALSE(root.HitTest(C2DPoint(12, 12)));
  // Visibility is not consulted.
  child->SetVisible(false);
  EXPECT_TRUE(tree.GetRecursiveGraphics()->HitTest(C2DPoint(12, 12)));
}

// ---- drawing

class LightDrawing : public LightTree
{
protected:
  LightDrawing() : target(32, C2DSize(100, 100)), reference(32, C2DSize(100, 100))
  {
    // Both bitmaps start with a colour that no widget uses, so a pixel still holding it was not
    // painted.
    FillPixels(target, 0xFF102030u);
    FillPixels(reference, 0xFF102030u);
    // Blue for the root and green for the child, both opaque.
    root.Paint().SetPixel(0xFF0000FFu);
    child->Paint().SetPixel(0xFF00FF00u);
  }

  void DrawRoot(Orchid::Graphics::ISimple2DRegion const* region = nullptr)
  {
    // A fresh surface for each call, released before the test reads the pixels. Without a region
    // the whole tree is painted.
    std::unique_ptr<Orchid::Graphics::IDrawSurface> surface(target.CreateSurface(nullptr));
    root.GetRecursiveGraphics()->Draw(*surface, region);
  }

  Orchid::Graphics::CDIBBitmap target;
  Orchid::Graphics::CDIBBitmap reference;
};

TEST_F(LightDrawing, ChildrenAreDrawnAboveTheirParentInListOrder)
{
  auto* top = new CTestLightWidget(C2DSize(10, 10), 0xFFFF0000u);
  // Covers 25 to 34 and overlaps the child, which covers 10 to 29. At (29, 29) both are present
  // and the later one wins; (34, 34) is its last pixel, and (35, 35) is the root again.
  top->SetPosition(C2DPoint(25, 25));
  root.AddChild(top, 1);
  // Last in the list and as large as the root: if it were drawn, every pixel would be white.
  auto* hidden = new CTestLightWidget(C2DSize(100, 100), 0xFFFFFFFFu);
  hidden->SetVisible(false);
  root.AddChild(hidden, 1);
  DrawRoot();
  EXPECT_EQ(PixelAt(target, 5, 5), 0xFF0000FFu);
  EXPECT_EQ(PixelAt(target, 10, 10), 0xFF00FF00u);
  EXPECT_EQ(PixelAt(target, 29, 29), 0xFFFF0000u);
  EXPECT_EQ(PixelAt(target, 34, 34), 0xFFFF0000u);
  EXPECT_EQ(PixelAt(target, 35, 35), 0xFF0000FFu);
  EXPECT_EQ(hidden->Paint().draws, 0);
}

TEST_F(LightDrawing, ARegionLimitsTheRepaintAndSkipsChildrenOutsideIt)
{
  // Covers 50 to 59 on both axes. Column 49 is the first one outside and keeps the background.
  Orchid::Graphics::CSimple2DRegion region(C2DRectangle(50, 50, 10, 10));
  DrawRoot(&region);
  EXPECT_EQ(PixelAt(target, 55, 55), 0xFF0000FFu);
  EXPECT_EQ(PixelAt(target, 49, 55), 0xFF102030u);
  EXPECT_EQ(PixelAt(target, 15, 15), 0xFF102030u);
  // The child ends at 29, so its graphics are not even called. The clip alone would give the same
  // pixels, hence the count.
  EXPECT_EQ(child->Paint().draws, 0);
}

TEST_F(LightDrawing, OpacityCompositesTheSubtreeAsOneLayer)
{
  struct Case
  {
    char const* name;
    float opacity;
    // The opacity scaled to 255 and rounded: 0.5 gives 127.5 and so 128, 0.999 gives 254.7 and so
    // 255, the same as fully opaque.
    unsigned char alpha;
  };
  const Case cases[] = {
      {"opaque", 1.0f, 255},
      {"half", 0.5f, 128},
      {"rounds to opaque", 0.999f, 255},
  };
  for (Case const& c : cases) {
    SCOPED_TRACE(c.name);
    // Wipes the result of the row before.
    FillPixels(target, 0xFF102030u);
    child->SetOpacity(c.opacity);
    DrawRoot();

    // The same layer blended by hand over the root's colour.
    Orchid::Graphics::CDIBBitmap layer(32, C2DSize(20, 20));
    FillPixels(layer, 0xFF00FF00u);
    FillPixels(reference, 0xFF0000FFu);
    std::unique_ptr<Orchid::Graphics::IDrawSurface> expected(reference.CreateSurface(nullptr));
    // The expected colour comes from the library's own blend, so the test fixes the layer, its
    // place and its alpha, but not how the blend rounds.
    expected->AlphaBlendBitmapAt(layer, C2DPoint(0, 0), C2DPoint(10, 10), C2DSize(20, 20), c.alpha);
    EXPECT_EQ(PixelAt(target, 15, 15), PixelAt(reference, 15, 15));
    EXPECT_EQ(PixelAt(target, 5, 5), 0xFF0000FFu);
  }
}

TEST_F(LightDrawing, ADirectDrawUsesTheTargetSurfaceAndATranslucentOneABitmap)
{
  // One surface serves all three draws, so comparing its address with the one the child last saw
  // is meaningful.
  std::unique_ptr<Orchid::Graphics::IDrawSurface> surface(target.CreateSurface(nullptr));
  root.GetRecursiveGraphics()->Draw(*surface, nullptr);
  EXPECT_EQ(child->Paint().lastSurface, surface.get());
  // Rounds to alpha 255, so no intermediate bitmap is needed and the child still draws straight to
  // the target.
  child->SetOpacity(0.999f);
  root.GetRecursiveGraphics()->Draw(*surface, nullptr);
  EXPECT_EQ(child->Paint().lastSurface, surface.get());
  child->SetOpacity(0.5f);
  root.GetRecursiveGraphics()->Draw(*surface, nullptr);
  EXPECT_NE(child->Paint().lastSurface, surface.get());
}

TEST_F(LightDrawing, ACachedSubtreeIsRedrawnOnlyAfterAnInvalidation)
{
  child->SetCaching(true);
  EXPECT_TRUE(child->IsCaching());
  DrawRoot();
  DrawRoot();
  // The first draw fills the cache and the second only copies from it.
  EXPECT_EQ(child->Paint().draws, 1);
  EXPECT_EQ(PixelAt(target, 15, 15), 0xFF00FF00u);

  // Changes the colour without a redraw request, so the cache is out of date and the next draw
  // still shows green. The cache follows invalidations, not the content.
  child->Paint().SetPixel(0xFFFFFF00u);
  DrawRoot();
  EXPECT_EQ(PixelAt(target, 15, 15), 0xFF00FF00u);
  child->Paint().Invalidate();
  DrawRoot();
  EXPECT_EQ(child->Paint().draws, 2);
  EXPECT_EQ(PixelAt(target, 15, 15), 0xFFFFFF00u);

  // Off again: drawn straight each time; on again: a new bitmap, drawn once more.
  child->SetCaching(false);
  DrawRoot();
  DrawRoot();
  // Two direct draws on top of the 2 so far.
  EXPECT_EQ(child->Paint().draws, 4);
  child->SetCaching(true);
  DrawRoot();
  DrawRoot();
  // The bitmap from before was not kept: one draw fills the new one, the second reuses it.
  EXPECT_EQ(child->Paint().draws, 5);
}

TEST_F(LightDrawing, ACachedWidgetCompositesOnlyTheRepaintedPart)
{
  child->SetCaching(true);
  // Covers 12 to 15, a small part of the child. The pixel (25, 25) lies inside the child but
  // outside the region and must keep the background.
  Orchid::Graphics::CSimple2DRegion region(C2DRectangle(12, 12, 4, 4));
  DrawRoot(&region);
  EXPECT_EQ(PixelAt(target, 13, 13), 0xFF00FF00u);
  EXPECT_EQ(PixelAt(target, 25, 25), 0xFF102030u);
  // The whole widget went into the cache: a later full paint needs no redraw.
  DrawRoot();
  // Had only the region been cached, this paint would need a second draw or would show gaps.
  EXPECT_EQ(child->Paint().draws, 1);
  EXPECT_EQ(PixelAt(target, 25, 25), 0xFF00FF00u);
}

TEST_F(LightDrawing, AHiddenWidgetDrawsNothing)
{
  root.SetVisible(false);
  DrawRoot();
  EXPECT_EQ(root.Paint().draws, 0);
  // This point lies inside the child, so hiding the root has hidden its children as well.
  EXPECT_EQ(PixelAt(target, 15, 15), 0xFF102030u);
}

// ---- input delivery

class MockMouseTarget : public Orchid::GUI::IMouseTarget
{
public:
  MOCK_METHOD(void, OnLeftButtonDown, (Orchid::GUI::IMouseEvent const&), (override));
  MOCK_METHOD(void, OnLeftButtonUp, (Orchid::GUI::IMouseEvent const&), (override));
  MOCK_METHOD(void, OnLeftClick, (Orchid::GUI::IMouseEvent const&), (override));
  MOCK_METHOD(void, OnLeftDoubleClick, (Orchid::GUI::IMouseEvent const&), (override));
  MOCK_METHOD(void, OnRightButtonDown, (Orchid::GUI::IMouseEvent const&), (override));
  MOCK_METHOD(void, OnRightButtonUp, (Orchid::GUI::IMouseEvent const&), (override));
  MOCK_METHOD(void, OnRightClick, (Orchid::GUI::IMouseEvent const&), (override));
  MOCK_METHOD(void, OnRightDoubleClick, (Orchid::GUI::IMouseEvent const&), (override));
  MOCK_METHOD(void, OnMouseEnter, (Orchid::GUI::IMouseEvent const&), (override));
  MOCK_METHOD(void, OnMouseMove, (Orchid::GUI::IMouseEvent const&), (override));
  MOCK_METHOD(void, OnMouseHover, (Orchid::GUI::IMouseEvent const&), (override));
  MOCK_METHOD(void, OnMouseLeave, (Orchid::GUI::IMouseEvent const&), (override));
  MOCK_METHOD(void, OnMouseDrag, (Orchid::GUI::IMouseEvent const&), (override));
  MOCK_METHOD(void, OnMouseWheel, (Orchid::GUI::IMouseWheelEvent const&), (override));
};

// A light widget with a mouse handler of its own. The mock is strict, so a call that a test did
// not announce fails it; this also catches events passed on twice or under another name.
class CHandledWidget : public CTestLightWidget
{
public:
  CHandledWidget() : CTestLightWidget(C2DSize(10, 10)) {}
  Orchid::GUI::IMouseTarget* GetMouseHandler() override { return &handler; }
  ::testing::StrictMock<MockMouseTarget> handler;
};

// Each event goes to the handler first and to the input listeners second. The label list records
// that order over three events, and hover listeners get the position in addition.
TEST_F(LightTree, MouseEventsReachTheHandlerThenTheInputListeners)
{
  auto* widget = new CHandledWidget;
  root.AddChild(widget, 1);
  const CTestMouseEvent event(C2DPoint(3, 4));
  std::vector<char const*> order;
  struct CInputs
  {
    void Add(Orchid::GUI::IEvent const&) { order->push_back("input"); }
    std::vector<char const*>* order;
    Orchid::Core::TArgCommand<CInputs, Orchid::GUI::IEvent const&> command{this, &CInputs::Add};
  } inputs{&order};
  widget->GetInputEvents().AddListener(&inputs.command);
  struct CHovers
  {
    void Add(C2DPoint const& p) { points.push_back(p); }
    std::vector<C2DPoint> points;
    Orchid::Core::TArgCommand<CHovers, C2DPoint const&> command{this, &CHovers::Add};
  } hovers;
  widget->GetHoverEvents().AddListener(&hovers.command);

  using ::testing::_;
  // Fixes the moment of the call: mouse over is already set, the focus is not yet taken. The
  // strict mock also shows that setting mouse over this way sends no enter event to the handler.
  EXPECT_CALL(widget->handler, OnLeftButtonDown(_)).WillOnce([&](auto&) {
    order.push_back("handler");
    EXPECT_TRUE(widget->IsMouseOver());
    EXPECT_FALSE(widget->HasFocus());
  });
  EXPECT_CALL(widget->handler, OnLeftClick(_)).WillOnce([&](auto&) { order.push_back("handler"); });
  EXPECT_CALL(widget->handler, OnMouseHover(_)).WillOnce([&](auto&) { order.push_back("handler"); });
  widget->GetMouseTarget()->OnLeftButtonDown(event);
  // The focus follows the button press once the handler has returned.
  EXPECT_TRUE(widget->HasFocus());
  widget->GetMouseTarget()->OnLeftClick(event);
  widget->GetMouseTarget()->OnMouseHover(event);
  EXPECT_EQ(order, (std::vector<char const*>{"handler", "input", "handler", "input", "handler", "input"}));
  // Only the hover event counts here; the press and the click carried the same position and added
  // nothing.
  ASSERT_EQ(hovers.points.size(), 1u);
  EXPECT_EQ(hovers.points[0], C2DPoint(3, 4));
  widget->GetInputEvents().RemoveListener(&inputs.command);
  widget->GetHoverEvents().RemoveListener(&hovers.command);
}

TEST_F(LightTree, WithoutDelegateEveryEventIsIgnored)
{
  const CTestMouseEvent event(C2DPoint(3, 4));
  CCounter over;
  child->GetMouseOverChangedEvents().AddListener(&over.command);
  // The child has no handler to call, but the widget still keeps its mouse-over flag and reports
  // both changes.
  child->GetMouseTarget()->OnMouseEnter(event);
  EXPECT_TRUE(child->IsMouseOver());
  child->GetMouseTarget()->OnMouseLeave(event);
  EXPECT_FALSE(child->IsMouseOver());
  EXPECT_EQ(over.count, 2);
  child->GetMouseOverChangedEvents().RemoveListener(&over.command);
}

// An enter event alone does not move the focus while the option is off. Switching it on with the
// mouse already over the widget takes the focus at once, without another event.
TEST_F(LightTree, AutoFocusTakesTheFocusWhileTheMouseIsOver)
{
  const CTestMouseEvent event(C2DPoint(3, 4));
  EXPECT_FALSE(child->GetAutoFocus()) << "off by default";
  child->GetMouseTarget()->OnMouseEnter(event);
  EXPECT_FALSE(child->HasFocus());
  child->SetAutoFocus(true);
  EXPECT_TRUE(child->GetAutoFocus());
  EXPECT_TRUE(child->HasFocus());
}

#ifndef NDEBUG
// A widget shown, drawn or driven from a thread other than the one that made it is caught.
TEST_F(LightDrawing, UsesFromAnotherThreadAreCaught)
{
  // The cases start threads, so the death test runs in a freshly started copy of the test program
  // instead of a plain fork.
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  const CTestMouseEvent mouse(C2DPoint(3, 4));
  const CTestKeyEvent key(CTestKeyEvent::kUp);
  struct Case
  {
    char const* name;
    // The lambdas capture by reference. That holds because each thread is joined within the
    // statement that starts it.
    std::function<void()> use;
  } const cases[] = {
      {"invalidating a shown widget", [&] { child->InvalidateAll(); }},
      {"drawing", [&] { DrawRoot(); }},
      {"hit testing", [&] { root.GetRecursiveGraphics()->HitTest(C2DPoint(12, 12)); }},
      {"a mouse event", [&] { child->GetMouseTarget()->OnLeftButtonDown(mouse); }},
      {"a key event", [&] { child->GetKeyboardTarget()->OnKeyDown(key); }},
      {"taking the focus", [&] { child->SetFocus(true); }},
  };
  // Each use has to end the process with a message that contains the given text. The death happens
  // in the child process, so the loop goes on with an unchanged tree.
  for (Case const& c : cases)
    EXPECT_DEATH(std::thread(c.use).join(), "GUI thread") << c.name;
}
#endif

}  // namespace
