/*
 * Runs widgets against real windows and checks that the state stored in the widget and the state
 * of the window agree. Before creation the setters only fill the stored state, creation applies it
 * to the window, and later changes go to the window and are reported to listeners. Results are
 * read back both through the widget and through Win32 calls. The counting commands are locals
 * declared after their widget, so they die first and have to be taken off its events before a test
 * ends.
 */
#include "Orchid/GUI/DefaultButtonManager.h"
#include "Orchid/GUI/GUIWin32TimerProvider.h"
#include "Orchid/GUI/IWindow.h"
#include "Orchid/GUI/LightWidgets/GraphicsLightWidget.h"
#include "Orchid/GUI/Widgets/WidgetAdapter.h"
#include "Orchid/GUI/Widgets/WindowFunctions.h"
#include "Orchid/GUI/ModuleIdentity.h"
#include "tests/Orchid/GUI/FakeObject.h"
#include "tests/Support/GUI/HostWindow.h"
#include "tests/Support/GUI/Counters.h"
#include "tests/Support/GUI/TestWidgets.h"

#include <gtest/gtest.h>

namespace Orchid {
namespace GUI {
namespace {

using Testing::CFillGraphics;
using Testing::CHostWindow;
using Testing::CTestWidget;
using Testing::PumpMessages;

class WidgetTest : public ::testing::Test
{
protected:
  // A 40 x 30 child at (10, 20) of the host.
  bool CreateChild(CTestWidget& widget)
  {
    // Stored before there is a window, so that creation itself has to carry the place and size
    // over.
    widget.SetPosition(Core::C2DPoint(10, 20));
    widget.SetSize(Core::C2DSize(40, 30));
    // The result is passed on instead of asserted, because one test expects a refusal.
    return widget.Create(host.GetWidget());
  }

