/*
 * Checks the parameters whose value is taken from a curve at one parameter's position, or from a
 * surface at two. CheckRows builds each element over the same inputs and compares the computed
 * value, so a wrong source shows as a wrong number. The last test uses Parse to see which inputs
 * an exposed element brings with it.
 */
#include "tests/Orchid/SkinEngine/Model/Reader/Elements/ModelElementTestSupport.h"

#include <gmock/gmock.h>

namespace model_reader_testing {
namespace {

using namespace Orchid::SkinEngine;

// With x = 3, y = 2 and z = 5, each changed source gives a number that differs from the base's.
char const* const kInputs = "<PARAM id='x' max='10' default='3'/><PARAM id='y' max='10' default='2'/>"
                            "<PARAM id='z' max='10' default='5'/>"
                            "<FORMULA_CURVE id='sq' formula='x * x'/><FORMULA_CURVE id='twice' formula='2 * x'/>"
                            "<FORMULA_SURFACE id='mul' formula='x * y'/><FORMULA_SURFACE id='add' formula='x + y'/>";

TEST_F(ModelElementTest, CurveValueParamAttributes)
{
  auto value = [this] { return ConstParam("cv")->GetValue(); };
  // The base gives 3 * 3 = 9. Changing the curve gives 2 * 3 = 6, and changing the position to z
  // gives 5 * 5 = 25.
  CheckRows("CURVE_VALUE_PARAM", {{"id", "cv"}, {"curve_id", "sq"}, {"x_param_id", "x"}},
            {
                {"id", "dv", [this] { return ConstParam("dv")->GetValue() == 9.0 && !Has("cv"); }},
                {"curve_id", "twice", [=] { return value() == 6.0; }},
                {"x_param_id", "z", [=] { return value() == 25.0; }},
                // Read by the pre-parse only: a kept id is needed, nothing is recorded.
                {"persistent", "true", [this] { return !Persistent("cv"); }},
                {"exposed", "true", [this] { return !Exposed("cv"); }},
            },
            kInputs);
}

TEST_F(ModelElementTest, SurfaceValueParamAttributes)
{
  auto value = [this] { return ConstParam("sv")->GetValue(); };
  // The base gives 3 * 2 = 6. The surface add gives 3 + 2 = 5, z in place of x gives 5 * 2 = 10,
  // and z in place of y gives 3 * 5 = 15.
  CheckRows("SURFACE_VALUE_PARAM", {{"id", "sv"}, {"surface_id", "mul"}, {"x_param_id", "x"}, {"y_param_id", "y"}},
            {
                {"id", "tv", [this] { return ConstParam("tv")->GetValue() == 6.0 && !Has("sv"); }},
                {"surface_id", "add", [=] { return value() == 5.0; }},
                {"x_param_id", "z", [=] { return value() == 10.0; }},
                {"y_param_id", "z", [=] { return value() == 15.0; }},
                {"persistent", "true", [this] { return !Persistent("sv"); }},
                {"exposed", "true", [this] { return !Exposed("sv"); }},
            },
            kInputs);
}

TEST_F(ModelElementTest, AKeptValueParamIsNeededWithItsInputs)
{
  ASSERT_TRUE(Parse(std::string(kInputs) + "<CURVE_VALUE_PARAM id='cv' curve_id='sq' x_param_id='z' exposed='true'/>"));
  EXPECT_TRUE(Has("cv"));
  EXPECT_TRUE(Has("sq"));
  EXPECT_TRUE(Has("z"));
  // The x in sq's formula is the curve's own variable, not the parameter x. With z as x_param_id,
  // nothing needs that parameter.
  EXPECT_FALSE(Has("x"));
  EXPECT_EQ(ConstParam("cv")->GetValue(), 25.0);
}

}  // namespace
}  // namespace model_reader_testing
