// A custom widget for tests: optional graphics, and event, mouse and keyboard targets that
// record what reaches them.
#pragma once

#include "Orchid/GUI/EventsTargets.h"
#include "Orchid/GUI/Widgets/CustomWidget.h"
#include "tests/Orchid/GUI/Widgets/TestGraphics.h"

#include <string>

namespace Orchid {
namespace GUI {
namespace Testing {

// Counts its executions into an int.
class CCountingCommand : public Core::ICommand
{
public:
  explicit CCountingCommand(int& count) : m_count(count) {}
  void Execute() override { ++m_count; }

private:
  int& m_count;
};

// Appends one word per call to a log: "create", "destroy", "size", "move", "down", "up",
// "click", "enter", "leave", "drag", "key" …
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

}  // namespace Testing
}  // namespace GUI
}  // namespace Orchid
