/*
 * Checks that formula-driven parameters, curves and surfaces read their formula, their variables
 * and their value descriptions from markup. Tests pair an attribute and value with a predicate on
 * the finished model, and CheckRows takes these rows along with the element name, its base
 * attributes and the elements the formulas refer to. Predicates look objects up by id when they
 * run, since the model does not exist yet while the tables are being built. The last test parses
 * directly instead, to show which inputs a formula brings into the model.
 */
#include "tests/Orchid/SkinEngine/Model/Reader/Elements/ModelElementTestSupport.h"

#include <gmock/gmock.h>

#include <deque>

namespace model_reader_testing {
namespace {

using namespace Orchid::SkinEngine;
using ::testing::ElementsAre;

// The defaults 2 and 3 keep the formulas apart: a + b gives 5 and a * b gives 6, so a predicate
// can tell which one was read. Both results stay far below the maximum of 100.
char const* const kInputs = "<PARAM id='a' max='100' default='2'/><PARAM id='b' max='100' default='3'/>";

TEST_F(ModelElementTest, FormulaParamReadsParamsDescription)
{
  EXPECT_STREQ(ModelElementHandlers().Find("FORMULA_PARAM")->GetBaseName(), "PARAM");
  // A lambda rather than a stored pointer: the lookup has to happen inside the predicate, after
  // the row's markup was parsed. The predicates that use it copy it, and with it the fixture
  // pointer.
  auto info = [this] { return ConstParam("f")->GetInfo(); };
  // A row's value takes the place of a base attribute of the same name, which is why the id row
  // expects g to exist and f to be gone. The optional fourth entry supplies attributes the row
  // depends on. For enum_values the maximum becomes the index of the last name: "x;y" gives 1,
  // even though the base attributes ask for max 10.
  CheckRows("FORMULA_PARAM", {{"id", "f"}, {"formula", "a + b"}, {"max", "10"}},
            {
                {"formula", "a * b", [this] { return ConstParam("f")->GetValue() == 6.0; }},
                {"id", "g", [this] { return Has("g") && !Has("f"); }},
                {"persistent", "true", [this] { return Persistent("f"); }},
                {"exposed", "true", [this] { return Exposed("f"); }},
                {"type", "integer", [=] { return info()->GetType() == Orchid::DataModel::Objects::Integer; }},
                {"max", "12", [=] { return info()->GetMaxValue() == 12.0; }},
                {"min", "-3", [=] { return info()->GetMinValue() == -3.0; }},
                {"default", "4", [=] { return info()->GetDefaultValue() == 4.0; }},
                {"unit", "dB", [=] { return std::string(info()->GetUnit()) == "dB"; }},
                {"name", "Sum", [=] { return std::string(info()->GetName()) == "Sum"; }},
                {"comment", "c", [=] { return std::string(info()->GetComment()) == "c"; }},
                {"enum_values", "x;y", [=] { return info()->GetMaxValue() == 1.0; }, "type='enumeration'"},
            },
            kInputs);
}

TEST_F(ModelElementTest, FormulaCurveReadsCurvesDescriptions)
{
  EXPECT_STREQ(ModelElementHandlers().Find("FORMULA_CURVE")->GetBaseName(), "CURVE");
  // Evaluates the curve at one point, which is enough to tell the formulas apart: x + b at 1 is 1
  // + 3 = 4, and t * a at 5 is 5 * 2 = 10. The second works only if the variable attribute makes t
  // the curve's argument.
  auto at = [this](double x) { return ConstCurve("c")->GetValue().Evaluate(x); };
  auto y = [this] { return ConstCurve("c")->GetInfo()->GetYInfo(); };
  auto x = [this] { return ConstCurve("c")->GetInfo()->GetXInfo(); };
  // The x_ and y_ attributes must land in separate descriptions, so x() and y() are queried
  // separately. The default rows also raise the maximum to 2, so that the default of 1 lies inside
  // the range and not on its edge. Three names in y_enum_values give a maximum of 2, two names in
  // x_enum_values give 1.
  CheckRows("FORMULA_CURVE", {{"id", "c"}, {"formula", "x * a"}},
            {
                {"formula", "x + b", [=] { return at(1.0) == 4.0; }},
                {"variable", "t", [=] { return at(5.0) == 10.0; }, "formula='t * a'"},
                {"id", "d", [this] { return Has("d") && !Has("c"); }},
                {"persistent", "true", [this] { return Persistent("c"); }},
                {"exposed", "true", [this] { return Exposed("c"); }},
                {"x_type", "integer", [=] { return x()->GetType() == Orchid::DataModel::Objects::Integer; }},
                {"x_max", "9", [=] { return x()->GetMaxValue() == 9.0; }},
                {"x_min", "-9", [=] { return x()->GetMinValue() == -9.0; }},
                {"x_default", "1", [=] { return x()->GetDefaultValue() == 1.0; }, "x_max='2'"},
                {"x_unit", "Hz", [=] { return std::string(x()->GetUnit()) == "Hz"; }},
                {"x_name", "f", [=] { return std::string(x()->GetName()) == "f"; }},
                {"x_comment", "k", [=] { return std::string(x()->GetComment()) == "k"; }},
                {"x_enum_values", "p;q", [=] { return x()->GetMaxValue() == 1.0; }, "x_type='enumeration'"},
                {"y_type", "boolean", [=] { return y()->GetType() == Orchid::DataModel::Objects::Boolean; }},
                {"y_max", "9", [=] { return y()->GetMaxValue() == 9.0; }},
                {"y_min", "-9", [=] { return y()->GetMinValue() == -9.0; }},
                {"y_default", "1", [=] { return y()->GetDefaultValue() == 1.0; }, "y_max='2'"},
                {"y_unit", "dB", [=] { return std::string(y()->GetUnit()) == "dB"; }},
                {"y_name", "g", [=] { return std::string(y()->GetName()) == "g"; }},
                {"y_comment", "k", [=] { return std::string(y()->GetComment()) == "k"; }},
                {"y_enum_values", "p;q;r", [=] { return y()->GetMaxValue() == 2.0; }, "y_type='enumeration'"},
            },
            kInputs);
}

TEST_F(ModelElementTest, FormulaSurfaceAttributes)
{
  // The arguments 5 and 2 differ so that a swap shows up: x - y must be 3, while exchanged axes
  // would give -3. The renamed variables give u * y = 10 and x + v = 7.
  auto at = [this](double x, double y) { return ConstSurface("s")->GetValue().Evaluate(x, y); };
  auto info = [this] { return ConstSurface("s")->GetInfo(); };
  std::vector<SAttributeRow> rows{
      {"formula", "x - y", [=] { return at(5.0, 2.0) == 3.0; }},
      {"x_variable", "u", [=] { return at(5.0, 2.0) == 10.0; }, "formula='u * y'"},
      {"y_variable", "v", [=] { return at(5.0, 2.0) == 7.0; }, "formula='x + v'"},
      {"id", "t", [this] { return Has("t") && !Has("s"); }},
      {"persistent", "true", [this] { return Persistent("s"); }},
      {"exposed", "true", [this] { return Exposed("s"); }},
  };
  // The three descriptions read the same words under their prefixes.
  static char const* const kAxes[] = {"x_", "y_", "z_"};
  // It has to be a deque: push_back leaves existing elements where they are, whereas a growing
  // vector would move the strings and leave the c_str() pointers dangling. It must also live until
  // CheckRows has returned.
  std::deque<std::string> names;  // rows keep pointers into these texts
  for (int axis = 0; axis < 3; ++axis) {
    // Captures by value because the predicates run after the loop has ended, when axis and this
    // lambda no longer exist. The predicates in turn hold their own copy of it.
    auto described = [=] {
      auto const* i = info();
      return axis == 0 ? i->GetXInfo() : axis == 1 ? i->GetYInfo() : i->GetZInfo();
    };
    std::string const p = kAxes[axis];
    // Captures by reference, which is fine because it is called only within this iteration. The
    // effect it receives is moved into the row and must not refer to loop locals itself.
    auto add = [&](char const* word, char const* value, std::function<bool()> effect, char const* with = "") {
      names.push_back(p + word);
      rows.push_back({names.back().c_str(), value, std::move(effect), with});
    };
    // The companion attributes need the axis prefix too, so they are built at run time and kept in
    // names like the row names. For the first axis they read x_type='enumeration' and x_max='2'.
    names.push_back(p + "type='enumeration'");
    char const* enumeration = names.back().c_str();
    names.push_back(p + "max='2'");
    char const* wide = names.back().c_str();
    add("type", "integer", [=] { return described()->GetType() == Orchid::DataModel::Objects::Integer; });
    add("max", "7", [=] { return described()->GetMaxValue() == 7.0; });
    add("min", "-7", [=] { return described()->GetMinValue() == -7.0; });
    add(
        "default", "1", [=] { return described()->GetDefaultValue() == 1.0; }, wide);
    add("unit", "m", [=] { return std::string(described()->GetUnit()) == "m"; });
    add("name", "n", [=] { return std::string(described()->GetName()) == "n"; });
    add("comment", "k", [=] { return std::string(described()->GetComment()) == "k"; });
    add(
        "enum_values", "a;b", [=] { return described()->GetMaxValue() == 1.0; }, enumeration);
  }
  // No input elements are passed, since the surface formulas use nothing but their own two
  // variables.
  CheckRows("FORMULA_SURFACE", {{"id", "s"}, {"formula", "x * y"}}, rows);
}

TEST_F(ModelElementTest, FormulaInputsAreNeededBeforeTheMainPass)
{
  // Only the main pass runs here (no separate pre-parse): the inputs exist because the
  // formula's pre-parse asked for them, the unused parameter does not.
  ASSERT_TRUE(
      Parse(std::string(kInputs) + "<PARAM id='unused'/><FORMULA_PARAM id='f' formula='a + b' exposed='true'/>"));
  // Nothing refers to the parameter named unused and it is not exposed, so it stays out of the
  // model, whereas a and b are named in the formula. Dropping exposed='true' from f would change
  // what this test covers.
  EXPECT_TRUE(Has("a"));
  EXPECT_TRUE(Has("b"));
  EXPECT_FALSE(Has("unused"));
  // 2 + 3 from the defaults of the inputs, which shows that they were not merely created but also
  // connected to the formula. The element gives no max, and the result must still arrive as 5.
  EXPECT_EQ(ConstParam("f")->GetValue(), 5.0);
}

}  // namespace
}  // namespace model_reader_testing
