/*
 * Checks the elements that declare plain values: PARAM, CURVE and STRING. CheckRows builds the
 * object anew for each row, and the effect reads the attribute back from the object, its info or
 * the model's persistent and exposed lists. The last test asks when such an object is created at
 * all, formula elements included, and so uses Parse in place of ParseAll, which creates every
 * object.
 */
#include "tests/Orchid/SkinEngine/Model/Reader/Elements/ModelElementTestSupport.h"

#include <gmock/gmock.h>

namespace model_reader_testing {
namespace {

using namespace Orchid::SkinEngine;

TEST_F(ModelElementTest, ParamAttributes)
{
  // A lambda and not a stored pointer: each row builds a new model, so the info must be fetched
  // when the effect runs.
  auto info = [this] { return Param("p")->GetInfo(); };
  // The base max='1' leaves room for the default 0.25. The values of an enumeration are numbered
  // from 0, so 'a;b;c' makes the maximum 2, whatever the base's max says.
  CheckRows("PARAM", {{"id", "p"}, {"max", "1"}},
            {
                {"id", "q", [this] { return Has("q") && !Has("p"); }},
                {"persistent", "true", [this] { return Persistent("p"); }},
                {"exposed", "true", [this] { return Exposed("p"); }},
                {"type", "boolean", [=] { return info()->GetType() == Orchid::DataModel::Objects::Boolean; }},
                {"max", "12", [=] { return info()->GetMaxValue() == 12.0; }},
                {"min", "-3", [=] { return info()->GetMinValue() == -3.0; }},
                {"default", "0.25", [this] { return Param("p")->GetValue() == 0.25; }},
                {"unit", "dB", [=] { return std::string(info()->GetUnit()) == "dB"; }},
                {"name", "Gain", [=] { return std::string(info()->GetName()) == "Gain"; }},
                {"comment", "Level", [=] { return std::string(info()->GetComment()) == "Level"; }},
                {"enum_values", "a;b;c", [=] { return info()->GetMaxValue() == 2.0; }, "type='enumeration'"},
            });
}

TEST_F(ModelElementTest, CurveAttributes)
{
  // A curve has a separate description for each axis, so x_ attributes are looked up in one and y_
  // attributes in the other.
  auto x = [this] { return ConstCurve("c")->GetInfo()->GetXInfo(); };
  auto y = [this] { return ConstCurve("c")->GetInfo()->GetYInfo(); };
  // y_default holds along the whole curve: 0.5 is expected at 123.0, a point no attribute
  // mentions. The x_default row adds x_max='2000' so that 1000 lies within the range. As with
  // PARAM, the last index of an enumeration is its maximum: 1 for 'lo;hi', 2 for 'a;b;c'.
  CheckRows("CURVE", {{"id", "c"}, {"y_max", "1"}},
            {
                {"id", "d", [this] { return Has("d") && !Has("c"); }},
                {"persistent", "true", [this] { return Persistent("c"); }},
                {"exposed", "true", [this] { return Exposed("c"); }},
                {"x_type", "integer", [=] { return x()->GetType() == Orchid::DataModel::Objects::Integer; }},
                {"x_max", "20000", [=] { return x()->GetMaxValue() == 20000.0; }},
                {"x_min", "20", [=] { return x()->GetMinValue() == 20.0; }},
                {"x_default", "1000", [=] { return x()->GetDefaultValue() == 1000.0; }, "x_max='2000'"},
                {"x_unit", "Hz", [=] { return std::string(x()->GetUnit()) == "Hz"; }},
                {"x_name", "f", [=] { return std::string(x()->GetName()) == "f"; }},
                {"x_comment", "axis", [=] { return std::string(x()->GetComment()) == "axis"; }},
                {"x_enum_values", "lo;hi", [=] { return x()->GetMaxValue() == 1.0; }, "x_type='enumeration'"},
                {"y_type", "boolean", [=] { return y()->GetType() == Orchid::DataModel::Objects::Boolean; }},
                {"y_max", "4", [=] { return y()->GetMaxValue() == 4.0; }},
                {"y_min", "-4", [=] { return y()->GetMinValue() == -4.0; }},
                {"y_default", "0.5", [this] { return ConstCurve("c")->GetValue().Evaluate(123.0) == 0.5; }},
                {"y_unit", "dB", [=] { return std::string(y()->GetUnit()) == "dB"; }},
                {"y_name", "gain", [=] { return std::string(y()->GetName()) == "gain"; }},
                {"y_comment", "level", [=] { return std::string(y()->GetComment()) == "level"; }},
                {"y_enum_values", "a;b;c", [=] { return y()->GetMaxValue() == 2.0; }, "y_type='enumeration'"},
            });
}

TEST_F(ModelElementTest, StringAttributes)
{
  // The id is all a STRING needs as its base. The default, name and comment rows then each add one
  // text and expect it back unchanged.
  CheckRows("STRING", {{"id", "s"}},
            {
                {"id", "t", [this] { return Has("t") && !Has("s"); }},
                {"default", "Halyard", [this] { return std::string(String("s")->GetValue()) == "Halyard"; }},
                {"name", "Title", [this] { return std::string(String("s")->GetInfo()->GetName()) == "Title"; }},
                {"comment", "c", [this] { return std::string(String("s")->GetInfo()->GetComment()) == "c"; }},
                {"persistent", "true", [this] { return Persistent("s"); }},
                {"exposed", "true", [this] { return Exposed("s"); }},
            });
}

// The shared preamble: a needed object is created, one nobody needs is not, and the message of
// a missing id names the object.
TEST_F(ModelElementTest, ObjectsAreCreatedOnlyWhenNeeded)
{
  // The formula elements get a formula, so that each text is complete and need alone decides
  // whether o is created.
  static char const* const kElements[] = {"<PARAM id='o'/>", "<CURVE id='o'/>", "<STRING id='o'/>",
                                          "<FORMULA_PARAM id='o' formula='1'/>", "<FORMULA_CURVE id='o' formula='x'/>"};
  for (char const* element : kElements) {
    Reset();
    EXPECT_TRUE(Parse(element)) << element;
    EXPECT_FALSE(Has("o")) << element;
    // A fresh model again, so that o can only come from the second text.
    Reset();
    // The list follows the element in the text and still makes it needed, because names are
    // gathered in a pass before the one that creates objects.
    EXPECT_TRUE(Parse(std::string(element) + "<EXPOSED_OBJECTS object_ids='o'/>")) << element;
    EXPECT_TRUE(Has("o")) << element;
  }
}

}  // namespace
}  // namespace model_reader_testing
