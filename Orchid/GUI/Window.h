// A top-level window with the toolkit's message handler: creation and its hooks, the decoded
// events, keyboard navigation between child windows with Tab.
#pragma once

#include "Orchid/GUI/IChildCreate.h"
#include "Orchid/GUI/NativeEventsTargets.h"
#include "Orchid/GUI/WindowBase.h"

namespace Orchid {
namespace GUI {

class CWindow : public CWindowBase, public virtual ICreatableWindow
{
public:
  CWindow();
  ~CWindow() override;

  void OnMessage(INativeEvent& event) override;

  // Light widget: created owned by its hosting native widget after moving by the light
  // widget's absolute position; false without a host.
  virtual bool CreateOverLight(ILightWidget& light) override;
  // Created owned by the other object's native window.
  virtual bool CreateInWindow(IWindow& window) override;
  virtual bool CreateInParent(IWidget& parent);
  bool Create(IWidget& parent) override { return CreateInParent(parent); }
  bool Create(HWND owner) override = 0;
  virtual IWidgetEventsTarget& GetEventsTarget() { return m_eventsHandler; }
  virtual IKeyboardTarget& GetKeyboardTarget() { return m_keyboardTarget; }

protected:
  // Tab: the focus moves to the next enabled WS_TABSTOP sibling (Shift+Tab: the previous one).
  void NavigateWithTab();

private:
  CNativeWidgetEventsHandler m_eventsHandler;
  CNativeKeyboardTarget m_keyboardTarget;
};

// Creates the native window of a concrete window (destroying an existing one first) with the
// dialog or frame class; true when a window was created.
bool CreateDialogWindow(CWindow& window, HWND owner);
bool CreateFrameWindow(CWindow& window, HWND owner, DWORD exStyle);

}  // namespace GUI
}  // namespace Orchid
