// What the element handlers of the parameter widgets share: one image per widget state loaded
// into a drawer's catalogue, the film-strip frame count, the fitting of the bar-and-thumb
// graphics to their images, the sizes of free-sized elements, the "not connected" warning, the
// value texts and the published extra pixels of zoomable graphs. GUI thread (the skin build).
#pragma once

#include "Orchid/Containers/NamedAttributes.h"
#include "Orchid/CoreUtilities/2DRectangle.h"
#include "Orchid/DataModel/GUIWidgets/GUISkinParamLinearMeterGraphics.h"
#include "Orchid/DataModel/Objects/ParamInfo.h"
#include "Orchid/SkinEngine/Parser/AttributeRows.h"
#include "Orchid/SkinEngine/Parser/PathAttributeSearch.h"
#include "Orchid/SkinEngine/UIElements/ElementAttributeReaders.h"

#include <string>
#include <vector>

namespace Orchid {
namespace DataModel {
namespace Objects {
class CParamValueToText;
}
}  // namespace DataModel
namespace Graphics {
class CImageCatalog;
}
namespace SkinEngine {

class CSkinUIElementsHandler;
struct SPlacement;
using Attributes = Containers::IConstNamedAttributes;

// Catalogue slots of the widget states.
enum EStateSlot
{
  kDisabledSlot = 0,
  kNormalSlot = 1,
  kFocusSlot = 2,
  kHoverSlot = 3,
  kPushedSlot = 4,
};

struct SStateImage
{
  char const* suffix;  // null for the normal state
  int slot;
};
// In reading order: normal, disabled, hover, focus, pushed.
extern SStateImage const kStateImages[5];

// The image named by the joined parts (with its "_mask" and "_mouse" companions) into slot of
// catalog, as an alpha element when the file has an alpha channel. True when an image was
// loaded (a slot outside the catalogue then changes nothing); false leaves the slot as it was.
bool LoadStateImage(CSkinUIElementsHandler& handler, CNameParts const& parts, Attributes const& attributes,
                    Graphics::CImageCatalog& catalog, int slot);
// The pictures of the first count states of kStateImages, each named base + middle (may be
// null) + the state's suffix.
struct SStateImageSet
{
  char const* base;
  char const* middle;
  int count;
};
// The bases and the middle part the widget elements name their pictures with.
extern char const kImageBase[];       // "image"
extern char const kThumbImageBase[];  // "thumb_image"
extern char const kSelectedPart[];    // "_selected"

// Each picture of the set into its slot of catalog; the number of images loaded.
int LoadStateImages(CSkinUIElementsHandler& handler, Attributes const& attributes, SStateImageSet const& images,
                    Graphics::CImageCatalog& catalog);
// What LoadStateImages reads: the image group under each picture's name.
std::vector<SGroupUse> StateImageGroups(SStateImageSet const& images);

// "images_count": default 2 (also when not a number); a count below 1 counts as 1 and writes
// the warning "'images_count' <text> is below 1, using 1".
extern SAttributeRow const kImagesCountRow;
int ReadImagesCount(CSkinUIElementsHandler& handler, Attributes const& attributes);

// Background (both lists) and thumb take the largest sizes of their images, the graphics its
// preferred size.
template <int kStates, class TState>
void FitLinearGraphics(DataModel::GUIWidgets::TGUISkinParamLinearMeterGraphics<kStates, TState>& graphics)
{
  graphics.FitSizeToImages();
}
// The background widened along the travel so that the thumb fits at both ends, and across it
// the union of background and thumb aligned on their reference points.
template <int kStates, class TState>
Core::C2DSize
GetLinearGraphicsPreferredSize(DataModel::GUIWidgets::TGUISkinParamLinearMeterGraphics<kStates, TState> const& graphics)
{
  return graphics.GetPreferredSize();
}

// Sizes, margins and reference points in pixels: ReadIntAttribute, kept within
// -kMaxExtent..kMaxExtent (the drawers add and scale them in int) with the warning
// "'<name>' <text> is beyond <limit>, using <limit>" when a handler is given.
constexpr int kMaxExtent = 32767;
int ReadExtentAttribute(CSkinUIElementsHandler* handler, Attributes const& attributes, char const* name, int fallback);

// "width" and "height" of the invisible elements: -1, missing or no digits leave a dimension
// unset (flagged, handed as 0); a negative value is handed as 0 and counts as set.
extern SAttributeGroup const kInvisibleSizeGroup;
void ReadInvisibleSize(Attributes const& attributes, SPlacement& placement, CSkinUIElementsHandler* handler = nullptr);
// "width" and "height" of pads: -1, missing or no digits give 0 and flag the dimension unset;
// other values pass unchanged (negative ones too).
extern SAttributeGroup const kFreeSizeGroup;
void ReadFreeSize(Attributes const& attributes, SPlacement& placement, CSkinUIElementsHandler* handler = nullptr);

// A warning: "<FILE>, line <n>: <ELEMENT>" followed by what (", not connected to ...").
void WarnAtElement(CSkinUIElementsHandler& handler, char const* what);

// value_format (validated: one conversion with flags, width and precision of at most two
// digits; else the warning "Invalid value format. Using default."), content, value_suffix,
// significant_digits, read by ParseValueFormat. Always true.
extern SAttributeGroup const kValueFormatGroup;
bool ReadValueTextAttributes(CSkinUIElementsHandler& handler, Attributes const& attributes,
                             DataModel::Objects::CParamValueToText& converter);

// "<id>.x_extra_pixels" and "<id>.y_extra_pixels", read-only, 0 to 2^31 - 1, notified by the
// graphics' changed events; each only when the skin refers to it.
template <class TGraphics>
bool PublishExtraPixels(CSkinUIElementsHandler& handler, Attributes const& attributes, TGraphics& graphics)
{
  struct SAxis
  {
    char const* suffix;
    double (TGraphics::*getter)() const;
  };
  bool result = true;
  for (SAxis const& axis :
       {SAxis{"x_extra_pixels", &TGraphics::GetXExtraPixels}, SAxis{"y_extra_pixels", &TGraphics::GetYExtraPixels}}) {
    const Core::CCharString name = PublishedName(attributes, axis.suffix);
    if (const int flags = PublishedFlags(handler, name)) {
      const auto description =
          PublishedDescription(name.CStr(), DataModel::Objects::Integer, 0.0, 2147483647.0, (graphics.*axis.getter)());
      result = AddPublishedConstParam(handler, name.CStr(), flags,
                                      DataModel::NewConstCaptureValueWrapper(&graphics, description, axis.getter,
                                                                             &graphics.GetChangedEvents())) &&
               result;
    }
  }
  return result;
}

}  // namespace SkinEngine
}  // namespace Orchid
