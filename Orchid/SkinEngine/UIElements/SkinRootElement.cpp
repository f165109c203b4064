#include "Orchid/SkinEngine/UIElements/SkinRootElement.h"

#include "Orchid/GUI/EventsTargets.h"
#include "Orchid/GUI/LightWidgets/GraphicsLightWidget.h"
#include "Orchid/GUI/LightWidgets/WidgetLayoutCell.h"
#include "Orchid/Graphics/2DGraphicsBase.h"
#include "Orchid/Graphics/ImageDrawers.h"
#include "Orchid/SkinEngine/Parser/AttributeReaders.h"
#include "Orchid/SkinEngine/UIElements/ElementAttributeReaders.h"
#include "Orchid/SkinEngine/UIElements/LayoutCells.h"
#include "Orchid/SkinEngine/UIElements/LayoutElements.h"
#include "Orchid/SkinEngine/UIElements/SkinUIFactory.h"
#include "Orchid/SkinEngine/UIElements/StateImages.h"
#include "Orchid/SkinEngine/UIElements/WidgetAttributes.h"
#include "Orchid/SkinEngine/UIElements/WidgetPlacement.h"
#include "Orchid/SkinEngine/Window/ISkinWindow.h"

#include <cstring>
#include <memory>
#include <utility>

namespace Orchid {
namespace SkinEngine {

namespace {

// The skin's background and the size it gives the skin (0 x 0 for a colour or a tiled image).
struct SBackground
{
  Graphics::I2DGraphics* graphics = nullptr;
  Core::C2DSize naturalSize;
  bool hasNaturalSize = false;
};

SBackground MakeBackground(CSkinUIElementsHandler& handler, Attributes const& attributes)
{
  SBackground background;
  SLoadedImage loaded;
  const bool alpha = ReadImageAttribute(handler, attributes, "background_image", loaded);
  if (loaded.image) {
    auto* image = new Graphics::CImageGraphics();
    if (alpha)
      image->SetAlphaImage(loaded.image.get(), loaded.mouseMask.get());
    else
      image->SetNormalImage(loaded.image.get(), loaded.mouseMask.get());
    const bool tiled = AttributeEquals(attributes, "repeat", "true");
    if (tiled)
      image->SetMode(Graphics::CImageGraphics::kTiled);
    else if (AttributeEquals(attributes, "stretch", "true"))
      image->SetMode(Graphics::CImageGraphics::kStretched);
    if (!tiled) {
      background.naturalSize = image->GetImageSize();
      background.hasNaturalSize = true;
      image->FitToImage();
    }
    background.graphics = image;
    return background;
  }
  Graphics::CRGBColor colour(0, 0, 0);
  ParseColor(attributes.GetAttribute("background_color"), colour);
  background.graphics = new Graphics::CColorDrawer(colour, true);
  return background;
}

// "window.opacity": a real, or a percentage; clamped to 0..1.
double ReadWindowOpacity(Attributes const& attributes)
{
  char const* text = attributes.GetAttribute("window.opacity");
  double value = std::strchr(text, '%') ? ReadDoubleAttribute(attributes, "window.opacity", 100.0) * 0.01
                                        : ReadDoubleAttribute(attributes, "window.opacity", 1.0);
  if (!(value >= 0.0))
    value = 0.0;
  return value > 1.0 ? 1.0 : value;
}

bool PublishWindow(CSkinUIElementsHandler& handler, ISkinWindow& window, double opacity)
{
  bool result = true;
  ISkinModelExposure* exposure = handler.GetExposure();
  if (!exposure)
    return true;
  if (const int flags = exposure->GetParamFlags("window.opacity")) {
    auto description =
        PublishedDescription("Window Opacity", DataModel::Objects::Real, 0.0, 1.0, opacity, nullptr, "%.2f");
    result = AddPublishedParam(handler, "window.opacity", flags,
                               DataModel::NewCaptureValueWrapper(&window, description, &ISkinWindow::GetSkinOpacity,
                                                                 &ISkinWindow::SetSkinOpacity)) &&
             result;
  }
  if (const int flags = exposure->GetParamFlags("window.loaded")) {
    auto description =
        PublishedDescription("Window Loaded", DataModel::Objects::Boolean, 0.0, 1.0, 0.0, "Not loaded;Loaded");
    result = AddPublishedConstParam(handler, "window.loaded", flags,
                                    DataModel::NewConstCaptureValueWrapper(&window, description, &ISkinWindow::IsLoaded,
                                                                           &window.GetLoadedEvents())) &&
             result;
  }
  return result;
}

// A light root covers the skin window and takes its clicks; on the background they are the
// window's context gesture as they are on a native root.
class CSkinRootLightWidget : public GUI::LightWidgets::CGraphicsLightWidget
{
public:
  CSkinRootLightWidget(Graphics::I2DGraphics* graphics, ISkinWindow& window)
      : CGraphicsLightWidget(graphics), m_mouse(window)
  {
  }

  GUI::IMouseTarget* GetMouseHandler() override { return &m_mouse; }

private:
  class CContextMouse : public GUI::CMouseTarget
  {
  public:
    explicit CContextMouse(ISkinWindow& window) : m_window(window) {}
    void OnRightClick(GUI::IMouseEvent const&) override { m_window.RunContextCommand(); }
    void OnLeftClick(GUI::IMouseEvent const& event) override
    {
      if (event.IsModifierPressed(GUI::kModifierControl))
        m_window.RunContextCommand();
    }

