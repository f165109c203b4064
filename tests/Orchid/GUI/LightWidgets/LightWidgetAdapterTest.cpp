// A light-widget tree hosted by its adapter in a real child window: mouse routing with capture
// and hover, focus and keys, the native hit test, painting and the size and enabling kept in
// step between the window and the root.
#include "tests/Support/GUI/FakeHost.h"
#include "tests/Support/GUI/TestEvents.h"
#include "tests/Support/GUI/TestInputManager.h"
#include "tests/Support/GUI/TestWidgets.h"

#include "Orchid/GUI/LightWidgets/LightWidgetAdapter.h"
#include "win32/Input.h"
#include "win32/Windows.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

namespace {

using namespace Orchid::GUI::Testing;
using Orchid::Core::C2DPoint;
using Orchid::Core::C2DRectangle;
using Orchid::Core::C2DSize;
using Orchid::GUI::CLightWidgetAdapter;
using Orchid::GUI::IEvent;
using Orchid::GUI::IHotKeyEvent;
using Orchid::GUI::IKeyEvent;
using Orchid::GUI::ILightWidget;
using Orchid::GUI::IMouseEvent;
using Orchid::GUI::IMouseWheelEvent;

int g_parentPresses = 0;

LRESULT CALLBACK ParentProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
  if (message == WM_LBUTTONDOWN)
    ++g_parentPresses;
  return ::DefWindowProcA(window, message, wParam, lParam);
}

// A 200 x 200 top-level window at (100, 100) holding an adapter over the whole of it, whose
// root (not hit-testable) holds A at (10, 10) and B at (50, 10), both 30 x 30.
class LightAdapter : public ::testing::Test
{
protected:
  LightAdapter()
  {
    WNDCLASSA windowClass{};
    windowClass.lpfnWndProc = ParentProc;
    windowClass.lpszClassName = "LightAdapterTestParent";
    ::RegisterClassA(&windowClass);
    parent.handle = ::CreateWindowExA(0, "LightAdapterTestParent", "", WS_POPUP | WS_VISIBLE, 100, 100, 200, 200,
                                      nullptr, nullptr, nullptr, nullptr);
    root = new CTestLightWidget(C2DSize(200, 200), 0xFF202020u);
    root->SetHitTestable(false);
    a = new CRecordingLightWidget("A", log, C2DRectangle(10, 10, 30, 30));
    b = new CRecordingLightWidget("B", log, C2DRectangle(50, 10, 30, 30));
    root->AddChild(a, 1);
    root->AddChild(b, 1);
    adapter = new CLightWidgetAdapter(root);
    created = adapter->Create(parent);
    ::SetActiveWindow(parent.handle);
    ::PlatformProcessMessages();
    log.clear();
  }

  ~LightAdapter() override
  {
    delete adapter;
    ::DestroyWindow(parent.handle);
    ::PlatformProcessMessages();
    ::PlatformResetInput();
  }

  Orchid::GUI::IMouseTarget& Mouse() { return adapter->GetMouseTarget(); }
  EventLog Take()
  {
    EventLog taken;
    taken.swap(log);
    return taken;
  }

  CFakeHost parent;
  EventLog log;
  CTestLightWidget* root;
  CRecordingLightWidget* a;
  CRecordingLightWidget* b;
  CLightWidgetAdapter* adapter;
  bool created = false;
};

constexpr int kLeft = 1, kRight = 2;

TEST_F(LightAdapter, TakesTheRootsSizeAndPaintsTheTree)
{
  ASSERT_TRUE(created);
  EXPECT_EQ(adapter->GetSize(), C2DSize(200, 200));
  EXPECT_EQ(adapter->GetLightWidget(), root);
  EXPECT_TRUE(a->IsVisible());

  // The window is painted by drawing the tree.
  ::InvalidateRect(adapter->GetHandle(), nullptr, FALSE);
  ::PlatformProcessMessages();
  EXPECT_GT(a->Paint().draws, 0);
}

