/*
 * Feeds small MODEL bodies through the reader and checks what comes out: the objects found by id,
 * the values that follow when an input is set, and the exact list of logged errors or warnings.
 * The tests use the fixture's two routes: ParseAll runs a pre-parse first, so every object of the
 * body is created, while Parse runs the main pass alone and passes over what nothing needs. Table
 * tests call Reset for each case, which gives it an empty log and a new model. The OpenUrl tests
 * also share one list of launched targets, filled by a hook that takes the place of the real
 * opener.
 */
#include "Orchid/DataModel/Objects/Action.h"
#include "Orchid/DataModel/Objects/CurveFromParamOverTime.h"
#include "tests/Orchid/SkinEngine/Model/Reader/ModelReaderFixture.h"
#include "win32/Sync.h"
#include "win32/Shell.h"

#include <gmock/gmock.h>

#include <string>
#include <vector>

using model_reader_testing::ModelReaderTest;
using namespace Orchid::SkinEngine;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

namespace {

// Targets handed to the launch hook, in call order. Both hooks append to it and only the
// LaunchRecorder constructor empties it, so a test must create a recorder before it reads the
// list.
std::vector<std::string> g_launched;

// Reports a successful start without starting anything. It reads entry 1 unchecked, so it relies
// on the caller passing at least two entries.
BOOL RecordLaunch(const char* const* arguments)
{
  // The string stored here is a copy, so the list stays valid after the caller's argument array is
  // gone.
  g_launched.push_back(arguments[1]);
  return TRUE;
}

// Scope guard for the global launch hook: the hook is in place exactly as long as the recorder
// lives.
class LaunchRecorder
{
public:
  LaunchRecorder()
  {
    // Targets left by an earlier test or table case would otherwise be counted in this one.
    g_launched.clear();
    PlatformSetLaunchHook(&RecordLaunch);
  }
  // Runs on an early return from a failed ASSERT too, so no later test inherits the hook. It also
  // takes out a different hook that was installed after construction.
  ~LaunchRecorder() { PlatformSetLaunchHook(nullptr); }
};

// A desktop without an opener: nothing starts.
BOOL RefuseLaunch(const char* const* arguments)
{
  // The attempt is recorded even though it fails, which lets a test tell a target refused
  // beforehand from one whose start was tried and failed.
  g_launched.push_back(arguments[1]);
  return FALSE;
}

}  // namespace

// ---------------------------------------------------------------------------------------------
// Value elements

TEST_F(ModelReaderTest, ElementsWithoutIdAreRefusedWithTheirOwnMessage)
{
  // The id is absent in most rows and present but empty in FORMULA_PARAM; both count as empty.
  // PARAM_ANIMATOR does have an id, and what it lacks is param_id, yet its message speaks of the
  // id field as well.
  static const struct
  {
    char const* element;
    char const* message;
  } kCases[] = {
      {"<PARAM/>", "Cannot create parameter, id field is empty."},
      {"<FORMULA_PARAM id='' formula='1'/>", "Cannot create param, id field is empty."},
      {"<CURVE/>", "Cannot create curve, id field is empty."},
      {"<FORMULA_CURVE formula='x'/>", "Cannot create curve, id field is empty."},
      {"<FORMULA_SURFACE formula='x'/>", "Cannot create surface, id field is empty."},
      {"<STRING/>", "Cannot create string, id field is empty."},
      {"<FUNCTION_INVOKE_ACTION/>", "Cannot create action, id field is empty."},
      {"<PARAM_ANIMATOR id='a'/>", "Cannot create parameter animator, id field is empty."},
      {"<CURVE_FROM_PARAM_OVER_TIME/>", "Cannot create curve, id field is empty."},
      {"<CURVE_VALUE_PARAM/>", "Cannot create curve, id field is empty."},
      {"<SURFACE_VALUE_PARAM/>", "Cannot create surface, id field is empty."},
  };
  for (auto const& c : kCases) {
    // The log is replaced for each case, so the exact two-entry match sees this case's errors
    // only. The file counter keeps running across resets, and AtLine1 uses it to name the file
    // just written.
    Reset();
    EXPECT_FALSE(ParseAll(c.element)) << c.element;
    EXPECT_THAT(Errors(), ElementsAre(AtLine1(c.message), "Fatal error: model parsing failed")) << c.element;
  }
  Reset();
  EXPECT_FALSE(ParseAll("<SURFACE_FROM_CURVE_OVER_TIME curve_id='c'/>"));
  // This element fails without a message of its own; only the closing error is logged.
  EXPECT_THAT(Errors(), ElementsAre("Fatal error: model parsing failed"));
}

