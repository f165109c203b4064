/*
 * Creates the native windows of widgets, turns their messages into calls on the events, mouse and
 * keyboard targets, and paints those that draw themselves. Painting goes straight to the screen or
 * through a buffer kept between paints. For the buffer, invalidated rectangles gather in
 * m_dirtyRegion, and a paint redraws the part of them that Windows wants updated before copying to
 * the screen. A translucent child is composed by drawing its parent and the siblings below it
 * first. Regions are in widget coordinates and are shifted by the surface's origin when they meet
 * a device context.
 */
#include "Orchid/GUI/Widgets/Widget.h"

#include "Orchid/GUI/Cursor.h"
#include "Orchid/GUI/ILightWidget.h"
#include "Orchid/GUI/Win32InputEvents.h"
#include "Orchid/GUI/Win32NativeEvent.h"
#include "Orchid/GUI/ModuleIdentity.h"
#include "Orchid/GUI/ResourcesManager.h"
#include "Orchid/GUI/Win32WindowClassManager.h"
#include "Orchid/GUI/Widgets/WidgetAdapter.h"
#include "Orchid/GUI/Widgets/WindowFunctions.h"
#include "Orchid/Graphics/Bitmap.h"
#include "Orchid/Graphics/BitmapFunctions.h"
#include "Orchid/Graphics/DrawSurface.h"
#include "Orchid/Graphics/Offscreen.h"
#include "Orchid/Graphics/Simple2DRegion.h"

#include <memory>