TEST_F(LightAdapter, SizeAndEnablingTravelBothWays)
{
  root->SetSize(C2DSize(120, 90));
  EXPECT_EQ(adapter->GetSize(), C2DSize(120, 90));
  ::MoveWindow(adapter->GetHandle(), 0, 0, 150, 60, TRUE);
  ::PlatformProcessMessages();
  EXPECT_EQ(root->GetSize(), C2DSize(150, 60));

  root->SetEnabled(false);
  EXPECT_FALSE(adapter->IsEnabled());
  adapter->SetEnabled(true);
  ::PlatformProcessMessages();
  EXPECT_TRUE(root->IsEnabled());
}

TEST_F(LightAdapter, LightInvalidationsReachTheWindow)
{
  ::ValidateRect(adapter->GetHandle(), nullptr);
  b->InvalidateRect(C2DRectangle(5, 5, 10, 10));
  RECT update{};
  ASSERT_TRUE(::GetUpdateRect(adapter->GetHandle(), &update, FALSE));
  EXPECT_EQ(update.left, 55);
  EXPECT_EQ(update.top, 15);
  EXPECT_EQ(update.right, 65);
  EXPECT_EQ(update.bottom, 25);
}

TEST_F(LightAdapter, HitTestTreeFindsTheTopmostEnabledWidgetStrictlyInside)
{
  ILightWidget* none = nullptr;
  EXPECT_EQ(CLightWidgetAdapter::HitTestTree(*root, C2DPoint(10, 20)), none);
  EXPECT_EQ(CLightWidgetAdapter::HitTestTree(*root, C2DPoint(20, 10)), none);
  EXPECT_EQ(CLightWidgetAdapter::HitTestTree(*root, C2DPoint(11, 20)), a);
  EXPECT_EQ(CLightWidgetAdapter::HitTestTree(*root, C2DPoint(39, 39)), a);
  EXPECT_EQ(CLightWidgetAdapter::HitTestTree(*root, C2DPoint(40, 20)), none);

  // An overlapping later sibling wins; a disabled one lets the one below answer.
  b->SetPosition(C2DPoint(20, 10));
  EXPECT_EQ(CLightWidgetAdapter::HitTestTree(*root, C2DPoint(30, 20)), b);
  b->SetEnabled(false);
  EXPECT_EQ(CLightWidgetAdapter::HitTestTree(*root, C2DPoint(30, 20)), a);
  // An enabled child of a disabled widget still answers.
  auto* inner = new CTestLightWidget(C2DSize(10, 10));
  inner->SetPosition(C2DPoint(5, 5));
  b->AddChild(inner, 1);
  EXPECT_EQ(CLightWidgetAdapter::HitTestTree(*root, C2DPoint(30, 20)), inner);
  // Hidden or not hit-testable widgets answer nothing.
  inner->SetHitTestable(false);
  EXPECT_EQ(CLightWidgetAdapter::HitTestTree(*root, C2DPoint(30, 20)), a);
  a->SetVisible(false);
  EXPECT_EQ(CLightWidgetAdapter::HitTestTree(*root, C2DPoint(30, 20)), none);
}