  CHostWindow host;
};

TEST_F(WidgetTest, CreationTakesTheWindowOverWithTheStoredState)
{
  CTestWidget widget;
  // Set without a window and expected below as WS_DISABLED on the new one.
  widget.SetEnabled(false);
  // Asked for before counting, so that an adapter the host may need is already part of the count
  // and only the child could change it.
  host.GetWidget();
  int const adapters = CWidgetAdapter::CountLive();
  ASSERT_TRUE(CreateChild(widget));
  HWND window = widget.GetHandle();
  ASSERT_NE(nullptr, window);
  // The 17 characters are the three entries with their trailing blanks, 7 + 5 + 5. Just the start
  // is compared, so later entries do not matter.
  EXPECT_EQ("create size move ", widget.targets.log.substr(0, 17));
  EXPECT_EQ(&widget, GetWidgetOfHandle(window));
  EXPECT_EQ(static_cast<IWidget*>(&widget), CWidgetAdapter::FromWindow(window));
  EXPECT_EQ(adapters, CWidgetAdapter::CountLive()) << "a toolkit window needs no adapter";
  EXPECT_TRUE(HasStyleBits(window, static_cast<LONG>(WS_CHILD | WS_CLIPSIBLINGS | WS_CLIPCHILDREN)));
  EXPECT_TRUE(HasStyleBits(window, static_cast<LONG>(WS_DISABLED)));
  EXPECT_TRUE(widget.IsVisible());
  EXPECT_EQ(Core::C2DPoint(10, 20), widget.GetPosition());
  EXPECT_EQ(Core::C2DSize(40, 30), widget.GetSize());
  EXPECT_EQ(Core::C2DSize(40, 30), widget.GetClientSize());
  EXPECT_EQ(host.GetHandle(), widget.GetRootHandle());
  EXPECT_EQ(host.GetHandle(), widget.GetParentWidget()->GetHandle());
}

TEST_F(WidgetTest, RefusedCreationLeavesNoWindow)
{
  CTestWidget widget;
  // Makes the widget's creation handler turn the window down.
  widget.targets.acceptCreate = false;
  EXPECT_FALSE(CreateChild(widget));
  EXPECT_FALSE(widget.HasNativeWindow());
  EXPECT_EQ(Core::C2DSize(40, 30), widget.GetSize()) << "the stored state stays usable";
  EXPECT_EQ(Core::C2DPoint(10, 20), widget.GetPosition());
}

TEST_F(WidgetTest, WithoutWindowTheStoredStateAnswers)
{
  CTestWidget widget;
  EXPECT_EQ(Core::C2DSize(0, 0), widget.GetSize()) << "unset dimensions read as 0";
  EXPECT_EQ(Core::C2DRectangle(0, 0, 0, 0), widget.GetClientArea());
  widget.SetSize(Core::C2DSize(7, 0));
  // The moves add up in the stored position: 3 + 1 = 4 and 4 - 1 = 3.
  widget.MoveBy(Core::C2DPoint(3, 4));
  widget.MoveBy(Core::C2DPoint(1, -1));
  EXPECT_EQ(Core::C2DPoint(4, 3), widget.GetPosition());
  EXPECT_EQ(Core::C2DPoint(4, 3), widget.GetPositionInParent());
  EXPECT_EQ(Core::C2DRectangle(0, 0, 7, 0), widget.GetClientArea());
  // IsVisible needs a window, whereas GetVisible answers the stored flag, which is set from the
  // start.
  EXPECT_FALSE(widget.IsVisible());
  EXPECT_TRUE(widget.GetVisible());
  EXPECT_FALSE(widget.HitTest(Core::C2DPoint()));
  EXPECT_FALSE(widget.GetDrawer().HitTest(Core::C2DPoint())) << "a drawer without window hits nothing";
  EXPECT_EQ(nullptr, widget.GetParentWidget());
}

TEST_F(WidgetTest, DestroyAndCreateAgain)
{
  CTestWidget widget;
  int destroyed = 0;
  ASSERT_TRUE(CreateChild(widget));
  Testing::CCountingCommand counter(destroyed);
  widget.GetDestroyedEvents().AddListener(&counter);
  // Kept aside because the widget gives up its handle on destruction, and IsWindow needs the old
  // value.
  HWND first = widget.GetHandle();
  widget.DestroyNativeWindow();
  EXPECT_FALSE(widget.HasNativeWindow());
  EXPECT_FALSE(IsWindow(first));
  EXPECT_EQ(1, destroyed);
  EXPECT_NE(std::string::npos, widget.targets.log.find("destroy"));
  // Nothing is set again, so size and position have to survive the loss of the first window.
  ASSERT_TRUE(widget.Create(host.GetWidget()));
  EXPECT_EQ(Core::C2DSize(40, 30), widget.GetSize());
  EXPECT_EQ(Core::C2DPoint(10, 20), widget.GetPosition());
  widget.GetDestroyedEvents().RemoveListener(&counter);
}

// A parent that deletes its child when its own window is destroyed, as a skin window unloads its
// skin: the child's window is destroyed after the parent's, once its widget is gone.
class CParentDeletingItsChild : public CCustomWidget, public CWidgetEventsTarget
{
public:
  // The qualified call fetches the target of the base class. An unqualified one would reach the
  // override below and hand this object to itself as its own target.
  CParentDeletingItsChild() : CWidgetEventsTarget(&CWidget::GetEventsTarget()) {}
  ~CParentDeletingItsChild() override
  {
    // Has to happen here, while OnDestroy of this class can still be reached; in a base destructor
    // the override would no longer be called. It normally deletes the child, and the delete below
    // then covers a parent that had no window.
    DestroyNativeWindow();
    delete child;
  }
  IWidgetEventsTarget& GetEventsTarget() override { return *this; }
  void OnDestroy(IEvent const& event) override
  {
    // Read before the deletion, since the test wants to check afterwards that this window is gone
    // too.
    childWindow = child ? child->GetHandle() : nullptr;
    delete child;
    // Keeps the destructor from deleting the child a second time.
    child = nullptr;
    CWidgetEventsTarget::OnDestroy(event);
  }
  CTestWidget* child = nullptr;
  HWND childWindow = nullptr;
};

TEST_F(WidgetTest, AChildDeletedWhileItsParentsWindowIsDestroyedHearsNothingMore)
{
  CParentDeletingItsChild parent;
  parent.SetSize(Core::C2DSize(50, 50));
  ASSERT_TRUE(parent.Create(host.GetWidget()));
  // Allocated with new because the parent deletes it, in OnDestroy or in its destructor.
  parent.child = new CTestWidget();
  parent.child->SetSize(Core::C2DSize(10, 10));
  ASSERT_TRUE(parent.child->Create(parent));
  HWND const parentWindow = parent.GetHandle();
  parent.DestroyNativeWindow();  // the child's destruction runs after its widget was deleted
  // A handle here proves that OnDestroy ran and that the child still had its window at that
  // moment.
  EXPECT_NE(parent.childWindow, nullptr);
  EXPECT_FALSE(IsWindow(parent.childWindow));
  EXPECT_FALSE(IsWindow(parentWindow));
}

TEST_F(WidgetTest, SizeAndPositionMoveTheWindowAndNotify)
{
  CTestWidget widget;
  ASSERT_TRUE(CreateChild(widget));
  int sized = 0;
  Testing::CCountingCommand counter(sized);
  // Added after creation, so the size notice of the creation itself is not counted.
  widget.GetSizeChangedEvents().AddListener(&counter);
  widget.SetSize(Core::C2DSize(60, 25));
  EXPECT_EQ(Core::C2DSize(60, 25), widget.GetSize());
  EXPECT_EQ(Core::C2DSize(60, 25), widget.targets.lastSize);
  EXPECT_EQ(1, sized);
  widget.SetSize(Core::C2DSize(60, 25));
  EXPECT_EQ(1, sized) << "an unchanged size does not touch the window";
  widget.SetPosition(Core::C2DPoint(1, 2));
  EXPECT_EQ(Core::C2DPoint(1, 2), widget.GetPosition());
  widget.MoveBy(Core::C2DPoint(5, 5));
  EXPECT_EQ(Core::C2DPoint(6, 7), widget.GetPositionInParent());
  // The host is the root window, so there is no further offset and the absolute position equals
  // the one in the parent: 1 + 5 and 2 + 5.
  EXPECT_EQ(Core::C2DPoint(6, 7), widget.GetAbsolutePosition());
  widget.GetSizeChangedEvents().RemoveListener(&counter);
}

TEST_F(WidgetTest, OpacityIsClampedAndNotifiedOnChange)
{
  CTestWidget widget;
  int changes = 0;
  Testing::CCountingCommand counter(changes);
  widget.GetOpacityChangedEvents().AddListener(&counter);
  struct Case
  {
    float given, stored;
    int changes;
  };
  // The cases build on each other and start from opacity 1. 1.5 is clamped to 1 and changes
  // nothing, the second 0.5 repeats the first, and -2 is clamped to 0, which is the second change.
  // The last column is the running total.
  Case const cases[] = {{1.5f, 1.0f, 0}, {0.5f, 0.5f, 1}, {0.5f, 0.5f, 1}, {-2.0f, 0.0f, 2}, {1.0f, 1.0f, 3}};
  for (Case const& c : cases) {
    widget.SetOpacity(c.given);
    EXPECT_EQ(c.stored, widget.GetOpacity()) << c.given;
    EXPECT_EQ(c.changes, changes) << c.given;
  }
  widget.GetOpacityChangedEvents().RemoveListener(&counter);
}

TEST_F(WidgetTest, OpacityOfATopLevelWindowIsALayeredAlpha)
{
  IWidget& top = host.GetWidget();
  HWND window = host.GetHandle();
  top.SetOpacity(0.5f);
  EXPECT_NE(0, GetWindowLongA(window, GWL_EXSTYLE) & static_cast<LONG>(WS_EX_LAYERED));
  BYTE alpha = 0;
  DWORD flags = 0;
  ASSERT_TRUE(GetLayeredWindowAttributes(window, nullptr, &alpha, &flags));
  // 0.5 x 255 = 127.5 is cut to 127 here, not rounded up.
  EXPECT_EQ(127, alpha);
  EXPECT_EQ(static_cast<DWORD>(LWA_ALPHA), flags);
  // Clamped to full opacity, which has to take the layered style off again instead of leaving it
  // with alpha 255.
  top.SetOpacity(1.5f);
  EXPECT_EQ(0, GetWindowLongA(window, GWL_EXSTYLE) & static_cast<LONG>(WS_EX_LAYERED));
  EXPECT_FALSE(top.IsTranslucent());
}

TEST_F(WidgetTest, TranslucencyOfChildren)
{
  CFillGraphics opaque(Graphics::CRGBColor(1, 2, 3)), clear(Graphics::CRGBColor(1, 2, 3), true);
  CTestWidget plain, drawn(&opaque), transparent(&clear);
  EXPECT_FALSE(transparent.IsTranslucent()) << "no window, no child";
  ASSERT_TRUE(CreateChild(plain));
  ASSERT_TRUE(CreateChild(drawn));
  ASSERT_TRUE(CreateChild(transparent));
  EXPECT_FALSE(plain.IsTranslucent());
  EXPECT_FALSE(drawn.IsTranslucent());
  EXPECT_TRUE(transparent.IsTranslucent());
  // Any opacity below 1 is enough, even when the widget has no transparent graphics.
  plain.SetOpacity(0.99f);
  EXPECT_TRUE(plain.IsTranslucent());
}

TEST_F(WidgetTest, TheFirstClassStyleOfAFlavourHoldsForTheModule)
{
  CTestWidget plain, owned;
  // Has to come first: the class then exists without CS_OWNDC when the second window asks for that
  // style.
  ASSERT_TRUE(CreateChild(plain));
  ASSERT_TRUE(CreateChildWindow(owned, host.GetHandle(), true, false, CS_OWNDC));
  char name[128] = {};
  ASSERT_GT(GetClassNameA(owned.GetHandle(), name, sizeof name), 0);
  char plainName[128] = {};
  GetClassNameA(plain.GetHandle(), plainName, sizeof plainName);
  // Equal names show that both windows share one class, so the style requested second had nothing
  // left to apply to.
  EXPECT_STREQ(plainName, name);
  WNDCLASSA info = {};
  ASSERT_TRUE(GetClassInfoA(GetModuleIdentity().base, name, &info));
  EXPECT_EQ(0u, info.style & CS_OWNDC);
}

TEST_F(WidgetTest, EnablingFollowsTheWindowAndNotifies)
{
  CTestWidget widget;
  ASSERT_TRUE(CreateChild(widget));
  int changes = 0;
  Testing::CCountingCommand counter(changes);
  widget.GetEnableChangedEvents()->AddListener(&counter);
  // Applies the flag to the window at once and also leaves a posted command behind, which runs
  // only at the pump below.
  widget.SetEnabled(false);
  EXPECT_FALSE(IsWindowEnabled(widget.GetHandle())) << "the GUI thread applies it at once";
  EXPECT_EQ(1, changes);
  // Goes past the widget, so its flag can follow only through the message the window receives.
  EnableWindow(widget.GetHandle(), TRUE);
  EXPECT_TRUE(widget.IsEnabled()) << "a change made to the window reaches the flag";
  EXPECT_EQ(2, changes);
  // Runs the command left by SetEnabled(false). Had it carried false along, it would disable the
  // window again.
  PumpMessages();
  EXPECT_TRUE(IsWindowEnabled(widget.GetHandle()))
      << "the posted command applies the flag as it stands, not an older one";
  widget.GetEnableChangedEvents()->RemoveListener(&counter);
}

// A window for creation hooks: its handle is the host's, and it records its content.
class CContentWindow : public Testing::CFakeObject, public IWindow
{
public:
  explicit CContentWindow(HWND handle) : m_handle(handle) {}
  HWND GetHandle() const override { return m_handle; }
  void MakeTopMost() override {}
  void SetTitle(char const*) override {}
  char const* GetTitle() override { return ""; }
  IWidget* GetContent() override { return content; }
  void SetContent(IWidget* widget, std::int32_t owned) override
  {
    content = widget;
    ownership = owned;
  }
  CDefaultButtonManager& GetDefaultButtonManager() override { return m_buttons; }
  void SetCloseOnEscape(bool) override {}
  // Empty because the handle is borrowed from the host, which outlives this object in the test.
  void DestroyNativeWindow() override {}
  Core::IEventProvider& GetDestroyedEvents() override { return m_destroyed; }
  bool HasNativeWindow() const override { return true; }
  Core::C2DSize GetClientSize() const override { return Core::C2DSize(); }
  Core::C2DRectangle GetClientArea() const override { return Core::C2DRectangle(); }
  System::ITimerProvider& GetTimerProvider() override { return m_timers; }
  System::IThreadInvoker& GetThreadInvoker() override { return m_invoker; }

