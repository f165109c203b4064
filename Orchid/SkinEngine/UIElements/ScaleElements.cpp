#include "Orchid/SkinEngine/UIElements/ScaleElements.h"

#include "Orchid/DataModel/GUIWidgets/GUIImageGroupBox.h"
#include "Orchid/DataModel/GUIWidgets/GUIRuler.h"
#include "Orchid/Graphics/Font.h"
#include "Orchid/Graphics/IBitmap.h"
#include "Orchid/Graphics/IImage.h"
#include "Orchid/SkinEngine/Model/Reader/Elements/ModelAttributeLists.h"
#include "Orchid/SkinEngine/Model/Reader/ModelElementOptions.h"
#include "Orchid/SkinEngine/Parser/AttributeReaders.h"
#include "Orchid/SkinEngine/UIElements/ViewerElementReaders.h"
#include "Orchid/SkinEngine/UIElements/WidgetAttributes.h"

namespace Orchid {
namespace SkinEngine {

namespace {

using namespace DataModel::GUIWidgets;
using K = EAttributeKind;

// The parts in the order they are read, with the attribute suffix naming each.
const struct
{
  char const* suffix;
  int part;
} kGroupBoxParts[] = {
    {"_top_left", CImageGroupBoxGraphics::kTopLeft},
    {"_top", CImageGroupBoxGraphics::kTop},
    {"_top_right", CImageGroupBoxGraphics::kTopRight},
    {"_left", CImageGroupBoxGraphics::kLeft},
    {"_center", CImageGroupBoxGraphics::kCenter},
    {"_right", CImageGroupBoxGraphics::kRight},
    {"_bottom_left", CImageGroupBoxGraphics::kBottomLeft},
    {"_bottom", CImageGroupBoxGraphics::kBottom},
    {"_bottom_right", CImageGroupBoxGraphics::kBottomRight},
};

// The largest step of a ruler's marks that a skin can give.
constexpr double kMaxMarkStep = 1e12;

std::vector<SElementAttribute> MarkAttributes() { return {{"values", K::kText}, {"value_step", K::kNumber}}; }

// The label colour, font and value texts of a ruler's drawer.
void ReadLabels(CSkinUIElementsHandler& handler, Attributes const& attributes, CGUIRulerGraphics& drawer)
{
  ParseValueFormat(handler.GetModelFactory(), drawer.GetTextViewer().GetFormatter(), attributes);
  drawer.SetTextColor(ReadColour(attributes, "color", CurrentTextColour(handler)));
}

// "values" and "value_step": labels at chosen values only; "<id>.value_step" lets the skin drive
// the step.
bool ReadMarks(CSkinUIElementsHandler& handler, Attributes const& attributes, CGUIRulerGraphics& drawer)
{
  drawer.GetMarks().SetValues(attributes.GetAttribute("values"));
  drawer.SetMarkStep(ReadLimitedNumber(handler, attributes, "value_step", 0.0, 0.0, kMaxMarkStep));
  return PublishWritable(handler, attributes, "value_step", DataModel::Objects::Real, 0.0, kMaxMarkStep, nullptr,
                         &drawer, &CGUIRulerGraphics::GetMarkStep, &CGUIRulerGraphics::SetMarkStep);
}

void ApplyFont(CSkinUIElementsHandler& handler, CGUIRulerGraphics& drawer)
{
  const Graphics::CFont font(handler.GetCurrentFont());
  drawer.SetFont(font);
}

}  // namespace

// ---- IMAGE_GROUP_BOX

std::vector<SElementAttribute> CImageGroupBoxHandler::GetAttributes() const
{
  std::vector<SElementAttribute> own;
  for (auto const& part : kGroupBoxParts) {
    const std::string name = std::string("image") + part.suffix;
    own.push_back({name, K::kFile});
    own.push_back({name + "_mask", K::kFile});
    own.push_back({name + "_mouse", K::kFile});
  }
  own.push_back({"stretch", K::kWord});
  return WidgetElementAttributesOf({own});
}

bool CImageGroupBoxHandler::Open(CSkinUIElementsHandler& handler, Attributes const& attributes) const
{
  PushElementFontAndColor(attributes, handler);
  auto* box = new CGUIImageGroupBox();
  CImageGroupBoxGraphics& graphics = box->GetBoxGraphics();
  for (auto const& part : kGroupBoxParts) {
    SLoadedImage loaded;
    const bool alpha = ReadImageMaskAttributes(handler, attributes, CNameParts{"image", part.suffix}, loaded);
    if (!loaded.image)
      continue;
    if (alpha)
      graphics.SetPartAlphaImage(part.part, loaded.image.get(), loaded.mouseMask.get());
    else
      graphics.SetPartImage(part.part, loaded.image.get());
  }
  if (AttributeEquals(attributes, "stretch", "true"))
    graphics.SetStretch(2);
  SPlacement placement = ReadViewerPlacement(attributes);
  if (!placement.widthUnset && !placement.heightUnset)
    graphics.SetSize(placement.size);
  return PlaceWidget(handler, attributes, box, placement);
}

// ---- RULER

std::vector<SElementAttribute> CRulerHandler::GetAttributes() const
{
  return WidgetElementAttributesOf(
      {{{"param_info_id", K::kIdentifier}},
       ViewerConfigAttributes(""),
       ValueFormatAttributes(),
       {{"color", K::kColour}, {"orientation", K::kWord}, {"text_h_align", K::kWord}, {"text_v_align", K::kWord}},
       MarkAttributes()});
}

bool CRulerHandler::Open(CSkinUIElementsHandler& handler, Attributes const& attributes) const
{
  PushElementFontAndColor(attributes, handler);
  auto* ruler = new CGUIRuler(*handler.GetSkinModel().GetMissingParam()->GetInfo());
  BindParamInfo(handler, ruler->GetAxis(), attributes);
  bool result = ReadViewerConfig(handler, ruler->GetAxis(), attributes);
  CGUIRulerGraphics& drawer = ruler->GetDrawer();
  ReadLabels(handler, attributes, drawer);
  result = ReadMarks(handler, attributes, drawer) && result;
  const bool vertical = AttributeEquals(attributes, "orientation", "vertical");
  drawer.SetOrientation(vertical ? CGUIRulerGraphics::kVertical : CGUIRulerGraphics::kHorizontal);
  const int margin = ReadIntAttribute(attributes, "margin", 0);
  drawer.SetMargin(ReadIntAttribute(attributes, vertical ? "v_margin" : "h_margin", margin));
  drawer.SetCentered(AttributeEquals(attributes, vertical ? "text_v_align" : "text_h_align", "center"));
  ApplyFont(handler, drawer);
  drawer.FitSizeToLabels();

  SPlacement placement = ReadViewerPlacement(attributes);
  const Core::C2DSize fitted = drawer.GetSize();
  if (placement.widthUnset)
    placement.size.width = fitted.width;
  if (placement.heightUnset)
    placement.size.height = fitted.height;
  placement.heightUnset = false;
  drawer.SetSize(placement.size);
  ruler->SetSize(placement.size);
  return PlaceWidget(handler, attributes, ruler, placement) && result;
}

// ---- CURVE_XSCALE, CURVE_YSCALE

std::vector<SElementAttribute> CCurveScaleHandler::GetAttributes() const
{
  return WidgetElementAttributesOf({{{"curve_id", K::kIdentifier}},
                                    CurveViewerAxesAttributes(),
                                    ValueFormatAttributes(),
                                    {{"color", K::kColour}, {m_yAxis ? "text_v_align" : "text_h_align", K::kWord}},
                                    MarkAttributes()});
}

bool CCurveScaleHandler::Open(CSkinUIElementsHandler& handler, Attributes const& attributes) const
{
  PushElementFontAndColor(attributes, handler);
  ConstCurveObject& placeholder = *handler.GetSkinModel().GetMissingCurve();
  CGUICurveRulerBase* scale = m_yAxis ? static_cast<CGUICurveRulerBase*>(new CGUIYCurveRuler(placeholder))
                                      : static_cast<CGUICurveRulerBase*>(new CGUIXCurveRuler(placeholder));
  BindConstCurve(handler, scale->GetViewer(), attributes);
  bool result = ReadCurveViewerAxes(scale->GetViewer(), handler, attributes);
  CGUIRulerGraphics& drawer = scale->GetDrawer();
  // Always true; it does not count for the vertical scale.
  const bool formats = ParseValueFormat(handler.GetModelFactory(), drawer.GetTextViewer().GetFormatter(), attributes);
  if (!m_yAxis)
    result = formats && result;
  drawer.SetTextColor(ReadColour(attributes, "color", CurrentTextColour(handler)));
  result = ReadMarks(handler, attributes, drawer) && result;
  drawer.SetMargin(ReadIntAttribute(attributes, m_yAxis ? "v_margin" : "h_margin", 0));
  drawer.SetCentered(AttributeEquals(attributes, m_yAxis ? "text_v_align" : "text_h_align", "center"));
  ApplyFont(handler, drawer);
  const SPlacement placement = ReadViewerPlacement(attributes);
  drawer.SetSize(placement.size);
  scale->SetSize(placement.size);
  return PlaceWidget(handler, attributes, scale, placement) && result;
}

}  // namespace SkinEngine
}  // namespace Orchid