TEST_F(LightAdapter, ButtonsCaptureTheWidgetTheyPressed)
{
  struct Step
  {
    enum Kind
    {
      kDown,
      kUp,
      kRightDown,
      kRightUp
    } kind;
    C2DPoint point;
    int buttonsAfter;
  };
  struct Case
  {
    char const* name;
    std::vector<Step> steps;
    EventLog expected;
  };
  const Case cases[] = {
      {"press and release on A",
       {{Step::kDown, C2DPoint(15, 15), kLeft}, {Step::kUp, C2DPoint(16, 16), 0}},
       {"A down 5,5", "A focus", "A up 6,6", "A click 6,6"}},
      {"press on A, release over B",
       {{Step::kDown, C2DPoint(15, 15), kLeft}, {Step::kUp, C2DPoint(60, 20), 0}},
       {"A down 5,5", "A focus", "A up 50,10", "A click 50,10"}},
      {"press on nothing, release over A",
       {{Step::kDown, C2DPoint(150, 150), kLeft}, {Step::kUp, C2DPoint(15, 15), 0}},
       {"A up 5,5"}},
      {"right button held keeps the capture",
       {{Step::kRightDown, C2DPoint(15, 15), kRight},
        {Step::kDown, C2DPoint(60, 20), kLeft | kRight},
        {Step::kUp, C2DPoint(60, 20), kRight},
        {Step::kRightUp, C2DPoint(60, 20), 0}},
       // A press focuses its widget, also when it has the focus already.
       {"A rdown 5,5", "A focus", "A down 50,10", "A focus", "A up 50,10", "A click 50,10", "A rup 50,10",
        "A rclick 50,10"}},
  };
  for (Case const& c : cases) {
    SCOPED_TRACE(c.name);
    for (Step const& step : c.steps) {
      const CTestMouseEvent event(step.point, step.buttonsAfter);
      switch (step.kind) {
      case Step::kDown: Mouse().OnLeftButtonDown(event); break;
      case Step::kUp: Mouse().OnLeftButtonUp(event); break;
      case Step::kRightDown: Mouse().OnRightButtonDown(event); break;
      case Step::kRightUp: Mouse().OnRightButtonUp(event); break;
      }
    }
    EXPECT_EQ(Take(), c.expected);
    // Each ends with no button held, so nothing stays captured.
    Mouse().OnLeftButtonDown(CTestMouseEvent(C2DPoint(150, 150), kLeft));
    Mouse().OnLeftButtonUp(CTestMouseEvent(C2DPoint(150, 150), 0));
    EXPECT_TRUE(Take().empty());
  }
}

TEST_F(LightAdapter, MovesEnterAndLeaveTheWidgetsUnderThePointer)
{
  EXPECT_EQ(adapter->GetCursor(), nullptr);
  Mouse().OnMouseEnter(CTestMouseEvent(C2DPoint(15, 15)));
  // The cursor shown is the one of the widget under the mouse.
  EXPECT_EQ(adapter->GetCursor(), a->GetCursor());
  Mouse().OnMouseMove(CTestMouseEvent(C2DPoint(16, 15)));
  Mouse().OnMouseMove(CTestMouseEvent(C2DPoint(60, 15)));
  Mouse().OnMouseMove(CTestMouseEvent(C2DPoint(61, 15)));
  Mouse().OnMouseMove(CTestMouseEvent(C2DPoint(150, 150)));
  Mouse().OnMouseMove(CTestMouseEvent(C2DPoint(60, 15)));
  Mouse().OnMouseLeave(CTestMouseEvent(C2DPoint(60, 15)));
  EXPECT_EQ(Take(), (EventLog{"A enter 5,5", "A move 6,5", "A leave 50,5", "B enter 10,5", "B move 11,5",
                              "B leave 100,140", "B enter 10,5", "B leave 60,15"}));
  EXPECT_FALSE(a->IsMouseOver());
  EXPECT_FALSE(b->IsMouseOver());
  EXPECT_EQ(adapter->GetCursor(), nullptr);
}

TEST_F(LightAdapter, ACapturedWidgetDraggedOutsideLeavesOnceAndKeepsDragging)
{
  Mouse().OnMouseEnter(CTestMouseEvent(C2DPoint(15, 15)));
  Mouse().OnLeftButtonDown(CTestMouseEvent(C2DPoint(15, 15), kLeft));
  Take();
  Mouse().OnMouseDrag(CTestMouseEvent(C2DPoint(100, 100), kLeft));
  Mouse().OnMouseDrag(CTestMouseEvent(C2DPoint(110, 100), kLeft));
  Mouse().OnMouseDrag(CTestMouseEvent(C2DPoint(20, 20), kLeft));
  EXPECT_EQ(Take(), (EventLog{"A drag 90,90", "A leave 90,90", "A drag 100,90", "A enter 10,10", "A drag 10,10"}));
  // Moves while captured and outside go on reaching the widget, without entering it.
  Mouse().OnMouseMove(CTestMouseEvent(C2DPoint(100, 100), kLeft));
  Mouse().OnMouseMove(CTestMouseEvent(C2DPoint(110, 100), kLeft));
  EXPECT_EQ(Take(), (EventLog{"A leave 90,90", "A move 90,90", "A move 100,90"}));
}

