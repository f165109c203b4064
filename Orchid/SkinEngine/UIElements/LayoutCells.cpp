/*
 * Makes the layout cells of skin elements, hangs them in the cell tree and publishes their
 * properties under the element's id. A placement runs from spacing and layout type, which the
 * cell's constructor takes, through the attribute readers to CreateLayoutOptions, which attaches
 * the cell and makes it the current parent. For native windows PlaceWindow then queues the opening
 * and pushes the widget parent. The handler's stacks are the shared state: what is opened next
 * lands in whatever was pushed last. A failed publication is reported through the result, but it
 * undoes neither the attaching nor the pushing.
 */
#include "Orchid/SkinEngine/UIElements/LayoutCells.h"

#include "Orchid/GUI/LightWidgets/LightWidgetAdapter.h"
#include "Orchid/GUI/LightWidgets/LightWidgetLayoutCell.h"
#include "Orchid/GUI/LightWidgets/WidgetLayoutCell.h"
#include "Orchid/Layout/GroupLayoutCell.h"
#include "Orchid/SkinEngine/UIElements/ElementAttributeReaders.h"
#include "Orchid/SkinEngine/Model/Properties/CaptureValueSubStructWrapper.h"
#include "Orchid/SkinEngine/Window/ISkinUI.h"

#include <climits>
#include <utility>

