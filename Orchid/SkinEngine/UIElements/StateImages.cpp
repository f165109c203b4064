#include "Orchid/SkinEngine/UIElements/StateImages.h"

#include "Orchid/DataModel/Objects/ParamValueToText.h"
#include "Orchid/Graphics/ImageCatalog.h"
#include "Orchid/SkinEngine/Model/Reader/ModelElementOptions.h"
#include "Orchid/SkinEngine/Parser/AttributeReaders.h"
#include "Orchid/SkinEngine/Parser/SkinParser.h"
#include "Orchid/SkinEngine/UIElements/SkinUIElementsHandler.h"
#include "Orchid/SkinEngine/UIElements/WidgetAttributes.h"
#include "Orchid/SkinEngine/UIElements/WidgetPlacement.h"

#include <cstdio>

namespace Orchid {
namespace SkinEngine {

SStateImage const kStateImages[5] = {
    {nullptr, kNormalSlot}, {"_disabled", kDisabledSlot}, {"_hover", kHoverSlot},
    {"_focus", kFocusSlot}, {"_pushed", kPushedSlot},
};

bool LoadStateImage(CSkinUIElementsHandler& handler, CNameParts const& parts, Attributes const& attributes,
                    Graphics::CImageCatalog& catalog, int slot)
{
  SLoadedImage loaded;
  const bool alpha = ReadImageMaskAttributes(handler, attributes, parts, loaded);
  if (!loaded.image)
    return false;
  // The catalogue takes its own shares; the loader's go with `loaded`.
  if (alpha)
    catalog.SetAlphaImage(slot, loaded.image.get(), loaded.mouseMask.get());
  else
    catalog.SetNormalImage(slot, loaded.image.get(), loaded.mouseMask.get());
  return true;
}

int LoadStateImages(CSkinUIElementsHandler& handler, Attributes const& attributes, char const* base, char const* middle,
                    Graphics::CImageCatalog& catalog, int count)
{
  int loaded = 0;
  for (int i = 0; i < count && i < 5; ++i) {
    CNameParts parts{base};
    if (middle)
      parts.push_back(middle);
    if (kStateImages[i].suffix)
      parts.push_back(kStateImages[i].suffix);
    if (LoadStateImage(handler, parts, attributes, catalog, kStateImages[i].slot))
      ++loaded;
  }
  return loaded;
}

std::vector<SElementAttribute> ControlAttributes(char const* prefix, bool withParam)
{
  std::vector<SElementAttribute> list;
  auto add = [&](char const* name, EAttributeKind kind) { list.push_back({std::string(prefix) + name, kind}); };
  if (withParam)
    add("param_id", EAttributeKind::kIdentifier);
  for (char const* name : {"positions_count", "fine_ratio"})
    add(name, EAttributeKind::kInteger);
  for (char const* name : {"zoom", "offset", "max_zoom"})
    add(name, EAttributeKind::kNumber);
  for (char const* name : {"response_curve", "reverse", "zoom_positions", "scale", "use_parameter_curve"})
    add(name, EAttributeKind::kWord);
  return list;
}

std::vector<SElementAttribute> StateImageAttributes(char const* base, char const* middle, int count)
{
  std::vector<SElementAttribute> list;
  for (int i = 0; i < count && i < 5; ++i)
    for (char const* companion : {"", "_mask", "_mouse"})
      list.push_back({std::string(base) + (middle ? middle : "") +
                          (kStateImages[i].suffix ? kStateImages[i].suffix : "") + companion,
                      EAttributeKind::kFile});
  return list;
}

std::vector<SElementAttribute> ParamWidgetAttributes(std::vector<SElementAttribute> own,
                                                     std::vector<std::vector<SElementAttribute>> const& lists)
{
  for (auto const& list : lists)
    own.insert(own.end(), list.begin(), list.end());
  const std::vector<SElementAttribute> common = WidgetElementAttributes({});
  own.insert(own.end(), common.begin(), common.end());
  return own;
}

int ReadImagesCount(CSkinUIElementsHandler& handler, Attributes const& attributes)
{
  const int count = ReadIntAttribute(attributes, "images_count", 2);
  if (count >= 1)
    return count;
  char text[160];
  std::snprintf(text, sizeof text, ", 'images_count' %.40s is below 1, using 1",
                attributes.GetAttribute("images_count"));
  WarnAtElement(handler, text);
  return 1;
}

int ReadExtentAttribute(CSkinUIElementsHandler* handler, Attributes const& attributes, char const* name, int fallback)
{
  const int value = ReadIntAttribute(attributes, name, fallback);
  if (value >= -kMaxExtent && value <= kMaxExtent)
    return value;
  const int limit = value < 0 ? -kMaxExtent : kMaxExtent;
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
  const int width = ReadExtentAttribute(handler, attributes, "width", -1);
  const int height = ReadExtentAttribute(handler, attributes, "height", -1);
  placement.widthUnset = width == -1;
  placement.heightUnset = height == -1;
  placement.size = Core::C2DSize(width < 0 ? 0 : width, height < 0 ? 0 : height);
}

void ReadFreeSize(Attributes const& attributes, SPlacement& placement, CSkinUIElementsHandler* handler)
{
  const int width = ReadExtentAttribute(handler, attributes, "width", -1);
  const int height = ReadExtentAttribute(handler, attributes, "height", -1);
  placement.widthUnset = width == -1;
  placement.heightUnset = height == -1;
  placement.size = Core::C2DSize(width == -1 ? 0 : width, height == -1 ? 0 : height);
}

void WarnAtElement(CSkinUIElementsHandler& handler, char const* what)
{
  CSkinParser& parser = handler.GetParser();
  Core::CCharString text;
  text.Format("Line %d: %s", parser.GetCurrentLine(), parser.GetCurrentElementName());
  text.AppendString(what);
  handler.Log(CSkinModelFactory::kWarning, text.CStr());
}

bool ReadValueTextAttributes(CSkinUIElementsHandler& handler, Attributes const& attributes,
                             DataModel::Objects::CParamValueToText& converter)
{
  ParseValueFormat(handler.GetModelFactory(), converter, attributes);
  return true;
}

}  // namespace SkinEngine
}  // namespace Orchid
