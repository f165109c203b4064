/*
 * Describes the attributes that widgets, controls, viewers and pictures share, and applies them to
 * the objects an element creates. The constant rows are gathered into groups, and the functions
 * returning group lists pair each group with a name prefix for the elements to report. The readers
 * use many of the same rows, with the same prefixes, to configure a widget or viewer and then
 * publish its state as parameters. Values are set before they are published, because a
 * publication's description carries the current value. In most readers a false result reports a
 * refused step, but the image readers return whether the picture has transparency.
 */
#include "Orchid/SkinEngine/UIElements/WidgetAttributes.h"

#include "Orchid/DataModel/Controls/CurveViewer.h"
#include "Orchid/DataModel/Controls/ParamControl.h"
#include "Orchid/DataModel/Controls/SurfaceViewer.h"
#include "Orchid/DataModel/GUIWidgets/PushableImageWidgetGraphics.h"
#include "Orchid/GUI/Cursor.h"
#include "Orchid/GUI/ILightWidget.h"
#include "Orchid/GUI/IWidget.h"
#include "Orchid/GUI/ResourcesManager.h"
#include "Orchid/Graphics/IBitmap.h"
#include "Orchid/SkinEngine/Model/Reader/ModelElementOptions.h"
#include "Orchid/SkinEngine/Parser/AttributeReaders.h"
#include "Orchid/SkinEngine/UIElements/ElementAttributeReaders.h"
#include "Orchid/SkinEngine/UIElements/LayoutCells.h"
#include "Orchid/SkinEngine/UIElements/SkinFiles.h"
#include "Orchid/SkinEngine/UIElements/StateImages.h"

#include <cmath>
#include <cstring>

