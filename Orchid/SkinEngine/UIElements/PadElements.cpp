/*
 * Builds the pads that edit several parameters with one gesture. Each Open creates its widget with
 * the missing parameter on every axis, pairs the axis controls with their attribute prefixes in a
 * list, and passes that list through shared helpers that bind and read. The joystick binds in a
 * loop of its own, because it also decides there which axes may move. Ownership passes to
 * PlaceWidget in the last statement, so whatever touches the pad's controls, graphics or state has
 * to come before it. Read failures gather in a result and do not stop the pad from being placed.
 */
#include "Orchid/SkinEngine/UIElements/PadElements.h"

#include "Orchid/DataModel/GUIWidgets/GUIImageParamJoystick.h"
#include "Orchid/DataModel/GUIWidgets/GUIParamMouseCoordinates.h"
#include "Orchid/DataModel/GUIWidgets/GUIXYZoomSelector.h"
#include "Orchid/DataModel/GUIWidgets/ParamScratchPad.h"
#include "Orchid/SkinEngine/Model/Reader/ModelElementOptions.h"
#include "Orchid/SkinEngine/Parser/AttributeReaders.h"
#include "Orchid/SkinEngine/UIElements/ElementAttributeReaders.h"
#include "Orchid/SkinEngine/UIElements/StateImages.h"
#include "Orchid/SkinEngine/UIElements/ViewerElementReaders.h"
#include "Orchid/SkinEngine/UIElements/WidgetAttributes.h"
#include "Orchid/SkinEngine/UIElements/WidgetPlacement.h"

#include <climits>
#include <memory>
#include <string>
#include <utility>

