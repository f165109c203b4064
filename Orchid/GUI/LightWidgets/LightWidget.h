// The base of every light widget: place in the tree, visibility, enabling, opacity, visual state,
// invalidation that climbs to the host, drawing of the subtree and the input entry points.
// A concrete widget supplies GetGraphics, calls ConnectGraphics once its graphics exists and
// DisconnectGraphics before it goes.
// A widget runs on its GUI thread, the thread that made it: input, focus, drawing, hit tests and
// the invalidation of a shown widget assert so in debug builds.
#pragma once

#include "Orchid/Core/Command.h"
#include "Orchid/Core/EventProvider.h"
#include "Orchid/Core/Ownership.h"
#include "Orchid/Core/Value.h"
#include "Orchid/GUI/EventsTargets.h"
#include "Orchid/GUI/ILightWidget.h"
#include "Orchid/Graphics/IBitmap.h"
#include "Orchid/System/ThreadAffinity.h"

#include <list>
#include <memory>
#include <type_traits>
#include <unordered_map>

namespace Orchid {
namespace GUI {

class CLightWidget : public virtual ILightWidget
{
public:
  typedef std::list<Core::TOwnership<ILightWidget>*> ChildList;

  CLightWidget();
  ~CLightWidget() override;
  CLightWidget(CLightWidget const&) = delete;
  CLightWidget& operator=(CLightWidget const&) = delete;

  // (0, 0) without host; otherwise the absolute position in screen coordinates.
  virtual Core::C2DPoint GetScreenPosition();
  // Fired after every invalidation of this widget.
  virtual Core::IEventProvider& GetRedrawEvents();
  // Fired with the invalidated rectangle, in this widget's coordinates.
  virtual Core::TIArgEventProvider<Core::C2DRectangle const&>& GetRedrawAreaEvents();
  // Where this widget's events go: the default handlers, which forward to their delegates.
  virtual IKeyboardTarget* GetKeyboardHandler();
  virtual IMouseTarget* GetMouseHandler();

  // ILightWidget
  IWidget* GetHost() override;
  IInputManager* GetInputManager() override;
  void SetParent(ILightWidget* parent, int ownership) override;
  void SetHost(IWidget* host, IInputManager* inputManager) override;
  ILightWidget* GetParent() override { return m_parent; }
  void AddChild(ILightWidget* child, int ownership) override;
  int RemoveChild(ILightWidget* child) override;
  void RemoveAllChildren() override;
  Core::I2WaysIterator<ILightWidget>* CreateChildIterator() override;
  Graphics::I2DGraphics const* GetGraphics() const override;
  using ILightWidget::GetGraphics;
  Graphics::I2DGraphics* GetRecursiveGraphics() override { return &m_recursiveGraphics; }
  IKeyboardTarget* GetKeyboardTarget() override { return &m_keyboardTarget; }
  IMouseTarget* GetMouseTarget() override { return &m_mouseTarget; }
  Core::TIValue<IWidgetBase::EWidgetState>& GetStateValue() override { return m_state; }
  void SetCaching(bool caching) override;
  bool IsCaching() override { return m_recursiveGraphics.m_caching; }

  // IObject
  HWND GetRootHandle() const override;
  void SetVisible(bool visible) override;
  bool GetVisible() const override { return m_visible; }
  // The own flag and a visible host; the flags of light ancestors are not consulted.
  bool IsVisible() const override;
  Core::IEventProvider& GetVisibilityChangedEvents() override { return m_visibleEvents; }
  void SetPosition(Core::C2DPoint const& position) override;
  void MoveBy(Core::C2DPoint const& delta) override;
  Core::C2DPoint GetPosition() override { return m_position; }
  void BringToFront() override;
  bool IsTranslucent() override;
  void SetFocus(bool focus) override;
  bool HasFocus() const override;
  Core::IEventProvider& GetFocusChangedEvents() override { return m_focusEvents; }
  // Stored as given.
  void SetOpacity(float opacity) override;
  float GetOpacity() const override { return m_opacity; }
  Core::IEventProvider& GetOpacityChangedEvents() override { return m_opacityEvents; }
  Core::TIArgEventProvider<IEvent const&>& GetInputEvents() override { return m_inputEvents; }

