// The skin's element handler through a skin window: which names the pre-parse collects, unknown
// elements, the order widgets are opened in, inherited fonts and colours, binding messages, and
// the files a skin may read.
#include "Orchid/SkinEngine/Model/SkinModelLookups.h"
#include "Orchid/SkinEngine/UIElements/SkinFiles.h"
#include "Orchid/SkinEngine/UIElements/UIElementHandler.h"
#include "tests/Orchid/Graphics/ImageFixtures.h"
#include "tests/Orchid/SkinEngine/UIElements/SkinWindowFixture.h"
#include "win32/GdiText.h"

#include <gmock/gmock.h>

#include <cstdint>
#include <filesystem>
#include <map>
#include <memory>
#include <fstream>
#include <string>
#include <vector>

namespace SkinUITesting {
namespace {

using namespace Orchid;
using namespace Orchid::SkinEngine;
using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::Not;

// ---- pre-parse

TEST_F(SkinWindowTest, PreParseCollectsExactlyTheNamesTheSkinRefersTo)
{
  // Names listed as exposed must be collected from the body; names listed as absent guard against
  // collecting too much, such as an element's own id.
  struct Row
  {
    char const* body;
    std::vector<char const*> exposed;
    std::vector<char const*> absent;
  };
  // In the VIEW_3D rows the names are derived: id 'v' gives v.transform.tx to v.transform.rz, six
  // in all, while 'v' itself is not exposed. The switch must read exactly 'true'; 'True' collects
  // nothing. The IMAGE, COLUMN and LOAD_FONT row shows that a param_id counts only on elements
  // that refer to parameters.
  Row const rows[] = {
      {"<IMAGE_PARAM_KNOB id='k' param_id='gain'/>", {"gain"}, {"k", "k.pushed"}},
      {"<PARAM_TEXT param_id='k.pushed'/>", {"k.pushed"}, {}},
      {"<TEXT string_id='title'/><TOOLTIP string_id='tip'/>", {"title", "tip"}, {}},
      {"<XY_ZOOM_SELECT_PAD x_param_id='a' y_zoom_param_id='b' y_offset_param_id='c'/>", {"a", "b", "c"}, {}},
      {"<GRID x_param_info_id='f.info' z_param_info_id='g.info'/>", {"f.info", "g.info"}, {}},
      {"<XY_CURVES_3D x_curve_id='cx' y_curve_id='cy'/><CURVE_GRID curve_id='cg'/>", {"cx", "cy", "cg"}, {}},
      {"<IMAGE_ACTION_BUTTON action_id='one' action='two'/>", {"one", "two"}, {}},
      {"<VIEW_3D id='v' persistent_viewpoint='true'/>",
       {"v.transform.tx", "v.transform.ty", "v.transform.tz", "v.transform.rx", "v.transform.ry", "v.transform.rz"},
       {"v"}},
      {"<VIEW_3D id='v' persistent_viewpoint='True'/>", {}, {"v.transform.tx"}},
      {"<IMAGE param_id='x'/><COLUMN param_id='y'/><LOAD_FONT param_id='z'/>", {}, {"x", "y", "z"}},
      {"<ROW><COLUMN><CURVE_GRAPH curve_id='deep'/></COLUMN></ROW>", {"deep"}, {}},
      {"<MODEL><PARAM_LINK from='src' to='dst'/></MODEL>", {"src", "dst"}, {}},
      {"<TEST_PARAM param_id='own'/>", {"own"}, {}},
  };
  for (Row const& row : rows) {
    SCOPED_TRACE(row.body);
    // Names must not carry over between rows: v.transform.tx is expected after the first VIEW_3D
    // row and must be absent after the second.
    Reset();
    // Only the pre-parse runs here. No window is created, so the exposure reflects what the
    // references alone ask for.
    ISkinModelExposure* exposure = window->PreParseSkinFile(Write("pre.skin", row.body).c_str());
    ASSERT_NE(exposure, nullptr);
    for (char const* name : row.exposed)
      EXPECT_TRUE(exposure->IsNameExposed(name)) << name;
    for (char const* name : row.absent)
      EXPECT_FALSE(exposure->IsNameExposed(name)) << name;
  }
}

TEST_F(SkinWindowTest, ParsingTwiceWithoutAPreParsePreParsesEachTime)
{
  // The last argument supplies attributes for the root element. Information has to be shown, since
  // the two progress messages looked for below are of that kind.
  const std::string path = Write("twice.skin", "<TEST_NATIVE name='n'/>", " show_info='true'");
  window->SetSkinFilePath(path.c_str());
  // PreParseSkinFile is not called in this test, so Create has to run the pre-parse itself. The
  // second turn shows that the result of the first load is not taken as still valid.
  for (int load = 0; load < 2; ++load) {
    MarkReports();
    window->DestroyNativeWindow();
    ASSERT_TRUE(window->Create(host.GetWidget()));
    const std::string report = LastReport();
    EXPECT_THAT(report, HasSubstr("Pre-Parsing the model...")) << load;
    EXPECT_THAT(report, HasSubstr("Parsing the skin...")) << load;
  }
}

// ---- the main pass

TEST_F(SkinWindowTest, AnUnknownElementIsSkippedOnceAndItsContentBuiltInItsPlace)
{
  MarkReports();
  // The unknown element adds no journal entry, but the widget inside it is built as if it stood
  // directly in the skin.
  ASSERT_TRUE(
      Load(Write("unknown.skin", "<FANCY_THING><TEST_NATIVE name='inside'/></FANCY_THING>", " show_info='true'")));
  EXPECT_THAT(Journal(), ElementsAre("TEST_NATIVE inside"));
  const std::string report = LastReport();
  const std::string skip = "Skipping 'FANCY_THING': unknown tag";
  // Has to stop the test on failure: npos + 1 wraps to 0, so the search below would start from the
  // beginning and prove nothing.
  ASSERT_NE(report.find(skip), std::string::npos) << report;
  // Starting one character past the first hit finds only a second occurrence.
  EXPECT_EQ(report.find(skip, report.find(skip) + 1), std::string::npos) << "said once in the main pass";
}

// A file cut off inside its elements fails; what it left pushed and queued is dropped, and the
// next skin builds from empty stacks.
TEST_F(SkinWindowTest, AFileThatStopsHalfwayLeavesNothingForTheNextBuild)
{
  // Written with MakeFile because the text must end early: SKIN, ROW and COLUMN are still open
  // when the file stops. By then a font of height 30 and layout cells have been pushed and a
  // widget has been queued.
  folder.MakeFile("cut.skin", "<SKIN light_mode='false'><ROW><COLUMN font_size='30'><TEST_NATIVE name='lost'/>");
  EXPECT_FALSE(Load(folder.Path() + "/cut.skin"));
  EXPECT_TRUE(Journal().empty()) << "nothing of the cut file was opened";
  // The failed load must have emptied the queue and the cell stack by itself, since no reset is
  // called between it and these checks.
  EXPECT_EQ(window->GetFactory().GetHandler().GetOpenWidgetCount(), 0u);
  EXPECT_EQ(window->GetFactory().GetHandler().GetParentCellDepth(), 0u);

  // TEST_FONT reports the font and colour it inherits. Had the cut file's COLUMN stayed on the
  // stack, the height here would be 30 instead of the default.
  ASSERT_TRUE(Load(Write("whole.skin", "<TEST_FONT/><TEST_NATIVE name='kept'/>", " light_mode='false'")));
  const CHandlerState defaults;
  char font[64];
  // The expected entry is height, width, weight and colour. Height and width come from a default
  // state, so they follow the machine's GUI font.
  std::snprintf(font, sizeof font, "TEST_FONT %d %d 400 000000", defaults.font.GetHeight(), defaults.font.GetWidth());
  EXPECT_THAT(Journal(), ElementsAre(font, "TEST_NATIVE kept"));
}

TEST_F(SkinWindowTest, WidgetWindowsOpenInDocumentOrderParentsFirst)
{
  // The nested pair checks that a parent opens before its children, and 'b' that a layout element
  // in between neither changes the order nor adds an entry of its own.
  ASSERT_TRUE(
      Load(Write("order.skin", "<TEST_NATIVE name='a'><TEST_NATIVE name='a1'/><TEST_NATIVE name='a2'/></TEST_NATIVE>"
                               "<COLUMN><TEST_NATIVE name='b'/></COLUMN><TEST_NATIVE name='c'/>")));
  EXPECT_THAT(Journal(),
              ElementsAre("TEST_NATIVE a", "TEST_NATIVE a1", "TEST_NATIVE a2", "TEST_NATIVE b", "TEST_NATIVE c"));
}

// Each sibling window is placed above the one of the element closed before it: the last in the
// document is on top.
TEST_F(SkinWindowTest, SiblingWindowsAreStackedInDocumentOrder)
{
  ASSERT_TRUE(Load(Write("stack.skin",
                         "<TEST_NATIVE name='a'><TEST_NATIVE name='a1'/><TEST_NATIVE name='a2'/></TEST_NATIVE>"
                         "<TEST_NATIVE name='b'/><COLUMN><TEST_NATIVE name='c'/></COLUMN>",
                         " light_mode='false'")));
  std::map<HWND, std::string> names;
  // Names are matched to widgets by index, which relies on GetWidgets listing them in document
  // order.
  char const* const order[] = {"a", "a1", "a2", "b", "c"};
  auto const& widgets = window->GetSkinData().GetWidgets();
  // Stops the test before the loop could read past the five names in the array.
  ASSERT_EQ(widgets.size(), 5u);
  for (std::size_t i = 0; i < widgets.size(); ++i)
    names[widgets[i]->GetHandle()] = order[i];
  // GW_CHILD gives the topmost child and GW_HWNDNEXT the one below it, so the result runs from top
  // to bottom. A child window that is not one of the skin's widgets appears as "?" and fails the
  // comparison.
  auto stacking = [&names](HWND parent) {
    std::vector<std::string> top_down;
    for (HWND child = GetWindow(parent, GW_CHILD); child; child = GetWindow(child, GW_HWNDNEXT))
      top_down.push_back(names.count(child) ? names[child] : "?");
    return top_down;
  };
  // Top-down order is the reverse of document order. 'c' is listed beside 'a' and 'b' because
  // COLUMN only lays out and has no window of its own.
  EXPECT_THAT(stacking(window->GetHandle()), ElementsAre("c", "b", "a"));
  // The first widget is 'a', so the same rule is checked one level down, among its children.
  EXPECT_THAT(stacking(widgets[0]->GetHandle()), ElementsAre("a2", "a1"));
}

// An element whose widget another module builds only has its references collected: the main
// pass skips it as unknown and builds what it holds.
TEST_F(SkinWindowTest, AnElementThatOnlyCollectsReferencesIsSkippedWhenTheSkinIsBuilt)
{
  // A local table that the handler is given by address, so it must stay alive until the handler is
  // pointed at another table at the end of the test.
  CUIElementTable extra;
  extra.Add<CReferenceCollector>("TEST_COLLECTOR", std::initializer_list<char const*>{"param_id", "x_param_id"});
  CGUISkinWindow& w = *window;
  w.GetFactory().GetHandler().SetExtraElements(&extra);
  const std::string path = Write("collect.skin",
                                 "<MODEL><PARAM id='gain'/></MODEL>"
                                 "<TEST_COLLECTOR param_id='gain' x_param_id='k.pushed'><ROW/></TEST_COLLECTOR>",
                                 " show_info='true'");
  // The collector takes part in this pass: both of its listed attributes are gathered, although no
  // widget will be built for the element.
  ISkinModelExposure* exposure = w.PreParseSkinFile(path.c_str());
  ASSERT_NE(exposure, nullptr);
  EXPECT_TRUE(exposure->IsNameExposed("gain"));
  EXPECT_TRUE(exposure->IsNameExposed("k.pushed"));
  // Set after the pre-parse, so the report examined below concerns the building of the skin.
  MarkReports();
  w.SetSkinFilePath(path.c_str());
  ASSERT_TRUE(w.Create(host.GetWidget()));
  EXPECT_THAT(LastReport(), HasSubstr("Skipping 'TEST_COLLECTOR': unknown tag"));
  // The ROW inside the skipped element is still handled as a known element, so skipping does not
  // extend to the content.
  EXPECT_THAT(LastReport(), ::testing::Not(HasSubstr("Skipping 'ROW'")));
  // The skin is taken down first, then the usual test elements are put back in place of the local
  // table before it is destroyed.
  w.DestroyNativeWindow();
  w.GetFactory().GetHandler().SetExtraElements(&TestElements());
}

TEST_F(SkinWindowTest, ElementsInheritTheFontAndTextColourOfTheirEnclosingElements)
{
  const CHandlerState defaults;
  // Sizes build on the enclosing 20: '+2' gives 22, '-40' would give -20 and stops at 0, and
  // '150%' gives 30. Colours print with blue first, so '#FF8000' reads 0080FF and '#123456' reads
  // 563412. '80FF00' lacks the '#', is not taken, and leaves the inherited colour.
  ASSERT_TRUE(Load(Write("fonts.skin", "<COLUMN font_size='20' text_color='#FF8000'>"
                                       "<TEST_FONT/>"
                                       "<ROW font_size='+2'><TEST_FONT font_weight='bold'/></ROW>"
                                       "<ROW font_size='-40' text_color='80FF00'><TEST_FONT/></ROW>"
                                       "<TEST_FONT font_size='150%' text_color='#123456'/>"
                                       "</COLUMN><TEST_FONT/>")));
  // The last TEST_FONT stands after the COLUMN has closed, so it must be back at the skin's
  // defaults, including the font width, which is 0 wherever a size was set.
  char skinLevel[64];
  std::snprintf(skinLevel, sizeof skinLevel, "TEST_FONT %d %d 400 000000", defaults.font.GetHeight(),
                defaults.font.GetWidth());
  EXPECT_THAT(Journal(), ElementsAre("TEST_FONT 20 0 400 0080FF", "TEST_FONT 22 0 700 0080FF",
                                     "TEST_FONT 0 0 400 0080FF", "TEST_FONT 30 0 400 563412", skinLevel));
}

TEST_F(SkinWindowTest, BindingFailuresNameTheIdentifierAndTheElementsLineAndFailTheLoad)
{
  MarkReports();
  const std::string path = Write("bindings.skin", "<MODEL><PARAM id='gain' max='10'/><STRING id='title'/></MODEL>\n"
                                                  "<TEST_PARAM param_id='gain'/>\n"
                                                  "<TEST_PARAM param_id='ghost'/>\n"
                                                  "<TEST_PARAM param_id='title'/>\n"
                                                  "<TEST_PARAM/>");
  EXPECT_FALSE(Load(path));
  // The whole text is compared: one load reports the three failures together, each with its own
  // reason, and the fatal line comes only after them.
  EXPECT_EQ(LastReport(),
            "There were errors while parsing the skin:"
            "\n- error: bindings.skin, line 4: TEST_PARAM, param_id: ghost: Unknown identifier (object does not exist)."
            "\n- error: bindings.skin, line 5: TEST_PARAM, param_id: title: Unknown parameter identifier (wrong object "
            "type)."
            "\n- error: bindings.skin, line 6: TEST_PARAM, param_id: no identifier given (the attribute is empty or "
            "missing)."
            "\n- error: Fatal error: skin parsing failed");
}

TEST_F(SkinWindowTest, ATableRowOutsideATableIsAnError)
{
  MarkReports();
  // Two rows are tried in one skin. The one in the COLUMN gives the error; the one in the TABLE
  // must add none, so exactly one message precedes the fatal line.
  EXPECT_FALSE(Load(Write("row.skin", "<COLUMN><TABLE_ROW/></COLUMN><TABLE><TABLE_ROW height='30%'/></TABLE>")));
  EXPECT_EQ(LastReport(), "There were errors while parsing the skin:"
                          "\n- error: row.skin, line 2: Cannot TABLE_ROW element outside a TABLE element."
                          "\n- error: Fatal error: skin parsing failed");
}

// Bad attributes: an error fails the load, a warning does not; the report says which.
TEST_F(SkinWindowTest, BadAttributesGiveTheirMessages)
{
  // These files exist but hold plain text, so the failures below come from their content and not
  // from a missing file.
  folder.MakeFile("notafont.ttf", "plain text");
  folder.MakeFile("notacursor.cur", "plain text");
  const std::string root = folder.Path();
  struct Row
  {
    std::string body;
    bool loads;
    std::string report;
  };
  // A font that cannot be loaded is an error and fails the load. A bad cursor only warns, since
  // the default cursor can stand in for it, and the report then ends with a success line.
  Row const rows[] = {
      {"<LOAD_FONT/>", false,
       "There were errors while parsing the skin:\n- error: bad.skin, line 2: Cannot load font. \"file\" attribute "
       "missing."
       "\n- error: Fatal error: skin parsing failed"},
      {"<LOAD_FONT file='notafont.ttf'/>", false,
       "There were errors while parsing the skin:\n- error: bad.skin, line 2: Could not load font " + root +
           "/notafont.ttf\n- error: Fatal error: skin parsing failed"},
      {"<TEST_BOX cursor='notacursor.cur'/>", true,
       "There were warnings while parsing the skin:\n- warning: bad.skin, line 2: '" + root +
           "/notacursor.cur': could not load cursor. Using default cursor instead.\n- Skin parsing successful"},
      {"<TEST_NATIVE cursor='system::Hand'/>", true,
       "There were warnings while parsing the skin:\n- warning: bad.skin, line 2: 'Hand': unknown system cursor. "
       "Using default cursor instead.\n- Skin parsing successful"},
  };
  for (Row const& row : rows) {
    SCOPED_TRACE(row.body);
    Reset();
    MarkReports();
    EXPECT_EQ(Load(Write("bad.skin", row.body)), row.loads);
    EXPECT_EQ(LastReport(), row.report);
  }
}

// What a skin's author should hear of: an element nobody knows, an attribute its element does not
// read and an image that is not there are information; a skin that hides its warnings and
// information keeps them hidden unless the window reports in full.
TEST_F(SkinWindowTest, AFullReportShowsWarningsAndInformationWhateverTheSkinSays)
{
  const std::string path = Write("quiet.skin",
                                 "<BOGUS/>\n<TEST_BOX colour='#FF0000'/>\n<IMAGE image='missing.png'/>\n"
                                 "<TEST_NATIVE cursor='system::Hand'/>",
                                 " show_warnings='false' show_info='false'");
  MarkReports();
  ASSERT_TRUE(Load(path));
  EXPECT_EQ(LastReport(), "") << "as the skin asks";

  // Overrides the root's show_warnings and show_info settings. The same file is loaded again, so
  // any difference in the report is due to this switch.
  window->SetFullReport(true);
  MarkReports();
  ASSERT_TRUE(Load(path));
  const std::string report = LastReport();
  // The two warnings must come first and in line order. The information after them is searched for
  // piece by piece, so its order and other entries are left open.
  EXPECT_THAT(report, testing::StartsWith("There were warnings while parsing the skin:"
                                          "\n- warning: quiet.skin, line 2: Skipping 'BOGUS': unknown tag"
                                          "\n- warning: quiet.skin, line 5: 'Hand': unknown system cursor. Using "
                                          "default cursor instead."));
  EXPECT_THAT(report, HasSubstr("\n- info: quiet.skin, line 3: TEST_BOX: 'colour' is not an attribute of this element, "
                                "ignored."));
  EXPECT_THAT(report, HasSubstr("\n- info: quiet.skin, line 4: '" + folder.Path() +
                                "/missing.png': the image could not be read."));
  EXPECT_THAT(report, Not(HasSubstr("'id' is not"))) << "read attributes are not listed";

  // Loading once more with the switch off shows that the full report is not remembered and that
  // the skin's own settings count again.
  window->SetFullReport(false);
  MarkReports();
  ASSERT_TRUE(Load(path));
  EXPECT_EQ(LastReport(), "");
}

// ---- files a skin may read

class SkinFilesTest : public SkinWindowTest
{
protected:
  // Lays out one copy of the font in the skin's folder tree, one in a sibling folder and one
  // directly beside the skin's folder, plus a link that lies inside but leads outside.
  SkinFilesTest()
  {
    font = std::filesystem::path("/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf");
    folder.MakeFolder("skin");
    folder.MakeFolder("skin/fonts");
    folder.MakeFolder("elsewhere");
    Copy("skin/fonts/Inside.ttf");
    Copy("elsewhere/Outside.ttf");
    Copy("Beside.ttf");
    // The target is relative to the link's own folder: from skin/fonts, two steps up reach the
    // root and then elsewhere/Outside.ttf.
    folder.MakeLink("../../elsewhere/Outside.ttf", "skin/fonts/Link.ttf");
  }
  void Copy(std::string const& relative)
  {
    std::filesystem::copy_file(font, folder.Path() + "/" + relative, std::filesystem::copy_options::overwrite_existing);
  }
  // The skin file lies in the skin folder, so relative paths in the body start there:
  // '../Beside.ttf' is the copy in the root.
  std::string SkinFile(std::string const& body) { return Write("skin/main.skin", body); }