namespace Orchid {
namespace SkinEngine {

using namespace DataModel::GUIWidgets;
using DataModel::Controls::CParamControl;

namespace {

// One axis of a pad while its element is read: which attributes belong to it and which control
// they go to.
struct SAxis
{
  // Put before a row's name to form the attribute's name: "x_" and "pixel_range" give
  // "x_pixel_range".
  char const* prefix;
  // Belongs to the pad, so an SAxis must not outlive it.
  CParamControl& control;
};

using K = EAttributeKind;

// The prefixes of the pads' axes.
char const kX[] = "x_";
char const kY[] = "y_";
char const kZ[] = "z_";
// These four begin with "x_" or "y_" as well. HasParam keeps them apart from the plain axes by
// looking up the whole name, prefix and row name together.
char const kXZoom[] = "x_zoom_";
char const kYZoom[] = "y_zoom_";
char const kXOffset[] = "x_offset_";
char const kYOffset[] = "y_offset_";

SAttributeRow const kAxisPixelRangeRow{"pixel_range", K::kInteger, "-1: the pad's own", "",
                                       "how many pixels of dragging run through the axis's range; "
                                       "\"<id>.<prefix>pixel_range\" publishes it"};
SAttributeRow const* const kAxisPixelRangeRows[] = {&kAxisPixelRangeRow};
// A group and not a plain row, because a group can be listed once per prefix: the scratch pad uses
// this one for x, y and z.
SAttributeGroup const kAxisPixelRangeGroup =
    MakeAttributeGroup("axis pixel range", "How far one axis of a scratch pad is dragged.", kAxisPixelRangeRows);

SAttributeRow const kAxisEnabledRow{"enabled", K::kWord, "true", "false",
                                    "false holds the axis still; \"<id>.<prefix>enabled\" publishes it"};
SAttributeRow const* const kAxisEnabledRows[] = {&kAxisEnabledRow};
SAttributeGroup const kAxisEnabledGroup = MakeAttributeGroup(
    "axis enabled", "Whether one axis of a joystick moves, read when its parameter is given.", kAxisEnabledRows);

char const kExtentLimits[] = "-32767 to 32767, beyond is a warning and the nearer end";
SAttributeRow const kThumbHMarginRow{"h_margin", K::kInteger, "the joystick's own", kExtentLimits,
                                     "the room the thumb keeps from the left and right edges (and the cell's margin)"};
SAttributeRow const kThumbVMarginRow{"v_margin", K::kInteger, "the joystick's own", kExtentLimits,
                                     "the room the thumb keeps from the top and bottom edges (and the cell's margin)"};
SAttributeRow const kThumbInsideRow{"thumb_inside", K::kWord, "false", "true",
                                    "keeps the whole thumb inside the travel area (the pad less its margins)"};
SAttributeRow const kBeyondColorRow{"beyond_color", K::kColour, "none: no mark", "\"#RRGGBB\"",
                                    "the colour of the arrow drawn on the thumb while a value lies beyond the view, "
                                    "pointing where it lies"};
SAttributeRow const kReadoutRow{"readout", K::kText, "empty: none", "{x} and {y} stand for the axes' values",
                                "the text written beside the thumb while it is dragged, in the element's font and "
                                "text colour"};
SAttributeRow const kReadoutColorRow{"readout_color", K::kColour, "none: the graph shows through", "\"#RRGGBB\"",
                                     "the colour behind the readout"};
SAttributeRow const kSelectionColorRow{"color", K::kColour, "white", "\"#RRGGBB\"; without '#' the default",
                                       "the colour of the selection"};
SStateImageSet const kThumbImages{kThumbImageBase, nullptr, 5};

// Looks only at whether the attribute is there, not at its value, so an id that names no known
// parameter still counts as given.
bool HasParam(Attributes const& attributes, char const* prefix)
{
  return attributes.GetAttribute(kParamIdRow.Name(prefix).c_str()) != nullptr;
}

// own, each axis's control groups, the given groups, the pad's size, then the widget's groups.
SElementRows PadRows(std::vector<SAttributeRow> own, std::initializer_list<char const*> prefixes,
                     std::vector<SGroupUse> const& groups = {})
{
  // The control groups are added once per prefix: two times for the XY pad, six times for the zoom
  // selection.
  SElementRows rows{std::move(own), {}};
  for (char const* prefix : prefixes)
    rows.Add(ControlGroups(prefix));
  rows.Add(groups).Add({{&kFreeSizeGroup, ""}});
  return rows.Add(WidgetGroups());
}

// Binds each axis whose parameter id is given; the number bound.
int BindGivenAxes(CSkinUIElementsHandler& handler, Attributes const& attributes, std::initializer_list<SAxis> axes)
{
  // An axis without an id is passed over and stays on the missing parameter it was created with.
  // Callers use the count to warn about a pad that is connected to nothing.
  int bound = 0;
  for (SAxis const& axis : axes)
    if (HasParam(attributes, axis.prefix)) {
      BindParam(handler, axis.control, attributes, axis.prefix);
      ++bound;
    }
  return bound;
}

// Covers unbound axes too. The read stands left of &&, so a failure on x still lets y and z be
// read, and the result stays false from then on.
bool ReadAxesControls(CSkinUIElementsHandler& handler, Attributes const& attributes, std::initializer_list<SAxis> axes)
{
  bool result = true;
  for (SAxis const& axis : axes)
    result = ReadParamControlAttributes(handler, attributes, axis.prefix, axis.control) && result;
  return result;
}

// The free size of the pad, which also becomes the widget's.
SPlacement PadPlacement(CSkinUIElementsHandler& handler, Attributes const& attributes, GUI::ILightWidget& widget)
{
  // Unlike the linear elements, a pad's size is not measured from pictures. The same size goes to
  // the widget and, through the returned placement, to PlaceWidget.
  SPlacement placement;
  ReadFreeSize(attributes, placement, &handler);
  widget.SetSize(placement.size);
  return placement;
}

// prefix + "pixel_range" into the pad, then "<id>." + prefix + "pixel_range" when the skin refers
// to it.
bool ReadPixelRange(CSkinUIElementsHandler& handler, Attributes const& attributes, CParamScratchPad& pad,
                    char const* prefix, void (CParamScratchPad::*setter)(int), int (CParamScratchPad::*getter)() const)
{
  // For the prefix "y_" this is "y_pixel_range", and an element with the id "pad" publishes it as
  // "pad.y_pixel_range".
  const std::string attribute = kAxisPixelRangeRow.Name(prefix);
  const int pixels = ReadIntAttribute(attributes, attribute.c_str(), -1);
  // The member pointers choose the axis, so setter, getter and prefix of one call have to belong
  // together.
  if (pixels != -1)
    (pad.*setter)(pixels);
  const Core::CCharString name = PublishedName(attributes, attribute.c_str());
  // Zero flags mean there is nothing to publish, which is a success and not an error.
  const int flags = PublishedFlags(handler, name);
  if (!flags)
    return true;
  // The getter runs after the setter above, so a given 200 is described as 200 and not as the
  // pad's former value.
  const auto description = PublishedDescription(name.CStr(), DataModel::Objects::Integer, 0.0, INT_MAX,
                                                static_cast<double>((pad.*getter)()));
  // The wrapper is given the pad's address. Handing over the unique_ptr later does not change that
  // address, but replacing the pad would.
  return AddPublishedParam(handler, name.CStr(), flags,
                           DataModel::NewCaptureValueWrapper(&pad, description, getter, setter));
}

}  // namespace

SElementRows CXYParamPadHandler::GetRows() const { return PadRows({}, {kX, kY}); }

bool CXYParamPadHandler::Open(CSkinUIElementsHandler& handler, Attributes const& attributes) const
{
  PushElementFontAndColor(attributes, handler);
  ParamObject* missing = handler.GetSkinModel().GetMissingParam();
  auto pad = std::make_unique<CGUIParamMouseCoordinates>(missing, missing);
  // The array behind the list lives as long as this local, so helpers may walk it but must not
  // keep it.
  const std::initializer_list<SAxis> axes{{kX, pad->GetXControl()}, {kY, pad->GetYControl()}};
  // A warning only: the pad is still built and placed. One bound axis is enough to avoid it.
  if (BindGivenAxes(handler, attributes, axes) == 0)
    WarnAtElement(handler, ", not connected to any parameter (x or y)");
  const bool result = ReadAxesControls(handler, attributes, axes);
  // A statement of its own, because it needs the pad before the next line moves it away.
  const SPlacement placement = PadPlacement(handler, attributes, *pad);
  return PlaceWidget(handler, attributes, std::move(pad), placement) && result;
}

SElementRows CXYZParamScratchPadHandler::GetRows() const
{
  return PadRows({}, {kX, kY, kZ},
                 {{&kAxisPixelRangeGroup, kX}, {&kAxisPixelRangeGroup, kY}, {&kAxisPixelRangeGroup, kZ}});
}

bool CXYZParamScratchPadHandler::Open(CSkinUIElementsHandler& handler, Attributes const& attributes) const
{
  PushElementFontAndColor(attributes, handler);
  ParamObject* missing = handler.GetSkinModel().GetMissingParam();
  auto pad = std::make_unique<CParamScratchPad>(missing, missing, missing);
  const std::initializer_list<SAxis> axes{{kX, pad->GetXControl()}, {kY, pad->GetYControl()}, {kZ, pad->GetZControl()}};
  if (BindGivenAxes(handler, attributes, axes) == 0)
    WarnAtElement(handler, ", not connected to any parameter (x, y or z)");
  // Without a z parameter the pad works in two dimensions: the z control is switched off, and the
  // dialogs with it.
  if (!HasParam(attributes, kZ)) {
    pad->GetZControl().SetEnabled(false);
    pad->DisableDialogs();
  }
  bool result = ReadAxesControls(handler, attributes, axes);
  // Each call stands left of && so that all three ranges are read and published even after a
  // failure. This includes z when it has no parameter.
  result = ReadPixelRange(handler, attributes, *pad, kX, &CParamScratchPad::SetPixelRangeX,
                          &CParamScratchPad::GetPixelRangeX) &&
           result;
  result = ReadPixelRange(handler, attributes, *pad, kY, &CParamScratchPad::SetPixelRangeY,
                          &CParamScratchPad::GetPixelRangeY) &&
           result;
  result = ReadPixelRange(handler, attributes, *pad, kZ, &CParamScratchPad::SetPixelRangeZ,
                          &CParamScratchPad::GetPixelRangeZ) &&
           result;
  const SPlacement placement = PadPlacement(handler, attributes, *pad);
  return PlaceWidget(handler, attributes, std::move(pad), placement) && result;
}

SElementRows CXYZImageParamJoystickHandler::GetRows() const
{
  // The groups are gathered first, "enabled" for each axis and then the thumb's pictures, because
  // PadRows takes them as one list.
  std::vector<SGroupUse> groups{{&kAxisEnabledGroup, kX}, {&kAxisEnabledGroup, kY}, {&kAxisEnabledGroup, kZ}};
  for (SGroupUse const& use : StateImageGroups(kThumbImages))
    groups.push_back(use);
  return PadRows({kThumbHMarginRow, kThumbVMarginRow, kThumbInsideRow, kBeyondColorRow, kReadoutRow, kReadoutColorRow},
                 {kX, kY, kZ}, groups);
}

bool CXYZImageParamJoystickHandler::Open(CSkinUIElementsHandler& handler, Attributes const& attributes) const
{
  PushElementFontAndColor(attributes, handler);
  ParamObject* missing = handler.GetSkinModel().GetMissingParam();
  auto joystick = std::make_unique<CGUIImageParamJoystick>(missing, missing, missing);
  const std::initializer_list<SAxis> axes{
      {kX, joystick->GetXControl()}, {kY, joystick->GetYControl()}, {kZ, joystick->GetZControl()}};
  bool result = true;
  int bound = 0;
  // Takes the place of BindGivenAxes: "enabled" is read right after an axis is bound, and an axis
  // without a parameter is held still whatever its "enabled" says. With only x and y given, bound
  // ends at 2 and z is disabled.
  for (SAxis const& axis : axes) {
    if (HasParam(attributes, axis.prefix)) {
      BindParam(handler, axis.control, attributes, axis.prefix);
      result = ParseEnabledAttribute(axis.control, handler.GetModelFactory(), attributes, axis.prefix) && result;
      ++bound;
    } else {
      axis.control.SetEnabled(false);
    }
  }
  if (!HasParam(attributes, kZ))
    joystick->DisableDialogs();
  if (bound == 0)
    WarnAtElement(handler, ", not connected to any parameter (x, y or z)");
  // Called before result is tested, so a bad "enabled" above does not keep the control attributes
  // from being read.
  result = ReadAxesControls(handler, attributes, axes) && result;
  CImageJoystickGraphics& graphics = joystick->GetJoystickGraphics();
  LoadStateImages(handler, attributes, kThumbImages, graphics.GetCatalog());
  // The current margin is the default, so a missing attribute writes back what the graphics
  // already had.
  graphics.SetHMargin(ReadExtentAttribute(&handler, attributes, kThumbHMarginRow.name, graphics.GetHMargin()));
  graphics.SetVMargin(ReadExtentAttribute(&handler, attributes, kThumbVMarginRow.name, graphics.GetVMargin()));
  graphics.SetThumbInside(kThumbInsideRow.Is(attributes, "true"));
  // Skipped when the attribute is missing, since calling it with the black default would turn the
  // mark on.
  if (kBeyondColorRow.Given(attributes))
    graphics.SetBeyondMark(
        Graphics::CRGBColor::FromColorRef(ReadColourAttribute(attributes, kBeyondColorRow.name, RGB(0, 0, 0))));
  if (char const* readout = kReadoutRow.Get(attributes)) {
    graphics.SetReadout(readout);
    // The font and text colour are the handler's current ones, so PushElementFontAndColor has to
    // have run before this.
    graphics.SetReadoutFont(handler.GetCurrentFont());
    graphics.SetReadoutColors(
        CurrentTextColour(handler),
        Graphics::CRGBColor::FromColorRef(ReadColourAttribute(attributes, kReadoutColorRow.name, RGB(0, 0, 0))),
        kReadoutColorRow.Given(attributes));
  }
  SPlacement placement = PadPlacement(handler, attributes, *joystick);
  // Needs the joystick's state, so it has to come before the move in the next line.
  result = PublishPushed(attributes, joystick->GetState(), handler) && result;
  return PlaceWidget(handler, attributes, std::move(joystick), placement) && result;
}

SElementRows CXYZoomSelectPadHandler::GetRows() const
{
  return PadRows({kSelectionColorRow}, {kX, kY, kXZoom, kYZoom, kXOffset, kYOffset});
}

bool CXYZoomSelectPadHandler::Open(CSkinUIElementsHandler& handler, Attributes const& attributes) const
{
  PushElementFontAndColor(attributes, handler);
  ParamObject* missing = handler.GetSkinModel().GetMissingParam();
  auto pad = std::make_unique<CGUIXYZoomSelector>(missing, missing, missing, missing, missing, missing);
  const std::initializer_list<SAxis> axes{{kX, pad->GetXControl()},
                                          {kY, pad->GetYControl()},
                                          {kXZoom, pad->GetXZoomControl()},
                                          {kYZoom, pad->GetYZoomControl()},
                                          {kXOffset, pad->GetXOffsetControl()},
                                          {kYOffset, pad->GetYOffsetControl()}};
  // The count is not used: unlike the other pads, this one gives no warning when no axis is bound.
  BindGivenAxes(handler, attributes, axes);
  // Set in any case, with white when the attribute is missing.
  pad->GetSelectorGraphics().SetColor(
      Graphics::CRGBColor::FromColorRef(ReadColourAttribute(attributes, kSelectionColorRow.name, RGB(255, 255, 255))));
  const bool result = ReadAxesControls(handler, attributes, axes);
  const SPlacement placement = PadPlacement(handler, attributes, *pad);
  return PlaceWidget(handler, attributes, std::move(pad), placement) && result;
}

}  // namespace SkinEngine
}  // namespace Orchid
