/*
 * Tests what happens to a skin's text before its elements reach their handlers: variables,
 * formulas, repeats, includes, templates and scripts. Substitution is first checked as a plain
 * function, with its length limit. The remaining tests go through Run, which wraps a body in SKIN,
 * parses it and answers the events between the root's opening and closing. Run clears events and
 * log first, so Messages() afterwards speaks only of the latest body.
 */
#include "SkinParserFixture.h"

#include "Orchid/SkinEngine/Parser/VariableSubstitution.h"

namespace skin_testing {
namespace {

using Orchid::Containers::CNamedAttributes;
using namespace Orchid::SkinEngine;

struct SubstitutionCase
{
  char const* text;
  char const* expected;  // null: unchanged
};

// A dollar that closes an unknown name may open the next one: in "$c$a$" c is unknown, so its
// second dollar starts $a$ and the result is "$c1". Likewise the empty name in "$$x$" leaves one
// dollar standing before X. A dollar used up by a replacement is gone, so "$a$b$" becomes "1b$".
TEST(VariableSubstitutionTest, KnownNamesBetweenDollarsAreReplaced)
{
  CNamedAttributes variables;
  variables.SetAttribute("a", "1");
  variables.SetAttribute("b", "2");
  variables.SetAttribute("x", "X");
  SubstitutionCase const cases[] = {
      {"$a$$b$", "12"},       {"$a$b$", "1b$"},        {"$5 and more", nullptr}, {"$unknown$", nullptr}, {"$$x$", "$X"},
      {"k$a$.png", "k1.png"}, {"no dollars", nullptr}, {"$", nullptr},           {"$c$a$", "$c1"},
  };
  for (auto const& c : cases) {
    SCOPED_TRACE(c.text);
    // The preset text shows that the result is not written when nothing was replaced.
    Orchid::Core::CCharString result("untouched");
    ESubstitution const outcome = SubstituteVariables(c.text, variables, result);
    if (c.expected == nullptr) {
      EXPECT_EQ(outcome, ESubstitution::kUnchanged);
      EXPECT_STREQ(result.CStr(), "untouched");
    } else {
      EXPECT_EQ(outcome, ESubstitution::kChanged);
      EXPECT_STREQ(result.CStr(), c.expected);
    }
  }
}

// One copy of the value is just over half the limit, so it fits alone while two copies exceed it.
TEST(VariableSubstitutionTest, ResultsBeyondTheLimitAreRefused)
{
  CNamedAttributes variables;
  variables.SetAttribute("big", std::string(kMaxSubstitutedLength / 2 + 1, 'x').c_str());
  Orchid::Core::CCharString result;
  EXPECT_EQ(SubstituteVariables("$big$", variables, result), ESubstitution::kChanged);
  EXPECT_EQ(SubstituteVariables("$big$$big$", variables, result), ESubstitution::kTooLong);

  CNamedAttributes attributes;
  attributes.SetAttribute("small", "$big$");
  attributes.SetAttribute("large", "$big$-$big$");
  // One oversized result makes the whole call answer false, but the attributes are handled one by
  // one: "small" is expanded and "large" keeps its original text.
  EXPECT_FALSE(SubstituteAttributes(attributes, variables));
  EXPECT_EQ(std::string(attributes.GetAttribute("small")).size(), kMaxSubstitutedLength / 2 + 1u);
  EXPECT_STREQ(attributes.GetAttribute("large"), "$big$-$big$");
}

class PreprocessorTest : public SkinParserFixture
{
protected:
  PreprocessorTest()
  {
    parser.SetRootElementName("SKIN");
    Note({"SKIN", "ROW", "KNOB", "TEXT"});
  }