  // IWidgetBase
  void SetAutoFocus(bool autoFocus) override;
  bool GetAutoFocus() const override { return m_mouseTarget.m_autoFocus; }
  bool IsMouseOver() const override { return m_mouseTarget.m_mouseOver; }
  bool HitTest(Core::C2DPoint const& point) override;
  Core::TIArgEventProvider<Core::C2DPoint const&>& GetHoverEvents() override { return m_hoverEvents; }
  Core::IEventProvider& GetMouseOverChangedEvents() override { return m_mouseOverEvents; }
  void SetHitTestable(bool hitTestable) override { m_hitTestable = hitTestable; }
  bool IsHitTestable() const override { return m_hitTestable; }
  void InvalidateRect(Core::C2DRectangle const& rect) override;
  void InvalidateAll() override;
  void SetCursor(ICursor const* cursor) override;
  ICursor const* GetCursor() const override { return m_cursor.get(); }
  // In the host's client coordinates.
  Core::C2DPoint GetAbsolutePosition() override;

  // IEnable
  void SetEnabled(bool enabled) override;
  bool IsEnabled() const override { return m_enabled; }
  Core::IEventProvider* GetEnableChangedEvents() const override { return &m_enabledEvents; }

  // The size is that of the graphics.
  Core::C2DSize GetSize() const override;
  void SetSize(Core::C2DSize const& size) override;
  Core::IEventProvider& GetSizeChangedEvents() override { return m_sizeEvents; }

protected:
  // 0 disabled; otherwise 3 under the mouse, 2 focused, 1 normal.
  void UpdateVisualState();
  // Listens to the graphics' redraw and size events.
  void ConnectGraphics();
  void DisconnectGraphics();

private:
  // Draws the owner and its subtree, composited through a bitmap when cached or translucent.
  class CRecursiveGraphics : public virtual Graphics::I2DGraphics
  {
  public:
    explicit CRecursiveGraphics(CLightWidget& owner);
    ~CRecursiveGraphics() override;

    Core::TIArgEventProvider<Core::C2DRectangle const&>& GetRedrawEvents() override { return m_redrawAreaEvents; }
    bool IsTransparent() override;
    // region in the owner's coordinates, null for the whole widget.
    void Draw(Graphics::IDrawSurface& surface, Graphics::ISimple2DRegion const* region) override;
    bool HitTest(Core::C2DPoint const& point) override;
    Core::C2DSize GetSize() const override;
    Core::IEventProvider& GetSizeChangedEvents() override;
    void SetSize(Core::C2DSize const& size) override;

  private:
    friend class CLightWidget;

    void DrawTree(Graphics::IDrawSurface& surface, Graphics::ISimple2DRegion const& region);
    void OnOwnerRedraw(Core::C2DRectangle const& rect);

    CLightWidget& m_owner;
    Core::TArgEventProvider<Core::C2DRectangle const&> m_redrawAreaEvents;
    Core::TArgCommand<CRecursiveGraphics, Core::C2DRectangle const&> m_listener;
    bool m_caching;
    std::unique_ptr<Graphics::IBitmap> m_cache;
    bool m_cacheDirty;
  };

  // Hands an event to the widget's handler of its interface (GetMouseHandler or
  // GetKeyboardHandler), then tells the input events.
  class CHandlerRoute
  {
  public:
    explicit CHandlerRoute(CLightWidget& owner) : m_owner(&owner) {}

    template <class Result, class Target, class Event>
    Result operator()(Result (Target::*handler)(Event const&), Event const& event) const
    {
      m_owner->AssertGUIThread();
      Target* target = HandlerOf(static_cast<Target*>(nullptr));
      if constexpr (std::is_void<Result>::value) {
        (target->*handler)(event);
        m_owner->m_inputEvents.Notify(event);
      } else {
        Result const answer = (target->*handler)(event);
        m_owner->m_inputEvents.Notify(event);
        return answer;
      }
    }

  private:
    IMouseTarget* HandlerOf(IMouseTarget*) const { return m_owner->GetMouseHandler(); }
    IKeyboardTarget* HandlerOf(IKeyboardTarget*) const { return m_owner->GetKeyboardHandler(); }