namespace Orchid {
namespace SkinEngine {

namespace {

using DataModel::Objects::Boolean;
using DataModel::Objects::Integer;
using K = EAttributeKind;

SAttributeRow const kInternalHAlignRow{
    "internal_h_align", K::kWord, "center", "left, right; any other word is center",
    "where what the cell holds lies across it: a row's cells together, and each cell of a column or a stack that "
    "gives no h_align; \"<id>.internal_h_align\" publishes it"};
SAttributeRow const kInternalVAlignRow{
    "internal_v_align", K::kWord, "center", "top, bottom; any other word is center",
    "where what the cell holds lies down it: a column's cells together, and each cell of a row or a stack that "
    "gives no v_align; \"<id>.internal_v_align\" publishes it"};
SAttributeRow const kDisplayRow{"display", K::kWord, "true", "false",
                                "false leaves the cell out of the layout; \"<id>.display\" publishes it"};
SAttributeRow const kHOffsetRow{"h_offset", K::kInteger, "0", "",
                                "moves the cell right by this many pixels; \"<id>.h_offset\" publishes it"};
SAttributeRow const kVOffsetRow{"v_offset", K::kInteger, "0", "",
                                "moves the cell down by this many pixels; \"<id>.v_offset\" publishes it"};
SAttributeRow const kMarginRow{"margin", K::kInteger, "0", "", "the room inside the cell's edges, both ways"};
// The default here is text for the reader of the table. The fallback in use is the number the
// reading code passes to Int, so a changed default has to be changed in both places.
SAttributeRow const kHMarginRow{"h_margin", K::kInteger, "margin", "",
                                "the room inside the left and right edges; \"<id>.h_margin\" publishes it"};
SAttributeRow const kVMarginRow{"v_margin", K::kInteger, "margin", "",
                                "the room inside the top and bottom edges; \"<id>.v_margin\" publishes it"};
// The four margin limits are read only for an element with an id, as the range of the published
// property. ReadCellSpacing does not apply them to the margin the skin gives.
SAttributeRow const kMinHMarginRow{"min_h_margin", K::kInteger, "-100", "", "the least \"<id>.h_margin\" takes"};
SAttributeRow const kMaxHMarginRow{"max_h_margin", K::kInteger, "100", "", "the most \"<id>.h_margin\" takes"};
SAttributeRow const kMinVMarginRow{"min_v_margin", K::kInteger, "-100", "", "the least \"<id>.v_margin\" takes"};
SAttributeRow const kMaxVMarginRow{"max_v_margin", K::kInteger, "100", "", "the most \"<id>.v_margin\" takes"};
// Covers what ReadCellSpacing and ReadLayoutCellAttributes read between them. A row that either
// one starts to read belongs here too, or the group will not list it. The array holds addresses
// only, so kSpacingRow may be defined further down.
SAttributeRow const* const kCellRows[] = {&kIdRow,         &kInternalHAlignRow, &kInternalVAlignRow, &kDisplayRow,
                                          &kHOffsetRow,    &kVOffsetRow,        &kMarginRow,         &kHMarginRow,
                                          &kVMarginRow,    &kSpacingRow,        &kMinHMarginRow,     &kMaxHMarginRow,
                                          &kMinVMarginRow, &kMaxVMarginRow};

SAttributeRow const kMinSpacingRow{"min_spacing", K::kInteger, "-100", "", "the least \"<id>.spacing\" takes"};
SAttributeRow const kMaxSpacingRow{"max_spacing", K::kInteger, "100", "", "the most \"<id>.spacing\" takes"};
SAttributeRow const* const kGroupCellRows[] = {&kMinSpacingRow, &kMaxSpacingRow};
SAttributeRow const* const kLayoutTypeRows[] = {&kLayoutTypeRow};

}  // namespace

// Stands outside the unnamed namespace because the header declares it for other elements, and
// before kCellGroup, whose row list points to it.
SAttributeRow const kSpacingRow{"spacing", K::kInteger, "0", "",
                                "the room between the cells the element holds; a group cell publishes it as "
                                "\"<id>.spacing\""};
SAttributeGroup const kCellGroup = MakeAttributeGroup(
    "cell", "The layout cell the element makes: its margins, alignment, offset and published state.", kCellRows);
SAttributeGroup const kGroupCellGroup = MakeAttributeGroup(
    "group cell", "The range of the published spacing of a cell that lays out a row, a column or a stack.",
    kGroupCellRows);
// Its published form is a number, 0 to 2, while the skin writes a word; ReadLayoutType makes the
// translation.
SAttributeRow const kLayoutTypeRow{"layout_type", K::kWord, "column", "row, layer_stack; any other word is a column",
                                   "how the cell lays out what the element holds; \"<id>.layout_type\" publishes it"};
SAttributeGroup const kLayoutTypeGroup = MakeAttributeGroup(
    "layout type", "How a cell whose kind the skin chooses lays out what it holds.", kLayoutTypeRows);

namespace {

// Publishes one writable property of the element, when somebody needs it.
template <class MakeWrapper>
bool PublishProperty(CSkinUIElementsHandler& handler, Attributes const& attributes, char const* suffix,
                     DataModel::Objects::CParamInfo const& description, MakeWrapper make)
{
  // Zero flags mean that the property is not wanted, which counts as success, so callers can chain
  // publications and stop only at a real failure. The wrapper is made by a callback so that none
  // is allocated in that case.
  const Core::CCharString name = PublishedName(attributes, suffix);
  const int flags = PublishedFlags(handler, name);
  if (flags == 0)
    return true;
  return AddPublishedParam(handler, name.CStr(), flags, make(description));
}

// The widget cell's visibility of its widget, as the property "visible".
template <class Cell>
bool PublishWidgetVisible(CSkinUIElementsHandler& handler, Attributes const& attributes, Cell* cell)
{
  const Core::CCharString name = PublishedName(attributes, "visible");
  const auto description =
      PublishedDescription(name.CStr(), Boolean, 0.0, 1.0, cell->GetWidgetVisible() ? 1.0 : 0.0, "Hide;Show");
  return PublishProperty(handler, attributes, "visible", description, [cell](DataModel::Objects::CParamInfo const& d) {
    return DataModel::NewCaptureValueWrapper(cell, d, &Cell::GetWidgetVisible, &Cell::SetWidgetVisible);
  });
}

// One body for the native and the windowless widget cell, which differ only in their type. The
// cell is configured first, then attached and pushed, and last its widget's visibility is
// published. Null tells the caller that a step failed; by then the cell is already in the tree and
// on the parent stack, so null does not mean that nothing was created.
template <class Cell, class Widget>
Cell* MakeWidgetCell(Attributes const& attributes, CSkinUIElementsHandler& handler, Widget* widget,
                     Core::C2DSize const& size, bool widthUnset, bool heightUnset, bool applySize)
{
  const SCellSpacing spacing = ReadCellSpacing(attributes);
  auto* cell = new Cell(widget, spacing.hMargin, spacing.vMargin, spacing.spacing,
                        static_cast<Layout::ELayoutType>(ReadLayoutType(attributes)));
  // An unset dimension is left to the layout, and a set one takes its value from the explicit size
  // below.
  cell->SetAutoWidth(widthUnset);
  cell->SetAutoHeight(heightUnset);
  // One set dimension is enough to pass the whole size, since the auto flag marks the other as
  // free. With both unset, or with applySize false, the cell gets no explicit size here.
  if (applySize && (!widthUnset || !heightUnset))
    cell->SetExplicitSize(size);
  bool result = ReadGroupCellAttributes(handler, *cell, attributes);
  // The call stands before the && on purpose: the cell has to be attached and pushed even when the
  // attributes failed. With the operands swapped, a failure would skip both.
  result = CreateLayoutOptions(handler, cell, attributes) && result;
  char const* id = kIdRow.Get(attributes);
  if (id && *id) {
    // After an earlier failure the visibility is not published. Without an id this whole block is
    // skipped, and the earlier result decides alone.
    if (!result)
      return nullptr;
    result = PublishWidgetVisible(handler, attributes, cell);
  }
  return result ? cell : nullptr;
}

}  // namespace

// A margin for one direction overrides the common one: margin "8" with h_margin "2" gives hMargin
// 2 and vMargin 8, and with neither given both are 0.
SCellSpacing ReadCellSpacing(Attributes const& attributes)
{
  SCellSpacing spacing;
  const int margin = kMarginRow.Int(attributes, 0);
  spacing.hMargin = kHMarginRow.Int(attributes, margin);
  spacing.vMargin = kVMarginRow.Int(attributes, margin);
  spacing.spacing = kSpacingRow.Int(attributes, 0);
  return spacing;
}

// The words are tried in turn and whatever is left is a column, so a missing or misspelled
// attribute gives kVertical and raises no error. The values have to keep matching the order
// "horizontal;vertical;stack" in ReadGroupCellAttributes.
int ReadLayoutType(Attributes const& attributes)
{
  if (kLayoutTypeRow.Is(attributes, "row"))
    return Layout::kHorizontal;
  if (kLayoutTypeRow.Is(attributes, "layer_stack"))
    return Layout::kStack;
  return Layout::kVertical;
}

// Links the new cell under the parent that is current on entry, then makes the new cell the
// current parent. The parent has to be fetched before the push, or the cell would be added to
// itself. Without a parent there are no options to read and the answer is true.
bool CreateLayoutOptions(CSkinUIElementsHandler& handler, Layout::IGroupLayoutCell* cell, Attributes const& attributes)
{
  bool result = true;
  if (Layout::IGroupLayoutCell* parent = handler.GetCurrentParentCell()) {
    Layout::CLayoutOptions given;
    // The starting options follow the parent's internal alignment, which is what lets
    // internal_h_align and internal_v_align govern the cells that give no alignment of their own.
    given.FollowGroupAlignment();
    // The attributes are read into the options object AddCell returns, which belongs to the
    // attached cell; the local one only supplies the starting values.
    Layout::ILayoutOptions* options = parent->AddCell(cell, given, 1);
    result = ReadLayoutOptions(handler, options, attributes);
    // Only a cell directly under the root state's parent is handed to the owner. Cells deeper down
    // hang from one of those and are not listed again.
    if (parent == handler.GetRootState().parentCell)
      handler.GetOwner().AddRootCell(cell);
  }
  handler.PushParentCell(cell);
  return result;
}

// Sets the alignment, visibility and offset of the cell, then publishes its properties if the
// element has an id. The margins are not read here: they must already be in the cell, because the
// published defaults are taken from its getters. The publications stop at the first failure, and
// those made before it stay.
bool ReadLayoutCellAttributes(Layout::IGroupLayoutCell& cell, CSkinUIElementsHandler& handler,
                              Attributes const& attributes)
{
  // 0, 1 and 2 are the near edge, the centre and the far edge. They are cast to the alignment
  // enums and also index the published choices: "bottom" gives 2, the third entry of
  // "top;center;bottom".
  int vAlign = 1;
  if (kInternalVAlignRow.Is(attributes, "top"))
    vAlign = 0;
  else if (kInternalVAlignRow.Is(attributes, "bottom"))
    vAlign = 2;
  int hAlign = 1;
  if (kInternalHAlignRow.Is(attributes, "left"))
    hAlign = 0;
  else if (kInternalHAlignRow.Is(attributes, "right"))
    hAlign = 2;
  cell.SetInternalAlign(static_cast<Core::Align::EHAlign>(hAlign), static_cast<Core::Align::EVAlign>(vAlign));
  // Only the exact word "false" hides the cell; a missing attribute or another word leaves it
  // visible.
  cell.SetVisible(!kDisplayRow.Is(attributes, "false"));
  cell.SetPosition(Core::C2DVector(kHOffsetRow.Int(attributes, 0), kVOffsetRow.Int(attributes, 0)));

  // Published names are built from the id, so an element without one, or with an empty one, is
  // finished here, and its attributes above still apply.
  char const* id = kIdRow.Get(attributes);
  if (!id || !*id)
    return true;
  const int minH = kMinHMarginRow.Int(attributes, -100);
  const int maxH = kMaxHMarginRow.Int(attributes, 100);
  const int minV = kMinVMarginRow.Int(attributes, -100);
  const int maxV = kMaxVMarginRow.Int(attributes, 100);
  using Group = Layout::IGroupLayoutCell;
  using Cell = Layout::ILayoutCell;
  // The same cell under two interface types. Margins and internal alignment go through the group
  // interface, visibility, size and position through the plain cell interface, so that each
  // wrapper gets an object pointer that fits its member functions.
  Group* group = &cell;
  Cell* layout = &cell;

  // The pattern of the publications below: a description with the range and the current value, and
  // a callback that ties the getter and setter to the cell. The callback captures the pointer by
  // value, and the wrapper works on the live cell, not on a copy.
  if (!PublishProperty(handler, attributes, kHMarginRow.name,
                       PublishedDescription("H Margin", Integer, minH, maxH, cell.GetHMargin(), nullptr, "%.0f"),
                       [group](auto const& d) {
                         return DataModel::NewCaptureValueWrapper(group, d, &Group::GetHMargin, &Group::SetHMargin);
                       }))
    return false;
  bool result =
      PublishProperty(handler, attributes, kVMarginRow.name,
                      PublishedDescription("V Margin", Integer, minV, maxV, cell.GetVMargin(), nullptr, "%.0f"),
                      [group](auto const& d) {
                        return DataModel::NewCaptureValueWrapper(group, d, &Group::GetVMargin, &Group::SetVMargin);
                      });
  result = result && PublishProperty(handler, attributes, kInternalHAlignRow.name,
                                     PublishedDescription("Internal H-Align", Integer, 0, 2, cell.GetInternalHAlign(),
                                                          "left;center;right"),
                                     [group](auto const& d) {
                                       return DataModel::NewCaptureValueWrapper(group, d, &Group::GetInternalHAlign,
                                                                                &Group::SetInternalHAlign);
                                     });
  result = result && PublishProperty(handler, attributes, kInternalVAlignRow.name,
                                     PublishedDescription("Internal V-Align", Integer, 0, 2, cell.GetInternalVAlign(),
                                                          "top;center;bottom"),
                                     [group](auto const& d) {
                                       return DataModel::NewCaptureValueWrapper(group, d, &Group::GetInternalVAlign,
                                                                                &Group::SetInternalVAlign);
                                     });
  result =
      result &&
      PublishProperty(handler, attributes, kDisplayRow.name,
                      PublishedDescription("Display", Boolean, 0, 1, cell.GetVisibleFlag() ? 1.0 : 0.0, "false;true"),
                      [layout](auto const& d) {
                        return DataModel::NewCaptureValueWrapper(layout, d, &Cell::GetVisibleFlag, &Cell::SetVisible);
                      });
  // Width and height are parts of one size value, so their wrappers take the accessors of the size
  // and those of the part. They also get the size-changed events, since the layout can change a
  // size without anyone writing the property.
  auto size = [layout]() { return layout->GetSize(); };
  result = result && PublishProperty(handler, attributes, "width",
                                     PublishedDescription("Width", Integer, 0, INT_MAX, size().width, nullptr, "%.0f"),
                                     [layout](auto const& d) {
                                       return DataModel::NewCaptureValueSubStructWrapper(
                                           layout, d, &Cell::GetSize, &Cell::SetFixedWidth, &Core::C2DSize::GetWidth,
                                           &Core::C2DSize::SetWidth, nullptr, nullptr, &layout->GetSizeChangedEvents());
                                     });
  result =
      result && PublishProperty(handler, attributes, "height",
                                PublishedDescription("Height", Integer, 0, INT_MAX, size().height, nullptr, "%.0f"),
                                [layout](auto const& d) {
                                  return DataModel::NewCaptureValueSubStructWrapper(
                                      layout, d, &Cell::GetSize, &Cell::SetFixedHeight, &Core::C2DSize::GetHeight,
                                      &Core::C2DSize::SetHeight, nullptr, nullptr, &layout->GetSizeChangedEvents());
                                });
  result = result && PublishProperty(handler, attributes, kHOffsetRow.name,
                                     PublishedDescription("Horizontal Offset", Integer, 0, INT_MAX, 0, nullptr, "%.0f"),
                                     [layout](auto const& d) {
                                       return DataModel::NewCaptureValueSubStructWrapper(
                                           layout, d, &Cell::GetPosition, &Cell::SetPosition, &Core::C2DVector::GetX,
                                           &Core::C2DVector::SetX);
                                     });
  result = result && PublishProperty(handler, attributes, kVOffsetRow.name,
                                     PublishedDescription("Vertical Offset", Integer, 0, INT_MAX, 0, nullptr, "%.0f"),
                                     [layout](auto const& d) {
                                       return DataModel::NewCaptureValueSubStructWrapper(
                                           layout, d, &Cell::GetPosition, &Cell::SetPosition, &Core::C2DVector::GetY,
                                           &Core::C2DVector::SetY);
                                     });
  return result;
}

// Adds the two properties that only a laying-out group has. The constructor must have set the
// layout type and the spacing beforehand, as their present values become the published defaults.
// Without an id nothing is published, and after a failure nothing more is.
bool ReadGroupCellAttributes(CSkinUIElementsHandler& handler, Layout::CGroupLayoutCell& cell,
                             Attributes const& attributes)
{
  bool result = ReadLayoutCellAttributes(cell, handler, attributes);
  char const* id = kIdRow.Get(attributes);
  if (!id || !*id || !result)
    return result;
  using Group = Layout::CGroupLayoutCell;
  Group* group = &cell;
  result = PublishProperty(
      handler, attributes, kLayoutTypeRow.name,
      PublishedDescription("Layout", Integer, 0, 2, cell.GetLayoutType(), "horizontal;vertical;stack"),
      [group](auto const& d) {
        return DataModel::NewCaptureValueWrapper(group, d, &Group::GetLayoutType, &Group::SetLayoutType);
      });
  if (!result)
    return false;
  // As with the margins, these limits bound the published property and not the spacing attribute
  // itself.
  const int minSpacing = kMinSpacingRow.Int(attributes, -100);
  const int maxSpacing = kMaxSpacingRow.Int(attributes, 100);
  return PublishProperty(
      handler, attributes, kSpacingRow.name,
      PublishedDescription("Spacing", Integer, minSpacing, maxSpacing, cell.GetSpacing(), nullptr, "%.0f"),
      [group](auto const& d) {
        return DataModel::NewCaptureValueWrapper(group, d, &Group::GetSpacing, &Group::SetSpacing);
      });
}

GUI::CWidgetLayoutCell* CreateLayoutCellFromAttributes(Attributes const& attributes, CSkinUIElementsHandler& handler,
                                                       GUI::IWidget* widget, Core::C2DSize const& size, bool widthUnset,
                                                       bool heightUnset, bool applySize)
{
  return MakeWidgetCell<GUI::CWidgetLayoutCell>(attributes, handler, widget, size, widthUnset, heightUnset, applySize);
}

GUI::CLightWidgetLayoutCell* CreateLightLayoutCellFromAttributes(CSkinUIElementsHandler& handler,
                                                                 GUI::ILightWidget* widget,
                                                                 Attributes const& attributes,
                                                                 Core::C2DSize const& size, bool widthUnset,
                                                                 bool heightUnset, bool applySize)
{
  return MakeWidgetCell<GUI::CLightWidgetLayoutCell>(attributes, handler, widget, size, widthUnset, heightUnset,
                                                     applySize);
}

namespace {

// The widget cell of a native window, with the windowless parent it is laid out among.
bool PlaceWindow(GUI::ICreatableWidget* widget, GUI::ILightWidget* hosted, CSkinUIElementsHandler& handler,
                 Attributes const& attributes, Core::C2DSize const& size, bool widthUnset, bool heightUnset,
                 bool applySize)
{
  // The cell is made while the surrounding cell and widget are still the current parents; the
  // pushes that follow change what the next element sees.
  GUI::CWidgetLayoutCell* cell =
      CreateLayoutCellFromAttributes(attributes, handler, widget, size, widthUnset, heightUnset, applySize);
  // The windowless parent is read before PushWidgetParent, which would put this window's own pair,
  // with hosted in it, in place of the surrounding one.
  if (cell)
    cell->SetLightParent(handler.GetCurrentLightParent());
  // Queued and pushed even when no cell came back, so a failed publication leaves the same widget
  // parent on the stack as a success does. The result tells the caller which it was.
  handler.QueueWidgetOpen(widget);
  handler.PushWidgetParent(widget, hosted);
  return cell != nullptr;
}

}  // namespace

bool PlaceNativeWidget(bool heightUnset, bool widthUnset, CSkinUIElementsHandler& handler,
                       std::unique_ptr<GUI::ICreatableWidget> owned, Attributes const& attributes,
                       Core::C2DSize const& size)
{
  // The plain pointer is taken before the move, because owned is null afterwards and the placement
  // still needs the widget.
  GUI::ICreatableWidget* widget = owned.get();
  // The widget is handed over before it is queued, as the adapters are: the skin UI owns it
  // whatever the placement says.
  handler.GetOwner().AddWidget(std::move(owned));
  // A plain native window hosts no windowless widget, hence the null in the pushed pair.
  return PlaceWindow(widget, nullptr, handler, attributes, size, widthUnset, heightUnset, true);
}

bool PlaceAdaptedWidget(GUI::CLightWidgetAdapter* adapter, bool applySize, CSkinUIElementsHandler& handler,
                        Attributes const& attributes, Core::C2DSize const& size, bool widthUnset, bool heightUnset)
{
  // The adapter is the window that gets the cell and is opened, while the widget inside it is
  // pushed along as the hosted one.
  return PlaceWindow(adapter, adapter->GetLightWidget(), handler, attributes, size, widthUnset, heightUnset, applySize);
}

}  // namespace SkinEngine
}  // namespace Orchid
