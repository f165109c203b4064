// The attributes every widget element understands (cursor, visibility, focus, enabling,
// opacity, drawing buffers) with the widget state each publishes ("<id>.mouse_over", focus,
// opacity), and the smaller families several widget elements share: parameter-control
// settings, a viewer's published value, the axes of curve and surface viewers and the state
// images of pushable image widgets.
#pragma once

#include "Orchid/Containers/NamedAttributes.h"
#include "Orchid/Graphics/IImage.h"
#include "Orchid/SkinEngine/Parser/ElementHandler.h"
#include "Orchid/SkinEngine/Parser/PathAttributeSearch.h"

#include <initializer_list>
#include <memory>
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
using Attributes = Containers::IConstNamedAttributes;

// The attributes the common readers and the placement take from every widget element.
std::vector<SElementAttribute> CommonWidgetAttributes();
// What a widget element lists in GetAttributes: its own attributes, then the common widget
// attributes, the font and colour, the layout cell's and the layout options'.
std::vector<SElementAttribute> WidgetElementAttributes(std::initializer_list<SElementAttribute> own);
// Own attributes, then the same groups.
std::vector<SElementAttribute> WidgetElementAttributesOf(std::vector<std::vector<SElementAttribute>> const& own);
// What ReadViewerConfig reads with prefix (the viewer settings and "max_zoom").
std::vector<SElementAttribute> ViewerConfigAttributes(char const* prefix);
// What ReadCurveViewerAxes reads: both axes' settings and "orientation".
std::vector<SElementAttribute> CurveViewerAxesAttributes(char const* prefix = "");
std::vector<SElementAttribute> SurfaceViewerAxesAttributes();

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
bool ReadStateImages(CSkinUIElementsHandler& handler, Attributes const& attributes,
                     DataModel::GUIWidgets::CPushableImageWidgetGraphics& graphics);

}  // namespace SkinEngine
}  // namespace Orchid
