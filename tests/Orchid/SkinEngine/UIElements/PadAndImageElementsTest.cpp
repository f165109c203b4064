// Pads, the joystick and the zoom selection, IMAGE, the action buttons and the edit boxes built
// from skin text in a headless skin window: sizes and free dimensions, the "not connected"
// warnings, published properties, clicks through injected input and actions that a skin must
// not be able to open.
#include "Orchid/DataModel/GUIWidgets/GUIActionButtons.h"
#include "Orchid/DataModel/GUIWidgets/GUIImageParamJoystick.h"
#include "Orchid/DataModel/GUIWidgets/GUIParamMouseCoordinates.h"
#include "Orchid/DataModel/GUIWidgets/GUISysParamControls.h"
#include "Orchid/DataModel/GUIWidgets/GUISysStringEditBox.h"
#include "Orchid/DataModel/GUIWidgets/GUIXYZoomSelector.h"
#include "Orchid/DataModel/GUIWidgets/ParamScratchPad.h"
#include "Orchid/GUI/LightWidgets/BitmapLightWidget.h"
#include "Orchid/SkinEngine/UIElements/StateImages.h"
#include "Orchid/SkinEngine/UIElements/WidgetPlacement.h"
#include "tests/Orchid/SkinEngine/UIElements/ElementTestSupport.h"
#include "tests/Support/GUI/InjectedInput.h"
#include "win32/Shell.h"

#include <gmock/gmock.h>

