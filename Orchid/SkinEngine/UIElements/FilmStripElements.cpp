#include "Orchid/SkinEngine/UIElements/FilmStripElements.h"

#include "Orchid/DataModel/GUIWidgets/GUIImageParamKnob.h"
#include "Orchid/DataModel/GUIWidgets/GUIImageParamMeter.h"
#include "Orchid/DataModel/GUIWidgets/GUIParamButtons.h"
#include "Orchid/SkinEngine/Parser/AttributeReaders.h"
#include "Orchid/SkinEngine/UIElements/ElementAttributeReaders.h"
#include "Orchid/SkinEngine/UIElements/StateImages.h"
#include "Orchid/SkinEngine/UIElements/WidgetAttributes.h"
#include "Orchid/SkinEngine/UIElements/WidgetPlacement.h"

#include <cstdio>
#include <memory>
#include <utility>

namespace Orchid {
namespace SkinEngine {

using namespace DataModel::GUIWidgets;

namespace {

std::vector<SElementAttribute> FilmStripAttributes(std::vector<SElementAttribute> own, int states)
{
  own.push_back({"images_count", EAttributeKind::kInteger});
  own.push_back({"image_orientation", EAttributeKind::kWord});
  return ParamWidgetAttributes(own, {StateImageAttributes("image", nullptr, states)});
}

// The strip's frames and orientation; the caller loads the images, then FitStrip.
void ReadStrip(CSkinUIElementsHandler& handler, Attributes const& attributes, CParamKnobGraphics& graphics)
{
  graphics.SetFramesCount(ReadImagesCount(handler, attributes));
  graphics.SetHorizontalImages(AttributeEquals(attributes, "image_orientation", "horizontal"));
}

// Each frame at least one pixel along the strip: more frames than pixels drew nothing at all.
SPlacement FitStrip(CSkinUIElementsHandler& handler, CParamKnobGraphics& graphics, bool mouseDefault)
{
  const int frames = graphics.GetFramesCount();
  if (const int length = graphics.LimitFramesToStrip()) {
    char text[160];
    std::snprintf(text, sizeof text, ", 'images_count' %d is beyond the strip's %d pixels, using %d", frames, length,
                  length);
    WarnAtElement(handler, text);
  }
  graphics.FitSizeToImages();
  SPlacement placement;
  placement.size = graphics.GetSize();
  placement.mouseDefault = mouseDefault;
  return placement;
}

}  // namespace

std::vector<SElementAttribute> CImageParamKnobHandler::GetAttributes() const
{
  std::vector<SElementAttribute> own = ControlAttributes("");
  own.push_back({"pixel_range", EAttributeKind::kInteger});
  own.push_back({"orientation", EAttributeKind::kWord});
  return FilmStripAttributes(own, 5);
}

bool CImageParamKnobHandler::Open(CSkinUIElementsHandler& handler, Attributes const& attributes) const
{
  PushElementFontAndColor(attributes, handler);
  auto knob = std::make_unique<CGUIImageParamKnob>(handler.GetSkinModel().GetMissingParam());
  BindParam(handler, knob->GetControl(), attributes);
  CParamKnobGraphics& graphics = knob->GetKnobGraphics();
  ReadStrip(handler, attributes, graphics);
  bool result = ReadParamControlAttributes(handler, attributes, "", knob->GetControl());
  const int pixels = ReadIntAttribute(attributes, "pixel_range", -1);
  if (pixels != -1)
    knob->SetPixelRange(pixels);
  knob->SetHorizontalDrag(AttributeEquals(attributes, "orientation", "horizontal"));
  LoadStateImages(handler, attributes, "image", nullptr, graphics.GetCatalog(), 5);
  result = PublishPushed(attributes, knob->GetState(), handler) && result;
  return PlaceWidget(handler, attributes, std::move(knob), FitStrip(handler, graphics, true)) && result;
}

std::vector<SElementAttribute> CImageParamButtonHandler::GetAttributes() const
{
  std::vector<SElementAttribute> own = ControlAttributes("");
  own.push_back({"loop", EAttributeKind::kWord});
  return FilmStripAttributes(own, 5);
}

bool CImageParamButtonHandler::Open(CSkinUIElementsHandler& handler, Attributes const& attributes) const
{
  PushElementFontAndColor(attributes, handler);
  auto button = std::make_unique<CGUIImageParamButton>(handler.GetSkinModel().GetMissingParam());
  BindParam(handler, button->GetControl(), attributes);
  CParamKnobGraphics& graphics = button->GetButtonGraphics();
  ReadStrip(handler, attributes, graphics);
  button->SetLoop(!AttributeEquals(attributes, "loop", "false"));
  bool result = ReadParamControlAttributes(handler, attributes, "", button->GetControl());
  LoadStateImages(handler, attributes, "image", nullptr, graphics.GetCatalog(), 5);
  result = PublishPushed(attributes, button->GetState(), handler) && result;
  return PlaceWidget(handler, attributes, std::move(button), FitStrip(handler, graphics, true)) && result;
}

std::vector<SElementAttribute> CImageParamMeterHandler::GetAttributes() const
{
  return FilmStripAttributes(ControlAttributes(""), 2);
}

bool CImageParamMeterHandler::Open(CSkinUIElementsHandler& handler, Attributes const& attributes) const
{
  PushElementFontAndColor(attributes, handler);
  auto meter = std::make_unique<CGUIImageParamMeter>(handler.GetSkinModel().GetMissingParam());
  BindConstParam(handler, meter->GetViewer(), attributes);
  CParamKnobGraphics& graphics = meter->GetMeterGraphics();
  ReadStrip(handler, attributes, graphics);
  bool result = ReadParamViewerValue(attributes, meter->GetViewer(), handler);
  LoadStateImages(handler, attributes, "image", nullptr, graphics.GetCatalog(), 2);
  return PlaceWidget(handler, attributes, std::move(meter), FitStrip(handler, graphics, false)) && result;
}

}  // namespace SkinEngine
}  // namespace Orchid