TEST_F(ModelReaderTest, ParamStartsAtItsDescriptionsDefault)
{
  // The three parameters cover no attributes at all, an explicit range with a default, and the
  // boolean type, whose maximum of 1 comes without a max attribute.
  ASSERT_TRUE(ParseAll("<PARAM id='plain'/><PARAM id='gain' min='-12' max='12' default='3' unit='dB'/>"
                       "<PARAM id='switch' type='boolean' default='1'/>"));
  EXPECT_EQ(Param("plain")->GetValue(), 0.0);
  EXPECT_EQ(Param("gain")->GetValue(), 3.0);
  EXPECT_STREQ(Param("gain")->GetInfo()->GetUnit(), "dB");
  EXPECT_EQ(Param("switch")->GetValue(), 1.0);
  EXPECT_EQ(Param("switch")->GetInfo()->GetMaxValue(), 1.0);
  // 40 lies above max='12', so the parameter stores 12 and does not reject the write.
  Param("gain")->SetValue(40.0);
  EXPECT_EQ(Param("gain")->GetValue(), 12.0);
}

TEST_F(ModelReaderTest, FormulaObjectsFollowTheirNamedInputs)
{
  // The surface calls the curve by its id, and the curve reads 'a', so a change of 'a' has to pass
  // through two formulas to reach the surface.
  ASSERT_TRUE(ParseAll("<PARAM id='a' max='100' default='2'/><PARAM id='b' max='100' default='3'/>"
                       "<FORMULA_PARAM id='sum' formula='a + b'/>"
                       "<FORMULA_CURVE id='line' variable='t' formula='t * a'/>"
                       "<FORMULA_SURFACE id='plane' formula='x * line(y)' x_type='enumeration' x_enum_values='p;q'/>"));
  EXPECT_THAT(Errors(), IsEmpty());
  EXPECT_EQ(ConstParam("sum")->GetValue(), 5.0);
  EXPECT_EQ(ConstCurve("line")->GetValue().Evaluate(4.0), 8.0);
  // x * line(y) with x = 3, y = 4 and a = 2 gives 3 * (4 * 2) = 24; once a is 10 the same point
  // gives 3 * 40 = 120.
  EXPECT_EQ(ConstSurface("plane")->GetValue().Evaluate(3.0, 4.0), 24.0);
  Param("a")->SetValue(10.0);
  EXPECT_EQ(ConstParam("sum")->GetValue(), 13.0);
  EXPECT_EQ(ConstCurve("line")->GetValue().Evaluate(4.0), 40.0);
  EXPECT_EQ(ConstSurface("plane")->GetValue().Evaluate(3.0, 4.0), 120.0);
  // The names of the x axis are published as a string object. Its id is the surface's id followed
  // directly by "x_" and then ".enum_values", with no dot after "plane".
  EXPECT_NE(String("planex_.enum_values"), nullptr);
}

// What the formula took the name for: a number, a curve called with one argument, a surface
// with two; the message names the element, its id and its formula.
TEST_F(ModelReaderTest, FormulaNamingAnUnknownObjectFailsAtLinkTime)
{
  // The first three names exist nowhere. The last two use 's', which every body declares as a
  // STRING, so the name is found but has the wrong kind for its use.
  static const struct
  {
    char const* formula;
    char const* reason;
  } kCases[] = {
      {"ghost * 2", "unknown name 'ghost'"},
      {"foo(1)", "unknown function 'foo' of 1 argument"},
      {"bar(1, 2)", "unknown function 'bar' of 2 arguments"},
      {"s + 1", "'s' is not a number"},
      {"s(1)", "'s' is not a curve"},
  };
  for (auto const& c : kCases) {
    Reset();
    EXPECT_FALSE(ParseAll(std::string("<STRING id='s'/><FORMULA_PARAM id='f' formula='") + c.formula + "'/>"))
        << c.formula;
    EXPECT_THAT(Errors(),
                ElementsAre(AtLine1(std::string("FORMULA_PARAM 'f': formula '") + c.formula + "': " + c.reason),
                            "Fatal error: model parsing failed"));
    // The object is still registered after the failure, because its formula is resolved only after
    // the element has been created.
    EXPECT_TRUE(Has("f"));
  }
}

