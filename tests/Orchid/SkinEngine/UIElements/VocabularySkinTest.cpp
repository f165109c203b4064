// One skin that uses every element the GUI element table builds, over the plug-in's objects as
// the editor publishes them: it builds, paints, takes input, unloads and builds again (under
// ASan this also finds what a handler leaks or frees twice). An element that gains a handler and
// is missing from the skin fails the test.
#include "Orchid/DataModel/GUIWidgets/GUIImageParamKnob.h"
#include "Orchid/SkinEngine/UIElements/UIElementTable.h"
#include "tests/Orchid/SkinEngine/UIElements/ElementSkinFixture.h"
#include "tests/Orchid/SkinEngine/UIElements/ElementTestSupport.h"
#include "tests/Support/GUI/InjectedInput.h"

#include <gmock/gmock.h>

#include <filesystem>

namespace SkinUITesting {
namespace {

using namespace Orchid;
using namespace Orchid::SkinEngine;

// The test relies on several details here. The knob 'k' has four images, matching the four colours
// written to strip.png, and 'k.value' is linked to 'w', whose range of -10 to 10 leaves the knob's
// values uncut. The menu button's '%s%n' is the one value_format in the skin and brings about the
// format warning the test waits for. The image and font names are files the test puts into its
// folder first.
char const kVocabulary[] =
    "<MODEL><STRING id='name' default='abc'/><STRING id='tip' default='Tip'/>"
    "<FUNCTION_INVOKE_ACTION id='open' function='OpenUrl' arg_url=\"'javascript:'\"/>"
    "<COLLECTION id='rows' count='2'/></MODEL>"
    "<LOAD_FONT file='font.ttf'/>"
    "<COLUMN spacing='2'>"
    "<ROW spacing='1'>"
    "<IMAGE_PARAM_KNOB id='k' param_id='dsp.input0' image='strip.png' images_count='4'/>"
    "<IMAGE_PARAM_BUTTON param_id='dsp.input0' image='strip.png' images_count='0'/>"
    "<IMAGE_PARAM_METER id='m' param_id='dsp.input0' image='strip.png' images_count='4'/>"
    "<IMAGE_PARAM_SLIDER id='s' param_id='dsp.input0' image='bar.png' thumb_image='thumb.png' "
    "orientation='horizontal'/>"
    "<IMAGE_PARAM_LINEAR_METER param_id='dsp.input0' image='bar.png' image_selected='strip.png'/>"
    "<IMAGE_PARAM_TOGGLE_SWITCH param_id='dsp.input1' image='strip.png'/>"
    "<INVISIBLE_PARAM_TOGGLE_SWITCH param_id='dsp.input1' width='6' height='6'/>"
    "<INVISIBLE_PARAM_BUTTON param_id='dsp.input0' width='6' height='6'/>"
    "<IMAGE_PARAM_MENU_BUTTON param_id='dsp.input0' image='strip.png' value_format='%s%n'/>"
    "<INVISIBLE_PARAM_MENU_BUTTON param_id='dsp.input0' width='6' height='6'/>"
    "</ROW><ROW>"
    "<XY_PARAM_PAD id='p' x_param_id='dsp.input0' y_param_id='dsp.input1' width='20' height='20'/>"
    "<XYZ_PARAM_SCRATCH_PAD id='sp' x_param_id='dsp.input0' width='20' height='20'/>"
    "<XYZ_IMAGE_PARAM_JOYSTICK id='j' x_param_id='dsp.input0' thumb_image='thumb.png' width='20' height='20'/>"
    "<XY_ZOOM_SELECT_PAD x_param_id='dsp.input0' width='20' height='20'/>"
    "<LAYER_STACK><IMAGE image='bar.png' repeat='true' width='30'/>"
    "<IMAGE_ACTION_BUTTON id='b' action='open' image='strip.png'/></LAYER_STACK>"
    "<CELL><INVISIBLE_ACTION_BUTTON action_id='open' width='8' height='8'/></CELL>"
    "<TEXT_EDIT_BOX string_id='name' width='40'/>"
    "<PARAM_TEXT_EDIT_BOX param_id='dsp.input0' width='40'/>"
    "</ROW><ROW spacing='2'>"
    "<LAYER_STACK><CURVE_GRID curve_id='dsp.output_curve0' width='60' height='40'/>"
    "<CURVE_GRAPH curve_id='dsp.output_curve0' color='#FF4040' width='60' height='40'/></LAYER_STACK>"
    "<XY_CURVES_GRAPH x_curve_id='dsp.output_curve0' y_curve_id='dsp.output_curve1' width='40' height='40'/>"
    "<SURFACE_COLORMAP_2DPLOT surface_id='dsp.output_surface0' width='40' height='40'/>"
    "<COLOR_SCALE param_info_id='dsp.input0.info' width='40' height='10'/>"
    "<RULER param_info_id='dsp.input0.info' positions_count='5' width='60'/>"
    "<GRID x_param_info_id='dsp.input0.info' width='30' height='20'/>"
    "<CURVE_XSCALE curve_id='dsp.output_curve0' width='60' height='14'/>"
    "<CURVE_YSCALE curve_id='dsp.output_curve0' width='24' height='40'/>"
    "<IMAGE_GROUP_BOX image_center='bar.png' width='30' height='30'/>"
    "</ROW><ROW spacing='2'>"
    "<TEXT value='Halyard' text_color='#FFFF80'><TOOLTIP string_id='tip'/></TEXT>"
    "<TEXT_FIELD string_id='name' width='40' height='16'/>"
    "<PARAM_TEXT param_id='dsp.input1' content='{value}'><PARAM_TOOLTIP param_id='dsp.input2'/></PARAM_TEXT>"
    "<PARAM_TEXT_CONTROL param_id='dsp.input2'/>"
    "<VIEW_3D width='60' height='40'>"
    "<GRID_3D x_param_info_id='dsp.input0.info' y_param_info_id='dsp.input1.info' "
    "z_param_info_id='dsp.input2.info'/>"
    "<COLOR_SURFACE_3D surface_id='dsp.output_surface0'/>"
    "<XY_CURVES_3D x_curve_id='dsp.output_curve0' y_curve_id='dsp.output_curve1'/></VIEW_3D>"
    "</ROW>"
    "<TABLE><TABLE_ROW><IMAGE image='thumb.png'/><IMAGE image='thumb.png'/></TABLE_ROW></TABLE>"
    "<ROW><FOREACH id='each' collection_id='rows'><IMAGE image='thumb.png'/></FOREACH>"
    "<COLLECTION id='more' count='2'><IMAGE image='thumb.png'/></COLLECTION></ROW>"
    "</COLUMN>"
    "<MODEL><PARAM id='w' min='-10' max='10'/><PARAM_LINK from='k.value' to='w'/>"
    "<PARAM id='w2' max='1000'/><PARAM_LINK from='sp.x_pixel_range' to='w2'/></MODEL>";

// Prepares the files the skin names, compares the skin with the element table, and then runs two
// rounds of build, paint, drag and unload on the same window.
TEST_F(ElementSkinTest, ASkinOfEveryElementBuildsPaintsTakesInputUnloadsAndBuildsAgain)
{
  // Four frames of 10 by 10 pixels, from red to white. The distinct colours let a single pixel
  // tell which frame the knob shows. The files must be there before the build that loads them.
  ASSERT_TRUE(WriteStripPng(folder.Path() + "/strip.png", 10, 10, {0xFF0000, 0x00FF00, 0x0000FF, 0xFFFFFF}));
  ASSERT_TRUE(WriteStripPng(folder.Path() + "/bar.png", 40, 8, {0x0000FF}));
  ASSERT_TRUE(WriteStripPng(folder.Path() + "/thumb.png", 6, 12, {0xFFFFFF}, 255));
  const std::filesystem::path font("/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf");
  // The test needs this system font; on a machine without it the test fails instead of being
  // skipped.
  ASSERT_TRUE(std::filesystem::exists(font));
  // The copy takes the name that LOAD_FONT asks for. copy_file throws if the target exists, so the
  // folder must not hold a font.ttf yet.
  std::filesystem::copy_file(font, folder.Path() + "/font.ttf");

  const std::string body(kVocabulary);
  CUIElementTable const& table = SkinUIElementHandlers();
  for (std::size_t i = 0; i < table.GetCount(); ++i) {
    const std::string name = table.Get(i).GetName();
    // The name must be followed by a space or '>', so that '<GRID_3D' does not count as GRID, nor
    // '<TABLE_ROW' as TABLE. An element written only as '<NAME/>' would not be recognised. As an
    // EXPECT in a loop this lists each missing element in one run.
    EXPECT_TRUE(body.find("<" + name + " ") != std::string::npos || body.find("<" + name + ">") != std::string::npos)
        << name << " is not in the skin";
  }

  for (int load = 0; load < 2; ++load) {
    ASSERT_TRUE(Build(body, " width='500' height='260' background_color='#101010'")) << "load " << load;
    EXPECT_THAT(LastReport(), testing::HasSubstr("Invalid value format. Using default."));
    GUI::Testing::PumpMessages();
    // Nothing is compared with this picture; the checks read pixels from the window itself.
    SaveWindowPicture(SkinHandle(), "vocabulary.png", 500, 260);
    // The knob shows its first frame; a drag moves its parameter, the link follows.
    auto* knob = First<DataModel::GUIWidgets::CGUIImageParamKnob>();
    // The knob belongs to this round's load, so both it and its position are fetched again each
    // time.
    ASSERT_NE(knob, nullptr);
    const Core::C2DPoint at = knob->GetAbsolutePosition();
    // The drag of the first round leaves the input at 10, so the second round needs this to start
    // from the low end again. The messages that follow repaint the knob before its pixel is read.
    inputs[0].SetValue(-10.0);
    GUI::Testing::PumpMessages();
    // The offset of 5 is the middle of a 10 by 10 frame, away from its edges. At the lowest value
    // the red first frame must show.
    EXPECT_EQ(Pixel(at.x + 5, at.y + 5), 0xFF0000u);
    GUI::Testing::CInjectedInput mouse(SkinHandle());
    // The pointer goes up by 85 pixels in 4 steps, far enough to reach the top of the range, so
    // the value can be compared exactly with 10.
    mouse.Drag({at.x + 5, at.y + 5}, {at.x + 5, at.y - 80}, 4);
    EXPECT_EQ(inputs[0].GetValue(), 10.0);
    // With the drag over, the parameter must have been let go; a capture left behind would mean
    // the gesture never ended.
    EXPECT_FALSE(inputs[0].IsCaptured());
    ASSERT_NE(Param("w"), nullptr);
    // 'w' is compared with the knob's published value, not with a fixed number, so this tests the
    // link alone.
    EXPECT_EQ(Param("w")->GetValue(), Param("k.value")->GetValue());
    GUI::Testing::PumpMessages();
    // At the top of the range the last of the four frames shows, which is white.
    EXPECT_EQ(Pixel(at.x + 5, at.y + 5), 0xFFFFFFu);
    window->DestroyNativeWindow();
    EXPECT_FALSE(window->IsLoaded());
    EXPECT_TRUE(window->GetSkinData().GetWidgets().empty());
    // Messages still queued for the destroyed window are handled now, with the widgets gone, so
    // that late work on them shows up in this round and not in the next.
    GUI::Testing::PumpMessages();
  }
}

}  // namespace
}  // namespace SkinUITesting
