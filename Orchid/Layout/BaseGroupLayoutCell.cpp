/*
 * Turns a group's margins, alignment and size settings into its own size, and supplies the axis
 * arithmetic for measuring and placing children. A setter that changes a value ends in Update,
 * which marks the group dirty and, while layout is enabled, runs ComputeLayout. That calls the
 * derived class's Measure, which must leave its result in m_contentWidth and m_contentHeight, and
 * then picks content or explicit size per axis. A change in a child's stored options reaches the
 * same Update through m_updateCommand.
 */
#include "Orchid/Layout/BaseGroupLayoutCell.h"

#include "Orchid/Layout/LayoutArithmetic.h"

namespace Orchid {
namespace Layout {

CBaseGroupLayoutCell::CBaseGroupLayoutCell(int hMargin, int vMargin, int explicitWidth, int explicitHeight)
    : m_contentWidth(0), m_contentHeight(0), m_updateCommand(this, &CBaseGroupLayoutCell::Update), m_hMargin(hMargin),
      m_vMargin(vMargin), m_explicitWidth(explicitWidth), m_explicitHeight(explicitHeight),
      m_internalHAlign(Core::Align::kLeft), m_internalVAlign(Core::Align::kTop), m_autoWidth(true), m_autoHeight(true)
{
}

void CBaseGroupLayoutCell::ComputeLayout()
{
  if (!IsDirty())
    return;
  Measure(true);
  Core::C2DSize const size(m_autoWidth ? m_contentWidth : m_explicitWidth,
                           m_autoHeight ? m_contentHeight : m_explicitHeight);
  SetSize(size);
  // SetSize marks the cell dirty again when it changes the size, so the flag has to be cleared
  // last.
  ClearDirty();
}

void CBaseGroupLayoutCell::SetAutoWidth(bool automatic)
{
  if (automatic == m_autoWidth)
    return;
  m_autoWidth = automatic;
  Update();
}

void CBaseGroupLayoutCell::SetAutoHeight(bool automatic)
{
  if (automatic == m_autoHeight)
    return;
  m_autoHeight = automatic;
  Update();
}

void CBaseGroupLayoutCell::SetAutoSize(bool automatic)
{
  if (automatic == m_autoWidth && automatic == m_autoHeight)
    return;
  m_autoWidth = automatic;
  m_autoHeight = automatic;
  Update();
}

void CBaseGroupLayoutCell::SetExplicitSize(Core::C2DSize const& size)
{
  if (size.width == m_explicitWidth && size.height == m_explicitHeight)
    return;
  m_explicitWidth = size.width;
  m_explicitHeight = size.height;
  Update();
}

void CBaseGroupLayoutCell::SetInternalAlign(Core::Align::EHAlign h, Core::Align::EVAlign v)
{
  if (h == m_internalHAlign && v == m_internalVAlign)
    return;
  m_internalHAlign = h;
  m_internalVAlign = v;
  Update();
}

void CBaseGroupLayoutCell::SetInternalHAlign(int align)
{
  if (align == m_internalHAlign)
    return;
  m_internalHAlign = static_cast<Core::Align::EHAlign>(align);
  Update();
}

void CBaseGroupLayoutCell::SetInternalVAlign(int align)
{
  if (align == m_internalVAlign)
    return;
  m_internalVAlign = static_cast<Core::Align::EVAlign>(align);
  Update();
}

void CBaseGroupLayoutCell::SetHMargin(int margin)
{
  if (margin == m_hMargin)
    return;
  m_hMargin = margin;
  Update();
}

void CBaseGroupLayoutCell::SetVMargin(int margin)
{
  if (margin == m_vMargin)
    return;
  m_vMargin = margin;
  Update();
}

Core::C2DSize CBaseGroupLayoutCell::MeasureChild(CCellEntry& entry, bool recompute)
{
  if (recompute)
    entry.child->ComputeLayout();
  Core::C2DSize size = entry.child->GetSize();
  // A relative dimension depends on the group's size, which may itself come from this measurement,
  // so it counts as 0 here. Without recompute, the size already given to the child counts in full.
  if (recompute) {
    if (entry.options.HasRelativeWidth())
      size.width = 0;
    if (entry.options.HasRelativeHeight())
      size.height = 0;
  }
  return size;
}

// The content size includes both margins, so the free space can simply be added. Corner 10, margin
// 5, outer 200 and content 150 centred give 15 + 50 / 2 = 40. Content larger than outer gives
// negative free space and moves the start back.
int CBaseGroupLayoutCell::ContentStart(int corner, int margin, int align, int outer, int content)
{
  std::int64_t start = std::int64_t(corner) + margin;
  if (outer != content) {
    std::int64_t const free = std::int64_t(outer) - content;
    if (align == 1)
      start += free / 2;
    else if (align == 2)
      start += free;
  }
  return Arithmetic::Saturate(start);
}

// With corner 10, margin 5, outer 100 and extent 30, the results are 15 (near), 45 (centred) and
// 75 (far).
int CBaseGroupLayoutCell::AlignedPosition(int corner, int margin, int align, int outer, int extent)
{
  switch (align) {
  case 0: return Arithmetic::Add(corner, margin);
  case 1: return Arithmetic::Saturate(corner + (std::int64_t(outer) - extent) / 2);
  case 2: return Arithmetic::Saturate(std::int64_t(corner) + outer - margin - extent);
  default: return 0;
  }
}

void CBaseGroupLayoutCell::ListenTo(CLayoutOptions& options)
{
  options.GetEventProvider().AddListener(&m_updateCommand);
}

void CBaseGroupLayoutCell::StopListening(CLayoutOptions& options)
{
  options.GetEventProvider().RemoveListener(&m_updateCommand);
}

}  // namespace Layout
}  // namespace Orchid
