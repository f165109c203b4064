/*
 * Holds a cell's alignment, position, relative size and flex, and tells listeners when one of them
 * really changes. Each setter compares first, returns silently on an equal value, and otherwise
 * stores the new value before calling Notify, so a listener that reads back sees the new state.
 * Alignment and position carry a flag beside the value, which tells a default from a value that
 * was set.
 */
#include "Orchid/Layout/LayoutOptions.h"

namespace Orchid {
namespace Layout {

namespace {

// Two NaNs count as the same value, so that storing NaN twice notifies once.
bool SameFloat(float a, float b) { return a == b || (a != a && b != b); }

}  // namespace

// Width and height start at -1 because a negative fraction means no relative size; 0 would already
// count as one and shrink the cell to nothing.
CLayoutOptions::CLayoutOptions()
    : m_hAlign(Core::Align::kHCenter), m_vAlign(Core::Align::kVCenter), m_hPosition(0), m_vPosition(0),
      m_hPositionSet(false), m_vPositionSet(false), m_hAlignFromGroup(false), m_vAlignFromGroup(false), m_width(-1.0f),
      m_height(-1.0f), m_flex(0.0f), m_events(this)
{
}

CLayoutOptions::CLayoutOptions(CLayoutOptions const& other)
    : ILayoutOptions(), m_hAlign(other.m_hAlign), m_vAlign(other.m_vAlign), m_hPosition(other.m_hPosition),
      m_vPosition(other.m_vPosition), m_hPositionSet(other.m_hPositionSet), m_vPositionSet(other.m_vPositionSet),
      m_hAlignFromGroup(other.m_hAlignFromGroup), m_vAlignFromGroup(other.m_vAlignFromGroup), m_width(other.m_width),
      m_height(other.m_height), m_flex(other.m_flex), m_events(this)
{
}

CLayoutOptions& CLayoutOptions::operator=(CLayoutOptions const& other)
{
  if (this == &other || SameValues(other))
    return *this;
  m_hAlign = other.m_hAlign;
  m_vAlign = other.m_vAlign;
  m_hPosition = other.m_hPosition;
  m_vPosition = other.m_vPosition;
  m_hPositionSet = other.m_hPositionSet;
  m_vPositionSet = other.m_vPositionSet;
  m_hAlignFromGroup = other.m_hAlignFromGroup;
  m_vAlignFromGroup = other.m_vAlignFromGroup;
  m_width = other.m_width;
  m_height = other.m_height;
  m_flex = other.m_flex;
  // One notification covers the whole assignment, sent after the last field is stored, so
  // listeners never see a half-copied state.
  m_events.Notify();
  return *this;
}

bool CLayoutOptions::SameValues(CLayoutOptions const& other) const
{
  // The flags count as values too: a position of 0 that was set differs from the default 0.
  return m_hAlign == other.m_hAlign && m_vAlign == other.m_vAlign && m_hPosition == other.m_hPosition &&
         m_vPosition == other.m_vPosition && m_hPositionSet == other.m_hPositionSet &&
         m_vPositionSet == other.m_vPositionSet && m_hAlignFromGroup == other.m_hAlignFromGroup &&
         m_vAlignFromGroup == other.m_vAlignFromGroup && SameFloat(m_width, other.m_width) &&
         SameFloat(m_height, other.m_height) && SameFloat(m_flex, other.m_flex);
}

void CLayoutOptions::FollowGroupAlignment()
{
  if (m_hAlignFromGroup && m_vAlignFromGroup)
    return;
  m_hAlignFromGroup = true;
  m_vAlignFromGroup = true;
  m_events.Notify();
}

void CLayoutOptions::SetVAlign(int align)
{
  // The flag belongs to the test: while the cell follows its group, setting the alignment it
  // already stores still ends the following and notifies.
  if (align == m_vAlign && !m_vAlignFromGroup)
    return;
  m_vAlign = static_cast<Core::Align::EVAlign>(align);
  m_vAlignFromGroup = false;
  m_events.Notify();
}

void CLayoutOptions::SetHAlign(int align)
{
  if (align == m_hAlign && !m_hAlignFromGroup)
    return;
  m_hAlign = static_cast<Core::Align::EHAlign>(align);
  m_hAlignFromGroup = false;
  m_events.Notify();
}

void CLayoutOptions::SetHPosition(int position)
{
  // On a fresh object SetHPosition(0) gets past this test although 0 is stored, because no
  // position has been set yet; a second call with 0 returns here.
  if (m_hPositionSet && position == m_hPosition)
    return;
  m_hPosition = position;
  m_hPositionSet = true;
  m_events.Notify();
}

void CLayoutOptions::SetVPosition(int position)
{
  if (m_vPositionSet && position == m_vPosition)
    return;
  m_vPosition = position;
  m_vPositionSet = true;
  m_events.Notify();
}

void CLayoutOptions::SetWidth(float fraction)
{
  if (SameFloat(fraction, m_width))
    return;
  m_width = fraction;
  m_events.Notify();
}

void CLayoutOptions::SetHeight(float fraction)
{
  if (SameFloat(fraction, m_height))
    return;
  m_height = fraction;
  m_events.Notify();
}

void CLayoutOptions::SetFlex(float flex)
{
  if (SameFloat(flex, m_flex))
    return;
  m_flex = flex;
  m_events.Notify();
}

}  // namespace Layout
}  // namespace Orchid