TEST_F(ModelReaderTest, InvalidFormulaIsReportedByTheMainPassEvenWhenNotNeeded)
{
  // The body is written once and the same path is read by both passes, so the line prefix from
  // AtLine1 fits the main pass too.
  const std::string path = Write("<FORMULA_PARAM id='f' formula='(('/>");
  factory->PreParseModel(path.c_str());
  // Drops what the pre-parse logged, so the check below sees the main pass alone.
  log->Clear();
  // A pre-parse that failed leaves the factory unprimed; the main pass is run by hand here.
  model->GetExposure()->AddExposedName("*");
  // ParseFile is called on the parser directly, so the element handlers must be set up first: the
  // old ones are cleared, then the preprocessor's and the factory's are registered.
  parser->ClearElementHandlers();
  parser->RegisterPreprocessorElements();
  factory->RegisterElements();
  EXPECT_FALSE(parser->ParseFile(path.c_str()));
  // A single entry is expected: the closing "Fatal error" line seen after ParseAll is not logged
  // when the parser is run directly.
  EXPECT_THAT(Errors(), ElementsAre(AtLine1("FORMULA_PARAM 'f': formula '((': syntax error: unexpected end of "
                                            "formula")));
}

TEST_F(ModelReaderTest, CurveStartsAsAConstantAtItsYDefault)
{
  ASSERT_TRUE(ParseAll("<CURVE id='c' x_min='20' x_max='20000' y_min='-1' y_max='1' y_default='0.5' x_name='f'/>"));
  ConstCurveObject* curve = ConstCurve("c");
  ASSERT_NE(curve, nullptr);
  // Without a link the curve is flat, so any x inside 20 to 20000 would read 0.5.
  EXPECT_EQ(curve->GetValue().Evaluate(1000.0), 0.5);
  EXPECT_EQ(curve->GetInfo()->GetXInfo()->GetMaxValue(), 20000.0);
  EXPECT_STREQ(curve->GetInfo()->GetXInfo()->GetName(), "f");
}

TEST_F(ModelReaderTest, CurveWithATakenIdFailsButStillRecordsPersistence)
{
  EXPECT_FALSE(ParseAll("<PARAM id='x'/><CURVE id='x' persistent='true'/>"));
  // The message about a taken id carries no file and line prefix, hence no AtLine1 here.
  EXPECT_THAT(Errors(), ElementsAre("'x' : this object identifier already exists, use another identifier.",
                                    "Fatal error: model parsing failed"));
  // The persistent flag is recorded under the id even though the curve element itself is refused.
  EXPECT_NE(model->GetPersistentObjects()->FindObject("x"), nullptr);
  // The first holder of the id keeps it: 'x' is still the parameter.
  EXPECT_NE(Param("x"), nullptr);
}

TEST_F(ModelReaderTest, StringStartsAtItsDefaultText)
{
  ASSERT_TRUE(ParseAll("<STRING id='empty'/><STRING id='title' default='Halyard' name='Title'/>"));
  // A missing default gives an empty text, not a null pointer.
  EXPECT_STREQ(String("empty")->GetValue(), "");
  EXPECT_STREQ(String("title")->GetValue(), "Halyard");
  EXPECT_STREQ(String("title")->GetInfo()->GetDefaultValue(), "Halyard");
  EXPECT_STREQ(String("title")->GetInfo()->GetName(), "Title");
}

TEST_F(ModelReaderTest, OpenUrlActionOpensALiteralOrTheCurrentTextOfAString)
{
  LaunchRecorder launches;
  // The inner single quotes make arg_url a literal address; without them the text is taken as the
  // id of a string object.
  ASSERT_TRUE(ParseAll("<STRING id='site' default='https://example.org/a'/>"
                       "<FUNCTION_INVOKE_ACTION id='literal' function='OpenUrl' arg_url=\"'https://example.org/b'\"/>"
                       "<FUNCTION_INVOKE_ACTION id='named' function='OpenUrl' arg_url='site'/>"
                       "<EXPOSED_OBJECTS object_ids='literal;named'/>"));
  auto* literal = LookupSkinAction("literal", Objects());
  auto* named = LookupSkinAction("named", Objects());
  ASSERT_NE(literal, nullptr);
  ASSERT_NE(named, nullptr);
  literal->Execute();
  // Changed after parsing and before Execute: the action must open the new text ending in /c, not
  // the default ending in /a, which shows that the string is read at execution time.
  String("site")->SetValue("https://example.org/c");
  named->Execute();
  EXPECT_THAT(g_launched, ElementsAre("https://example.org/b", "https://example.org/c"));

  // After Disconnect the action object can still be called but launches nothing, so the count
  // stays at 2.
  model->Disconnect();
  named->Execute();
  EXPECT_EQ(g_launched.size(), 2u);
}

