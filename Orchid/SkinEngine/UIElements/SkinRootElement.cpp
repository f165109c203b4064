/*
 * Opens and closes the root element of a skin, which sets up the window the other elements are
 * built into. Open passes the report and About settings to the window, makes the background, works
 * out the size and then builds one of two roots: a windowless widget covering the window, or the
 * window itself. It leaves behind the state and parents that the child elements start from, and
 * publishes the window's opacity and loaded state. Close takes those parents and states off again
 * and has the widgets built. The two must agree on the kind of root, which the factory remembers
 * between them.
 */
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

using K = EAttributeKind;

SAttributeRow const kShowInfoRow{"show_info", K::kWord, "false", "true",
                                 "true shows the information of the skin's report, not only its errors and warnings"};
SAttributeRow const kShowWarningsRow{"show_warnings", K::kWord, "true", "false",
                                     "false shows only the errors of the skin's report"};
SAttributeRow const kNameRow{"name", K::kText, "none", "", "the skin's name, for the About dialog"};
SAttributeRow const kAuthorRow{"author", K::kText, "none", "", "who made the skin, for the About dialog"};
SAttributeRow const kCommentRow{"comment", K::kText, "none", "", "a word about the skin, for the About dialog"};
SAttributeRow const kLanguageVersionRow{"language_version", K::kText, "none", "",
                                        "the version of the skin language the skin was written for, for the About "
                                        "dialog beside this reader's"};
SAttributeRow const kRefreshPriorityRow{"refresh_priority", K::kWord, "the window's",
                                        "normal, high; any other word is none",
                                        "how often the skin redraws what changes; high also has every widget with a "
                                        "window of its own redraw itself"};
SAttributeRow const kBackgroundImageRow{"background_image", K::kFile, "none: the background colour",
                                        "a PNG file in the skin's folders",
                                        "the picture behind the skin; untiled, it gives the skin its size"};
SAttributeRow const kRepeatRow{"repeat", K::kWord, "false", "true", "tiles the background picture"};
SAttributeRow const kStretchRow{"stretch", K::kWord, "false", "true",
                                "stretches the background picture (when not tiled)"};
SAttributeRow const kBackgroundColorRow{"background_color", K::kColour, "black", "\"#RRGGBB\"",
                                        "the background without a background picture"};
// One text for width and height, as both are read by the same function with the same limits.
char const kPageLimits[] = "-32767 to 32767, beyond is a warning and the nearer end; a page laid out beyond 32767 "
                           "pixels either way or 4096 x 4096 pixels in all is refused";
SAttributeRow const kWidthRow{"width", K::kInteger, "-1: the background picture's width, else the window's",
                              kPageLimits, "the width of the skin"};
SAttributeRow const kHeightRow{"height", K::kInteger, "-1: the background picture's height, else the window's",
                               kPageLimits, "the height of the skin"};
SAttributeRow const kLightModeRow{"light_mode", K::kWord, "true", "false",
                                  "false gives every widget a window of its own"};
SAttributeRow const kRootSystemWidgetRow{"system_widget", K::kWord, "false", "true",
                                         "true makes the skin window itself the root instead of a windowless widget"};
SAttributeRow const kWindowOpacityRow{"window.opacity", K::kNumber, "1",
                                      "0 to 1, or a percentage (\"50%\"); beyond them the nearer end",
                                      "how opaque the skin window is; \"window.opacity\" publishes it, and "
                                      "\"window.loaded\" whether the skin is loaded"};

// The skin's background and the size it gives the skin (0 x 0 for a colour or a tiled image).
struct SBackground
{
  // Made with new and not released by this struct; Open gives it to the root widget or to the
  // window, one of the two.
  Graphics::I2DGraphics* graphics = nullptr;
  Core::C2DSize naturalSize;
  // Tells an untiled picture's size from the 0 x 0 that a colour or a tiled picture leaves, so
  // Open knows whether the skin has a size without attributes.
  bool hasNaturalSize = false;
};

SBackground MakeBackground(CSkinUIElementsHandler& handler, Attributes const& attributes)
{
  SBackground background;
  SLoadedImage loaded;
  // As with the other images, the result is about alpha; whether there is a picture at all is
  // asked of loaded.image below.
  const bool alpha = ReadImageAttribute(handler, attributes, kBackgroundImageRow.name, loaded);
  if (loaded.image) {
    auto* image = new Graphics::CImageGraphics();
    if (alpha)
      image->SetAlphaImage(loaded.image.get(), loaded.mouseMask.get());
    else
      image->SetNormalImage(loaded.image.get(), loaded.mouseMask.get());
    // Tiling wins: with repeat and stretch both "true" the picture is tiled and stretch is not
    // looked at.
    const bool tiled = kRepeatRow.Is(attributes, "true");
    if (tiled)
      image->SetMode(Graphics::CImageGraphics::kTiled);
    else if (kStretchRow.Is(attributes, "true"))
      image->SetMode(Graphics::CImageGraphics::kStretched);
    // A tile says nothing about the size of the whole, so only an untiled picture gives one,
    // stretched or not.
    if (!tiled) {
      background.naturalSize = image->GetImageSize();
      background.hasNaturalSize = true;
      image->FitToImage();
    }
    background.graphics = image;
    return background;
  }
  // Black is the starting value and stays when no colour is given.
  Graphics::CRGBColor colour(0, 0, 0);
  ParseColor(kBackgroundColorRow.Get(attributes), colour);
  background.graphics = new Graphics::CColorDrawer(colour, true);
  return background;
}

