// The native child widget that hosts a tree of light widgets: it paints the tree, hit-tests it,
// routes mouse and keyboard input to the light widget concerned (positions translated into that
// widget's coordinates), and keeps its own size and enabling in step with the root's.
#pragma once

#include "Orchid/Core/Command.h"
#include "Orchid/Core/Ownership.h"
#include "Orchid/GUI/EventsTargets.h"
#include "Orchid/GUI/IInputManager.h"
#include "Orchid/GUI/ILightWidget.h"
#include "Orchid/GUI/Widgets/Widget.h"

namespace Orchid {
namespace GUI {

class CLightWidgetAdapter : public CWidget, public CWidgetEventsTarget
{
public:
  // Takes root over (it is deleted with the adapter); the window is created later.
  explicit CLightWidgetAdapter(ILightWidget* root);
  ~CLightWidgetAdapter() override;

  // A clipping child window of the double-click class.
  bool Create(IWidget& parent) override;
  // The root's recursive graphics paints the window.
  Graphics::I2DGraphics* GetCustomDrawer() override;
  IWidgetEventsTarget& GetEventsTarget() override { return *this; }
  IMouseTarget& GetMouseTarget() override { return m_mouseTarget; }
  IKeyboardTarget& GetKeyboardTarget() override { return m_keyboardTarget; }
  // Transparent wherever no hit-testable light widget is hit.
  bool IsHitAt(Core::C2DPoint const& point) override;
  virtual ILightWidget* GetLightWidget() { return m_root.Get(); }

  // Given to the root; the adapter shows the cursor of the light widget under the mouse.
  void SetCursor(ICursor const* cursor) override;
  ICursor const* GetCursor() const override;
  void SetHitTestable(bool hitTestable) override;

  void OnSize(ISizeEvent const& event) override;
  void OnEnable(IEnableEvent const& event) override;
  void OnDestroy(IEvent const& event) override;
  // The light widget holding the capture sees the mouse leave and the buttons go up where the
  // mouse is (no click), so that a gesture it opened on the press ends.
  void OnMouseCaptureLost(bool leftDown, bool rightDown) override;

  // The light widget that receives a mouse event at point (in widget's coordinates), or null.
  static ILightWidget* HitTestTree(ILightWidget& widget, Core::C2DPoint const& point);

private:
  class CInputManager : public virtual IInputManager
  {
  public:
    explicit CInputManager(IWidget& host) : m_focus(nullptr), m_capture(nullptr), m_lost(nullptr), m_host(host) {}

    // Also forgets the widget that lost the focus with the native focus: the choice is made.
    ILightWidget* SetFocusWidget(ILightWidget* widget) override;
    ILightWidget* GetFocusWidget() override { return m_focus; }
    ILightWidget* SetCaptureWidget(ILightWidget* widget) override;
    ILightWidget* GetCaptureWidget() override { return m_capture; }
    bool IsCaptureWidget(ILightWidget* widget) override { return widget == m_capture; }
    // The native focus went: no widget has the focus, and the one that had it is kept.
    void LoseFocus();
    // Kept by LoseFocus; it may have left the tree since.
    ILightWidget* GetLostWidget() const { return m_lost; }

  private:
    ILightWidget* m_focus;
    ILightWidget* m_capture;
    ILightWidget* m_lost;
    IWidget& m_host;
  };

  typedef void (IMouseTarget::*MouseHandler)(IMouseEvent const&);

  // Mouse events go to the capture widget, else to the light widget under the point, in that
  // widget's coordinates; the wheel goes to the focus widget.
  class CTreeRoute
  {
  public:
    CTreeRoute(ILightWidget& root, CInputManager& inputManager) : m_root(&root), m_inputManager(&inputManager) {}

    void operator()(MouseHandler handler, IMouseEvent const& event) const;
    void operator()(void (IMouseTarget::*handler)(IMouseWheelEvent const&), IMouseWheelEvent const& event) const;

    // The capture widget when there is one, else the widget under the event.
    ILightWidget* Target(IMouseEvent const& event) const;
    // Delivers event translated into widget's coordinates.
    static void Deliver(ILightWidget& widget, IMouseEvent const& event, MouseHandler handler);
    // widget's own hit test at the event's position.
    static bool Hits(ILightWidget& widget, IMouseEvent const& event);

