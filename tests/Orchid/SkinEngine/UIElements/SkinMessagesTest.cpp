// What a skin's author is told of a mistake, through the skin window and its report: each
// message names the file and line, the element, the id or attribute, the value and the reason;
// a collection says a message of its items once; a skin that loads with warnings says so.
#include "Orchid/SkinEngine/Model/SkinModelLookups.h"
#include "tests/Orchid/SkinEngine/UIElements/SkinWindowFixture.h"

#include <gmock/gmock.h>

#include <algorithm>
#include <cstring>
#include <sstream>
#include <string>
#include <vector>

namespace SkinUITesting {
namespace {

using namespace Orchid;
using namespace Orchid::SkinEngine;

// Every message box's text, in full.
void RecordBox(void* context, HWND, LPCSTR text, LPCSTR, UINT)
{
  // The context is the vector whose address was given at registration. A null text is stored as an
  // empty string, because building a std::string from a null pointer is undefined.
  static_cast<std::vector<std::string>*>(context)->push_back(text ? text : "");
}

// Each test calls Try to load a skin and then Lines to read what was shown; the two share only the
// recorded boxes. A second Try discards the boxes of the first, so the lines must be read before
// the next load.
class SkinMessagesTest : public SkinWindowTest
{
protected:
  // The body runs after the members are built, so the observer is given the address of a live
  // vector.
  SkinMessagesTest() { PlatformSetMessageBoxObserver(&RecordBox, &boxes); }
  // The observer is removed before the member vector is destroyed; a box shown later would
  // otherwise be written into a dead vector.
  ~SkinMessagesTest() override { PlatformSetMessageBoxObserver(nullptr, nullptr); }

  // Loads main.skin (with what the files hold beside it) as an author trying it would: the
  // report in full.
  bool Try(std::string const& body, std::vector<std::pair<std::string, std::string>> const& files = {})
  {
    // Every call starts from Reset, so one test can run many skins in a row without a case resting
    // on the one before it. The report flag is set after it, on each call.
    Reset();
    window->SetFullReport(true);
    // Each pair is a file name and its content. They must exist before the load, since INCLUDE in
    // main.skin reads them by name.
    for (auto const& file : files)
      folder.MakeFile(file.first, file.second);
    // Emptied as the last step before the skin is written and loaded, so boxes shown during the
    // set-up are not counted as this skin's messages.
    boxes.clear();
    return Load(Write("main.skin", body, " width='200' height='100'"));
  }

  // The lines of every report shown since the last Try.
  std::vector<std::string> Lines() const
  {
    std::vector<std::string> lines;
    for (std::string const& box : boxes) {
      std::istringstream in(box);
      // getline drops the newline, and a newline at the end of a box adds no empty line, so the
      // last entry is the last line with text. An empty box gives no lines at all.
      for (std::string line; std::getline(in, line);)
        lines.push_back(line);
    }
    return lines;
  }

