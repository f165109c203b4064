/*
 * Turns the attributes of a bar-and-thumb element into a placed slider or meter. Both handlers
 * take the same path: push the font and colour, create the widget on the missing-parameter object,
 * bind the real parameter, read its attributes, then the margins and pictures, and last the size,
 * which starts from the fitted graphics. The attribute rows serve twice: GetRows lists them and
 * Open reads by the names they hold, so a renamed attribute changes in both places. A failed read
 * does not end the element; the widget is still placed and the failure comes back in the return
 * value.
 */
#include "Orchid/SkinEngine/UIElements/LinearSliderElements.h"

#include "Orchid/DataModel/GUIWidgets/GUIImageParamLinearMeter.h"
#include "Orchid/DataModel/GUIWidgets/SkinLinearParamSlider.h"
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

using K = EAttributeKind;

// Text for the rows only: the readers are handed a row's name, not this string, so changing it
// here does not move the limits.
char const kExtentLimits[] = "-32767 to 32767, beyond is a warning and the nearer end";

SAttributeRow const kMarginBeforeRow{"margin_before", K::kInteger, "0", kExtentLimits,
                                     "the length at the start of the travel (left, or bottom) that the thumb does not "
                                     "reach"};
SAttributeRow const kMarginAfterRow{
    "margin_after", K::kInteger, "0", kExtentLimits,
    "the length at the end of the travel (right, or top) that the thumb does not reach"};
SAttributeRow const kLinearWidthRow{"width", K::kInteger, "-1: as wide as the bar and the thumb need", kExtentLimits,
                                    "the width of the widget"};
SAttributeRow const kLinearHeightRow{"height", K::kInteger, "-1: as high as the bar and the thumb need", kExtentLimits,
                                     "the height of the widget"};
SAttributeRow const kLinearOrientationRow{"orientation", K::kWord, "vertical: filled from the bottom",
                                          "horizontal; any other word is vertical", "which way the bar runs"};
// The four centre rows belong to the slider alone; the meter neither lists nor reads them.
SAttributeRow const kHCenterRow{"h_center", K::kInteger, "-1: the middle", kExtentLimits,
                                "the x of the bar's reference point, which the thumb's lines up with"};
SAttributeRow const kVCenterRow{"v_center", K::kInteger, "-1: the middle", kExtentLimits,
                                "the y of the bar's reference point, which the thumb's lines up with"};
SAttributeRow const kThumbHCenterRow{"thumb_h_center", K::kInteger, "-1: the middle", kExtentLimits,
                                     "the x of the thumb's reference point"};
SAttributeRow const kThumbVCenterRow{"thumb_v_center", K::kInteger, "-1: the middle", kExtentLimits,
                                     "the y of the thumb's reference point"};

// The slider shows four states (no pushed picture), the meter normal and disabled.
SStateImageSet const kSliderBar{kImageBase, nullptr, 4};
SStateImageSet const kSliderSelected{kImageBase, kSelectedPart, 4};
SStateImageSet const kSliderThumb{kThumbImageBase, nullptr, 4};
SStateImageSet const kMeterBar{kImageBase, nullptr, 2};
SStateImageSet const kMeterSelected{kImageBase, kSelectedPart, 2};
SStateImageSet const kMeterThumb{kThumbImageBase, nullptr, 2};

// The three picture sets of one element. LinearRows and LoadLinearImages are given the same
// bundle, which keeps the attributes listed and the pictures loaded in step.
struct SLinearImages
{
  // References, not copies: the sets have to outlive the bundle, as the constants above do.
  SStateImageSet const& bar;
  SStateImageSet const& selected;
  SStateImageSet const& thumb;
};
const SLinearImages kSliderImages{kSliderBar, kSliderSelected, kSliderThumb};
const SLinearImages kMeterImages{kMeterBar, kMeterSelected, kMeterThumb};

// own and the linear rows, groups, the pictures, then the widget's groups.
SElementRows LinearRows(std::vector<SAttributeRow> own, std::vector<SGroupUse> const& groups,
                        SLinearImages const& images)
{
  // The shared rows go behind the element's own: the slider's five become ten, the meter's one
  // becomes six.
  for (SAttributeRow const& row :
       {kMarginBeforeRow, kMarginAfterRow, kLinearWidthRow, kLinearHeightRow, kLinearOrientationRow})
    own.push_back(row);
  // own is moved from here and must not be used below.
  SElementRows rows{std::move(own), groups};
  rows.Add(StateImageGroups(images.bar)).Add(StateImageGroups(images.selected)).Add(StateImageGroups(images.thumb));
  return rows.Add(WidgetGroups());
}

// The state count and state type are deduced from the graphics passed, so one body serves the
// slider's four-state and the meter's two-state pictures.
template <int kStates, class TState>
void ReadMargins(CSkinUIElementsHandler& handler, Attributes const& attributes,
                 TGUISkinParamLinearMeterGraphics<kStates, TState>& graphics)
{
  graphics.SetMarginBefore(ReadExtentAttribute(&handler, attributes, kMarginBeforeRow.name, 0));
  graphics.SetMarginAfter(ReadExtentAttribute(&handler, attributes, kMarginAfterRow.name, 0));
}

