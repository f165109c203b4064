/*
 * Reads the attributes that the parameter widgets have in common: a picture for each widget state,
 * the frame count, sizes and the value text. A picture's name is joined from a base, an optional
 * middle part and a state suffix, looked up in the attributes, loaded and put into the catalogue
 * slot of that state. Numbers out of range are brought to the nearest legal value, with a warning
 * where a handler is given. The attribute rows describe what the readers accept, so the two must
 * change together.
 */
#include "Orchid/SkinEngine/UIElements/StateImages.h"

#include "Orchid/DataModel/Objects/ParamValueToText.h"
#include "Orchid/Graphics/ImageCatalog.h"
#include "Orchid/SkinEngine/Model/Reader/ModelElementOptions.h"
#include "Orchid/SkinEngine/Parser/AttributeReaders.h"
#include "Orchid/SkinEngine/Parser/PathAttributeSearch.h"
#include "Orchid/SkinEngine/Parser/SkinParser.h"
#include "Orchid/SkinEngine/UIElements/SkinUIElementsHandler.h"
#include "Orchid/SkinEngine/UIElements/WidgetAttributes.h"
#include "Orchid/SkinEngine/UIElements/WidgetPlacement.h"

#include <algorithm>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

namespace Orchid {
namespace SkinEngine {

// The index is the reading order and the slot is where the picture goes, and the two differ: index
// 0 is the normal state in slot 1, index 1 the disabled state in slot 0. A count cuts the list
// from the end, so a count of 2 reads the normal and disabled pictures and leaves out the other
// three.
SStateImage const kStateImages[5] = {
    {nullptr, kNormalSlot}, {"_disabled", kDisabledSlot}, {"_hover", kHoverSlot},
    {"_focus", kFocusSlot}, {"_pushed", kPushedSlot},
};

char const kImageBase[] = "image";
char const kThumbImageBase[] = "thumb_image";
char const kSelectedPart[] = "_selected";

namespace {

using K = EAttributeKind;

// The units of work (CSkinParser::ChargeWork) of each state picture a widget loads.
constexpr long long kStateImageUnits = 12;

SAttributeRow const kInvisibleWidthRow{"width", K::kInteger, "unset: 0, and the layout may widen it",
                                       "-32767 to 32767, beyond is a warning and the nearer end; below 0 is 0",
                                       "the width of the widget"};
SAttributeRow const kInvisibleHeightRow{"height", K::kInteger, "unset: 0, and the layout may heighten it",
                                        "-32767 to 32767, beyond is a warning and the nearer end; below 0 is 0",
                                        "the height of the widget"};
SAttributeRow const* const kInvisibleSizeRows[] = {&kInvisibleWidthRow, &kInvisibleHeightRow};

SAttributeRow const kFreeWidthRow{"width", K::kInteger, "unset: 0, and the layout may widen it",
                                  "-32767 to 32767, beyond is a warning and the nearer end", "the width of the widget"};
SAttributeRow const kFreeHeightRow{"height", K::kInteger, "unset: 0, and the layout may heighten it",
                                   "-32767 to 32767, beyond is a warning and the nearer end",
                                   "the height of the widget"};
SAttributeRow const* const kFreeSizeRows[] = {&kFreeWidthRow, &kFreeHeightRow};

SAttributeRow const kValueFormatRow{
    "value_format", K::kText, "one decimal (\".1\") in {value}, the parameter's own in {text_value}",
    "flags, then a width and a precision of at most two digits each (\"+.2\", \"05.1\"); anything else is the "
    "warning \"Invalid value format. Using default.\"",
    "how the number is written, as printf's %f would with these: {value}, and the number of {text_value} unless "
    "the parameter's values are names"};
SAttributeRow const kContentRow{
    "content", K::kText, "\"{text_value} {unit}\"", "",
    "the text written; {text_value} is the parameter's own text of the value (a name for switches and lists), "
    "{value} the number alone, {unit}, {name} and {comment} the parameter's, {min}, {max} and {default} numbers "
    "written as {value}; \"{{\" writes \"{\", other text stands as it is"};
SAttributeRow const kValueSuffixRow{
    "value_suffix", K::kWord, "false", "true",
    "writes large and small values with a unit prefix (k, M, m …), in {value} and in the number of {text_value}; "
    "a {unit} that follows takes the prefix (\"1.3 kHz\")"};
SAttributeRow const kSignificantDigitsRow{
    "significant_digits", K::kInteger, "-1 (off)", "",
    "writes the value with this many significant digits, in {value} and in the number of {text_value}"};
SAttributeRow const* const kValueFormatRows[] = {&kValueFormatRow, &kContentRow, &kValueSuffixRow,
                                                 &kSignificantDigitsRow};

}  // namespace

SAttributeRow const kImagesCountRow{"images_count", K::kInteger, "2",
                                    "at least 1 (below is a warning and 1); at most the strip's length in pixels "
                                    "(beyond is a warning and that length)",
                                    "how many frames the film strip holds"};
SAttributeGroup const kInvisibleSizeGroup =
    MakeAttributeGroup("invisible size", "The size of a widget that draws nothing.", kInvisibleSizeRows);
SAttributeGroup const kFreeSizeGroup =
    MakeAttributeGroup("free size", "The size of a pad, which has no picture to take it from.", kFreeSizeRows);
SAttributeGroup const kValueFormatGroup =
    MakeAttributeGroup("value format", "How a parameter's value is written as text.", kValueFormatRows);

bool LoadStateImage(CSkinUIElementsHandler& handler, CNameParts const& parts, Attributes const& attributes,
                    Graphics::CImageCatalog& catalog, int slot)
{
  SLoadedImage loaded;
  // The return value tells about the alpha channel, not about success; whether a picture was
  // loaded shows in loaded.image.
  const bool alpha = ReadImageMaskAttributes(handler, attributes, parts, loaded);
  // Returns before work is charged or the catalogue is touched, so a state without a picture keeps
  // what its slot held.
  if (!loaded.image)
    return false;
  // Finding a state's picture among the names it may take costs as much as a widget's other work.
  handler.GetParser().ChargeWork(kStateImageUnits);
  // The catalogue takes its own shares; the loader's go with `loaded`.
  if (alpha)
    catalog.SetAlphaImage(slot, loaded.image.get(), loaded.mouseMask.get());
  else
    catalog.SetNormalImage(slot, loaded.image.get(), loaded.mouseMask.get());
  return true;
}

// With the base "thumb_image" and the middle "_selected", the second round joins "thumb_image",
// "_selected" and "_disabled" and fills slot 0. States without a picture are not counted, so the
// result may be lower than images.count.
int LoadStateImages(CSkinUIElementsHandler& handler, Attributes const& attributes, SStateImageSet const& images,
                    Graphics::CImageCatalog& catalog)
{
  int loaded = 0;
  // A state that falls back to a picture another state failed with fails alike: tried (and
  // reported) once.
  std::vector<std::string> failed;
  // The 5 is the length of kStateImages; a larger count must not read beyond it.
  for (int i = 0; i < images.count && i < 5; ++i) {
    CNameParts parts{images.base};
    if (images.middle)
      parts.push_back(images.middle);
    if (kStateImages[i].suffix)
      parts.push_back(kStateImages[i].suffix);
    // Looked up here just to compare with earlier failures; LoadStateImage is given the parts and
    // not this text. The array is owned here, and null becomes the empty string.
    std::unique_ptr<char[]> found(FindAttributeVariant(handler.GetParser(), attributes, parts));
    const std::string image = found ? found.get() : "";
    // If hover and focus both resolve to the same file and it failed for hover, focus is skipped.
    // A file that loaded is not in the list, so it is loaded again for the next state that names
    // it.
    if (!image.empty() && std::find(failed.begin(), failed.end(), image) != failed.end())
      continue;
    if (LoadStateImage(handler, parts, attributes, catalog, kStateImages[i].slot))
      ++loaded;
    else if (!image.empty())
      failed.push_back(image);
  }
  return loaded;
}

// Must join the names in the same way and with the same bound as LoadStateImages, or the
// description would differ from what is read. The base "image", the middle "_selected" and the
// hover state give "image_selected_hover".
std::vector<SGroupUse> StateImageGroups(SStateImageSet const& images)
{
  std::vector<SGroupUse> uses;
  for (int i = 0; i < images.count && i < 5; ++i)
    uses.push_back({&kImageGroup, std::string(images.base) + (images.middle ? images.middle : "") +
                                      (kStateImages[i].suffix ? kStateImages[i].suffix : "")});
  return uses;
}

int ReadImagesCount(CSkinUIElementsHandler& handler, Attributes const& attributes)
{
  // A missing or non-numeric text gives 2, so what gets past the check below was written as a
  // number under 1, such as "0" or "-3". The upper limit depends on the strip's length, which is
  // not known here.
  const int count = kImagesCountRow.Int(attributes, 2);
  if (count >= 1)
    return count;
  char text[160];
  // The %.40s cuts the quoted text, so that a long attribute leaves room in the buffer for the
  // rest of the message.
  std::snprintf(text, sizeof text, ", '%s' %.40s is below 1, using 1", kImagesCountRow.name,
                kImagesCountRow.Get(attributes));
  WarnAtElement(handler, text);
  return 1;
}

// "40000" gives 32767 and "-40000" gives -32767, while "-5" passes as it is. The fallback goes
// through the same check, so it has to lie within the range itself.
int ReadExtentAttribute(CSkinUIElementsHandler* handler, Attributes const& attributes, char const* name, int fallback)
{
  const int value = ReadIntAttribute(attributes, name, fallback);
  if (value >= -kMaxExtent && value <= kMaxExtent)
    return value;
  const int limit = value < 0 ? -kMaxExtent : kMaxExtent;
  // Without a handler there is nowhere to report to, and the value is limited silently.
  if (handler) {
    char text[160];
    std::snprintf(text, sizeof text, ", '%s' %.40s is beyond %d, using %d", name, attributes.GetAttribute(name), limit,
                  limit);
    WarnAtElement(*handler, text);
  }
  return limit;
}

void ReadInvisibleSize(Attributes const& attributes, SPlacement& placement, CSkinUIElementsHandler* handler)
{
  const int width = ReadExtentAttribute(handler, attributes, kInvisibleWidthRow.name, -1);
  const int height = ReadExtentAttribute(handler, attributes, kInvisibleHeightRow.name, -1);
  // The flags come from the value as read, before it is raised to 0: a width of "-5" counts as set
  // and is handed on as 0, while "-1" or no width is unset and also 0.
  placement.widthUnset = width == -1;
  placement.heightUnset = height == -1;
  placement.size = Core::C2DSize(width < 0 ? 0 : width, height < 0 ? 0 : height);
}

void ReadFreeSize(Attributes const& attributes, SPlacement& placement, CSkinUIElementsHandler* handler)
{
  const int width = ReadExtentAttribute(handler, attributes, kFreeWidthRow.name, -1);
  const int height = ReadExtentAttribute(handler, attributes, kFreeHeightRow.name, -1);
  placement.widthUnset = width == -1;
  placement.heightUnset = height == -1;
  // Here -1 alone turns into 0: "-5" stays -5, where ReadInvisibleSize would give 0. The flags are
  // what tells an unset dimension from a written 0.
  placement.size = Core::C2DSize(width == -1 ? 0 : width, height == -1 ? 0 : height);
}

void WarnAtElement(CSkinUIElementsHandler& handler, char const* what)
{
  // The name is that of the element the parser is at, so this has to be called while that element
  // is being read. The text is joined on without a space, which is why the callers begin it with a
  // comma.
  Core::CCharString text(handler.GetParser().GetCurrentElementName());
  text.AppendString(what);
  handler.Log(CSkinModelFactory::kWarning, text.CStr());
}

bool ReadValueTextAttributes(CSkinUIElementsHandler& handler, Attributes const& attributes,
                             DataModel::Objects::CParamValueToText& converter)
{
  // The result is dropped here, unlike in the text elements, so a rejected format does not make
  // the caller's element fail.
  ParseValueFormat(handler.GetModelFactory(), converter, attributes);
  return true;
}

}  // namespace SkinEngine
}  // namespace Orchid