  IWidget* content = nullptr;
  // Starts at a value that differs from 0, so that the 0 expected in the test proves SetContent
  // was called with it.
  std::int32_t ownership = -1;

private:
  HWND m_handle;
  CDefaultButtonManager m_buttons;
  Core::CEventProvider m_destroyed;
  // Receives the window while it is still under construction and reaches the handle through
  // GetHandle.
  TGUIWin32TimerProvider<CContentWindow> m_timers{*this};
  CWin32WindowThreadInvoker m_invoker;
};

TEST_F(WidgetTest, CreatedInAWindowBecomesItsBorrowedContent)
{
  // Declared before the widget, so the window still exists when its content is destroyed.
  CContentWindow window(host.GetHandle());
  CTestWidget widget;
  ASSERT_TRUE(widget.CreateInWindow(window));
  EXPECT_EQ(host.GetHandle(), GetParent(widget.GetHandle()));
  EXPECT_EQ(&widget, window.content);
  // 0 leaves the ownership with the caller, where the widget is a local and must not be deleted by
  // the window.
  EXPECT_EQ(0, window.ownership);
}

TEST_F(WidgetTest, CreatedOverALightWidgetInItsHost)
{
  auto* graphics = new CFillGraphics(Graphics::CRGBColor(1, 2, 3));
  graphics->SetSize(Core::C2DSize(20, 10));
  LightWidgets::CGraphicsLightWidget light(graphics);
  light.SetPosition(Core::C2DPoint(15, 25));
  CTestWidget widget;
  EXPECT_FALSE(widget.CreateOverLight(light)) << "a light widget without host";
  EXPECT_FALSE(widget.HasNativeWindow());
  light.SetHost(&host.GetWidget(), nullptr);
  // Counts from the light widget's corner: 15 + 1 = 16 and 25 + 2 = 27 in the host.
  widget.SetPosition(Core::C2DPoint(1, 2));
  ASSERT_TRUE(widget.CreateOverLight(light));
  EXPECT_EQ(host.GetHandle(), GetParent(widget.GetHandle()));
  EXPECT_EQ(Core::C2DPoint(16, 27), widget.GetPosition()) << "moved by the light widget's place";
  // Takes the light widget off the host before it is destroyed at the end of the test.
  light.SetHost(nullptr, nullptr);
}

}  // namespace
}  // namespace GUI
}  // namespace Orchid
