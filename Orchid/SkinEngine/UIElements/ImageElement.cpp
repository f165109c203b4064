#include "Orchid/SkinEngine/UIElements/ImageElement.h"

#include "Orchid/GUI/LightWidgets/BitmapLightWidget.h"
#include "Orchid/SkinEngine/Parser/AttributeReaders.h"
#include "Orchid/SkinEngine/UIElements/ElementAttributeReaders.h"
#include "Orchid/SkinEngine/UIElements/StateImages.h"
#include "Orchid/SkinEngine/UIElements/WidgetAttributes.h"
#include "Orchid/SkinEngine/UIElements/WidgetPlacement.h"

#include <memory>
#include <utility>

namespace Orchid {
namespace SkinEngine {

std::vector<SElementAttribute> CImageHandler::GetAttributes() const
{
  return ParamWidgetAttributes({{"repeat", EAttributeKind::kWord},
                                {"stretch", EAttributeKind::kWord},
                                {"width", EAttributeKind::kInteger},
                                {"height", EAttributeKind::kInteger}},
                               {StateImageAttributes("image", nullptr, 1)});
}

bool CImageHandler::Open(CSkinUIElementsHandler& handler, Attributes const& attributes) const
{
  PushElementFontAndColor(attributes, handler);
  auto widget = std::make_unique<GUI::LightWidgets::CBitmapLightWidget>();
  Graphics::CImageGraphics& graphics = widget->GetImageGraphics();
  SLoadedImage loaded;
  const bool alpha = ReadImageAttribute(handler, attributes, "image", loaded);
  if (loaded.image) {
    if (alpha)
      graphics.SetAlphaImage(loaded.image.get(), loaded.mouseMask.get());
    else
      graphics.SetNormalImage(loaded.image.get(), loaded.mouseMask.get());
  }
  const bool repeated = AttributeEquals(attributes, "repeat", "true");
  int mode = repeated ? Graphics::CImageGraphics::kTiled : Graphics::CImageGraphics::kPlain;
  if (AttributeEquals(attributes, "stretch", "true"))
    mode = Graphics::CImageGraphics::kStretched;
  graphics.SetMode(mode);
  graphics.FitToImage();

  SPlacement placement;
  placement.mouseDefault = false;
  placement.size = graphics.GetImageSize();
  const int width = ReadExtentAttribute(&handler, attributes, "width", -1);
  const int height = ReadExtentAttribute(&handler, attributes, "height", -1);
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