// A short drag of A that ends over B, then a rest there: the rest enters B, so that the next move
// leaves it; and a press on a widget that no move entered makes it the one under the pointer.
// No widget keeps its mouse-over look once the pointer has gone.
TEST_F(LightAdapter, ARestOrAPressOverAWidgetIsLeftByTheNextMove)
{
  Mouse().OnMouseMove(CTestMouseEvent(C2DPoint(35, 15)));
  Mouse().OnLeftButtonDown(CTestMouseEvent(C2DPoint(35, 15), kLeft));
  Mouse().OnMouseDrag(CTestMouseEvent(C2DPoint(55, 15), kLeft));
  Mouse().OnLeftButtonUp(CTestMouseEvent(C2DPoint(55, 15), 0));
  Mouse().OnMouseHover(CTestMouseEvent(C2DPoint(55, 15)));
  EXPECT_TRUE(b->IsMouseOver()) << "the pointer rests on B";
  Take();
  Mouse().OnMouseMove(CTestMouseEvent(C2DPoint(150, 150)));
  EXPECT_EQ(Take(), (EventLog{"B leave 100,140"}));
  EXPECT_FALSE(a->IsMouseOver());
  EXPECT_FALSE(b->IsMouseOver());

  // A rest over B while A holds the mouse changes nothing for B.
  Mouse().OnMouseMove(CTestMouseEvent(C2DPoint(15, 15)));
  Mouse().OnLeftButtonDown(CTestMouseEvent(C2DPoint(15, 15), kLeft));
  Mouse().OnMouseHover(CTestMouseEvent(C2DPoint(55, 15), kLeft));
  EXPECT_FALSE(b->IsMouseOver());
  Mouse().OnLeftButtonUp(CTestMouseEvent(C2DPoint(15, 15), 0));

  // B's look moved under a resting pointer (no move), then pressed: the move away leaves it.
  Take();
  Mouse().OnLeftButtonDown(CTestMouseEvent(C2DPoint(55, 15), kLeft));
  Mouse().OnLeftButtonUp(CTestMouseEvent(C2DPoint(56, 15), 0));
  Mouse().OnMouseMove(CTestMouseEvent(C2DPoint(150, 150)));
  EXPECT_FALSE(a->IsMouseOver());
  EXPECT_FALSE(b->IsMouseOver());
  EXPECT_EQ(Take(), (EventLog{"A leave 45,5", "B down 5,5", "A unfocus", "B focus", "B up 6,5", "B click 6,5",
                              "B leave 100,140"}));
}

// Auto focus is the focus on entering, while the host's window is active; a press gives the
// focus with or without it.
TEST_F(LightAdapter, AutoFocusTakesTheFocusOnEnteringAndAPressAlways)
{
  EXPECT_FALSE(a->GetAutoFocus()) << "off by default";
  Mouse().OnMouseEnter(CTestMouseEvent(C2DPoint(15, 15)));
  EXPECT_FALSE(a->HasFocus()) << "entering without auto focus";
  Mouse().OnLeftButtonDown(CTestMouseEvent(C2DPoint(15, 15), kLeft));
  Mouse().OnLeftButtonUp(CTestMouseEvent(C2DPoint(15, 15)));
  EXPECT_TRUE(a->HasFocus()) << "a press";
  a->SetFocus(false);
  Mouse().OnMouseLeave(CTestMouseEvent(C2DPoint(300, 300)));
  a->SetAutoFocus(true);
  EXPECT_FALSE(a->HasFocus()) << "the pointer is not over it";
  Mouse().OnMouseEnter(CTestMouseEvent(C2DPoint(15, 15)));
  EXPECT_TRUE(a->HasFocus()) << "entering with auto focus";
}

TEST_F(LightAdapter, FocusRoutesKeysAndTheWheel)
{
  Orchid::GUI::IKeyboardTarget& keys = adapter->GetKeyboardTarget();
  CTestKeyEvent key;
  EXPECT_FALSE(keys.WantsKey(key));

  a->SetFocus(true);
  ::PlatformProcessMessages();
  EXPECT_TRUE(a->HasFocus());
  EXPECT_EQ(::GetFocus(), adapter->GetHandle());
  EXPECT_EQ(Take(), (EventLog{"A focus"}));

  EXPECT_TRUE(keys.WantsKey(key));
  keys.OnKeyDown(key);
  // The wheel goes to the focused widget wherever the pointer is.
  Mouse().OnMouseWheel(CTestWheelEvent());
  EXPECT_EQ(Take(), (EventLog{"A key", "A wheel"}));

  b->SetFocus(true);
  EXPECT_EQ(Take(), (EventLog{"A unfocus", "B focus"}));

  // The window losing the native focus takes it from the light widget.
  ::SetFocus(nullptr);
  ::PlatformProcessMessages();
  EXPECT_FALSE(b->HasFocus());
  EXPECT_EQ(Take(), (EventLog{"B unfocus"}));
}

