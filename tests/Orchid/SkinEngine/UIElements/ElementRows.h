// The rows of the element test: for each element of the skin language, its attributes given one
// at a time and the effect each must have, checked against what the element declares in both
// directions (ElementRowsTest.cpp). An element's own rows are typed on the widget they look at;
// a group it names (the widget's, the cell's, the viewer settings …) is either covered by typed
// rows or probed with one row of its own, and every row of every group has a typed row on some
// element. Test files register their elements' rows at load (RegisterElementRows).
#pragma once

#include "Orchid/GUI/IWidgetBase.h"
#include "tests/Orchid/SkinEngine/UIElements/ElementSkinFixture.h"

#include <functional>
#include <string>
#include <utility>
#include <vector>

namespace SkinUITesting {

// One attribute given to an element, and what it must do.
struct SRow
{
  std::string attribute;
  std::string value;
  std::function<bool(ElementSkinTest&)> effect;
  // More attributes the effect needs, as a skin writes them ("orientation='vertical'").
  std::string with = "";
  // Names the skin's MODEL exposes for the row ("c.zoom"), so that the element publishes them.
  std::string expose = "";
  // What the element holds.
  std::string inner = "";
  // The skin builds (a row that names an unknown object makes the link step fail).
  bool builds = true;
  // Attributes of the element's base that the row leaves out, as "name=''".
  std::string drop = "";
};

// The rows of one element.
struct SElementSpec
{
  std::string element;
  // What every row's element takes (less what a row gives itself).
  std::string base = "";
  // Where the element stands in the skin: "@" is the element.
  std::string around = "<ROW>@</ROW>";
  std::vector<SRow> rows = {};
  // Rows that stand for groups the generic probes cannot reach on this element: a probe row
  // stands for the group use whose names hold its attribute.
  std::vector<SRow> probes = {};
  // The element's widget, for the generic probes; null for an element without.
  std::function<Orchid::GUI::IWidgetBase*(ElementSkinTest&)> widget = nullptr;
  // Run once before the rows (pictures and fonts the rows load).
  std::function<void(ElementSkinTest&)> setup = nullptr;
};

// The first widget of type W, or null; a windowless widget in a window of its own is found in
// the adapter that hosts it.
template <class W>
W* FirstWidget(ElementSkinTest& test)
{
  if (W* widget = test.First<W>())
    return widget;
  for (Orchid::GUI::IWidget* native : test.window->GetSkinData().GetWidgets())
    if (auto* adapter = dynamic_cast<Orchid::GUI::CLightWidgetAdapter*>(native))
      if (auto* hosted = dynamic_cast<W*>(adapter->GetLightWidget()))
        return hosted;
  return nullptr;
}

// A row whose effect looks at the first widget of type W (false without one).
template <class W>
SRow Row(std::string attribute, std::string value, std::function<bool(W&)> effect, std::string with = "")
{
  SRow row{std::move(attribute), std::move(value), nullptr, std::move(with)};
  row.effect = [effect](ElementSkinTest& test) {
    W* widget = FirstWidget<W>(test);
    return widget != nullptr && effect(*widget);
  };
  return row;
}

// The same for an effect that looks at the fixture too (its parameters, curves, surface).
template <class W>
SRow Row(std::string attribute, std::string value, std::function<bool(ElementSkinTest&, W&)> effect,
         std::string with = "")
{
  SRow row{std::move(attribute), std::move(value), nullptr, std::move(with)};
  row.effect = [effect](ElementSkinTest& test) {
    W* widget = FirstWidget<W>(test);
    return widget != nullptr && effect(test, *widget);
  };
  return row;
}

// The finder of an element's widget of type W.
template <class W>
std::function<Orchid::GUI::IWidgetBase*(ElementSkinTest&)> WidgetOf()
{
  return [](ElementSkinTest& test) -> Orchid::GUI::IWidgetBase* { return FirstWidget<W>(test); };
}

// A row that reads what the element publishes under the id "c" (the skin exposes c.property).
SRow PublishedRow(std::string attribute, std::string value, std::string property,
                  std::function<bool(Orchid::SkinEngine::ParamObject&)> check, std::string with = "");
std::function<bool(Orchid::SkinEngine::ParamObject&)> Is(double value);
// The skin's report holds text.
bool ReportHas(ElementSkinTest& test, std::string const& text);

// The test boxes the skin built, in order: where each lies in the skin and how big it is.
struct SBox
{
  int x, y, width, height;
};
std::vector<SBox> Boxes(ElementSkinTest& test);

// layout_type for an element whose widget has a window of its own: its cell lays out what the
// widget holds (two TEST_NATIVE windows side by side), though it publishes the outer cell's.
SRow NativeChildrenInARow();

// rows, then more.
std::vector<SRow> Joined(std::vector<SRow> rows, std::vector<SRow> const& more);

// Registers the rows of an element; true, for a static initialiser.
bool RegisterElementRows(SElementSpec spec);
std::vector<SElementSpec> const& ElementRowsSpecs();

// The row that probes a group an element names under prefix, by an effect any element that reads
// the group shows; an empty attribute when the group has no such probe.
SRow GroupProbe(std::string const& group, std::string const& prefix, SElementSpec const& spec);

// Builds the element of spec with the row's attribute and checks the row's effect.
void CheckRow(ElementSkinTest& test, SElementSpec const& spec, SRow const& row);

// The published parameter named id (after a build), or null.
Orchid::SkinEngine::ParamObject* Published(ElementSkinTest& test, std::string const& id);

}  // namespace SkinUITesting
