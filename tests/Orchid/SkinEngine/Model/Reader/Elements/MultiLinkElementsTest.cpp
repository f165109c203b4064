/*
 * Checks the links that merge several sources into one or more targets, for parameters, curves and
 * strings. Each test gives CheckRows a base link, the objects it joins and one row per attribute;
 * the row's value replaces the base's, and the effect then looks at the targets. Where the link
 * must not run, the target keeps its default.
 */
#include "tests/Orchid/SkinEngine/Model/Reader/Elements/ModelElementTestSupport.h"

#include <gmock/gmock.h>

#include <cmath>

namespace model_reader_testing {
namespace {

using namespace Orchid::SkinEngine;

// Sources at 1, 5 and 3 (0..9) and two targets.
char const* const kParams = "<PARAM id='a' max='9' default='1'/><PARAM id='b' max='9' default='5'/>"
                            "<PARAM id='c' max='9' default='3'/><PARAM id='t' max='9'/><PARAM id='u' max='9'/>"
                            "<PARAM id='wide' max='90'/>";

TEST_F(ModelElementTest, ParamMultiLinkAttributes)
{
  auto t = [this] { return Param("t")->GetValue(); };
  // Without mux_function the results match the mean: (1 + 5 + 3) / 3 = 3, and 2 for a and c.
  // Normalized, 3 of 9 becomes a third of wide's 90, so 30; reversed it is two thirds, so 60. In
  // the trigger rows a is set outside the limit, below 4 or above 2, and t must show no new
  // result.
  CheckRows("PARAM_MULTI_LINK", {{"from", "a;b;c"}, {"to", "t"}},
            {
                {"from", "a;c", [=] { return t() == 2.0; }},
                {"to", "t;u", [this] { return Param("u")->GetValue() == 3.0; }},
                {"trigger_condition", "modify", [=] { return t() == 0.0; }},
                {"enabled", "false", [=] { return t() == 0.0; }},
                {"mux_function", "max", [=] { return t() == 5.0; }},
                {"normalized", "true", [this] { return Param("wide")->GetValue() == 30.0; }, "to='wide'"},
                {"reverse", "true", [this] { return std::abs(Param("wide")->GetValue() - 60.0) < 1e-9; },
                 "normalized='true' to='wide'"},
                {"trigger_min", "4", [=] { return Param("a")->SetValue(2.0), t() == 3.0; }},
                {"trigger_max", "2", [=] { return Param("a")->SetValue(3.0), t() == 0.0; }},
            },
            kParams);
}

TEST_F(ModelElementTest, CurveMultiLinkAttributes)
{
  auto c = [this](char const* id) { return ConstCurve(id)->GetValue().Evaluate(5.0); };
  // At x = 5 the sources give 5 and 2: 7 when added, as a link without mux_function does, and 10
  // when multiplied. A result of 1 is the target's own y_default, left in place.
  CheckRows("CURVE_MULTI_LINK", {{"from", "f;g"}, {"to", "c"}},
            {
                {"from", "f", [=] { return c("c") == 5.0; }},
                {"to", "c;d", [=] { return c("d") == 7.0; }},
                {"trigger_condition", "modify", [=] { return c("c") == 1.0; }},
                {"enabled", "false", [=] { return c("c") == 1.0; }},
                {"mux_function", "*", [=] { return c("c") == 10.0; }},
            },
            "<FORMULA_CURVE id='f' formula='x'/><FORMULA_CURVE id='g' formula='2'/>"
            "<CURVE id='c' y_max='99' y_default='1'/><CURVE id='d' y_max='99' y_default='1'/>");
}

TEST_F(ModelElementTest, StringMultiLinkAttributes)
{
  auto joined = [this](char const* id) { return std::string(String(id)->GetValue()); };
  // Texts are joined in the order of from, so 'b;a' gives yx. The text own is j's default and
  // shows that the link did not run.
  CheckRows("STRING_MULTI_LINK", {{"from", "a;b"}, {"to", "j"}},
            {
                {"from", "b;a", [=] { return joined("j") == "yx"; }},
                {"to", "j;k", [=] { return joined("k") == "xy"; }},
                {"trigger_condition", "modify", [=] { return joined("j") == "own"; }},
                {"enabled", "false", [=] { return joined("j") == "own"; }},
                {"separator", ", ", [=] { return joined("j") == "x, y"; }},
            },
            "<STRING id='a' default='x'/><STRING id='b' default='y'/><STRING id='j' default='own'/><STRING id='k'/>");
}

}  // namespace
}  // namespace model_reader_testing