// The window is deactivated and activated again: the light widget that had the focus gets it
// back, unless the pointer came to rest meanwhile on one that takes the focus on entering; a
// widget that gave the focus up or was hidden meanwhile gets nothing.
TEST_F(LightAdapter, ReactivationGivesTheFocusBackOrToTheAutoFocusWidgetUnderThePointer)
{
  const struct
  {
    const char* what;
    bool hoverB;  // the pointer enters B while the window is inactive
    bool autoFocusB;
    bool released;     // A gave the focus up before the window was deactivated
    bool hidden;       // A was hidden meanwhile
    const char* gets;  // the widget with the focus afterwards, or null
  } rows[] = {
      {"the widget that had it", false, false, false, false, "A"},
      {"the auto-focus widget under the pointer", true, true, false, false, "B"},
      {"a widget under the pointer without auto focus", true, false, false, false, "A"},
      {"after the widget gave the focus up", false, false, true, false, nullptr},
      {"after the widget was hidden", false, false, false, true, nullptr},
  };
  for (auto const& row : rows) {
    SCOPED_TRACE(row.what);
    b->SetAutoFocus(row.autoFocusB);
    a->SetFocus(true);
    if (row.released)
      a->SetFocus(false);
    ::SetActiveWindow(nullptr);
    ::PlatformProcessMessages();
    EXPECT_FALSE(a->HasFocus());
    if (row.hidden)
      a->SetVisible(false);
    if (row.hoverB)
      Mouse().OnMouseEnter(CTestMouseEvent(C2DPoint(55, 15)));
    EXPECT_FALSE(b->HasFocus()) << "the window is inactive";
    ::SetActiveWindow(parent.handle);
    ::PlatformProcessMessages();
    ILightWidget* focus = root->GetInputManager()->GetFocusWidget();
    if (row.gets == nullptr)
      EXPECT_EQ(focus, nullptr);
    else
      EXPECT_EQ(focus, std::string(row.gets) == "A" ? a : b);
    Mouse().OnMouseLeave(CTestMouseEvent(C2DPoint(300, 300)));
    a->SetVisible(true);
    if (focus != nullptr)
      focus->SetFocus(false);
    Take();
  }
}

TEST_F(LightAdapter, DestroyingTheWindowForgetsFocusAndHover)
{
  Mouse().OnMouseEnter(CTestMouseEvent(C2DPoint(15, 15)));
  a->SetFocus(true);
  ::PlatformProcessMessages();
  ASSERT_TRUE(a->HasFocus());
  adapter->DestroyNativeWindow();
  ::PlatformProcessMessages();
  EXPECT_FALSE(a->HasFocus());
  EXPECT_EQ(adapter->GetCursor(), nullptr);
  // Created again, the tree is hosted as before.
  ASSERT_TRUE(adapter->Create(parent));
  EXPECT_TRUE(a->IsVisible());
}

TEST_F(LightAdapter, TheWindowIsTransparentWhereNoLightWidgetIsHit)
{
  EXPECT_TRUE(adapter->IsHitAt(C2DPoint(15, 15)));
  EXPECT_FALSE(adapter->IsHitAt(C2DPoint(150, 150)));
  adapter->SetHitTestable(false);
  EXPECT_FALSE(adapter->IsHitAt(C2DPoint(15, 15)));
  // The flag is handed on to the root, which the fixture made not hit-testable.
  adapter->SetHitTestable(true);
  EXPECT_TRUE(adapter->IsHitTestable());
  EXPECT_TRUE(root->IsHitTestable());
  EXPECT_TRUE(adapter->IsHitAt(C2DPoint(150, 150)));
}