namespace Orchid {
namespace SkinEngine {

namespace {

using K = EAttributeKind;

SAttributeRow const kVisibleRow{"visible", K::kWord, "true", "false; any other value shows the widget",
                                "whether the widget shows"};
SAttributeRow const kAutoFocusRow{
    "auto_focus", K::kWord, "false", "false; any other value turns it on",
    "the pointer entering the widget gives it the keyboard focus (while the editor's window is active); the wheel "
    "and the keys reach a control only while it has the focus, which a click on it also gives"};
SAttributeRow const kEnabledRow{"enabled", K::kWord, "true", "false",
                                "false disables the widget: it takes no input and draws disabled; "
                                "\"<id>.enabled\" publishes it"};
SAttributeRow const kOpacityRow{"opacity", K::kNumber, "1",
                                "0 to 1, or a percentage (\"50%\"); beyond them the nearer end; an empty value keeps "
                                "the default",
                                "how opaque the widget draws; \"<id>.opacity\" publishes it"};
SAttributeRow const kOffscreenTypeRow{"offscreen_type", K::kWord, "a buffer of the window's own",
                                      "card, none; any other word is the default",
                                      "how a widget with a window of its own buffers its drawing"};
SAttributeRow const kAntiFlickerRow{
    "anti_flicker", K::kWord, "", "true",
    "true: a windowless widget draws through a cache of its own (when buffered is not given); given and not true: a "
    "widget with a window of its own draws unbuffered"};
SAttributeRow const kBufferedRow{"buffered", K::kWord, "", "true", "the same as anti_flicker, which it overrides"};
SAttributeRow const* const kWidgetRows[] = {&kCursorRow,  &kVisibleRow,       &kAutoFocusRow,   &kEnabledRow,
                                            &kOpacityRow, &kOffscreenTypeRow, &kAntiFlickerRow, &kBufferedRow};

// Both rows are defined further down. Only their addresses are taken here, so the order in which
// the rows are initialised does not matter.
SAttributeRow const* const kPlacementRows[] = {&kSystemWidgetRow, &kMouseSensitiveRow};

SAttributeRow const kFineRatioRow{"fine_ratio", K::kInteger, "10", "below 1 is 1",
                                  "how many times finer a fine gesture (Shift held) moves the parameter; "
                                  "\"<id>.<prefix>value\" publishes the control's position"};
SAttributeRow const* const kControlRows[] = {&kParamIdRow, &kFineRatioRow};

SAttributeRow const* const kDragRows[] = {&kPixelRangeRow, &kDragOrientationRow};

SAttributeRow const kOrientationRow{"orientation", K::kWord, "horizontal", "vertical",
                                    "vertical turns the view on its side; \"<id>.<prefix>orientation\" publishes it"};
SAttributeRow const* const kCurveOrientationRows[] = {&kOrientationRow};

// The prefixes of a view's axes.
char const kXAxis[] = "x_";
char const kYAxis[] = "y_";
char const kZAxis[] = "z_";

// The name is empty because the element's own picture name is the group's prefix: with "image"
// this row is "image" itself, and the companions become "image_mask", "image_mouse" and
// "image_mouse_mask".
SAttributeRow const kImageFileRow{
    "", K::kFile, "no picture", "a PNG file in the skin's folders",
    "the picture; a file that cannot be read is reported and leaves the widget without it"};
SAttributeRow const kImageMouseMaskRow{"_mouse_mask", K::kFile,
                                       "the mask \"_mouse\" names, else \"_mask\", else the "
                                       "picture's transparency",
                                       "a PNG file in the skin's folders",
                                       "where the picture takes the mouse: where the mask is brighter than a fifth"};
SAttributeRow const* const kImageRows[] = {&kImageFileRow, &kImageMaskRow, &kImageMouseRow, &kImageMouseMaskRow};

}  // namespace

SAttributeGroup const kWidgetGroup =
    MakeAttributeGroup("widget",
                       "What every widget element reads of its widget; it publishes \"<id>.mouse_over\" and "
                       "\"<id>.focus\" too.",
                       kWidgetRows);
SAttributeRow const kSystemWidgetRow{"system_widget", K::kWord, "false", "true",
                                     "true puts the widget in a window of its own instead of into the windowless "
                                     "widget that holds it"};
SAttributeRow const kMouseSensitiveRow{
    "mouse_sensitive", K::kWord, "true for controls, false for pictures, value texts, meters, graphs and scales",
    "false turns a control's input off, true turns the others' on; any other word keeps the default",
    "whether the widget takes mouse input"};
SAttributeGroup const kPlacementGroup =
    MakeAttributeGroup("placement", "Where a windowless widget goes, and whether it takes the mouse.", kPlacementRows);
SAttributeGroup const kControlGroup = MakeAttributeGroup(
    "control", "The parameter a control sets and how finely; read with the control's viewer settings.", kControlRows);
SAttributeRow const kLoopRow{"loop", K::kWord, "true", "false",
                             "a click past the last position goes round to the first; false stops at the last"};
SAttributeRow const kPixelRangeRow{"pixel_range", K::kInteger, "-1: the control's own", "",
                                   "how many pixels of dragging run through the whole range"};
SAttributeRow const kDragOrientationRow{"orientation", K::kWord, "vertical", "horizontal; any other word is vertical",
                                        "which way the control is dragged"};
SAttributeGroup const kDragGroup =
    MakeAttributeGroup("drag", "How a control that is dragged follows the mouse.", kDragRows);
SAttributeGroup const kCurveOrientationGroup =
    MakeAttributeGroup("curve orientation", "The orientation of a view of a curve.", kCurveOrientationRows);
SAttributeRow const kImageMaskRow{"_mask", K::kFile, "the picture's own transparency",
                                  "a PNG file in the skin's folders",
                                  "a mask whose brightness is the picture's opacity (black is transparent); without a "
                                  "mouse mask, also where the picture takes the mouse"};
SAttributeRow const kImageMouseRow{"_mouse", K::kFile, "", "a file name in the skin's folders",
                                   "names the mouse mask by its stem: the mask is the file of this name with \"_mask\" "
                                   "before its extension (\"m.png\" gives \"m_mask.png\")"};
SAttributeGroup const kImageGroup = MakeAttributeGroup(
    "image",
    "A picture under the name the element gives it, with its companions; a companion not given is also looked "
    "for as a file named after the picture's, with the companion's ending before the extension.",
    kImageRows);

SStateImageSet const kPushableImages{kImageBase, nullptr, 5};

std::vector<SGroupUse> WidgetGroups()
{
  return {{&kWidgetGroup, ""}, {&kPlacementGroup, ""}, {&kFontGroup, ""},       {&kTextColourGroup, ""},
          {&kCellGroup, ""},   {&kGroupCellGroup, ""}, {&kLayoutTypeGroup, ""}, {&kLayoutOptionsGroup, ""}};
}

// The list of WidgetGroups without the placement group, whose attributes concern windowless
// widgets. A group added for all widgets has to go into both lists.
std::vector<SGroupUse> NativeWidgetGroups()
{
  return {{&kWidgetGroup, ""},    {&kFontGroup, ""},       {&kTextColourGroup, ""},   {&kCellGroup, ""},
          {&kGroupCellGroup, ""}, {&kLayoutTypeGroup, ""}, {&kLayoutOptionsGroup, ""}};
}

std::vector<SGroupUse> ViewerGroups(std::string const& prefix) { return {{&kViewerSettingsGroup, prefix}}; }

// Both groups take the same prefix, as ReadParamControlAttributes reads the fine ratio and the
// viewer settings under one prefix.
std::vector<SGroupUse> ControlGroups(std::string const& prefix)
{
  return {{&kControlGroup, prefix}, {&kViewerSettingsGroup, prefix}};
}

// The axis letter follows the view's prefix, so "a_" gives "a_x_" and "a_y_". The orientation
// group has no prefix because ReadCurveViewerAxes reads the plain "orientation" attribute whatever
// the prefix is.
std::vector<SGroupUse> CurveAxesGroups(std::string const& prefix)
{
  return {{&kViewerSettingsGroup, prefix + kXAxis},
          {&kViewerSettingsGroup, prefix + kYAxis},
          {&kCurveOrientationGroup, ""}};
}

std::vector<SGroupUse> SurfaceAxesGroups()
{
  return {{&kViewerSettingsGroup, kXAxis}, {&kViewerSettingsGroup, kYAxis}, {&kViewerSettingsGroup, kZAxis}};
}

std::vector<SGroupUse> ImageGroups(std::string const& name) { return {{&kImageGroup, name}}; }

namespace {

using DataModel::Objects::Boolean;
using DataModel::Objects::Real;

// Visibility and auto focus are set only when their attribute is given, so a widget keeps the
// state it was made with otherwise. A given value other than "false" counts as true.
void ReadCommonStart(GUI::IWidgetBase& widget, CSkinUIElementsHandler& handler, Attributes const& attributes)
{
  if (std::unique_ptr<GUI::CCursor> cursor = ReadCursor(handler, attributes))
    widget.SetCursor(cursor.get());
  if (kVisibleRow.Given(attributes))
    widget.SetVisible(!kVisibleRow.Is(attributes, "false"));
  if (kAutoFocusRow.Given(attributes))
    widget.SetAutoFocus(!kAutoFocusRow.Is(attributes, "false"));
}

void ReadEnabledAndOpacity(GUI::IWidgetBase& widget, CSkinUIElementsHandler& handler, Attributes const& attributes)
{
  // Its publication's answer is not the reader's.
  ParseEnabledAttribute(widget, handler.GetModelFactory(), attributes, "");
  // An absent or empty opacity skips the setter altogether, so the widget's own opacity is left
  // untouched.
  char const* opacity = kOpacityRow.Get(attributes);
  if (opacity && *opacity)
    widget.SetOpacity(ReadOpacity(attributes, widget.GetOpacity()));
}

// "<id>.mouse_over", ".focus", ".opacity"; a refused mouse_over stops at once, opacity only
// after two successes.
bool PublishWidgetState(GUI::IWidgetBase& widget, CSkinUIElementsHandler& handler, Attributes const& attributes)
{
  using Base = GUI::IWidgetBase;
  using Object = GUI::IObject;
  // A wrapper pairs an object pointer with member functions, so each publication below uses the
  // pointer of the base class through which its getter and setter are named.
  Base* base = &widget;
  Object* object = &widget;
  const Core::CCharString overName = PublishedName(attributes, "mouse_over");
  // Flags of 0 mean that the skin does not refer to the name; the publication is skipped and this
  // does not count as a failure.
  if (const int flags = PublishedFlags(handler, overName)) {
    const auto description = PublishedDescription(overName.CStr(), Boolean, 0.0, 1.0, 0.0);
    if (!AddPublishedConstParam(handler, overName.CStr(), flags,
                                DataModel::NewConstCaptureValueWrapper(base, description, &Base::IsMouseOver,
                                                                       &widget.GetMouseOverChangedEvents())))
      return false;
  }
  // Starting from true lets the opacity be published when nobody refers to the focus name; only a
  // refused focus holds it back.
  bool result = true;
  const Core::CCharString focusName = PublishedName(attributes, "focus");
  if (const int flags = PublishedFlags(handler, focusName)) {
    const auto description = PublishedDescription(focusName.CStr(), Boolean, 0.0, 1.0, 0.0);
    result =
        AddPublishedParam(handler, focusName.CStr(), flags,
                          DataModel::NewCaptureValueWrapper(object, description, &Object::HasFocus, &Object::SetFocus,
                                                            nullptr, nullptr, &widget.GetFocusChangedEvents()));
  }
  const Core::CCharString opacityName = PublishedName(attributes, kOpacityRow.name);
  if (result)
    if (const int flags = PublishedFlags(handler, opacityName)) {
      // The description takes the widget's present opacity as its value, which is why the callers
      // read the opacity attribute before they publish.
      const auto description = PublishedDescription(opacityName.CStr(), Real, 0.0, 1.0, widget.GetOpacity());
      result = AddPublishedParam(handler, opacityName.CStr(), flags,
                                 DataModel::NewCaptureValueWrapper(object, description, &Object::GetOpacity,
                                                                   &Object::SetOpacity, nullptr, nullptr,
                                                                   &widget.GetOpacityChangedEvents()));
    }
  return result;
}

}  // namespace

// Gives an opacity from 0 to 1, or the fallback when the attribute is absent or empty. "50%"
// becomes 50 * 0.01 = 0.5, "150%" becomes 1.5 and is cut to 1, and "-0.2" becomes 0.
float ReadOpacity(Attributes const& attributes, float fallback)
{
  char const* text = kOpacityRow.Get(attributes);
  if (!text || !*text)
    return fallback;
  const bool percent = std::strchr(text, '%') != nullptr;
  // The defaults of 100 and 1 both stand for fully opaque, since the percentage is scaled down
  // afterwards.
  float value = percent ? ReadFloatAttribute(attributes, kOpacityRow.name, 100.0f) * 0.01f
                        : ReadFloatAttribute(attributes, kOpacityRow.name, 1.0f);
  // The comparison is negated so that NaN becomes 0 too; a plain "value < 0" would let it through
  // this test and the one below.
  if (!(value >= 0.0f))
    value = 0.0f;
  return value > 1.0f ? 1.0f : value;
}

// For widgets with a window of their own. The result tells only whether the publications
// succeeded; the settings before them do not affect it.
bool ReadWidgetAttributes(GUI::IWidget& widget, CSkinUIElementsHandler& handler, Attributes const& attributes)
{
  ReadCommonStart(widget, handler, attributes);
  // 2 is the window's own buffer, which an absent or unknown word also selects; 1 is "card" and 0
  // draws unbuffered.
  int mode = 2;
  if (kOffscreenTypeRow.Is(attributes, "card"))
    mode = 1;
  else if (kOffscreenTypeRow.Is(attributes, "none"))
    mode = 0;
  // Runs after offscreen_type has been read, so a refusal here wins over it: "card" together with
  // anti_flicker "false" ends at 0. A value of "true" leaves the mode as it is.
  for (SAttributeRow const* row : {&kAntiFlickerRow, &kBufferedRow})
    if (row->Given(attributes) && !row->Is(attributes, "true"))
      mode = 0;
  widget.SetBufferingMode(mode);
  // Auto update is only turned on here; with a priority of 1 or less the widget keeps its own
  // setting.
  if (handler.GetOwner().GetRefreshPriority() > 1)
    widget.SetAutoUpdate(true);
  ReadEnabledAndOpacity(widget, handler, attributes);
  return PublishWidgetState(widget, handler, attributes);
}

bool ReadLightWidgetAttributes(GUI::ILightWidget& widget, CSkinUIElementsHandler& handler, Attributes const& attributes)
{
  ReadCommonStart(widget, handler, attributes);
  ReadEnabledAndOpacity(widget, handler, attributes);
  // A given "buffered" replaces "anti_flicker" completely, even when it is not "true": buffered
  // "false" with anti_flicker "true" leaves the caching alone. Caching is only ever switched on
  // here, never off.
  SAttributeRow const& buffered = kBufferedRow.Given(attributes) ? kBufferedRow : kAntiFlickerRow;
  if (buffered.Is(attributes, "true"))
    widget.SetCaching(true);
  return PublishWidgetState(widget, handler, attributes);
}

// Reads the viewer settings and the fine ratio under the prefix, then publishes the control's
// value. A failed step does not stop the later ones, but it makes the result false.
bool ReadParamControlAttributes(CSkinUIElementsHandler& handler, Attributes const& attributes, char const* prefix,
                                DataModel::Controls::CParamControl& control)
{
  bool result = ReadViewerConfig(handler, control, attributes, prefix);
  // The 10 repeats the default stated in the text of kFineRatioRow; change both together.
  control.SetFineFactor(ReadIntAttribute(attributes, kFineRatioRow.Name(prefix).c_str(), 10));
  // The call stands to the left of the earlier result, so short-circuiting cannot skip the
  // publication after a failed configuration.
  result = PublishValue(attributes, control, handler, prefix) && result;
  // The owner is told of the control even when an earlier step failed.
  handler.GetOwner().AddCaptureSource(&control);
  return result;
}

// The counterpart of ReadParamControlAttributes for viewers that only show a parameter: it takes
// no prefix, reads no fine ratio, and publishes the position from 0 to 1 as a read-only
// "<id>.value".
bool ReadParamViewerValue(Attributes const& attributes, DataModel::Controls::IParamViewer& viewer,
                          CSkinUIElementsHandler& handler)
{
  bool result = ReadViewerConfig(handler, viewer, attributes, "");
  const Core::CCharString name = PublishedName(attributes, "value");
  if (const int flags = PublishedFlags(handler, name)) {
    using Viewer = DataModel::Controls::IParamViewer;
    const auto description = PublishedDescription(name.CStr(), Real, 0.0, 1.0, viewer.GetPosition());
    result = AddPublishedConstParam(handler, name.CStr(), flags,
                                    DataModel::NewConstCaptureValueWrapper(&viewer, description, &Viewer::GetPosition,
                                                                           viewer.GetPositionChangedEvents())) &&
             result;
  }
  return result;
}

// Configures the two axes under "<prefix>x_" and "<prefix>y_", then sets and publishes the
// orientation. Both axis configurations are dereferenced unchecked, so the viewer must already
// have them.
bool ReadCurveViewerAxes(DataModel::Controls::ICurveViewer& viewer, CSkinUIElementsHandler& handler,
                         Attributes const& attributes, char const* prefix)
{
  Core::CCharString x(prefix);
  x.AppendString(kXAxis);
  Core::CCharString y(prefix);
  y.AppendString(kYAxis);
  bool result = ReadViewerConfig(handler, *viewer.GetXConfig(), attributes, x.CStr());
  result = ReadViewerConfig(handler, *viewer.GetYConfig(), attributes, y.CStr()) && result;
  // Set without asking whether the attribute is given, so an absent or unknown word makes the view
  // horizontal whatever it was before. It precedes the publication, whose description asks the
  // viewer for its orientation.
  viewer.SetVertical(kOrientationRow.Is(attributes, "vertical"));
  // Unlike the attribute, the published name carries the prefix: "a_" gives "<id>.a_orientation".
  Core::CCharString suffix(prefix);
  suffix.AppendString(kOrientationRow.name);
  const Core::CCharString name = PublishedName(attributes, suffix.CStr());
  if (const int flags = PublishedFlags(handler, name)) {
    using Viewer = DataModel::Controls::ICurveViewer;
    // The order of the item texts matters: "horizontal" stands at 0 for false and "vertical" at 1
    // for true.
    const auto description =
        PublishedDescription(name.CStr(), Boolean, 0.0, 1.0, viewer.IsVertical() ? 1.0 : 0.0, "horizontal;vertical");
    result = AddPublishedParam(
                 handler, name.CStr(), flags,
                 DataModel::NewCaptureValueWrapper(&viewer, description, &Viewer::IsVertical, &Viewer::SetVertical)) &&
             result;
  }
  return result;
}

// Each axis is read even when one before it failed, because the call comes first in its condition;
// the result is true only when all three succeed. The viewer must have its three configurations,
// as they are dereferenced unchecked.
bool ReadSurfaceViewerAxes(DataModel::Controls::ISurfaceViewer& viewer, CSkinUIElementsHandler& handler,
                           Attributes const& attributes)
{
  bool result = ReadViewerConfig(handler, *viewer.GetXConfig(), attributes, kXAxis);
  result = ReadViewerConfig(handler, *viewer.GetYConfig(), attributes, kYAxis) && result;
  return ReadViewerConfig(handler, *viewer.GetZConfig(), attributes, kZAxis) && result;
}

// ---- images

bool ReadImageMaskAttributes(CSkinUIElementsHandler& handler, Attributes const& attributes, CNameParts const& parts,
                             SLoadedImage& loaded)
{
  // Clearing the result first means that an early return leaves no picture or mask from a previous
  // use. The function returns the transparency flag, not success: an opaque picture that loads
  // well also gives false, so a caller that needs to know whether there is a picture has to look
  // at loaded.image.
  loaded = SLoadedImage();
  CSkinParser& parser = handler.GetParser();
  const Core::CCharString image = AcceptSkinFile(handler, FindAttributeVariant(parser, attributes, parts));
  // Without an accepted picture file there is nothing for the companions to apply to, so they are
  // not looked up and nothing is logged at this point.
  if (image.GetLength() == 0)
    return false;
  const Core::CCharString overlay =
      AcceptSkinFile(handler, FindPathAttributeVariant(parser, attributes, parts, CNameParts{kImageMaskRow.name}));
  Graphics::CGraphicResourcesManager& cache = handler.GetResources().GetImageCache();
  bool alpha = false;
  // The mask is optional: an empty path is passed as null, and the cache then works from the
  // picture alone. The call also sets alpha, which decides the mouse mask below and becomes the
  // return value.
  loaded.image.reset(cache.GetLayeredImage(overlay.GetLength() ? overlay.CStr() : nullptr, image.CStr(), alpha));
  if (!loaded.image) {
    // Not an error (the widget draws what it has), but not silent for the skin's author.
    Core::CCharString message("'");
    message.AppendString(image.CStr());
    message.AppendString("': the image could not be read.");
    handler.Log(CSkinModelFactory::kInformation, handler.GetParser().Located(message.CStr()).c_str());
    return false;
  }
  // The two parts are joined after the picture's name, so "image" looks for "image_mouse_mask".
  const Core::CCharString mouse =
      AcceptSkinFile(handler, FindPathAttributeVariant(parser, attributes, parts,
                                                       CNameParts{kImageMouseRow.name, kImageMaskRow.name}));
  // An accepted mouse mask file always wins. Without one, a picture with transparency gets a mask
  // made from its own alpha, and an opaque picture gets none, leaving mouseMask null.
  if (!alpha || mouse.GetLength() > 0)
    loaded.mouseMask.reset(mouse.GetLength() ? cache.GetBitmap(mouse.CStr()) : nullptr);
  else
    loaded.mouseMask.reset(cache.GetAlphaMask(image.CStr()));
  return alpha;
}

bool ReadImageAttribute(CSkinUIElementsHandler& handler, Attributes const& attributes, char const* name,
                        SLoadedImage& loaded)
{
  // A plain name is a list of parts with a single entry, so the result has the same meaning as
  // above: transparency, not success.
  return ReadImageMaskAttributes(handler, attributes, CNameParts{name}, loaded);
}

bool ReadStateImages(CSkinUIElementsHandler& handler, Attributes const& attributes,
                     DataModel::GUIWidgets::CPushableImageWidgetGraphics& graphics)
{
  // The images must be in the graphics' catalog before the size is fitted to them. The result is
  // true whatever was loaded, so missing state pictures do not make the element fail here.
  LoadStateImages(handler, attributes, kPushableImages, graphics.GetCatalog());
  graphics.FitSizeToImage();
  return true;
}

}  // namespace SkinEngine
}  // namespace Orchid