namespace SkinUITesting {
namespace {

using namespace Orchid;
using namespace Orchid::DataModel::GUIWidgets;
using testing::HasSubstr;
using testing::Not;

// Small skins are loaded through the ElementTest fixture, and the widgets they produce are checked
// for size, logged warnings, published parameters and their reaction to injected clicks and drags.
// Tests with a table load a fresh skin for each row, so widget pointers and positions are fetched
// again after every Load. FreeSizes is the exception: it calls the two size readers directly, with
// no window. The one piece of state the tests share is g_launched, which RecordLaunch fills and
// the action button test empties before each load.
std::vector<std::string> g_launched;

// Installed as the platform's launch hook, so a click that would open an address only leaves a
// record. The address is taken from argument 1, which must be present and not null because it is
// turned into a std::string; argument 0 is ignored.
BOOL RecordLaunch(char const* const* arguments)
{
  g_launched.push_back(arguments[1]);
  return TRUE;
}

char const kInputs[] = "<MODEL><PARAM id='dsp.input0' max='10'/><PARAM id='dsp.input1' max='10'/>"
                       "<PARAM id='dsp.input2' max='10'/></MODEL>";

// Feeds the same attributes to both readers to show where they differ. They agree on what counts
// as unset, but only ReadInvisibleSize raises a negative size to zero.
TEST(FreeSizes, InvisibleAndPadSizesLeaveUnsetDimensionsToTheLayout)
{
  static const struct
  {
    char const* width;
    char const* height;
    // A width of -5 becomes 0 here, while the pad below keeps -5.
    Core::C2DSize invisible;
    // Tells an unset dimension from a real zero, since both have size 0. A missing attribute, -1
    // and text without a number such as "abc" all count as unset; "12px" is read as 12 and counts
    // as set.
    bool widthUnset, heightUnset;
    Core::C2DSize pad;
  } kCases[] = {
      {"30", nullptr, {30, 0}, false, true, {30, 0}}, {"-5", "7", {0, 7}, false, false, {-5, 7}},
      {"-1", "80", {0, 80}, true, false, {0, 80}},    {"abc", "12px", {0, 12}, true, false, {0, 12}},
      {nullptr, nullptr, {0, 0}, true, true, {0, 0}},
  };
  for (auto const& c : kCases) {
    Containers::CNamedAttributes attributes;
    // Null leaves the attribute out altogether, which is not the same as setting it to an empty
    // text.
    if (c.width)
      attributes.SetAttribute("width", c.width);
    if (c.height)
      attributes.SetAttribute("height", c.height);
    SkinEngine::SPlacement invisible, pad;
    SkinEngine::ReadInvisibleSize(attributes, invisible);
    SkinEngine::ReadFreeSize(attributes, pad);
    EXPECT_EQ(invisible.size, c.invisible) << (c.width ? c.width : "-");
    EXPECT_EQ(pad.size, c.pad) << (c.width ? c.width : "-");
    EXPECT_EQ(invisible.widthUnset, c.widthUnset);
    EXPECT_EQ(pad.widthUnset, c.widthUnset);
    EXPECT_EQ(invisible.heightUnset, c.heightUnset);
    EXPECT_EQ(pad.heightUnset, c.heightUnset);
  }
}

// One connected axis is enough to silence the warning, even if it is only y or z. The zoom
// selection has no such warning, so it stays silent without any parameter.
TEST_F(ElementTest, PadsWarnOnlyWhenNotConnectedToAnyParameter)
{
  static const struct
  {
    char const* element;
    char const* warning;  // null: none
  } kCases[] = {
      {"<XY_PARAM_PAD width='20' height='20'/>", "XY_PARAM_PAD, not connected to any parameter (x or y)"},
      {"<XY_PARAM_PAD y_param_id='dsp.input1' width='20' height='20'/>", nullptr},
      {"<XYZ_PARAM_SCRATCH_PAD width='20' height='20'/>",
       "XYZ_PARAM_SCRATCH_PAD, not connected to any parameter (x, y or z)"},
      {"<XYZ_PARAM_SCRATCH_PAD z_param_id='dsp.input2' width='20' height='20'/>", nullptr},
      {"<XYZ_IMAGE_PARAM_JOYSTICK width='20' height='20'/>",
       "XYZ_IMAGE_PARAM_JOYSTICK, not connected to any parameter (x, y or z)"},
      {"<XY_ZOOM_SELECT_PAD width='20' height='20'/>", nullptr},
  };
  for (auto const& c : kCases) {
    ASSERT_TRUE(Load(Write("pad.skin", std::string(kInputs) + c.element))) << c.element;
    // Guards the index below, and shows that the MODEL block in front adds no widget of its own.
    ASSERT_EQ(LightWidgets().size(), 1u) << c.element;
    EXPECT_EQ(LightWidgets()[0]->GetSize(), Core::C2DSize(20, 20)) << c.element;
    // The silent rows rely on LogText covering the current load only: the second row expects no
    // "not connected" right after the first row has logged one.
    if (c.warning)
      EXPECT_THAT(LogText(), HasSubstr(std::string("pad.skin, line 2: ") + c.warning)) << c.element;
    else
      EXPECT_THAT(LogText(), Not(HasSubstr("not connected"))) << c.element;
  }
}

TEST_F(ElementTest, AnXYPadSetsBothParametersFromThePointer)
{
  // A side of 101 pixels gives offsets 0 to 100, so the drag can end exactly on the last column
  // and the top row.
  ASSERT_TRUE(Load(Write("xy.skin",
                         std::string(kInputs) +
                             "<XY_PARAM_PAD id='p' x_param_id='dsp.input0' y_param_id='dsp.input1' width='101' "
                             "height='101'/>",
                         " width='120' height='120'")));
  auto* pad = dynamic_cast<CGUIParamMouseCoordinates*>(LightWidgets().at(0));
  ASSERT_NE(pad, nullptr);
  const Core::C2DPoint at = pad->GetAbsolutePosition();
  GUI::Testing::CInjectedInput mouse(Handle());
  mouse.Drag({at.x + 10, at.y + 90}, {at.x + 100, at.y + 0}, 4);
  EXPECT_NEAR(Param("dsp.input0")->GetValue(), 10.0, 0.5);
  // The drag ends at the top edge, where y must be high. The check asks only for more than half of
  // x, so about 5 out of 10.
  EXPECT_GT(Param("dsp.input1")->GetValue(), Param("dsp.input0")->GetValue() / 2);
}

TEST_F(ElementTest, ScratchPadPublishesItsPixelRangesAndTheJoystickItsAxes)
{
  // The links come after the row because they read properties that its elements publish. They also
  // count as references to those properties, which a lookup such as Param("s.x_pixel_range")
  // depends on.
  ASSERT_TRUE(
      Load(Write("scratch.skin", std::string(kInputs) +
                                     "<ROW><XYZ_PARAM_SCRATCH_PAD id='s' x_param_id='dsp.input0' x_pixel_range='120' "
                                     "y_pixel_range='-1' width='20' height='20'/>"
                                     "<XYZ_IMAGE_PARAM_JOYSTICK id='j' x_param_id='dsp.input0' y_param_id='dsp.input1' "
                                     "width='30' height='30' h_margin='3'/></ROW>"
                                     "<MODEL><PARAM id='r' max='1000'/><PARAM_LINK from='s.x_pixel_range' to='r'/>"
                                     "<PARAM id='r2' max='1000'/><PARAM_LINK from='s.y_pixel_range' to='r2'/>"
                                     "<PARAM id='e' max='1'/><PARAM_LINK from='j.x_enabled' to='e'/></MODEL>")));
  auto* pad = dynamic_cast<CParamScratchPad*>(LightWidgets().at(0));
  auto* joystick = dynamic_cast<CGUIImageParamJoystick*>(LightWidgets().at(1));
  ASSERT_NE(pad, nullptr);
  ASSERT_NE(joystick, nullptr);
  EXPECT_EQ(pad->GetPixelRangeX(), 120);
  ASSERT_NE(Param("s.x_pixel_range"), nullptr);
  EXPECT_EQ(Param("s.x_pixel_range")->GetValue(), 120.0);
  // -1 keeps the pad's own range, which the property publishes.
  EXPECT_EQ(Param("s.y_pixel_range")->GetValue(), pad->GetPixelRangeY());
  EXPECT_GT(pad->GetPixelRangeY(), 0);
  // The property works both ways: it showed 120 from the attribute, and writing 64 to it must
  // change the pad itself.
  Param("s.x_pixel_range")->SetValue(64.0);
  EXPECT_EQ(pad->GetPixelRangeX(), 64);
  // The skin names no z parameter, and an axis without one reports itself as disabled.
  EXPECT_FALSE(pad->GetZControl().IsEnabled());
  EXPECT_TRUE(pad->GetXControl().IsEnabled());

  EXPECT_EQ(joystick->GetJoystickGraphics().GetHMargin(), 3);
  EXPECT_FALSE(joystick->GetZControl().IsEnabled());
  ASSERT_NE(Param("j.x_enabled"), nullptr);
  EXPECT_EQ(Param("j.x_enabled")->GetValue(), 1.0);
  // Writing 0 to the published flag turns off an axis that is still connected to its parameter.
  Param("j.x_enabled")->SetValue(0.0);
  EXPECT_FALSE(joystick->GetXControl().IsEnabled());
}

TEST_F(ElementTest, ImagesTileAndStretchAndLeaveFreeDimensionsOnlyWhenTiled)
{
  WritePng("pic.png", 16, 8, 0x00FF00);
  static const struct
  {
    char const* element;
    // 0 draws the picture as it is, 1 repeats it and 2 stretches it. With both attributes set,
    // stretch wins.
    int mode;
    Core::C2DSize size;  // alone in a row
  } kCases[] = {
      {"<IMAGE image='pic.png'/>", 0, {16, 8}},
      {"<IMAGE image='pic.png' width='30'/>", 0, {30, 8}},
      // A free width is the layout's to give (none in a plain row); a set one is kept.
      {"<IMAGE image='pic.png' repeat='true' height='8'/>", 1, {0, 8}},
      {"<IMAGE image='pic.png' repeat='true' width='40'/>", 1, {40, 0}},
      {"<IMAGE image='pic.png' repeat='true' stretch='true' height='8'/>", 2, {0, 8}},
      {"<IMAGE image='pic.png' stretch='true' width='40' height='20'/>", 2, {40, 20}},
      {"<IMAGE/>", 0, {0, 0}},
      {"<IMAGE width='5' height='6'/>", 0, {5, 6}},
  };
  for (auto const& c : kCases) {
    ASSERT_TRUE(Load(Write("image.skin", std::string("<ROW>") + c.element + "</ROW>", " width='100' height='50'")))
        << c.element;
    auto* image = dynamic_cast<GUI::LightWidgets::CBitmapLightWidget*>(LightWidgets().at(0));
    ASSERT_NE(image, nullptr) << c.element;
    EXPECT_EQ(image->GetImageGraphics().GetMode(), c.mode) << c.element;
    EXPECT_EQ(image->GetSize(), c.size) << c.element;
    // A picture takes no mouse input, whatever its mode or size.
    EXPECT_FALSE(image->IsHitTestable()) << c.element;
  }
  // The picture is painted where the widget stands.
  ASSERT_TRUE(
      Load(Write("paint.skin", "<IMAGE image='pic.png'/>", " width='100' height='50' background_color='#000000'")));
  const Core::C2DPoint at = LightWidgets().at(0)->GetAbsolutePosition();
  // Painting happens while messages are handled, so the pixels may be read only after this.
  GUI::Testing::PumpMessages();
  // The picture is 16 by 8, so (8, 4) is its middle and shows green, while x + 20 lies past its
  // right edge and shows the black background.
  EXPECT_EQ(Pixel(at.x + 8, at.y + 4), 0x00FF00u);
  EXPECT_EQ(Pixel(at.x + 20, at.y + 4), 0x000000u);
}

// Runs each address through both kinds of button, which name the action by different attributes,
// 'action' and 'action_id'. A refused address must launch nothing and leave a line in the log.
TEST_F(ElementTest, ActionButtonsRunTheirActionAndOpenOnlyAddressesSkinsMayOpen)
{
  WriteStrip("button.png", 10, 10, {0x808080});
  PlatformSetLaunchHook(&RecordLaunch);
  static const struct
  {
    char const* url;
    bool opened;
  } kCases[] = {
      {"https://example.org/help", true},
      {"file:///etc/passwd", false},
      {"javascript:alert(1)", false},
      {"javascript:", false},
  };
  for (auto const& c : kCases) {
    for (char const* button : {"<IMAGE_ACTION_BUTTON id='b' action='open' image='button.png'/>",
                               "<INVISIBLE_ACTION_BUTTON id='b' action_id='open' width='10' height='10'/>"}) {
      g_launched.clear();
      // The address stands in single quotes inside the double-quoted attribute, yet RecordLaunch
      // must receive it without them.
      ASSERT_TRUE(Load(Write("action.skin",
                             std::string("<MODEL><FUNCTION_INVOKE_ACTION id='open' function='OpenUrl' arg_url=\"'") +
                                 c.url + "'\"/></MODEL>" + button,
                             " width='30' height='30'")))
          << button;
      // The image button gets 10 by 10 from its picture, the invisible one from its attributes, so
      // the same click offset hits both.
      EXPECT_EQ(LightWidgets().at(0)->GetSize(), Core::C2DSize(10, 10)) << button;
      const Core::C2DPoint at = LightWidgets().at(0)->GetAbsolutePosition();
      GUI::Testing::CInjectedInput mouse(Handle());
      mouse.Click(at.x + 5, at.y + 5);
      if (c.opened) {
        // Exactly one entry is expected, so a click that ran the action twice would fail too.
        EXPECT_THAT(g_launched, testing::ElementsAre(c.url)) << button;
      } else {
        EXPECT_TRUE(g_launched.empty()) << c.url;
        EXPECT_THAT(LogText(), HasSubstr(std::string("'") + c.url + "' is not opened")) << c.url;
      }
    }
  }
  // Keeps RecordLaunch from staying in place for the tests that follow.
  PlatformSetLaunchHook(nullptr);
}

// Width and height fall back separately to 100 and 20: a box with only width='70' becomes 70 by
// 20.
TEST_F(ElementTest, EditBoxesAreNativeBoxesOfTheirSizeOnTheirObjects)
{
  static const struct
  {
    char const* element;
    Core::C2DSize size;
  } kCases[] = {
      {"<TEXT_EDIT_BOX string_id='name'/>", {100, 20}},
      {"<TEXT_EDIT_BOX string_id='name' width='60' height='18' show_edges='False'/>", {60, 18}},
      {"<PARAM_TEXT_EDIT_BOX param_id='dsp.input0' value_format='.3'/>", {100, 20}},
      {"<PARAM_TEXT_EDIT_BOX param_id='dsp.input0' width='70' background_color='#FF0000'/>", {70, 20}},
  };
  for (auto const& c : kCases) {
    ASSERT_TRUE(
        Load(Write("edit.skin", std::string(kInputs) + "<MODEL><STRING id='name' default='abc'/></MODEL>" + c.element,
                   " width='200' height='60'")))
        << c.element;
    GUI::Widgets::CTextEditBoxBase* box = nullptr;
    // Native boxes are searched for among the skin's creatable widgets, not its light widgets. A
    // failed cast sets box back to null, so it is non-null after the loop only if a box was found.
    for (GUI::ICreatableWidget* widget : window->GetSkinData().GetWidgets())
      if ((box = dynamic_cast<GUI::Widgets::CTextEditBoxBase*>(widget)) != nullptr)
        break;
    ASSERT_NE(box, nullptr) << c.element;
    GUI::Testing::PumpMessages();
    EXPECT_EQ(box->GetSize(), c.size) << c.element;
    if (auto* text = dynamic_cast<CGUISysStringEditBox*>(box))
      EXPECT_STREQ(text->GetText(), "abc");
    else if (auto* param = dynamic_cast<CGUISysParamTextEditBox*>(box)) {
      // The value changes after the box was built, so this checks that the box follows its
      // parameter. Matching "2.5" as a part also accepts extra decimals from the '.3' format.
      Param("dsp.input0")->SetValue(2.5);
      GUI::Testing::PumpMessages();
      EXPECT_THAT(std::string(param->GetText()), HasSubstr("2.5")) << c.element;
    }
  }
}

}  // namespace
}  // namespace SkinUITesting
