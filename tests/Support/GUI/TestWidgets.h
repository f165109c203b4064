// Widgets for GUI tests: a native custom widget whose targets log what reaches them, a light
// widget painted in one raw colour, and an event recorder that logs every mouse and key event
// with the position the receiving widget sees.
#pragma once

#include "Orchid/GUI/EventsTargets.h"
#include "Orchid/GUI/LightWidgets/LightWidget.h"
#include "Orchid/GUI/Widgets/CustomWidget.h"
#include "tests/Support/GUI/TestGraphics.h"

#include <string>
#include <vector>

namespace Orchid {
namespace GUI {
namespace Testing {

// Appends one word per call to a log: "create", "destroy", "size", "move", "down", "up",
// "click", "rclick", "enter", "leave", "drag", "key"; everything goes on to the delegates.
class CRecordingTargets : public CWidgetEventsTarget, public CMouseTarget, public CKeyboardTarget
{
public:
  CRecordingTargets(IWidgetEventsTarget* events, IMouseTarget* mouse, IKeyboardTarget* keyboard)
      : CWidgetEventsTarget(events), CMouseTarget(mouse), CKeyboardTarget(keyboard)
  {
  }
  bool OnCreate(IWindowCreateEvent const& event) override
  {
    log += "create ";
    return acceptCreate && CWidgetEventsTarget::OnCreate(event);
  }
  void OnDestroy(IEvent const&) override { log += "destroy "; }
  void OnSize(ISizeEvent const& event) override
  {
    log += "size ";
    lastSize = event.GetSize();
  }
  void OnMove(IPositionEvent const&) override { log += "move "; }
  void OnLeftButtonDown(IMouseEvent const&) override { log += "down "; }
  void OnLeftButtonUp(IMouseEvent const&) override { log += "up "; }
  void OnLeftClick(IMouseEvent const&) override { log += "click "; }
  void OnRightClick(IMouseEvent const&) override { log += "rclick "; }
  void OnMouseEnter(IMouseEvent const&) override { log += "enter "; }
  void OnMouseLeave(IMouseEvent const&) override { log += "leave "; }
  void OnMouseDrag(IMouseEvent const&) override { log += "drag "; }
  void OnKeyDown(IKeyEvent const&) override { log += "key "; }
  bool WantsKey(IKeyEvent const& event) override { return event.GetKey() != IKeyEvent::kTab; }

  std::string log;
  bool acceptCreate = true;
  Core::C2DSize lastSize;
};

// A native custom widget.
class CTestWidget : public CCustomWidget
{
public:
  // Without graphics the widget leaves painting to its window; with recordInput its mouse and
  // keyboard targets are the recording ones (so it captures the mouse).
  explicit CTestWidget(CFillGraphics* graphics = nullptr, bool recordInput = false)
      : targets(&CWidget::GetEventsTarget(), &CWidget::GetMouseTarget(), &CWidget::GetKeyboardTarget()),
        m_graphics(graphics), m_recordInput(recordInput)
  {
  }
  ~CTestWidget() override { DestroyNativeWindow(); }

  Graphics::I2DGraphics* GetCustomDrawer() override { return m_graphics; }
  IWidgetEventsTarget& GetEventsTarget() override { return targets; }
  IMouseTarget& GetMouseTarget() override { return m_recordInput ? targets : CWidget::GetMouseTarget(); }
  IKeyboardTarget& GetKeyboardTarget() override { return m_recordInput ? targets : CWidget::GetKeyboardTarget(); }

  CRecordingTargets targets;

private:
  CFillGraphics* m_graphics;
  bool m_recordInput;
};

// A light widget drawn by a CPaintGraphics of its size; counts its deletion into deletions.
class CTestLightWidget : public CLightWidget
{
public:
  explicit CTestLightWidget(Core::C2DSize size, std::uint32_t pixel = 0xFF000000u, int* deletions = nullptr)
      : m_graphics(size, pixel), m_deletions(deletions)
  {
    ConnectGraphics();
  }
  ~CTestLightWidget() override
  {
    DisconnectGraphics();
    if (m_deletions != nullptr)
      ++*m_deletions;
  }

  Graphics::I2DGraphics* GetGraphics() override { return &m_graphics; }
  using CLightWidget::GetGraphics;
  CPaintGraphics& Paint() { return m_graphics; }

private:
  CPaintGraphics m_graphics;
  int* m_deletions;
};

typedef std::vector<std::string> EventLog;

// Logs every event it handles as "<name> <event>[ x,y]", positions as the widget sees them:
// down, up, click, double, rdown, rup, rclick, rdouble, enter, move, hover, leave, drag, wheel,
// key, keyup, hotkey, focus, unfocus. It wants every key.
class CEventRecorder : public IMouseTarget, public IKeyboardTarget
{
public:
  CEventRecorder(std::string name, EventLog& log) : m_name(std::move(name)), m_log(log) {}

  void OnLeftButtonDown(IMouseEvent const& e) override { Add("down", e); }
  void OnLeftButtonUp(IMouseEvent const& e) override { Add("up", e); }
  void OnLeftClick(IMouseEvent const& e) override { Add("click", e); }
  void OnLeftDoubleClick(IMouseEvent const& e) override { Add("double", e); }
  void OnRightButtonDown(IMouseEvent const& e) override { Add("rdown", e); }
  void OnRightButtonUp(IMouseEvent const& e) override { Add("rup", e); }
  void OnRightClick(IMouseEvent const& e) override { Add("rclick", e); }
  void OnRightDoubleClick(IMouseEvent const& e) override { Add("rdouble", e); }
  void OnMouseEnter(IMouseEvent const& e) override { Add("enter", e); }
  void OnMouseMove(IMouseEvent const& e) override { Add("move", e); }
  void OnMouseHover(IMouseEvent const& e) override { Add("hover", e); }
  void OnMouseLeave(IMouseEvent const& e) override { Add("leave", e); }
  void OnMouseDrag(IMouseEvent const& e) override { Add("drag", e); }
  void OnMouseWheel(IMouseWheelEvent const&) override { m_log.push_back(m_name + " wheel"); }

  void OnKeyDown(IKeyEvent const&) override { m_log.push_back(m_name + " key"); }
  void OnKeyUp(IKeyEvent const&) override { m_log.push_back(m_name + " keyup"); }
  void OnHotKey(IHotKeyEvent const&) override { m_log.push_back(m_name + " hotkey"); }
  bool WantsKey(IKeyEvent const&) override { return true; }
  void OnSetFocus(IEvent const&) override { m_log.push_back(m_name + " focus"); }
  void OnKillFocus(IEvent const&) override { m_log.push_back(m_name + " unfocus"); }

private:
  void Add(char const* what, IMouseEvent const& e);

  std::string m_name;
  EventLog& m_log;
};

// A light test widget at rect whose mouse and key handler is an event recorder.
class CRecordingLightWidget : public CTestLightWidget
{
public:
  CRecordingLightWidget(std::string name, EventLog& log, Core::C2DRectangle rect)
      : CTestLightWidget(rect.GetSize()), m_recorder(std::move(name), log)
  {
    SetPosition(rect.GetPosition());
  }
  IMouseTarget* GetMouseHandler() override { return &m_recorder; }
  IKeyboardTarget* GetKeyboardHandler() override { return &m_recorder; }

private:
  CEventRecorder m_recorder;
};

}  // namespace Testing
}  // namespace GUI
}  // namespace Orchid
