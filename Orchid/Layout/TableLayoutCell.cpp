/*
 * Arranges cells in rows and columns in two steps: Measure works out column widths, row heights
 * and the content size, and ArrangeCells resolves relative sizes against the table's real size,
 * measures again if needed and places the cells. Two insertion points are shared by the editing
 * methods: m_rowInsertion stands just after the current row and m_cellInsertion just after the
 * current cell. The cell point has a meaning only while there is a current row, so CurrentRow is
 * checked before it is used. Changes to the structure end in Update, which lays out again or just
 * marks the table dirty.
 */
#include "Orchid/Layout/TableLayoutCell.h"

#include "Orchid/Layout/LayoutArithmetic.h"

#include <algorithm>
#include <cstdint>

namespace Orchid {
namespace Layout {

using Arithmetic::Saturate;

CTableLayoutCell::CRow::CRow(CRowSpec const& spec, CTableLayoutCell* table)
    : m_heightOption(spec.heightOption), m_fixedHeight(spec.fixedHeight), m_cellCount(0), m_table(table)
{
}

CTableLayoutCell::CRow::~CRow()
{
  for (CCellEntry& entry : m_entries)
    if (entry.OwnsChild())
      delete entry.child;
}

// The table deletes this row inside the call, so the row must not be touched afterwards.
void CTableLayoutCell::CRow::Remove() { m_table->RemoveRow(this); }

// m_rowInsertion is taken from m_rows and relies on m_rows being declared before it.
// m_cellInsertion stays unset until a row becomes current.
CTableLayoutCell::CTableLayoutCell(int hMargin, int vMargin, int hSpacing, int vSpacing)
    : CBaseGroupLayoutCell(hMargin, vMargin, 0, 0), m_hSpacing(hSpacing), m_vSpacing(vSpacing), m_columnCount(0),
      m_rowCount(0), m_rowInsertion(m_rows.end())
{
}

CTableLayoutCell::~CTableLayoutCell()
{
  // Layout goes off first so that the Update inside Clear does not lay out a table being
  // destroyed. This call reaches each child, so children the table does not own must still be
  // alive here.
  SetLayoutEnabled(false);
  Clear();
}

CTableLayoutCell::CRow* CTableLayoutCell::CurrentRow() const
{
  if (m_rowInsertion == m_rows.begin())
    return nullptr;
  return *std::prev(Rows::const_iterator(m_rowInsertion));
}

ITableLayoutRow* CTableLayoutCell::GetCurrentRow() { return CurrentRow(); }

// Makes the last row current, with new cells going after its last one. In an empty table the cell
// insertion point is left alone, since there is no row for it to point into.
void CTableLayoutCell::MoveInsertionToEnd()
{
  m_rowInsertion = m_rows.end();
  if (CRow* row = CurrentRow())
    m_cellInsertion = row->m_entries.end();
}

// Counts hidden cells as well, because m_cellCount does not look at visibility.
void CTableLayoutCell::RecountColumns()
{
  int count = 0;
  for (CRow const* row : m_rows)
    count = std::max(count, row->m_cellCount);
  m_columnCount = count;
}

ITableLayoutRow* CTableLayoutCell::AddRow(CRowSpec const& spec)
{
  CRow* const row = new CRow(spec, this);
  // The insertion point moves past the new row, so that row becomes current and further rows
  // follow it in order. With rows A and B and A current, adding C gives A, C, B; with no current
  // row, C goes first.
  m_rowInsertion = std::next(m_rows.insert(m_rowInsertion, row));
  m_cellInsertion = row->m_entries.end();
  ++m_rowCount;
  Update();
  return row;
}

void CTableLayoutCell::RemoveRow(ITableLayoutRow* row)
{
  Rows::iterator found = m_rows.begin();
  while (found != m_rows.end() && *found != row)
    ++found;
  if (found == m_rows.end()) {
    // A null or foreign row removes nothing, yet the last row still becomes current.
    MoveInsertionToEnd();
    return;
  }
  CRow* const removed = *found;
  m_rows.erase(found);
  // The insertion points may refer to the erased row or its cells, so they are reset before
  // anything reads them and before the row is deleted.
  MoveInsertionToEnd();
  --m_rowCount;
  // Only a row as wide as the table can lower the column count: with rows of 3 and 2 cells,
  // removing the shorter keeps 3, removing the longer recounts to 2.
  if (removed->m_cellCount >= m_columnCount)
    RecountColumns();
  delete removed;
  Update();
}

void CTableLayoutCell::SetCurrentRow(ITableLayoutRow* row)
{
  if (row == GetCurrentRow())
    return;
  Rows::iterator found = m_rows.begin();
  while (row && found != m_rows.end() && *found != row)
    ++found;
  // An insertion point at the beginning has no row before it, which is how "no current row" is
  // expressed.
  m_rowInsertion = (!row || found == m_rows.end()) ? m_rows.begin() : std::next(found);
  if (CRow* current = CurrentRow())
    m_cellInsertion = current->m_entries.end();
}

void CTableLayoutCell::Clear()
{
  for (CRow* row : m_rows)
    delete row;
  m_rows.clear();
  // In an empty list the end is also the beginning, so CurrentRow gives null and the stale cell
  // insertion point goes unread until AddRow sets it.
  m_rowInsertion = m_rows.end();
  m_columnCount = 0;
  m_rowCount = 0;
  m_columnWidths.clear();
  m_rowHeights.clear();
  Update();
}

void CTableLayoutCell::SetLayoutEnabled(bool enabled)
{
  CLayoutCell::SetLayoutEnabled(enabled);
  for (CRow* row : m_rows)
    for (CCellEntry& entry : row->m_entries)
      entry.child->SetLayoutEnabled(enabled);
}

ILayoutOptions* CTableLayoutCell::AddCell(ILayoutCell* cell, CLayoutOptions const& options, int ownership)
{
  CRow* const row = CurrentRow();
  // Nothing is stored on this path, so ownership of the cell stays with the caller.
  if (!cell || !row)
    return nullptr;
  // The insertion point keeps its place behind the new entry, so successive cells stay in order:
  // in a row A, B with A current, adding C and D gives A, C, D, B.
  CRow::Entries::iterator const entry = row->m_entries.emplace(m_cellInsertion, cell, options, ownership);
  cell->SetParent(this);
  ++row->m_cellCount;
  m_columnCount = std::max(m_columnCount, row->m_cellCount);
  Update();
  ListenTo(entry->options);
  // List entries do not move, so this pointer holds until the cell or its row is removed.
  return &entry->options;
}

bool CTableLayoutCell::RemoveCell(ILayoutCell* cell, bool destroy)
{
  for (CRow* row : m_rows) {
    for (CRow::Entries::iterator entry = row->m_entries.begin(); entry != row->m_entries.end(); ++entry) {
      if (entry->child != cell)
        continue;
      // The options live inside the entry, so listening has to stop before the entry is erased.
      StopListening(entry->options);
      // An owned cell removed with destroy false is not deleted here; it passes to the caller.
      if (entry->OwnsChild() && destroy)
        delete entry->child;
      bool const current = row == CurrentRow();
      row->m_entries.erase(entry);
      --row->m_cellCount;
      RecountColumns();
      // The cell insertion point may have been the erased entry; in other rows it cannot be, and
      // stays as it is.
      if (current)
        m_cellInsertion = row->m_entries.end();
      Update();
      return true;
    }
  }
  return false;
}

// Moves both insertion points so that the next AddCell follows the given cell. Null means before
// the first cell of the current row; a cell that is not found selects the end of the last row.
void CTableLayoutCell::FindCell(ILayoutCell* cell)
{
  if (cell == GetCurrentCell())
    return;
  if (!cell) {
    if (CRow* row = CurrentRow())
      m_cellInsertion = row->m_entries.begin();
    return;
  }
  for (Rows::iterator row = m_rows.begin(); row != m_rows.end(); ++row) {
    CRow::Entries& entries = (*row)->m_entries;
    for (CRow::Entries::iterator entry = entries.begin(); entry != entries.end(); ++entry) {
      if (entry->child == cell) {
        m_rowInsertion = std::next(row);
        m_cellInsertion = std::next(entry);
        return;
      }
    }
  }
  MoveInsertionToEnd();
}

ILayoutCell* CTableLayoutCell::GetCurrentCell()
{
  CRow* const row = CurrentRow();
  if (!row || m_cellInsertion == row->m_entries.begin())
    return nullptr;
  return std::prev(m_cellInsertion)->child;
}

// With recompute true, relative rows count as 0 high, since the table's height is not settled yet.
// With false, they keep the heights ArrangeCells has just stored, and those enter the content
// height.
void CTableLayoutCell::Measure(bool recompute)
{
  if (m_columnCount == 0)
    return;
  m_columnWidths.assign(static_cast<std::size_t>(m_columnCount), 0);
  // Heights are resized but not cleared, unlike the widths, because the second pass needs the
  // relative heights already in them.
  if (m_rowHeights.size() != m_rows.size())
    m_rowHeights.resize(m_rows.size());

  std::size_t i = 0;
  for (CRow* row : m_rows) {
    int& rowHeight = m_rowHeights[i++];
    if (IsAutoRow(*row))
      rowHeight = 0;
    std::size_t column = 0;
    for (CCellEntry& entry : row->m_entries) {
      // A hidden cell uses up no column: in a row A, B, C with B hidden, C is measured in column
      // 1. ArrangeCells must skip in the same way.
      if (!entry.child->GetVisibleFlag())
        continue;
      Core::C2DSize const size = MeasureChild(entry, recompute);
      if (column < m_columnWidths.size())
        m_columnWidths[column] = std::max(m_columnWidths[column], size.width);
      ++column;
      if (IsAutoRow(*row))
        rowHeight = std::max(rowHeight, size.height);
    }
    if (row->HasFixedHeight())
      rowHeight = row->m_fixedHeight;
    else if (IsRelativeRow(*row) && recompute)
      rowHeight = 0;
  }

  // Sums run in 64 bits and are brought back to int at the end. Columns of 50, 80 and 30 with
  // spacing 5 and margin 10 give 2 * 5 + 2 * 10 + 160 = 190.
  std::int64_t width = std::int64_t(m_columnCount - 1) * m_hSpacing + 2 * std::int64_t(GetHMargin());
  for (int columnWidth : m_columnWidths)
    width += columnWidth;
  std::int64_t height = std::int64_t(m_rowCount - 1) * m_vSpacing + 2 * std::int64_t(GetVMargin());
  i = 0;
  for (CRow* row : m_rows) {
    int const rowHeight = m_rowHeights[i++];
    if (row->HasFixedHeight())
      height += row->m_fixedHeight;
    else if (IsAutoRow(*row))
      height += rowHeight;
    else if (!recompute && row->m_heightOption != 0.0f)
      height += rowHeight;
  }
  m_contentWidth = Saturate(width);
  m_contentHeight = Saturate(height);
}

void CTableLayoutCell::ArrangeCells(Core::C2DVector const& origin)
{
  SetOrigin(origin);
  Core::C2DVector const corner = GetCorner();
  Core::C2DSize const size = GetSize();
  // Placing needs one Measure of the current structure.
  if (static_cast<std::size_t>(m_columnCount) != m_columnWidths.size() ||
      static_cast<std::size_t>(m_rowCount) != m_rowHeights.size())
    return;

  float const innerWidth = static_cast<float>(std::int64_t(size.width) - 2 * std::int64_t(GetHMargin()));
  float const innerHeight = static_cast<float>(std::int64_t(size.height) - 2 * std::int64_t(GetVMargin()));
  bool changed = false;
  std::size_t i = 0;
  for (CRow* row : m_rows) {
    int& rowHeight = m_rowHeights[i++];
    if (IsRelativeRow(*row)) {
      // The row is resolved before its cells, whose relative heights are fractions of it. A table
      // 220 high with margin 10 has 200 inside: a row of 0.25 gets 50, and a cell of 0.5 in it 25.
      rowHeight = Arithmetic::Truncate(innerHeight * row->m_heightOption);
      changed = true;
    }
    for (CCellEntry& entry : row->m_entries) {
      if (!entry.child->GetVisibleFlag())
        continue;
      Core::C2DSize const before = entry.child->GetSize();
      Core::C2DSize cellSize = before;
      if (entry.options.HasRelativeWidth())
        cellSize.width = Arithmetic::Truncate(innerWidth * entry.options.GetWidth());
      if (entry.options.HasRelativeHeight())
        cellSize.height = Arithmetic::Truncate(static_cast<float>(rowHeight) * entry.options.GetHeight());
      if (cellSize != before) {
        entry.child->SetSize(cellSize);
        changed = true;
      }
    }
  }
  // New sizes can change column widths, automatic rows and the content size, all of which the
  // placing below reads.
  if (changed)
    Measure(false);

  int y = ContentStart(corner.y, GetVMargin(), GetInternalVAlign(), size.height, m_contentHeight);
  int const x0 = ContentStart(corner.x, GetHMargin(), GetInternalHAlign(), size.width, m_contentWidth);
  i = 0;
  for (CRow* row : m_rows) {
    int const rowHeight = m_rowHeights[i++];
    int x = x0;
    std::size_t column = 0;
    for (CCellEntry& entry : row->m_entries) {
      if (!entry.child->GetVisibleFlag()) {
        entry.child->ArrangeCells(Core::C2DVector(0, 0));
        continue;
      }
      int const columnWidth = column < m_columnWidths.size() ? m_columnWidths[column] : 0;
      Core::C2DSize const cellSize = entry.child->GetSize();
      int const cx = AlignedPosition(x, 0, entry.options.GetHAlign(), columnWidth, cellSize.width);
      int const cy = AlignedPosition(y, 0, entry.options.GetVAlign(), rowHeight, cellSize.height);
      entry.child->ArrangeCells(Core::C2DVector(cx, cy));
      // The step is the column's width, not the cell's, so columns line up across rows: from x 10,
      // a column of 50 and spacing 5 lead to 65.
      x = Saturate(std::int64_t(x) + columnWidth + m_hSpacing);
      ++column;
    }
    y = Saturate(std::int64_t(y) + rowHeight + m_vSpacing);
  }
}

}  // namespace Layout
}  // namespace Orchid