TEST_F(ModelReaderTest, OpenUrlActionRefusals)
{
  // Function names are case-sensitive, as 'openurl' shows. The last row leaves out arg_url, and
  // the expected message calls that field 'file_name'.
  static const struct
  {
    char const* element;
    char const* message;
  } kCases[] = {
      {"<FUNCTION_INVOKE_ACTION id='a' arg_url='x'/>", "Cannot create action, 'function' field is empty."},
      {"<FUNCTION_INVOKE_ACTION id='a' function='openurl' arg_url='x'/>", "openurl: unkown function"},
      {"<FUNCTION_INVOKE_ACTION id='a' function='OpenUrl'/>", "Cannot create action, 'file_name' field is empty."},
  };
  for (auto const& c : kCases) {
    Reset();
    EXPECT_FALSE(ParseAll(c.element)) << c.element;
    EXPECT_THAT(Errors(), ElementsAre(AtLine1(c.message), "Fatal error: model parsing failed")) << c.element;
  }
  // An action that nobody needs is not even checked.
  Reset();
  EXPECT_TRUE(Parse("<FUNCTION_INVOKE_ACTION id='a'/>"));
}

TEST_F(ModelReaderTest, OpenUrlActionOpensOnlyAddressesAndFilesOfTheSkinsFolders)
{
  // A second temporary folder, outside the one that holds the model files, supplies a file that
  // really exists but must be refused.
  testing_support::TempFolder elsewhere;
  elsewhere.MakeFile("secret.txt", "s");
  folder.MakeFile("manual.txt", "m");
  folder.MakeFolder("docs");
  // The link's own path lies inside the skin's folder and its target outside; the expected refusal
  // shows that the target decides.
  folder.MakeLink(elsewhere.Path() + "/secret.txt", "docs/link.txt");
  const std::string manual = folder.Path() + "/manual.txt";
  char const* const kOutside = "the file lies outside the skin's folders";
  char const* const kScheme = "only http, https and mailto addresses are opened";
  // Not static, since rows contain this run's folder paths. Schemes match in either case and the
  // address is passed on unchanged, but "http:" and "https:/one-slash" are refused for lacking the
  // two slashes. Accepted files arrive as absolute paths, with "./docs/.." resolved. A folder such
  // as "docs" counts as a file that does not exist.
  const struct
  {
    std::string target;
    std::string opened;  // what the opener receives; "" when refused
    std::string reason;
  } kCases[] = {
      {"https://example.org/a?b=1", "https://example.org/a?b=1", ""},
      {"HTTP://example.org", "HTTP://example.org", ""},
      {"mailto:help@example.org", "mailto:help@example.org", ""},
      {"manual.txt", manual, ""},
      {"./docs/../manual.txt", manual, ""},
      {manual, manual, ""},
      {"file:///etc/passwd", "", kScheme},
      {"javascript:alert(1)", "", kScheme},
      {"smb://host/share", "", kScheme},
      {"http:", "", kScheme},
      {"https:/one-slash", "", kScheme},
      {"/etc/passwd", "", kOutside},
      {elsewhere.Path() + "/secret.txt", "", kOutside},
      {"../" + elsewhere.Path().substr(elsewhere.Path().rfind('/') + 1) + "/secret.txt", "", kOutside},
      {"docs/link.txt", "", kOutside},
      {"missing.txt", "", "the file does not exist"},
      {"docs", "", "the file does not exist"},
      {"-rf", "", "the file does not exist"},
      {"tab\there", "", "the name holds control characters"},
  };
  for (auto const& c : kCases) {
    // Reset replaces the model but not the temporary folder, so the files, folder and link made
    // above serve every case.
    Reset();
    LaunchRecorder launches;
    ASSERT_TRUE(ParseAll("<STRING id='u'/><FUNCTION_INVOKE_ACTION id='open' function='OpenUrl' arg_url='u'/>"
                         "<EXPOSED_OBJECTS object_ids='open;u'/>"));
    // The target is set on the string object and not written into the XML, so characters such as
    // the tab reach the action untouched by attribute parsing.
    String("u")->SetValue(c.target.c_str());
    auto* open = LookupSkinAction("open", Objects());
    ASSERT_NE(open, nullptr);
    open->Execute();
    // An empty 'opened' marks a refusal: nothing may reach the hook and exactly one warning must
    // name the target and the reason. Otherwise the hook gets one target and no warning is logged.
    if (c.opened.empty()) {
      EXPECT_TRUE(g_launched.empty()) << c.target;
      EXPECT_THAT(Warnings(), ElementsAre("'" + c.target + "' is not opened: " + c.reason)) << c.target;
    } else {
      EXPECT_THAT(g_launched, ElementsAre(c.opened)) << c.target;
      EXPECT_TRUE(Warnings().empty()) << c.target;
    }
  }
}