  // One entry for each box, in the order shown, so its size is also the number of boxes.
  std::vector<std::string> boxes;
};

// One row of the table: a skin with a mistake, whether it still loads, and what a single report
// line must hold.
struct SBrokenSkin
{
  char const* what;
  std::string body;
  std::vector<std::pair<std::string, std::string>> files;
  // The result expected of Try. It does not follow from the kind: the "template parameter" row
  // expects a warning from a skin that fails, because the same skin also has the error of the
  // "empty identifier" row.
  bool loads;
  // All in one line of the report, which starts with "- " and the kind.
  char const* kind;
  // Each piece may stand anywhere in the line; their order is not checked.
  std::vector<std::string> pieces;
};

TEST_F(SkinMessagesTest, EveryMistakeIsToldWithItsPlaceAndReason)
{
  const std::string model = "<PARAM id='p' max='10'/><TEXT id='tt' value='x'/>\n";
  SBrokenSkin const cases[] = {
      // Formulas: the element, its id, the formula and why.
      {"operator",
       "<MODEL>\n<FORMULA_PARAM id='f' formula='5 % 2'/></MODEL>",
       {},
       false,
       "- error: ",
       {"main.skin, line 3: ", "FORMULA_PARAM 'f': ", "formula '5 % 2': ", "the operator '%' is not supported"}},
      {"bracket",
       "<MODEL>\n<FORMULA_PARAM id='f' formula='(1 + 2'/></MODEL>",
       {},
       false,
       "- error: ",
       {"main.skin, line 3: ", "FORMULA_PARAM 'f': ", "formula '(1 + 2': ", "syntax error: missing ')' at the end"}},
      {"text",
       "<MODEL>\n<FORMULA_PARAM id='f' formula=\"'text' + 1\"/></MODEL>",
       {},
       false,
       "- error: ",
       {"main.skin, line 3: ", "FORMULA_PARAM 'f': ", "formula ''text' + 1': ", "a text is not a number: 'text'"}},
      {"two operators",
       "<MODEL>\n<FORMULA_PARAM id='f' formula='1 +* 2'/></MODEL>",
       {},
       false,
       "- error: ",
       {"main.skin, line 3: ", "FORMULA_PARAM 'f': ", "formula '1 +* 2': ", "syntax error near '*'"}},
      {"curve",
       "<MODEL>\n<FORMULA_CURVE id='c' formula='x +'/></MODEL>",
       {},
       false,
       "- error: ",
       {"main.skin, line 3: ", "FORMULA_CURVE 'c': ", "formula 'x +': ", "syntax error: unexpected end of formula"}},
      {"unknown function",
       "<MODEL>\n<FORMULA_PARAM id='f' formula='foo(1)' exposed='true'/></MODEL>",
       {},
       false,
       "- error: ",
       {"main.skin, line 3: ", "FORMULA_PARAM 'f': ", "formula 'foo(1)': ", "unknown function 'foo' of 1 argument"}},
      {"unknown name",
       "<MODEL>\n<FORMULA_PARAM id='f' formula='gain * 2' exposed='true'/></MODEL>",
       {},
       false,
       "- error: ",
       {"main.skin, line 3: ", "FORMULA_PARAM 'f': ", "formula 'gain * 2': ", "unknown name 'gain'"}},
      {"link formula",
       "<MODEL>" + model + "<PARAM_LINK from='p' to='p' formula='x +'/></MODEL>",
       {},
       false,
       "- error: ",
       {"main.skin, line 3: ", "PARAM_LINK: ", "formula 'x +': ", "unexpected end of formula"}},
      {"variable formula",
       "<VARIABLE id='v' formula='2 *'/>",
       {},
       false,
       "- error: ",
       {"main.skin, line 2: ", "VARIABLE 'v': ", "formula '2 *': ", "unexpected end of formula"}},
      // Links name their element and line.
      {"link end",
       "<TEXT id='tt' value='x'/>\n<MODEL>\n<PARAM_LINK from='tt.opacity' to='tt.visibl'/></MODEL>",
       {},
       false,
       "- error: ",
       {"main.skin, line 4: ", "PARAM_LINK: ", "tt.visibl: Unknown identifier"}},
      // Values not of their attribute's kind keep their default, with a warning.
      {"integer",
       "<TEXT value='x' width='abc'/>",
       {},
       true,
       "- warning: ",
       {"main.skin, line 2: ", "TEXT: ", "width 'abc' ", "is not an integer"}},
      {"number",
       "<TEXT value='x' opacity='lots'/>",
       {},
       true,
       "- warning: ",
       {"main.skin, line 2: ", "TEXT: ", "opacity 'lots' ", "is not a number"}},
      {"font size",
       "<TEXT value='x' font_size='big'/>",
       {},
       true,
       "- warning: ",
       {"main.skin, line 2: ", "TEXT: ", "font_size 'big' ", "is not an integer"}},
      {"colour name",
       "<TEXT value='x' text_color='red'/>",
       {},
       true,
       "- warning: ",
       {"main.skin, line 2: ", "TEXT: ", "text_color 'red' ", "is not a colour (\"#RRGGBB\")"}},
      {"short colour",
       "<TEXT value='x' text_color='#F80'/>",
       {},
       true,
       "- warning: ",
       {"main.skin, line 2: ", "TEXT: ", "text_color '#F80' ", "is not a colour"}},
      {"truth",
       "<TEXT value='x' visible='no'/>",
       {},
       true,
       "- warning: ",
       {"main.skin, line 2: ", "TEXT: ", "visible 'no' ", "is not one of true, false", "shows the widget"}},
      {"word",
       "<TEXT value='x' text_h_align='lft'/>",
       {},
       true,
       "- warning: ",
       {"main.skin, line 2: ", "TEXT: ", "text_h_align 'lft' ", "is not one of center, left, right",
        "any other word is center"}},
      {"frames",
       "<MODEL><PARAM id='p'/></MODEL>\n<IMAGE_PARAM_KNOB param_id='p' images_count='many'/>",
       {},
       true,
       "- warning: ",
       {"main.skin, line 3: ", "IMAGE_PARAM_KNOB: ", "images_count 'many' ", "is not an integer"}},
      {"model number",
       "<MODEL>\n<PARAM id='p' max='ten'/></MODEL>",
       {},
       true,
       "- warning: ",
       {"main.skin, line 3: ", "PARAM: ", "max 'ten' ", "is not a number"}},
      {"definition",
       "<DEFINE><VALUE base_type='TEXT' value='x'/></DEFINE>\n<VALUE width='abc'/>",
       {},
       true,
       "- warning: ",
       {"main.skin, line 3: ", "VALUE: ", "width 'abc' ", "is not an integer"}},
      {"unknown element",
       "<TEXT value='x'/>\n<KNOBB/>",
       {},
       true,
       "- warning: ",
       {"main.skin, line 3: ", "Skipping 'KNOBB': unknown tag"}},
      // An included file names itself; a template's element names its line and where it was played.
      {"included",
       "<INCLUDE file='inc.xml'/>",
       {{"inc.xml", "<ROW>\n<TEXT value='x' width='abc'/>\n</ROW>"}},
       true,
       "- warning: ",
       {"inc.xml, line 2: ", "TEXT: ", "width 'abc' ", "is not an integer"}},
      {"template",
       "<INCLUDE file='band.xml'/>\n<BAND w='wide'/>",
       {{"band.xml", "<TEMPLATE id='BAND' w=''>\n<TEXT value='x' width='$w$'/>\n</TEMPLATE>"}},
       true,
       "- warning: ",
       {"band.xml, line 2 (played at main.skin, line 3): ", "TEXT: ", "width 'wide' ", "is not an integer"}},
      {"template parameter",
       "<MODEL><PARAM id='p'/></MODEL>\n<TEMPLATE id='KN' param=''>\n"
       "<IMAGE_PARAM_KNOB param_id='$param$'/></TEMPLATE>\n<KN parm='p'/>",
       {},
       false,
       "- warning: ",
       {"main.skin, line 5: ", "KN: 'parm' is not a parameter of the template 'KN'"}},
      {"empty identifier",
       "<MODEL><PARAM id='p'/></MODEL>\n<TEMPLATE id='KN' param=''>\n"
       "<IMAGE_PARAM_KNOB param_id='$param$'/></TEMPLATE>\n<KN parm='p'/>",
       {},
       false,
       "- error: ",
       {"main.skin, line 4 (played at line 5): ", "IMAGE_PARAM_KNOB, param_id: ", "no identifier given"}},
      {"recursion",
       "<TEMPLATE id='REC'><ROW><REC/></ROW></TEMPLATE>\n<REC/>",
       {},
       false,
       "- error: ",
       {"main.skin, line 2 (played at line 3): ",
        "'REC': the template is used inside itself more than 256 times over"}},
  };
  for (SBrokenSkin const& c : cases) {
    SCOPED_TRACE(c.what);
    // An EXPECT, so a failing row does not keep the later ones from running.
    EXPECT_EQ(Try(c.body, c.files), c.loads);
    std::vector<std::string> const lines = Lines();
    bool found = false;
    for (std::string const& line : lines) {
      // The kind must be at the very start of the line. A line shorter than the kind compares as
      // different and does not throw.
      bool all = line.compare(0, std::strlen(c.kind), c.kind) == 0;
      for (std::string const& piece : c.pieces)
        all = all && line.find(piece) != std::string::npos;
      // One line has to satisfy everything; pieces scattered over several lines do not count.
      // Other lines are allowed beside it, as a skin may report more than one mistake.
      found = found || all;
    }
    EXPECT_TRUE(found) << testing::PrintToString(lines);
    // A skin that loads says so last.
    if (c.loads) {
      // The empty case is tested first because back() on an empty vector is undefined; the empty
      // string then fails the comparison, so a silent load does not pass.
      EXPECT_EQ(lines.empty() ? "" : lines.back(), "- Skin parsing successful");
    }
  }
}

// The counterpart of the table above: forms such as '50%' for a width or an opacity and '+2' for a
// font size are valid and must stay quiet.
TEST_F(SkinMessagesTest, ValuesOfTheirKindsAreNotWarnedOf)
{
  EXPECT_TRUE(Try("<TEXT value='x' width='50%' opacity='50%' font_size='+2' text_color='#FF8000' visible='false' "
                  "text_h_align='left' font_weight='bold' text_decoration='none'/>\n"
                  "<MODEL><PARAM id='p' type='boolean' persistent='true'/></MODEL>"));
  // With no lines this loop checks nothing, so it is the expectation on Try that shows the skin
  // was really loaded.
  for (std::string const& line : Lines())
    EXPECT_EQ(line.find("warning"), std::string::npos) << line;
}

// A collection whose items all fail the same way says it once, with the count, in the skin's
// one report.
TEST_F(SkinMessagesTest, ACollectionSaysItsItemsMessageOnce)
{
  // The id of each item replaces $item_id$, giving c[0] to c[199]. The unknown name fails the
  // load, while the wrong width, two elements on, is only a warning; both must be gathered over
  // the items.
  EXPECT_FALSE(Try("<ROW><COLLECTION id='c' count='200'>\n"
                   "<MODEL><FORMULA_PARAM id='$item_id$.q' formula='$item_id$.nothing * 2'/></MODEL>\n"
                   "<TEXT id='$item_id$.t' value='x' width='wide'/>\n"
                   "<MODEL><PARAM_LINK from='$item_id$.q' to='$item_id$.t.opacity'/></MODEL>\n"
                   "</COLLECTION></ROW>"));
  // An ASSERT, as the checks below are about a single report: 200 failing items must not open a
  // box each.
  ASSERT_EQ(boxes.size(), 1u);
  std::vector<std::string> const lines = Lines();
  // A string given to Contains must equal a whole line, not a part of it. The formula's message
  // differs from item to item by its id, yet it is gathered too, told in the words of the first
  // item with the count and range added.
  EXPECT_THAT(lines, testing::Contains("- error: main.skin, line 3: FORMULA_PARAM 'c[0].q': formula "
                                       "'c[0].nothing * 2': unknown name 'c[0].nothing' (the same in 200 items, "
                                       "c[0] to c[199])"));
  EXPECT_THAT(lines, testing::Contains("- warning: main.skin, line 4: TEXT: width 'wide' is not an integer; it is "
                                       "taken as not given (the same in 200 items, c[0] to c[199])"));
  // Catches what Contains would let through: a further line for another item, such as one naming
  // 'c[1].nothing'.
  EXPECT_EQ(std::count_if(lines.begin(), lines.end(),
                          [](std::string const& line) { return line.find("nothing") != std::string::npos; }),
            1);
}

// An item's formula reaches the item's own objects by the names its id makes ("c[1].p").
TEST_F(SkinMessagesTest, ACollectionItemsFormulaReadsItsOwnObjects)
{
  // Each q reads the p of its own item and that of item 0, so both a name within the item and one
  // across items are resolved. Outside the collection, total adds two of the items' results and a
  // link carries it into sum.
  ASSERT_TRUE(Try("<ROW><COLLECTION id='c' count='3'>\n"
                  "<MODEL><PARAM id='$item_id$.p' max='10'/>"
                  "<FORMULA_PARAM id='$item_id$.q' formula='$item_id$.p * 2 + c[0].p'/></MODEL>\n"
                  "<TEXT id='$item_id$.t' value='x'/>\n"
                  "<MODEL><PARAM_LINK from='$item_id$.q' to='$item_id$.t.opacity'/></MODEL>\n"
                  "</COLLECTION></ROW>\n"
                  "<MODEL><PARAM id='sum' max='100'/><FORMULA_PARAM id='total' formula='c[0].q + c[1].q'/>"
                  "<PARAM_LINK from='total' to='sum'/></MODEL>"))
      << testing::PrintToString(Lines());
  // Objects made by the collection are found in the model under their full names, index included.
  // Each pointer is asserted before its use, because a lookup that fails would otherwise crash the
  // test.
  ISkinDynamicObjectsDictionary* objects = window->GetSkinUI()->GetSkinModel()->GetObjects();
  ParamObject* p = GetSkinInterface<ParamObject>(objects->FindObject("c[1].p"));
  ConstParamObject* q = GetSkinInterface<ConstParamObject>(objects->FindObject("c[1].q"));
  ASSERT_NE(p, nullptr);
  ASSERT_NE(q, nullptr);
  ParamObject* sum = GetSkinInterface<ParamObject>(objects->FindObject("sum"));
  ASSERT_NE(sum, nullptr);
  // With c[0].p at 0, setting c[1].p to 4 gives c[1].q = 4 * 2 + 0 = 8. c[0].q stays 0, so total
  // is 0 + 8 = 8, and sum takes it, being below its max of 100. Had the item's formula read only
  // item 0, q would have stayed 0.
  p->SetValue(4.0);
  EXPECT_EQ(q->GetValue(), 8.0);
  EXPECT_EQ(sum->GetValue(), 8.0);
}

}  // namespace
}  // namespace SkinUITesting
