/*
 * Runs frame windows through creation, modal loops, keyboard navigation, opacity, content fitting,
 * timers and posted state changes. Input is simulated by putting key events into the platform's
 * queue; nothing reacts until the queue is processed, either by PlatformProcessMessages or by the
 * modal loop under test. The order in each test is therefore to prepare the windows and focus,
 * queue the input, process it, then look at the result. The fixture resets the input state around
 * each test because key and queue state is shared by the whole process.
 */
#include "FakeObject.h"
#include "tests/Support/GUI/Counters.h"
#include "tests/Support/GUI/ManualClock.h"

#include "Orchid/GUI/FrameWindow.h"
#include "Orchid/GUI/IButton.h"
#include "Orchid/GUI/ModalLoop.h"
#include "Orchid/GUI/WindowHandles.h"
#include "Orchid/GUI/Widgets/WidgetAdapter.h"
#include "win32/Input.h"

#include <gtest/gtest.h>

#include <vector>

using namespace Orchid;
using namespace Orchid::GUI;
using namespace Orchid::GUI::Testing;

namespace {

// Stands in for a button so that the window's default button handling can be observed: a click is
// counted and nothing else happens.
class CFakeButton : public Testing::CFakeObject, public virtual IButton
{
public:
  void SetDefault(bool isDefault) override { m_isDefault = isDefault; }
  void Click() override { ++m_clicks; }
  bool m_isDefault = false;
  int m_clicks = 0;
};

// Records the keys that reach the window's keyboard handling.
class CRecordingWindow : public CFrameWindow
{
public:
  // Puts the recorder in place of the window's own keyboard target. Keys the window uses up
  // beforehand, such as Return for a default button, therefore never show up in the record.
  IKeyboardTarget& GetKeyboardTarget() override { return m_keys; }

  struct CKeys : public IKeyboardTarget
  {
    void OnKeyDown(IKeyEvent const& event) override { downs.push_back(event.GetKey()); }
    void OnKeyUp(IKeyEvent const&) override {}
    void OnHotKey(IHotKeyEvent const&) override {}
    // Claims every key, so a key missing from downs was stopped before it got here and not turned
    // down here.
    bool WantsKey(IKeyEvent const&) override { return true; }
    void OnSetFocus(IEvent const&) override {}
    void OnKillFocus(IEvent const&) override {}
    std::vector<int> downs;
  } m_keys;
};

// Child windows pass their keys on to their parent, as the toolkit's widgets do.
LRESULT CALLBACK PlainChild(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
  // Posted, not sent: the key goes back through the message queue addressed to the parent, where a
  // message loop can treat it like any other key. Returning 0 keeps it from being handled here as
  // well.
  if ((message == WM_KEYDOWN || message == WM_KEYUP || message == WM_CHAR) && GetParent(window) != nullptr) {
    PostMessageA(GetParent(window), message, wParam, lParam);
    return 0;
  }
  return DefWindowProcA(window, message, wParam, lParam);
}

class WindowTest : public ::testing::Test
{
protected:
  WindowTest()
  {
    PlatformResetInput();
    WNDCLASSA plain{0, &PlainChild, 0, 0, nullptr, nullptr, nullptr, nullptr, nullptr, "WindowTestChild"};
    // The result is ignored because the class outlives the test that registered it: in the same
    // process a later registration fails and the existing class serves.
    RegisterClassA(&plain);
  }
  ~WindowTest() override
  {
    // Works off what the test left in the queue before the input is reset, so that it does not
    // reach the next test's windows.
    PlatformProcessMessages();
    PlatformResetInput();
  }

