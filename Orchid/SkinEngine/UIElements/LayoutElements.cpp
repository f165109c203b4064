#include "Orchid/SkinEngine/UIElements/LayoutElements.h"

#include "Orchid/Layout/GroupLayoutCell.h"
#include "Orchid/Layout/TableLayoutCell.h"
#include "Orchid/SkinEngine/Parser/AttributeReaders.h"
#include "Orchid/SkinEngine/UIElements/ElementAttributeReaders.h"
#include "Orchid/SkinEngine/UIElements/LayoutCells.h"
#include "Orchid/SkinEngine/Window/ISkinUI.h"

#include <cmath>
#include <cstdlib>
#include <cstring>

namespace Orchid {
namespace SkinEngine {

std::vector<SElementAttribute> FontAndColourAttributes()
{
  return {{"font_face", EAttributeKind::kText},         {"font_size", EAttributeKind::kInteger},
          {"font_height", EAttributeKind::kInteger},    {"font_width", EAttributeKind::kInteger},
          {"font_weight", EAttributeKind::kWord},       {"text_decoration", EAttributeKind::kWord},
          {"font_style", EAttributeKind::kWord},        {"font_quality", EAttributeKind::kWord},
          {"font_escapement", EAttributeKind::kNumber}, {"text_color", EAttributeKind::kColour}};
}

std::vector<SElementAttribute> LayoutOptionAttributes()
{
  return {{"h_align", EAttributeKind::kWord},       {"v_align", EAttributeKind::kWord},
          {"h_position", EAttributeKind::kInteger}, {"v_position", EAttributeKind::kInteger},
          {"width", EAttributeKind::kInteger},      {"height", EAttributeKind::kInteger},
          {"flex", EAttributeKind::kNumber}};
}

std::vector<SElementAttribute> LayoutCellAttributes()
{
  return {{"id", EAttributeKind::kText},
          {"internal_h_align", EAttributeKind::kWord},
          {"internal_v_align", EAttributeKind::kWord},
          {"display", EAttributeKind::kWord},
          {"h_offset", EAttributeKind::kInteger},
          {"v_offset", EAttributeKind::kInteger},
          {"min_h_margin", EAttributeKind::kInteger},
          {"max_h_margin", EAttributeKind::kInteger},
          {"min_v_margin", EAttributeKind::kInteger},
          {"max_v_margin", EAttributeKind::kInteger},
          {"margin", EAttributeKind::kInteger},
          {"h_margin", EAttributeKind::kInteger},
          {"v_margin", EAttributeKind::kInteger}};
}

namespace {

std::vector<SElementAttribute> Concatenated(std::initializer_list<std::vector<SElementAttribute>> groups)
{
  std::vector<SElementAttribute> all;
  for (auto const& group : groups)
    for (SElementAttribute const& attribute : group) {
      bool seen = false;
      for (SElementAttribute const& known : all)
        seen = seen || known.name == attribute.name;
      if (!seen)
        all.push_back(attribute);
    }
  return all;
}

// Clears the auto flag of each dimension given ("width", "height" other than -1) and sets the
// explicit size pair.
void ReadExplicitSize(Layout::IGroupLayoutCell& cell, Attributes const& attributes)
{
  const int width = ReadIntAttribute(attributes, "width", -1);
  const int height = ReadIntAttribute(attributes, "height", -1);
  cell.SetAutoWidth(width == -1);
  cell.SetAutoHeight(height == -1);
  cell.SetExplicitSize(Core::C2DSize(width, height));
}

}  // namespace

// ---- COLUMN, ROW, CELL, LAYER_STACK

std::vector<SElementAttribute> CGroupCellHandler::GetAttributes() const
{
  std::vector<SElementAttribute> own{{"spacing", EAttributeKind::kInteger},
                                     {"min_spacing", EAttributeKind::kInteger},
                                     {"max_spacing", EAttributeKind::kInteger}};
  if (m_type == kFromAttribute)
    own.push_back({"layout_type", EAttributeKind::kWord});
  return Concatenated({FontAndColourAttributes(), LayoutCellAttributes(), own, LayoutOptionAttributes()});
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
  return CreateLayoutOptions(handler, cell, attributes) && result;
}

// ---- TABLE

std::vector<SElementAttribute> CTableHandler::GetAttributes() const
{
  return Concatenated({FontAndColourAttributes(),
                       LayoutCellAttributes(),
                       {{"spacing", EAttributeKind::kInteger},
                        {"h_spacing", EAttributeKind::kInteger},
                        {"v_spacing", EAttributeKind::kInteger}},
                       LayoutOptionAttributes()});
}

bool CTableHandler::Open(CSkinUIElementsHandler& handler, Attributes const& attributes) const
{
  PushElementFontAndColor(attributes, handler);
  const SCellSpacing spacing = ReadCellSpacing(attributes);
  int hSpacing = ReadIntAttribute(attributes, "h_spacing", -1);
  int vSpacing = ReadIntAttribute(attributes, "v_spacing", -1);
  if (hSpacing == -1)
    hSpacing = spacing.spacing;
  if (vSpacing == -1)
    vSpacing = spacing.spacing;
  auto* table = new Layout::CTableLayoutCell(spacing.hMargin, spacing.vMargin, hSpacing, vSpacing);
  handler.PushTable(table);
  ReadLayoutCellAttributes(*table, handler, attributes);
  ReadExplicitSize(*table, attributes);
  return CreateLayoutOptions(handler, table, attributes);
}

// ---- TABLE_ROW

std::vector<SElementAttribute> CTableRowHandler::GetAttributes() const
{
  return Concatenated({FontAndColourAttributes(), {{"height", EAttributeKind::kInteger}}});
}

bool CTableRowHandler::Open(CSkinUIElementsHandler& handler, Attributes const& attributes) const
{
  PushElementFontAndColor(attributes, handler);
  Layout::CTableLayoutCell* table = handler.GetCurrentTable();
  if (!table) {
    handler.Log(CSkinModelFactory::kError, "Cannot TABLE_ROW element outside a TABLE element.");
    return false;
  }
  Layout::CTableLayoutCell::CRowSpec spec{-1.0f, -1};
  if (char const* height = attributes.GetAttribute("height")) {
    const std::size_t length = std::strlen(height);
    char* end = nullptr;
    if (length > 0 && height[length - 1] == '%') {
      const double value = std::strtod(height, &end);
      if (end != height && std::isfinite(value))
        spec.heightOption = static_cast<float>(value * 0.01);
    } else {
      const long value = std::strtol(height, &end, 10);
      if (end != height)
        spec.fixedHeight = value > 1000000 ? 1000000 : value < -1 ? -1 : static_cast<int>(value);
    }
  }
  table->AddRow(spec);
  if (table == handler.GetRootState().table)
    if (Layout::ITableLayoutRow* row = table->GetCurrentRow())
      handler.GetOwner().AddTableRow(row);
  return true;
}

}  // namespace SkinEngine
}  // namespace Orchid