TEST_F(LightAdapter, DesktopInputReachesTheLightWidgets)
{
  ::PlatformMouseMove(100 + 15, 100 + 15);
  ::PlatformProcessMessages();
  ::PlatformMouseClick(PlatformLeftButton, 100 + 16, 100 + 15);
  ::PlatformProcessMessages();
  const EventLog taken = Take();
  const EventLog expected{"A enter 5,5", "A down 6,5", "A up 6,5", "A click 6,5"};
  EventLog filtered;
  for (std::string const& entry : taken)
    for (char const* kept : {" enter ", " down ", " up ", " click "})
      if (entry.find(kept) != std::string::npos)
        filtered.push_back(entry);
  EXPECT_EQ(filtered, expected);
  EXPECT_TRUE(a->HasFocus());

  // Where no light widget is hit, the click goes through to the window below.
  g_parentPresses = 0;
  ::PlatformMouseClick(PlatformLeftButton, 100 + 150, 100 + 150);
  ::PlatformProcessMessages();
  EXPECT_EQ(g_parentPresses, 1);
  ::PlatformMouseClick(PlatformLeftButton, 100 + 15, 100 + 15);
  ::PlatformProcessMessages();
  EXPECT_EQ(g_parentPresses, 1);
}

}  // namespace

namespace {

// The press captured the mouse; another window takes it (or it is released) with the button
// still down: the captured widget sees the mouse leave and the button go up, never a click, and
// the real release later reaches nobody as a press's end.
TEST_F(LightAdapter, LosingTheCaptureReleasesTheButtonsOfTheCapturedWidget)
{
  // Far from the other tests' clicks, so that no press counts as a double click.
  const struct
  {
    bool takenByAnother;
    Orchid::GUI::ILightWidget* widget;
    int x, y;
    EventLog expected;
  } cases[] = {
      {false, b, 60, 30, {"B leave 15,25", "B up 15,25"}},
      {true, a, 20, 30, {"A leave 15,25", "A up 15,25"}},
  };
  for (auto const& c : cases) {
    ::PlatformMouseMove(100 + c.x, 100 + c.y);
    ::PlatformMouseButton(PlatformLeftButton, true, 100 + c.x, 100 + c.y);
    ::PlatformProcessMessages();
    ::PlatformMouseMove(100 + c.x + 5, 100 + c.y + 5);
    ::PlatformProcessMessages();
    ASSERT_EQ(::GetCapture(), adapter->GetHandle()) << ::testing::PrintToString(Take());
    Take();
    if (c.takenByAnother)
      ::SetCapture(parent.handle);
    else
      ::ReleaseCapture();
    ::PlatformProcessMessages();
    EXPECT_EQ(Take(), c.expected) << c.takenByAnother;
    EXPECT_FALSE(c.widget->IsMouseOver());
    ::ReleaseCapture();
    ::PlatformMouseButton(PlatformLeftButton, false, 100 + c.x + 5, 100 + c.y + 5);
    ::PlatformProcessMessages();
    for (std::string const& entry : Take())
      EXPECT_EQ(entry.find("click"), std::string::npos) << entry;
  }
}

// A widget that repaints when its focus changes, like every widget with a focus look.
class CFocusLookWidget : public CRecordingLightWidget
{
public:
  using CRecordingLightWidget::CRecordingLightWidget;
  void OnFocusChange() { InvalidateAll(); }
};

TEST_F(LightAdapter, DeletingTheTreeWithAFocusedChildDrawsNothingThroughTheDyingParent)
{
  auto* looking = new CFocusLookWidget("L", log, C2DRectangle(100, 100, 20, 20));
  Orchid::Core::TCommand<CFocusLookWidget> repaint(looking, &CFocusLookWidget::OnFocusChange);
  looking->GetFocusChangedEvents().AddListener(&repaint);
  root->AddChild(looking, 1);
  looking->SetFocus(true);
  ::PlatformProcessMessages();
  ASSERT_TRUE(looking->HasFocus());
  Take();
  // The root goes first; its child hears that it loses the focus and repaints.
  delete adapter;
  adapter = nullptr;
  EXPECT_EQ(Take(), (EventLog{"L unfocus"}));
}

}  // namespace
