// The parameter control elements built from skin text in a headless skin window against model
// parameters named as the editor publishes them: sizes from film strips and bar-and-thumb
// images, frames painted from the parameter, clicks and drags through injected input, the
// published "<id>.value" driving a MODEL link, and hostile attributes.
#include "Orchid/DataModel/GUIWidgets/GUIImageParamKnob.h"
#include "Orchid/DataModel/GUIWidgets/GUIImageParamLinearMeter.h"
#include "Orchid/DataModel/GUIWidgets/GUIImageParamMeter.h"
#include "Orchid/DataModel/GUIWidgets/GUIParamButtons.h"
#include "Orchid/DataModel/GUIWidgets/GUIParamDropDownLists.h"
#include "Orchid/DataModel/GUIWidgets/SkinLinearParamSlider.h"
#include "Orchid/GUI/LightWidgets/LightWidgetAdapter.h"
#include "Orchid/SkinEngine/Model/SkinModelLookups.h"
#include "tests/Orchid/SkinEngine/UIElements/ElementTestSupport.h"
#include "tests/Support/GUI/InjectedInput.h"

#include <gmock/gmock.h>

namespace SkinUITesting {
namespace {

using namespace Orchid;
using namespace Orchid::DataModel::GUIWidgets;
using testing::HasSubstr;
using testing::Not;

// Controls are built from short skins around the parameter dsp.input0 and checked in both
// directions. Values set on the parameter must show up in painted frames, links and published
// values, and injected mouse input must come back as parameter values. Pixels are read only after
// messages have been pumped, and widgets and parameters are looked up again after each Load
// because every table row builds a new skin. The shared kInput gives the integer values 0 to 3,
// one for each frame of the four-frame strips.
char const kInput[] = "<MODEL><PARAM id='dsp.input0' min='0' max='3' default='0' type='integer'/></MODEL>";

// A control's size is the largest width and height among its state images, with the side along the
// strip divided by the frame count. The division drops the remainder: 1300 / 32 gives 40.
TEST_F(ElementTest, FilmStripSizesFollowTheLargestStateImageAndTheFrameCount)
{
  WritePng("tall.png", 40, 1280, 0x808080);
  // Only slightly taller than tall.png, so it takes a small count to tell them apart. With 32
  // frames both give 40, but with 10 frames 1280 would give 128 and 1300 gives the expected 130.
  WritePng("taller.png", 40, 1300, 0x808080);
  // Shows the effect of the orientation: four frames side by side are 40 by 20, stacked they are
  // 160 by 5. The value is case-sensitive, so 'Horizontal' falls back to stacked.
  WritePng("wide.png", 160, 20, 0x808080);
  static const struct
  {
    char const* element;
    Core::C2DSize size;
    // Follows the frame count unless positions_count is given. A frame count that is missing or
    // unreadable, such as 'abc', is taken as 2, which is why 1280 becomes 640 in those rows.
    int positions;
  } kCases[] = {
      {"<IMAGE_PARAM_KNOB param_id='dsp.input0' image='tall.png' image_hover='taller.png' images_count='32'/>",
       {40, 40},
       32},
      {"<IMAGE_PARAM_KNOB param_id='dsp.input0' image='tall.png' images_count='32' positions_count='5'/>", {40, 40}, 5},
      {"<IMAGE_PARAM_KNOB param_id='dsp.input0' image='tall.png'/>", {40, 640}, 2},
      {"<IMAGE_PARAM_KNOB param_id='dsp.input0' image='tall.png' images_count='abc'/>", {40, 640}, 2},
      {"<IMAGE_PARAM_KNOB param_id='dsp.input0' image='wide.png' images_count='4' image_orientation='horizontal'/>",
       {40, 20},
       4},
      {"<IMAGE_PARAM_KNOB param_id='dsp.input0' image='wide.png' images_count='4' image_orientation='Horizontal'/>",
       {160, 5},
       4},
      {"<IMAGE_PARAM_BUTTON param_id='dsp.input0' image='wide.png' images_count='4' image_orientation='horizontal'/>",
       {40, 20},
       4},
      {"<IMAGE_PARAM_METER param_id='dsp.input0' image='tall.png' image_disabled='taller.png' images_count='10'/>",
       {40, 130},
       10},
      {"<IMAGE_PARAM_KNOB param_id='dsp.input0' image_hover='tall.png' images_count='2'/>", {40, 640}, 2},
      {"<IMAGE_PARAM_KNOB param_id='dsp.input0' images_count='2'/>", {0, 0}, 2},
  };
  for (auto const& c : kCases) {
    ASSERT_TRUE(Load(Write("strip.skin", "<MODEL><PARAM id='dsp.input0' max='3'/></MODEL>" + std::string(c.element))))
        << c.element;
    GUI::ILightWidget* widget = LightWidgets().at(0);
    EXPECT_EQ(widget->GetSize(), c.size) << c.element;
    // The three widget classes are asked in turn, because a knob and a button hand out their
    // settings through GetControl and a meter through GetViewer. Null afterwards means the skin
    // built some other widget.
    DataModel::Controls::IParamViewerConfig* config = nullptr;
    if (auto* knob = dynamic_cast<CGUIImageParamKnob*>(widget))
      config = &knob->GetControl();
    else if (auto* button = dynamic_cast<CGUIImageParamButton*>(widget))
      config = &button->GetControl();
    else if (auto* meter = dynamic_cast<CGUIImageParamMeter*>(widget))
      config = &meter->GetViewer();
    ASSERT_NE(config, nullptr) << c.element;
    EXPECT_EQ(config->GetPositionsCount(), c.positions) << c.element;
  }
}

// Checks the knob from both sides: each value must paint its own frame, and a drag must change the
// value and then let go of the parameter.
TEST_F(ElementTest, AKnobPaintsTheFrameOfItsParameterAndADragMovesItInOneGesture)
{
  // Each frame has a single colour, so one pixel from its middle is enough to tell which frame is
  // shown.
  WriteStrip("knob.png", 20, 20, {0xFF0000, 0x00FF00, 0x0000FF, 0xFFFFFF});
  ASSERT_TRUE(Load(
      Write("knob.skin",
            std::string(kInput) + "<IMAGE_PARAM_KNOB id='k' param_id='dsp.input0' image='knob.png' images_count='4'/>",
            " width='60' height='40' background_color='#404040'")));
  auto* knob = dynamic_cast<CGUIImageParamKnob*>(LightWidgets().at(0));
  ASSERT_NE(knob, nullptr);
  const Core::C2DPoint at = knob->GetAbsolutePosition();
  // The knob stands in the middle of the window: (60 - 20) / 2 = 20 and (40 - 20) / 2 = 10.
  EXPECT_EQ(at, Core::C2DPoint(20, 10));
  SkinEngine::ParamObject* input = Param("dsp.input0");
  ASSERT_NE(input, nullptr);
  static const std::uint32_t kFrames[] = {0xFF0000, 0x00FF00, 0x0000FF, 0xFFFFFF};
  for (int value = 0; value < 4; ++value) {
    input->SetValue(value);
    // Lets the window repaint; without it the pixel below could still show the previous frame.
    GUI::Testing::PumpMessages();
    EXPECT_EQ(Pixel(at.x + 10, at.y + 10), kFrames[value]) << value;
  }
  // The loop left the value at its maximum, where a drag upwards could show no change.
  input->SetValue(0);
  GUI::Testing::CInjectedInput mouse(Handle());
  // With at.y at 10 the drag ends at y = -40, above the top of the skin, so the knob has to keep
  // following the pointer outside its own area.
  mouse.Drag({at.x + 10, at.y + 10}, {at.x + 10, at.y - 50}, 6);
  EXPECT_EQ(input->GetValue(), 3.0);
  // The release must end the gesture, or the parameter would stay captured.
  EXPECT_FALSE(input->IsCaptured());
}

TEST_F(ElementTest, ThePublishedValueOfAControlDrivesAModelLink)
{
  // Two frames match the default frame count, so the elements need no images_count.
  WriteStrip("knob.png", 20, 20, {0xFF0000, 0x00FF00});
  // The links after the elements that publish what they read.
  ASSERT_TRUE(Load(Write("link.skin", "<ROW><IMAGE_PARAM_KNOB id='k' param_id='dsp.input0' image='knob.png'/>"
                                      "<IMAGE_PARAM_METER id='m' param_id='dsp.input0' image='knob.png'/>"
                                      "<IMAGE_PARAM_KNOB param_id='dsp.input0' image='knob.png'/></ROW>"
                                      "<MODEL><PARAM id='dsp.input0' max='10'/><PARAM id='watch' max='10'/>"
                                      "<PARAM_LINK from='k.value' to='watch'/><PARAM_LINK from='m.value' to='watch2'/>"
                                      "<PARAM id='watch2' max='10'/></MODEL>")));
  // Param finds a value that may be written, ConstParam one that may only be read. The knob's
  // value is found by the first; the meter's only by the second.
  ASSERT_NE(Param("k.value"), nullptr);
  ASSERT_NE(ConstParam("m.value"), nullptr);
  EXPECT_EQ(Param("m.value"), nullptr) << "a meter's value is read-only";
  Param("dsp.input0")->SetValue(7.0);
  // Compares the link's two ends with each other and not with 7, so the test does not depend on
  // the scale that the control's value uses.
  EXPECT_EQ(Param("watch")->GetValue(), Param("k.value")->GetValue());
  EXPECT_NE(Param("watch")->GetValue(), 0.0);
  EXPECT_NE(Param("watch2")->GetValue(), 0.0);
  // Writing the published control value moves the parameter.
  Param("k.value")->SetValue(Param("k.value")->GetValue() / 2);
  // Only a change is required, since the halved control value need not correspond to 3.5.
  EXPECT_NE(Param("dsp.input0")->GetValue(), 7.0);
  // A property is published only when something in the skin refers to it. The links name k.value
  // and m.value, but none names k.pushed.
  EXPECT_EQ(Param("k.pushed"), nullptr) << "nobody refers to it";
}

// The default differs by kind: meters let the mouse through, while knobs, sliders and buttons take
// it. The attribute can reverse either default, but only in lower case: 'False' leaves a knob
// sensitive.
TEST_F(ElementTest, MetersTakeNoMouseInputUnlessAskedAndControlsUnlessRefused)
{
  WriteStrip("strip.png", 10, 10, {0xFF0000, 0x00FF00});
  static const struct
  {
    char const* element;
    bool hit;
  } kCases[] = {
      {"<IMAGE_PARAM_METER param_id='dsp.input0' image='strip.png'/>", false},
      {"<IMAGE_PARAM_METER param_id='dsp.input0' image='strip.png' mouse_sensitive='true'/>", true},
      {"<IMAGE_PARAM_LINEAR_METER param_id='dsp.input0' image='strip.png'/>", false},
      {"<IMAGE_PARAM_KNOB param_id='dsp.input0' image='strip.png'/>", true},
      {"<IMAGE_PARAM_KNOB param_id='dsp.input0' image='strip.png' mouse_sensitive='False'/>", true},
      {"<IMAGE_PARAM_KNOB param_id='dsp.input0' image='strip.png' mouse_sensitive='false'/>", false},
      {"<IMAGE_PARAM_SLIDER param_id='dsp.input0' image='strip.png'/>", true},
      {"<INVISIBLE_PARAM_BUTTON param_id='dsp.input0' width='5' height='5'/>", true},
  };
  for (auto const& c : kCases) {
    ASSERT_TRUE(Load(Write("hit.skin", std::string(kInput) + c.element))) << c.element;
    EXPECT_EQ(LightWidgets().at(0)->IsHitTestable(), c.hit) << c.element;
  }
}

// The size has to hold the bar, its other state images and a thumb that may stick out. In the rows
// without margins, the 10 pixel thumb adds 9 to the 100 pixel bar; with margins of 4 and 5 the
// length stays 100.
TEST_F(ElementTest, SlidersAndLinearMetersTakeTheSizeThatFitsTheirThumb)
{
  WritePng("bar.png", 100, 20, 0x202020);
  // Used without an orientation, which means vertical. A given width or height replaces only its
  // own side: height='200' gives 20 by 200, and width='7' gives 7 by 100.
  WritePng("vbar.png", 20, 100, 0x202020);
  WritePng("thumb.png", 10, 30, 0xFFFFFF);
  // Width and height are maximised separately. Together with the 20 by 100 bar, this 120 by 24
  // picture gives 120 by 100, a size that neither picture has.
  WritePng("big.png", 120, 24, 0x202020);
  static const struct
  {
    char const* element;
    Core::C2DSize size;
  } kCases[] = {
      // 100 + 4 + 5 along, max(20 - 9, 30 - 14) + max(14, 9) across.
      {"<IMAGE_PARAM_SLIDER param_id='dsp.input0' orientation='horizontal' image='bar.png' thumb_image='thumb.png'/>",
       {109, 30}},
      {"<IMAGE_PARAM_SLIDER param_id='dsp.input0' orientation='horizontal' image='bar.png' thumb_image='thumb.png' "
       "v_center='9' "
       "thumb_v_center='14' margin_before='4' margin_after='5'/>",
       {100, 30}},
      {"<IMAGE_PARAM_SLIDER param_id='dsp.input0' orientation='horizontal' image='bar.png'/>", {100, 20}},
      {"<IMAGE_PARAM_SLIDER param_id='dsp.input0' orientation='horizontal' image='bar.png' image_selected='big.png'/>",
       {120, 24}},
      {"<IMAGE_PARAM_SLIDER param_id='dsp.input0' image='vbar.png' height='200'/>", {20, 200}},
      {"<IMAGE_PARAM_SLIDER param_id='dsp.input0' image='vbar.png' width='7'/>", {7, 100}},
      {"<IMAGE_PARAM_LINEAR_METER param_id='dsp.input0' orientation='horizontal' image='bar.png' "
       "thumb_image='thumb.png'/>",
       {109, 30}},
      {"<IMAGE_PARAM_LINEAR_METER param_id='dsp.input0' image='vbar.png' image_disabled='big.png'/>", {120, 100}},
  };
  for (auto const& c : kCases) {
    ASSERT_TRUE(Load(Write("slider.skin", std::string(kInput) + c.element))) << c.element;
    EXPECT_EQ(LightWidgets().at(0)->GetSize(), c.size) << c.element;
  }
}

// The selected picture covers the bar from its start up to the value, so a pixel near the far end
// is red at the maximum and blue at the minimum.
TEST_F(ElementTest, ASliderPaintsItsSelectedPartUpToTheValue)
{
  WritePng("bar.png", 100, 10, 0x0000FF);
  WritePng("sel.png", 100, 10, 0xFF0000);
  ASSERT_TRUE(
      Load(Write("fill.skin",
                 std::string(kInput) + "<IMAGE_PARAM_SLIDER id='s' param_id='dsp.input0' orientation='horizontal' "
                                       "image='bar.png' image_selected='sel.png'/>",
                 " width='120' height='30' background_color='#404040'")));
  auto* slider = dynamic_cast<CSkinLinearParamSlider*>(LightWidgets().at(0));
  ASSERT_NE(slider, nullptr);
  const Core::C2DPoint at = slider->GetAbsolutePosition();
  // 3 is the maximum in kInput, so the selected part must reach past pixel 95 of 100.
  Param("dsp.input0")->SetValue(3.0);
  GUI::Testing::PumpMessages();
  EXPECT_EQ(Pixel(at.x + 95, at.y + 5), 0xFF0000u);
  Param("dsp.input0")->SetValue(0.0);
  GUI::Testing::PumpMessages();
  EXPECT_EQ(Pixel(at.x + 95, at.y + 5), 0x0000FFu);
  // A press near the right end jumps there.
  GUI::Testing::CInjectedInput mouse(Handle());
  // The value is 0 at this point, so reaching 3 with a single click shows that the slider jumps to
  // the pointer and does not move by one step.
  mouse.Click(at.x + 99, at.y + 5);
  EXPECT_EQ(Param("dsp.input0")->GetValue(), 3.0);
}

// Four clicks visit all four positions and then try to go past the last. The fourth click returns
// to 0, or stays at 3 when loop is 'false'.
TEST_F(ElementTest, ButtonsStepAndWrapUnlessLoopIsFalse)
{
  WriteStrip("b.png", 10, 10, {0xFF0000, 0x00FF00, 0x0000FF, 0xFFFFFF});
  static const struct
  {
    char const* element;
    // The parameter's value after each click. Every row begins from 0, even though the row before
    // may have ended at 3, so a new load must start the parameter from its default.
    double after[4];
  } kCases[] = {
      {"<IMAGE_PARAM_BUTTON param_id='dsp.input0' image='b.png' images_count='4'/>", {1, 2, 3, 0}},
      {"<IMAGE_PARAM_BUTTON param_id='dsp.input0' image='b.png' images_count='4' loop='false'/>", {1, 2, 3, 3}},
      {"<INVISIBLE_PARAM_BUTTON param_id='dsp.input0' width='10' height='10' positions_count='4'/>", {1, 2, 3, 0}},
      {"<INVISIBLE_PARAM_BUTTON param_id='dsp.input0' width='10' height='10' positions_count='4' loop='false'/>",
       {1, 2, 3, 3}},
  };
  for (auto const& c : kCases) {
    ASSERT_TRUE(Load(Write("button.skin", std::string(kInput) + c.element, " width='40' height='40'"))) << c.element;
    const Core::C2DPoint at = LightWidgets().at(0)->GetAbsolutePosition();
    // One pointer serves all four clicks, so they fall on the same spot without leaving the button
    // between them.
    GUI::Testing::CInjectedInput mouse(Handle());
    for (double expected : c.after) {
      mouse.Click(at.x + 5, at.y + 5);
      EXPECT_EQ(Param("dsp.input0")->GetValue(), expected) << c.element;
    }
  }
}

// The parameter is up only between press and release, and the published 'pushed' value must rise
// and fall with it. The link to 'seen' makes the skin refer to that value, which gets it
// published.
TEST_F(ElementTest, AToggleSwitchHoldsItsParameterUpWhilePressed)
{
  // One frame of 12 by 12 gives a switch of 12 by 12, so the picture is not divided by two as a
  // knob's would be by default.
  WriteStrip("sw.png", 12, 12, {0x00FF00});
  WriteStrip("swp.png", 12, 12, {0xFF0000});
  for (char const* element : {"<IMAGE_PARAM_TOGGLE_SWITCH id='t' param_id='dsp.input0' image='sw.png' "
                              "image_pushed='swp.png'/>",
                              "<INVISIBLE_PARAM_TOGGLE_SWITCH id='t' param_id='dsp.input0' width='12' height='12'/>"}) {
    ASSERT_TRUE(
        Load(Write("toggle.skin",
                   std::string(element) + "<MODEL><PARAM id='dsp.input0' type='boolean'/><PARAM id='seen' max='1'/>"
                                          "<PARAM_LINK from='t.pushed' to='seen'/></MODEL>",
                   " width='40' height='40'")))
        << element;
    const Core::C2DPoint at = LightWidgets().at(0)->GetAbsolutePosition();
    EXPECT_EQ(LightWidgets().at(0)->GetSize(), Core::C2DSize(12, 12)) << element;
    GUI::Testing::CInjectedInput mouse(Handle());
    mouse.MoveTo(at.x + 6, at.y + 6);
    mouse.Press(at.x + 6, at.y + 6);
    // Read before the release, since the value exists only while the button is held down.
    EXPECT_EQ(Param("dsp.input0")->GetValue(), 1.0) << element;
    EXPECT_EQ(Param("seen")->GetValue(), 1.0) << element;
    mouse.Release(at.x + 6, at.y + 6);
    EXPECT_EQ(Param("dsp.input0")->GetValue(), 0.0) << element;
    EXPECT_EQ(Param("seen")->GetValue(), 0.0) << element;
  }
}

// "auto_focus" is the focus on entering: buttons, switches and action buttons have it unless the
// attribute says "false"; any widget, a knob for one, gets it from the attribute. A press
// focuses either way.
TEST_F(ElementTest, AutoFocusGivesTheFocusWhenThePointerEnters)
{
  // Two frames of 12 by 12 make the image controls as large as the invisible ones, so the same
  // pointer offsets work for every row.
  WriteStrip("s.png", 12, 12, {0x00FF00, 0xFF0000});
  // Put into every skin, though only the action buttons refer to it, so that all rows can share
  // one Load call.
  char const action[] = "<MODEL><FUNCTION_INVOKE_ACTION id='open' function='OpenUrl' arg_url=\"'x'\"/></MODEL>";
  static const struct
  {
    char const* element;
    bool focused;  // after the pointer entered
  } kCases[] = {
      {"<IMAGE_PARAM_BUTTON param_id='dsp.input0' image='s.png'/>", true},
      {"<IMAGE_PARAM_BUTTON param_id='dsp.input0' image='s.png' auto_focus='false'/>", false},
      {"<INVISIBLE_PARAM_BUTTON param_id='dsp.input0' width='12' height='12' auto_focus='false'/>", false},
      {"<IMAGE_PARAM_TOGGLE_SWITCH param_id='dsp.input0' image='s.png'/>", true},
      {"<IMAGE_PARAM_TOGGLE_SWITCH param_id='dsp.input0' image='s.png' auto_focus='false'/>", false},
      {"<INVISIBLE_PARAM_TOGGLE_SWITCH param_id='dsp.input0' width='12' height='12' auto_focus='false'/>", false},
      {"<INVISIBLE_ACTION_BUTTON action='open' width='12' height='12'/>", true},
      {"<INVISIBLE_ACTION_BUTTON action='open' width='12' height='12' auto_focus='false'/>", false},
      {"<IMAGE_PARAM_KNOB param_id='dsp.input0' image='s.png' images_count='2'/>", false},
      {"<IMAGE_PARAM_KNOB param_id='dsp.input0' image='s.png' images_count='2' auto_focus='true'/>", true},
  };
  for (auto const& c : kCases) {
    ASSERT_TRUE(Load(Write("focus.skin", std::string(kInput) + action + c.element, " width='40' height='40'")))
        << c.element;
    ::SetActiveWindow(host.GetHandle());
    Orchid::GUI::ILightWidget* widget = LightWidgets().at(0);
    // Checked first so that a missing focus cannot be put down to a widget that is merely
    // disabled.
    ASSERT_TRUE(widget->IsEnabled()) << c.element;
    const Core::C2DPoint at = widget->GetAbsolutePosition();
    GUI::Testing::CInjectedInput mouse(Handle());
    // Starts 30 pixels away from a 12 pixel widget, so the next move really crosses its edge.
    // Focus on entering needs that crossing.
    mouse.MoveTo(at.x + 30, at.y + 30);
    mouse.MoveTo(at.x + 6, at.y + 6);
    // Must come before the press, which gives the focus in every row and would hide the
    // difference.
    EXPECT_EQ(widget->HasFocus(), c.focused) << c.element;
    mouse.Press(at.x + 6, at.y + 6);
    mouse.Release(at.x + 6, at.y + 6);
    EXPECT_TRUE(widget->HasFocus()) << c.element << ": a press focuses";
  }
}

// Checks the texts of the value list without opening it. A format that is refused gives a warning
// and the default of one decimal; the menu itself is still built.
TEST_F(ElementTest, MenuButtonsListTheValuesInTheSkinsFormat)
{
  static const struct
  {
    char const* format;
    // The text of the second entry, which stands for the value 1: '.2' gives "1.00", and the
    // default gives "1.0".
    char const* second;
    bool warned;
  } kCases[] = {
      {".2", "1.00", false},
      {"%s%n", "1.0", true},
      {"999.1", "1.0", true},
      {"", "1.0", true},
  };
  for (auto const& c : kCases) {
    for (char const* element : {"IMAGE_PARAM_MENU_BUTTON", "INVISIBLE_PARAM_MENU_BUTTON"}) {
      // Set before the load, so the warnings that building the button may log come after the mark.
      MarkReports();
      ASSERT_TRUE(
          Load(Write("menu.skin", std::string(kInput) + "<" + element +
                                      " param_id='dsp.input0' width='10' height='10' content='{value}' value_format='" +
                                      c.format + "'/>")))
          << element;
      // The two button classes are tried one after the other, and each hands out its own list
      // action.
      CDropDownListButtonAction* list = nullptr;
      if (auto* image = dynamic_cast<CGUIImageParamDropDownList*>(LightWidgets().at(0)))
        list = &image->GetListAction();
      else if (auto* invisible = dynamic_cast<CGUIInvisibleParamDropDownList*>(LightWidgets().at(0)))
        list = &invisible->GetListAction();
      ASSERT_NE(list, nullptr) << element;
      const std::vector<Core::CCharString> entries = list->GetEntryTexts();
      // kInput is an integer parameter from 0 to 3, so the list has one entry for each of its four
      // values. This also guards the access to entries[1].
      ASSERT_EQ(entries.size(), 4u) << element << " " << c.format;
      EXPECT_STREQ(entries[1].CStr(), c.second) << element << " " << c.format;
      if (c.warned)
        EXPECT_THAT(LogText(), HasSubstr("' : Invalid value format. Using default.")) << c.format;
      else
        EXPECT_THAT(LogText(), Not(HasSubstr("Invalid value format"))) << c.format;
    }
  }
}

// A count that is a number but below one becomes 1 with a warning, unlike a missing or unreadable
// count, which becomes 2.
TEST_F(ElementTest, AFrameCountBelowOneCountsAsOneWithAWarning)
{
  WriteStrip("strip.png", 10, 10, {0xFF0000, 0x00FF00, 0x0000FF});
  // The last one is the lowest 32-bit integer, which has no positive counterpart in that type.
  for (char const* count : {"0", "-3", "-2147483648"}) {
    for (char const* element : {"IMAGE_PARAM_KNOB", "IMAGE_PARAM_BUTTON", "IMAGE_PARAM_METER"}) {
      const std::string body = std::string(kInput) + "<" + element + " param_id='dsp.input0' image='strip.png' " +
                               "images_count='" + count + "'/>";
      ASSERT_TRUE(Load(Write("count.skin", body, " width='20' height='40'"))) << element << " " << count;
      // With one frame the whole strip is the picture: three colours of 10 by 10 make 10 by 30.
      EXPECT_EQ(LightWidgets().at(0)->GetSize(), Core::C2DSize(10, 30)) << element << " " << count;
      EXPECT_THAT(LogText(), HasSubstr(std::string(element) + ", 'images_count' " + count + " is below 1, using 1"));
      // One frame shows whatever the value.
      Param("dsp.input0")->SetValue(3.0);
      GUI::Testing::PumpMessages();
      const Core::C2DPoint at = LightWidgets().at(0)->GetAbsolutePosition();
      // Offset (5, 5) lies in the top third, which is red. At the maximum value a strip still cut
      // into frames would show a later colour here.
      EXPECT_EQ(Pixel(at.x + 5, at.y + 5), 0xFF0000u) << element << " " << count;
    }
  }
}

}  // namespace
}  // namespace SkinUITesting

