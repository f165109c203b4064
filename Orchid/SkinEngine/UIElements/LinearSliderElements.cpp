#include "Orchid/SkinEngine/UIElements/LinearSliderElements.h"

#include "Orchid/DataModel/GUIWidgets/GUIImageParamLinearMeter.h"
#include "Orchid/DataModel/GUIWidgets/SkinLinearParamSlider.h"
#include "Orchid/SkinEngine/Parser/AttributeReaders.h"
#include "Orchid/SkinEngine/UIElements/ElementAttributeReaders.h"
#include "Orchid/SkinEngine/UIElements/StateImages.h"
#include "Orchid/SkinEngine/UIElements/WidgetAttributes.h"
#include "Orchid/SkinEngine/UIElements/WidgetPlacement.h"

#include <memory>
#include <utility>

namespace Orchid {
namespace SkinEngine {

using namespace DataModel::GUIWidgets;

namespace {

std::vector<SElementAttribute> LinearAttributes(std::vector<SElementAttribute> own, int states)
{
  for (char const* name : {"margin_before", "margin_after", "width", "height"})
    own.push_back({name, EAttributeKind::kInteger});
  own.push_back({"orientation", EAttributeKind::kWord});
  return ParamWidgetAttributes(own, {StateImageAttributes("image", nullptr, states),
                                     StateImageAttributes("image", "_selected", states),
                                     StateImageAttributes("thumb_image", nullptr, states)});
}

template <int kStates, class TState>
void ReadMargins(CSkinUIElementsHandler& handler, Attributes const& attributes,
                 TGUISkinParamLinearMeterGraphics<kStates, TState>& graphics)
{
  graphics.SetMarginBefore(ReadExtentAttribute(&handler, attributes, "margin_before", 0));
  graphics.SetMarginAfter(ReadExtentAttribute(&handler, attributes, "margin_after", 0));
}

// Background, selected part and thumb images of the first count states, then the fitting.
template <int kStates, class TState>
void LoadLinearImages(CSkinUIElementsHandler& handler, Attributes const& attributes,
                      TGUISkinParamLinearMeterGraphics<kStates, TState>& graphics, int count)
{
  LoadStateImages(handler, attributes, "image", nullptr, graphics.GetBar().GetUnselected(), count);
  LoadStateImages(handler, attributes, "image", "_selected", graphics.GetBar().GetSelected(), count);
  LoadStateImages(handler, attributes, "thumb_image", nullptr, graphics.GetThumbCatalog(), count);
  FitLinearGraphics(graphics);
}

// The preferred size with "width" and "height" replacing its dimensions when given.
template <int kStates, class TState>
Core::C2DSize ReadLinearSize(CSkinUIElementsHandler& handler, Attributes const& attributes,
                             TGUISkinParamLinearMeterGraphics<kStates, TState>& graphics)
{
  Core::C2DSize size = GetLinearGraphicsPreferredSize(graphics);
  const int width = ReadExtentAttribute(&handler, attributes, "width", -1);
  const int height = ReadExtentAttribute(&handler, attributes, "height", -1);
  if (width != -1)
    size.width = width;
  if (height != -1)
    size.height = height;
  return size;
}

}  // namespace

std::vector<SElementAttribute> CImageParamSliderHandler::GetAttributes() const
{
  std::vector<SElementAttribute> own = ControlAttributes("");
  for (char const* name : {"v_center", "h_center", "thumb_v_center", "thumb_h_center", "pixel_range"})
    own.push_back({name, EAttributeKind::kInteger});
  return LinearAttributes(own, 4);
}

bool CImageParamSliderHandler::Open(CSkinUIElementsHandler& handler, Attributes const& attributes) const
{
  PushElementFontAndColor(attributes, handler);
  auto slider = std::make_unique<CSkinLinearParamSlider>(handler.GetSkinModel().GetMissingParam());
  BindParam(handler, slider->GetControl(), attributes);
  CSkinParamLinearSliderGraphics& graphics = slider->GetSliderGraphics();
  slider->GetControl().SetPositionsCount(ReadIntAttribute(attributes, "positions_count", -1));
  slider->SetHorizontal(AttributeEquals(attributes, "orientation", "horizontal"));
  const bool result = ReadParamControlAttributes(handler, attributes, "", slider->GetControl());
  ReadMargins(handler, attributes, graphics);
  graphics.SetBarCenter(ReadExtentAttribute(&handler, attributes, "h_center", -1),
                        ReadExtentAttribute(&handler, attributes, "v_center", -1));
  graphics.SetThumbCenter(ReadExtentAttribute(&handler, attributes, "thumb_h_center", -1),
                          ReadExtentAttribute(&handler, attributes, "thumb_v_center", -1));
  LoadLinearImages(handler, attributes, graphics, 4);
  const Core::C2DSize size = ReadLinearSize(handler, attributes, graphics);
  slider->SetSize(size);
  const int pixels = ReadIntAttribute(attributes, "pixel_range", -1);
  if (pixels != -1)
    slider->SetPixelRange(pixels);
  SPlacement placement;
  placement.size = size;
  return PlaceWidget(handler, attributes, std::move(slider), placement) && result;
}

std::vector<SElementAttribute> CImageParamLinearMeterHandler::GetAttributes() const
{
  return LinearAttributes(ControlAttributes(""), 2);
}

bool CImageParamLinearMeterHandler::Open(CSkinUIElementsHandler& handler, Attributes const& attributes) const
{
  PushElementFontAndColor(attributes, handler);
  auto meter = std::make_unique<CGUIImageParamLinearMeter>(handler.GetSkinModel().GetMissingParam());
  BindConstParam(handler, meter->GetViewer(), attributes);
  CGUIImageParamLinearMeterGraphics& graphics = meter->GetMeterGraphics();
  graphics.SetHorizontal(AttributeEquals(attributes, "orientation", "horizontal"));
  const bool result = ReadParamViewerValue(attributes, meter->GetViewer(), handler);
  ReadMargins(handler, attributes, graphics);
  LoadLinearImages(handler, attributes, graphics, 2);
  const Core::C2DSize size = ReadLinearSize(handler, attributes, graphics);
  meter->SetSize(size);
  SPlacement placement;
  placement.size = size;
  placement.mouseDefault = false;
  return PlaceWidget(handler, attributes, std::move(meter), placement) && result;
}

}  // namespace SkinEngine
}  // namespace Orchid
