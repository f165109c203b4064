/*
 * Follows window messages from their raw words to the handlers of a widget. The first tests wrap a
 * native event in decoding classes and read positions, sizes, keys and states from it. The middle
 * ones hand events to the native targets and watch through a recording window procedure which of
 * them reach default processing. The last ones drive targets that forward to an optional delegate,
 * first by counting calls and then by comparing log lines. The wrappers refer back to the native
 * event, so a result set during default processing can be read from that one object.
 */
#include "Orchid/GUI/EventsTargets.h"
#include "Orchid/GUI/NativeEventsTargets.h"
#include "Orchid/GUI/Win32InputEvents.h"
#include "Orchid/GUI/Win32NativeEvent.h"

#include "tests/Support/GUI/TestEvents.h"
#include "tests/Support/GUI/TestWidgets.h"

#include <gtest/gtest.h>

#include <vector>

namespace Orchid {
namespace GUI {
namespace {

// An invented value that the events merely carry along.
HWND const kWindow = reinterpret_cast<HWND>(0x1000);

// MAKELONG keeps the low 16 bits of each argument, so -3 is packed as 0xFFFD and the reader has to
// restore the sign.
LPARAM Words(int low, int high) { return static_cast<LPARAM>(MAKELONG(low, high)); }

TEST(Win32Events, PositionAndSizeReadSignedWordsOfLParam)
{
  struct Case
  {
    char const* what;
    int low, high;
  };
  // -32768 and 32767 are the ends of a signed word. Read as unsigned, the -3 would come back as
  // 65533.
  Case const cases[] = {
      {"origin", 0, 0},
      {"positive", 120, 45},
      {"negative x and y", -3, -32768},
      {"largest word", 32767, 1},
  };
  for (Case const& c : cases) {
    CWin32NativeEvent native(kWindow, 0x0200, 0, Words(c.low, c.high));
    EXPECT_EQ(Core::C2DPoint(c.low, c.high), CWin32PositionEvent(native).GetPosition()) << c.what;
    EXPECT_EQ(Core::C2DSize(c.low, c.high), CWin32SizeEvent(native).GetSize()) << c.what;
    // The optional second argument is added to the decoded point: 120,45 becomes 130,40.
    EXPECT_EQ(Core::C2DPoint(c.low + 10, c.high - 5), CWin32PositionEvent(native, Core::C2DPoint(10, -5)).GetPosition())
        << c.what;
  }
}

TEST(Win32Events, HotKeyAndEnableDecodeTheirWords)
{
  // The modifiers sit in the low word and the key in the high word. The 7 in wParam must not
  // influence either.
  CWin32NativeEvent hotKey(kWindow, 0x0312, 7, Words(0x0003, 'K'));
  EXPECT_EQ('K', CWin32HotKeyEvent(hotKey).GetVirtualKey());
  EXPECT_EQ(3, CWin32HotKeyEvent(hotKey).GetModifiers());

  CWin32NativeEvent on(kWindow, 0x000A, 1, 0), off(kWindow, 0x000A, 0, 0), other(kWindow, 0x000A, 2, 0);
  EXPECT_TRUE(CWin32EnableEvent(on).IsEnabled());
  EXPECT_FALSE(CWin32EnableEvent(off).IsEnabled());
  // 2 counts as disabled although it is not zero, so a plain non-zero check would fail here.
  EXPECT_FALSE(CWin32EnableEvent(other).IsEnabled());
}

TEST(Win32Events, NativeEventKeepsItsResultAndDummyDropsIt)
{
  CWin32NativeEvent native(kWindow, 0x0005, 2, 3);
  EXPECT_EQ(0, native.GetResult());
  native.SetResult(-1);
  EXPECT_EQ(-1, native.GetResult());
  // A native event returns itself, so code holding an IEvent reaches the message the same way
  // whether or not it is wrapped.
  EXPECT_EQ(&native, &static_cast<IEvent&>(native).GetNativeEvent());
  Private::CEvent plain(native);
  EXPECT_EQ(&native, &plain.GetNativeEvent());

  Private::CDummyEvent dummy;
  dummy.SetResult(9);
  // The 9 set above is forgotten.
  EXPECT_EQ(0, dummy.GetResult());
  EXPECT_EQ(0u, dummy.GetMessage());
  EXPECT_EQ(nullptr, dummy.GetWindow());
}

// Answers WM_GETDLGCODE with a fixed code and records every message it is asked to process.
class CRecordingWindowProc : public IWindowProc
{
public:
  explicit CRecordingWindowProc(LRESULT dialogCode = 0) : m_dialogCode(dialogCode) {}
  void CallDefaultWindowProc(INativeEvent& event) override
  {
    messages.push_back(event.GetMessage());
    wParams.push_back(event.GetWParam());
    // 77 is a marker for messages other than the dialog code query: finding it in an event shows
    // that default processing ran and stored its result there.
    event.SetResult(event.GetMessage() == 0x0087 ? m_dialogCode : 77);
  }
  std::vector<std::uint32_t> messages;
  std::vector<WPARAM> wParams;

private:
  LRESULT m_dialogCode;
};

// A key event with a fixed key code over a native event.
class CFixedKeyEvent : public IKeyEvent
{
public:
  // Only a reference is kept, so the native event must outlive this one.
  CFixedKeyEvent(INativeEvent& native, EKeyCode key) : m_native(native), m_key(key) {}
  INativeEvent& GetNativeEvent() const override { return m_native; }
  EKeyCode GetKey() const override { return m_key; }
  char GetCharacter() const override { return 'a'; }
  bool IsModifierPressed(int) const override { return false; }
  int GetRepeatCount() const override { return 1; }

private:
  INativeEvent& m_native;
  EKeyCode m_key;
};

TEST(NativeKeyboardTarget, WantsKeyFollowsTheDialogCodeOfTheControl)
{
  struct Case
  {
    char const* what;
    // The bits the control answers with. The last three rows use 0xFFF3, the low sixteen bits
    // without 0x4 and 0x8, to show that no other bit among them makes Escape, Delete or an
    // unlisted key wanted.
    LRESULT code;
    IKeyEvent::EKeyCode key;
    bool wanted;
  };
  // The rows follow an order of precedence. 0x4 wins even beside 0x8. Next, 0x8 decides without
  // regard to the narrower bits: Return is refused with 0x8 | 0x80, and Left is kept although 0x1
  // is missing. Only Tab then also needs 0x2. Without either bit, each kind of key depends on bits
  // of its own, such as 0x1 for arrows or 0x80 for characters.
  Case const cases[] = {
      {"all keys wins over everything", 0x4 | 0x8, IKeyEvent::kReturn, true},
      {"edit control gives Return away", 0x8 | 0x80, IKeyEvent::kReturn, false},
      {"edit control gives Escape away", 0x8, IKeyEvent::kEscape, false},
      {"edit control keeps Tab only when asked", 0x8, IKeyEvent::kTab, false},
      {"edit control asking for Tab", 0x8 | 0x2, IKeyEvent::kTab, true},
      {"edit control keeps arrows", 0x8, IKeyEvent::kLeft, true},
      {"edit control keeps Page Down", 0x8, IKeyEvent::kPageDown, true},
      {"characters when wanted", 0x80, IKeyEvent::kCharacter, true},
      {"characters not wanted", 0x1, IKeyEvent::kCharacter, false},
      {"Return to the default push button", 0x10, IKeyEvent::kReturn, true},
      {"Return to another control", 0x20, IKeyEvent::kReturn, false},
      {"Space to a button", 0x2000, IKeyEvent::kSpace, true},
      {"Space to a radio button", 0x40, IKeyEvent::kSpace, true},
      {"Space elsewhere", 0x1, IKeyEvent::kSpace, false},
      {"arrows when wanted", 0x1, IKeyEvent::kDown, true},
      {"arrows not wanted", 0x2, IKeyEvent::kUp, false},
      {"Escape", 0xFFFF & ~0x4 & ~0x8, IKeyEvent::kEscape, false},
      {"Delete", 0xFFFF & ~0x4 & ~0x8, IKeyEvent::kDelete, false},
      {"other key", 0xFFFF & ~0x4 & ~0x8, IKeyEvent::kOther, false},
  };
  for (Case const& c : cases) {
    CRecordingWindowProc proc(c.code);
    CNativeKeyboardTarget target(proc);
    // wParam is 13 in every row while the key varies, so the decision has to come from GetKey and
    // not from the raw message.
    CWin32NativeEvent native(kWindow, 0x0100, 13, 0x1C0001);
    EXPECT_EQ(c.wanted, target.WantsKey(CFixedKeyEvent(native, c.key))) << c.what;
    // The control is asked exactly once per decision.
    ASSERT_EQ(1u, proc.messages.size()) << c.what;
    EXPECT_EQ(0x0087u, proc.messages[0]) << c.what;
    // The query carries the wParam of the key message along, so the control can answer for that
    // particular key.
    EXPECT_EQ(13u, proc.wParams[0]) << c.what;
    // The dialog code has to come back in a separate event; if the query reused this one, its
    // result would now be c.code.
    EXPECT_EQ(0, native.GetResult()) << "the key message itself is untouched: " << c.what;
  }
}

// Plain events over a native event for the operations that take decoded events.
class CTestEvents : public IMouseEvent, public IMouseWheelEvent, public IWindowCreateEvent
{
public:
  explicit CTestEvents(INativeEvent& native) : m_native(native) {}
  // One override serves the mouse, wheel and creation interfaces, so whichever of them a target
  // receives leads to the same native event.
  INativeEvent& GetNativeEvent() const override { return m_native; }
  Core::C2DPoint GetPosition() const override { return Core::C2DPoint(); }
  bool IsModifierPressed(int) const override { return false; }
  bool IsButtonPressed(int) const override { return false; }
  bool IsAnyButtonPressed() const override { return false; }
  int GetDelta() const override { return 0; }

private:
  INativeEvent& m_native;
};

TEST(NativeTargets, PassMessagesToDefaultProcessingAndDropSynthesisedEvents)
{
  CRecordingWindowProc proc;
  CNativeWidgetEventsHandler events(proc);
  CNativeMouseTarget mouse(proc);
  CNativeKeyboardTarget keyboard(proc);
  CWin32NativeEvent native(kWindow, 0x0201, 0, 0);
  CTestEvents test(native);
  IMouseEvent const& m = test;
  Private::CEvent plain(native);

  events.OnSize(CWin32SizeEvent(native));
  events.OnMove(CWin32PositionEvent(native));
  events.OnEnable(CWin32EnableEvent(native));
  events.OnDestroy(plain);
  events.OnEvent(plain);
  keyboard.OnKeyDown(CFixedKeyEvent(native, IKeyEvent::kSpace));
  keyboard.OnKeyUp(CFixedKeyEvent(native, IKeyEvent::kSpace));
  keyboard.OnSetFocus(plain);
  keyboard.OnKillFocus(plain);
  keyboard.OnHotKey(CWin32HotKeyEvent(native));
  mouse.OnLeftButtonDown(m);
  mouse.OnLeftButtonUp(m);
  mouse.OnLeftDoubleClick(m);
  mouse.OnRightButtonDown(m);
  mouse.OnRightButtonUp(m);
  mouse.OnRightDoubleClick(m);
  mouse.OnMouseMove(m);
  mouse.OnMouseHover(m);
  mouse.OnMouseLeave(m);
  mouse.OnMouseWheel(test);
  // One message per call: 5 from the widget events, 5 from the keyboard and 10 from the mouse.
  // They all wrap the same native event, so the count is what shows that no handler was skipped.
  EXPECT_EQ(20u, proc.messages.size());
  // The result went through the wrappers into the event they refer to.
  EXPECT_EQ(77, native.GetResult());

  proc.messages.clear();
  // Cleared so that a 77 left from the calls above cannot be mistaken for a new one.
  native.SetResult(0);
  // Creation is accepted without asking the window procedure. The calls below wrap the same native
  // event, so passing them on would process its message again.
  EXPECT_TRUE(events.OnCreate(test));
  events.OnWidgetEvent(plain);
  mouse.OnLeftClick(m);
  mouse.OnRightClick(m);
  mouse.OnMouseEnter(m);
  mouse.OnMouseDrag(m);
  EXPECT_TRUE(proc.messages.empty());
  EXPECT_EQ(0, native.GetResult());
}

// Counts what reaches it; OnCreate and WantsKey answer true.
class CCountingTargets : public IWidgetEventsTarget, public IMouseTarget, public IKeyboardTarget
{
public:
  void OnSize(ISizeEvent const&) override { ++calls; }
  void OnMove(IPositionEvent const&) override { ++calls; }
  void OnEnable(IEnableEvent const&) override { ++calls; }
  void OnEvent(IEvent const&) override { ++calls; }
  // The incremented count is above zero, so the call is counted and answered with true in one
  // step.
  bool OnCreate(IWindowCreateEvent const&) override { return ++calls > 0; }
  void OnDestroy(IEvent const&) override { ++calls; }
  void OnWidgetEvent(IEvent const&) override { ++calls; }
  void OnLeftButtonDown(IMouseEvent const&) override { ++calls; }
  void OnLeftButtonUp(IMouseEvent const&) override { ++calls; }
  void OnLeftClick(IMouseEvent const&) override { ++calls; }
  void OnLeftDoubleClick(IMouseEvent const&) override { ++calls; }
  void OnRightButtonDown(IMouseEvent const&) override { ++calls; }
  void OnRightButtonUp(IMouseEvent const&) override { ++calls; }
  void OnRightClick(IMouseEvent const&) override { ++calls; }
  void OnRightDoubleClick(IMouseEvent const&) override { ++calls; }
  void OnMouseEnter(IMouseEvent const&) override { ++calls; }
  void OnMouseMove(IMouseEvent const&) override { ++calls; }
  void OnMouseHover(IMouseEvent const&) override { ++calls; }
  void OnMouseLeave(IMouseEvent const&) override { ++calls; }
  void OnMouseDrag(IMouseEvent const&) override { ++calls; }
  void OnMouseWheel(IMouseWheelEvent const&) override { ++calls; }
  void OnKeyDown(IKeyEvent const&) override { ++calls; }
  void OnKeyUp(IKeyEvent const&) override { ++calls; }
  void OnHotKey(IHotKeyEvent const&) override { ++calls; }
  bool WantsKey(IKeyEvent const&) override { return ++calls > 0; }
  void OnSetFocus(IEvent const&) override { ++calls; }
  void OnKillFocus(IEvent const&) override { ++calls; }
  // One counter for all handlers: it shows that calls arrive, but not whether they arrive at the
  // right handler. The log test further down covers that.
  int calls = 0;
};

// Drives every operation of the three delegating targets; answers how many queries said true.
int DriveDelegates(CWidgetEventsTarget& events, CMouseTarget& mouse, CKeyboardTarget& keyboard)
{
  CWin32NativeEvent native(kWindow, 0x0100, 0, 0);
  CTestEvents test(native);
  IMouseEvent const& m = test;
  CFixedKeyEvent key(native, IKeyEvent::kTab);
  Private::CEvent plain(native);
  int trueAnswers = 0;
  events.OnSize(CWin32SizeEvent(native));
  events.OnMove(CWin32PositionEvent(native));
  events.OnEnable(CWin32EnableEvent(native));
  events.OnEvent(plain);
  // A bool adds 0 or 1. Only OnCreate and WantsKey return an answer, so the sum is at most 2.
  trueAnswers += events.OnCreate(test);
  events.OnDestroy(plain);
  events.OnWidgetEvent(plain);
  mouse.OnLeftButtonDown(m);
  mouse.OnLeftButtonUp(m);
  mouse.OnLeftClick(m);
  mouse.OnLeftDoubleClick(m);
  mouse.OnRightButtonDown(m);
  mouse.OnRightButtonUp(m);
  mouse.OnRightClick(m);
  mouse.OnRightDoubleClick(m);
  mouse.OnMouseEnter(m);
  mouse.OnMouseMove(m);
  mouse.OnMouseHover(m);
  mouse.OnMouseLeave(m);
  mouse.OnMouseDrag(m);
  mouse.OnMouseWheel(test);
  keyboard.OnKeyDown(key);
  keyboard.OnKeyUp(key);
  keyboard.OnHotKey(CWin32HotKeyEvent(native));
  trueAnswers += keyboard.WantsKey(key);
  keyboard.OnSetFocus(plain);
  keyboard.OnKillFocus(plain);
  return trueAnswers;
}

TEST(DelegatingTargets, ForwardEverythingOrAnswerFalseWithoutDelegate)
{
  CCountingTargets counting;
  CWidgetEventsTarget events(&counting);
  CMouseTarget mouse(&counting);
  CKeyboardTarget keyboard(&counting);
  EXPECT_EQ(2, DriveDelegates(events, mouse, keyboard));
  // 7 widget, 14 mouse and 6 keyboard calls, each delivered once.
  EXPECT_EQ(27, counting.calls);

  CWidgetEventsTarget noEvents;
  CMouseTarget noMouse;
  CKeyboardTarget noKeyboard;
  // Without a delegate the handlers must be harmless to call, and both queries answer false.
  EXPECT_EQ(0, DriveDelegates(noEvents, noMouse, noKeyboard));
}

// Each handler of a forwarder hands its event on through its own member, not a neighbour's.
TEST(DelegatingTargets, EachHandlerReachesTheSameHandlerOfTheDelegate)
{
  struct Row
  {
    // Points to the virtual member of the interface, so calling it on a CMouseTarget runs the
    // forwarding override. The wheel handler takes a different event type, does not fit this
    // signature and is checked after the loop.
    void (IMouseTarget::*handler)(IMouseEvent const&);
    char const* logged;
  };
  Row const rows[] = {
      {&IMouseTarget::OnLeftButtonDown, "R down 3,4"},   {&IMouseTarget::OnLeftButtonUp, "R up 3,4"},
      {&IMouseTarget::OnLeftClick, "R click 3,4"},       {&IMouseTarget::OnLeftDoubleClick, "R double 3,4"},
      {&IMouseTarget::OnRightButtonDown, "R rdown 3,4"}, {&IMouseTarget::OnRightButtonUp, "R rup 3,4"},
      {&IMouseTarget::OnRightClick, "R rclick 3,4"},     {&IMouseTarget::OnRightDoubleClick, "R rdouble 3,4"},
      {&IMouseTarget::OnMouseEnter, "R enter 3,4"},      {&IMouseTarget::OnMouseMove, "R move 3,4"},
      {&IMouseTarget::OnMouseHover, "R hover 3,4"},      {&IMouseTarget::OnMouseLeave, "R leave 3,4"},
      {&IMouseTarget::OnMouseDrag, "R drag 3,4"},
  };
  Testing::EventLog log;
  Testing::CEventRecorder recorder("R", log);
  CMouseTarget mouse(&recorder);
  CKeyboardTarget keyboard(&recorder);
  // The coordinates reappear in each log line, which shows that the event itself is handed on and
  // not just the call.
  Testing::CTestMouseEvent const event(3, 4);
  for (Row const& row : rows) {
    log.clear();
    (mouse.*row.handler)(event);
    // Comparing the whole log also catches a handler that forwards twice or reaches a second one.
    EXPECT_EQ(log, Testing::EventLog{row.logged});
  }

  log.clear();
  mouse.OnMouseWheel(Testing::CTestWheelEvent(1));
  keyboard.OnKeyDown(Testing::CTestKeyEvent());
  keyboard.OnKeyUp(Testing::CTestKeyEvent());
  keyboard.OnHotKey(Testing::CTestHotKeyEvent());
  // Checked by its answer, because the recorder logs nothing for it: seven calls leave six lines.
  EXPECT_TRUE(keyboard.WantsKey(Testing::CTestKeyEvent()));
  keyboard.OnSetFocus(Testing::CTestEvent());
  keyboard.OnKillFocus(Testing::CTestEvent());
  // The outer parentheses keep the macro from splitting the list at its commas; the single entry
  // in the loop above needs none.
  EXPECT_EQ(log, (Testing::EventLog{"R wheel", "R key", "R keyup", "R hotkey", "R focus", "R unfocus"}));
}

// A widget's target overrides what it handles; everything else still reaches the delegate.
TEST(DelegatingTargets, AnOverrideTakesOnlyItsOwnEvent)
{
  class CPressOnly : public CMouseTarget
  {
  public:
    using CMouseTarget::CMouseTarget;
    // Does not call the base class, so the delegate never sees the press.
    void OnLeftButtonDown(IMouseEvent const&) override { ++presses; }
    int presses = 0;
  };
  Testing::EventLog log;
  Testing::CEventRecorder recorder("R", log);
  CPressOnly target(&recorder);
  Testing::CTestMouseEvent const event(1, 2);
  target.OnLeftButtonDown(event);
  target.OnMouseDrag(event);
  target.OnLeftButtonUp(event);
  EXPECT_EQ(1, target.presses);
  // The log starts with the drag, since the press before it was kept by the override.
  EXPECT_EQ(log, (Testing::EventLog{"R drag 1,2", "R up 1,2"}));

  // With no delegate the inherited handler does nothing, while the override still counts its
  // press.
  CPressOnly alone;
  alone.OnLeftButtonUp(event);
  alone.OnLeftButtonDown(event);
  EXPECT_EQ(1, alone.presses);
}

}  // namespace
}  // namespace GUI
}  // namespace Orchid