// "window.opacity": a real, or a percentage; clamped to 0..1.
double ReadWindowOpacity(Attributes const& attributes)
{
  // The attribute must be present, since strchr cannot take a null pointer; Open calls this only
  // after checking for a text.
  char const* text = kWindowOpacityRow.Get(attributes);
  // A percent sign anywhere switches the scale: "50%" is read as 50 and becomes 0.5, and "0.5"
  // gives the same. "150%" becomes 1.5 and is brought down to 1 below. The defaults, 100 percent
  // and 1, both mean opaque.
  double value = std::strchr(text, '%') ? kWindowOpacityRow.Number(attributes, 100.0) * 0.01
                                        : kWindowOpacityRow.Number(attributes, 1.0);
  // Written as a negated comparison so that a value that is not a number, for which every
  // comparison is false, also becomes 0.
  if (!(value >= 0.0))
    value = 0.0;
  return value > 1.0 ? 1.0 : value;
}

// Publishes only what the exposure has flags for; with no exposure, or no flags for either name,
// there is nothing to do and that counts as success.
bool PublishWindow(CSkinUIElementsHandler& handler, ISkinWindow& window, double opacity)
{
  bool result = true;
  ISkinModelExposure* exposure = handler.GetExposure();
  if (!exposure)
    return true;
  if (const int flags = exposure->GetParamFlags(kWindowOpacityRow.name)) {
    auto description =
        PublishedDescription("Window Opacity", DataModel::Objects::Real, 0.0, 1.0, opacity, nullptr, "%.2f");
    // Opacity can be written as well as read, hence the getter and setter pair. The description
    // carries the opacity Open settled on as its default.
    result = AddPublishedParam(handler, kWindowOpacityRow.name, flags,
                               DataModel::NewCaptureValueWrapper(&window, description, &ISkinWindow::GetSkinOpacity,
                                                                 &ISkinWindow::SetSkinOpacity)) &&
             result;
  }
  if (const int flags = exposure->GetParamFlags("window.loaded")) {
    auto description =
        PublishedDescription("Window Loaded", DataModel::Objects::Boolean, 0.0, 1.0, 0.0, "Not loaded;Loaded");
    // Read only, so there is no setter; the window's loaded events are handed over to announce
    // changes. The call stands left of the && so that this parameter is added even if the opacity
    // failed.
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
  // Keeps a reference to the window through m_mouse, so the window must outlive the widget.
  CSkinRootLightWidget(Graphics::I2DGraphics* graphics, ISkinWindow& window)
      : CGraphicsLightWidget(graphics), m_mouse(window)
  {
  }

  // Points to a member, so the target is valid for as long as the widget and is not for the caller
  // to delete.
  GUI::IMouseTarget* GetMouseHandler() override { return &m_mouse; }

private:
  class CContextMouse : public GUI::CMouseTarget
  {
  public:
    explicit CContextMouse(ISkinWindow& window) : m_window(window) {}
    void OnRightClick(GUI::IMouseEvent const&) override { m_window.RunContextCommand(); }
    // A click with Control held counts as a right click, and a plain left click on the background
    // does nothing.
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

SElementRows CSkinRootHandler::GetRows() const
{
  SElementRows rows{{kShowInfoRow, kShowWarningsRow, kNameRow, kAuthorRow, kCommentRow, kLanguageVersionRow,
                     kRefreshPriorityRow, kBackgroundImageRow, kRepeatRow, kStretchRow, kBackgroundColorRow, kWidthRow,
                     kHeightRow, kLightModeRow, kRootSystemWidgetRow, kWindowOpacityRow},
                    {}};
  // The picture's companions, then what either root reads as a widget: the window itself (its
  // cell) or the windowless root (placed as any windowless widget).
  return rows.Add(ImageGroups(kBackgroundImageRow.name)).Add(WidgetGroups());
}

bool CSkinRootHandler::Open(CSkinUIElementsHandler& handler, Attributes const& attributes) const
{
  // Tested before anything is pushed or opened, so this early return leaves no state behind from
  // this method.
  CSkinUIFactory* factory = handler.GetFactory();
  if (!factory)
    return false;  // a skin root inside a collection item: never built
  ISkinWindow& window = factory->GetSkinWindow();
  bool result = handler.OpenModelSection(attributes);
  PushElementFontAndColor(attributes, handler);

  // The defaults differ: information is hidden unless asked for with "true", while warnings show
  // unless turned off with "false".
  window.SetShowInfo(kShowInfoRow.Is(attributes, "true"));
  window.SetShowWarnings(!kShowWarningsRow.Is(attributes, "false"));
  window.SetSkinName(kNameRow.Get(attributes));
  window.SetSkinAuthor(kAuthorRow.Get(attributes));
  window.SetSkinComment(kCommentRow.Get(attributes));
  // The version this reader supports, set beside the one the skin claims on the next line; the two
  // are not compared here.
  window.SetEngineVersion(kSkinLanguageVersion);
  window.SetLanguageVersion(kLanguageVersionRow.Get(attributes));
  // Without the attribute the window keeps its own priority. Once it is given, a word other than
  // "normal" or "high" sets 0, which is not the same as leaving it out.
  if (kRefreshPriorityRow.Given(attributes)) {
    int priority = 0;
    if (kRefreshPriorityRow.Is(attributes, "normal"))
      priority = 1;
    else if (kRefreshPriorityRow.Is(attributes, "high"))
      priority = 2;
    window.SetRefreshPriority(priority);
  }

  SBackground background = MakeBackground(handler, attributes);
  // Within the limit of every other size; the window refuses a page beyond its pixel budget.
  const int width = ReadExtentAttribute(&handler, attributes, kWidthRow.name, -1);
  // -1 means not given, so writing -1 in the skin is the same as leaving the attribute out.
  const int height = ReadExtentAttribute(&handler, attributes, kHeightRow.name, -1);
  // A 640 x 480 picture gives 640 x 480 when neither attribute is set, and a width of 800 with a
  // height of 600 replaces both numbers.
  Core::C2DSize size = background.hasNaturalSize ? background.naturalSize : Core::C2DSize(0, 0);
  // An extent is unset only when neither its attribute nor the picture gives it; the layout then
  // has to find it.
  const bool widthUnset = width == -1 && !background.hasNaturalSize;
  const bool heightUnset = height == -1 && !background.hasNaturalSize;
  if (width != -1 || height != -1) {
    const Core::C2DSize current = window.GetSize();
    size = Core::C2DSize(width != -1 ? width : current.width, height != -1 ? height : current.height);
  }

  CHandlerState state;
  state.lightMode = !kLightModeRow.Is(attributes, "false");
  Layout::IGroupLayoutCell* root = nullptr;
  // A windowless root needs light mode. With light_mode "false" the window is the root whatever
  // system_widget says.
  if (state.lightMode && !kRootSystemWidgetRow.Is(attributes, "true")) {
    // Close reads this flag to know how much to take off, so it has to be set in both branches.
    factory->SetLightRoot(true);
    Containers::CNamedAttributes none;
    // This outer cell belongs to the window and is made from an empty attribute list with both
    // extents unset. The element's own attributes apply to the light widget, and using them here
    // too would count its margins and the like twice.
    root = CreateLayoutCellFromAttributes(none, handler, &window, Core::C2DSize(0, 0), true, true, true);
    // The window has to be the current parent before the light widget is placed, since the widget
    // goes into it.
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
    // The window is not placed by PlaceWidget, so its widget attributes are read here and its cell
    // is made directly from the element's attributes and size.
    result = ReadWidgetAttributes(window, handler, attributes) && result;
    root = CreateLayoutCellFromAttributes(attributes, handler, &window, size, widthUnset, heightUnset, true);
    handler.PushWidgetParent(&window, nullptr);
  }
  // A root without a cell fails the element, but the steps below still run so that the state Close
  // undoes is in place.
  result = root != nullptr && result;
  if (root) {
    window.GetSkinUI()->AddRootCell(root);
    root->SetLayoutEnabled(false);
  }
  // The elements inside the root start from this state, with the chosen light mode and the root's
  // cell as their parent; light mode must be settled before the first child opens.
  state.parentCell = root;
  handler.RestoreState(state);

  // Without the attribute the window's opacity is not touched, and 1 serves only as the default of
  // the published parameter.
  double opacity = 1.0;
  char const* opacityText = kWindowOpacityRow.Get(attributes);
  // Also keeps a null text away from ReadWindowOpacity, which searches it for a percent sign.
  if (opacityText && *opacityText) {
    opacity = ReadWindowOpacity(attributes);
    window.SetSkinOpacity(opacity);
  }
  // Publishing comes last so that it can describe the final opacity, and left of the && so that it
  // happens even after an earlier failure.
  return PublishWindow(handler, window, opacity) && result;
}

bool CSkinRootHandler::Close(CSkinUIElementsHandler& handler) const
{
  handler.PopWidgetParent();
  // The windowless root stands between the window and the child elements, so it takes one more
  // parent and one more element state off than the window as root. A push added to either branch
  // of Open needs its pop here.
  if (handler.GetFactory() && handler.GetFactory()->IsLightRoot()) {
    handler.PopWidgetParent();
    handler.PopElementState();
  }
  handler.PopElementState();
  // Runs after everything is popped, when the whole skin has been read, and its outcome is that of
  // the root element's close.
  return handler.BuildWidgets();
}

}  // namespace SkinEngine
}  // namespace Orchid
