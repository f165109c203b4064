// The native child widget: window creation, the message handler that turns window messages
// into calls of the widget's event, mouse and keyboard targets, painting (direct, through an
// offscreen or a 32-bit DIB) and the composition of translucent widgets over what lies below.
#pragma once

#include "Orchid/GUI/IChildCreate.h"
#include "Orchid/GUI/NativeEventsTargets.h"
#include "Orchid/GUI/Widgets/WidgetBase.h"

#include <memory>

namespace Orchid {
namespace Graphics {
class CDIBBitmap;
class COffscreen;
class IAdaptedDrawSurface;
class ISimple2DRegion;
}  // namespace Graphics

namespace GUI {

class CWidget : public CWidgetBase, public virtual ICreatableWidget, public virtual IChildCreate
{
public:
  enum EBufferingMode : std::int32_t
  {
    kDirect = 0,
    kOffscreen = 1,
    kDIB = 2
  };

  // The owned cursor starts as the arrow.
  CWidget();
  ~CWidget() override;

  // IChildCreate
  bool CreateOverLight(ILightWidget& light) override;
  bool CreateInWindow(IWindow& window) override;
  // Each concrete widget decides its window class and styles.
  bool Create(IWidget& parent) override = 0;

  // The graphics that paints the widget, or null to leave painting to the window itself.
  virtual Graphics::I2DGraphics* GetCustomDrawer();
  virtual IWidgetEventsTarget& GetEventsTarget();
  virtual IMouseTarget& GetMouseTarget();
  virtual IKeyboardTarget& GetKeyboardTarget();
  // point in client coordinates; answers WM_NCHITTEST.
  virtual bool IsHitAt(Core::C2DPoint const& point);
  // The mouse capture that a press took went to another window (or was released) while the
  // buttons named were still down: their releases will never arrive here. The button flags are
  // already cleared. Here nothing.
  virtual void OnMouseCaptureLost(bool leftDown, bool rightDown);

  void OnMessage(INativeEvent& event) override;

  bool IsTranslucent() override;
  void InvalidateWindow(Core::C2DRectangle const& rect, bool allChildren) override;
  void SetPaintOnErase(bool paintOnErase) override;
  void SetBufferingMode(int mode) override;

  std::int32_t GetBufferingMode() const { return m_bufferingMode; }

private:
  void OnMove(INativeEvent& event);
  void OnSize(INativeEvent& event);
  void OnPaint();
  void OnEraseBackground(INativeEvent& event);
  void OnPrintClient(INativeEvent& event);
  void OnKey(INativeEvent& event, bool down);
  void OnButtonDown(INativeEvent& event, bool& flag, void (IMouseTarget::*down)(IMouseEvent const&));
  void OnButtonUp(INativeEvent& event, bool& flag, void (IMouseTarget::*up)(IMouseEvent const&),
                  void (IMouseTarget::*click)(IMouseEvent const&));
  void ReleaseCaptureWhenDone();
  // Invalidates the area the widget covers now and the one it covered before a move or a
  // resize, here, in the parent and in translucent siblings.
  void InvalidateMovedArea();
  void PaintRegion(Graphics::IDrawSurface& surface, Graphics::ISimple2DRegion const& region);
  void PaintBuffered(Graphics::IAdaptedDrawSurface& screen, HRGN update);
  // Brings the buffer of the current mode to the client size; false when there is none.
  bool PrepareBuffer(Graphics::IDrawSurface& screen);
  void ReleaseBuffers();
  void AddDirty(Core::C2DRectangle const& rect);
  void SetDirtyToClientArea();
  void DeleteDirtyRegion();
  bool IsOwnMouseTarget() { return &GetMouseTarget() == &m_nativeMouseTarget; }

  std::int32_t m_bufferingMode = kDirect;
  std::unique_ptr<Graphics::COffscreen> m_offscreen;
  std::unique_ptr<Graphics::CDIBBitmap> m_dib;
  HRGN m_dirtyRegion = nullptr;
  CNativeWidgetEventsHandler m_nativeEventsHandler;
  CNativeMouseTarget m_nativeMouseTarget;
  CNativeKeyboardTarget m_nativeKeyboardTarget;
  Core::C2DRectangle m_cachedRect;
  bool m_paintOnErase = false;
  bool m_rightDown = false;
  bool m_leftDown = false;
  bool m_middleDown = false;
};

// Creates widget's native window as a child of parent with the toolkit's child class (the
// double-click flavour with doubleClicks); the class style of the first creation of a flavour
// holds for the whole module. False when no window was made.
bool CreateChildWindow(CWidgetBase& widget, HWND parent, bool clipChildren, bool doubleClicks, UINT classStyle);
// Creates a control of a system window class and takes it over.
bool CreateSystemControl(CWidgetBase& widget, DWORD exStyle, char const* className, char const* title, DWORD style,
                         IWidget* parent);

// A draw surface over dc (a DIB surface when dc holds a DIB section); null for a null dc. The
// caller detaches dc before deleting the surface when dc is not its own.
Graphics::IAdaptedDrawSurface* CreateSurfaceOverDC(HDC dc);
// Draws widget into surface with the part of what lies below that shows through it.
void DrawComposed(IWidget& widget, Graphics::IDrawSurface& surface, Graphics::ISimple2DRegion const* region);
// Draws widget and, above it, its visible children that meet region.
void DrawWithChildren(IWidget& widget, Graphics::IDrawSurface& surface, Graphics::ISimple2DRegion const* region);

}  // namespace GUI
}  // namespace Orchid