namespace Orchid {
namespace GUI {

namespace {

Core::C2DRectangle Moved(Core::C2DRectangle rect, Core::C2DPoint const& by)
{
  rect.left += by.x;
  rect.top += by.y;
  return rect;
}

Core::C2DVector Vector(Core::C2DPoint const& p) { return Core::C2DVector(p.x, p.y); }

// A region over a new GDI region, owned.
std::unique_ptr<Graphics::CSimple2DRegion> EmptyRegion()
{
  // GetUpdateRgn, GetClipRgn and CombineRgn write into a region that must already exist, so an
  // empty one is made for them.
  return std::make_unique<Graphics::CSimple2DRegion>(CreateRectRgn(0, 0, 0, 0), true);
}

// The whole client area when no region is given.
std::unique_ptr<Graphics::ISimple2DRegion> CopyOrAll(Graphics::ISimple2DRegion const* region, IWidget& widget)
{
  // The result is a copy that callers cut and shift freely, while the region passed in stays as it
  // was.
  if (region)
    return std::unique_ptr<Graphics::ISimple2DRegion>(region->Clone());
  return std::make_unique<Graphics::CSimple2DRegion>(Core::C2DRectangle(Core::C2DPoint(), widget.GetSize()));
}

// Intersects region (logical coordinates) into the clipping of the surface's device context.
void ClipSurface(Graphics::IDrawSurface& surface, Graphics::ISimple2DRegion const& region)
{
  // Clip regions are in device units. With the origin at (30, 5), a region starting at (10, 10)
  // has to start at (40, 15).
  std::unique_ptr<Graphics::ISimple2DRegion> copy(region.Clone());
  copy->Offset(Vector(surface.GetOrigin()));
  if (auto* gdi = dynamic_cast<Graphics::CSimple2DRegion*>(copy.get()))
    ExtSelectClipRgn(surface.GetDC(), gdi->GetHandle(), RGN_AND);
}

// The device context belongs to BeginPaint or to the sender of the message, so the surface gives
// it up before it is deleted.
void DeleteDetached(Graphics::IAdaptedDrawSurface* surface)
{
  if (!surface)
    return;
  surface->DetachDC();
  delete surface;
}

// Carries the visible and enabled state set before the window existed into its first style bits.
DWORD CreationStyle(CWidgetBase& widget, DWORD style)
{
  if (widget.GetVisible())
    style |= WS_VISIBLE;
  if (!widget.IsEnabled())
    style |= WS_DISABLED;
  return style;
}

int ExplicitOrDefault(int value) { return value == CWidgetRoot::kUnsetSize ? CW_USEDEFAULT : value; }

}  // namespace

// ---------------------------------------------------------------------------------------------
// Creation

bool CreateChildWindow(CWidgetBase& widget, HWND parent, bool clipChildren, bool doubleClicks, UINT classStyle)
{
  // A widget has one native window at a time, so creating again replaces the old one.
  if (widget.HasNativeWindow())
    widget.DestroyNativeWindow();
  HINSTANCE const instance = GetModuleIdentity().base;
  // Windows sends double-click messages just to classes with CS_DBLCLKS, hence a class name of its
  // own for that case.
  Core::CCharString const className =
      RegisterToolkitClass(doubleClicks ? kDoubleClickChildWindowClassSuffix : kChildWindowClassSuffix,
                           classStyle | (doubleClicks ? CS_DBLCLKS : 0u), &Private::WidgetCreationProc, nullptr);

  DWORD style = WS_CHILD | WS_CLIPSIBLINGS;
  if (clipChildren)
    style |= WS_CLIPCHILDREN;
  Core::C2DPoint const position = widget.GetPositionInParent();
  Core::C2DSize const size = widget.GetExplicitSize();
  // The widget travels as the creation parameter, by which the window procedure can find it while
  // CreateWindowExA is still running.
  HWND window = CreateWindowExA(0, className.CStr(), nullptr, CreationStyle(widget, style), position.x, position.y,
                                ExplicitOrDefault(size.width), ExplicitOrDefault(size.height), parent, nullptr,
                                instance, &widget);
  return window != nullptr;
}

bool CreateSystemControl(CWidgetBase& widget, DWORD exStyle, char const* className, char const* title, DWORD style,
                         IWidget* parent)
{
  if (widget.HasNativeWindow())
    widget.DestroyNativeWindow();
  HWND const parentHandle = parent ? parent->GetHandle() : nullptr;
  Core::C2DPoint const position = widget.GetPositionInParent();
  Core::C2DSize const size = widget.GetExplicitSize();
  HWND window = CreateWindowExA(exStyle, className, title, CreationStyle(widget, style), position.x, position.y,
                                ExplicitOrDefault(size.width), ExplicitOrDefault(size.height), parentHandle, nullptr,
                                nullptr, nullptr);
  if (!window)
    return false;
  // A system class has its own window procedure and was given no pointer to the widget, so the
  // widget is attached once the window exists. Messages sent during creation have passed by then.
  widget.TakeOverWindow(window);
  if (IsChildHandle(window))
    SetWindowPos(window, HWND_TOP, 0, 0, 0, 0, 0x631B);
  return true;
}

CWidget::CWidget() : m_nativeEventsHandler(*this), m_nativeMouseTarget(*this), m_nativeKeyboardTarget(*this)
{
  AdoptCursor(CResourcesManager::CreateSystemCursor(kCursorNormal));
}

CWidget::~CWidget()
{
  ReleaseBuffers();
  DeleteDirtyRegion();
}

bool CWidget::CreateOverLight(ILightWidget& light)
{
  IWidget* host = light.GetHost();
  if (!host)
    return false;
  // The widget's position is taken as relative to the light widget and becomes relative to the
  // host: (5, 5) over a light widget at (100, 40) gives (105, 45). This comes before Create,
  // because creation reads the position.
  MoveBy(light.GetAbsolutePosition());
  return Create(*host);
}

bool CWidget::CreateInWindow(IWindow& window)
{
  // Fails when no widget stands behind the window's handle. The window gets its content only after
  // Create has succeeded.
  IWidget* host = CWidgetAdapter::FromWindow(window.GetHandle());
  if (!host || !Create(*host))
    return false;
  window.SetContent(this, 0);
  return true;
}

Graphics::I2DGraphics* CWidget::GetCustomDrawer() { return nullptr; }

void CWidget::OnMouseCaptureLost(bool, bool) {}

IWidgetEventsTarget& CWidget::GetEventsTarget() { return m_nativeEventsHandler; }

IMouseTarget& CWidget::GetMouseTarget() { return m_nativeMouseTarget; }

IKeyboardTarget& CWidget::GetKeyboardTarget() { return m_nativeKeyboardTarget; }

// Tells whether what lies beneath must be drawn first. Windows that are not children have no
// parent to draw and count as opaque, whatever their opacity.
bool CWidget::IsTranslucent()
{
  if (!IsChildHandle(GetHandle()))
    return false;
  if (GetOpacity() < 1.0f)
    return true;
  Graphics::I2DGraphics* drawer = GetCustomDrawer();
  return drawer && drawer->IsTransparent();
}

bool CWidget::IsHitAt(Core::C2DPoint const& point)
{
  if (!IsHitTestable())
    return false;
  HWND window = GetHandle();
  // An opaque widget is hit over its whole area; just a translucent child goes on to ask its
  // drawer about the point.
  if (!IsTranslucent() || !IsChildHandle(window))
    return true;
  // While the window holds the capture the whole area counts, so a drag is not lost over a
  // transparent spot.
  if (&GetDrawer() == &CWidgetBase::GetDrawer() || ::GetCapture() == window)
    return true;
  Graphics::I2DGraphics* drawer = GetCustomDrawer();
  return drawer && drawer->HitTest(point);
}

void CWidget::SetPaintOnErase(bool paintOnErase) { m_paintOnErase = paintOnErase; }

void CWidget::SetBufferingMode(int mode)
{
  m_bufferingMode = mode;
  // Direct painting needs neither buffer nor dirty region. For the other modes the buffer is made
  // at the next paint.
  if (mode == kDirect) {
    ReleaseBuffers();
    DeleteDirtyRegion();
  }
}

// ---------------------------------------------------------------------------------------------
// Messages

void CWidget::OnMessage(INativeEvent& event)
{
  switch (event.GetMessage()) {
  case WM_CREATE:
    if (!GetEventsTarget().OnCreate(CWin32OpenEvent(event))) {
      // -1 makes Windows destroy the new window and CreateWindowExA return null, so a refusing
      // target makes the creation fail.
      event.SetResult(-1);
      return;
    }
    DeleteDirtyRegion();
    event.SetResult(0);
    return;
  case WM_DESTROY:
    GetEventsTarget().OnDestroy(Private::CEvent(event));
    DeleteDirtyRegion();
    return;
  case WM_MOVE: OnMove(event); return;
  case WM_SIZE: OnSize(event); return;
  case WM_SETFOCUS: GetKeyboardTarget().OnSetFocus(Private::CEvent(event)); return;
  case WM_KILLFOCUS: GetKeyboardTarget().OnKillFocus(Private::CEvent(event)); return;
  case WM_ENABLE: GetEventsTarget().OnEnable(CWin32EnableEvent(event)); return;
  case WM_PAINT:
    // An opaque widget without a drawer of its own, such as a plain system control, is left to
    // paint itself.
    if (GetCustomDrawer() || (IsTranslucent() && IsChildHandle(GetHandle())))
      OnPaint();
    else
      CallDefaultWindowProc(event);
    return;
  case WM_ERASEBKGND: OnEraseBackground(event); return;
  case WM_NCHITTEST:
  {
    // This message carries screen coordinates, while IsHitAt expects client ones. HTTRANSPARENT
    // passes the mouse on to the window beneath.
    Core::C2DPoint const point = ScreenPointToClient(GetHandle(), LParamToPoint(event.GetLParam()));
    if (IsHitAt(point))
      CallDefaultWindowProc(event);
    else
      event.SetResult(HTTRANSPARENT);
    return;
  }
  case WM_GETDLGCODE:
    // A widget with its own keyboard target asks for all keys, so a dialog does not take Tab, the
    // arrows or Return for itself.
    if (&GetKeyboardTarget() == &m_nativeKeyboardTarget)
      CallDefaultWindowProc(event);
    else
      event.SetResult(DLGC_WANTALLKEYS);
    return;
  case WM_KEYDOWN:
  // Both messages count as a key going down, so a key that yields a character can reach OnKeyDown
  // twice, once for each message.
  case WM_CHAR: OnKey(event, true); return;
  case WM_KEYUP: OnKey(event, false); return;
  case WM_MOUSEMOVE:
  {
    CWin32MouseEvent mouse(event);
    // Windows has no message for the mouse entering, so the first move after a leave stands for
    // it. The state is set before the targets are called.
    if (!IsMouseOver()) {
      SetMouseOver(true);
      GetMouseTarget().OnMouseEnter(mouse);
      NotifyMouseOverChanged();
    }
    GetMouseTarget().OnMouseMove(mouse);
    if (m_leftDown || m_rightDown || m_middleDown)
      GetMouseTarget().OnMouseDrag(mouse);
    return;
  }
  case WM_LBUTTONDOWN: OnButtonDown(event, m_leftDown, &IMouseTarget::OnLeftButtonDown); return;
  case WM_RBUTTONDOWN: OnButtonDown(event, m_rightDown, &IMouseTarget::OnRightButtonDown); return;
  case WM_MBUTTONDOWN: OnButtonDown(event, m_middleDown, nullptr); return;
  case WM_LBUTTONUP: OnButtonUp(event, m_leftDown, &IMouseTarget::OnLeftButtonUp, &IMouseTarget::OnLeftClick); return;
  case WM_RBUTTONUP:
    OnButtonUp(event, m_rightDown, &IMouseTarget::OnRightButtonUp, &IMouseTarget::OnRightClick);
    return;
  case WM_MBUTTONUP:
    // The middle button has no handlers and OnButtonUp would call one, so the flag is cleared here
    // directly.
    m_middleDown = false;
    ReleaseCaptureWhenDone();
    return;
  case WM_CAPTURECHANGED:
    // Another window took the capture during a press. The flags are cleared before the call, so a
    // later button-up counts as no click. The widget's own release finds them cleared already and
    // reports no loss.
    if (!IsOwnMouseTarget() && reinterpret_cast<HWND>(event.GetLParam()) != GetHandle() &&
        (m_leftDown || m_rightDown || m_middleDown)) {
      bool const left = m_leftDown;
      bool const right = m_rightDown;
      m_leftDown = m_rightDown = m_middleDown = false;
      OnMouseCaptureLost(left, right);
    }
    CallDefaultWindowProc(event);
    return;
  case WM_LBUTTONDBLCLK: GetMouseTarget().OnLeftDoubleClick(CWin32MouseEvent(event)); return;
  case WM_RBUTTONDBLCLK: GetMouseTarget().OnRightDoubleClick(CWin32MouseEvent(event)); return;
  case WM_MOUSEWHEEL: GetMouseTarget().OnMouseWheel(CWin32MouseWheelEvent(event)); return;
  case WM_MOUSEHOVER: GetMouseTarget().OnMouseHover(CWin32MouseEvent(event)); return;
  case WM_MOUSELEAVE:
  {
    SetMouseOver(false);
    GetMouseTarget().OnMouseLeave(CWin32MouseEvent(event));
    NotifyMouseOverChanged();
    return;
  }
  case WM_HOTKEY: GetKeyboardTarget().OnHotKey(CWin32HotKeyEvent(event)); return;
  case WM_PRINTCLIENT: OnPrintClient(event); return;
  default: CallDefaultWindowProc(event); return;
  }
}

void CWidget::OnKey(INativeEvent& event, bool down)
{
  CWin32KeyEvent key(event);
  if (GetKeyboardTarget().WantsKey(key)) {
    if (down)
      GetKeyboardTarget().OnKeyDown(key);
    else
      GetKeyboardTarget().OnKeyUp(key);
    return;
  }
  // An unwanted key is posted to the parent, where a widget runs the same test, so it climbs until
  // one wants it.
  if (HWND parent = GetParent(GetHandle()))
    PostMessageA(parent, event.GetMessage(), event.GetWParam(), event.GetLParam());
}

// flag is the member for the pressed button and down may be null.
void CWidget::OnButtonDown(INativeEvent& event, bool& flag, void (IMouseTarget::*down)(IMouseEvent const&))
{
  flag = true;
  if (down)
    (GetMouseTarget().*down)(CWin32MouseEvent(event));
  if (IsHitTestable() && GetFocusOnPress())
    SetFocus(true);
  // With the capture, moves and the button-up arrive even when the mouse leaves the window;
  // without it the flag could stay set.
  if (!IsOwnMouseTarget() && GetHandle())
    ::SetCapture(GetHandle());
}

void CWidget::OnButtonUp(INativeEvent& event, bool& flag, void (IMouseTarget::*up)(IMouseEvent const&),
                         void (IMouseTarget::*click)(IMouseEvent const&))
{
  // Read before it is cleared: a release whose press began elsewhere calls up but not click.
  // Neither of the two handlers may be null here.
  bool const wasDown = flag;
  flag = false;
  CWin32MouseEvent mouse(event);
  (GetMouseTarget().*up)(mouse);
  // The capture goes before the click is reported, so a click handler that opens another window
  // does not run with the mouse still held.
  ReleaseCaptureWhenDone();
  if (wasDown)
    (GetMouseTarget().*click)(mouse);
}

void CWidget::ReleaseCaptureWhenDone()
{
  // With left and right both down, releasing the left one keeps the capture for the right.
  if (!IsOwnMouseTarget() && !m_leftDown && !m_rightDown && !m_middleDown)
    ::ReleaseCapture();
}

void CWidget::InvalidateMovedArea()
{
  HWND window = GetHandle();
  Core::C2DPoint const screen = GetScreenPosition();
  Core::C2DSize const size = GetClientSize();
  // m_cachedRect holds the last known place in screen coordinates, since the window itself has
  // already moved.
  Core::C2DRectangle const before = m_cachedRect;
  if (IsChildHandle(window) && IsVisible()) {
    // Both rectangles in the widget's own coordinates at its new place.
    InvalidateRect(Core::C2DRectangle(Core::C2DPoint(), size));
    // Moved from screen x 100 to 130, the old area starts at -30 in the widget's own coordinates.
    Core::C2DRectangle const old(before.left - screen.x, before.top - screen.y, before.width, before.height);
    InvalidateRect(old);
    HWND parent = GetParent(window);
    if (IWidget* parentWidget = GetWidgetOfHandle(parent)) {
      Core::C2DPoint const parentScreen = parentWidget->GetScreenPosition();
      // The same old area in the parent's coordinates, so that the parent repaints what the widget
      // uncovered.
      parentWidget->InvalidateRect(Moved(before, Core::C2DPoint(-parentScreen.x, -parentScreen.y)));
    }
  }
  // Updated for hidden widgets too, so the next move starts from the right place.
  m_cachedRect = Core::C2DRectangle(screen, size);
}

void CWidget::OnMove(INativeEvent& event)
{
  InvalidateMovedArea();
  GetEventsTarget().OnMove(CWin32PositionEvent(event));
}

void CWidget::OnSize(INativeEvent& event)
{
  CWin32SizeEvent sized(event);
  // The drawer learns its new size before anything is invalidated or the events target is told.
  if (Graphics::I2DGraphics* drawer = GetCustomDrawer())
    drawer->SetSize(sized.GetSize());
  // A new size can change the whole picture, so nothing in the buffer is kept.
  if (m_bufferingMode != kDirect)
    SetDirtyToClientArea();
  InvalidateMovedArea();
  GetEventsTarget().OnSize(sized);
}

void CWidget::OnEraseBackground(INativeEvent& event)
{
  Graphics::I2DGraphics* drawer = GetCustomDrawer();
  if (!drawer) {
    CallDefaultWindowProc(event);
    return;
  }
  if (m_paintOnErase) {
    // Cleared while drawing, so that an erase message sent from within Draw does not draw again.
    m_paintOnErase = false;
    if (Graphics::IAdaptedDrawSurface* surface = CreateSurfaceOverDC(reinterpret_cast<HDC>(event.GetWParam()))) {
      Graphics::CSimple2DRegion region(surface->GetClipRect());
      drawer->Draw(*surface, &region);
      DeleteDetached(surface);
    }
    m_paintOnErase = true;
  }
  // 1 tells Windows that the background is done, even when nothing was drawn; WM_PAINT covers it,
  // and the default fill would flicker.
  event.SetResult(1);
}

void CWidget::OnPrintClient(INativeEvent& event)
{
  Graphics::I2DGraphics* drawer = GetCustomDrawer();
  if (!drawer) {
    CallDefaultWindowProc(event);
    return;
  }
  HDC dc = reinterpret_cast<HDC>(event.GetWParam());
  Graphics::IAdaptedDrawSurface* surface = CreateSurfaceOverDC(dc);
  if (!surface)
    return;
  std::unique_ptr<Graphics::CSimple2DRegion> region = EmptyRegion();
  if (GetClipRgn(dc, region->GetHandle()) == 1) {
    Core::C2DPoint const origin = surface->GetOrigin();
    // GetClipRgn answers in device units, so the origin is taken off again: (40, 15) with the
    // origin at (30, 5) becomes (10, 10).
    region->Offset(Core::C2DVector(-origin.x, -origin.y));
    if (!region->IsEmpty())
      drawer->Draw(*surface, region.get());
  }
  DeleteDetached(surface);
}

// ---------------------------------------------------------------------------------------------
// Painting

Graphics::IAdaptedDrawSurface* CreateSurfaceOverDC(HDC dc)
{
  // The caller owns the surface but not the device context, and has to allow for null.
  if (!dc)
    return nullptr;
  if (Graphics::IDrawSurface* surface = Graphics::CreateDIBSurface(dc))
    return dynamic_cast<Graphics::IAdaptedDrawSurface*>(surface);
  return new Graphics::CDrawSurface(dc);
}

void CWidget::PaintRegion(Graphics::IDrawSurface& surface, Graphics::ISimple2DRegion const& region)
{
  // ClipSurface can only narrow the clipping, so the state is saved to get the wider one back.
  surface.SaveState();
  ClipSurface(surface, region);
  DrawComposed(*this, surface, &region);
  surface.RestoreState();
}

void CWidget::OnPaint()
{
  HWND window = GetHandle();
  std::unique_ptr<Graphics::CSimple2DRegion> update = EmptyRegion();
  // Must come before BeginPaint, which validates the window and leaves its update region empty.
  GetUpdateRgn(window, update->GetHandle(), FALSE);
  PAINTSTRUCT paint = {};
  HDC dc = BeginPaint(window, &paint);
  RECT const& r = paint.rcPaint;
  update->IntersectRect(Core::C2DRectangle(r.left, r.top, r.right - r.left, r.bottom - r.top));
  if (!update->IsEmpty()) {
    if (Graphics::IAdaptedDrawSurface* screen = CreateSurfaceOverDC(dc)) {
      if (m_bufferingMode == kDirect)
        PaintRegion(*screen, *update);
      else
        PaintBuffered(*screen, update->GetHandle());
      // The surface has to let go of the device context before EndPaint releases it.
      DeleteDetached(screen);
    }
  }
  // Reached with nothing to draw as well, as BeginPaint needs its matching EndPaint.
  EndPaint(window, &paint);
}

bool CWidget::PrepareBuffer(Graphics::IDrawSurface& screen)
{
  Core::C2DSize const size = GetHandleClientSize(GetHandle());
  // A minimised or collapsed window has no area for a bitmap, so the paint is skipped.
  if (size.width <= 0 || size.height <= 0)
    return false;
  bool created = false;
  if (m_bufferingMode == kOffscreen) {
    // Just the buffer of the current mode is kept, and one of another size is dropped, so its size
    // always matches the client area.
    m_dib.reset();
    if (m_offscreen && m_offscreen->GetSize() != size)
      m_offscreen.reset();
    if (!m_offscreen) {
      // Compatible with the window's own device context, as the screen copy will be.
      std::unique_ptr<Graphics::IAdaptedDrawSurface> own(CreateSurfaceOverDC(::GetDC(GetHandle())));
      m_offscreen = std::make_unique<Graphics::CDDBOffscreen>(size, own ? own.get() : &screen);
      created = true;
    }
  } else {
    m_offscreen.reset();
    if (m_dib && m_dib->GetSize() != size)
      m_dib.reset();
    if (!m_dib) {
      m_dib = std::make_unique<Graphics::CDIBBitmap>(32, size);
      created = true;
    }
  }
  // A new buffer holds nothing yet: all of it has to be drawn.
  if (created)
    SetDirtyToClientArea();
  // A null handle means that the bitmap could not be made.
  return m_bufferingMode == kOffscreen ? m_offscreen->GetHandle() != nullptr : m_dib->GetHandle() != nullptr;
}

void CWidget::PaintBuffered(Graphics::IAdaptedDrawSurface& screen, HRGN update)
{
  // This return and the one below leave m_dirtyRegion as it is, so what was not drawn stays marked
  // for the next paint.
  if (!PrepareBuffer(screen))
    return;
  Graphics::IDrawSurface* buffer =
      m_bufferingMode == kOffscreen ? m_offscreen->CreateSurface(&screen) : m_dib->CreateSurface(nullptr);
  if (!buffer)
    return;
  if (m_dirtyRegion) {
    std::unique_ptr<Graphics::CSimple2DRegion> dirty = EmptyRegion();
    // What is both dirty and due on screen is redrawn. If x 0 to 100 is dirty and 50 to 200 needs
    // an update, 50 to 100 is drawn and the rest comes from the buffer as it stands.
    CombineRgn(dirty->GetHandle(), m_dirtyRegion, update, RGN_AND);
    if (!dirty->IsEmpty())
      PaintRegion(*buffer, *dirty);
    // The part just drawn is taken out; in that example 0 to 50 stays dirty. An emptied region is
    // deleted, so null means that the buffer is up to date.
    CombineRgn(m_dirtyRegion, m_dirtyRegion, update, RGN_DIFF);
    if (Graphics::IsRegionEmpty(m_dirtyRegion))
      DeleteDirtyRegion();
  }
  if (m_bufferingMode == kOffscreen) {
    // The whole buffer is offered, but BeginPaint has clipped the device context to the update
    // region, so no more than that reaches the screen.
    screen.BlitSurface(*buffer, Core::C2DPoint(), Core::C2DPoint(), m_offscreen->GetSize());
    delete buffer;
    return;
  }
  delete buffer;
  // Only the update region is copied: the screen is clipped to it around one blit of its bounds.
  Graphics::CSimple2DRegion region(update, false);
  // Buffer and client area have the same size and origin, so source and target positions are
  // equal.
  Core::C2DRectangle const bounds = region.GetBounds();
  screen.SaveState();
  ClipSurface(screen, region);
  screen.BlitBitmap(*m_dib, bounds.GetPosition(), bounds.GetPosition(), bounds.GetSize());
  screen.RestoreState();
}

void CWidget::ReleaseBuffers()
{
  m_offscreen.reset();
  m_dib.reset();
}

void CWidget::InvalidateWindow(Core::C2DRectangle const& rect, bool allChildren)
{
  // Without this mark the next paint would copy the old picture from the buffer. Direct painting
  // keeps no picture and needs no mark.
  if (m_bufferingMode != kDirect)
    AddDirty(rect);
  CWidgetBase::InvalidateWindow(rect, allChildren);
}

void CWidget::AddDirty(Core::C2DRectangle const& rect)
{
  // A rectangle without area adds nothing. Negative extents pass this test and go through
  // MakePositive.
  if (rect.width == 0 || rect.height == 0)
    return;
  Core::C2DRectangle r = rect;
  r.MakePositive();
  if (!m_dirtyRegion)
    m_dirtyRegion = CreateRectRgn(0, 0, 0, 0);
  HRGN add = CreateRectRgn(r.left, r.top, r.GetRight(), r.GetBottom());
  // CombineRgn copies the shape, so the added region can be deleted at once.
  CombineRgn(m_dirtyRegion, m_dirtyRegion, add, RGN_OR);
  DeleteObject(add);
}

void CWidget::SetDirtyToClientArea()
{
  // The whole area takes the place of whatever was marked before, including parts outside the new
  // size.
  Core::C2DSize const size = GetClientSize();
  DeleteDirtyRegion();
  m_dirtyRegion = CreateRectRgn(0, 0, size.width, size.height);
}

void CWidget::DeleteDirtyRegion()
{
  if (m_dirtyRegion)
    DeleteObject(m_dirtyRegion);
  // Set to null so that a second call, as from WM_DESTROY and then the destructor, does not delete
  // the handle twice.
  m_dirtyRegion = nullptr;
}

// ---------------------------------------------------------------------------------------------
// Composition

void DrawWithChildren(IWidget& widget, Graphics::IDrawSurface& surface, Graphics::ISimple2DRegion const* region)
{
  widget.GetDrawer().Draw(surface, region);
  HWND first = GetWindow(widget.GetHandle(), GW_CHILD);
  // GW_CHILD gives the topmost child, so the walk starts at the last one and goes back: lower
  // windows are drawn first and higher ones cover them.
  for (HWND child = first ? GetWindow(first, GW_HWNDLAST) : nullptr; child; child = GetWindow(child, GW_HWNDPREV)) {
    IWidget* childWidget = CWidgetAdapter::FromWindow(child);
    if (!childWidget || !childWidget->IsVisible())
      continue;
    Core::C2DPoint const position = childWidget->GetPositionInParent();
    std::unique_ptr<Graphics::ISimple2DRegion> part = CopyOrAll(region, widget);
    // The child gets just its share of the region. For a region of 100 by 100 and a child of 50 by
    // 20 at (80, 10), that is 20 by 20 at (80, 10), which the offset below turns into (0, 0) in
    // the child's coordinates.
    part->IntersectRect(Core::C2DRectangle(position, childWidget->GetSize()));
    if (part->IsEmpty())
      continue;
    part->Offset(Core::C2DVector(-position.x, -position.y));
    surface.SaveState();
    surface.OffsetOrigin(Vector(position));
    DrawWithChildren(*childWidget, surface, part.get());
    surface.RestoreState();
  }
}

void DrawComposed(IWidget& widget, Graphics::IDrawSurface& surface, Graphics::ISimple2DRegion const* region)
{
  HWND window = widget.GetHandle();
  // Null ends the climb: an opaque widget covers what is behind it, so nothing above it in the
  // tree is drawn.
  IWidget* parent = widget.IsTranslucent() && IsChildHandle(window) ? widget.GetParentWidget() : nullptr;
  if (parent) {
    Core::C2DPoint const position = widget.GetPositionInParent();
    surface.SaveState();
    // The surface moves to the parent's origin and the region moves the other way. For a widget at
    // (20, 30) the origin shifts by (-20, -30) and the region by (20, 30), so both mean the same
    // pixels.
    surface.OffsetOrigin(Core::C2DVector(-position.x, -position.y));
    std::unique_ptr<Graphics::ISimple2DRegion> inParent = CopyOrAll(region, widget);
    inParent->Offset(Vector(position));
    // The parent may be translucent too; the recursion then draws its own parent and lower
    // siblings before it.
    DrawComposed(*parent, surface, inParent.get());
    // The siblings below this widget, from the bottom up.
    HWND first = GetWindow(parent->GetHandle(), GW_CHILD);
    // Stops at the widget itself, because siblings higher in the order lie in front of it and are
    // no part of its background.
    for (HWND sibling = first ? GetWindow(first, GW_HWNDLAST) : nullptr; sibling && sibling != window;
         sibling = GetWindow(sibling, GW_HWNDPREV)) {
      IWidget* siblingWidget = CWidgetAdapter::FromWindow(sibling);
      if (!siblingWidget || !siblingWidget->IsVisible())
        continue;
      Core::C2DPoint const siblingPosition = siblingWidget->GetPositionInParent();
      std::unique_ptr<Graphics::ISimple2DRegion> part(inParent->Clone());
      part->IntersectRect(Core::C2DRectangle(siblingPosition, siblingWidget->GetSize()));
      if (part->IsEmpty())
        continue;
      part->Offset(Core::C2DVector(-siblingPosition.x, -siblingPosition.y));
      surface.SaveState();
      surface.OffsetOrigin(Vector(siblingPosition));
      // A sibling is drawn with its children, as they show through the widget too.
      DrawWithChildren(*siblingWidget, surface, part.get());
      surface.RestoreState();
    }
    surface.RestoreState();
  }
  // Drawn last, over the finished background and with the widget's own origin restored. Its child
  // windows are not drawn here.
  widget.GetDrawer().Draw(surface, region);
}

}  // namespace GUI
}  // namespace Orchid
