// Clickable areas on a parameter. A parameter button is a step button: each completed click
// moves the parameter one visible position up, wrapping to the first (or staying at the top
// without loop), so one button cycles through the values of a multi-state parameter. A toggle
// switch is momentary: the parameter is at its top position while the switch is held by the
// mouse or a key, and at its bottom position the moment it is let go (two positions).
//
// Every press is one edit gesture. The image variants draw a film strip (buttons) or the five
// state images (switches); the invisible ones draw nothing and are hit over their whole area.
//
// Gestures end also where a press never sees its release: when the mouse leaves with the button
// down (nothing is written; coming back in opens a new gesture), when the mouse capture is lost,
// when the widget loses the focus with a key held, and when the widget goes.
//
// GUI thread only.
#pragma once

#include "Orchid/DataModel/Controls/ParamControl.h"
#include "Orchid/DataModel/GUIWidgets/ParamKnobGraphics.h"
#include "Orchid/DataModel/GUIWidgets/PushableImageWidgetGraphics.h"
#include "Orchid/DataModel/GUIWidgets/WidgetState.h"
#include "Orchid/GUI/EventsTargets.h"
#include "Orchid/GUI/LightWidgets/LightWidget.h"
#include "Orchid/Graphics/2DGraphicsBase.h"

namespace Orchid {
namespace DataModel {
namespace GUIWidgets {

// The keys of the buttons and switches: Return, the arrows and the page keys (not Space).
bool IsButtonKey(GUI::IKeyEvent const& event);

// Writes the step a release commits: one visible position up from the nearest one, at the top
// 0 with loop, nothing without; nothing for a continuous or one-position configuration.
void StepToNextPosition(Controls::IParamControl& control, bool loop);

class CButtonUserControl : public GUI::CMouseTarget, public GUI::CKeyboardTarget
{
public:
  // All but the nexts must outlive the control; loop is read at each step.
  CButtonUserControl(GUI::IMouseTarget* nextMouse, GUI::IKeyboardTarget* nextKeyboard, GUI::ILightWidget* widget,
                     Controls::IParamControl* control, CPushableWidgetState* state, bool const* loop);
  // Ends an open gesture without stepping.
  ~CButtonUserControl() override;

  bool IsGestureOpen() const { return m_gestureOpen; }

  // Shift: fine mode (a click steps one fine position); Alt: reset to the default, not pushed.
  void OnLeftButtonDown(GUI::IMouseEvent const& event) override;
  // Steps when the mouse is over the widget.
  void OnLeftButtonUp(GUI::IMouseEvent const& event) override;
  // The second click of a double click steps too.
  void OnLeftDoubleClick(GUI::IMouseEvent const& event) override;
  void OnRightButtonDown(GUI::IMouseEvent const& event) override;
  void OnRightButtonUp(GUI::IMouseEvent const& event) override;
  void OnMouseEnter(GUI::IMouseEvent const& event) override;
  void OnMouseLeave(GUI::IMouseEvent const& event) override;
  // "d" resets as one gesture; a button key pushes (repeats do nothing more).
  void OnKeyDown(GUI::IKeyEvent const& event) override;
  // A button key steps.
  void OnKeyUp(GUI::IKeyEvent const& event) override;
  bool WantsKey(GUI::IKeyEvent const& event) override;
  void OnKillFocus(GUI::IEvent const& event) override;

private:
  // The push (mouse or key) and the right-button reset each hold a gesture of their own on the
  // control, so neither ends the other's.
  void Press(bool shift);
  // Releases the push; commit writes the step (only for an enabled widget).
  void Release(bool commit);
  void ResetAsOneGesture();

  GUI::ILightWidget* m_widget;
  bool m_pushedOnLeave;
  Controls::IParamControl* m_control;
  CPushableWidgetState* m_state;
  bool const* m_loop;
  bool m_gestureOpen;
  bool m_resetOpen;
};

class CToggleSwitchUserControl : public GUI::CMouseTarget, public GUI::CKeyboardTarget
{
public:
  CToggleSwitchUserControl(GUI::IMouseTarget* nextMouse, GUI::IKeyboardTarget* nextKeyboard, GUI::ILightWidget* widget,
                           Controls::IParamControl* control, CPushableWidgetState* state);
  // Lets a held switch go.
  ~CToggleSwitchUserControl() override;

  bool IsHeld() const { return m_held; }

