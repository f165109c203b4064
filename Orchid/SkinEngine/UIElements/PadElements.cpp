#include "Orchid/SkinEngine/UIElements/PadElements.h"

#include "Orchid/DataModel/GUIWidgets/GUIImageParamJoystick.h"
#include "Orchid/DataModel/GUIWidgets/GUIParamMouseCoordinates.h"
#include "Orchid/DataModel/GUIWidgets/GUIXYZoomSelector.h"
#include "Orchid/DataModel/GUIWidgets/ParamScratchPad.h"
#include "Orchid/SkinEngine/Model/Reader/ModelElementOptions.h"
#include "Orchid/SkinEngine/Parser/AttributeReaders.h"
#include "Orchid/SkinEngine/UIElements/ElementAttributeReaders.h"
#include "Orchid/SkinEngine/UIElements/StateImages.h"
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

struct SAxis
{
  char const* prefix;
  CParamControl& control;
};

bool HasParam(Attributes const& attributes, char const* prefix)
{
  return attributes.GetAttribute((std::string(prefix) + "param_id").c_str()) != nullptr;
}

std::vector<SElementAttribute> AxesAttributes(std::initializer_list<char const*> prefixes,
                                              std::vector<SElementAttribute> own)
{
  std::vector<std::vector<SElementAttribute>> lists;
  for (char const* prefix : prefixes)
    lists.push_back(ControlAttributes(prefix));
  own.push_back({"width", EAttributeKind::kInteger});
  own.push_back({"height", EAttributeKind::kInteger});
  return ParamWidgetAttributes(own, lists);
}

// Binds each axis whose parameter id is given; the number bound.
int BindGivenAxes(CSkinUIElementsHandler& handler, Attributes const& attributes, std::initializer_list<SAxis> axes)
{
  int bound = 0;
  for (SAxis const& axis : axes)
    if (HasParam(attributes, axis.prefix)) {
      BindParam(handler, axis.control, attributes, axis.prefix);
      ++bound;
    }
  return bound;
}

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
  const std::string attribute = std::string(prefix) + "pixel_range";
  const int pixels = ReadIntAttribute(attributes, attribute.c_str(), -1);
  if (pixels != -1)
    (pad.*setter)(pixels);
  const Core::CCharString name = PublishedName(attributes, attribute.c_str());
  const int flags = PublishedFlags(handler, name);
  if (!flags)
    return true;
  const auto description = PublishedDescription(name.CStr(), DataModel::Objects::Integer, 0.0, INT_MAX,
                                                static_cast<double>((pad.*getter)()));
  return AddPublishedParam(handler, name.CStr(), flags,
                           DataModel::NewCaptureValueWrapper(&pad, description, getter, setter));
}

}  // namespace

std::vector<SElementAttribute> CXYParamPadHandler::GetAttributes() const { return AxesAttributes({"x_", "y_"}, {}); }

bool CXYParamPadHandler::Open(CSkinUIElementsHandler& handler, Attributes const& attributes) const
{
  PushElementFontAndColor(attributes, handler);
  ParamObject* missing = handler.GetSkinModel().GetMissingParam();
  auto pad = std::make_unique<CGUIParamMouseCoordinates>(missing, missing);
  const std::initializer_list<SAxis> axes{{"x_", pad->GetXControl()}, {"y_", pad->GetYControl()}};
  if (BindGivenAxes(handler, attributes, axes) == 0)
    WarnAtElement(handler, ", not connected to any parameter (x or y)");
  const bool result = ReadAxesControls(handler, attributes, axes);
  const SPlacement placement = PadPlacement(handler, attributes, *pad);
  return PlaceWidget(handler, attributes, std::move(pad), placement) && result;
}

std::vector<SElementAttribute> CXYZParamScratchPadHandler::GetAttributes() const
{
  return AxesAttributes({"x_", "y_", "z_"}, {{"x_pixel_range", EAttributeKind::kInteger},
                                             {"y_pixel_range", EAttributeKind::kInteger},
                                             {"z_pixel_range", EAttributeKind::kInteger}});
}