TEST_F(ModelReaderTest, OpenUrlActionThatFindsNoOpenerSaysSo)
{
  LaunchRecorder launches;
  // Must follow the recorder, whose constructor would otherwise put the accepting hook back. The
  // recorder is still needed to clear the list and to remove this hook at the end.
  PlatformSetLaunchHook(&RefuseLaunch);
  ASSERT_TRUE(ParseAll("<FUNCTION_INVOKE_ACTION id='open' function='OpenUrl' arg_url=\"'https://example.org/a'\"/>"
                       "<EXPOSED_OBJECTS object_ids='open'/>"));
  auto* open = LookupSkinAction("open", Objects());
  ASSERT_NE(open, nullptr);
  open->Execute();
  // The address did reach the opener, so the warning below stems from the failed start and not
  // from a check of the address.
  EXPECT_THAT(g_launched, ElementsAre("https://example.org/a"));
  EXPECT_THAT(Warnings(), ElementsAre("'https://example.org/a' is not opened: no program to open it could be started"));
}

// ---------------------------------------------------------------------------------------------
// Links and connections

TEST_F(ModelReaderTest, ParamLinkMapsThroughItsFormulaBeforeAnyResponseCurve)
{
  // The first link has both a formula and a response curve, the second an unknown response curve,
  // which is no error since the parse succeeds.
  ASSERT_TRUE(ParseAll("<PARAM id='a' max='100'/><PARAM id='b' max='100'/><PARAM id='c' max='100'/>"
                       "<PARAM_LINK from='a' to='b' formula='v * 2' variable='v' response_curve='square'/>"
                       "<PARAM_LINK from='a' to='c' response_curve='bogus'/>"));
  Param("a")->SetValue(3.0);
  // 3 * 2 = 6 arrives as it is: with a formula present, 'square' does not alter the result. The
  // unknown curve name passes 3 through unchanged.
  EXPECT_EQ(Param("b")->GetValue(), 6.0);
  EXPECT_EQ(Param("c")->GetValue(), 3.0);
}

TEST_F(ModelReaderTest, ParamLinkWithAnInvalidFormulaKeepsTheIdentity)
{
  EXPECT_FALSE(ParseAll("<PARAM id='a' max='9'/><PARAM id='b' max='9'/><PARAM_LINK from='a' to='b' formula='2 *'/>"));
  EXPECT_THAT(Errors(), ElementsAre(AtLine1("PARAM_LINK: formula '2 *': syntax error: unexpected end of formula"),
                                    "Fatal error: model parsing failed"));
  // The parse failed, yet the link was made: 4 arrives as 4, without any formula applied.
  Param("a")->SetValue(4.0);
  EXPECT_EQ(Param("b")->GetValue(), 4.0);
}

TEST_F(ModelReaderTest, ParamLinkPublishesItsModeOnlyWithAnId)
{
  model->GetExposure()->AddExposedName("*");
  ASSERT_TRUE(ParseAll("<PARAM id='a'/><PARAM id='b'/>"
                       "<PARAM_LINK id='l' from='a' to='b' mode='diff'/><PARAM_LINK from='b' to='a'/>"));
  ASSERT_NE(Param("l.mode"), nullptr);
  // The mode is published as a number, and 'diff' reads back as 1.
  EXPECT_EQ(Param("l.mode")->GetValue(), 1.0);
  EXPECT_TRUE(Has("l.enabled"));
  EXPECT_TRUE(Has("l.reverse"));
  // ".mode" is the name an empty id would produce; finding it would mean the link without an id
  // had published its switches.
  EXPECT_FALSE(Has(".mode"));
}

