/*
 * Builds the three widgets whose pictures are cut from a strip of frames, and lists the attributes
 * each takes. Every Open follows one path: push the font and colour, make the widget on the
 * model's missing parameter, bind it, read the strip and the settings, load the state images, then
 * fit the strip and hand the widget to PlaceWidget. FitStrip measures the loaded pictures by frame
 * count and orientation, so it has to come after both ReadStrip and LoadStateImages. A step that
 * fails does not stop the later ones; its false is carried into the returned result.
 */
#include "Orchid/SkinEngine/UIElements/FilmStripElements.h"

#include "Orchid/DataModel/GUIWidgets/GUIImageParamKnob.h"
#include "Orchid/DataModel/GUIWidgets/GUIImageParamMeter.h"
#include "Orchid/DataModel/GUIWidgets/GUIParamButtons.h"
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

SAttributeRow const kImageOrientationRow{"image_orientation", EAttributeKind::kWord,
                                         "vertical: frames one under another", "horizontal; any other word is vertical",
                                         "how the frames lie in the strip"};
SAttributeRow const* const kFilmStripRows[] = {&kImagesCountRow, &kImageOrientationRow};
SAttributeGroup const kFilmStripGroup =
    MakeAttributeGroup("film strip", "How the element's pictures are cut into frames.", kFilmStripRows);

// Control widgets show all five states; the meter normal and disabled.
SStateImageSet const kControlImages{kImageBase, nullptr, 5};
SStateImageSet const kMeterImages{kImageBase, nullptr, 2};

// own, then the groups (before the strip's and the pictures'), then the widget's.
SElementRows FilmStripRows(std::vector<SAttributeRow> own, std::vector<SGroupUse> const& groups,
                           SStateImageSet const& images)
{
  SElementRows rows{std::move(own), groups};
  return rows.Add({{&kFilmStripGroup, ""}}).Add(StateImageGroups(images)).Add(WidgetGroups());
}

// The strip's frames and orientation; the caller loads the images, then FitStrip.
void ReadStrip(CSkinUIElementsHandler& handler, Attributes const& attributes, CParamKnobGraphics& graphics)
{
  graphics.SetFramesCount(ReadImagesCount(handler, attributes));
  // With no attribute, or with another word, the flag is false and the strip is cut vertically.
  graphics.SetHorizontalImages(kImageOrientationRow.Is(attributes, "horizontal"));
}

// Each frame at least one pixel along the strip: more frames than pixels drew nothing at all.
SPlacement FitStrip(CSkinUIElementsHandler& handler, CParamKnobGraphics& graphics, bool mouseDefault)
{
  // Kept before the limit is applied, since the warning has to name the count the skin asked for.
  const int frames = graphics.GetFramesCount();
  // A result of 0 means the count fits. With 200 frames on a strip 128 pixels long the call gives
  // 128, and the warning says that 200 is beyond 128 pixels and that 128 is used.
  if (const int length = graphics.LimitFramesToStrip()) {
    char text[160];
    std::snprintf(text, sizeof text, ", '%s' %d is beyond the strip's %d pixels, using %d", kImagesCountRow.name,
                  frames, length, length);
    WarnAtElement(handler, text);
  }
  // The size comes from the pictures, so this waits until the frame count is final.
  graphics.FitSizeToImages();
  SPlacement placement;
  placement.size = graphics.GetSize();
  placement.mouseDefault = mouseDefault;
  return placement;
}

}  // namespace

SElementRows CImageParamKnobHandler::GetRows() const
{
  // The drag group belongs to the knob alone and matches the ReadDrag call in its Open.
  std::vector<SGroupUse> groups = ControlGroups("");
  groups.push_back({&kDragGroup, ""});
  return FilmStripRows({}, groups, kControlImages);
}

bool CImageParamKnobHandler::Open(CSkinUIElementsHandler& handler, Attributes const& attributes) const
{
  PushElementFontAndColor(attributes, handler);
  auto knob = std::make_unique<CGUIImageParamKnob>(handler.GetSkinModel().GetMissingParam());
  BindParam(handler, knob->GetControl(), attributes);
  // A reference into the heap object, which stays put when the pointer is moved. That is why
  // FitStrip can use it in the same call that moves the knob, whichever argument is evaluated
  // first.
  CParamKnobGraphics& graphics = knob->GetKnobGraphics();
  ReadStrip(handler, attributes, graphics);
  bool result = ReadParamControlAttributes(handler, attributes, "", knob->GetControl());
  ReadDrag(attributes, *knob);
  LoadStateImages(handler, attributes, kControlImages, graphics.GetCatalog());
  // The call stands before "&& result" so that the pushed state is published even when reading the
  // attributes failed.
  result = PublishPushed(attributes, knob->GetState(), handler) && result;
  return PlaceWidget(handler, attributes, std::move(knob), FitStrip(handler, graphics, true)) && result;
}

SElementRows CImageParamButtonHandler::GetRows() const
{
  return FilmStripRows({kLoopRow}, ControlGroups(""), kControlImages);
}

bool CImageParamButtonHandler::Open(CSkinUIElementsHandler& handler, Attributes const& attributes) const
{
  PushElementFontAndColor(attributes, handler);
  auto button = std::make_unique<CGUIImageParamButton>(handler.GetSkinModel().GetMissingParam());
  BindParam(handler, button->GetControl(), attributes);
  CParamKnobGraphics& graphics = button->GetButtonGraphics();
  ReadStrip(handler, attributes, graphics);
  // Looping is the default; the word "false" turns it off.
  button->SetLoop(!kLoopRow.Is(attributes, "false"));
  bool result = ReadParamControlAttributes(handler, attributes, "", button->GetControl());
  LoadStateImages(handler, attributes, kControlImages, graphics.GetCatalog());
  result = PublishPushed(attributes, button->GetState(), handler) && result;
  return PlaceWidget(handler, attributes, std::move(button), FitStrip(handler, graphics, true)) && result;
}

SElementRows CImageParamMeterHandler::GetRows() const
{
  // Built from the viewer's groups instead of the control's, with the parameter's id added as a
  // row of its own.
  return FilmStripRows({kParamIdRow}, ViewerGroups(""), kMeterImages);
}

bool CImageParamMeterHandler::Open(CSkinUIElementsHandler& handler, Attributes const& attributes) const
{
  PushElementFontAndColor(attributes, handler);
  auto meter = std::make_unique<CGUIImageParamMeter>(handler.GetSkinModel().GetMissingParam());
  BindConstParam(handler, meter->GetViewer(), attributes);
  CParamKnobGraphics& graphics = meter->GetMeterGraphics();
  ReadStrip(handler, attributes, graphics);
  bool result = ReadParamViewerValue(attributes, meter->GetViewer(), handler);
  LoadStateImages(handler, attributes, kMeterImages, graphics.GetCatalog());
  // Passes false for mouseDefault where the two controls pass true; the meter publishes no pushed
  // state either.
  return PlaceWidget(handler, attributes, std::move(meter), FitStrip(handler, graphics, false)) && result;
}

}  // namespace SkinEngine
}  // namespace Orchid
