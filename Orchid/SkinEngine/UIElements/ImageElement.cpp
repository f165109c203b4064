/*
 * Builds a bitmap widget from a skin element: loads the picture, picks how it fills the widget,
 * works out the widget's size and leaves the placing to PlaceWidget. The attribute rows serve
 * twice, as the list GetRows gives out and as the readers Open uses. The picture goes into the
 * widget before the size is worked out, because the picture's size is what an absent width or
 * height falls back on.
 */
#include "Orchid/SkinEngine/UIElements/ImageElement.h"

#include "Orchid/GUI/LightWidgets/BitmapLightWidget.h"
#include "Orchid/SkinEngine/UIElements/ElementAttributeReaders.h"
#include "Orchid/SkinEngine/UIElements/StateImages.h"
#include "Orchid/SkinEngine/UIElements/WidgetAttributes.h"
#include "Orchid/SkinEngine/UIElements/WidgetPlacement.h"

#include <memory>
#include <utility>

namespace Orchid {
namespace SkinEngine {

namespace {

using K = EAttributeKind;

SAttributeRow const kRepeatRow{"repeat", K::kWord, "false", "true",
                               "tiles the picture over the widget, which may then stretch along a dimension "
                               "that width or height leaves unset"};
SAttributeRow const kStretchRow{"stretch", K::kWord, "false", "true", "stretches the picture over the widget"};
// Open takes -1 as "not given", so a skin that writes -1 gets the same result as one that leaves
// the attribute out.
SAttributeRow const kWidthRow{"width", K::kInteger, "-1: the picture's width",
                              "-32767 to 32767, beyond is a warning and the nearer end", "the width of the widget"};
SAttributeRow const kHeightRow{"height", K::kInteger, "-1: the picture's height",
                               "-32767 to 32767, beyond is a warning and the nearer end", "the height of the widget"};

}  // namespace

SElementRows CImageHandler::GetRows() const
{
  SElementRows rows{{kRepeatRow, kStretchRow, kWidthRow, kHeightRow}, ImageGroups(kImageBase)};
  return rows.Add(WidgetGroups());
}

bool CImageHandler::Open(CSkinUIElementsHandler& handler, Attributes const& attributes) const
{
  PushElementFontAndColor(attributes, handler);
  auto widget = std::make_unique<GUI::LightWidgets::CBitmapLightWidget>();
  // This reference points into the widget, so its last use has to come before the widget is moved
  // into PlaceWidget.
  Graphics::CImageGraphics& graphics = widget->GetImageGraphics();
  SLoadedImage loaded;
  const bool alpha = ReadImageAttribute(handler, attributes, kImageBase, loaded);
  // A picture that did not load is no failure here: the widget is still sized and placed, without
  // an image.
  if (loaded.image) {
    if (alpha)
      graphics.SetAlphaImage(loaded.image.get(), loaded.mouseMask.get());
    else
      graphics.SetNormalImage(loaded.image.get(), loaded.mouseMask.get());
  }
  const bool repeated = kRepeatRow.Is(attributes, "true");
  int mode = repeated ? Graphics::CImageGraphics::kTiled : Graphics::CImageGraphics::kPlain;
  // Tested after repeat, so stretch wins when a skin sets both to "true".
  if (kStretchRow.Is(attributes, "true"))
    mode = Graphics::CImageGraphics::kStretched;
  graphics.SetMode(mode);
  graphics.FitToImage();

  SPlacement placement;
  placement.mouseDefault = false;
  placement.size = graphics.GetImageSize();
  const int width = ReadExtentAttribute(&handler, attributes, kWidthRow.name, -1);
  const int height = ReadExtentAttribute(&handler, attributes, kHeightRow.name, -1);
  // For a 32 by 16 picture with repeat "true" and width "200", the size becomes 200 by 16,
  // widthUnset is false and heightUnset is true.
  if (width != -1)
    placement.size.width = width;
  if (height != -1)
    placement.size.height = height;
  // A tiled picture may stretch along the dimensions the skin leaves free.
  placement.widthUnset = repeated && width == -1;
  placement.heightUnset = repeated && height == -1;
  return PlaceWidget(handler, attributes, std::move(widget), placement);
}

}  // namespace SkinEngine
}  // namespace Orchid
