/*
 * Builds a frame from nine part images, a ruler labelling a parameter's range and the label scales
 * of a curve's axes. The frame loads each part it finds and leaves out the rest. The ruler and the
 * curve scales share one kind of drawer and the helpers for marks and fonts, and both start on a
 * placeholder before the object the element names is bound. Their main difference is size: the
 * ruler measures its labels to fill in an extent that was not given, whereas the curve scales take
 * their placement as read. Each Open ends by giving its widget to PlaceWidget.
 */
#include "Orchid/SkinEngine/UIElements/ScaleElements.h"

#include "Orchid/DataModel/GUIWidgets/GUIImageGroupBox.h"
#include "Orchid/DataModel/GUIWidgets/GUIRuler.h"
#include "Orchid/Graphics/Font.h"
#include "Orchid/Graphics/IBitmap.h"
#include "Orchid/Graphics/IImage.h"
#include "Orchid/SkinEngine/Model/Reader/ModelElementOptions.h"
#include "Orchid/SkinEngine/UIElements/StateImages.h"
#include "Orchid/SkinEngine/UIElements/ViewerElementReaders.h"
#include "Orchid/SkinEngine/UIElements/WidgetAttributes.h"

#include <memory>
#include <utility>

namespace Orchid {
namespace SkinEngine {

namespace {

using namespace DataModel::GUIWidgets;
using K = EAttributeKind;

// The parts in the order they are read, with the attribute suffix naming each.
const struct
{
  // Added to kImageBase to form the attribute name of the part; GetRows and Open both walk this
  // table, so a part added here is described and read alike.
  char const* suffix;
  // The index under which CImageGroupBoxGraphics stores the part; it is passed on unchanged.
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

SAttributeRow const kValuesRow{"values", K::kText, "none", "numbers separated by ';' or ','; at most 256 are kept",
                               "labels only at these values (over a step)"};
SAttributeRow const kValueStepRow{"value_step", K::kNumber, "0: none",
                                  "0 to 1e12; beyond is a warning and the nearer end",
                                  "labels at the default value and every step from it; \"<id>.value_step\" "
                                  "publishes it"};
// Holds pointers to the rows, so these have to be objects that live as long as the group, as the
// constants above do.
SAttributeRow const* const kMarksRows[] = {&kValuesRow, &kValueStepRow};
SAttributeGroup const kMarksGroup =
    MakeAttributeGroup("marks", "Where a scale puts its labels instead of spacing them evenly.", kMarksRows);

// Shared by the ruler and both curve scales; the default is the text colour in force at the
// element, not a fixed one.
SAttributeRow const kLabelColorRow{"color", K::kColour, "the text colour", "\"#RRGGBB\"; without '#' the default",
                                   "the colour of the labels, written as the value format says, and a 0 "
                                   "without a sign (\"0\", not \"+0\" or \"-0\")"};
SAttributeRow const kStretchRow{"stretch", K::kWord, "false: the edges and the centre are tiled", "true",
                                "stretches the edges and the centre instead"};
SAttributeRow const kRulerOrientationRow{"orientation", K::kWord, "horizontal",
                                         "vertical; any other word is horizontal", "which way the ruler runs"};
SAttributeRow const kRulerMarginRow{"margin", K::kInteger, "0", "",
                                    "the room kept free at both ends of the ruler (and the cell's margin)"};
// Falls back on "margin", unlike the row of the same attribute name for the curve scales, which
// falls back on 0. Keep the two sets apart when changing a default.
SAttributeRow const kRulerHMarginRow{"h_margin", K::kInteger, "margin", "",
                                     "the room at both ends of a horizontal ruler (and the cell's margin)"};
SAttributeRow const kRulerVMarginRow{"v_margin", K::kInteger, "margin", "",
                                     "the room at both ends of a vertical ruler (and the cell's margin)"};
SAttributeRow const kRulerHCenterRow{
    "text_h_align", K::kWord, "the labels start at their values", "center",
    "center centres the labels of a horizontal ruler on their values; a label at an end of "
    "the axis that would stand partly outside the ruler is moved in"};
SAttributeRow const kRulerVCenterRow{
    "text_v_align", K::kWord, "the labels start at their values", "center",
    "center centres the labels of a vertical ruler on their values; a label at an end of the "
    "axis that would stand partly outside the ruler is moved in"};
// The curve scales have no common "margin" to fall back on, hence their own rows with 0 as the
// default.
SAttributeRow const kScaleHMarginRow{"h_margin", K::kInteger, "0", "",
                                     "the room kept free at both ends of the scale (and the cell's margin)"};
SAttributeRow const kScaleVMarginRow{"v_margin", K::kInteger, "0", "",
                                     "the room kept free at both ends of the scale (and the cell's margin)"};
SAttributeRow const kScaleHCenterRow{"text_h_align", K::kWord, "the labels start at their values", "center",
                                     "center centres the labels on their values; a label at an end of the axis that "
                                     "would stand partly outside the scale is moved in"};
SAttributeRow const kScaleVCenterRow{"text_v_align", K::kWord, "the labels start at their values", "center",
                                     "center centres the labels on their values; a label at an end of the axis that "
                                     "would stand partly outside the scale is moved in"};

// The label colour, font and value texts of a ruler's drawer.
void ReadLabels(CSkinUIElementsHandler& handler, Attributes const& attributes, CGUIRulerGraphics& drawer)
{
  // The outcome of the format is not passed on, so a ruler's result does not depend on it.
  ParseValueFormat(handler.GetModelFactory(), drawer.GetTextViewer().GetFormatter(), attributes);
  // CurrentTextColour needs the element's font and colour pushed first, which Open does as its
  // first step; otherwise the colour of the enclosing element would be the default.
  drawer.SetTextColor(ReadColour(attributes, kLabelColorRow.name, CurrentTextColour(handler)));
}

// "values" and "value_step": labels at chosen values only; "<id>.value_step" lets the skin drive
// the step.
bool ReadMarks(CSkinUIElementsHandler& handler, Attributes const& attributes, CGUIRulerGraphics& drawer)
{
  // Both settings are stored even when both are given; the drawer is the one to prefer the values
  // over the step.
  drawer.GetMarks().SetValues(kValuesRow.Get(attributes));
  // 0 is both the default and the lower end, and means no step. A step of 5 is kept as it is,
  // while -5 ends at 0 and 1e15 at 1e12, each with a warning.
  drawer.SetMarkStep(ReadLimitedNumber(handler, attributes, kValueStepRow.name, 0.0, 0.0, kMaxMarkStep));
  // The published range repeats the one used for reading, so keep both on kMaxMarkStep. The
  // parameter works on the drawer itself through its getter and setter, and the step is set
  // beforehand so that the getter already gives the skin's value.
  return PublishWritable(handler, attributes, kValueStepRow.name, DataModel::Objects::Real, 0.0, kMaxMarkStep, nullptr,
                         &drawer, &CGUIRulerGraphics::GetMarkStep, &CGUIRulerGraphics::SetMarkStep);
}

// Takes the handler's current font, so the element's font must have been pushed. The ruler needs
// this done before it fits its size to the labels.
void ApplyFont(CSkinUIElementsHandler& handler, CGUIRulerGraphics& drawer)
{
  const Graphics::CFont font(handler.GetCurrentFont());
  drawer.SetFont(font);
}

}  // namespace

// ---- IMAGE_GROUP_BOX

SElementRows CImageGroupBoxHandler::GetRows() const
{
  // Each part brings its own image groups, named like the attributes Open reads: the base with
  // "_top_left", with "_top" and so on.
  SElementRows rows{{kStretchRow}, {}};
  for (auto const& part : kGroupBoxParts)
    rows.Add(ImageGroups(std::string(kImageBase) + part.suffix));
  // The parts' files are looked for beside this one too, named after it.
  rows.Add(ImageGroups(kImageBase));
  return rows.Add({{&kViewSizeGroup, ""}}).Add(WidgetGroups());
}

bool CImageGroupBoxHandler::Open(CSkinUIElementsHandler& handler, Attributes const& attributes) const
{
  PushElementFontAndColor(attributes, handler);
  auto box = std::make_unique<CGUIImageGroupBox>();
  CImageGroupBoxGraphics& graphics = box->GetBoxGraphics();
  for (auto const& part : kGroupBoxParts) {
    SLoadedImage loaded;
    // The result says whether the picture is to be drawn with its alpha, not whether it was read;
    // a missing picture shows only in loaded.image.
    const bool alpha = ReadImageMaskAttributes(handler, attributes, CNameParts{kImageBase, part.suffix}, loaded);
    // A part without a picture is left out and does not fail the element, so a frame may have
    // edges only, or no centre.
    if (!loaded.image)
      continue;
    // The mouse mask goes along only with an alpha picture; the plain call has no place for it.
    if (alpha)
      graphics.SetPartAlphaImage(part.part, loaded.image.get(), loaded.mouseMask.get());
    else
      graphics.SetPartImage(part.part, loaded.image.get());
  }
  if (kStretchRow.Is(attributes, "true"))
    graphics.SetStretch(2);
  SPlacement placement = ReadViewerPlacement(attributes);
  // The graphics are sized here only when both extents are given. With a width of 200 and no
  // height they keep their own size, and the placement carries the 200 and the unset height on to
  // PlaceWidget.
  if (!placement.widthUnset && !placement.heightUnset)
    graphics.SetSize(placement.size);
  return PlaceWidget(handler, attributes, std::move(box), placement);
}

// ---- RULER

SElementRows CRulerHandler::GetRows() const
{
  SElementRows rows{{kParamInfoIdRow, kLabelColorRow, kRulerOrientationRow, kRulerMarginRow, kRulerHMarginRow,
                     kRulerVMarginRow, kRulerHCenterRow, kRulerVCenterRow},
                    ViewerGroups("")};
  return rows.Add({{&kValueFormatGroup, ""}, {&kMarksGroup, ""}, {&kViewSizeGroup, ""}}).Add(WidgetGroups());
}

bool CRulerHandler::Open(CSkinUIElementsHandler& handler, Attributes const& attributes) const
{
  PushElementFontAndColor(attributes, handler);
  // The ruler needs a parameter's information to exist at all, so it starts on that of the missing
  // parameter, which must therefore be there. BindParamInfo then puts the axis on the one the
  // element names.
  auto ruler = std::make_unique<CGUIRuler>(*handler.GetSkinModel().GetMissingParam()->GetInfo());
  BindParamInfo(handler, ruler->GetAxis(), attributes);
  bool result = ReadViewerConfig(handler, ruler->GetAxis(), attributes);
  CGUIRulerGraphics& drawer = ruler->GetDrawer();
  ReadLabels(handler, attributes, drawer);
  result = ReadMarks(handler, attributes, drawer) && result;
  // Settled before the margin and the centring, since it chooses which of the paired attributes
  // count.
  const bool vertical = kRulerOrientationRow.Is(attributes, "vertical");
  drawer.SetOrientation(vertical ? CGUIRulerGraphics::kVertical : CGUIRulerGraphics::kHorizontal);
  // The common margin serves as the default of the directed one. With margin 4 and v_margin 10, a
  // vertical ruler gets 10 and a horizontal one, having no h_margin, gets 4.
  const int margin = kRulerMarginRow.Int(attributes, 0);
  drawer.SetMargin((vertical ? kRulerVMarginRow : kRulerHMarginRow).Int(attributes, margin));
  drawer.SetCentered((vertical ? kRulerVCenterRow : kRulerHCenterRow).Is(attributes, "center"));
  ApplyFont(handler, drawer);
  // Has to follow the value format, marks, orientation, margin and font, as these decide how much
  // room the labels take; a setting moved below this line would be missing from the measured size.
  drawer.FitSizeToLabels();

  SPlacement placement = ReadViewerPlacement(attributes);
  // Read before SetSize replaces it. If the labels fit 180 x 14 and the skin gives only a width of
  // 200, the ruler becomes 200 x 14.
  const Core::C2DSize fitted = drawer.GetSize();
  if (placement.widthUnset)
    placement.size.width = fitted.width;
  if (placement.heightUnset)
    placement.size.height = fitted.height;
  // The height is now known either way, so the layout is to treat it as given.
  placement.heightUnset = false;
  // Drawer and widget each keep a size of their own, and both have to get the same one.
  drawer.SetSize(placement.size);
  ruler->SetSize(placement.size);
  return PlaceWidget(handler, attributes, std::move(ruler), placement) && result;
}

// ---- CURVE_XSCALE, CURVE_YSCALE

SElementRows CCurveScaleHandler::GetRows() const
{
  // The rows are chosen by m_yAxis just as Open chooses them, so the description names the margin
  // and alignment that this axis really reads.
  SElementRows rows{{kCurveIdRow, kLabelColorRow, m_yAxis ? kScaleVCenterRow : kScaleHCenterRow,
                     m_yAxis ? kScaleVMarginRow : kScaleHMarginRow},
                    CurveAxesGroups()};
  return rows.Add({{&kValueFormatGroup, ""}, {&kMarksGroup, ""}, {&kViewSizeGroup, ""}}).Add(WidgetGroups());
}

bool CCurveScaleHandler::Open(CSkinUIElementsHandler& handler, Attributes const& attributes) const
{
  PushElementFontAndColor(attributes, handler);
  // Stands in until BindConstCurve, so the viewer has a curve from the start.
  ConstCurveObject& placeholder = *handler.GetSkinModel().GetMissingCurve();
  // Held by the common base: after this choice the rest of the setup is the same for both axes
  // apart from the rows.
  std::unique_ptr<CGUICurveRulerBase> scale;
  if (m_yAxis)
    scale = std::make_unique<CGUIYCurveRuler>(placeholder);
  else
    scale = std::make_unique<CGUIXCurveRuler>(placeholder);
  BindConstCurve(handler, scale->GetViewer(), attributes);
  bool result = ReadCurveViewerAxes(scale->GetViewer(), handler, attributes);
  CGUIRulerGraphics& drawer = scale->GetDrawer();
  // Always true; it does not count for the vertical scale.
  const bool formats = ParseValueFormat(handler.GetModelFactory(), drawer.GetTextViewer().GetFormatter(), attributes);
  if (!m_yAxis)
    result = formats && result;
  drawer.SetTextColor(ReadColour(attributes, kLabelColorRow.name, CurrentTextColour(handler)));
  result = ReadMarks(handler, attributes, drawer) && result;
  drawer.SetMargin((m_yAxis ? kScaleVMarginRow : kScaleHMarginRow).Int(attributes, 0));
  drawer.SetCentered((m_yAxis ? kScaleVCenterRow : kScaleHCenterRow).Is(attributes, "center"));
  ApplyFont(handler, drawer);
  // Nothing is fitted to the labels here: the size and the unset marks reach PlaceWidget just as
  // they were read.
  const SPlacement placement = ReadViewerPlacement(attributes);
  drawer.SetSize(placement.size);
  scale->SetSize(placement.size);
  return PlaceWidget(handler, attributes, std::move(scale), placement) && result;
}

}  // namespace SkinEngine
}  // namespace Orchid
