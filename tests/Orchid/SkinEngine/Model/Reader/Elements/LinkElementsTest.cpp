/*
 * Checks the elements that carry values between model objects: parameter, text, curve, string and
 * animated links, and the two-way parameter connection. Each attribute table starts from a working
 * link and changes one attribute at a time; the predicate then moves a source if needed and reads
 * the target. Starting values are chosen so that a link that ran, one that did not and one
 * attached to another object leave different results. A separate test covers links with a missing
 * end, which must fail the parse.
 */
#include "tests/Orchid/SkinEngine/Model/Reader/Elements/ModelElementTestSupport.h"

#include <gmock/gmock.h>

namespace model_reader_testing {
namespace {

using namespace Orchid::SkinEngine;
using ::testing::ElementsAre;

// a and b, 0..100, at 20 and 50; c, 0..10.
char const* const kParams = "<PARAM id='a' max='100' default='20'/><PARAM id='b' max='100' default='50'/>"
                            "<PARAM id='c' max='10'/>";

TEST_F(ModelElementTest, ParamLinkAttributes)
{
  auto b = [this] { return Param("b")->GetValue(); };
  // Predicates use it with the comma operator: the source is set first, then the comparison on the
  // right supplies the result. The target is read straight after the set, so the link has to
  // deliver within that call.
  auto setA = [this](double value) { Param("a")->SetValue(value); };
  // Without a trigger_condition the link already runs on load: from c makes b 0 before anything is
  // set. With modify, b keeps its 50 until the source changes. Plain values are limited to the
  // target's range, so a's 20 reaches c as 10, while normalized maps 20 of 100 to 2 of 10. The
  // square curve does not multiply the value by itself: 50 must arrive as 100, where squaring one
  // half would give 25.
  CheckRows("PARAM_LINK", {{"from", "a"}, {"to", "b"}},
            {
                {"from", "c", [=] { return b() == 0.0; }},
                {"to", "c", [=] { return Param("c")->GetValue() == 10.0 && b() == 50.0; }},
                {"trigger_condition", "modify", [=] { return b() == 50.0; }},
                {"enabled", "false", [=] { return setA(30.0), b() == 50.0; }},
                {"id", "l", [this] { return Has("l.mode") && Has("l.enabled"); }},
                {"mode", "diff", [this] { return Param("l.mode")->GetValue() == 1.0; }, "id='l'"},
                {"formula", "x * 2", [=] { return setA(3.0), b() == 6.0; }},
                {"variable", "v", [=] { return setA(3.0), b() == 9.0; }, "formula='v * 3'"},
                {"response_curve", "square", [=] { return setA(50.0), b() == 100.0; }},
                {"reverse", "true", [=] { return setA(30.0), b() == 70.0; }},
                {"normalized", "true", [=] { return Param("c")->GetValue() == 2.0; }, "to='c'"},
            },
            kParams);
}

TEST_F(ModelElementTest, LinkEndsAreRequiredInBothPasses)
{
  static char const* const kLinks[] = {"PARAM_LINK", "PARAM_TO_STRING_LINK", "CURVE_LINK", "STRING_LINK",
                                       "PARAM_ANIMATED_LINK"};
  // The exact match on Errors() needs a fresh start for each link, or messages of the previous one
  // would be counted too.
  for (char const* link : kLinks) {
    Reset();
    EXPECT_FALSE(ParseAll(std::string("<") + link + " from='a'/>")) << link;
    std::string const message = AtLine1(std::string(link) + ": invalid link, missing to attribute.");
    // The same message is expected twice because both passes examine the link and report it; the
    // fatal error then closes the list.
    EXPECT_THAT(Errors(), ElementsAre(message, message, "Fatal error: model parsing failed")) << link;
  }
  Reset();
  EXPECT_FALSE(ParseAll("<PARAM_CONNECTION id2='a'/>"));
  // The connection names its ends id1 and id2, and here id1 is missing. Just the number of
  // messages is checked: one for each pass plus the final error.
  EXPECT_EQ(Errors().size(), 3u);
}

TEST_F(ModelElementTest, ParamToStringLinkAttributes)
{
  auto text = [this] { return std::string(String("s")->GetValue()); };
  auto setC = [this](double value) { Param("c")->SetValue(value); };
  // The from and to rows compare only the start of the text, leaving the decimals open. With
  // format .1, 1.25 lies exactly between two results, so either rounding is accepted. Two
  // significant digits turn 1.234 into 1.2, and the base format .2 still writes two decimals,
  // giving 1.20. The suffix row switches to d because 7000 would not fit into c's range of 10.
  CheckRows(
      "PARAM_TO_STRING_LINK", {{"from", "c"}, {"to", "s"}, {"value_format", ".2"}, {"content", "{value}"}},
      {
          {"from", "d", [=] { return text().rfind("7", 0) == 0; }},
          {"to", "t", [=] { return std::string(String("t")->GetValue()).rfind("0", 0) == 0 && text() == "start"; }},
          {"trigger_condition", "modify", [=] { return text() == "start"; }},
          {"enabled", "false", [=] { return setC(4.0), text() == "start"; }},
          {"value_format", ".1", [=] { return setC(1.25), text() == "1.2" || text() == "1.3"; }},
          {"content", "{value} dB", [=] { return setC(1.25), text() == "1.25 dB"; }},
          {"value_suffix", "true", [=] { return Param("d")->SetValue(7000.0), text() == "7.00k"; }, "from='d'"},
          {"significant_digits", "2", [=] { return setC(1.234), text() == "1.20"; }},
      },
      "<PARAM id='c' max='10'/><PARAM id='d' max='10000' default='7'/><STRING id='s' default='start'/>"
      "<STRING id='t'/>");
}

TEST_F(ModelElementTest, CurveAndStringLinkAttributes)
{
  // At x = 2 the possible outcomes differ: f gives 6, g gives 4, and a target no link has written
  // stays at its y_default of 1. Both results fit below the targets' y_max of 9.
  auto c = [this](double x) { return ConstCurve("c")->GetValue().Evaluate(x); };
  CheckRows("CURVE_LINK", {{"from", "f"}, {"to", "c"}},
            {
                {"from", "g", [=] { return c(2.0) == 4.0; }},
                {"to", "d", [=] { return ConstCurve("d")->GetValue().Evaluate(2.0) == 6.0 && c(2.0) == 1.0; }},
                {"trigger_condition", "modify", [=] { return c(2.0) == 1.0; }},
                {"enabled", "false", [=] { return c(2.0) == 1.0; }},
            },
            "<FORMULA_CURVE id='f' formula='x * 3'/><FORMULA_CURVE id='g' formula='x * x'/>"
            "<CURVE id='c' y_max='9' y_default='1'/><CURVE id='d' y_max='9' y_default='1'/>");

  auto b = [this] { return std::string(String("b")->GetValue()); };
  // Three distinct texts show who wrote what: z changes from right to left when it is the target,
  // and b keeps own whenever the link does not reach it.
  CheckRows("STRING_LINK", {{"from", "a"}, {"to", "b"}},
            {
                {"from", "z", [=] { return b() == "right"; }},
                {"to", "z", [=] { return std::string(String("z")->GetValue()) == "left" && b() == "own"; }},
                {"trigger_condition", "modify", [=] { return b() == "own"; }},
                {"enabled", "false", [=] { return String("a")->SetValue("new"), b() == "own"; }},
            },
            "<STRING id='a' default='left'/><STRING id='b' default='own'/><STRING id='z' default='right'/>");
}

// With its default duration the link animates (the target has not moved yet); with none it
// follows at once.
TEST_F(ModelElementTest, ParamAnimatedLinkAttributes)
{
  auto b = [this] { return Param("b")->GetValue(); };
  // A duration of 0 in the base attributes lets the rows compare right after setting the source.
  // The 1000 ms row can only require that b is not yet 90, as its value during the animation
  // depends on time. The refresh time is read through the parameter l.refresh_time_ms, so that row
  // gives the link an id.
  CheckRows("PARAM_ANIMATED_LINK", {{"from", "a"}, {"to", "b"}, {"duration_ms", "0"}},
            {
                {"from", "c", [=] { return Param("c")->SetValue(5.0), b() == 5.0; }},
                {"to", "c", [=] { return Param("a")->SetValue(7.0), Param("c")->GetValue() == 7.0 && b() == 50.0; }},
                {"trigger_condition", "modify", [=] { return b() == 50.0; }},
                {"enabled", "false", [=] { return Param("a")->SetValue(90.0), b() == 50.0; }},
                {"duration_ms", "1000", [=] { return Param("a")->SetValue(90.0), b() != 90.0; }},
                {"refresh_time_ms", "40", [this] { return Param("l.refresh_time_ms")->GetValue() == 40.0; }, "id='l'"},
            },
            kParams);
}

TEST_F(ModelElementTest, ParamConnectionAttributes)
{
  auto a = [this] { return Param("a")->GetValue(); };
  auto b = [this] { return Param("b")->GetValue(); };
  // Rows set either end, because a connection works both ways: with id1 as c, setting b to 100
  // must drive c to its maximum of 10, and with id2 as c the same must happen starting from a. The
  // enabled row also tests the backward direction, with a staying at 20. Normalized maps c's 5 of
  // 10 to 50 of 100 on a, and reverse turns 30 into 70.
  CheckRows("PARAM_CONNECTION", {{"id1", "a"}, {"id2", "b"}},
            {
                {"id1", "c", [=] { return Param("b")->SetValue(100.0), Param("c")->GetValue() == 10.0; }},
                {"id2", "c", [=] { return Param("a")->SetValue(100.0), Param("c")->GetValue() == 10.0; }},
                {"id", "k", [this] { return Has("k.mode"); }},
                {"mode", "diff", [this] { return Param("k.mode")->GetValue() == 1.0; }, "id='k'"},
                {"response_curve", "square", [=] { return Param("a")->SetValue(50.0), b() == 100.0; }},
                {"constraint", "false", [=] { return Param("a")->SetValue(30.0), b() == 30.0; }},
                {"reverse", "true", [=] { return Param("a")->SetValue(30.0), b() == 70.0; }},
                {"enabled", "false", [=] { return Param("b")->SetValue(80.0), a() == 20.0; }},
                {"normalized", "true", [=] { return Param("c")->SetValue(5.0), a() == 50.0; }, "id2='c'"},
            },
            kParams);
}

}  // namespace
}  // namespace model_reader_testing