  std::filesystem::path font;
};

TEST_F(SkinFilesTest, FontFilesOutsideTheSkinsFoldersAreRefusedWithTheirPath)
{
  if (!std::filesystem::exists(font))
    GTEST_SKIP() << "no DejaVu font on this machine";
  struct Row
  {
    std::string file;
    bool accepted;
    std::string refused;  // what the message says of the path
  };
  std::string const root = folder.Path();
  std::string const outside = "': the file lies outside the skin's folders";
  // The path is resolved before it is judged and reported: 'fonts/../../elsewhere/Outside.ttf'
  // climbs from skin/fonts to the root and is named as root/elsewhere/Outside.ttf. The link's own
  // path lies inside the skin's folder, but its target decides, and the message names both.
  Row const rows[] = {
      {"fonts/Inside.ttf", true, ""},
      {"../Beside.ttf", false, root + "/Beside.ttf" + outside + "."},
      {root + "/elsewhere/Outside.ttf", false, root + "/elsewhere/Outside.ttf" + outside + "."},
      {"fonts/Link.ttf", false,
       root + "/skin/fonts/Link.ttf" + outside + " (it leads to '" + root + "/elsewhere/Outside.ttf')."},
      {"fonts/../../elsewhere/Outside.ttf", false, root + "/elsewhere/Outside.ttf" + outside + "."},
  };
  for (Row const& row : rows) {
    SCOPED_TRACE(row.file);
    Reset();
    MarkReports();
    const bool loaded = Load(SkinFile("<LOAD_FONT file='" + row.file + "'/>"));
    EXPECT_EQ(loaded, row.accepted);
    if (!row.accepted) {
      // The quote opened here is closed by the text in row.refused, which begins with the path.
      EXPECT_EQ(LastReport(), "There were errors while parsing the skin:\n- error: main.skin, line 2: '" + row.refused +
                                  "\n- error: Fatal error: skin parsing failed");
    }
  }
  // A folder the plug-in allows (its data folder, the user's skins) is readable too.
  AddSkinFileFolder((root + "/elsewhere").c_str());
  // The same font was refused by the rows above; only the added folder makes the difference.
  Reset();
  EXPECT_TRUE(Load(SkinFile("<LOAD_FONT file='../elsewhere/Outside.ttf'/>")));
  // The list of folders is not held by the window, so the entry is taken out again; otherwise
  // later tests would find this folder readable.
  RemoveSkinFileFolder((root + "/elsewhere").c_str());
}

TEST_F(SkinFilesTest, APrivateFontStaysWhileAnySkinUsingItIsLoaded)
{
  if (!std::filesystem::exists(font))
    GTEST_SKIP() << "no DejaVu font on this machine";
  const std::string file = folder.Path() + "/skin/fonts/Inside.ttf";
  // The font is named twice on purpose: the count goes up per element, not per file or per skin.
  const std::string skin = SkinFile("<LOAD_FONT file='fonts/Inside.ttf'/><LOAD_FONT file='fonts/Inside.ttf'/>");
  auto second = std::make_unique<CGUISkinWindow>();
  ASSERT_TRUE(Load(skin));
  EXPECT_EQ(PlatformGetPrivateFontCount(file.c_str()), 2) << "one count per LOAD_FONT";
  // The second window is not the fixture's, so the steps are made by hand: pre-parse, set the
  // path, create.
  ASSERT_NE(second->PreParseSkinFile(skin.c_str()), nullptr);
  second->SetSkinFilePath(skin.c_str());
  ASSERT_TRUE(second->Create(host.GetWidget()));
  // Two elements in each of two skins give 4. Unloading the first skin takes away its own two and
  // leaves 2.
  EXPECT_EQ(PlatformGetPrivateFontCount(file.c_str()), 4);

  window->DestroyNativeWindow();  // the first skin unloads: the second still has its font
  EXPECT_EQ(PlatformGetPrivateFontCount(file.c_str()), 2);
  // Destroying the window object must also release its fonts; the native window is not closed
  // separately first. Only at 0 is the font gone.
  second.reset();
  EXPECT_EQ(PlatformGetPrivateFontCount(file.c_str()), 0);
}

// A 16 x 16 cursor of one bit per pixel, hot spot at its centre.
std::string CursorFileBytes()
{
  // The parts add up to 198 bytes: 6 for the header, 16 for the entry, 40 for the bitmap header, 8
  // for two palette colours and 64 for each mask. A mask row of 16 pixels needs 2 bytes but is
  // padded to 4. Bytes not written below stay zero, so both masks are empty.
  std::string data(6 + 16 + 40 + 8 + 16 * 4 + 16 * 4, '\0');
  // Writes the value with its lowest byte first: put(14, 176, 4) stores B0 00 00 00.
  auto put = [&data](std::size_t at, std::uint32_t value, int bytes) {
    for (int i = 0; i < bytes; ++i)
      data[at + static_cast<std::size_t>(i)] = static_cast<char>((value >> (8 * i)) & 0xFF);
  };
  put(2, 2, 2);  // a cursor
  put(4, 1, 2);  // one image
  put(6, 16, 1);
  put(7, 16, 1);
  // The hot spot at 8, 8, half of the 16 pixels each way.
  put(10, 8, 2);
  put(12, 8, 2);
  // Size of the image data, 176 bytes: everything after the header and the directory entry. It has
  // to change together with the buffer size above.
  put(14, 40 + 8 + 16 * 4 + 16 * 4, 4);
  // Offset of the image data, 6 + 16 = 22; the fields written from here on start at that position.
  put(18, 22, 4);
  put(22, 40, 4);
  put(26, 16, 4);
  // Twice the height of 16, because the two masks are stacked in one bitmap.
  put(30, 32, 4);  // XOR and AND masks
  put(34, 1, 2);
  put(36, 1, 2);
  // The palette starts at 22 + 40 = 62. Its first colour stays zero, which is black, so only the
  // second entry, 4 bytes on, is written.
  put(62 + 4, 0x00FFFFFF, 4);  // palette: black, white
  return data;
}

// Every file attribute takes an absolute path as it stands: inside the skin's folders it is
// read, outside it is refused with the same message, once an element, an error except for a
// cursor, whose failure is a warning that leaves the default cursor.
TEST_F(SkinFilesTest, AbsolutePathsAreJudgedByTheFolderTheyLieIn)
{
  if (!std::filesystem::exists(font))
    GTEST_SKIP() << "no DejaVu font on this machine";
  GraphicsTest::PngPicture picture;
  picture.width = 6;
  picture.height = 4;
  picture.colourType = 2;
  // Three bytes for each of the 6 x 4 pixels, 72 in all, to match the colour type without alpha.
  picture.pixels.assign(6 * 4 * 3, 0x80);
  ASSERT_TRUE(GraphicsTest::WriteTestPng(folder.Path() + "/skin/img.png", picture));
  // The same picture and the same cursor go into both folders, so a refusal can only be due to
  // where the file lies.
  ASSERT_TRUE(GraphicsTest::WriteTestPng(folder.Path() + "/elsewhere/img.png", picture));
  folder.MakeFile("skin/hand.cur", CursorFileBytes());
  folder.MakeFile("elsewhere/hand.cur", CursorFileBytes());
  std::string const root = folder.Path();
  std::string const outside = "': the file lies outside the skin's folders.";
  std::string const error = "There were errors while parsing the skin:\n- error: main.skin, line 2: '";
  std::string const warning = "There were warnings while parsing the skin:\n- warning: main.skin, line 2: '";
  std::string const loaded = "\n- Skin parsing successful";
  struct Row
  {
    std::string body;
    bool loads;
    std::string report;  // "" when none
  };
  // The endings differ by element: a refused image fails the load with its single message, a
  // refused font adds the fatal line, and a refused cursor ends with the success line. The path
  // with './fonts/..' stays within the skin's folder once resolved, so it is read.
  Row const rows[] = {
      {"<IMAGE image='" + root + "/skin/img.png'/>", true, ""},
      {"<IMAGE image='" + root + "/skin/./fonts/../img.png'/>", true, ""},
      {"<TEST_BOX cursor='" + root + "/skin/hand.cur'/>", true, ""},
      {"<LOAD_FONT file='" + root + "/skin/fonts/Inside.ttf'/>", true, ""},
      {"<IMAGE image='" + root + "/elsewhere/img.png'/>", false, error + root + "/elsewhere/img.png" + outside},
      // The button's other states fall back to the same picture: refused once.
      {"<MODEL><PARAM id='p'/></MODEL><IMAGE_PARAM_BUTTON param_id='p' image='" + root + "/elsewhere/img.png'/>", false,
       error + root + "/elsewhere/img.png" + outside},
      {"<TEST_BOX cursor='" + root + "/elsewhere/hand.cur'/>", true,
       warning + root + "/elsewhere/hand.cur" + outside + loaded},
      {"<TEST_BOX cursor='../elsewhere/hand.cur'/>", true, warning + root + "/elsewhere/hand.cur" + outside + loaded},
      {"<LOAD_FONT file='" + root + "/elsewhere/Outside.ttf'/>", false,
       error + root + "/elsewhere/Outside.ttf" + outside + "\n- error: Fatal error: skin parsing failed"},
  };
  for (Row const& row : rows) {
    SCOPED_TRACE(row.body);
    Reset();
    MarkReports();
    EXPECT_EQ(Load(SkinFile(row.body)), row.loads);
    EXPECT_EQ(LastReport(), row.report);
  }
  // What was accepted was read: the image sizes its widget, the cursor reaches its widget.
  Reset();
  // An empty report alone would not prove that the files were used, so the effect on the widgets
  // is checked too.
  ASSERT_TRUE(Load(SkinFile("<ROW><IMAGE image='" + root + "/skin/img.png'/><TEST_BOX cursor='" + root +
                            "/skin/hand.cur'/></ROW>")));
  auto const& widgets = window->GetSkinData().GetLightWidgets();
  ASSERT_EQ(widgets.size(), 2u);
  // The size is that of the 6 x 4 picture; the skin gives the image no size of its own.
  EXPECT_EQ(widgets[0]->GetSize(), Orchid::Core::C2DSize(6, 4));
  EXPECT_NE(widgets[1]->GetCursor(), nullptr);
}

TEST_F(SkinFilesTest, ABackgroundImageOutsideTheSkinsFoldersIsReportedAndMissing)
{
  // The file exists, so the message below is about its place and not about a missing file. The
  // skin is written into the skin folder, which makes '../outside.png' this file.
  folder.MakeFile("outside.png", "not read");
  MarkReports();
  // The background colour does not make up for the refused image: the load still fails.
  EXPECT_FALSE(Load(Write("skin/bg.skin", "", " background_image='../outside.png' background_color='#102030'")));
  EXPECT_THAT(LastReport(), HasSubstr("the file lies outside the skin's folders."));
}

}  // namespace
}  // namespace SkinUITesting