  void OnLeftButtonDown(GUI::IMouseEvent const& event) override;
  void OnLeftButtonUp(GUI::IMouseEvent const& event) override;
  void OnMouseEnter(GUI::IMouseEvent const& event) override;
  void OnMouseLeave(GUI::IMouseEvent const& event) override;
  void OnKeyDown(GUI::IKeyEvent const& event) override;
  void OnKeyUp(GUI::IKeyEvent const& event) override;
  bool WantsKey(GUI::IKeyEvent const& event) override;
  void OnKillFocus(GUI::IEvent const& event) override;

private:
  // On: a gesture opens with position 1; off: position 0 and the gesture ends.
  void SetHeld(bool on);

  GUI::ILightWidget* m_widget;
  bool m_held;
  bool m_heldOnLeave;
  Controls::IParamControl* m_control;
  CPushableWidgetState* m_state;
};

// The control and the state that every parameter button and switch holds.
class CGUIParamButtonBase : public GUI::CLightWidget
{
public:
  Controls::CParamControl& GetControl() { return m_control; }
  CPushableWidgetState& GetState() { return m_state; }

protected:
  // The parameter must not be null and must outlive the widget. Takes the focus when the mouse
  // enters it while its window is active.
  explicit CGUIParamButtonBase(Controls::ICaptureParamObject* param);
  ~CGUIParamButtonBase() override;

  Controls::CParamControl m_control;
  CPushableWidgetState m_state;
};

class CGUIImageParamButton : public CGUIParamButtonBase
{
public:
  // Two frames (two positions) until SetFramesCount.
  explicit CGUIImageParamButton(Controls::ICaptureParamObject* param);
  ~CGUIImageParamButton() override;

  void SetLoop(bool loop) { m_loop = loop; }
  bool GetLoop() const { return m_loop; }
  CParamKnobGraphics& GetButtonGraphics() { return m_graphics; }
  CButtonUserControl& GetUserControl() { return m_userControl; }

  Graphics::I2DGraphics* GetGraphics() override { return &m_graphics; }
  using GUI::CLightWidget::GetGraphics;
  GUI::IMouseTarget* GetMouseHandler() override { return &m_userControl; }
  GUI::IKeyboardTarget* GetKeyboardHandler() override { return &m_userControl; }

private:
  CParamKnobGraphics m_graphics;
  CButtonUserControl m_userControl;
  bool m_loop;
};

class CGUIInvisibleParamButton : public CGUIParamButtonBase
{
public:
  explicit CGUIInvisibleParamButton(Controls::ICaptureParamObject* param);
  ~CGUIInvisibleParamButton() override;

  void SetLoop(bool loop) { m_loop = loop; }
  bool GetLoop() const { return m_loop; }
  CButtonUserControl& GetUserControl() { return m_userControl; }

  Graphics::I2DGraphics* GetGraphics() override { return &m_graphics; }
  using GUI::CLightWidget::GetGraphics;
  GUI::IMouseTarget* GetMouseHandler() override { return &m_userControl; }
  GUI::IKeyboardTarget* GetKeyboardHandler() override { return &m_userControl; }

private:
  Graphics::C2DEmptyGraphics m_graphics;
  CButtonUserControl m_userControl;
  bool m_loop;
};

class CGUIImageParamToggleSwitch : public CGUIParamButtonBase
{
public:
  explicit CGUIImageParamToggleSwitch(Controls::ICaptureParamObject* param);
  ~CGUIImageParamToggleSwitch() override;

  CPushableImageWidgetGraphics& GetSwitchGraphics() { return m_graphics; }
  CToggleSwitchUserControl& GetUserControl() { return m_userControl; }

  Graphics::I2DGraphics* GetGraphics() override { return &m_graphics; }
  using GUI::CLightWidget::GetGraphics;
  GUI::IMouseTarget* GetMouseHandler() override { return &m_userControl; }
  GUI::IKeyboardTarget* GetKeyboardHandler() override { return &m_userControl; }

private:
  CPushableImageWidgetGraphics m_graphics;
  CToggleSwitchUserControl m_userControl;
};

// Draws nothing and is hit over its whole size: the images beneath it show, it takes the clicks.
class CGUIInvisibleParamToggleSwitch : public CGUIParamButtonBase
{
public:
  explicit CGUIInvisibleParamToggleSwitch(Controls::ICaptureParamObject* param);
  ~CGUIInvisibleParamToggleSwitch() override;

  CToggleSwitchUserControl& GetUserControl() { return m_userControl; }

  Graphics::I2DGraphics* GetGraphics() override { return &m_graphics; }
  using GUI::CLightWidget::GetGraphics;
  GUI::IMouseTarget* GetMouseHandler() override { return &m_userControl; }
  GUI::IKeyboardTarget* GetKeyboardHandler() override { return &m_userControl; }

private:
  Graphics::C2DEmptyGraphics m_graphics;
  CToggleSwitchUserControl m_userControl;
};

}  // namespace GUIWidgets
}  // namespace DataModel
}  // namespace Orchid