namespace SkinUITesting {
namespace {

using namespace Orchid;

using testing::HasSubstr;

// Each builds, paints and takes a drag without a fault; the ones with a message give it.
TEST_F(ElementTest, HostileNumbersAreKeptWithinWhatTheDrawersTake)
{
  // The tests below load these small pictures with sizes, margins and counts far outside any
  // sensible range. Lengths are limited to 32767 in either direction, with a warning that names
  // the attribute.
  WritePng("bar.png", 40, 8, 0x0000FF);
  WritePng("thumb.png", 6, 12, 0xFFFFFF);
  WriteStrip("strip.png", 10, 10, {0xFF0000, 0x00FF00});
  static const struct
  {
    char const* element;
    // The loop does not look at the log when this is null, so such a row only has to load, paint
    // and survive the drag.
    char const* message;  // null: none
  } kCases[] = {
      {"<IMAGE_PARAM_LINEAR_METER param_id='dsp.input0' image='bar.png' thumb_image='thumb.png' "
       "height='2147483647'/>",
       "IMAGE_PARAM_LINEAR_METER, 'height' 2147483647 is beyond 32767, using 32767"},
      {"<IMAGE_PARAM_SLIDER param_id='dsp.input0' image='bar.png' thumb_image='thumb.png' orientation='horizontal' "
       "margin_before='-2147483648' width='99999999999'/>",
       "IMAGE_PARAM_SLIDER, 'margin_before' -2147483648 is beyond -32767, using -32767"},
      {"<IMAGE_PARAM_SLIDER param_id='dsp.input0' image='bar.png' thumb_h_center='2147483647' "
       "positions_count='2147483647'/>",
       "'thumb_h_center' 2147483647 is beyond 32767"},
      {"<IMAGE_PARAM_KNOB param_id='dsp.input0' image='strip.png' positions_count='2147483647' pixel_range='0'/>",
       nullptr},
      {"<IMAGE_PARAM_KNOB param_id='dsp.input0' image='strip.png' images_count='2147483647'/>", nullptr},
      {"<XYZ_IMAGE_PARAM_JOYSTICK x_param_id='dsp.input0' thumb_image='thumb.png' h_margin='2147483647' "
       "width='30' height='30'/>",
       "'h_margin' 2147483647 is beyond 32767"},
      {"<XYZ_PARAM_SCRATCH_PAD x_param_id='dsp.input0' x_pixel_range='0' y_pixel_range='-2147483648' width='-99999' "
       "height='30'/>",
       "'width' -99999 is beyond -32767"},
      {"<INVISIBLE_PARAM_BUTTON param_id='dsp.input0' width='2147483647' height='9' fine_ratio='0'/>",
       "'width' 2147483647 is beyond 32767"},
  };
  // Each row goes through the same sequence: load, paint, drag, set a value and paint again. That
  // way the extreme numbers reach both the drawing and the mouse handling.
  for (auto const& c : kCases) {
    ASSERT_TRUE(Load(Write("hostile.skin", std::string(kInput) + c.element, " width='60' height='60'"))) << c.element;
    if (c.message) {
      EXPECT_THAT(LogText(), HasSubstr(c.message)) << c.element;
    }
    GUI::Testing::PumpMessages();
    GUI::Testing::CInjectedInput mouse(Handle());
    // Starts at the middle of the 60 by 60 window.
    mouse.Drag({30, 30}, {40, 5}, 3);
    // Sets a value other than the default after the drag, so the next paint has to work out a
    // position from the extreme numbers once more.
    Param("dsp.input0")->SetValue(2.0);
    GUI::Testing::PumpMessages();
    // Even with a pixel range of 0 or a huge position count, the release must leave the parameter
    // free.
    EXPECT_FALSE(Param("dsp.input0")->IsCaptured()) << c.element;
  }
}

}  // namespace
}  // namespace SkinUITesting
