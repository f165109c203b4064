// The rows of SKIN (its own attributes, those of the MODEL section it opens, and the placement of
// its windowless root) and of COLLECTION and FOREACH, whose attributes the MODEL reader reads
// (ElementRows.h).
#include "Orchid/System/RefreshTime.h"
#include "Orchid/SkinEngine/Model/SkinModelLookups.h"
#include "tests/Orchid/SkinEngine/UIElements/ElementRows.h"
#include "tests/Orchid/SkinEngine/UIElements/ElementTestSupport.h"
#include "tests/Support/GUI/TestWidgets.h"

#include <algorithm>

namespace SkinUITesting {
namespace {

using namespace Orchid;
using namespace Orchid::SkinEngine;

// The adapter of the windowless root, the first widget the skin hands over: it takes the
// widget's attributes; the root it hosts takes the mouse.
GUI::CLightWidgetAdapter* RootAdapter(ElementSkinTest& test)
{
  auto const& widgets = test.window->GetSkinData().GetWidgets();
  return widgets.empty() ? nullptr : dynamic_cast<GUI::CLightWidgetAdapter*>(widgets.front());
}

GUI::IWidgetBase* Root(ElementSkinTest& test) { return RootAdapter(test); }

std::uint32_t WindowPixel(ElementSkinTest& test, int x, int y)
{
  GUI::Testing::PumpMessages();
  return test.Pixel(x, y);
}

bool HasJournal(std::string const& entry)
{
  return std::find(Journal().begin(), Journal().end(), entry) != Journal().end();
}

SRow RootRow(char const* attribute, char const* value, std::function<bool(ElementSkinTest&)> effect,
             std::string inner = "", std::string with = "")
{
  SRow row{attribute, value, std::move(effect), std::move(with)};
  row.inner = std::move(inner);
  return row;
}

const bool kSkin = RegisterElementRows({
    "SKIN",
    "",
    "@",
    {
        // Its information shows only when asked for: an attribute the box does not read is one.
        RootRow(
            "show_info", "true",
            [](ElementSkinTest& t) { return ReportHas(t, "'colour' is not an attribute of this element"); },
            "<TEST_BOX colour='red'/>"),
        RootRow(
            "show_warnings", "false", [](ElementSkinTest& t) { return !ReportHas(t, "is below 1"); },
            "<IMAGE_PARAM_KNOB param_id='dsp.input0' images_count='0'/>", "show_info='false'"),
        RootRow("name", "Mine", [](ElementSkinTest& t) { return std::string(t.window->GetSkinName()) == "Mine"; }),
        RootRow("author", "Me", [](ElementSkinTest& t) { return std::string(t.window->GetSkinAuthor()) == "Me"; }),
        RootRow("comment", "Hi", [](ElementSkinTest& t) { return std::string(t.window->GetSkinComment()) == "Hi"; }),
        RootRow("language_version", "1.2",
                [](ElementSkinTest& t) { return std::string(t.window->GetLanguageVersion()) == "1.2"; }),
        RootRow("refresh_priority", "high", [](ElementSkinTest& t) { return t.window->GetRefreshPriority() == 2; }),
        // A 4 x 4 red picture: in the top left corner only, tiled, or stretched over the skin.
        RootRow("background_image", "red.png",
                [](ElementSkinTest& t) {
                  return WindowPixel(t, 1, 1) == 0xFF0000u && WindowPixel(t, 100, 100) != 0xFF0000u;
                }),
        RootRow(
            "repeat", "true", [](ElementSkinTest& t) { return WindowPixel(t, 101, 101) == 0xFF0000u; }, "",
            "background_image='red.png'"),
        RootRow(
            "stretch", "true", [](ElementSkinTest& t) { return WindowPixel(t, 101, 101) == 0xFF0000u; }, "",
            "background_image='red.png'"),
        RootRow("background_color", "#00FF00",
                [](ElementSkinTest& t) { return WindowPixel(t, 100, 100) == 0x00FF00u; }),
        RootRow("width", "123", [](ElementSkinTest& t) { return t.window->GetSize().width == 123; }),
        RootRow("height", "77", [](ElementSkinTest& t) { return t.window->GetSize().height == 77; }),
        RootRow("light_mode", "false", [](ElementSkinTest& t) { return !t.window->GetFactory().IsLightRoot(); }),
        RootRow("system_widget", "true", [](ElementSkinTest& t) { return !t.window->GetFactory().IsLightRoot(); }),
        RootRow("window.opacity", "0.5", [](ElementSkinTest& t) { return t.window->GetSkinOpacity() == 0.5; }),
        // The windowless root takes the mouse unless told not to.
        RootRow("mouse_sensitive", "false",
                [](ElementSkinTest& t) {
                  GUI::CLightWidgetAdapter* adapter = RootAdapter(t);
                  return adapter != nullptr && !adapter->GetLightWidget()->IsHitTestable();
                }),
        // The MODEL section's own attributes.
        RootRow("id", "named", [](ElementSkinTest& t) { return std::string(t.Model().GetName()) == "named"; }),
        RootRow("refresh_time_ms", "70",
                [](ElementSkinTest& t) {
                  auto* time = GetSkinInterface<Core::IRefreshTime>(t.Model().GetObjects()->FindObject("model_thread"));
                  return time != nullptr && time->GetRefreshTime() == 70;
                }),
    },
    {NativeChildrenInARow()},
    Root,
    [](ElementSkinTest& t) { ASSERT_TRUE(WriteStripPng(t.folder.Path() + "/red.png", 4, 4, {0xFF0000})); },
});

// The items built: each opens one window (the items have skin data of their own).
std::size_t ItemCount(ElementSkinTest&)
{
  return static_cast<std::size_t>(std::count_if(Journal().begin(), Journal().end(), [](std::string const& entry) {
    return entry.rfind("TEST_NATIVE item", 0) == 0;
  }));
}

SRow CollectionRow(char const* attribute, char const* value, std::function<bool(ElementSkinTest&)> effect,
                   std::string expose = "")
{
  SRow row{attribute, value, std::move(effect)};
  row.inner = "<TEST_NATIVE name='item'/>";
  row.expose = std::move(expose);
  return row;
}

bool Holds(ElementSkinTest& test, char const* id) { return test.Model().GetObjects()->FindObject(id) != nullptr; }

// Two items of the collection "items", each a window.
const bool kCollection = RegisterElementRows({
    "COLLECTION",
    "id='items' count='2'",
    "<ROW>@</ROW>",
    {
        CollectionRow(
            "id", "mine", [](ElementSkinTest& t) { return Holds(t, "mine.count"); }, "mine.count"),
        [] {
          SRow row{"item_name", "k", [](ElementSkinTest&) { return HasJournal("TEST_NATIVE items[0]"); }};
          row.inner = "<TEST_NATIVE name='$k$'/>";
          return row;
        }(),
        CollectionRow("count", "3", [](ElementSkinTest& t) { return ItemCount(t) == 3; }),
        CollectionRow("min_count", "3", [](ElementSkinTest& t) { return ItemCount(t) == 3; }),
        CollectionRow("max_count", "1", [](ElementSkinTest& t) { return ItemCount(t) == 1; }),
        CollectionRow(
            "persistent", "true",
            [](ElementSkinTest& t) { return t.Model().GetPersistentObjects()->FindObject("items") != nullptr; }),
        CollectionRow("exposed", "true",
                      [](ElementSkinTest& t) { return t.Model().GetExposedObjects()->FindObject("items") != nullptr; }),
    },
});

// A window for each item of the collections it follows.
const bool kForEach = RegisterElementRows({
    "FOREACH",
    "id='each' collection_id='rows'",
    "<MODEL><COLLECTION id='rows' count='2'/><COLLECTION id='more' count='3'/></MODEL><ROW>@</ROW>",
    {
        CollectionRow("collection_id", "more", [](ElementSkinTest& t) { return ItemCount(t) == 3; }),
        CollectionRow(
            "id", "every", [](ElementSkinTest& t) { return Holds(t, "every.count"); }, "every.count"),
        [] {
          SRow row{"item_name", "k", [](ElementSkinTest&) {
                     return std::any_of(Journal().begin(), Journal().end(), [](std::string const& entry) {
                       return entry.rfind("TEST_NATIVE ", 0) == 0 && entry.find('$') == std::string::npos;
                     });
                   }};
          row.inner = "<TEST_NATIVE name='$k$'/>";
          return row;
        }(),
    },
});

}  // namespace
}  // namespace SkinUITesting