  private:
    ISkinWindow& m_window;
  };

  CContextMouse m_mouse;
};

}  // namespace

std::vector<SElementAttribute> CSkinRootHandler::GetAttributes() const
{
  std::vector<SElementAttribute> attributes{{"show_info", EAttributeKind::kWord},
                                            {"show_warnings", EAttributeKind::kWord},
                                            {"name", EAttributeKind::kText},
                                            {"author", EAttributeKind::kText},
                                            {"comment", EAttributeKind::kText},
                                            {"language_version", EAttributeKind::kText},
                                            {"refresh_priority", EAttributeKind::kWord},
                                            {"background_image", EAttributeKind::kFile},
                                            {"repeat", EAttributeKind::kWord},
                                            {"stretch", EAttributeKind::kWord},
                                            {"background_color", EAttributeKind::kColour},
                                            {"width", EAttributeKind::kInteger},
                                            {"height", EAttributeKind::kInteger},
                                            {"light_mode", EAttributeKind::kWord},
                                            {"system_widget", EAttributeKind::kWord},
                                            {"window.opacity", EAttributeKind::kNumber}};
  for (std::vector<SElementAttribute> const& group : {FontAndColourAttributes(), LayoutCellAttributes()})
    attributes.insert(attributes.end(), group.begin(), group.end());
  return attributes;
}

bool CSkinRootHandler::Open(CSkinUIElementsHandler& handler, Attributes const& attributes) const
{
  CSkinUIFactory* factory = handler.GetFactory();
  if (!factory)
    return false;  // a skin root inside a collection item: never built
  ISkinWindow& window = factory->GetSkinWindow();
  bool result = handler.OpenModelSection(attributes);
  PushElementFontAndColor(attributes, handler);

  window.SetShowInfo(AttributeEquals(attributes, "show_info", "true"));
  window.SetShowWarnings(!AttributeEquals(attributes, "show_warnings", "false"));
  window.SetSkinName(attributes.GetAttribute("name"));
  window.SetSkinAuthor(attributes.GetAttribute("author"));
  window.SetSkinComment(attributes.GetAttribute("comment"));
  window.SetEngineVersion(kSkinLanguageVersion);
  window.SetLanguageVersion(attributes.GetAttribute("language_version"));
  if (attributes.GetAttribute("refresh_priority")) {
    int priority = 0;
    if (AttributeEquals(attributes, "refresh_priority", "normal"))
      priority = 1;
    else if (AttributeEquals(attributes, "refresh_priority", "high"))
      priority = 2;
    window.SetRefreshPriority(priority);
  }

  SBackground background = MakeBackground(handler, attributes);
  // Within the limit of every other size; the window refuses a page beyond its pixel budget.
  const int width = ReadExtentAttribute(&handler, attributes, "width", -1);
  const int height = ReadExtentAttribute(&handler, attributes, "height", -1);
  Core::C2DSize size = background.hasNaturalSize ? background.naturalSize : Core::C2DSize(0, 0);
  const bool widthUnset = width == -1 && !background.hasNaturalSize;
  const bool heightUnset = height == -1 && !background.hasNaturalSize;
  if (width != -1 || height != -1) {
    const Core::C2DSize current = window.GetSize();
    size = Core::C2DSize(width != -1 ? width : current.width, height != -1 ? height : current.height);
  }

  CHandlerState state;
  state.lightMode = !AttributeEquals(attributes, "light_mode", "false");
  Layout::IGroupLayoutCell* root = nullptr;
  if (state.lightMode && !AttributeEquals(attributes, "system_widget", "true")) {
    factory->SetLightRoot(true);
    Containers::CNamedAttributes none;
    root = CreateLayoutCellFromAttributes(none, handler, &window, Core::C2DSize(0, 0), true, true, true);
    handler.PushWidgetParent(&window, nullptr);
    auto widget = std::make_unique<CSkinRootLightWidget>(background.graphics, window);
    widget->SetSize(size);
    SPlacement placement;
    placement.size = size;
    placement.widthUnset = widthUnset;
    placement.heightUnset = heightUnset;
    result = PlaceWidget(handler, attributes, std::move(widget), placement) && result;
  } else {
    factory->SetLightRoot(false);
    window.SetBackground(background.graphics);
    result = ReadWidgetAttributes(window, handler, attributes) && result;
    root = CreateLayoutCellFromAttributes(attributes, handler, &window, size, widthUnset, heightUnset, true);
    handler.PushWidgetParent(&window, nullptr);
  }
  result = root != nullptr && result;
  if (root) {
    window.GetSkinUI()->AddRootCell(root);
    root->SetLayoutEnabled(false);
  }
  state.parentCell = root;
  handler.RestoreState(state);

  double opacity = 1.0;
  char const* opacityText = attributes.GetAttribute("window.opacity");
  if (opacityText && *opacityText) {
    opacity = ReadWindowOpacity(attributes);
    window.SetSkinOpacity(opacity);
  }
  return PublishWindow(handler, window, opacity) && result;
}

bool CSkinRootHandler::Close(CSkinUIElementsHandler& handler) const
{
  handler.PopWidgetParent();
  if (handler.GetFactory() && handler.GetFactory()->IsLightRoot()) {
    handler.PopWidgetParent();
    handler.PopElementState();
  }
  handler.PopElementState();
  return handler.BuildWidgets();
}

}  // namespace SkinEngine
}  // namespace Orchid
