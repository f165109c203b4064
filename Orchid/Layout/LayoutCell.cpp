/*
 * Holds the state common to cells (size, position, origin, visibility, fixed dimensions) and
 * decides how far a change travels through the tree. Update recomputes the cell and climbs to the
 * parent when the size changed or a climb is forced; otherwise it re-arranges the cell in place.
 * While layout is disabled, changes just leave the cell dirty, and SetLayoutEnabled catches up
 * later.
 */
#include "Orchid/Layout/LayoutCell.h"

#include "Orchid/Layout/IGroupLayoutCell.h"
#include "Orchid/Layout/LayoutArithmetic.h"

namespace Orchid {
namespace Layout {

CLayoutCell::CLayoutCell()
    : Core::CEventProvider(this), m_parent(nullptr), m_layoutEnabled(false), m_visible(true),
      m_forceParentUpdate(false), m_fixedWidth(false), m_fixedHeight(false)
{
  SetDirty();
}

Core::C2DVector CLayoutCell::GetCorner() const
{
  return Core::C2DVector(Arithmetic::Add(m_origin.x, m_position.x), Arithmetic::Add(m_origin.y, m_position.y));
}

// Does not call Update, so a group can resize its children while arranging them without a climb
// back into itself.
void CLayoutCell::SetSize(Core::C2DSize const& size)
{
  if (size == m_size)
    return;
  if (!m_fixedHeight)
    m_size.height = size.height;
  if (!m_fixedWidth)
    m_size.width = size.width;
  if (m_fixedWidth && m_fixedHeight)
    return;
  SetDirty();
  Notify();
}

void CLayoutCell::Layout() { LayoutAt(m_origin); }

void CLayoutCell::LayoutAt(Core::C2DVector const& origin)
{
  ComputeLayout();
  ArrangeCells(origin);
}

void CLayoutCell::Detach()
{
  if (!m_parent)
    return;
  // The cell is used again after this call, so the group must not delete it.
  m_parent->RemoveCell(this, false);
  m_parent = nullptr;
}

void CLayoutCell::SetVisible(bool visible)
{
  if (visible == m_visible)
    return;
  m_visible = visible;
  // Hiding or showing need not change the cell's own size, yet the siblings must move, so the
  // climb is forced.
  m_forceParentUpdate = true;
  Update();
}

bool CLayoutCell::IsVisible() const { return m_visible && (!m_parent || m_parent->IsVisible()); }

void CLayoutCell::SetLayoutEnabled(bool enabled)
{
  m_layoutEnabled = enabled;
  if (enabled && IsDirty())
    Update();
}

void CLayoutCell::Update()
{
  SetDirty();
  // Returning here keeps m_forceParentUpdate set, so a visibility change made while disabled still
  // reaches the parent once layout is enabled.
  if (!m_layoutEnabled)
    return;
  Core::C2DSize const before = m_size;
  ComputeLayout();
  if (m_parent && (m_forceParentUpdate || m_size != before))
    m_parent->Update();
  else
    ArrangeCells(m_origin);
  m_forceParentUpdate = false;
}

// The fixed size is already stored, so nothing is recomputed here and the parent is updated
// without comparing sizes.
void CLayoutCell::SizeChanged()
{
  SetDirty();
  Notify();
  if (!m_layoutEnabled)
    return;
  if (m_parent)
    m_parent->Update();
  else
    ArrangeCells(m_origin);
}

void CLayoutCell::SetFixedSize(Core::C2DSize const& size)
{
  m_fixedWidth = true;
  m_fixedHeight = true;
  if (size == m_size)
    return;
  m_size = size;
  SizeChanged();
}

void CLayoutCell::SetFixedHeight(Core::C2DSize const& size)
{
  m_fixedHeight = true;
  if (size.height == m_size.height)
    return;
  m_size.height = size.height;
  SizeChanged();
}

void CLayoutCell::SetFixedWidth(Core::C2DSize const& size)
{
  m_fixedWidth = true;
  if (size.width == m_size.width)
    return;
  m_size.width = size.width;
  SizeChanged();
}

void CLayoutCell::SetPosition(Core::C2DVector const& position)
{
  if (position == m_position)
    return;
  m_position = position;
  // A new position leaves the size as it is, so arranging again suffices; this happens even while
  // layout is disabled.
  ArrangeCells(m_origin);
}

}  // namespace Layout
}  // namespace Orchid
