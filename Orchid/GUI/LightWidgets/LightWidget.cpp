/*
 * Windowless widgets form a tree in which a root knows the native host and the input manager, and
 * descendants reach both by climbing their parents. Changes travel upward: InvalidateRect converts
 * an area to each parent's coordinates until the root passes it to the host. Drawing travels
 * downward through the recursive graphics, which paints the widget's own graphics and then its
 * children, by way of a bitmap for caching and opacity. Mouse and keyboard targets refresh the
 * visual state before routing the events that affect it. A subclass that supplies the graphics has
 * to call ConnectGraphics and, later, DisconnectGraphics.
 */
#include "Orchid/GUI/LightWidgets/LightWidget.h"

#include "Orchid/GUI/Cursor.h"
#include "Orchid/GUI/IWidget.h"
#include "Orchid/GUI/IInputManager.h"
#include "Orchid/Graphics/Bitmap.h"
#include "Orchid/Graphics/IDrawSurface.h"
#include "Orchid/Graphics/Simple2DRegion.h"
#include "win32/Windows.h"

#include <algorithm>
#include <cassert>
#include <iterator>

namespace Orchid {
namespace GUI {

namespace {

typedef Core::TStd2WaysIterator<ILightWidget, CLightWidget::ChildList, Core::TOwnershipToRefConverter<ILightWidget>>
    CChildIterator;

// Walks the children of widget from bottom to top.
template <class F>
void ForEachChild(ILightWidget& widget, F&& visit)
{
  // The iterator arrives positioned at the end and belongs to the caller, hence ToFirst and the
  // unique_ptr. A visitor ends the walk by returning false.
  std::unique_ptr<Core::I2WaysIterator<ILightWidget>> it(widget.CreateChildIterator());
  for (it->ToFirst(); !it->IsDone(); it->Next())
    if (!visit(*it->Current()))
      return;
}

// opacity x 255 rounded, kept within a byte.
int AlphaOf(float opacity)
{
  // An opacity of 0.5 gives 127.5 + 0.5 = 128. The negated comparison also turns NaN into 0, and
  // the range checks come before the cast because converting a float that does not fit an int is
  // undefined.
  const float alpha = opacity * 255.0f + 0.5f;
  if (!(alpha >= 0.0f))
    return 0;
  return alpha >= 255.0f ? 255 : static_cast<int>(alpha);
}

}  // namespace

CLightWidget::CLightWidget()
    : m_visible(true), m_enabled(true), m_hitTestable(true), m_position(0, 0), m_opacity(1.0f),
      m_state(IWidgetBase::kNormal), m_parent(nullptr), m_reordering(false), m_host(nullptr), m_inputManager(nullptr),
      m_visibleEvents(this), m_enabledEvents(this), m_positionEvents(this), m_redrawEvents(this),
      m_redrawAreaEvents(this), m_sizeEvents(this), m_mouseOverEvents(this), m_focusEvents(this), m_opacityEvents(this),
      m_hoverEvents(this), m_inputEvents(this), m_keyboardHandler(nullptr), m_mouseHandler(nullptr),
      m_mouseTarget(*this), m_keyboardTarget(*this), m_recursiveGraphics(*this),
      m_invalidateCommand(this, &IWidgetBase::InvalidateRect), m_refreshCommand(this, &CLightWidget::OnGraphicsResized)
{
  // AssertGUIThread compares against this thread later, so a widget has to be built on the thread
  // that will draw it and feed it input.
  m_guiThread.BindToCurrentThread();
  // The arrow, as over native widgets, until a cursor is set.
  if (HCURSOR arrow = GetSystemCursorHandle(kCursorNormal))
    m_cursor.reset(new CCursor(arrow));
}

CLightWidget::~CLightWidget()
{
  // The children leave while the concrete part of this widget is gone: they must not draw or
  // measure through it (a focused child still hears that it loses the focus).
  m_dying = true;
  // With m_dying set, GetHost answers null, so IsVisible is false and the invalidations made while
  // removing children stop at once. GetInputManager does not look at the flag, which lets focus
  // and capture in the subtree still be released.
  RemoveAllChildren();
}

// ---- own operations

Core::C2DPoint CLightWidget::GetScreenPosition()
{
  IWidget* host = GetHost();
  if (host == nullptr)
    return Core::C2DPoint(0, 0);
  const Core::C2DPoint absolute = GetAbsolutePosition();
  POINT point{absolute.x, absolute.y};
  ::ClientToScreen(host->GetHandle(), &point);
  return Core::C2DPoint(point.x, point.y);
}

Core::IEventProvider& CLightWidget::GetRedrawEvents() { return m_redrawEvents; }

Core::TIArgEventProvider<Core::C2DRectangle const&>& CLightWidget::GetRedrawAreaEvents() { return m_redrawAreaEvents; }

IKeyboardTarget* CLightWidget::GetKeyboardHandler() { return &m_keyboardHandler; }

IMouseTarget* CLightWidget::GetMouseHandler() { return &m_mouseHandler; }

// ---- tree

IWidget* CLightWidget::GetHost()
{
  if (m_dying)
    return nullptr;
  return m_parent != nullptr ? m_parent->GetHost() : m_host;
}

IInputManager* CLightWidget::GetInputManager()
{
  return m_parent != nullptr ? m_parent->GetInputManager() : m_inputManager;
}

void CLightWidget::SetParent(ILightWidget* parent, int ownership)
{
  if (parent != m_parent) {
    // Has to run while m_parent is still the old parent, because GetInputManager climbs through
    // it.
    ReleaseInput();
    if (m_parent != nullptr)
      m_parent->RemoveChild(this);
    // Set before AddChild, whose own call of SetParent then finds the parent unchanged and does
    // not recurse further.
    m_parent = parent;
    if (parent != nullptr)
      parent->AddChild(this, ownership);
  }
  // A child reaches host and input manager through its parent. Passing null to a root also lands
  // here and cuts it off from its host.
  m_host = nullptr;
  m_inputManager = nullptr;
}

void CLightWidget::SetHost(IWidget* host, IInputManager* inputManager)
{
  if (m_parent != nullptr || host != m_host || inputManager != m_inputManager)
    ReleaseInput();
  if (m_parent != nullptr) {
    // With m_parent cleared first, the SetParent(nullptr) that RemoveChild calls back only clears
    // the host links. The new links are stored after that; stored earlier, they would be wiped.
    ILightWidget* parent = m_parent;
    m_parent = nullptr;
    parent->RemoveChild(this);
  }
  m_host = host;
  m_inputManager = inputManager;
}

void CLightWidget::AddChild(ILightWidget* child, int ownership)
{
  // A widget cannot hold itself or one of its ancestors.
  if (child == nullptr || IsSelfOrAncestor(child))
    return;
  // For a child of another parent, this takes it out there and then calls AddChild a second time.
  // The nested call appends it, and the outer one only updates the ownership below.
  child->SetParent(this, ownership);
  // SetParent may have re-entered and appended the child already.
  const auto held = m_childIndex.find(child);
  if (held != m_childIndex.end()) {
    (*held->second)->SetOwned(ownership);
    return;
  }
  // Listeners that run during SetParent can move the child elsewhere; only a child that still
  // names this widget as its parent is appended.
  if (child->GetParent() != this)
    return;
  // List order is drawing order, with the last child on top. The list and the index change
  // together: the index stores the child's place in the list, so RemoveChild needs no search.
  m_children.push_back(new Core::TOwnership<ILightWidget>(child, ownership));
  m_childIndex.emplace(child, std::prev(m_children.end()));
  InvalidateRect(RectangleOf(*child));
}

int CLightWidget::RemoveChild(ILightWidget* child)
{
  const auto held = m_childIndex.find(child);
  if (held == m_childIndex.end())
    return 0;
  const ChildList::iterator it = held->second;
  // The entry goes before child->SetParent, which may call RemoveChild again; the nested call then
  // finds nothing and returns 0, which ends the recursion.
  m_childIndex.erase(held);
  Core::TOwnership<ILightWidget>* holder = *it;
  const int ownership = holder->GetOwned();
  // Deleting the holder below now leaves the child alive. The caller gets the old value back, and
  // with a 1 the duty to delete the child.
  holder->SetOwned(0);
  m_children.erase(it);
  const Core::C2DRectangle rect = RectangleOf(*child);
  child->SetParent(nullptr, 1);
  InvalidateRect(rect);
  delete holder;
  return ownership;
}

void CLightWidget::RemoveAllChildren()
{
  // The front is read afresh on each turn because listeners may change the list while a child is
  // leaving.
  while (!m_children.empty()) {
    Core::TOwnership<ILightWidget>* holder = m_children.front();
    m_childIndex.erase(holder->Get());
    m_children.pop_front();
    ILightWidget* child = holder->Get();
    InvalidateRect(RectangleOf(*child));
    // The child leaves the tree before it may be deleted, so that it neither reaches back into
    // this widget nor keeps a link to it.
    child->SetParent(nullptr, 0);
    delete holder;
  }
}

Core::I2WaysIterator<ILightWidget>* CLightWidget::CreateChildIterator()
{
  CChildIterator* iterator = new CChildIterator(m_children);
  iterator->ToEnd();
  return iterator;
}

Graphics::I2DGraphics const* CLightWidget::GetGraphics() const
{
  return const_cast<CLightWidget*>(this)->GetGraphics();
}

void CLightWidget::SetCaching(bool caching)
{
  if (caching == m_recursiveGraphics.m_caching)
    return;
  m_recursiveGraphics.m_caching = caching;
  if (!caching)
    m_recursiveGraphics.m_cache.reset();
}

Core::C2DRectangle CLightWidget::RectangleOf(ILightWidget& widget)
{
  return Core::C2DRectangle(widget.GetPosition(), GraphicsSize(widget));
}

Core::C2DSize CLightWidget::GraphicsSize(ILightWidget& widget)
{
  Graphics::I2DGraphics* graphics = widget.GetGraphics();
  return graphics != nullptr ? graphics->GetSize() : Core::C2DSize(0, 0);
}

void CLightWidget::AssertGUIThread() const
{
  assert(m_guiThread.IsCurrent() && "a light widget runs on its GUI thread, the one that made it");
}

// Keeps the tree free of loops: the walks along GetParent would not end if a widget became a child
// of its own descendant.
bool CLightWidget::IsSelfOrAncestor(ILightWidget const* widget)
{
  for (ILightWidget* w = this; w != nullptr; w = w->GetParent())
    if (w == widget)
      return true;
  return false;
}

void CLightWidget::ReleaseInput()
{
  IInputManager* manager = m_reordering ? nullptr : GetInputManager();
  if (manager == nullptr)
    return;
  // Climbs from the focus or capture widget towards the root, so a focused grandchild loses the
  // focus too when its branch is detached.
  auto inSubtree = [this](ILightWidget* widget) {
    for (ILightWidget* w = widget; w != nullptr; w = w->GetParent())
      if (w == this)
        return true;
    return false;
  };
  if (inSubtree(manager->GetFocusWidget()))
    manager->SetFocusWidget(nullptr);
  if (inSubtree(manager->GetCaptureWidget()))
    manager->SetCaptureWidget(nullptr);
}

void CLightWidget::OnGraphicsResized()
{
  // InvalidateAll measures the graphics at this moment, so the area follows the size that the
  // graphics now reports.
  InvalidateAll();
  m_sizeEvents.Notify();
}

// ---- IObject

HWND CLightWidget::GetRootHandle() const
{
  IWidget* host = const_cast<CLightWidget*>(this)->GetHost();
  return host != nullptr ? host->GetRootHandle() : nullptr;
}

void CLightWidget::SetVisible(bool visible)
{
  if (visible == m_visible)
    return;
  // InvalidateRect ignores a widget that is not visible. Hiding therefore invalidates before the
  // flag changes, showing after it.
  if (m_visible)
    InvalidateAll();
  m_visible = visible;
  if (visible)
    InvalidateAll();
  m_visibleEvents.Notify();
}

bool CLightWidget::IsVisible() const
{
  if (!m_visible)
    return false;
  // Looks at this widget's flag and at the host, not at the flags of ancestors. An invalidation
  // below a hidden ancestor still stops there, because InvalidateRect makes this test again at
  // each level.
  IWidget* host = const_cast<CLightWidget*>(this)->GetHost();
  return host != nullptr && host->IsVisible();
}

void CLightWidget::SetPosition(Core::C2DPoint const& position)
{
  if (position == m_position)
    return;
  // The first invalidation covers the place being left, the second the new one. InvalidateRect
  // reads m_position, so the assignment has to stand between them.
  const bool visible = IsVisible();
  if (visible)
    InvalidateAll();
  m_position = position;
  if (visible)
    InvalidateAll();
  m_positionEvents.Notify();
}

void CLightWidget::MoveBy(Core::C2DPoint const& delta)
{
  if (delta.x == 0 && delta.y == 0)
    return;
  SetPosition(Core::C2DPoint(m_position.x + delta.x, m_position.y + delta.y));
}

void CLightWidget::BringToFront()
{
  if (m_parent != nullptr) {
    // The widget stays in its tree: it keeps the focus and the mouse capture.
    ILightWidget* parent = m_parent;
    m_reordering = true;
    // Being appended last makes the widget topmost. The parent was copied because RemoveChild
    // resets m_parent, and the ownership is handed back so that an owned widget stays owned.
    const int ownership = parent->RemoveChild(this);
    parent->AddChild(this, ownership);
    m_reordering = false;
  }
  if (IsVisible())
    InvalidateAll();
}

bool CLightWidget::IsTranslucent()
{
  Graphics::I2DGraphics* graphics = GetGraphics();
  return (graphics != nullptr && graphics->IsTransparent()) || m_opacity < 1.0f;
}

void CLightWidget::SetFocus(bool focus)
{
  AssertGUIThread();
  IInputManager* manager = GetInputManager();
  if (manager == nullptr)
    return;
  if (focus)
    manager->SetFocusWidget(this);
  else if (manager->GetFocusWidget() == this)
    manager->SetFocusWidget(nullptr);
}

bool CLightWidget::HasFocus() const
{
  IInputManager* manager = const_cast<CLightWidget*>(this)->GetInputManager();
  return manager != nullptr && manager->GetFocusWidget() == static_cast<ILightWidget const*>(this);
}

void CLightWidget::SetOpacity(float opacity)
{
  if (opacity == m_opacity)
    return;
  m_opacity = opacity;
  if (IsVisible())
    InvalidateAll();
  m_opacityEvents.Notify();
}

// ---- IWidgetBase

void CLightWidget::SetAutoFocus(bool autoFocus)
{
  if (autoFocus == m_mouseTarget.m_autoFocus)
    return;
  m_mouseTarget.m_autoFocus = autoFocus;
  if (autoFocus && m_mouseTarget.m_mouseOver)
    SetFocus(true);
}

bool CLightWidget::HitTest(Core::C2DPoint const& point)
{
  AssertGUIThread();
  Graphics::I2DGraphics* graphics = GetGraphics();
  return graphics != nullptr && graphics->HitTest(point);
}

void CLightWidget::InvalidateRect(Core::C2DRectangle const& rect)
{
  if (rect.width <= 0 || rect.height <= 0 || !IsVisible())
    return;
  AssertGUIThread();
  if (m_parent == nullptr) {
    if (m_host != nullptr)
      m_host->InvalidateRect(rect);
  } else {
    ILightWidget& parent = *m_parent;
    // The area moves into the parent's coordinates and is cut to the parent's size. For a widget
    // at (90, 20) in a 100 x 100 parent, a 10 x 10 rect at (5, 5) becomes 5 x 10 at (95, 25).
    Core::C2DRectangle r = Core::C2DRectangle::Intersect(
        Core::C2DRectangle(rect.left + m_position.x, rect.top + m_position.y, rect.width, rect.height),
        Core::C2DRectangle(Core::C2DPoint(0, 0), GraphicsSize(parent)));
    // Opaque siblings drawn above this widget hide part of the area.
    bool above = false;
    // Children come from bottom to top, so siblings met after this widget lie over it. Hidden or
    // translucent ones take nothing away, since the change can be seen past them.
    ForEachChild(parent, [&](ILightWidget& sibling) {
      if (above) {
        if (!sibling.IsTranslucent() && sibling.GetVisible())
          r.Subtract(RectangleOf(sibling));
      } else if (&sibling == static_cast<ILightWidget*>(this)) {
        above = true;
      }
      return true;
    });
    // The parent repeats the step in its own coordinates. An empty r ends the climb there, as
    // nothing is left to redraw.
    parent.InvalidateRect(r);
  }
  // Listeners get rect uncut, in this widget's coordinates. The recursive graphics is one of them
  // and marks its bitmap as out of date.
  m_redrawAreaEvents.Notify(rect);
  m_redrawEvents.Notify();
}

void CLightWidget::InvalidateAll() { InvalidateRect(Core::C2DRectangle(Core::C2DPoint(0, 0), GraphicsSize(*this))); }

// The clone is made before reset deletes the old cursor, so handing in the widget's own cursor
// works.
void CLightWidget::SetCursor(ICursor const* cursor) { m_cursor.reset(cursor != nullptr ? cursor->Clone() : nullptr); }

Core::C2DPoint CLightWidget::GetAbsolutePosition()
{
  Core::C2DPoint position = m_position;
  for (ILightWidget* w = m_parent; w != nullptr; w = w->GetParent())
    position += w->GetPosition();
  return position;
}

// ---- IEnable, size

void CLightWidget::SetEnabled(bool enabled)
{
  if (enabled == m_enabled)
    return;
  m_enabled = enabled;
  UpdateVisualState();
  m_enabledEvents.Notify();
}

Core::C2DSize CLightWidget::GetSize() const
{
  Graphics::I2DGraphics const* graphics = GetGraphics();
  return graphics != nullptr ? graphics->GetSize() : Core::C2DSize(0, 0);
}

void CLightWidget::SetSize(Core::C2DSize const& size)
{
  if (Graphics::I2DGraphics* graphics = GetGraphics())
    graphics->SetSize(size);
}

// ---- for subclasses

void CLightWidget::UpdateVisualState()
{
  // Disabled outranks mouse-over, which outranks focus: a focused widget under the pointer shows
  // kMouseOver and falls back to kFocused when the pointer leaves.
  IWidgetBase::EWidgetState state = IWidgetBase::kNormal;
  if (!m_enabled)
    state = IWidgetBase::kDisabled;
  else if (m_mouseTarget.m_mouseOver)
    state = IWidgetBase::kMouseOver;
  else if (HasFocus())
    state = IWidgetBase::kFocused;
  m_state.SetValue(state);
}

void CLightWidget::ConnectGraphics()
{
  // GetGraphics is virtual, so the call belongs in the constructor of the subclass that overrides
  // it; during the base constructor the override is not reachable yet.
  Graphics::I2DGraphics* graphics = GetGraphics();
  if (graphics == nullptr)
    return;
  graphics->GetRedrawEvents().AddListener(&m_invalidateCommand);
  graphics->GetSizeChangedEvents().AddListener(&m_refreshCommand);
}

void CLightWidget::DisconnectGraphics()
{
  // Belongs in the subclass's destructor, while its override and its graphics still exist; by the
  // time the base destructor runs, both are gone.
  Graphics::I2DGraphics* graphics = GetGraphics();
  if (graphics == nullptr)
    return;
  graphics->GetRedrawEvents().RemoveListener(&m_invalidateCommand);
  graphics->GetSizeChangedEvents().RemoveListener(&m_refreshCommand);
}

// ---- recursive graphics

CLightWidget::CRecursiveGraphics::CRecursiveGraphics(CLightWidget& owner)
    : m_owner(owner), m_redrawAreaEvents(this), m_listener(this, &CRecursiveGraphics::OnOwnerRedraw), m_caching(false),
      m_cacheDirty(true)
{
  // Uses a member of the owner during the owner's construction, so m_redrawAreaEvents must be
  // declared ahead of the recursive graphics in CLightWidget.
  m_owner.m_redrawAreaEvents.AddListener(&m_listener);
}

CLightWidget::CRecursiveGraphics::~CRecursiveGraphics() { m_owner.m_redrawAreaEvents.RemoveListener(&m_listener); }

void CLightWidget::CRecursiveGraphics::OnOwnerRedraw(Core::C2DRectangle const& rect)
{
  m_cacheDirty = true;
  m_redrawAreaEvents.Notify(rect);
}

bool CLightWidget::CRecursiveGraphics::IsTransparent()
{
  Graphics::I2DGraphics* graphics = m_owner.GetGraphics();
  return graphics != nullptr && graphics->IsTransparent();
}

Core::C2DSize CLightWidget::CRecursiveGraphics::GetSize() const { return m_owner.GetSize(); }

Core::IEventProvider& CLightWidget::CRecursiveGraphics::GetSizeChangedEvents()
{
  Graphics::I2DGraphics* graphics = m_owner.GetGraphics();
  return graphics != nullptr ? graphics->GetSizeChangedEvents() : m_owner.m_sizeEvents;
}

void CLightWidget::CRecursiveGraphics::SetSize(Core::C2DSize const& size) { m_owner.SetSize(size); }

void CLightWidget::CRecursiveGraphics::Draw(Graphics::IDrawSurface& surface, Graphics::ISimple2DRegion const* region)
{
  m_owner.AssertGUIThread();
  if (!m_owner.m_visible)
    return;
  const Core::C2DSize size = m_owner.GetSize();
  const Core::C2DRectangle whole(Core::C2DPoint(0, 0), size);
  std::unique_ptr<Graphics::CSimple2DRegion> made;
  Graphics::ISimple2DRegion const* work = region;
  // With caching, the tree is drawn for the whole widget even if only a part is asked for, because
  // later draws may take other parts from the same bitmap. The surface is still clipped to the
  // bounds of the requested region.
  if (region == nullptr || m_caching) {
    made.reset(new Graphics::CSimple2DRegion(whole));
    work = made.get();
  }
  surface.SaveState();
  surface.IntersectClip((region != nullptr ? region : work)->GetBounds());
  const int alpha = AlphaOf(m_owner.m_opacity);
  // Everything else goes through the bitmap, so that opacity applies once to the finished subtree;
  // blending widget by widget would let covered parts show through. An opacity of 0.999 rounds to
  // 255 and is drawn directly.
  if (!m_caching && alpha == 255) {
    DrawTree(surface, *work);
  } else if (!whole.IsEmpty()) {
    // The bitmap has the widget's size, so a resize calls for a new one, which starts dirty.
    if (m_cache && m_cache->GetSize() != size)
      m_cache.reset();
    if (!m_cache) {
      m_cacheDirty = true;
      m_cache.reset(new Graphics::CDIBBitmap(32, size));
    }
    const bool translucent = m_owner.IsTranslucent();
    // Without caching the bitmap is only scratch space and is redrawn each time. A translucent
    // widget clears it first, or pixels of the previous drawing would remain where nothing opaque
    // is painted.
    if (m_cacheDirty || !m_caching) {
      if (translucent)
        m_cache->Clear();
      std::unique_ptr<Graphics::IDrawSurface> cacheSurface(m_cache->CreateSurface(&surface));
      if (cacheSurface)
        DrawTree(*cacheSurface, *work);
      m_cacheDirty = false;
    }
    // Bitmap and surface both use the widget's coordinates here, so one position serves as source
    // and target. A widget that is not translucent has an opacity of at least 1, so the plain copy
    // needs no alpha.
    const Core::C2DRectangle area = region != nullptr ? region->GetIntersectionBounds(whole) : whole;
    if (translucent)
      surface.AlphaBlendBitmapAt(*m_cache, area.GetPosition(), area.GetPosition(), area.GetSize(),
                                 static_cast<unsigned char>(alpha));
    else
      surface.BlitBitmap(*m_cache, area.GetPosition(), area.GetPosition(), area.GetSize());
  }
  surface.RestoreState();
}

void CLightWidget::CRecursiveGraphics::DrawTree(Graphics::IDrawSurface& surface,
                                                Graphics::ISimple2DRegion const& region)
{
  if (Graphics::I2DGraphics* graphics = m_owner.GetGraphics())
    graphics->Draw(surface, &region);
  // Later children paint over earlier ones. The loop runs on the list itself, so drawing code must
  // not add or remove children.
  for (Core::TOwnership<ILightWidget>* holder : m_owner.m_children) {
    ILightWidget& child = *holder->Get();
    if (!child.GetVisible())
      continue;
    const Core::C2DPoint position = child.GetPosition();
    std::unique_ptr<Graphics::ISimple2DRegion> part(region.Clone());
    if (!part)
      continue;
    // The copy of the region moves into the child's coordinates and leaves the siblings' region
    // alone. For a child at (30, 10), a 20 x 20 region at (25, 5) moves to (-5, -5), and cutting
    // it to the child's bounds leaves at most 15 x 15 at (0, 0).
    part->Offset(Core::C2DVector(-position.x, -position.y));
    part->IntersectRect(Core::C2DRectangle(Core::C2DPoint(0, 0), GraphicsSize(child)));
    if (part->IsEmpty())
      continue;
    surface.OffsetOrigin(Core::C2DVector(position.x, position.y));
    child.GetRecursiveGraphics()->Draw(surface, part.get());
    // Undoes the shift, so the next sibling starts from this widget's origin again.
    surface.OffsetOrigin(Core::C2DVector(-position.x, -position.y));
  }
}

bool CLightWidget::CRecursiveGraphics::HitTest(Core::C2DPoint const& point)
{
  m_owner.AssertGUIThread();
  Graphics::I2DGraphics* graphics = m_owner.GetGraphics();
  if (graphics != nullptr && graphics->HitTest(point))
    return true;
  // One hit anywhere in the subtree is enough, so the order of the children does not matter. Point
  // (35, 15) is tested as (5, 5) in a child at (30, 10).
  for (Core::TOwnership<ILightWidget>* holder : m_owner.m_children) {
    ILightWidget& child = *holder->Get();
    const Core::C2DPoint position = child.GetPosition();
    if (child.GetRecursiveGraphics()->HitTest(Core::C2DPoint(point.x - position.x, point.y - position.y)))
      return true;
  }
  return false;
}

// ---- input entry points

void CLightWidget::CLightMouseTarget::ButtonDown(IMouseEvent const& event,
                                                 void (IMouseTarget::*handler)(IMouseEvent const&))
{
  // A press shows that the pointer is over the widget, even if no enter event came before. The
  // handler runs before the focus moves, and it has to leave the widget alive because m_owner is
  // used after it.
  m_mouseOver = true;
  m_owner.UpdateVisualState();
  m_route(handler, event);
  m_owner.SetFocus(true);
}

bool CLightWidget::CLightMouseTarget::IsHostWindowActive()
{
  IWidget* host = m_owner.GetHost();
  if (host == nullptr)
    return false;
  // Climbs from the host to the first window that is not a child. GetActiveWindow answers for the
  // calling thread only, so nothing matches while another application is active.
  HWND window = host->GetHandle();
  while (window != nullptr && (::GetWindowLongA(window, GWL_STYLE) & WS_CHILD) != 0)
    window = ::GetParent(window);
  return window != nullptr && window == ::GetActiveWindow();
}

void CLightWidget::CLightMouseTarget::OnLeftButtonDown(IMouseEvent const& event)
{
  ButtonDown(event, &IMouseTarget::OnLeftButtonDown);
}

void CLightWidget::CLightMouseTarget::OnRightButtonDown(IMouseEvent const& event)
{
  ButtonDown(event, &IMouseTarget::OnRightButtonDown);
}

void CLightWidget::CLightMouseTarget::OnMouseEnter(IMouseEvent const& event)
{
  m_mouseOver = true;
  m_owner.UpdateVisualState();
  m_route(&IMouseTarget::OnMouseEnter, event);
  // Listeners hear of the change after the state and the routed handler. Auto focus comes last
  // and, unlike a press, needs the host's window to be active.
  m_owner.m_mouseOverEvents.Notify();
  if (m_autoFocus && IsHostWindowActive())
    m_owner.SetFocus(true);
}

void CLightWidget::CLightMouseTarget::OnMouseHover(IMouseEvent const& event)
{
  m_mouseOver = true;
  m_owner.UpdateVisualState();
  m_route(&IMouseTarget::OnMouseHover, event);
  m_owner.m_hoverEvents.Notify(event.GetPosition());
}

void CLightWidget::CLightMouseTarget::OnMouseLeave(IMouseEvent const& event)
{
  m_mouseOver = false;
  m_owner.UpdateVisualState();
  m_route(&IMouseTarget::OnMouseLeave, event);
  m_owner.m_mouseOverEvents.Notify();
}

void CLightWidget::CLightKeyboardTarget::FocusChanged(IEvent const& event,
                                                      void (IKeyboardTarget::*handler)(IEvent const&))
{
  // The state comes from HasFocus, which asks the input manager, so it shows what the manager
  // holds when the event arrives, not which of the two events it is.
  m_owner.UpdateVisualState();
  m_route(handler, event);
  m_owner.m_focusEvents.Notify();
}

void CLightWidget::CLightKeyboardTarget::OnSetFocus(IEvent const& event)
{
  FocusChanged(event, &IKeyboardTarget::OnSetFocus);
}

void CLightWidget::CLightKeyboardTarget::OnKillFocus(IEvent const& event)
{
  FocusChanged(event, &IKeyboardTarget::OnKillFocus);
}

}  // namespace GUI
}  // namespace Orchid