  // Parses the body inside SKIN and answers the events between the SKIN opening and closing.
  std::vector<std::string> Run(std::string const& body, bool expectSuccess = true)
  {
    events.clear();
    log.Clear();
    // The body is streamed on failure because one test may call Run many times.
    EXPECT_EQ(ParseText("<SKIN>" + body + "</SKIN>"), expectSuccess) << body;
    // With fewer than two events there is no opening and closing pair to strip, and the iterator
    // range below would be invalid.
    if (events.size() < 2) {
      return events;
    }
    return std::vector<std::string>(events.begin() + 1, events.end() - 1);
  }
};

struct VariableCase
{
  char const* what;
  char const* body;
  bool success;
  std::vector<std::string> events;
  std::vector<std::string> messages;
};

// A variable without a value is defined as empty, so "[$v$]" becomes "[]" instead of staying as
// written. An empty id is refused like a missing one.
TEST_F(PreprocessorTest, VariablesAreDefinedAndReported)
{
  VariableCase const cases[] = {
      {"value", "<VARIABLE id='v' value='7'/><TEXT text='$v$'/>", true, {"<TEXT text=7>", "</TEXT>"}, {}},
      {"absent value is empty", "<VARIABLE id='v'/><TEXT text='[$v$]'/>", true, {"<TEXT text=[]>", "</TEXT>"}, {}},
      {"missing id",
       "<VARIABLE value='7'/>",
       false,
       {},
       {"E: main.xml, line 1: mandatory id for VARIABLE attribute empty or missing"}},
      {"empty id",
       "<VARIABLE id='' value='7'/>",
       false,
       {},
       {"E: main.xml, line 1: mandatory id for VARIABLE attribute empty or missing"}},
      {"redefinition warns and overwrites",
       "<VARIABLE id='v' value='1'/><VARIABLE id='v' value='2'/><TEXT text='$v$'/>",
       true,
       {"<TEXT text=2>", "</TEXT>"},
       {"W: main.xml, line 1: v variable already in use. New definition will overwrite previous one."}},
      {"override is silent",
       "<VARIABLE id='v' value='1'/><VARIABLE id='v' value='2' override='true'/><TEXT text='$v$'/>",
       true,
       {"<TEXT text=2>", "</TEXT>"},
       {}},
      {"variable built from variables",
       "<VARIABLE id='a' value='x'/><VARIABLE id='b' value='$a$$a$'/><TEXT text='$b$'/>",
       true,
       {"<TEXT text=xx>", "</TEXT>"},
       {}},
  };
  // The cases reuse the id v in one parser, and only the redefinition case expects a warning, so
  // variables defined in a skin must not outlast their parse.
  for (auto const& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(Run(c.body, c.success), c.events);
    EXPECT_EQ(Messages(), c.messages);
  }
}

struct FormulaCase
{
  char const* formula;
  char const* stored;  // null: refused
  char const* reason;  // why it was refused
};

// Whole results are stored without a decimal point, even beyond 32 bits as with 2^40. Others get
// up to twenty significant digits, so 1/3 shows the double's own tail, 0.33333333333333331483.
TEST_F(PreprocessorTest, VariableFormulasStoreIntegersOrTwentySignificantDigits)
{
  FormulaCase const cases[] = {{"10/4", "2.5", ""},
                               {"2*3", "6", ""},
                               {"1/3", "0.33333333333333331483", ""},
                               {"2^40", "1099511627776", ""},
                               {"-7/2", "-3.5", ""},
                               {"1+", nullptr, "syntax error: unexpected end of formula"},
                               {"x*2", nullptr, "unknown name 'x'"},
                               {"5 % 2", nullptr, "the operator '%' is not supported"},
                               {"foo(1)", nullptr, "unknown function 'foo' of 1 argument"},
                               {"'text' + 1", nullptr, "a text is not a number: 'text'"}};
  for (auto const& c : cases) {
    SCOPED_TRACE(c.formula);
    auto const played =
        Run(std::string("<VARIABLE id='v' formula=\"") + c.formula + "\"/><TEXT text='$v$'/>", c.stored != nullptr);
    if (c.stored != nullptr) {
      EXPECT_EQ(played, (std::vector<std::string>{std::string("<TEXT text=") + c.stored + ">", "</TEXT>"}));
      EXPECT_TRUE(Messages().empty());
    } else {
      // A refused formula leaves v undefined, so the text keeps its dollars and the skin goes on
      // playing although the parse fails.
      EXPECT_EQ(played, (std::vector<std::string>{"<TEXT text=$v$>", "</TEXT>"}));
      EXPECT_EQ(Messages(), std::vector<std::string>{std::string("E: main.xml, line 1: VARIABLE 'v': formula '") +
                                                     c.formula + "': " + c.reason});
    }
  }
}

// Fractions are cut toward zero: a start of 10/4 is 2.5 and begins at 2, and -7/2 is -3.5 and
// begins at -3, not -4.
TEST_F(PreprocessorTest, RepeatCountsAreIntegersOrFormulas)
{
  EXPECT_EQ(Run("<REPEAT count='1+1' start='10/4'><KNOB i='$index$'/></REPEAT>"),
            (std::vector<std::string>{"<KNOB i=2>", "</KNOB>", "<KNOB i=3>", "</KNOB>"}));
  EXPECT_EQ(Run("<REPEAT count='2' start='-7/2'><KNOB i='$index$'/></REPEAT>"),
            (std::vector<std::string>{"<KNOB i=-3>", "</KNOB>", "<KNOB i=-2>", "</KNOB>"}));
  EXPECT_EQ(Run("\n<REPEAT count='2*' start='1'><KNOB/></REPEAT>", false), std::vector<std::string>{});
  EXPECT_EQ(Messages(), std::vector<std::string>{"E: main.xml, line 2: REPEAT, count: formula '2*': syntax error: "
                                                 "unexpected end of formula"});
  // A character that starts no token is skipped, and said.
  EXPECT_EQ(Run("<REPEAT count='1+?1'><KNOB/></REPEAT>"),
            (std::vector<std::string>{"<KNOB>", "</KNOB>", "<KNOB>", "</KNOB>"}));
  // Characters are counted from one, so the '?' in '1+?1' is character 3. What remains reads as
  // 1+1, hence the two passes and a warning instead of an error.
  EXPECT_EQ(Messages(),
            std::vector<std::string>{"W: main.xml, line 1: REPEAT, count: formula '1+?1': unexpected character '?' "
                                     "at character 3, skipped"});
}

// Unlike variables defined inside a skin, one set on the parser beforehand is available when the
// parse starts.
TEST_F(PreprocessorTest, VariablesSetBeforeTheRunAreSeen)
{
  parser.SetVariable("skin_version", "1.9");
  EXPECT_EQ(Run("<TEXT text='v$skin_version$'/>"), (std::vector<std::string>{"<TEXT text=v1.9>", "</TEXT>"}));
}

// After the closing ROW, l is unknown again and its text stays unreplaced. Redefining the existing
// g is different: the old value is not restored, so "new" remains after the ROW.
TEST_F(PreprocessorTest, LocalVariableEndsWithItsParentUnlessItRedefinedAVariable)
{
  EXPECT_EQ(Run("<ROW><LOCAL_VARIABLE id='l' value='in'/><TEXT text='$l$'/></ROW><TEXT text='$l$'/>"),
            (std::vector<std::string>{"<ROW>", "<TEXT text=in>", "</TEXT>", "</ROW>", "<TEXT text=$l$>", "</TEXT>"}));
  EXPECT_EQ(Run("<VARIABLE id='g' value='old'/><ROW><LOCAL_VARIABLE id='g' value='new'/></ROW><TEXT text='$g$'/>"),
            (std::vector<std::string>{"<ROW>", "</ROW>", "<TEXT text=new>", "</TEXT>"}));
}

// The children of T are played where TEMPLATE_INNER_CONTENT stands, inside the template's body,
// yet they must not see its local variable. The first TEXT gets "t" and the child keeps "$l$".
TEST_F(PreprocessorTest, LocalVariableOfATemplateBodyEndsBeforeTheInstantiatingChildren)
{
  EXPECT_EQ(Run("<TEMPLATE id='T'><LOCAL_VARIABLE id='l' value='t'/><TEXT text='$l$'/><TEMPLATE_INNER_CONTENT/>"
                "</TEMPLATE><T><TEXT text='$l$'/></T>"),
            (std::vector<std::string>{"<TEXT text=t>", "</TEXT>", "<TEXT text=$l$>", "</TEXT>"}));
}

struct RepeatCase
{
  char const* what;
  char const* repeat;  // the REPEAT opening
  bool success;
  std::vector<std::string> indices;
  std::vector<std::string> messages;
};

// The start defaults to 0, and an absent, zero or negative count plays nothing without being an
// error. An index list decides the number of passes by itself: 'a;b' gives two even beside a count
// of 5, and the trailing separator in 'a;' adds a pass with an empty index.
TEST_F(PreprocessorTest, RepeatPlaysItsBodyOncePerIndex)
{
  RepeatCase const cases[] = {
      {"count and start", "<REPEAT count='3' start='2'>", true, {"2", "3", "4"}, {}},
      {"index list", "<REPEAT index_list='a;b'>", true, {"a", "b"}, {}},
      {"index list overrides count",
       "<REPEAT index_list='a;b' count='5'>",
       true,
       {"a", "b"},
       {"W: main.xml, line 1: REPEAT: index_list attribute overrides count attribute"}},
      {"trailing separator gives an empty index", "<REPEAT index_list='a;'>", true, {"a", ""}, {}},
      {"count 0", "<REPEAT count='0'>", true, {}, {}},
      {"negative count", "<REPEAT count='-4'>", true, {}, {}},
      {"absent count", "<REPEAT>", true, {}, {}},
      {"count from a variable", "<REPEAT count='$n$'>", true, {"0", "1"}, {}},
  };
  for (auto const& c : cases) {
    SCOPED_TRACE(c.what);
    auto const played =
        Run(std::string("<VARIABLE id='n' value='2'/>") + c.repeat + "<KNOB i='$index$'/></REPEAT>", c.success);
    std::vector<std::string> expected;
    for (auto const& index : c.indices) {
      expected.push_back("<KNOB i=" + index + ">");
      expected.push_back("</KNOB>");
    }
    EXPECT_EQ(played, expected);
    EXPECT_EQ(Messages(), c.messages);
  }
}

// Different index names keep the outer index visible within the inner body. The inner repeat runs
// in full for each outer pass, so c changes fastest: 0.0, 0.1, 1.0, 1.1.
TEST_F(PreprocessorTest, RepeatBodiesNestAndNameTheirIndex)
{
  EXPECT_EQ(Run("<REPEAT count='2' index_name='r'><REPEAT count='2' index_name='c'><KNOB at='$r$.$c$'/></REPEAT>"
                "</REPEAT>"),
            (std::vector<std::string>{"<KNOB at=0.0>", "</KNOB>", "<KNOB at=0.1>", "</KNOB>", "<KNOB at=1.0>",
                                      "</KNOB>", "<KNOB at=1.1>", "</KNOB>"}));
}

// The text stands before the definition, so a variable surviving the first pass would show up as
// "[0]" in the second.
TEST_F(PreprocessorTest, LocalVariableOfARepeatBodyEndsWithEachPass)
{
  EXPECT_EQ(Run("<REPEAT count='2'><TEXT text='[$l$]'/><LOCAL_VARIABLE id='l' value='$index$'/></REPEAT>"),
            (std::vector<std::string>{"<TEXT text=[$l$]>", "</TEXT>", "<TEXT text=[$l$]>", "</TEXT>"}));
}

// './part.xml' and 'part.xml' count as the same file, so the second INCLUDE_ONCE adds nothing.
TEST_F(PreprocessorTest, IncludeOnceReadsAFileOnceAndIncludeEveryTime)
{
  Write("part.xml", "<KNOB/>");
  EXPECT_EQ(Run("<INCLUDE_ONCE file='part.xml'/><INCLUDE_ONCE file='./part.xml'/>"),
            (std::vector<std::string>{"<KNOB>", "</KNOB>"}));
  EXPECT_EQ(Run("<INCLUDE file='part.xml'/><INCLUDE file='part.xml'/>"),
            (std::vector<std::string>{"<KNOB>", "</KNOB>", "<KNOB>", "</KNOB>"}));
}

// An inner.xml exists in both folders with different contents, so the KNOB proves that the nested
// include was looked up from the root folder and not from beside outer.xml.
TEST_F(PreprocessorTest, IncludedFilesResolveAgainstTheRootFolder)
{
  folder.MakeFolder("parts");
  Write("parts/outer.xml", "<ROW><INCLUDE file='inner.xml'/></ROW>");
  Write("inner.xml", "<KNOB/>");
  Write("parts/inner.xml", "<TEXT/>");
  EXPECT_EQ(Run("<INCLUDE file='parts/outer.xml'/>"),
            (std::vector<std::string>{"<ROW>", "<KNOB>", "</KNOB>", "</ROW>"}));
}

// Both cases fail the parse. The missing file is reported by its full resolved path, while the
// line is that of the INCLUDE.
TEST_F(PreprocessorTest, IncludeWithoutAFileOrOfAMissingFileFails)
{
  Run("<INCLUDE/>", false);
  EXPECT_EQ(Messages(), std::vector<std::string>{"E: main.xml, line 1: INCLUDE: no file given"});
  Run("<INCLUDE file='none.xml'/>", false);
  EXPECT_EQ(Messages(),
            std::vector<std::string>{"E: main.xml, line 1: " + PathOf("none.xml") + ": file does not exist"});
}

// Records the paths it is asked to run and answers with a preset result, false unless changed.
class CScriptEngine : public ISkinScriptEngine
{
public:
  bool RunScript(char const* path, Orchid::Core::IMessageLog&) override
  {
    paths.push_back(path);
    return answer;
  }
  std::vector<std::string> paths;
  bool answer = false;
};

// Without an engine a script is only a warning and the parse succeeds. With one, the engine's
// false answer fails the parse, and the path it receives is already resolved against the skin's
// folder.
TEST_F(PreprocessorTest, ScriptNeedsASourceAndAnEngine)
{
  Run("<SCRIPT/>", false);
  EXPECT_EQ(Messages(), std::vector<std::string>{"E: main.xml, line 1: SCRIPT: missing mandatory src attribute."});
  Run("<SCRIPT src='s.js'/>", true);
  EXPECT_EQ(Messages(),
            std::vector<std::string>{"W: main.xml, line 1: SCRIPT: current engine does not supports scripts."});

  CScriptEngine engine;
  parser.SetScriptEngine(&engine);
  Run("<SCRIPT src='s.js'/>", false);
  EXPECT_EQ(engine.paths, std::vector<std::string>{PathOf("s.js")});
  // A script is a file the skin names: one outside its folders never reaches the engine.
  Run("<SCRIPT src='/etc/hostname'/>", false);
  // Run does not clear the engine's list, so the one entry is still that of s.js.
  EXPECT_EQ(engine.paths.size(), 1u);
  ASSERT_EQ(Messages().size(), 1u);
  EXPECT_NE(Messages()[0].find("'/etc/hostname': the file lies outside the skin's folders."), std::string::npos)
      << Messages()[0];
}

}  // namespace
}  // namespace skin_testing