bool CXYZParamScratchPadHandler::Open(CSkinUIElementsHandler& handler, Attributes const& attributes) const
{
  PushElementFontAndColor(attributes, handler);
  ParamObject* missing = handler.GetSkinModel().GetMissingParam();
  auto pad = std::make_unique<CParamScratchPad>(missing, missing, missing);
  const std::initializer_list<SAxis> axes{
      {"x_", pad->GetXControl()}, {"y_", pad->GetYControl()}, {"z_", pad->GetZControl()}};
  if (BindGivenAxes(handler, attributes, axes) == 0)
    WarnAtElement(handler, ", not connected to any parameter (x, y or z)");
  if (!HasParam(attributes, "z_")) {
    pad->GetZControl().SetEnabled(false);
    pad->DisableDialogs();
  }
  bool result = ReadAxesControls(handler, attributes, axes);
  result = ReadPixelRange(handler, attributes, *pad, "x_", &CParamScratchPad::SetPixelRangeX,
                          &CParamScratchPad::GetPixelRangeX) &&
           result;
  result = ReadPixelRange(handler, attributes, *pad, "y_", &CParamScratchPad::SetPixelRangeY,
                          &CParamScratchPad::GetPixelRangeY) &&
           result;
  result = ReadPixelRange(handler, attributes, *pad, "z_", &CParamScratchPad::SetPixelRangeZ,
                          &CParamScratchPad::GetPixelRangeZ) &&
           result;
  const SPlacement placement = PadPlacement(handler, attributes, *pad);
  return PlaceWidget(handler, attributes, std::move(pad), placement) && result;
}

std::vector<SElementAttribute> CXYZImageParamJoystickHandler::GetAttributes() const
{
  std::vector<SElementAttribute> own{{"h_margin", EAttributeKind::kInteger}, {"v_margin", EAttributeKind::kInteger}};
  for (char const* name : {"x_enabled", "y_enabled", "z_enabled"})
    own.push_back({name, EAttributeKind::kWord});
  for (auto const& image : StateImageAttributes("thumb_image", nullptr, 5))
    own.push_back(image);
  return AxesAttributes({"x_", "y_", "z_"}, own);
}

bool CXYZImageParamJoystickHandler::Open(CSkinUIElementsHandler& handler, Attributes const& attributes) const
{
  PushElementFontAndColor(attributes, handler);
  ParamObject* missing = handler.GetSkinModel().GetMissingParam();
  auto joystick = std::make_unique<CGUIImageParamJoystick>(missing, missing, missing);
  const std::initializer_list<SAxis> axes{
      {"x_", joystick->GetXControl()}, {"y_", joystick->GetYControl()}, {"z_", joystick->GetZControl()}};
  bool result = true;
  int bound = 0;
  for (SAxis const& axis : axes) {
    if (HasParam(attributes, axis.prefix)) {
      BindParam(handler, axis.control, attributes, axis.prefix);
      result = ParseEnabledAttribute(axis.control, handler.GetModelFactory(), attributes, axis.prefix) && result;
      ++bound;
    } else {
      axis.control.SetEnabled(false);
    }
  }
  if (!HasParam(attributes, "z_"))
    joystick->DisableDialogs();
  if (bound == 0)
    WarnAtElement(handler, ", not connected to any parameter (x, y or z)");
  result = ReadAxesControls(handler, attributes, axes) && result;
  CImageJoystickGraphics& graphics = joystick->GetJoystickGraphics();
  LoadStateImages(handler, attributes, "thumb_image", nullptr, graphics.GetCatalog(), 5);
  graphics.SetHMargin(ReadExtentAttribute(&handler, attributes, "h_margin", graphics.GetHMargin()));
  graphics.SetVMargin(ReadExtentAttribute(&handler, attributes, "v_margin", graphics.GetVMargin()));
  SPlacement placement = PadPlacement(handler, attributes, *joystick);
  result = PublishPushed(attributes, joystick->GetState(), handler) && result;
  return PlaceWidget(handler, attributes, std::move(joystick), placement) && result;
}

std::vector<SElementAttribute> CXYZoomSelectPadHandler::GetAttributes() const
{
  return AxesAttributes({"x_", "y_", "x_zoom_", "y_zoom_", "x_offset_", "y_offset_"},
                        {{"color", EAttributeKind::kColour}});
}

bool CXYZoomSelectPadHandler::Open(CSkinUIElementsHandler& handler, Attributes const& attributes) const
{
  PushElementFontAndColor(attributes, handler);
  ParamObject* missing = handler.GetSkinModel().GetMissingParam();
  auto pad = std::make_unique<CGUIXYZoomSelector>(missing, missing, missing, missing, missing, missing);
  const std::initializer_list<SAxis> axes{{"x_", pad->GetXControl()},
                                          {"y_", pad->GetYControl()},
                                          {"x_zoom_", pad->GetXZoomControl()},
                                          {"y_zoom_", pad->GetYZoomControl()},
                                          {"x_offset_", pad->GetXOffsetControl()},
                                          {"y_offset_", pad->GetYOffsetControl()}};
  BindGivenAxes(handler, attributes, axes);
  pad->GetSelectorGraphics().SetColor(
      Graphics::CRGBColor::FromColorRef(ReadColourAttribute(attributes, "color", RGB(255, 255, 255))));
  const bool result = ReadAxesControls(handler, attributes, axes);
  const SPlacement placement = PadPlacement(handler, attributes, *pad);
  return PlaceWidget(handler, attributes, std::move(pad), placement) && result;
}

}  // namespace SkinEngine
}  // namespace Orchid
