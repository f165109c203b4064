// The window machinery of a native widget: window take-over, the single message entry with
// its fixed pre- and post-processing, timers, the GUI-thread invoker, invalidation and the
// drawer that prints the widget into a draw surface.
#pragma once

#include "Orchid/Core/Command.h"
#include "Orchid/GUI/GUIWin32TimerProvider.h"
#include "Orchid/GUI/Widgets/WidgetDrawer.h"
#include "Orchid/GUI/Widgets/WidgetRoot.h"
#include "Orchid/GUI/Win32ThreadInvoker.h"

namespace Orchid {
namespace GUI {

class CWidgetBase : public CWidgetRoot
{
public:
  CWidgetBase();
  // Releases the window before destroying it, so no message of its destruction arrives here.
  ~CWidgetBase() override;

  // The entry of every message of the widget's window.
  virtual void HandleMessage(INativeEvent& event);
  // The class's message handler: default processing here.
  virtual void OnMessage(INativeEvent& event);

  void CallDefaultWindowProc(INativeEvent& event) override;
  System::ITimerProvider& GetTimerProvider() override;
  System::IThreadInvoker& GetThreadInvoker() override;
  Graphics::I2DDrawer const& GetDrawer() const override;
  Graphics::I2DDrawer& GetDrawer() override;
  // The native effect is posted to the window's thread; flag and notification stay on the
  // calling thread.
  void SetVisible(bool visible) override;
  void SetEnabled(bool enabled) override;
  // A top-level window gets a layered alpha; a child only becomes translucent.
  void SetOpacity(float opacity) override;
  void InvalidateWindow(Core::C2DRectangle const& rect, bool allChildren) override;
  void InvalidateRect(Core::C2DRectangle const& rect) override;
  void InvalidateAll() override;
  void SetAutoUpdate(bool autoUpdate) override;
  // A window whose destruction is already under way (its parent's) outlives the call: it is
  // released, so that the rest of its destruction no longer reaches this widget.
  void DestroyNativeWindow() override;

  // Subclasses window: installs the toolkit's procedure and registers this widget on it.
  void TakeOverWindow(HWND window);
  // Restores the previous procedure, removes the registration and forgets the handle.
  void ReleaseWindow();

  // Milliseconds the mouse rests before WM_MOUSEHOVER; -1 for the system's default.
  void SetHoverTime(std::int32_t milliseconds) { m_hoverTime = milliseconds; }

protected:
  // The embedded invoker that runs commands through this widget's own window.
  CWin32WindowThreadInvoker& GetWindowInvoker() { return m_invoker; }

private:
  // Answers whether the message goes on to OnMessage; may remember the enabled events.
  bool PreProcess(INativeEvent& event, bool& enabledChanged);
  void PostProcess(INativeEvent& event, bool enabledChanged);
  void RunUpdate();

  WNDPROC m_previousProc = nullptr;
  TGUIWin32TimerProvider<IWidget> m_timerProvider;
  CWin32WindowThreadInvoker m_invoker;
  CWidgetDrawer m_drawer;
  std::int32_t m_hoverTime = -1;
  bool m_updatePending = false;
  bool m_autoUpdate = false;
  Core::TCommand<CWidgetBase> m_updateCommand;
};

namespace Private {

// The procedure of the toolkit's window classes until WM_CREATE takes the window over.
LRESULT CALLBACK WidgetCreationProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
// The procedure of every taken-over window.
LRESULT CALLBACK WidgetSubclassProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);

}  // namespace Private
}  // namespace GUI
}  // namespace Orchid
