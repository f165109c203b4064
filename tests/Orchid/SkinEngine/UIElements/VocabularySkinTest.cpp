// One skin that uses every element the GUI element table builds: it builds, paints, takes input,
// unloads and builds again (run under ASan it also finds what a handler leaks or frees twice).
// An element that gains a handler and is missing from the skin fails the test.
#include "Orchid/SkinEngine/UIElements/UIElementTable.h"
#include "tests/Orchid/SkinEngine/UIElements/ElementTestSupport.h"
#include "tests/Support/GUI/InjectedInput.h"

#include <gmock/gmock.h>

#include <filesystem>

namespace SkinUITesting {
namespace {

using namespace Orchid;
using namespace Orchid::SkinEngine;

char const kVocabulary[] =
    "<MODEL><PARAM id='dsp.input0' max='3'/><PARAM id='dsp.input1' type='boolean'/>"
    "<STRING id='name' default='abc'/>"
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
    "</ROW>"
    "<TABLE><TABLE_ROW><IMAGE image='thumb.png'/><IMAGE image='thumb.png'/></TABLE_ROW></TABLE>"
    "<ROW><FOREACH id='each' collection_id='rows'><IMAGE image='thumb.png'/></FOREACH>"
    "<COLLECTION id='more' count='2'><IMAGE image='thumb.png'/></COLLECTION></ROW>"
    "</COLUMN>"
    "<MODEL><PARAM id='w' max='10'/><PARAM_LINK from='k.value' to='w'/>"
    "<PARAM id='w2' max='1000'/><PARAM_LINK from='sp.x_pixel_range' to='w2'/></MODEL>";

TEST_F(ElementTest, ASkinOfEveryElementBuildsPaintsTakesInputUnloadsAndBuildsAgain)
{
  WriteStrip("strip.png", 10, 10, {0xFF0000, 0x00FF00, 0x0000FF, 0xFFFFFF});
  WriteStrip("bar.png", 40, 8, {0x0000FF});
  WriteStrip("thumb.png", 6, 12, {0xFFFFFF}, 255);
  const std::filesystem::path font("/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf");
  ASSERT_TRUE(std::filesystem::exists(font));
  std::filesystem::copy_file(font, folder.Path() + "/font.ttf");

  const std::string body(kVocabulary);
  CUIElementTable const& table = SkinUIElementHandlers();
  for (std::size_t i = 0; i < table.GetCount(); ++i) {
    auto const& handler = table.Get(i);
    if (handler.GetSteps() & kOpenStep) {
      const std::string name = handler.GetName();
      EXPECT_TRUE(body.find("<" + name + " ") != std::string::npos || body.find("<" + name + ">") != std::string::npos)
          << name << " is built but not in the skin";
    }
  }

  const std::string path = Write("all.skin", body, " width='400' height='200' background_color='#101010'");
  for (int load = 0; load < 2; ++load) {
    ASSERT_TRUE(Load(path)) << LogText();
    EXPECT_THAT(LogText(), testing::HasSubstr("Invalid value format. Using default."));
    EXPECT_GE(LightWidgets().size(), 19u) << "the collections' items belong to their own skin UIs";
    GUI::Testing::PumpMessages();
    SavePicture("vocabulary.png", 400, 200);
    // The knob shows its first frame; the input moves it.
    GUI::ILightWidget* knob = LightWidgets().at(0);
    const Core::C2DPoint at = knob->GetAbsolutePosition();
    EXPECT_EQ(Pixel(at.x + 5, at.y + 5), 0xFF0000u);
    GUI::Testing::CInjectedInput mouse(Handle());
    mouse.Drag({at.x + 5, at.y + 5}, {at.x + 5, at.y - 60}, 4);
    EXPECT_EQ(Param("dsp.input0")->GetValue(), 3.0);
    EXPECT_EQ(Param("w")->GetValue(), Param("k.value")->GetValue());
    GUI::Testing::PumpMessages();
    EXPECT_EQ(Pixel(at.x + 5, at.y + 5), 0xFFFFFFu);
    Param("dsp.input0")->SetValue(0.0);
    window->DestroyNativeWindow();
    EXPECT_FALSE(window->IsLoaded());
    GUI::Testing::PumpMessages();
  }
}

}  // namespace
}  // namespace SkinUITesting
