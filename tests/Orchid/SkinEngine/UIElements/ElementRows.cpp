/*
 * Turns table rows, each an attribute with a value and an effect to look for, into small skins and
 * checks that the attribute really did something. Element specs collect in one shared list through
 * RegisterElementRows and are read back through ElementRowsSpecs. GroupProbe supplies a row for an
 * attribute group, mostly by way of PublishedRow, which reads the result from a published
 * property, while other effects look at widgets, the journal or the report. CheckRow then writes
 * the skin, builds it and runs the effect while the window still exists.
 */
#include "tests/Orchid/SkinEngine/UIElements/ElementRows.h"

#include "Orchid/GUI/ILightWidget.h"
#include "Orchid/GUI/LightWidgets/LightWidgetAdapter.h"
#include "Orchid/GUI/Tooltip.h"
#include "tests/Support/GUI/TestWidgets.h"
#include "win32/Controls.h"

#include <algorithm>

namespace SkinUITesting {

using namespace Orchid;

namespace {

// The list is created at the first call, so specs can be registered during static initialisation
// in any order of source files.
std::vector<SElementSpec>& Specs()
{
  static std::vector<SElementSpec> specs;
  return specs;
}

// The attributes of base ("a='1' b='2'") less those the row gives itself.
std::string Without(std::string const& base, SRow const& row)
{
  // Each name is looked up with a blank before it and an equals sign after it, hence the leading
  // blank here. That way a row giving max_width does not remove width. Names to drop must be
  // written in the same "name=" form.
  const std::string own = " " + row.attribute + "='' " + row.with + " " + row.drop;
  std::string kept;
  std::size_t at = 0;
  while ((at = base.find_first_not_of(' ', at)) != std::string::npos) {
    const std::size_t equals = base.find('=', at);
    // The character after the equals sign is taken as the quote and its next occurrence ends the
    // value, so either kind of quote works. With the base "width='10' height='20'" and a row for
    // width, " height='20'" is kept.
    const std::size_t end = base.find(base[equals + 1], equals + 2);
    const std::string name = base.substr(at, equals - at);
    if (own.find(" " + name + "=") == std::string::npos)
      kept += " " + base.substr(at, end + 1 - at);
    at = end + 1;
  }
  return kept;
}

// The journal's last font, as TEST_FONT wrote it inside the element.
bool LastFontStarts(ElementSkinTest&, std::string const& start)
{
  auto const& journal = Journal();
  return !journal.empty() && journal.back().compare(0, start.size(), start) == 0;
}

bool LastFontEnds(ElementSkinTest&, std::string const& end)
{
  // The size is compared first, because the subtraction below would wrap around for an entry
  // shorter than the ending.
  auto const& journal = Journal();
  return !journal.empty() && journal.back().size() >= end.size() &&
         journal.back().compare(journal.back().size() - end.size(), end.size(), end) == 0;
}

SRow WidthRow(SElementSpec const& spec)
{
  // The finder is copied into the lambda, since the row may outlive the reference to its spec. A
  // spec without a finder, or one that finds nothing, makes the effect fail.
  auto widget = spec.widget;
  return SRow{"width", "33", [widget](ElementSkinTest& test) {
                GUI::IWidgetBase* found = widget ? widget(test) : nullptr;
                return found != nullptr && found->GetSize().width == 33;
              }};
}

}  // namespace

bool ReportHas(ElementSkinTest& test, std::string const& text)
{
  return test.LastReport().find(text) != std::string::npos;
}

SRow PublishedRow(std::string attribute, std::string value, std::string property,
                  std::function<bool(SkinEngine::ParamObject&)> check, std::string with)
{
  // The id 'c' is what makes the property reachable as "c." plus its name, and the same name goes
  // into the list of exposed objects. For flex with the value 3 the element gets flex='3' id='c',
  // "c.flex" is exposed, and the check runs on that object. A caller that passes no check must
  // replace the effect, as calling an empty function throws.
  SRow row{std::move(attribute), std::move(value), nullptr, "id='c' " + with, "c." + property};
  row.effect = [property, check](ElementSkinTest& test) {
    SkinEngine::ParamObject* published = Published(test, "c." + property);
    return published != nullptr && check(*published);
  };
  return row;
}

std::function<bool(SkinEngine::ParamObject&)> Is(double value)
{
  // The comparison is exact, which suits values such as 7 or 0.5 that a double holds without
  // rounding.
  return [value](SkinEngine::ParamObject& param) { return param.GetValue() == value; };
}

std::vector<SBox> Boxes(ElementSkinTest& test)
{
  std::vector<SBox> boxes;
  for (GUI::Testing::CTestLightWidget* box : test.Widgets<GUI::Testing::CTestLightWidget>()) {
    const Core::C2DPoint at = box->GetAbsolutePosition();
    const Core::C2DSize size = box->GetSize();
    boxes.push_back({at.x, at.y, size.width, size.height});
  }
  return boxes;
}

SRow NativeChildrenInARow()
{
  SRow row{"layout_type", "row", [](ElementSkinTest& test) {
             RECT a{}, b{};
             int found = 0;
             for (GUI::ICreatableWidget* widget : test.window->GetSkinData().GetWidgets()) {
               auto* native = dynamic_cast<GUI::IWidget*>(widget);
               char text[8] = {};
               // Widgets that are not native, have no window yet or carry no text are passed over;
               // the other two are told apart by their window texts.
               if (!native || !native->GetHandle() || GetWindowTextA(native->GetHandle(), text, sizeof text) == 0)
                 continue;
               if (std::string(text) == "a")
                 found += GetWindowRect(native->GetHandle(), &a) ? 1 : 0;
               else if (std::string(text) == "b")
                 found += GetWindowRect(native->GetHandle(), &b) ? 1 : 0;
             }
             // Both windows must have been found: two untouched rectangles are all zeros and would
             // satisfy the position test by themselves.
             return found == 2 && b.left >= a.right && b.top == a.top;
           }};
  row.inner = "<TEST_NATIVE name='a'/><TEST_NATIVE name='b'/>";
  return row;
}

std::vector<SRow> Joined(std::vector<SRow> rows, std::vector<SRow> const& more)
{
  rows.insert(rows.end(), more.begin(), more.end());
  return rows;
}

bool RegisterElementRows(SElementSpec spec)
{
  // The result carries no information; returning a value lets the call initialise a variable and
  // so run before main.
  Specs().push_back(std::move(spec));
  return true;
}

std::vector<SElementSpec> const& ElementRowsSpecs() { return Specs(); }

SkinEngine::ParamObject* Published(ElementSkinTest& test, std::string const& id)
{
  return SkinEngine::GetSkinInterface<SkinEngine::ParamObject>(test.Model().GetObjects()->FindObject(id.c_str()));
}

// Gives one row whose effect shows that the group's attributes are read for this element, with the
// prefix put before the attribute name where the group takes one. An unknown group gives an empty
// row, which has no effect and therefore fails in CheckRow.
SRow GroupProbe(std::string const& group, std::string const& prefix, SElementSpec const& spec)
{
  auto widget = spec.widget;
  if (group == "widget")
    return SRow{"visible", "false", [widget](ElementSkinTest& test) {
                  GUI::IWidgetBase* found = widget ? widget(test) : nullptr;
                  return found != nullptr && !found->GetVisible();
                }};
  if (group == "placement")
    return SRow{"system_widget", "true", [widget](ElementSkinTest& test) {
                  // As a system widget, a light widget sits inside a native adapter, so the effect
                  // looks for the adapter that holds this very widget. An element whose widget is
                  // not a light one fails here.
                  auto* light = dynamic_cast<GUI::ILightWidget*>(widget ? widget(test) : nullptr);
                  for (GUI::ICreatableWidget* native : test.window->GetSkinData().GetWidgets())
                    if (auto* adapter = dynamic_cast<GUI::CLightWidgetAdapter*>(native))
                      if (light != nullptr && adapter->GetLightWidget() == light)
                        return true;
                  return false;
                }};
  if (group == "font") {
    // The nested TEST_FONT journals the font it inherits. The blank after 23 keeps a size such as
    // 230 from matching.
    SRow row{"font_size", "23", [](ElementSkinTest& test) { return LastFontStarts(test, "TEST_FONT 23 "); }};
    row.inner = "<TEST_FONT/>";
    return row;
  }
  if (group == "text colour") {
    // The journal shows the colour as a COLORREF number with blue in front, so #123456 is looked
    // for as 563412.
    SRow row{"text_color", "#123456", [](ElementSkinTest& test) { return LastFontEnds(test, " 563412"); }};
    row.inner = "<TEST_FONT/>";
    return row;
  }
  if (group == "cell")
    return PublishedRow("h_offset", "7", "h_offset", Is(7.0));
  // The maximum is not looked up as a property of its own; it shows as the upper bound of the
  // published spacing.
  if (group == "group cell")
    return PublishedRow("max_spacing", "7", "spacing",
                        [](SkinEngine::ParamObject& param) { return param.GetInfo()->GetMaxValue() == 7.0; });
  if (group == "layout type")
    return PublishedRow("layout_type", "row", "layout_type", Is(0.0));
  if (group == "layout options")
    return PublishedRow("flex", "3", "flex", Is(3.0));
  if (group == "viewer settings")
    return PublishedRow(prefix + "zoom", "2", prefix + "zoom", Is(2.0));
  if (group == "control") {
    // The control follows the parameter it is given: the top of dsp.input1 is the top of its travel.
    SRow row = PublishedRow(prefix + "param_id", "dsp.input1", prefix + "value", nullptr);
    // Replaces the effect made above, which had no check to call. The value is compared before the
    // input goes back to 0, and the input is put back before returning so that the change does not
    // stay behind for a later effect.
    row.effect = [prefix](ElementSkinTest& test) {
      SkinEngine::ParamObject* value = Published(test, "c." + prefix + "value");
      test.inputs[1].SetValue(10.0);
      const bool follows = value != nullptr && value->GetValue() == 1.0;
      test.inputs[1].SetValue(0.0);
      return follows;
    };
    return row;
  }
  if (group == "curve orientation") {
    SRow row{"orientation", "vertical", [](ElementSkinTest& test) {
               // Which of the three names exists depends on the element, so all of them are
               // exposed and one that reads 1, vertical, is enough.
               for (char const* name : {"c.orientation", "c.x_curve.orientation", "c.y_curve.orientation"})
                 if (SkinEngine::ParamObject* published = Published(test, name))
                   if (published->GetValue() == 1.0)
                     return true;
               return false;
             }};
    row.with = "id='c'";
    row.expose = "c.orientation;c.x_curve.orientation;c.y_curve.orientation";
    return row;
  }
  if (group == "image")
    return SRow{prefix, "nothing.png",
                [](ElementSkinTest& test) { return ReportHas(test, "nothing.png': the image could not be read."); }};
  if (group == "value format")
    return SRow{"value_format", "bad%",
                [](ElementSkinTest& test) { return ReportHas(test, "Invalid value format. Using default."); }};
  if (group == "marks")
    return PublishedRow("value_step", "2", "value_step", Is(2.0));
  if (group == "grid lines")
    return PublishedRow("x_value_step", "2", "x_value_step", Is(2.0));
  if (group == "line")
    return PublishedRow("anti_alias", "false", "anti_alias", Is(0.0));
  if (group == "view size" || group == "free size" || group == "invisible size" || group == "text size" ||
      group == "edit box")
    return WidthRow(spec);
  if (group == "film strip")
    return SRow{"images_count", "0",
                [](ElementSkinTest& test) { return ReportHas(test, "'images_count' 0 is below 1, using 1"); }};
  if (group == "tooltip")
    return SRow{"delay_ms", "1234", [](ElementSkinTest& test) {
                  auto* tip = FirstWidget<GUI::Widgets::CTooltipBase>(test);
                  // The delay is asked of the Win32 tooltip control itself, so the row passes only
                  // if the value got as far as the native window.
                  return tip != nullptr && SendMessageA(tip->GetHandle(), TTM_GETDELAYTIME, TTDT_INITIAL, 0) == 1234;
                }};
  if (group == "3-D object")
    return PublishedRow("opacity", "0.5", "opacity", Is(0.5));
  if (group == "axis pixel range")
    return PublishedRow(prefix + "pixel_range", "50", prefix + "pixel_range", Is(50.0));
  if (group == "axis enabled")
    return PublishedRow(prefix + "enabled", "false", prefix + "enabled", Is(0.0), prefix + "param_id='dsp.input0'");
  if (group == "curve" || group == "parameter description") {
    SRow row{prefix + (group == "curve" ? "curve_id" : "param_info_id"), "ghost",
             [](ElementSkinTest& test) { return ReportHas(test, "ghost: Unknown identifier"); }};
    // An unknown identifier makes the load fail, so CheckRow has to expect that; the effect then
    // needs only the report.
    row.builds = false;
    return row;
  }
  return SRow{};
}

// The spec's surrounding text must contain an '@', which marks where the element goes; without one
// the replacement throws. For a base of "width='10' height='20'" and a row setting width to 33,
// the element is written with height='20' width='33', so no attribute stands twice.
void CheckRow(ElementSkinTest& test, SElementSpec const& spec, SRow const& row)
{
  const std::string given = " " + row.attribute + "='" + row.value + "' " + row.with;
  std::string text;
  std::string root = " width='200' height='150' show_info='true' show_warnings='true'";
  std::string body = spec.around;
  if (spec.element == "SKIN") {
    // The root's rows are the root's attributes, what it holds its content.
    root = Without(root + " " + spec.base, row) + given;
    // For the root this text serves only the failure messages; the skin itself is built from the
    // body and the root attributes.
    text = "<SKIN" + root + ">";
    body.replace(body.find('@'), 1, row.inner);
  } else {
    text = "<" + spec.element + Without(spec.base, row) + given;
    text += row.inner.empty() ? "/>" : ">" + row.inner + "</" + spec.element + ">";
    body.replace(body.find('@'), 1, text);
  }
  if (!row.expose.empty())
    body = "<MODEL><EXPOSED_OBJECTS object_ids='" + row.expose + "'/></MODEL>" + body;
  test.Reset();
  const bool built = test.TryBuildAsWritten(body, root);
  EXPECT_EQ(built, row.builds) << text << "\n" << test.LastReport();
  // The effect runs even after a failed build, because rows that expect failure read the report. A
  // row without an effect counts as failed instead of throwing.
  EXPECT_TRUE(row.effect && row.effect(test)) << text << " built without the effect of " << row.attribute << "\n"
                                              << test.LastReport();
  // The window goes only now, since effects read live widgets and window handles.
  test.window->DestroyNativeWindow();
}

}  // namespace SkinUITesting
