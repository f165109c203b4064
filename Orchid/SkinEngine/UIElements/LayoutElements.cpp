/*
 * Opens the elements that lay out others: rows, columns, stacks, tables and table rows. Each Open
 * pushes font and colour first. The cell elements then build a cell from the spacing attributes,
 * read the rest into it and end in CreateLayoutOptions, which attaches it and makes it the parent
 * of what follows. A table is also pushed as the current table, because table rows are not cells:
 * they find that table through the handler and add a row to it.
 */
#include "Orchid/SkinEngine/UIElements/LayoutElements.h"

#include "Orchid/Layout/GroupLayoutCell.h"
#include "Orchid/Layout/TableLayoutCell.h"
#include "Orchid/SkinEngine/UIElements/ElementAttributeReaders.h"
#include "Orchid/SkinEngine/UIElements/LayoutCells.h"
#include "Orchid/SkinEngine/Window/ISkinUI.h"

#include <cmath>
#include <cstdlib>
#include <cstring>

namespace Orchid {
namespace SkinEngine {

namespace {

using K = EAttributeKind;

SAttributeRow const kCellWidthRow{"width", K::kInteger, "-1: as wide as what it holds", "",
                                  "the width of the cell in pixels"};
SAttributeRow const kCellHeightRow{"height", K::kInteger, "-1: as high as what it holds", "",
                                   "the height of the cell in pixels"};
// Open reads these two with -1 for "not given", so an explicit -1 also falls back on spacing.
SAttributeRow const kHSpacingRow{"h_spacing", K::kInteger, "spacing", "", "the room between the table's columns"};
SAttributeRow const kVSpacingRow{"v_spacing", K::kInteger, "spacing", "", "the room between the table's rows"};
SAttributeRow const kRowHeightRow{
    "height", K::kInteger, "as high as its cells",
    "-1 to 1000000, beyond is the nearer end; a percentage (\"50%\") takes that share of the table's height "
    "(of its cells' in a table of automatic height)",
    "the height of the row in pixels"};

// The groups a cell element names after its own rows.
std::vector<SGroupUse> CellGroups(bool group)
{
  // The order is the order of listing. The range of the published spacing is named for group cells
  // only, since a table does not publish its spacing.
  std::vector<SGroupUse> uses{{&kFontGroup, ""}, {&kTextColourGroup, ""}, {&kCellGroup, ""}};
  if (group)
    uses.push_back({&kGroupCellGroup, ""});
  uses.push_back({&kLayoutOptionsGroup, ""});
  return uses;
}

// Clears the auto flag of each dimension given ("width", "height" other than -1) and sets the
// explicit size pair.
void ReadExplicitSize(Layout::IGroupLayoutCell& cell, Attributes const& attributes)
{
  // Width "120" without a height turns automatic width off, leaves automatic height on and sets
  // the explicit size to 120 by -1.
  const int width = kCellWidthRow.Int(attributes, -1);
  const int height = kCellHeightRow.Int(attributes, -1);
  cell.SetAutoWidth(width == -1);
  cell.SetAutoHeight(height == -1);
  cell.SetExplicitSize(Core::C2DSize(width, height));
}

}  // namespace

// ---- COLUMN, ROW, CELL, LAYER_STACK

SElementRows CGroupCellHandler::GetRows() const
{
  SElementRows rows{{kCellWidthRow, kCellHeightRow}, {}};
  // An element with a fixed type ignores layout_type, so the row is listed only where Open reads
  // it.
  if (m_type == kFromAttribute)
    rows.own.push_back(kLayoutTypeRow);
  return rows.Add(CellGroups(true));
}

bool CGroupCellHandler::Open(CSkinUIElementsHandler& handler, Attributes const& attributes) const
{
  PushElementFontAndColor(attributes, handler);
  const SCellSpacing spacing = ReadCellSpacing(attributes);
  const int type = m_type == kFromAttribute ? ReadLayoutType(attributes) : m_type;
  auto* cell = new Layout::CGroupLayoutCell(-1, -1, spacing.hMargin, spacing.vMargin, spacing.spacing,
                                            static_cast<Layout::ELayoutType>(type));
  bool result = ReadGroupCellAttributes(handler, *cell, attributes);
  ReadExplicitSize(*cell, attributes);
  // CreateLayoutOptions comes first so that it runs even after a failed publication; what the
  // element holds needs this cell as its parent.
  return CreateLayoutOptions(handler, cell, attributes) && result;
}

// ---- TABLE

SElementRows CTableHandler::GetRows() const
{
  SElementRows rows{{kHSpacingRow, kVSpacingRow, kCellWidthRow, kCellHeightRow}, {}};
  return rows.Add(CellGroups(false));
}

bool CTableHandler::Open(CSkinUIElementsHandler& handler, Attributes const& attributes) const
{
  PushElementFontAndColor(attributes, handler);
  const SCellSpacing spacing = ReadCellSpacing(attributes);
  int hSpacing = kHSpacingRow.Int(attributes, -1);
  int vSpacing = kVSpacingRow.Int(attributes, -1);
  // Each direction falls back separately: spacing "4" with h_spacing "10" gives 10 between columns
  // and 4 between rows.
  if (hSpacing == -1)
    hSpacing = spacing.spacing;
  if (vSpacing == -1)
    vSpacing = spacing.spacing;
  auto* table = new Layout::CTableLayoutCell(spacing.hMargin, spacing.vMargin, hSpacing, vSpacing);
  // TABLE_ROW finds its table through this push and reports an error without it.
  handler.PushTable(table);
  ReadLayoutCellAttributes(*table, handler, attributes);
  ReadExplicitSize(*table, attributes);
  return CreateLayoutOptions(handler, table, attributes);
}

// ---- TABLE_ROW

SElementRows CTableRowHandler::GetRows() const
{
  return SElementRows{{kRowHeightRow}, {{&kFontGroup, ""}, {&kTextColourGroup, ""}}};
}

bool CTableRowHandler::Open(CSkinUIElementsHandler& handler, Attributes const& attributes) const
{
  PushElementFontAndColor(attributes, handler);
  Layout::CTableLayoutCell* table = handler.GetCurrentTable();
  if (!table) {
    handler.Log(CSkinModelFactory::kError, "Cannot TABLE_ROW element outside a TABLE element.");
    return false;
  }
  // -1 in both fields means that no height was given. At most one of them is filled below, the
  // share or the pixels.
  Layout::CTableLayoutCell::CRowSpec spec{-1.0f, -1};
  if (char const* height = kRowHeightRow.Get(attributes)) {
    const std::size_t length = std::strlen(height);
    char* end = nullptr;
    if (length > 0 && height[length - 1] == '%') {
      // strtod stops at the percent sign, so "50%" gives 50 and a share of 0.5. A lone "%"
      // converts nothing, and like an infinite or NaN value it leaves the height automatic.
      const double value = std::strtod(height, &end);
      if (end != height && std::isfinite(value))
        spec.heightOption = static_cast<float>(value * 0.01);
    } else {
      const long value = std::strtol(height, &end, 10);
      // Clamped while still a long, so that the cast to int cannot cut off bits: "2000000" becomes
      // 1000000 and "-5" becomes -1. Text after the digits is ignored, and text without a number
      // leaves the height automatic.
      if (end != height)
        spec.fixedHeight = value > 1000000 ? 1000000 : value < -1 ? -1 : static_cast<int>(value);
    }
  }
  table->AddRow(spec);
  // The owner is told only of rows added to the root state's own table. The row has to be added
  // first, since GetCurrentRow is how the new one is fetched.
  if (table == handler.GetRootState().table)
    if (Layout::ITableLayoutRow* row = table->GetCurrentRow())
      handler.GetOwner().AddTableRow(row);
  return true;
}

}  // namespace SkinEngine
}  // namespace Orchid
