// A top-level window's native side: taking the window procedure over, the single message entry
// with its pre- and post-processing, the timers and the thread hand-over.
#pragma once

#include "Orchid/GUI/GUIWin32TimerProvider.h"
#include "Orchid/GUI/Win32ThreadInvoker.h"
#include "Orchid/GUI/WindowRoot.h"

namespace Orchid {
namespace GUI {

class INativeEvent;

// The window property that leads from a native handle to its window object.
extern char const* const kWindowProperty;

class CWindowBase : public CWindowRoot
{
public:
  CWindowBase();
  // Releases the window, destroys it, deletes an owned content.
  ~CWindowBase() override;

  // The class's message handler; here the default processing.
  virtual void OnMessage(INativeEvent& event);
  // Every message of the window: pre-processing, OnMessage when it goes on, post-processing.
  virtual void HandleMessage(INativeEvent& event);

  // The native effect is posted to the window's thread.
  void SetVisible(bool visible) override;
  void SetEnabled(bool enabled) override;

  System::ITimerProvider& GetTimerProvider() override { return m_timers; }
  System::IThreadInvoker& GetThreadInvoker() override { return m_invoker; }
  void CallDefaultWindowProc(INativeEvent& event) override;

  // The window object of a handle that carries the property, or null.
  static CWindowBase* FromHandle(HWND window);

  // Takes a new window over (at WM_CREATE): content, subclass procedure, property, handle.
  void TakeOver(HWND window);

protected:
  // Undoes the take-over; the previous procedure is returned and forgotten.
  WNDPROC Release();

  static LRESULT CALLBACK SubclassProcedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam);

  WNDPROC m_previousProc = nullptr;
  TGUIWin32TimerProvider<IWindow> m_timers;
  CWin32WindowThreadInvoker m_invoker;

private:
  // False when the message is fully handled here.
  bool PreProcess(INativeEvent& event, bool& enabledChanged);
  void PostProcess(INativeEvent& event, bool enabledChanged);
};

}  // namespace GUI
}  // namespace Orchid