// Background, selected part and thumb images, then the fitting.
template <int kStates, class TState>
void LoadLinearImages(CSkinUIElementsHandler& handler, Attributes const& attributes,
                      TGUISkinParamLinearMeterGraphics<kStates, TState>& graphics, SLinearImages const& images)
{
  LoadStateImages(handler, attributes, images.bar, graphics.GetBar().GetUnselected());
  LoadStateImages(handler, attributes, images.selected, graphics.GetBar().GetSelected());
  LoadStateImages(handler, attributes, images.thumb, graphics.GetThumbCatalog());
  // Fitting comes after all three sets are loaded, and both callers have set the orientation and
  // margins by then. ReadLinearSize has to follow, since it asks the fitted graphics for their
  // size.
  FitLinearGraphics(graphics);
}

// The preferred size with "width" and "height" replacing its dimensions when given.
template <int kStates, class TState>
Core::C2DSize ReadLinearSize(CSkinUIElementsHandler& handler, Attributes const& attributes,
                             TGUISkinParamLinearMeterGraphics<kStates, TState>& graphics)
{
  // Each dimension is replaced on its own: with a preferred size of 20 by 100 and only width="30"
  // given, the result is 30 by 100.
  Core::C2DSize size = GetLinearGraphicsPreferredSize(graphics);
  const int width = ReadExtentAttribute(&handler, attributes, kLinearWidthRow.name, -1);
  const int height = ReadExtentAttribute(&handler, attributes, kLinearHeightRow.name, -1);
  // -1 doubles as "not given", so width="-1" keeps the preferred width, while 0 replaces it.
  if (width != -1)
    size.width = width;
  if (height != -1)
    size.height = height;
  return size;
}

}  // namespace

SElementRows CImageParamSliderHandler::GetRows() const
{
  return LinearRows({kVCenterRow, kHCenterRow, kThumbVCenterRow, kThumbHCenterRow, kPixelRangeRow}, ControlGroups(""),
                    kSliderImages);
}

bool CImageParamSliderHandler::Open(CSkinUIElementsHandler& handler, Attributes const& attributes) const
{
  PushElementFontAndColor(attributes, handler);
  // The control has a parameter object from the start, before BindParam looks at the attributes.
  auto slider = std::make_unique<CSkinLinearParamSlider>(handler.GetSkinModel().GetMissingParam());
  BindParam(handler, slider->GetControl(), attributes);
  // Lives inside the slider, so all work on it has to be done before the slider is handed over at
  // the end.
  CSkinParamLinearSliderGraphics& graphics = slider->GetSliderGraphics();
  slider->GetControl().SetPositionsCount(kPositionsCountRow.Int(attributes, -1));
  // A missing or unknown word gives false, which is the vertical bar.
  slider->SetHorizontal(kLinearOrientationRow.Is(attributes, "horizontal"));
  // Kept for the end instead of returned at once, so that a bad attribute still leaves a complete
  // slider in the skin.
  const bool result = ReadParamControlAttributes(handler, attributes, "", slider->GetControl());
  ReadMargins(handler, attributes, graphics);
  // The two coordinates are independent: h_center="12" without v_center passes 12 and -1, a fixed
  // x and the middle for y.
  graphics.SetBarCenter(ReadExtentAttribute(&handler, attributes, kHCenterRow.name, -1),
                        ReadExtentAttribute(&handler, attributes, kVCenterRow.name, -1));
  graphics.SetThumbCenter(ReadExtentAttribute(&handler, attributes, kThumbHCenterRow.name, -1),
                          ReadExtentAttribute(&handler, attributes, kThumbVCenterRow.name, -1));
  LoadLinearImages(handler, attributes, graphics, kSliderImages);
  const Core::C2DSize size = ReadLinearSize(handler, attributes, graphics);
  // The widget and the placement below get the same size; a change to one needs the other.
  slider->SetSize(size);
  // The setter is skipped for -1, which leaves the slider's own range in force.
  const int pixels = kPixelRangeRow.Int(attributes, -1);
  if (pixels != -1)
    slider->SetPixelRange(pixels);
  SPlacement placement;
  placement.size = size;
  // PlaceWidget stands left of && on purpose: the other way round, a false result would skip the
  // placing.
  return PlaceWidget(handler, attributes, std::move(slider), placement) && result;
}

SElementRows CImageParamLinearMeterHandler::GetRows() const
{
  return LinearRows({kParamIdRow}, ViewerGroups(""), kMeterImages);
}

bool CImageParamLinearMeterHandler::Open(CSkinUIElementsHandler& handler, Attributes const& attributes) const
{
  PushElementFontAndColor(attributes, handler);
  auto meter = std::make_unique<CGUIImageParamLinearMeter>(handler.GetSkinModel().GetMissingParam());
  // Bound as a const parameter, since the meter shows the value and does not edit it.
  BindConstParam(handler, meter->GetViewer(), attributes);
  CGUIImageParamLinearMeterGraphics& graphics = meter->GetMeterGraphics();
  // The orientation goes to the graphics here, whereas the slider takes it on the widget itself.
  graphics.SetHorizontal(kLinearOrientationRow.Is(attributes, "horizontal"));
  const bool result = ReadParamViewerValue(attributes, meter->GetViewer(), handler);
  ReadMargins(handler, attributes, graphics);
  LoadLinearImages(handler, attributes, graphics, kMeterImages);
  const Core::C2DSize size = ReadLinearSize(handler, attributes, graphics);
  meter->SetSize(size);
  SPlacement placement;
  placement.size = size;
  // The slider leaves this at its default; the meter, being only a view, turns it off.
  placement.mouseDefault = false;
  return PlaceWidget(handler, attributes, std::move(meter), placement) && result;
}

}  // namespace SkinEngine
}  // namespace Orchid
