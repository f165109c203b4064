// Buttons that run a command of the data model (an action) when clicked or activated with Return,
// released over the widget. The widget's enabled state follows the action's, so a button greys
// out while its command is not available, and a disabled button runs nothing. The action runs
// after the look has returned to normal.
//
// GUI thread only.
#pragma once

#include "Orchid/Core/Command.h"
#include "Orchid/Core/Connect.h"
#include "Orchid/DataModel/GUIWidgets/PushableImageWidgetGraphics.h"
#include "Orchid/DataModel/GUIWidgets/WidgetState.h"
#include "Orchid/DataModel/Objects/Action.h"
#include "Orchid/GUI/EventsTargets.h"
#include "Orchid/GUI/LightWidgets/LightWidget.h"
#include "Orchid/Graphics/2DGraphicsBase.h"

namespace Orchid {
namespace DataModel {
namespace GUIWidgets {

typedef Core::TConnectablePointer<Objects::IConstAction> CActionPointer;

class CActionButtonUserControl : public GUI::CMouseTarget, public GUI::CKeyboardTarget
{
public:
  // All but the nexts must outlive the control.
  CActionButtonUserControl(GUI::IMouseTarget* nextMouse, GUI::IKeyboardTarget* nextKeyboard, GUI::IWidgetBase* widget,
                           CActionPointer* action, CPushableWidgetState* state);

  void OnLeftButtonDown(GUI::IMouseEvent const& event) override;
  // Runs the action when the button looked pushed and the mouse is over it.
  void OnLeftButtonUp(GUI::IMouseEvent const& event) override;
  void OnMouseEnter(GUI::IMouseEvent const& event) override;
  void OnMouseLeave(GUI::IMouseEvent const& event) override;
  // Return pushes; its release runs the action.
  void OnKeyDown(GUI::IKeyEvent const& event) override;
  void OnKeyUp(GUI::IKeyEvent const& event) override;
  bool WantsKey(GUI::IKeyEvent const& event) override;
  // Lets a push by a held key go without running anything.
  void OnKillFocus(GUI::IEvent const& event) override;

private:
  bool LooksPushed() const { return m_state->GetValue() == PushableWidget::Pushed; }
  // Clears the push; runs the action when it looked pushed and run is set.
  void Release(bool run);

  GUI::IWidgetBase* m_widget;
  bool m_pushedOnLeave;
  CActionPointer* m_action;
  CPushableWidgetState* m_state;
};

// The action pointer, the state, the user control and the listeners that keep the widget's
// enabled state equal to the current action's.
class CGUIActionButtonBase : public GUI::CLightWidget
{
public:
  // Follows another action (null: the button stays as it is and runs nothing).
  CActionPointer& GetAction() { return m_action; }
  CPushableWidgetState& GetState() { return m_state; }
  CActionButtonUserControl& GetUserControl() { return m_userControl; }

  GUI::IMouseTarget* GetMouseHandler() override { return &m_userControl; }
  GUI::IKeyboardTarget* GetKeyboardHandler() override { return &m_userControl; }

protected:
  // action is not owned; it must not be null and must outlive the widget (or be replaced).
  explicit CGUIActionButtonBase(Objects::IConstAction* action);
  ~CGUIActionButtonBase() override;
  // Called by the concrete class once its drawing exists.
  void Start();

private:
  void Attach();
  void Detach();
  void Synchronize();

  CActionPointer m_action;
  CPushableWidgetState m_state;
  CActionButtonUserControl m_userControl;
  Core::TCommand<CGUIActionButtonBase> m_attachListener;
  Core::TCommand<CGUIActionButtonBase> m_detachListener;
  Core::TCommand<CGUIActionButtonBase> m_enabledListener;
  bool m_started = false;
};

class CGUIImageActionButton : public CGUIActionButtonBase
{
public:
  explicit CGUIImageActionButton(Objects::IConstAction* action);
  ~CGUIImageActionButton() override;

  CPushableImageWidgetGraphics& GetButtonGraphics() { return m_graphics; }
  Graphics::I2DGraphics* GetGraphics() override { return &m_graphics; }
  using GUI::CLightWidget::GetGraphics;

private:
  CPushableImageWidgetGraphics m_graphics;
};

class CGUIInvisibleActionButton : public CGUIActionButtonBase
{
public:
  explicit CGUIInvisibleActionButton(Objects::IConstAction* action);
  ~CGUIInvisibleActionButton() override;

  Graphics::I2DGraphics* GetGraphics() override { return &m_graphics; }
  using GUI::CLightWidget::GetGraphics;

private:
  Graphics::C2DEmptyGraphics m_graphics;
};

}  // namespace GUIWidgets
}  // namespace DataModel
}  // namespace Orchid
