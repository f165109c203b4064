// Test suites run once on every road of the equaliser's kernels that the machine can run, the
// road taken for each test and given back after it.
#pragma once

#include "Orchid/Audio/DSP/Filters/BiquadKernel.h"
#include "Orchid/Audio/DSP/Filters/EqualiserRoads.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace testing_support {

inline std::vector<Orchid::Audio::DSP::Filters::EEqualiserRoad> AvailableEqualiserRoads()
{
  using Orchid::Audio::DSP::Filters::EEqualiserRoad;
  std::vector<EEqualiserRoad> roads;
  for (EEqualiserRoad road : {EEqualiserRoad::kPortable, EEqualiserRoad::kSse2, EEqualiserRoad::kAvx2})
    if (Orchid::Audio::DSP::Filters::IsEqualiserRoadAvailable(road))
      roads.push_back(road);
  return roads;
}

inline std::string
EqualiserRoadTestName(testing::TestParamInfo<Orchid::Audio::DSP::Filters::EEqualiserRoad> const& info)
{
  return Orchid::Audio::DSP::Filters::EqualiserRoadName(info.param);
}

// BiquadStep in the arithmetic of the road that runs.
inline float RoadBiquadStep(Orchid::Audio::DSP::Filters::CBiquadCoefficients const& c,
                            Orchid::Audio::DSP::Filters::CBiquadHistory& h, float x)
{
  using namespace Orchid::Audio::DSP::Filters;
  return IsFusedRoad(GetEqualiserRoad()) ? BiquadStepOf<true>(c, h, x) : BiquadStepOf<false>(c, h, x);
}

// The road a scope runs on.
class CEqualiserRoadScope
{
public:
  explicit CEqualiserRoadScope(Orchid::Audio::DSP::Filters::EEqualiserRoad road)
      : m_previous(Orchid::Audio::DSP::Filters::SetEqualiserRoad(road))
  {
  }
  ~CEqualiserRoadScope() { Orchid::Audio::DSP::Filters::SetEqualiserRoad(m_previous); }
  CEqualiserRoadScope(CEqualiserRoadScope const&) = delete;
  CEqualiserRoadScope& operator=(CEqualiserRoadScope const&) = delete;

private:
  Orchid::Audio::DSP::Filters::EEqualiserRoad m_previous;
};

class EqualiserRoadTest : public testing::TestWithParam<Orchid::Audio::DSP::Filters::EEqualiserRoad>
{
protected:
  bool Fused() const { return Orchid::Audio::DSP::Filters::IsFusedRoad(GetParam()); }

private:
  CEqualiserRoadScope m_road{GetParam()};
};

}  // namespace testing_support

// The suite's tests on every road, named by the road.
#define ORCHID_ON_EVERY_EQUALISER_ROAD(Suite)                                                                          \
  INSTANTIATE_TEST_SUITE_P(Roads, Suite, testing::ValuesIn(testing_support::AvailableEqualiserRoads()),                \
                           testing_support::EqualiserRoadTestName)
