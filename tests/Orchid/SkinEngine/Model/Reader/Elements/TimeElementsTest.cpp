/*
 * Checks the elements whose objects work over time: an animator that moves a parameter, and
 * recorders that build a curve from a parameter or a surface from a curve. The first three tests
 * run attribute rows through CheckRows and look at settings or at values right after a change;
 * none waits for time to pass. Those rows are read with every object created, so the last test
 * uses Parse to check which inputs are created because something needs them.
 */
#include "Orchid/DataModel/Objects/CaptureSurfaceFromCurveOverTime.h"
#include "Orchid/DataModel/Objects/CurveFromParamOverTime.h"
#include "tests/Orchid/SkinEngine/Model/Reader/Elements/ModelElementTestSupport.h"

#include <gmock/gmock.h>

namespace model_reader_testing {
namespace {

using namespace Orchid::SkinEngine;
using Orchid::DataModel::Objects::CCaptureSurfaceFromCurveOverTime;
using Orchid::DataModel::Objects::CCurveFromParamOverTime;

// Two inputs of each kind, so that a row can switch param_id or curve_id from the first to the
// second.
char const* const kInputs = "<PARAM id='p' max='10'/><PARAM id='q' max='10'/><CURVE id='c'/><CURVE id='d'/>";

TEST_F(ModelElementTest, ParamAnimatorAttributes)
{
  // The base turns the animator off, so a value set on anim reaches its parameter at once and the
  // param_id row finds 4.0 in q without waiting. Once enabled, p must still be at 0.0 right after
  // the change, unless duration_ms='0' leaves no time to spend. The period is read from the
  // published parameter anim.refresh_time_ms.
  CheckRows("PARAM_ANIMATOR", {{"id", "anim"}, {"param_id", "p"}, {"enabled", "false"}},
            {
                {"id", "other", [this] { return Has("other") && !Has("anim"); }},
                {"param_id", "q", [this] { return Param("anim")->SetValue(4.0), Param("q")->GetValue() == 4.0; }},
                {"refresh_time_ms", "30", [this] { return Param("anim.refresh_time_ms")->GetValue() == 30.0; }},
                // Enabled, the animator moves its parameter over time, not at once.
                {"enabled", "true", [this] { return Param("anim")->SetValue(4.0), Param("p")->GetValue() == 0.0; }},
                {"duration_ms", "0", [this] { return Param("anim")->SetValue(4.0), Param("p")->GetValue() == 4.0; },
                 "enabled='true'"},
                {"persistent", "true", [this] { return Persistent("anim"); }},
                {"exposed", "true", [this] { return Exposed("anim"); }},
            },
            kInputs);
}

TEST_F(ModelElementTest, CurveFromParamOverTimeAttributes)
{
  // Looks h up in each effect, because Reset gives every row a fresh model. The cast gives access
  // to the recorder's own settings.
  auto recorder = [this] { return dynamic_cast<CCurveFromParamOverTime const*>(ConstCurve("h")); };
  // The param_id row finds q whether or not it is recorded, since all objects are created here;
  // TimeElementsNeedTheirInputs checks the need itself. The paused state is read both from the
  // recorder and from the published h.paused, where true is 1.
  CheckRows("CURVE_FROM_PARAM_OVER_TIME", {{"id", "h"}, {"param_id", "p"}},
            {
                {"id", "g", [this] { return Has("g") && !Has("h"); }},
                {"param_id", "q", [this] { return Has("h") && Has("q"); }},
                {"duration_ms", "2000", [=] { return recorder()->GetDuration() == 2000; }},
                {"refresh_time_ms", "60", [=] { return recorder()->GetRefreshTime() == 60; }},
                {"comment", "c", [=] { return std::string(recorder()->GetInfo()->GetComment()) == "c"; }},
                {"name", "History", [=] { return std::string(recorder()->GetInfo()->GetName()) == "History"; }},
                {"paused", "true", [=] { return recorder()->IsPaused() && Param("h.paused")->GetValue() == 1.0; }},
                {"persistent", "true", [this] { return Persistent("h"); }},
                {"exposed", "true", [this] { return Exposed("h"); }},
            },
            kInputs);
}

TEST_F(ModelElementTest, SurfaceFromCurveOverTimeAttributes)
{
  auto recorder = [this] { return dynamic_cast<CCaptureSurfaceFromCurveOverTime const*>(ConstSurface("s")); };
  // The id row also checks that s is gone: the new id must replace the base's, not add a second
  // object.
  CheckRows("SURFACE_FROM_CURVE_OVER_TIME", {{"id", "s"}, {"curve_id", "c"}},
            {
                {"id", "t", [this] { return Has("t") && !Has("s"); }},
                {"curve_id", "d", [this] { return Has("s") && Has("d"); }},
                {"duration_ms", "3000", [=] { return recorder()->GetDuration() == 3000; }},
                {"refresh_time_ms", "80", [=] { return recorder()->GetRefreshTime() == 80; }},
                {"comment", "c", [=] { return std::string(recorder()->GetInfo()->GetComment()) == "c"; }},
                {"name", "Waterfall", [=] { return std::string(recorder()->GetInfo()->GetName()) == "Waterfall"; }},
                {"paused", "true", [=] { return recorder()->IsPaused(); }},
                {"persistent", "true", [this] { return Persistent("s"); }},
                {"exposed", "true", [this] { return Exposed("s"); }},
            },
            kInputs);
}

// The recorded input is needed by the pre-parse, so the main pass alone creates it.
TEST_F(ModelElementTest, TimeElementsNeedTheirInputs)
{
  // exposed='true' makes h and s needed, and each makes its input needed in turn: q for h, d for
  // s. p and c are declared in the same way, but nothing names them.
  ASSERT_TRUE(Parse(std::string(kInputs) + "<CURVE_FROM_PARAM_OVER_TIME id='h' param_id='q' exposed='true'/>"
                                           "<SURFACE_FROM_CURVE_OVER_TIME id='s' curve_id='d' exposed='true'/>"));
  EXPECT_TRUE(Has("q"));
  EXPECT_TRUE(Has("d"));
  EXPECT_FALSE(Has("p"));
  EXPECT_FALSE(Has("c"));
}

}  // namespace
}  // namespace model_reader_testing
