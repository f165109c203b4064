/*
 * Checks how names a skin refers to, either exact or with a star as wildcard, decide which parts
 * of an object are published. A table drives one parameterized test: the names go into a fresh
 * exposure, which is then asked about one identifier as a parameter, a curve, a surface and a
 * plain object. A separate test covers repeated and null names.
 */
#include "Orchid/SkinEngine/Model/SkinModelExposure.h"

#include <gtest/gtest.h>

#include <vector>

using Orchid::SkinEngine::CSkinModelExposure;

namespace {

struct ExposureCase
{
  const char* what;
  std::vector<const char*> names;  // what the skin referred to
  const char* id;
  // The flags are bits that add up. For a parameter the identifier gives 1, '.info' 2 and
  // '.default' 4, while '.min' and '.max' together give 24, so all five make 31. For curves and
  // surfaces the identifier gives 1 and axis information 2.
  int paramFlags;
  int curveFlags;
  int surfaceFlags;
  int exposedObject;
};

// Derived names are matched separately from the identifier. With 'dsp.*', the identifier 'dsp'
// itself does not match, but 'dsp.info', 'dsp.default', 'dsp.min' and 'dsp.max' do, so the result
// is 31 without the 1, which is 30. A '.z_info' name concerns surfaces alone, whereas '.y_info'
// counts for curves too.
const ExposureCase kCases[] = {
    {"nothing referred to", {}, "gain", 0, 0, 0, 0},
    {"info alone publishes the info only", {"gain.info"}, "gain", 2, 0, 0, 0},
    {"identifier alone", {"gain"}, "gain", 1, 1, 1, 1},
    {"every parameter name", {"gain", "gain.info", "gain.default", "gain.min", "gain.max"}, "gain", 31, 1, 1, 1},
    {"limits without the parameter", {"gain.min", "gain.max"}, "gain", 24, 0, 0, 0},
    {"pattern matches the identifier and its derived names", {"dsp.*"}, "dsp.input1", 31, 3, 3, 1},
    {"a pattern's star may match nothing", {"dsp.*"}, "dsp.", 31, 3, 3, 1},
    {"a pattern does not match a shorter name, but its derived names", {"dsp.*"}, "dsp", 30, 2, 2, 0},
    {"a lone star exposes everything", {"*"}, "anything", 31, 3, 3, 1},
    {"curve y axis", {"eq.y_info"}, "eq", 0, 2, 2, 0},
    {"surface z axis alone", {"map.z_info"}, "map", 0, 0, 2, 0},
    {"surface y axis and identifier", {"map", "map.y_info"}, "map", 1, 3, 3, 1},
    {"names are case-sensitive", {"Gain", "GAIN.info"}, "gain", 0, 0, 0, 0},
    {"dots mean nothing: a prefix is no match", {"gain.in"}, "gain", 0, 0, 0, 0},
    {"star inside a name", {"band*.gain"}, "band2.gain", 1, 1, 1, 1},
    {"star inside a name must match the whole", {"band*.gain"}, "band2.gainx", 0, 0, 0, 0},
};

class ExposureFlags : public testing::TestWithParam<ExposureCase>
{};

TEST_P(ExposureFlags, FollowTheReferredNames)
{
  const ExposureCase& c = GetParam();
  CSkinModelExposure exposure;
  for (const char* name : c.names)
    exposure.AddExposedName(name);
  EXPECT_EQ(c.paramFlags, exposure.GetParamFlags(c.id)) << c.what;
  EXPECT_EQ(c.curveFlags, exposure.GetCurveFlags(c.id)) << c.what;
  EXPECT_EQ(c.surfaceFlags, exposure.GetSurfaceFlags(c.id)) << c.what;
  EXPECT_EQ(c.exposedObject, exposure.IsExposedObject(c.id)) << c.what;
  EXPECT_EQ(c.exposedObject == 1, exposure.IsNameExposed(c.id)) << c.what;
}

INSTANTIATE_TEST_SUITE_P(Cases, ExposureFlags, testing::ValuesIn(kCases));

TEST(SkinModelExposure, EachNameIsKeptOnceAndTheNullNameIsTheEmptyOne)
{
  CSkinModelExposure exposure;
  exposure.AddExposedName("gain");
  exposure.AddExposedName("gain");
  exposure.AddExposedName("dsp.*");
  exposure.AddExposedName("dsp.*");
  // Exact names and patterns are counted apart, and a repeat adds to neither.
  EXPECT_EQ(1, exposure.CountExactNames());
  EXPECT_EQ(1, exposure.CountPatterns());

  EXPECT_FALSE(exposure.IsNameExposed(""));
  // Null is stored as the empty name, so afterwards both spellings are found and the exact count
  // rises from 1 to 2.
  exposure.AddExposedName(nullptr);
  EXPECT_TRUE(exposure.IsNameExposed(""));
  EXPECT_TRUE(exposure.IsNameExposed(nullptr));
  EXPECT_EQ(2, exposure.CountExactNames());
}

}  // namespace