  // A child created on top of its siblings, as the toolkit's widgets are.
  static HWND MakeChild(HWND parent, DWORD style)
  {
    HWND child = CreateWindowExA(0, "WindowTestChild", "", WS_CHILD | WS_VISIBLE | style, 0, 0, 10, 10, parent, nullptr,
                                 nullptr, nullptr);
    // Makes the z-order independent of where creation puts a child: the newest is first, the
    // oldest last. The Tab tests take their expected order from this.
    SetWindowPos(child, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE);
    return child;
  }
};

TEST_F(WindowTest, CreationTakesTheWindowOverWithItsStoredState)
{
  CFrameWindow window;
  window.SetTitle("Settings");
  window.SetPosition(Core::C2DPoint(30, 40));
  window.SetSize(Core::C2DSize(200, 150));
  // Set while there is no native window, so these values can only be stored; the checks below show
  // that Create applies them.
  window.SetEnabled(false);
  ASSERT_TRUE(window.Create(static_cast<HWND>(nullptr)));
  HWND handle = window.GetHandle();
  EXPECT_EQ(CWindowBase::FromHandle(handle), &window);
  EXPECT_EQ(GetWindowOfHandle(handle), &window);
  EXPECT_STREQ(window.GetTitle(), "Settings");
  const LONG style = GetWindowLongA(handle, GWL_STYLE);
  EXPECT_TRUE(style & WS_CLIPCHILDREN);
  EXPECT_TRUE(style & WS_DISABLED);
  EXPECT_TRUE(window.IsVisible());
  RECT rect{};
  GetWindowRect(handle, &rect);
  EXPECT_EQ(rect.left, 30);
  // GetWindowRect measures the outer window, so the 150 set before includes the frame.
  EXPECT_EQ(rect.bottom - rect.top, 150);
  // The adapter of the window's own handle is the content.
  ASSERT_NE(window.GetContent(), nullptr);
  EXPECT_EQ(window.GetContent()->GetHandle(), handle);

  window.DestroyNativeWindow();
  EXPECT_FALSE(window.HasNativeWindow());
  // The content belonged to the destroyed handle and goes with it.
  EXPECT_EQ(window.GetContent(), nullptr);
  EXPECT_FALSE(IsWindow(handle));
  // The object outlives its window and can make a new one.
  ASSERT_TRUE(window.Create(static_cast<HWND>(nullptr)));
  EXPECT_NE(window.GetHandle(), nullptr);
}

TEST_F(WindowTest, EscapeClosesOnlyWithCloseOnEscapeAndTheModalLoopRestoresTheOwner)
{
  struct Case
  {
    const char* what;
    bool ownerEnabledBefore;
  };
  const Case cases[] = {{"enabled owner", true}, {"disabled owner", false}};
  for (Case const& c : cases) {
    SCOPED_TRACE(c.what);
    CFrameWindow owner;
    ASSERT_TRUE(owner.Create(static_cast<HWND>(nullptr)));
    EnableWindow(owner.GetHandle(), c.ownerEnabledBefore ? TRUE : FALSE);
    CFrameWindow dialog;
    ASSERT_TRUE(dialog.Create(owner.GetHandle()));
    EXPECT_EQ(GetWindow(dialog.GetHandle(), GW_OWNER), owner.GetHandle());
    // Simulated keys go to the window with the focus, so Escape would prove nothing if the owner
    // had it.
    ASSERT_EQ(GetFocus(), dialog.GetHandle());

    PlatformKeyPress(VK_ESCAPE);
    PlatformProcessMessages();
    // Escape was processed with close-on-escape still off, and the dialog stays.
    EXPECT_TRUE(dialog.HasNativeWindow());

    dialog.SetCloseOnEscape(true);
    // Queued before the loop starts, because RunModalLoop does not return until the dialog is gone
    // and no later line could supply the key.
    PlatformKeyPress(VK_ESCAPE);
    RunModalLoop(dialog);
    EXPECT_FALSE(dialog.HasNativeWindow());
    // The loop has to put back the state it found. Simply enabling the owner at the end would fail
    // the second case.
    EXPECT_EQ(IsWindowEnabled(owner.GetHandle()) != FALSE, c.ownerEnabledBefore);
  }
}

// A quit, or the owner's close (its window manager's close button), that arrives while a dialog
// runs ends the loop with the dialog cancelled; the loop around it then gets the same message.
TEST_F(WindowTest, AQuitOrAnOwnersCloseDuringTheModalLoopCancelsTheDialogAndComesAfterIt)
{
  const struct
  {
    const char* what;
    bool quit;
  } cases[] = {{"a quit", true}, {"a close of the owner", false}};
  for (auto const& c : cases) {
    SCOPED_TRACE(c.what);
    CFrameWindow owner;
    ASSERT_TRUE(owner.Create(static_cast<HWND>(nullptr)));
    CFrameWindow dialog;
    ASSERT_TRUE(dialog.Create(owner.GetHandle()));
    if (c.quit)
      PostQuitMessage(7);
    else
      PostMessageA(owner.GetHandle(), WM_CLOSE, 0, 0);
    // The dialog's own close comes next, so that a loop that let the message through still ends.
    PostMessageA(dialog.GetHandle(), WM_CLOSE, 0, 0);
    RunModalLoop(dialog);
    EXPECT_FALSE(dialog.HasNativeWindow());
    // Had the loop dispatched the owner's WM_CLOSE, the owner would be gone by now.
    ASSERT_TRUE(IsWindow(owner.GetHandle())) << "the owner outlives the dialog";
    EXPECT_TRUE(IsWindowEnabled(owner.GetHandle()));
    MSG message{};
    if (c.quit) {
      // The quit must be in the queue again with its exit code, 7, or the surrounding loop would
      // never learn of it.
      ASSERT_TRUE(PeekMessageA(&message, nullptr, 0, 0, PM_REMOVE));
      EXPECT_EQ(message.message, static_cast<UINT>(WM_QUIT));
      EXPECT_EQ(message.wParam, 7u);
    } else {
      // Both filter limits are WM_CLOSE, so no other message can satisfy the check. PM_REMOVE
      // takes it out before the processing below could close the owner.
      EXPECT_TRUE(PeekMessageA(&message, owner.GetHandle(), WM_CLOSE, WM_CLOSE, PM_REMOVE));
    }
    // Clears what is left, such as the dialog's own WM_CLOSE if the loop ended before reaching it,
    // ahead of the next case.
    PlatformProcessMessages();
  }
}

TEST_F(WindowTest, ReturnClicksTheDefaultButtonAndGoesNoFurther)
{
  CRecordingWindow window;
  ASSERT_TRUE(window.Create(static_cast<HWND>(nullptr)));
  // First without a default button: Return reaches the keyboard target, which shows that the
  // recorder works and that its later silence means something.
  PlatformKeyPress(VK_RETURN);
  PlatformProcessMessages();
  ASSERT_FALSE(window.m_keys.downs.empty());
  EXPECT_EQ(window.m_keys.downs.front(), IKeyEvent::kReturn);

  CFakeButton button;
  window.GetDefaultButtonManager().SetDefaultButton(&button);
  // Forgets the Return from the first half, which would otherwise fail the loop below.
  window.m_keys.downs.clear();
  PlatformKeyDown(VK_RETURN);
  PlatformProcessMessages();
  EXPECT_EQ(button.m_clicks, 1);
  for (int key : window.m_keys.downs)
    EXPECT_NE(key, IKeyEvent::kReturn);
  PlatformKeyUp(VK_RETURN);
  // The button is declared after the window and is destroyed first, so the window's manager must
  // let go of it here.
  window.GetDefaultButtonManager().Clear();
}

TEST_F(WindowTest, TabWalksTheTabStopsInCreationOrderAndShiftTabBack)
{
  CFrameWindow window;
  ASSERT_TRUE(window.Create(static_cast<HWND>(nullptr)));
  HWND parent = window.GetHandle();
  // After these four calls the z-order is last, disabled, skipped, first. One child lacks
  // WS_TABSTOP and another has it but cannot take the focus, so the walk must step over both.
  HWND first = MakeChild(parent, WS_TABSTOP);
  HWND skipped = MakeChild(parent, 0);
  HWND disabled = MakeChild(parent, WS_TABSTOP | WS_DISABLED);
  HWND last = MakeChild(parent, WS_TABSTOP);
  (void)skipped;
  (void)disabled;
  struct Step
  {
    bool shift;
    HWND expected;
  };
  // From the window itself the walk starts at its first child in z-order (the newest).
  const Step steps[] = {{false, last}, {false, first}, {false, last}, {true, first}, {true, last}};
  SetFocus(parent);
  for (Step const& step : steps) {
    // Shift is released before the queue is processed, so the right direction depends on the shift
    // state that belonged to the Tab message, not on the state of the key afterwards.
    if (step.shift)
      PlatformKeyDown(VK_LSHIFT);
    PlatformKeyPress(VK_TAB);
    if (step.shift)
      PlatformKeyUp(VK_LSHIFT);
    PlatformProcessMessages();
    EXPECT_EQ(GetFocus(), step.expected);
  }
}

TEST_F(WindowTest, TabWithoutTabStopsMovesTheFocusToWhereTheWalkStarted)
{
  CFrameWindow window;
  ASSERT_TRUE(window.Create(static_cast<HWND>(nullptr)));
  HWND older = MakeChild(window.GetHandle(), 0);
  HWND newer = MakeChild(window.GetHandle(), 0);
  SetFocus(window.GetHandle());
  PlatformKeyPress(VK_TAB);
  PlatformProcessMessages();
  // No child has WS_TABSTOP, so the search finds nothing and the focus lands on its starting
  // point, the newest child at the top of the z-order.
  EXPECT_EQ(GetFocus(), newer);  // the first child
  PlatformKeyPress(VK_TAB);
  PlatformProcessMessages();
  EXPECT_EQ(GetFocus(), older);  // the neighbour in the step direction
}

TEST_F(WindowTest, OpacityFollowsChangesOnlyAfterCreation)
{
  CFrameWindow window;
  // Has no effect on the window made next: it starts out opaque.
  window.SetOpacity(0.5f);
  ASSERT_TRUE(window.Create(static_cast<HWND>(nullptr)));
  EXPECT_FALSE(window.IsTranslucent());
  EXPECT_TRUE(IsHandleOpaque(window.GetHandle()));
  window.SetOpacity(0.0f);
  EXPECT_TRUE(window.IsTranslucent());
  BYTE alpha = 255;
  ASSERT_TRUE(GetLayeredWindowAttributes(window.GetHandle(), nullptr, &alpha, nullptr));
  // The layered attributes are read to show that the native window took the value, not just the
  // object: 0.0 becomes alpha 0.
  EXPECT_EQ(alpha, 0);
  window.SetOpacity(2.0f);
  // Values above 1 are limited to 1, and that also ends the translucency.
  EXPECT_EQ(window.GetOpacity(), 1.0f);
  EXPECT_FALSE(window.IsTranslucent());

  HWND plain = CreateWindowExA(0, "WindowTestChild", "", WS_POPUP, 0, 0, 5, 5, nullptr, nullptr, nullptr, nullptr);
  // The handle functions work on a plain window too, with no window object behind it.
  SetHandleOpacity(plain, 0.25f);
  EXPECT_FALSE(IsHandleOpaque(plain));
  ASSERT_TRUE(GetLayeredWindowAttributes(plain, nullptr, &alpha, nullptr));
  // 0.25 * 255 = 63.75, with the fraction dropped.
  EXPECT_EQ(alpha, 63);
  DestroyWindow(plain);
}

TEST_F(WindowTest, TheWindowFitsItsClientAreaToTheContent)
{
  CFrameWindow window;
  ASSERT_TRUE(window.Create(static_cast<HWND>(nullptr)));
  HWND child = CreateWindowExA(0, "WindowTestChild", "", WS_CHILD | WS_VISIBLE, 0, 0, 10, 10, window.GetHandle(),
                               nullptr, nullptr, nullptr);
  IWidget* content = CWidgetAdapter::FromWindow(child);
  ASSERT_NE(content, nullptr);
  window.SetContent(content, 0);
  // Resized after it became the content, so the window has to follow a change and not just measure
  // once in SetContent.
  content->SetSize(Core::C2DSize(300, 200));
  RECT client{};
  GetClientRect(window.GetHandle(), &client);
  // A client rectangle starts at (0, 0), so right and bottom are the width and height.
  EXPECT_EQ(client.right, 300);
  EXPECT_EQ(client.bottom, 200);
  EXPECT_EQ(window.GetClientSize(), Core::C2DSize(300, 200));
}

TEST_F(WindowTest, TimersAddedBeforeTheWindowStartWithIt)
{
  // Time moves only when the test advances it, so the 50 ms pass without waiting and the number of
  // runs is exact.
  CManualClock clock;
  CCommandCounts counts;
  CCountedCommand command(counts);
  CFrameWindow window;
  window.GetTimerProvider().AddTimer(50, &command);
  ASSERT_TRUE(window.Create(static_cast<HWND>(nullptr)));
  // Lets messages from creation finish while the clock still stands at its start, so the timer is
  // running before the 50 ms pass.
  PlatformProcessMessages();
  clock.AdvanceMs(50);
  PlatformProcessMessages();
  EXPECT_EQ(counts.runs, 1);
  // The command is a local object, so the provider has to give it up without deleting it.
  Core::ICommand* removed = &command;
  window.GetTimerProvider().RemoveTimer(removed, false);
}

TEST_F(WindowTest, VisibilityAndEnablingArePostedToTheWindowsThread)
{
  CFrameWindow window;
  ASSERT_TRUE(window.Create(static_cast<HWND>(nullptr)));
  int notified = 0;
  CCountedCommand* listener = nullptr;
  CCommandCounts counts;
  listener = new CCountedCommand(counts);
  window.GetVisibilityChangedEvents().AddListener(listener);
  window.SetVisible(false);
  // Listeners run inside SetVisible itself, before the native window has changed. A listener that
  // asks the system at that moment still sees the old state.
  EXPECT_EQ(counts.runs, 1);
  EXPECT_TRUE(IsWindowVisible(window.GetHandle()));  // not yet
  window.SetEnabled(false);
  PlatformProcessMessages();
  // Both requests take effect once the queue is processed.
  EXPECT_FALSE(IsWindowVisible(window.GetHandle()));
  EXPECT_FALSE(IsWindowEnabled(window.GetHandle()));
  EXPECT_FALSE(window.IsVisible());
  // Taken off the list before it is deleted, since the window is still alive and could notify it
  // again.
  window.GetVisibilityChangedEvents().RemoveListener(listener);
  delete listener;
  (void)notified;
}

}  // namespace
