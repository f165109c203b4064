// The attributes every widget element understands (cursor, visibility, focus, enabling,
// opacity, drawing buffers) with the widget state each publishes ("<id>.mouse_over", focus,
// opacity), and the smaller families several widget elements share: parameter-control
// settings, a viewer's published value, the axes of curve and surface viewers and the images of
// pushable image widgets; with the groups of rows they read and the lists of groups that the
// widget elements name.
#pragma once

#include "Orchid/Containers/NamedAttributes.h"
#include "Orchid/Graphics/IImage.h"
#include "Orchid/SkinEngine/Parser/AttributeRows.h"
#include "Orchid/SkinEngine/Parser/ElementHandler.h"
#include "Orchid/SkinEngine/Parser/PathAttributeSearch.h"

#include <memory>
#include <string>
#include <vector>

namespace Orchid {
namespace DataModel {
namespace Controls {
class CParamControl;
class ICurveViewer;
class IParamViewer;
class ISurfaceViewer;
}  // namespace Controls
namespace GUIWidgets {
class CPushableImageWidgetGraphics;
}
}  // namespace DataModel
namespace Graphics {
class ISharedBitmap;
class ISharedImage;
}  // namespace Graphics
namespace GUI {
class ILightWidget;
class IWidget;
}  // namespace GUI
namespace SkinEngine {

class CSkinUIElementsHandler;
struct SStateImageSet;
using Attributes = Containers::IConstNamedAttributes;

// ---- rows

// ReadWidgetAttributes and ReadLightWidgetAttributes; what PlaceWidget reads itself.
extern SAttributeGroup const kWidgetGroup;
extern SAttributeRow const kSystemWidgetRow;
extern SAttributeRow const kMouseSensitiveRow;
extern SAttributeGroup const kPlacementGroup;
// param_id (bound by BindParam) and fine_ratio (ReadParamControlAttributes), under the
// control's prefix.
extern SAttributeGroup const kControlGroup;
// Whether a button steps round past its last position ("loop").
extern SAttributeRow const kLoopRow;
// How a control is dragged: pixel_range and orientation (ReadDrag).
extern SAttributeRow const kPixelRangeRow;
extern SAttributeRow const kDragOrientationRow;
extern SAttributeGroup const kDragGroup;
// ReadCurveViewerAxes's own row (beside the viewer settings of both axes).
extern SAttributeGroup const kCurveOrientationGroup;
// One picture with its companions (ReadImageMaskAttributes), under the image's name.
extern SAttributeRow const kImageMaskRow;
extern SAttributeRow const kImageMouseRow;
extern SAttributeGroup const kImageGroup;

// The groups a windowless widget element names after its own: the widget, the placement, the
// font and text colour, its cell with its layout type, and the layout options of that cell in
// its parent; an element whose widget has a window of its own names them all but the placement.
std::vector<SGroupUse> WidgetGroups();
std::vector<SGroupUse> NativeWidgetGroups();
// The viewer settings under prefix; a control's (viewer settings and the control group).
std::vector<SGroupUse> ViewerGroups(std::string const& prefix);
std::vector<SGroupUse> ControlGroups(std::string const& prefix);
// What ReadCurveViewerAxes reads with prefix; what ReadSurfaceViewerAxes reads.
std::vector<SGroupUse> CurveAxesGroups(std::string const& prefix = "");
std::vector<SGroupUse> SurfaceAxesGroups();
// The image group under name.
std::vector<SGroupUse> ImageGroups(std::string const& name);

// A native widget (or the adapter hosting a light widget): cursor, visible, auto_focus,
// offscreen_type / anti_flicker / buffered, the high refresh of the skin, enabled, opacity,
// then the published state.
bool ReadWidgetAttributes(GUI::IWidget& widget, CSkinUIElementsHandler& handler, Attributes const& attributes);
// A light widget inside a light parent: cursor, visible, auto_focus, enabled, opacity,
// buffered (or anti_flicker), then the published state.
bool ReadLightWidgetAttributes(GUI::ILightWidget& widget, CSkinUIElementsHandler& handler,
                               Attributes const& attributes);
// "opacity": "50%" is 0.5; clamped to 0..1; fallback for an empty or absent value.
float ReadOpacity(Attributes const& attributes, float fallback);

// pixel_range (when not -1) and orientation "horizontal" into a control widget that has
// SetPixelRange and SetHorizontalDrag.
template <class Widget>
void ReadDrag(Attributes const& attributes, Widget& widget);

// The control's viewer settings with prefix, prefix + "fine_ratio", the published value; the
// control becomes a capture source of the skin.
bool ReadParamControlAttributes(CSkinUIElementsHandler& handler, Attributes const& attributes, char const* prefix,
                                DataModel::Controls::CParamControl& control);
// The viewer's settings and the published "<id>.value" (read-only).
bool ReadParamViewerValue(Attributes const& attributes, DataModel::Controls::IParamViewer& viewer,
                          CSkinUIElementsHandler& handler);
// The x and y axis settings (prefix + "x_", prefix + "y_"), "orientation" and the published
// "<id>." + prefix + "orientation".
bool ReadCurveViewerAxes(DataModel::Controls::ICurveViewer& viewer, CSkinUIElementsHandler& handler,
                         Attributes const& attributes, char const* prefix = "");
bool ReadSurfaceViewerAxes(DataModel::Controls::ISurfaceViewer& viewer, CSkinUIElementsHandler& handler,
                           Attributes const& attributes);

// One image attribute (the most specific of the joined name parts) with its "_mask" overlay and
// its mouse mask ("_mouse", else "_mask", else the image's alpha); the answer tells whether the
// image has an alpha channel. Files outside the skin's folders are refused; a named file that
// cannot be read is the information "'<path>': the image could not be read.".
struct SLoadedImage
{
  std::unique_ptr<Graphics::ISharedImage> image;
  std::unique_ptr<Graphics::ISharedBitmap> mouseMask;
};
bool ReadImageMaskAttributes(CSkinUIElementsHandler& handler, Attributes const& attributes, CNameParts const& parts,
                             SLoadedImage& loaded);
bool ReadImageAttribute(CSkinUIElementsHandler& handler, Attributes const& attributes, char const* name,
                        SLoadedImage& loaded);
// The five state images of a pushable image widget ("image", "image_disabled", _hover, _focus,
// _pushed); a state without its own attribute gets the normal image. Then sized to the largest.
extern SStateImageSet const kPushableImages;
bool ReadStateImages(CSkinUIElementsHandler& handler, Attributes const& attributes,
                     DataModel::GUIWidgets::CPushableImageWidgetGraphics& graphics);

template <class Widget>
void ReadDrag(Attributes const& attributes, Widget& widget)
{
  const int pixels = kPixelRangeRow.Int(attributes, -1);
  if (pixels != -1)
    widget.SetPixelRange(pixels);
  widget.SetHorizontalDrag(kDragOrientationRow.Is(attributes, "horizontal"));
}

}  // namespace SkinEngine
}  // namespace Orchid