TEST_F(ModelReaderTest, LinkEndOfTheWrongKindFailsTheLinkingPhase)
{
  EXPECT_FALSE(ParseAll("<PARAM id='a'/><FORMULA_PARAM id='f' formula='1'/><PARAM_LINK from='a' to='f'/>"));
  // 'f' exists, but a formula parameter computes its own value and is not accepted as the target
  // of a link.
  EXPECT_THAT(Errors(), ElementsAre(AtLine1("PARAM_LINK: f: Unknown parameter identifier (wrong object type)."),
                                    "Fatal error: model parsing failed"));
}

TEST_F(ModelReaderTest, ParamToStringLinkFormatsTheSourceValue)
{
  ASSERT_TRUE(ParseAll("<PARAM id='p' max='10'/><STRING id='s'/>"
                       "<PARAM_TO_STRING_LINK from='p' to='s' value_format='.2' content='{value}'/>"));
  Param("p")->SetValue(1.25);
  EXPECT_STREQ(String("s")->GetValue(), "1.25");
}

// Without a content the text is "{text_value} {unit}": what the skin chose of the number's format
// writes the number there too, unless the parameter's values are names.
TEST_F(ModelReaderTest, TheChosenNumberFormatReachesTheDefaultText)
{
  // 1.25 is exactly halfway between two one-decimal texts, so rows pin the rounding: the default
  // format writes 1.2, two significant digits write 1.3. With the suffix, 1250 becomes 1.3 kHz, or
  // 1.25 kHz with two decimals. An explicit content of '{value}' drops the unit, and an
  // enumeration shows the name at index 1, "b", whatever the format.
  static const struct
  {
    char const* param;
    char const* format;
    char const* text;
  } kCases[] = {
      {"default='1.25'", "", "1.2 Hz"},
      {"default='1.25'", "value_format='.3'", "1.250 Hz"},
      {"default='1.25'", "significant_digits='2'", "1.3 Hz"},
      {"default='1250'", "value_suffix='true'", "1.3 kHz"},
      {"default='1250'", "value_format='.2' value_suffix='true'", "1.25 kHz"},
      {"default='1.25'", "value_format='.3' content='{value}'", "1.250"},
      {"default='1' type='enumeration' enum_values='a;b;c'", "value_format='.3'", "b Hz"},
  };
  for (auto const& c : kCases) {
    Reset();
    ASSERT_TRUE(ParseAll(std::string("<PARAM id='p' max='2000' unit='Hz' ") + c.param +
                         "/><STRING id='s'/><PARAM_TO_STRING_LINK from='p' to='s' " + c.format + "/>"))
        << c.format << testing::PrintToString(Errors());
    // Writes back the value already held, so the expected text must also stand after a set that
    // changes nothing.
    Param("p")->SetValue(Param("p")->GetValue());
    EXPECT_STREQ(String("s")->GetValue(), c.text) << c.param << " " << c.format;
  }
}

TEST_F(ModelReaderTest, CurveAndStringLinksCopyTheirSource)
{
  ASSERT_TRUE(ParseAll("<FORMULA_CURVE id='f' formula='x * 3'/><CURVE id='c'/><CURVE_LINK from='f' to='c'/>"
                       "<STRING id='a' default='left'/><STRING id='b'/><STRING_LINK from='a' to='b'/>"));
  // No source is set after parsing, so both targets must have received their value while the links
  // were set up: 2 * 3 = 6 for the curve.
  EXPECT_EQ(ConstCurve("c")->GetValue().Evaluate(2.0), 6.0);
  EXPECT_STREQ(String("b")->GetValue(), "left");
}

TEST_F(ModelReaderTest, ParamMultiLinkCombinesItsSources)
{
  ASSERT_TRUE(ParseAll("<PARAM id='a' max='9' default='1'/><PARAM id='b' max='9' default='5'/>"
                       "<PARAM id='c' max='9' default='3'/><PARAM id='top' max='9'/><PARAM id='mean' max='9'/>"
                       "<PARAM id='odd' max='9'/>"
                       "<PARAM_MULTI_LINK from='a;b;c' to='top' mux_function='max'/>"
                       "<PARAM_MULTI_LINK from='a;b;c' to='mean'/>"
                       "<PARAM_MULTI_LINK from='a;c' to='odd' mux_function='median'/>"));
  // The sources are 1, 5 and 3: the maximum is 5, and without a mux_function the mean is taken, 9
  // / 3 = 3. The median of the even-sized list 1 and 3 is their midpoint, 2.
  EXPECT_EQ(Param("top")->GetValue(), 5.0);
  EXPECT_EQ(Param("mean")->GetValue(), 3.0);
  EXPECT_EQ(Param("odd")->GetValue(), 2.0);
  Param("a")->SetValue(9.0);
  EXPECT_EQ(Param("top")->GetValue(), 9.0);
}

