// GUI elements for the tests of the skin's element handler, built on the shared readers the way
// the widget elements are: a box of one colour, a native widget that logs its window's creation,
// a parameter control bound by identifier, an action button, and an element that records the
// font and text colour it inherits.
#pragma once

#include "Orchid/DataModel/Controls/ParamControl.h"
#include "Orchid/SkinEngine/Model/SkinModelIds.h"
#include "Orchid/SkinEngine/UIElements/UIElementTable.h"
#include "tests/Support/GUI/TestWidgets.h"

#include <string>
#include <vector>

namespace SkinUITesting {

// "TEST_NATIVE <name>" per native window created, and "TEST_FONT <height> <colour>" per
// TEST_FONT opened, in order.
std::vector<std::string>& Journal();

// TEST_BOX (a light widget: "color" "#RRGGBB", "width", "height"; "meter" "true": mouse input
// only when asked for, as meters), TEST_NATIVE ("name", "width", "height"; its window's text is
// the name), TEST_PARAM (a 20 x 20 light widget with a control bound to "param_id"), TEST_ACTION
// (a light widget bound to "action"; a left click runs it), TEST_FONT, TEST_OUT_OF_MEMORY (its
// handler throws std::bad_alloc).
Orchid::SkinEngine::CUIElementTable const& TestElements();

// The widget of TEST_PARAM.
class CParamWidget : public Orchid::GUI::Testing::CTestLightWidget
{
public:
  explicit CParamWidget(Orchid::SkinEngine::ParamObject* placeholder)
      : CTestLightWidget(Orchid::Core::C2DSize(20, 20), 0xFF808080u), control(placeholder)
  {
  }
  Orchid::DataModel::Controls::CParamControl control;
};

}  // namespace SkinUITesting
