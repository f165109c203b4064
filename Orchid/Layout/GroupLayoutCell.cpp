/*
 * Keeps an ordered list of children and lays them out in two passes. Measure derives the content
 * size from the children's natural sizes. ArrangeCells then hands out relative sizes and flex
 * within the group's final size, measures again when that resized a child, and lets Place give
 * each child its origin. Measuring and placing must follow the same rules for spacing, margins,
 * explicit positions and hidden children, or the aligned block would not match its measured size.
 * New children go in before m_insertion, which must be reset whenever its list node may be erased.
 */
#include "Orchid/Layout/GroupLayoutCell.h"

#include "Orchid/Layout/LayoutArithmetic.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace Orchid {
namespace Layout {

using Arithmetic::Add;
using Arithmetic::Saturate;

CGroupLayoutCell::CGroupLayoutCell(int width, int height, int hMargin, int vMargin, int spacing, ELayoutType layoutType)
    : CBaseGroupLayoutCell(hMargin, vMargin, width, height), m_insertion(m_entries.end()), m_spacing(spacing),
      m_layoutType(layoutType)
{
}

CGroupLayoutCell::~CGroupLayoutCell()
{
  // The group's listener has to leave the options before the entries that hold them are destroyed.
  // Unlike Clear, this neither clears the children nor starts a layout.
  for (CCellEntry& entry : m_entries) {
    StopListening(entry.options);
    if (entry.OwnsChild())
      delete entry.child;
  }
  m_entries.clear();
}

void CGroupLayoutCell::Clear()
{
  for (CCellEntry& entry : m_entries) {
    StopListening(entry.options);
    entry.child->Clear();
    if (entry.OwnsChild())
      delete entry.child;
  }
  m_entries.clear();
  // The insertion point may have referred to an erased node. It is reset before Update, so that
  // the group is consistent when a layout runs.
  m_insertion = m_entries.end();
  Update();
}

void CGroupLayoutCell::SetLayoutEnabled(bool enabled)
{
  for (CCellEntry& entry : m_entries)
    entry.child->SetLayoutEnabled(enabled);
  // While the group is still disabled, updates of its children merely mark it dirty; this call
  // then turns them into a single layout of the group.
  CLayoutCell::SetLayoutEnabled(enabled);
}

ILayoutOptions* CGroupLayoutCell::AddCell(ILayoutCell* cell, CLayoutOptions const& options, int ownership)
{
  if (!cell)
    return nullptr;
  // The new entry goes in front of m_insertion, which stays where it is, so successive calls keep
  // their order: with A, B and the point after A, adding X and then Y gives A, X, Y, B. List nodes
  // do not move, so the returned options stay valid until the entry is removed.
  Entries::iterator const entry = m_entries.emplace(m_insertion, cell, options, ownership);
  cell->SetParent(this);
  Update();
  ListenTo(entry->options);
  return &entry->options;
}

bool CGroupLayoutCell::RemoveCell(ILayoutCell* cell, bool destroy)
{
  Entries::iterator entry = m_entries.begin();
  while (entry != m_entries.end() && entry->child != cell)
    ++entry;
  if (entry == m_entries.end()) {
    m_insertion = m_entries.end();
    return false;
  }
  StopListening(entry->options);
  if (entry->OwnsChild() && destroy)
    delete entry->child;
  m_entries.erase(entry);
  // The insertion point may have been the erased node, so it has to be replaced before anything
  // reads it.
  m_insertion = m_entries.end();
  Update();
  return true;
}

void CGroupLayoutCell::FindCell(ILayoutCell* cell)
{
  if (cell == GetCurrentCell())
    return;
  if (!cell) {
    m_insertion = m_entries.begin();
    return;
  }
  Entries::iterator entry = m_entries.begin();
  while (entry != m_entries.end() && entry->child != cell)
    ++entry;
  // An insertion point just after the cell is the iterator of its successor; for the last child
  // that is end().
  m_insertion = entry == m_entries.end() ? entry : std::next(entry);
}

ILayoutCell* CGroupLayoutCell::GetCurrentCell()
{
  // This also covers the empty list, where begin() equals end(); stepping back from there would be
  // undefined.
  if (m_insertion == m_entries.begin())
    return nullptr;
  return std::prev(m_insertion)->child;
}

void CGroupLayoutCell::SetLayoutType(ELayoutType layoutType)
{
  if (layoutType == m_layoutType)
    return;
  m_layoutType = layoutType;
  Update();
}

void CGroupLayoutCell::SetSpacing(int spacing)
{
  if (spacing == m_spacing)
    return;
  m_spacing = spacing;
  Update();
}

void CGroupLayoutCell::Measure(bool recompute)
{
  switch (m_layoutType) {
  case kHorizontal: MeasureRow(recompute); break;
  case kVertical: MeasureColumn(recompute); break;
  case kStack: MeasureStack(recompute); break;
  // For a type other than these three, the content is one margin per axis and the children are not
  // measured.
  default:
    m_contentWidth = GetHMargin();
    m_contentHeight = GetVMargin();
    break;
  }
}

// Along the main axis the children follow one another (an explicit position restarts the run
// there); across it the content is the largest child with its margins.
void CGroupLayoutCell::MeasureRow(bool recompute)
{
  // With margin 5, spacing 3 and children 20 and 30 wide, width runs 5, 28, 61; dropping the last
  // spacing gives 58 and the far margin 63. If the second child has explicit position 100, it ends
  // at 130 and the content is 135 wide. Explicit positions count from the group's corner, so the
  // near margin is not added to them.
  std::int64_t const hMargin = GetHMargin();
  std::int64_t const vMargin = GetVMargin();
  std::int64_t width = hMargin;
  std::int64_t height = 0;
  bool any = false;
  for (CCellEntry& entry : m_entries) {
    if (!entry.child->GetVisibleFlag())
      continue;
    Core::C2DSize const size = MeasureChild(entry, recompute);
    width =
        entry.options.IsHPositionSet() ? entry.options.GetHPosition() + std::int64_t(size.width) : width + size.width;
    // Saturating at every step keeps the running sum within int range, however many children
    // follow.
    width = Saturate(width + m_spacing);
    std::int64_t const across = entry.options.IsVPositionSet()
                                    ? entry.options.GetVPosition() + std::int64_t(size.height) + vMargin
                                    : size.height + 2 * vMargin;
    height = std::max(height, across);
    any = true;
  }
  // Each visible child added a spacing after itself, so one is surplus. Without visible children
  // there is none to take off, and the content is two margins wide and 0 high.
  if (any)
    width -= m_spacing;
  m_contentWidth = Saturate(width + hMargin);
  m_contentHeight = Saturate(height);
}

// The mirror of MeasureRow with the axes exchanged: spacing adds up in the height, and the width
// is that of the widest child. A rule changed in one must be changed in the other and in Place.
void CGroupLayoutCell::MeasureColumn(bool recompute)
{
  std::int64_t const hMargin = GetHMargin();
  std::int64_t const vMargin = GetVMargin();
  std::int64_t height = vMargin;
  std::int64_t width = 0;
  bool any = false;
  for (CCellEntry& entry : m_entries) {
    if (!entry.child->GetVisibleFlag())
      continue;
    Core::C2DSize const size = MeasureChild(entry, recompute);
    height = entry.options.IsVPositionSet() ? entry.options.GetVPosition() + std::int64_t(size.height)
                                            : height + size.height;
    height = Saturate(height + m_spacing);
    std::int64_t const across = entry.options.IsHPositionSet()
                                    ? entry.options.GetHPosition() + std::int64_t(size.width) + hMargin
                                    : size.width + 2 * hMargin;
    width = std::max(width, across);
    any = true;
  }
  if (any)
    height -= m_spacing;
  m_contentHeight = Saturate(height + vMargin);
  m_contentWidth = Saturate(width);
}

// Layers overlap, so both axes take the largest extent and spacing plays no part. Without visible
// children the content is 0 by 0, without margins.
void CGroupLayoutCell::MeasureStack(bool recompute)
{
  std::int64_t const hMargin = GetHMargin();
  std::int64_t const vMargin = GetVMargin();
  std::int64_t width = 0;
  std::int64_t height = 0;
  for (CCellEntry& entry : m_entries) {
    if (!entry.child->GetVisibleFlag())
      continue;
    Core::C2DSize const size = MeasureChild(entry, recompute);
    width = std::max(width, entry.options.IsHPositionSet()
                                ? entry.options.GetHPosition() + std::int64_t(size.width) + hMargin
                                : size.width + 2 * hMargin);
    height = std::max(height, entry.options.IsVPositionSet()
                                  ? entry.options.GetVPosition() + std::int64_t(size.height) + vMargin
                                  : size.height + 2 * vMargin);
  }
  m_contentWidth = Saturate(width);
  m_contentHeight = Saturate(height);
}

bool CGroupLayoutCell::ApplyRelativeSizes(int width, int height, float& flexTotal)
{
  // Fractions apply to the group's size less both margins: 0.5 of a group 200 wide with margin 10
  // is 90. Spacing is not deducted, so two such children in a row with spacing 4 need 204.
  float const innerWidth = static_cast<float>(std::int64_t(width) - 2 * std::int64_t(GetHMargin()));
  float const innerHeight = static_cast<float>(std::int64_t(height) - 2 * std::int64_t(GetVMargin()));
  bool changed = false;
  flexTotal = 0.0f;
  for (CCellEntry& entry : m_entries) {
    if (!entry.child->GetVisibleFlag())
      continue;
    Core::C2DSize const before = entry.child->GetSize();
    Core::C2DSize size = before;
    if (entry.options.HasRelativeWidth())
      size.width = Arithmetic::Truncate(innerWidth * entry.options.GetWidth());
    if (entry.options.HasRelativeHeight())
      size.height = Arithmetic::Truncate(innerHeight * entry.options.GetHeight());
    if (size != before) {
      entry.child->SetSize(size);
      changed = true;
    }
    flexTotal += entry.options.GetFlex();
  }
  return changed;
}

// Shares the free space (negative when the content is too large) by flex factor, carrying the
// rounding error from child to child so that the shares add up to the free space.
bool CGroupLayoutCell::ApplyFlex(int width, int height, float flexTotal)
{
  bool const horizontal = m_layoutType == kHorizontal;
  int const outer = horizontal ? width : height;
  int const content = horizontal ? m_contentWidth : m_contentHeight;
  // Without a flex sum there is nothing to divide by, and a non-finite sum would spoil every
  // share.
  if (flexTotal == 0.0f || outer == content || !std::isfinite(flexTotal))
    return false;
  float const unit = static_cast<float>(std::int64_t(outer) - content) / flexTotal;
  if (!std::isfinite(unit))
    return false;
  bool changed = false;
  float carry = 0.0f;
  for (CCellEntry& entry : m_entries) {
    float const flex = entry.options.GetFlex();
    if (!entry.child->GetVisibleFlag() || flex == 0.0f || !std::isfinite(flex))
      continue;
    // Free space 10 over three children of flex 1 gives shares 3.33, 3.67 and 3.0 with the carry
    // included, rounded to 3, 4 and 3, which add up to 10. Rounding each share alone would give 9.
    float const share = flex * unit + carry;
    // Truncate cuts toward zero, so the half is added away from zero; shrinking then rounds like
    // growing, and -3.67 becomes -4.
    int const rounded = Arithmetic::Truncate(share >= 0.0f ? share + 0.5f : share - 0.5f);
    carry = share - static_cast<float>(rounded);
    Core::C2DSize size = entry.child->GetSize();
    int& dimension = horizontal ? size.width : size.height;
    int const grown = Add(dimension, rounded);
    if (grown == dimension)
      continue;
    dimension = grown;
    entry.child->SetSize(size);
    changed = true;
  }
  return changed;
}

void CGroupLayoutCell::Place(int x, int y, int width, int height)
{
  int const hMargin = GetHMargin();
  int const vMargin = GetVMargin();
  auto hAlign = [this](CLayoutOptions const& options) {
    return options.FollowsGroupHAlign() ? GetInternalHAlign() : options.GetHAlign();
  };
  auto vAlign = [this](CLayoutOptions const& options) {
    return options.FollowsGroupVAlign() ? GetInternalVAlign() : options.GetVAlign();
  };
  // Each layer is aligned on its own within the whole group, and hidden children are positioned
  // too.
  if (m_layoutType == kStack) {
    for (CCellEntry& entry : m_entries) {
      Core::C2DSize const size = entry.child->GetSize();
      CLayoutOptions const& options = entry.options;
      int const cx = options.IsHPositionSet() ? Add(x, options.GetHPosition())
                                              : AlignedPosition(x, hMargin, hAlign(options), width, size.width);
      int const cy = options.IsVPositionSet() ? Add(y, options.GetVPosition())
                                              : AlignedPosition(y, vMargin, vAlign(options), height, size.height);
      entry.child->ArrangeCells(Core::C2DVector(cx, cy));
    }
    return;
  }
  if (m_layoutType != kHorizontal && m_layoutType != kVertical)
    return;
  bool const horizontal = m_layoutType == kHorizontal;
  // On the main axis the internal alignment moves the whole run of children; a child's own
  // alignment there is not consulted, just the one across.
  int cursor = horizontal ? ContentStart(x, hMargin, GetInternalHAlign(), width, m_contentWidth)
                          : ContentStart(y, vMargin, GetInternalVAlign(), height, m_contentHeight);
  for (CCellEntry& entry : m_entries) {
    if (!entry.child->GetVisibleFlag()) {
      // Hidden children get a zero origin and leave the cursor alone, as they added nothing to the
      // measured content.
      entry.child->ArrangeCells(Core::C2DVector(0, 0));
      continue;
    }
    Core::C2DSize const size = entry.child->GetSize();
    CLayoutOptions const& options = entry.options;
    int cx;
    int cy;
    if (horizontal) {
      cx = options.IsHPositionSet() ? Add(x, options.GetHPosition()) : cursor;
      cy = options.IsVPositionSet() ? Add(y, options.GetVPosition())
                                    : AlignedPosition(y, vMargin, vAlign(options), height, size.height);
      // The cursor continues from where the child was actually put, so an explicit position also
      // moves the children after it, as in MeasureRow.
      cursor = Saturate(std::int64_t(cx) + size.width + m_spacing);
    } else {
      cy = options.IsVPositionSet() ? Add(y, options.GetVPosition()) : cursor;
      cx = options.IsHPositionSet() ? Add(x, options.GetHPosition())
                                    : AlignedPosition(x, hMargin, hAlign(options), width, size.width);
      cursor = Saturate(std::int64_t(cy) + size.height + m_spacing);
    }
    entry.child->ArrangeCells(Core::C2DVector(cx, cy));
  }
}

void CGroupLayoutCell::ArrangeCells(Core::C2DVector const& origin)
{
  SetOrigin(origin);
  Core::C2DVector const corner = GetCorner();
  Core::C2DSize const size = GetSize();
  float flexTotal = 0.0f;
  // Relative sizes come before flex because flex shares what they leave. In a row 200 wide with
  // margin 10 and no spacing, a child of fraction 0.5 becomes 90; with a 40 wide flex child the
  // content is 150, and the flex child gains the remaining 50. Measure(true) would count the
  // relative width as 0 again and recompute the children's own sizes.
  if (ApplyRelativeSizes(size.width, size.height, flexTotal))
    Measure(false);
  // A stack has no main axis along which free space could be shared.
  if ((m_layoutType == kHorizontal || m_layoutType == kVertical) && ApplyFlex(size.width, size.height, flexTotal))
    Measure(false);
  Place(corner.x, corner.y, size.width, size.height);
}

}  // namespace Layout
}  // namespace Orchid