TEST_F(ModelReaderTest, MultiLinkListsReportEveryBadItemAndMissingEnds)
{
  // 'a;' holds one valid id and an empty item after the separator; the second element has no 'to'
  // at all.
  EXPECT_FALSE(ParseAll("<PARAM id='a' max='9'/><PARAM id='t' max='9'/>"
                        "<PARAM_MULTI_LINK from='a;' to='t'/><STRING_MULTI_LINK from='a'/>"));
  // The missing attribute is expected twice and ahead of the empty list item, although its element
  // comes later in the body.
  EXPECT_THAT(Errors(),
              ElementsAre(AtLine1("STRING_MULTI_LINK: invalid link, missing to attribute."),
                          AtLine1("STRING_MULTI_LINK: invalid link, missing to attribute."),
                          AtLine1("PARAM_MULTI_LINK: no identifier given (the attribute is empty or missing)."),
                          "Fatal error: model parsing failed"));
  Param("a")->SetValue(7.0);
  // The valid item of the faulty list is still linked, and the mean of a single source is that
  // source.
  EXPECT_EQ(Param("t")->GetValue(), 7.0);

  Reset();
  // Builds a list of 5001 identifiers. It is refused as a whole with one message, not one per
  // item.
  std::string many = "a";
  for (int i = 0; i < 5000; ++i)
    many += ";a";
  EXPECT_FALSE(ParseAll("<PARAM id='a'/><PARAM_MULTI_LINK from='" + many + "' to='a'/>"));
  EXPECT_THAT(Errors(), ElementsAre(AtLine1("PARAM_MULTI_LINK: too many identifiers in the link list."),
                                    "Fatal error: model parsing failed"));
}

TEST_F(ModelReaderTest, StringMultiLinkJoinsWithItsSeparator)
{
  ASSERT_TRUE(ParseAll("<STRING id='a' default='x'/><STRING id='b' default='y'/><STRING id='joined'/>"
                       "<STRING id='spaced'/>"
                       "<STRING_MULTI_LINK from='a;b' to='joined'/>"
                       "<STRING_MULTI_LINK from='a;b' to='spaced' separator=', '/>"));
  // Without a separator attribute the texts are joined with nothing between them.
  EXPECT_STREQ(String("joined")->GetValue(), "xy");
  EXPECT_STREQ(String("spaced")->GetValue(), "x, y");
}

TEST_F(ModelReaderTest, CurveMultiLinkAppliesItsOperation)
{
  ASSERT_TRUE(ParseAll("<FORMULA_CURVE id='f' formula='x'/><FORMULA_CURVE id='g' formula='2'/><CURVE id='c'/>"
                       "<CURVE id='d'/><CURVE_MULTI_LINK from='f;g' to='c' mux_function='*'/>"
                       "<CURVE_MULTI_LINK from='f;g' to='d'/>"));
  // At x = 5 the sources give 5 and 2, so '*' yields 10. Without a mux_function curves are added,
  // giving 7, unlike parameters, which are averaged.
  EXPECT_EQ(ConstCurve("c")->GetValue().Evaluate(5.0), 10.0);
  EXPECT_EQ(ConstCurve("d")->GetValue().Evaluate(5.0), 7.0);
}

TEST_F(ModelReaderTest, ParamConnectionKeepsBothSidesTogether)
{
  ASSERT_TRUE(ParseAll("<PARAM id='a' max='10'/><PARAM id='b' max='10'/>"
                       "<PARAM_CONNECTION id1='a' id2='b' constraint='no'/>"));
  Param("a")->SetValue(4.0);
  EXPECT_EQ(Param("b")->GetValue(), 4.0);
  // Written from the other side this time: a one-way link from 'a' to 'b' would pass the first
  // check and fail this one.
  Param("b")->SetValue(6.0);
  EXPECT_EQ(Param("a")->GetValue(), 6.0);
}

// ---------------------------------------------------------------------------------------------
// Time-driven and derived values

