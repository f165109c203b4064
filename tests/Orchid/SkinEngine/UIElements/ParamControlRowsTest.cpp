// The rows of the parameter controls, the meters and the action buttons (ElementRows.h): each
// element's own attributes against the widget it builds; the groups it names are probed.
#include "Orchid/DataModel/GUIWidgets/GUIActionButtons.h"
#include "Orchid/DataModel/GUIWidgets/GUIImageParamKnob.h"
#include "Orchid/DataModel/GUIWidgets/GUIImageParamLinearMeter.h"
#include "Orchid/DataModel/GUIWidgets/GUIImageParamMeter.h"
#include "Orchid/DataModel/GUIWidgets/GUIParamButtons.h"
#include "Orchid/DataModel/GUIWidgets/GUIParamDropDownLists.h"
#include "Orchid/DataModel/GUIWidgets/SkinLinearParamSlider.h"
#include "tests/Orchid/SkinEngine/UIElements/ElementRows.h"
#include "tests/Orchid/SkinEngine/UIElements/ElementTestSupport.h"

namespace SkinUITesting {
namespace {

using namespace Orchid;
using namespace Orchid::DataModel::GUIWidgets;

// A film strip of four 10 x 10 frames; a bar and a thumb for each orientation of a slider.
void WritePictures(ElementSkinTest& test)
{
  // ASSERT_TRUE leaves the function at the first picture that can't be written, so the later ones
  // are then not written either. This is also why the helper returns void.
  const std::string folder = test.folder.Path() + "/";
  // The frames are stacked downwards, one colour each, so this picture is 10 wide and 40 high. The
  // calls with a single colour below give plain pictures of the size named.
  ASSERT_TRUE(WriteStripPng(folder + "strip.png", 10, 10, {0xFF0000, 0x00FF00, 0x0000FF, 0xFFFFFF}));
  ASSERT_TRUE(WriteStripPng(folder + "vbar.png", 8, 40, {0x0000FF}));
  ASSERT_TRUE(WriteStripPng(folder + "vthumb.png", 12, 6, {0xFFFFFF}));
  ASSERT_TRUE(WriteStripPng(folder + "hbar.png", 40, 8, {0x0000FF}));
  ASSERT_TRUE(WriteStripPng(folder + "hthumb.png", 6, 12, {0xFFFFFF}));
}

// Builds a row whose effect is the size of the widget. A negative width or height means that side
// isn't checked, so at least one of the two must be given for the row to test anything. Extra
// attributes the case needs go in the last argument.
template <class W>
SRow SizeRow(char const* attribute, char const* value, int width, int height, std::string with = "")
{
  // Width and height are captured by value because the effect runs long after this function has
  // returned.
  return Row<W>(
      attribute, value,
      [width, height](W& w) {
        return (width < 0 || w.GetSize().width == width) && (height < 0 || w.GetSize().height == height);
      },
      with);
}

// Base attributes shared by the elements that show a film strip. The count of 4 matches the four
// frames written to strip.png.
char const kStrip[] = "param_id='dsp.input0' image='strip.png' images_count='4'";

// The call runs while the constants of this file are initialised, before the tests start; the
// constant exists only to give the call a place at namespace scope. The @ in the skin text is
// where the element under test goes. Each row uses a value other than the base one, such as 2
// frames against the 4 of the base attributes, so a row can't pass on what was already there.
const bool kKnob = RegisterElementRows({
    "IMAGE_PARAM_KNOB",
    kStrip,
    "<ROW>@</ROW>",
    {
        Row<CGUIImageParamKnob>("pixel_range", "77",
                                [](CGUIImageParamKnob& k) { return k.GetMouseControl().GetPixelRange() == 77.0; }),
        Row<CGUIImageParamKnob>("orientation", "horizontal",
                                [](CGUIImageParamKnob& k) { return k.GetMouseControl().IsHorizontal(); }),
        Row<CGUIImageParamKnob>("images_count", "2",
                                [](CGUIImageParamKnob& k) { return k.GetKnobGraphics().GetFramesCount() == 2; }),
        // Four frames side by side in the 10-pixel width: 2 x 40 each.
        SizeRow<CGUIImageParamKnob>("image_orientation", "horizontal", 2, 40),
    },
    {},
    WidgetOf<CGUIImageParamKnob>(),
    WritePictures,
});

// The row sets loop to false and looks for false, so it shows the attribute being read only as
// long as a button loops by default.
const bool kButton = RegisterElementRows({
    "IMAGE_PARAM_BUTTON",
    kStrip,
    "<ROW>@</ROW>",
    {Row<CGUIImageParamButton>("loop", "false", [](CGUIImageParamButton& b) { return !b.GetLoop(); })},
    {},
    WidgetOf<CGUIImageParamButton>(),
    WritePictures,
});

// The base attributes bind the meter to dsp.input0. The row rebinds it to dsp.input1, which is
// recognised by the name of its parameter, "Freq".
const bool kMeter = RegisterElementRows({
    "IMAGE_PARAM_METER",
    kStrip,
    "<ROW>@</ROW>",
    {Row<CGUIImageParamMeter>(
        "param_id", "dsp.input1",
        [](CGUIImageParamMeter& m) { return std::string(m.GetViewer().GetParamInfo()->GetName()) == "Freq"; })},
    {},
    WidgetOf<CGUIImageParamMeter>(),
    WritePictures,
});

// No attributes of its own to test, but the element is still registered with its widget type and
// pictures. Unlike the knob, its base attributes give no images_count.
const bool kToggleSwitch = RegisterElementRows({
    "IMAGE_PARAM_TOGGLE_SWITCH",
    "param_id='dsp.input0' image='strip.png'",
    "<ROW>@</ROW>",
    {},
    {},
    WidgetOf<CGUIImageParamToggleSwitch>(),
    WritePictures,
});

// There is no picture to take a size from, so the base attributes give width and height, and no
// picture writer is passed.
const bool kInvisibleToggleSwitch = RegisterElementRows({
    "INVISIBLE_PARAM_TOGGLE_SWITCH",
    "param_id='dsp.input0' width='10' height='10'",
    "<ROW>@</ROW>",
    {},
    {},
    WidgetOf<CGUIInvisibleParamToggleSwitch>(),
});

// The same loop check as for the button with a picture, made on a different widget class.
const bool kInvisibleButton = RegisterElementRows({
    "INVISIBLE_PARAM_BUTTON",
    "param_id='dsp.input0' width='10' height='10'",
    "<ROW>@</ROW>",
    {Row<CGUIInvisibleParamButton>("loop", "false", [](CGUIInvisibleParamButton& b) { return !b.GetLoop(); })},
    {},
    WidgetOf<CGUIInvisibleParamButton>(),
});

// More positions than a menu lists: 1000 of them, with a warning.
SRow MenuPositionsRow()
{
  // The effect takes the test rather than the widget, because what it looks for is the warning in
  // the report. Both numbers are part of the text: 2000 comes from the row, 1000 is the limit, so
  // a change of the limit or the wording must be made here too.
  return SRow{"positions_count", "2000", [](ElementSkinTest& t) {
                return ReportHas(t, "2000 positions are beyond 1000 menu entries, the menu lists 1000 of them");
              }};
}

// The widget looked for is the drop-down list class, though the element is called a menu button.
const bool kMenuButton = RegisterElementRows({
    "IMAGE_PARAM_MENU_BUTTON",
    "param_id='dsp.input0' image='strip.png'",
    "<ROW>@</ROW>",
    {MenuPositionsRow()},
    {},
    WidgetOf<CGUIImageParamDropDownList>(),
    WritePictures,
});

// Shares the row above, since the limit on menu entries holds with or without a picture.
const bool kInvisibleMenuButton = RegisterElementRows({
    "INVISIBLE_PARAM_MENU_BUTTON",
    "param_id='dsp.input0' width='10' height='10'",
    "<ROW>@</ROW>",
    {MenuPositionsRow()},
    {},
    WidgetOf<CGUIInvisibleParamDropDownList>(),
});

// A vertical slider is 12 x 45 by default: the bar (8 x 40) widened to the thumb (12 x 6) and
// lengthened so that the thumb fits at both ends.
using Slider = CSkinLinearParamSlider;
// Names no orientation, so it relies on vertical being the default.
char const kVertical[] = "param_id='dsp.input0' image='vbar.png' thumb_image='vthumb.png'";
// Added on top of the vertical base attributes, whose two pictures it replaces. It has no param_id
// because the base already gives one.
char const kHorizontal[] = "image='hbar.png' thumb_image='hthumb.png' orientation='horizontal'";

// The sizes fit default centres of 3 for the bar (8 across) and 5 for the thumb (12 across). With
// the bar's centre at 0, the thumb spans -5 to 7 and the bar 0 to 8, 13 in all. With the thumb's
// centre at 0, it starts at 3 and ends at 15, past the bar, so the slider is 15 across. The length
// stays 45, which is 40 + 6 - 1. The horizontal rows mirror this with the two sides swapped.
const bool kSlider = RegisterElementRows({
    "IMAGE_PARAM_SLIDER",
    kVertical,
    "<ROW>@</ROW>",
    {
        SizeRow<Slider>("h_center", "0", 13, 45),
        SizeRow<Slider>("thumb_h_center", "0", 15, 45),
        SizeRow<Slider>("v_center", "0", 45, 13, kHorizontal),
        SizeRow<Slider>("thumb_v_center", "0", 45, 15, kHorizontal),
        Row<Slider>("pixel_range", "77", [](Slider& s) { return s.GetMouseControl().GetPixelRange() == 77.0; }),
        Row<Slider>("margin_before", "5",
                    [](Slider& s) { return s.GetSliderGraphics().GetBar().GetMarginBefore() == 5; }),
        Row<Slider>("margin_after", "6",
                    [](Slider& s) { return s.GetSliderGraphics().GetBar().GetMarginAfter() == 6; }),
        SizeRow<Slider>("width", "37", 37, -1),
        SizeRow<Slider>("height", "23", -1, 23),
        Row<Slider>("orientation", "horizontal",
                    [](Slider& s) { return s.GetSliderGraphics().GetBar().IsHorizontal(); }),
    },
    {},
    WidgetOf<Slider>(),
    WritePictures,
});

using LinearMeter = CGUIImageParamLinearMeter;

// Uses the slider's base attributes and pictures. Margins and orientation are read from the bar of
// the meter's graphics, the binding from its viewer.
const bool kLinearMeter = RegisterElementRows({
    "IMAGE_PARAM_LINEAR_METER",
    kVertical,
    "<ROW>@</ROW>",
    {
        Row<LinearMeter>("param_id", "dsp.input1",
                         [](LinearMeter& m) { return std::string(m.GetViewer().GetParamInfo()->GetName()) == "Freq"; }),
        Row<LinearMeter>("margin_before", "5",
                         [](LinearMeter& m) { return m.GetMeterGraphics().GetBar().GetMarginBefore() == 5; }),
        Row<LinearMeter>("margin_after", "6",
                         [](LinearMeter& m) { return m.GetMeterGraphics().GetBar().GetMarginAfter() == 6; }),
        SizeRow<LinearMeter>("width", "37", 37, -1),
        SizeRow<LinearMeter>("height", "23", -1, 23),
        Row<LinearMeter>("orientation", "horizontal",
                         [](LinearMeter& m) { return m.GetMeterGraphics().GetBar().IsHorizontal(); }),
    },
    {},
    WidgetOf<LinearMeter>(),
    WritePictures,
});

// The button runs the model's action "open" rather than the placeholder.
char const kAction[] = "<MODEL><FUNCTION_INVOKE_ACTION id='open' function='OpenUrl' arg_url=\"'javascript:'\"/>"
                       "</MODEL><ROW>@</ROW>";

// Rows for the two ways to name an action, by action and by action_id. Both must end at a real
// action of the model.
template <class W>
std::vector<SRow> ActionRows()
{
  // A test for null alone isn't enough: an id that isn't found can leave the model's missing
  // action in place, which is an object too. The test is passed in as well because that
  // placeholder belongs to its model.
  auto bound = [](ElementSkinTest& t, W& b) {
    return b.GetAction().Get() != nullptr && b.GetAction().Get() != t.Model().GetMissingAction();
  };
  // The base attributes already bind the button through action. That has to be out of the way
  // here, or the row could pass without action_id being read.
  SRow byId = Row<W>("action_id", "open", bound);
  byId.drop = "action=''";
  return {Row<W>("action", "open", bound), byId};
}

// Needs the model section in kAction, where "open" is defined ahead of the button that refers to
// it.
const bool kImageActionButton = RegisterElementRows({
    "IMAGE_ACTION_BUTTON",
    "action='open' image='strip.png'",
    kAction,
    ActionRows<CGUIImageActionButton>(),
    {},
    WidgetOf<CGUIImageActionButton>(),
    WritePictures,
});

// With no picture, the size comes from the attributes alone, so width and height get rows here.
// Each checks only its own side against the base value of 10.
const bool kInvisibleActionButton = RegisterElementRows({
    "INVISIBLE_ACTION_BUTTON",
    "action='open' width='10' height='10'",
    kAction,
    Joined(ActionRows<CGUIInvisibleActionButton>(),
           {
               SizeRow<CGUIInvisibleActionButton>("width", "37", 37, -1),
               SizeRow<CGUIInvisibleActionButton>("height", "23", -1, 23),
           }),
    {},
    WidgetOf<CGUIInvisibleActionButton>(),
});

}  // namespace
}  // namespace SkinUITesting
