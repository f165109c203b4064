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
#include "Orchid/SkinEngine/UIElements/LayoutElements.h"
#include "Orchid/SkinEngine/UIElements/SkinFiles.h"

#include <cmath>
#include <cstring>

namespace Orchid {
namespace SkinEngine {

std::vector<SElementAttribute> CommonWidgetAttributes()
{
  return {{"cursor", EAttributeKind::kText},
          {"visible", EAttributeKind::kWord},
          {"auto_focus", EAttributeKind::kWord},
          {"opacity", EAttributeKind::kNumber},
          {"offscreen_type", EAttributeKind::kWord},
          {"anti_flicker", EAttributeKind::kWord},
          {"buffered", EAttributeKind::kWord},
          {"mouse_sensitive", EAttributeKind::kWord},
          {"system_widget", EAttributeKind::kWord},
          // The widget's own cell, which lays out what the element holds.
          {"spacing", EAttributeKind::kInteger},
          {"min_spacing", EAttributeKind::kInteger},
          {"max_spacing", EAttributeKind::kInteger},
          {"layout_type", EAttributeKind::kWord}};
}

std::vector<SElementAttribute> WidgetElementAttributes(std::initializer_list<SElementAttribute> own)
{
  std::vector<SElementAttribute> all(own);
  for (auto const& group :
       {CommonWidgetAttributes(), FontAndColourAttributes(), LayoutCellAttributes(), LayoutOptionAttributes()})
    all.insert(all.end(), group.begin(), group.end());
  return all;
}

std::vector<SElementAttribute> WidgetElementAttributesOf(std::vector<std::vector<SElementAttribute>> const& own)
{
  std::vector<SElementAttribute> all;
  for (auto const& group : own)
    all.insert(all.end(), group.begin(), group.end());
  const std::vector<SElementAttribute> common = WidgetElementAttributes({});
  all.insert(all.end(), common.begin(), common.end());
  return all;
}

std::vector<SElementAttribute> ViewerConfigAttributes(char const* prefix)
{
  static const struct
  {
    char const* name;
    EAttributeKind kind;
  } kSettings[] = {{"positions_count", EAttributeKind::kInteger},
                   {"response_curve", EAttributeKind::kWord},
                   {"reverse", EAttributeKind::kWord},
                   {"zoom", EAttributeKind::kNumber},
                   {"offset", EAttributeKind::kNumber},
                   {"zoom_positions", EAttributeKind::kWord},
                   {"scale", EAttributeKind::kWord},
                   {"use_parameter_curve", EAttributeKind::kWord},
                   {"max_zoom", EAttributeKind::kNumber}};
  std::vector<SElementAttribute> all;
  for (auto const& setting : kSettings)
    all.push_back({std::string(prefix ? prefix : "") + setting.name, setting.kind});
  return all;
}

std::vector<SElementAttribute> CurveViewerAxesAttributes(char const* prefix)
{
  const std::string base(prefix ? prefix : "");
  std::vector<SElementAttribute> all = ViewerConfigAttributes((base + "x_").c_str());
  const std::vector<SElementAttribute> y = ViewerConfigAttributes((base + "y_").c_str());
  all.insert(all.end(), y.begin(), y.end());
  all.push_back({"orientation", EAttributeKind::kWord});
  return all;
}

std::vector<SElementAttribute> SurfaceViewerAxesAttributes()
{
  std::vector<SElementAttribute> all;
  for (char const* axis : {"x_", "y_", "z_"}) {
    const std::vector<SElementAttribute> one = ViewerConfigAttributes(axis);
    all.insert(all.end(), one.begin(), one.end());
  }
  return all;
}

namespace {

using DataModel::Objects::Boolean;
using DataModel::Objects::Real;

void ReadCommonStart(GUI::IWidgetBase& widget, CSkinUIElementsHandler& handler, Attributes const& attributes)
{
  if (std::unique_ptr<GUI::CCursor> cursor = ReadCursor(handler, attributes))
    widget.SetCursor(cursor.get());
  if (attributes.GetAttribute("visible"))
    widget.SetVisible(!AttributeEquals(attributes, "visible", "false"));
  if (attributes.GetAttribute("auto_focus"))
    widget.SetAutoFocus(!AttributeEquals(attributes, "auto_focus", "false"));
}

void ReadEnabledAndOpacity(GUI::IWidgetBase& widget, CSkinUIElementsHandler& handler, Attributes const& attributes)
{
  // Its publication's answer is not the reader's.
  ParseEnabledAttribute(widget, handler.GetModelFactory(), attributes, "");
  char const* opacity = attributes.GetAttribute("opacity");
  if (opacity && *opacity)
    widget.SetOpacity(ReadOpacity(attributes, widget.GetOpacity()));
}

// "<id>.mouse_over", ".focus", ".opacity"; a refused mouse_over stops at once, opacity only
// after two successes.
bool PublishWidgetState(GUI::IWidgetBase& widget, CSkinUIElementsHandler& handler, Attributes const& attributes)
{
  using Base = GUI::IWidgetBase;
  using Object = GUI::IObject;
  Base* base = &widget;
  Object* object = &widget;
  const Core::CCharString overName = PublishedName(attributes, "mouse_over");
  if (const int flags = PublishedFlags(handler, overName)) {
    const auto description = PublishedDescription(overName.CStr(), Boolean, 0.0, 1.0, 0.0);
    if (!AddPublishedConstParam(handler, overName.CStr(), flags,
                                DataModel::NewConstCaptureValueWrapper(base, description, &Base::IsMouseOver,
                                                                       &widget.GetMouseOverChangedEvents())))
      return false;
  }
  bool result = true;
  const Core::CCharString focusName = PublishedName(attributes, "focus");
  if (const int flags = PublishedFlags(handler, focusName)) {
    const auto description = PublishedDescription(focusName.CStr(), Boolean, 0.0, 1.0, 0.0);
    result =
        AddPublishedParam(handler, focusName.CStr(), flags,
                          DataModel::NewCaptureValueWrapper(object, description, &Object::HasFocus, &Object::SetFocus,
                                                            nullptr, nullptr, &widget.GetFocusChangedEvents()));
  }
  const Core::CCharString opacityName = PublishedName(attributes, "opacity");
  if (result)
    if (const int flags = PublishedFlags(handler, opacityName)) {
      const auto description = PublishedDescription(opacityName.CStr(), Real, 0.0, 1.0, widget.GetOpacity());
      result = AddPublishedParam(handler, opacityName.CStr(), flags,
                                 DataModel::NewCaptureValueWrapper(object, description, &Object::GetOpacity,
                                                                   &Object::SetOpacity, nullptr, nullptr,
                                                                   &widget.GetOpacityChangedEvents()));
    }
  return result;
}

}  // namespace

float ReadOpacity(Attributes const& attributes, float fallback)
{
  char const* text = attributes.GetAttribute("opacity");
  if (!text || !*text)
    return fallback;
  const bool percent = std::strchr(text, '%') != nullptr;
  float value = percent ? ReadFloatAttribute(attributes, "opacity", 100.0f) * 0.01f
                        : ReadFloatAttribute(attributes, "opacity", 1.0f);
  if (!(value >= 0.0f))
    value = 0.0f;
  return value > 1.0f ? 1.0f : value;
}

bool ReadWidgetAttributes(GUI::IWidget& widget, CSkinUIElementsHandler& handler, Attributes const& attributes)
{
  ReadCommonStart(widget, handler, attributes);
  int mode = 2;
  if (AttributeEquals(attributes, "offscreen_type", "card"))
    mode = 1;
  else if (AttributeEquals(attributes, "offscreen_type", "none"))
    mode = 0;
  for (char const* name : {"anti_flicker", "buffered"})
    if (attributes.GetAttribute(name) && !AttributeEquals(attributes, name, "true"))
      mode = 0;
  widget.SetBufferingMode(mode);
  if (handler.GetOwner().GetRefreshPriority() > 1)
    widget.SetAutoUpdate(true);
  ReadEnabledAndOpacity(widget, handler, attributes);
  return PublishWidgetState(widget, handler, attributes);
}

bool ReadLightWidgetAttributes(GUI::ILightWidget& widget, CSkinUIElementsHandler& handler, Attributes const& attributes)
{
  ReadCommonStart(widget, handler, attributes);
  ReadEnabledAndOpacity(widget, handler, attributes);
  char const* buffered = attributes.GetAttribute("buffered") ? "buffered" : "anti_flicker";
  if (AttributeEquals(attributes, buffered, "true"))
    widget.SetCaching(true);
  return PublishWidgetState(widget, handler, attributes);
}

bool ReadParamControlAttributes(CSkinUIElementsHandler& handler, Attributes const& attributes, char const* prefix,
                                DataModel::Controls::CParamControl& control)
{
  bool result = ReadViewerConfig(handler, control, attributes, prefix);
  Core::CCharString fine(prefix);
  fine.AppendString("fine_ratio");
  control.SetFineFactor(ReadIntAttribute(attributes, fine.CStr(), 10));
  result = PublishValue(attributes, control, handler, prefix) && result;
  handler.GetOwner().AddCaptureSource(&control);
  return result;
}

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

bool ReadCurveViewerAxes(DataModel::Controls::ICurveViewer& viewer, CSkinUIElementsHandler& handler,
                         Attributes const& attributes, char const* prefix)
{
  Core::CCharString x(prefix);
  x.AppendString("x_");
  Core::CCharString y(prefix);
  y.AppendString("y_");
  bool result = ReadViewerConfig(handler, *viewer.GetXConfig(), attributes, x.CStr());
  result = ReadViewerConfig(handler, *viewer.GetYConfig(), attributes, y.CStr()) && result;
  viewer.SetVertical(AttributeEquals(attributes, "orientation", "vertical"));
  Core::CCharString suffix(prefix);
  suffix.AppendString("orientation");
  const Core::CCharString name = PublishedName(attributes, suffix.CStr());
  if (const int flags = PublishedFlags(handler, name)) {
    using Viewer = DataModel::Controls::ICurveViewer;
    const auto description =
        PublishedDescription(name.CStr(), Boolean, 0.0, 1.0, viewer.IsVertical() ? 1.0 : 0.0, "horizontal;vertical");
    result = AddPublishedParam(
                 handler, name.CStr(), flags,
                 DataModel::NewCaptureValueWrapper(&viewer, description, &Viewer::IsVertical, &Viewer::SetVertical)) &&
             result;
  }
  return result;
}

bool ReadSurfaceViewerAxes(DataModel::Controls::ISurfaceViewer& viewer, CSkinUIElementsHandler& handler,
                           Attributes const& attributes)
{
  bool result = ReadViewerConfig(handler, *viewer.GetXConfig(), attributes, "x_");
  result = ReadViewerConfig(handler, *viewer.GetYConfig(), attributes, "y_") && result;
  return ReadViewerConfig(handler, *viewer.GetZConfig(), attributes, "z_") && result;
}

// ---- images

bool ReadImageMaskAttributes(CSkinUIElementsHandler& handler, Attributes const& attributes, CNameParts const& parts,
                             SLoadedImage& loaded)
{
  loaded = SLoadedImage();
  CSkinParser& parser = handler.GetParser();
  const Core::CCharString image = AcceptSkinFile(handler, FindAttributeVariant(parser, attributes, parts));
  if (image.GetLength() == 0)
    return false;
  const Core::CCharString overlay =
      AcceptSkinFile(handler, FindPathAttributeVariant(parser, attributes, parts, CNameParts{"_mask"}));
  Graphics::CGraphicResourcesManager& cache = handler.GetResources().GetImageCache();
  bool alpha = false;
  loaded.image.reset(cache.GetLayeredImage(overlay.GetLength() ? overlay.CStr() : nullptr, image.CStr(), alpha));
  if (!loaded.image) {
    // Not an error (the widget draws what it has), but not silent for the skin's author.
    Core::CCharString message("'");
    message.AppendString(image.CStr());
    message.AppendString("': the image could not be read.");
    handler.Log(CSkinModelFactory::kInformation, message.CStr());
    return false;
  }
  const Core::CCharString mouse =
      AcceptSkinFile(handler, FindPathAttributeVariant(parser, attributes, parts, CNameParts{"_mouse", "_mask"}));
  if (!alpha || mouse.GetLength() > 0)
    loaded.mouseMask.reset(mouse.GetLength() ? cache.GetBitmap(mouse.CStr()) : nullptr);
  else
    loaded.mouseMask.reset(cache.GetAlphaMask(image.CStr()));
  return alpha;
}

bool ReadImageAttribute(CSkinUIElementsHandler& handler, Attributes const& attributes, char const* name,
                        SLoadedImage& loaded)
{
  return ReadImageMaskAttributes(handler, attributes, CNameParts{name}, loaded);
}

bool ReadStateImages(CSkinUIElementsHandler& handler, Attributes const& attributes,
                     DataModel::GUIWidgets::CPushableImageWidgetGraphics& graphics)
{
  static const struct
  {
    char const* suffix;
    int state;
  } kStates[] = {{nullptr, 1}, {"_disabled", 0}, {"_hover", 3}, {"_focus", 2}, {"_pushed", 4}};
  for (auto const& state : kStates) {
    SLoadedImage loaded;
    const bool alpha = ReadImageMaskAttributes(
        handler, attributes, state.suffix ? CNameParts{"image", state.suffix} : CNameParts{"image"}, loaded);
    if (!loaded.image)
      continue;
    if (alpha)
      graphics.GetCatalog().SetAlphaImage(state.state, loaded.image.get(), loaded.mouseMask.get());
    else
      graphics.GetCatalog().SetNormalImage(state.state, loaded.image.get(), loaded.mouseMask.get());
  }
  graphics.FitSizeToImage();
  return true;
}

}  // namespace SkinEngine
}  // namespace Orchid