TEST_F(ModelReaderTest, RecorderDefaultsAndPauseSwitch)
{
  // Exposes every name, so that the switches published beside the objects, such as "h.paused", can
  // be looked up.
  model->GetExposure()->AddExposedName("*");
  ASSERT_TRUE(ParseAll("<PARAM id='p'/><CURVE_FROM_PARAM_OVER_TIME id='h' param_id='p' paused='true' name='History'/>"
                       "<CURVE id='c'/><SURFACE_FROM_CURVE_OVER_TIME id='s' curve_id='c' duration_ms='2000'/>"));
  // The lookup returns the general curve interface; duration and pause state belong to the
  // concrete recorder class.
  auto const* history = dynamic_cast<Orchid::DataModel::Objects::CCurveFromParamOverTime const*>(ConstCurve("h"));
  ASSERT_NE(history, nullptr);
  // 'h' gives no duration_ms, so this is the default; the surface sets its own.
  EXPECT_EQ(history->GetDuration(), 5000);
  EXPECT_TRUE(history->IsPaused());
  EXPECT_STREQ(history->GetInfo()->GetName(), "History");
  ASSERT_NE(Param("h.paused"), nullptr);
  EXPECT_EQ(Param("h.paused")->GetValue(), 1.0);
  // The published switch works in both directions: it shows the paused attribute as 1, and writing
  // 0 makes the recorder run again.
  Param("h.paused")->SetValue(0.0);
  EXPECT_FALSE(history->IsPaused());
  EXPECT_NE(ConstSurface("s"), nullptr);
  EXPECT_TRUE(Has("s.paused"));
}

TEST_F(ModelReaderTest, AnimatorDrivesItsParameter)
{
  model->GetExposure()->AddExposedName("*");
  ASSERT_TRUE(ParseAll("<PARAM id='p' max='10'/><PARAM_ANIMATOR id='anim' param_id='p' enabled='false'/>"));
  ASSERT_NE(Param("anim"), nullptr);
  EXPECT_TRUE(Has("anim.enabled"));
  // Disabled, the animator moves its parameter at once.
  Param("anim")->SetValue(8.0);
  // The fake timer is never advanced here, so the value must arrive within the SetValue call
  // itself.
  EXPECT_EQ(Param("p")->GetValue(), 8.0);
}

TEST_F(ModelReaderTest, ValueParamsReadTheirCurveOrSurfaceAtTheirInputs)
{
  ASSERT_TRUE(ParseAll("<PARAM id='x' max='10' default='3'/><PARAM id='y' max='10' default='2'/>"
                       "<FORMULA_CURVE id='sq' formula='x * x'/><FORMULA_SURFACE id='mul' formula='x * y'/>"
                       "<CURVE_VALUE_PARAM id='cv' curve_id='sq' x_param_id='x'/>"
                       "<SURFACE_VALUE_PARAM id='sv' surface_id='mul' x_param_id='x' y_param_id='y'/>"));
  // With x = 3 and y = 2 the curve gives 3 * 3 = 9 and the surface 3 * 2 = 6. Setting x to 4 must
  // update both, to 16 and 8.
  EXPECT_EQ(ConstParam("cv")->GetValue(), 9.0);
  EXPECT_EQ(ConstParam("sv")->GetValue(), 6.0);
  Param("x")->SetValue(4.0);
  EXPECT_EQ(ConstParam("cv")->GetValue(), 16.0);
  EXPECT_EQ(ConstParam("sv")->GetValue(), 8.0);
}

TEST_F(ModelReaderTest, ValueParamWithAMissingInputIsRefusedOnlyWhenNeeded)
{
  EXPECT_FALSE(ParseAll("<FORMULA_CURVE id='sq' formula='x'/><CURVE_VALUE_PARAM id='cv' curve_id='sq'/>"));
  EXPECT_THAT(Errors(), ElementsAre(AtLine1("Cannot create curve, an id field is missing."),
                                    "Fatal error: model parsing failed"));
  // As with a formula that cannot be resolved, the object remains registered although the parse
  // failed.
  EXPECT_TRUE(Has("cv"));

  Reset();
  // Parse skips the pre-parse and nothing in the body uses 'sv', so its missing ids are neither
  // checked nor logged.
  EXPECT_TRUE(Parse("<SURFACE_VALUE_PARAM id='sv'/>"));
  EXPECT_THAT(Errors(), IsEmpty());
}
