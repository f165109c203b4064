// A group cell that lays its children out in a row, a column or a stack of layers.
#pragma once

#include "Orchid/Layout/BaseGroupLayoutCell.h"
#include "Orchid/Layout/LayoutType.h"

#include <list>

namespace Orchid {
namespace Layout {

class CGroupLayoutCell : public CBaseGroupLayoutCell
{
public:
  // width and height are the explicit size, used on an axis once its auto flag is cleared.
  CGroupLayoutCell(int width, int height, int hMargin, int vMargin, int spacing, ELayoutType layoutType);
  // Deletes the owned children; borrowed children keep their (now dangling) parent link.
  ~CGroupLayoutCell() override;

  // ILayoutCell
  void Clear() override;
  void ArrangeCells(Core::C2DVector const& origin) override;
  // Children first, so that their updates stop at this still-disabled group.
  void SetLayoutEnabled(bool enabled) override;

  // IGroupLayoutCell
  ILayoutOptions* AddCell(ILayoutCell* cell, CLayoutOptions const& options, int ownership) override;
  bool RemoveCell(ILayoutCell* cell, bool destroy) override;
  void FindCell(ILayoutCell* cell) override;
  ILayoutCell* GetCurrentCell() override;

  void Measure(bool recompute) override;

  ELayoutType GetLayoutType() const { return m_layoutType; }
  void SetLayoutType(ELayoutType layoutType);
  int GetSpacing() const { return m_spacing; }
  void SetSpacing(int spacing);

private:
  typedef std::list<CCellEntry> Entries;

  void MeasureRow(bool recompute);
  void MeasureColumn(bool recompute);
  void MeasureStack(bool recompute);
  // Relative sizes and flex; true when any child's size changed.
  bool ApplyRelativeSizes(int width, int height, float& flexTotal);
  bool ApplyFlex(int width, int height, float flexTotal);
  void Place(int x, int y, int width, int height);

  Entries m_entries;
  Entries::iterator m_insertion;
  int m_spacing;
  ELayoutType m_layoutType;
};

}  // namespace Layout
}  // namespace Orchid