  private:
    ILightWidget* m_root;
    CInputManager* m_inputManager;
  };

  // Presses capture the mouse; a release over the capture widget clicks it; moves keep track of
  // the widget under the mouse. Double clicks and the wheel take the plain route.
  class CMouseTarget : public TMouseForwarder<CTreeRoute>
  {
  public:
    CMouseTarget(ILightWidget& root, CInputManager& inputManager)
        : TMouseForwarder(CTreeRoute(root, inputManager)), m_root(root), m_hover(nullptr), m_inputManager(inputManager)
    {
    }

    void OnLeftButtonDown(IMouseEvent const& event) override;
    void OnLeftButtonUp(IMouseEvent const& event) override;
    void OnLeftClick(IMouseEvent const&) override {}
    void OnRightButtonDown(IMouseEvent const& event) override;
    void OnRightButtonUp(IMouseEvent const& event) override;
    void OnRightClick(IMouseEvent const&) override {}
    void OnMouseEnter(IMouseEvent const& event) override;
    void OnMouseMove(IMouseEvent const& event) override;
    void OnMouseHover(IMouseEvent const& event) override;
    void OnMouseLeave(IMouseEvent const& event) override;
    void OnMouseDrag(IMouseEvent const& event) override;

    // The light widget the mouse is in, or null; a widget that left the tree counts as none.
    ILightWidget* GetHover();
    void ClearHover() { m_hover = nullptr; }
    // Ends the capture of the light widget that holds it with a leave and the releases given.
    void CancelCapture(IMouseEvent const& event, bool leftDown, bool rightDown);

  private:
    void ButtonDown(IMouseEvent const& event, MouseHandler down);
    void ButtonUp(IMouseEvent const& event, MouseHandler up, MouseHandler click);

    ILightWidget& m_root;
    ILightWidget* m_hover;
    CInputManager& m_inputManager;
  };

  // Key events go to the focus widget; without one they are dropped.
  class CFocusRoute
  {
  public:
    explicit CFocusRoute(CInputManager& inputManager) : m_inputManager(&inputManager) {}

    template <class Result, class Event>
    Result operator()(Result (IKeyboardTarget::*handler)(Event const&), Event const& event) const
    {
      ILightWidget* focus = m_inputManager->GetFocusWidget();
      IKeyboardTarget* target = focus != nullptr ? focus->GetKeyboardTarget() : nullptr;
      return target != nullptr ? (target->*handler)(event) : Result();
    }

  private:
    CInputManager* m_inputManager;
  };

  // Losing the native focus takes it from the light widget too. When the native focus comes back
  // by itself (the window is activated again, a Tab reaches the adapter) and no light widget asked
  // for it, it goes to the light widget under the mouse that takes the focus on entering
  // (auto focus), else to the one that had it when it was lost.
  class CKeyboardTarget : public TKeyboardForwarder<CFocusRoute>
  {
  public:
    CKeyboardTarget(ILightWidget& root, CInputManager& inputManager, CMouseTarget& mouseTarget)
        : TKeyboardForwarder(CFocusRoute(inputManager)), m_root(root), m_inputManager(inputManager),
          m_mouseTarget(mouseTarget)
    {
    }

    void OnSetFocus(IEvent const& event) override;
    void OnKillFocus(IEvent const& event) override;

  private:
    // The widget the returning focus goes to, or null; it must be in the tree, visible and enabled.
    ILightWidget* Returning();
    bool Focusable(ILightWidget* widget);

    ILightWidget& m_root;
    CInputManager& m_inputManager;
    CMouseTarget& m_mouseTarget;
  };

  void SynchronizeSize();
  void SynchronizeEnabled();

  Core::TOwnership<ILightWidget> m_root;
  CInputManager m_inputManager;
  CMouseTarget m_mouseTarget;
  CKeyboardTarget m_keyboardTarget;
  Core::TCommand<CLightWidgetAdapter> m_sizeCommand;
  Core::TCommand<CLightWidgetAdapter> m_enableCommand;
};

}  // namespace GUI
}  // namespace Orchid
