// A group cell that arranges its children in rows and columns: cells are added row by row, a
// column is as wide as its widest cell, a row as high as its highest cell unless the row has a
// fixed height or a height relative to the table.
#pragma once

#include "Orchid/Layout/BaseGroupLayoutCell.h"
#include "Orchid/Layout/ITableLayoutRow.h"

#include <list>
#include <vector>

namespace Orchid {
namespace Layout {

class CTableLayoutCell : public CBaseGroupLayoutCell
{
public:
  // How high a row is: a fixed height in pixels wins; else a fraction of the table's inner
  // height; both negative: as high as its highest cell. A table of automatic height has no
  // height to take a fraction of (its height comes from its rows): there a row with a
  // fraction is as high as its highest cell too.
  struct CRowSpec
  {
    float heightOption;
    int fixedHeight;
  };

  class CRow : public ITableLayoutRow
  {
  public:
    CRow(CRowSpec const& spec, CTableLayoutCell* table);
    CRow(CRow const&) = delete;
    CRow& operator=(CRow const&) = delete;
    ~CRow() override;

    void Remove() override;

    bool HasFixedHeight() const { return m_fixedHeight >= 0; }
    bool HasHeightOption() const { return !HasFixedHeight() && m_heightOption >= 0.0f; }
    bool IsAuto() const { return !HasFixedHeight() && !HasHeightOption(); }
    int GetCellCount() const { return m_cellCount; }

  private:
    friend class CTableLayoutCell;
    typedef std::list<CCellEntry> Entries;

    Entries m_entries;
    float m_heightOption;
    int m_fixedHeight;
    int m_cellCount;
    CTableLayoutCell* m_table;
  };

  CTableLayoutCell(int hMargin, int vMargin, int hSpacing, int vSpacing);
  // Disables layout in every cell, then deletes every row with its owned cells.
  ~CTableLayoutCell() override;

  // Inserts a row at the row insertion point and makes it the current row.
  ITableLayoutRow* AddRow(CRowSpec const& spec);
  virtual void RemoveRow(ITableLayoutRow* row);
  // Null or a row of another table: no current row (cells are refused until one is set).
  virtual void SetCurrentRow(ITableLayoutRow* row);
  virtual ITableLayoutRow* GetCurrentRow();

  // ILayoutCell
  void Clear() override;
  void ArrangeCells(Core::C2DVector const& origin) override;
  void SetLayoutEnabled(bool enabled) override;

  // IGroupLayoutCell: cells go into the current row.
  ILayoutOptions* AddCell(ILayoutCell* cell, CLayoutOptions const& options, int ownership) override;
  bool RemoveCell(ILayoutCell* cell, bool destroy) override;
  void FindCell(ILayoutCell* cell) override;
  ILayoutCell* GetCurrentCell() override;

  void Measure(bool recompute) override;

  int GetColumnCount() const { return m_columnCount; }
  int GetRowCount() const { return m_rowCount; }
  std::vector<int> const& GetColumnWidths() const { return m_columnWidths; }
  std::vector<int> const& GetRowHeights() const { return m_rowHeights; }

private:
  typedef std::list<CRow*> Rows;

  CRow* CurrentRow() const;
  // Whether the row's height is its share of the table's inner height, or that of its cells.
  bool IsRelativeRow(CRow const& row) const { return row.HasHeightOption() && !GetAutoHeight(); }
  bool IsAutoRow(CRow const& row) const { return row.IsAuto() || (row.HasHeightOption() && GetAutoHeight()); }
  void MoveInsertionToEnd();
  void RecountColumns();

  int m_hSpacing;
  int m_vSpacing;
  int m_columnCount;
  int m_rowCount;
  std::vector<int> m_columnWidths;
  std::vector<int> m_rowHeights;
  Rows m_rows;
  CRow::Entries::iterator m_cellInsertion;
  Rows::iterator m_rowInsertion;
};

}  // namespace Layout
}  // namespace Orchid
