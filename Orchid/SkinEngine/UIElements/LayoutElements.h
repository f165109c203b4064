// The layout elements: COLUMN, ROW, CELL and LAYER_STACK make group cells that arrange their
// children vertically, horizontally or on top of each other; TABLE makes a table whose
// TABLE_ROW elements start new rows.
#pragma once

#include "Orchid/SkinEngine/UIElements/UIElementHandler.h"

namespace Orchid {
namespace SkinEngine {

class CGroupCellHandler final : public CUIElementHandler
{
public:
  enum EType
  {
    kRow = 0,
    kColumn = 1,
    kStack = 2,
    kFromAttribute = -1  // CELL: its layout type
  };
  CGroupCellHandler(char const* name, EType type) : CUIElementHandler(ECloseKind::kLayout), m_name(name), m_type(type)
  {
  }
  char const* GetName() const override { return m_name; }
  SElementRows GetRows() const override;
  bool Open(CSkinUIElementsHandler& handler, Attributes const& attributes) const override;

private:
  char const* m_name;
  EType m_type;
};

class CTableHandler final : public CUIElementHandler
{
public:
  CTableHandler() : CUIElementHandler(ECloseKind::kTable) {}
  char const* GetName() const override { return "TABLE"; }
  SElementRows GetRows() const override;
  bool Open(CSkinUIElementsHandler& handler, Attributes const& attributes) const override;
};

// Only inside a TABLE ("Cannot TABLE_ROW element outside a TABLE element." otherwise).
class CTableRowHandler final : public CUIElementHandler
{
public:
  CTableRowHandler() : CUIElementHandler(ECloseKind::kTableRow) {}
  char const* GetName() const override { return "TABLE_ROW"; }
  SElementRows GetRows() const override;
  bool Open(CSkinUIElementsHandler& handler, Attributes const& attributes) const override;
};

}  // namespace SkinEngine
}  // namespace Orchid