    CLightWidget* m_owner;
  };

  // Button presses take the focus first; enter, hover and leave keep the mouse-over state.
  class CLightMouseTarget : public TMouseForwarder<CHandlerRoute>
  {
  public:
    explicit CLightMouseTarget(CLightWidget& owner)
        : TMouseForwarder(CHandlerRoute(owner)), m_owner(owner), m_mouseOver(false), m_autoFocus(false)
    {
    }

    void OnLeftButtonDown(IMouseEvent const& event) override;
    void OnRightButtonDown(IMouseEvent const& event) override;
    void OnMouseEnter(IMouseEvent const& event) override;
    void OnMouseHover(IMouseEvent const& event) override;
    void OnMouseLeave(IMouseEvent const& event) override;

  private:
    friend class CLightWidget;

    void ButtonDown(IMouseEvent const& event, void (IMouseTarget::*handler)(IMouseEvent const&));
    bool IsHostWindowActive();

    CLightWidget& m_owner;
    bool m_mouseOver;
    bool m_autoFocus;
  };

  // Focus changes also refresh the visual state and tell the focus events.
  class CLightKeyboardTarget : public TKeyboardForwarder<CHandlerRoute>
  {
  public:
    explicit CLightKeyboardTarget(CLightWidget& owner) : TKeyboardForwarder(CHandlerRoute(owner)), m_owner(owner) {}

    void OnSetFocus(IEvent const& event) override;
    void OnKillFocus(IEvent const& event) override;

  private:
    void FocusChanged(IEvent const& event, void (IKeyboardTarget::*handler)(IEvent const&));

    CLightWidget& m_owner;
  };

  // (position, size of the graphics) in the parent's coordinates.
  static Core::C2DRectangle RectangleOf(ILightWidget& widget);
  static Core::C2DSize GraphicsSize(ILightWidget& widget);
  bool IsSelfOrAncestor(ILightWidget const* widget);
  void AssertGUIThread() const;
  // The graphics changed its size: repaint and tell the widget's own size listeners.
  void OnGraphicsResized();
  // Drops the focus and the capture of the host's input manager when they lie in this subtree,
  // before the subtree leaves its tree.
  void ReleaseInput();

  System::CThreadAffinity m_guiThread;
  ChildList m_children;
  // Where each child stands in m_children, so that adding and removing one costs no walk.
  std::unordered_map<ILightWidget const*, ChildList::iterator> m_childIndex;
  bool m_visible;
  bool m_enabled;
  bool m_hitTestable;
  Core::C2DPoint m_position;
  float m_opacity;
  Core::TValue<IWidgetBase::EWidgetState, Core::CEventProvider> m_state;
  std::unique_ptr<ICursor> m_cursor;
  ILightWidget* m_parent;
  // Set while BringToFront takes the widget out and puts it back.
  bool m_reordering;
  // Set while the destructor detaches the children: the widget has no host any more.
  bool m_dying = false;
  IWidget* m_host;
  IInputManager* m_inputManager;
  Core::CEventProvider m_visibleEvents;
  mutable Core::CEventProvider m_enabledEvents;
  Core::CEventProvider m_positionEvents;
  Core::CEventProvider m_redrawEvents;
  Core::TArgEventProvider<Core::C2DRectangle const&> m_redrawAreaEvents;
  Core::CEventProvider m_sizeEvents;
  Core::CEventProvider m_mouseOverEvents;
  Core::CEventProvider m_focusEvents;
  Core::CEventProvider m_opacityEvents;
  Core::TArgEventProvider<Core::C2DPoint const&> m_hoverEvents;
  Core::TArgEventProvider<IEvent const&> m_inputEvents;
  CKeyboardTarget m_keyboardHandler;
  CMouseTarget m_mouseHandler;
  CLightMouseTarget m_mouseTarget;
  CLightKeyboardTarget m_keyboardTarget;
  CRecursiveGraphics m_recursiveGraphics;
  Core::TArgCommand<IWidgetBase, Core::C2DRectangle const&> m_invalidateCommand;
  Core::TCommand<CLightWidget> m_refreshCommand;
};

}  // namespace GUI
}  // namespace Orchid
