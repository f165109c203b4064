#include "Orchid/Audio/DSP/MidSideFromStereoFilter.h"

#include "Orchid/Audio/DSP/FilterRig.h"
#include "TestFilter.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <limits>
#include <string>
#include <vector>

using namespace Orchid::Audio::DSP;
using OrchidTest::CInterleaved;
using OrchidTest::RunBlock;

namespace {

class CStereoDoubling : public OrchidTest::CDoublingFilter
{
public:
  CStereoDoubling() : CDoublingFilter(2, 2) {}
};

struct CModeRamp
{
  double start;
  double end;
  double first;
  double second;
  int n;
};

// The mode's ramp as the filter's variations: from start to end, with its first increment and,
// when it has one, its second.
template <class Filter>
void SetUpRamp(CFilterPropertiesVariations& v, Filter& filter, CModeRamp const& r)
{
  v.Setup(filter);
  v.GetStart().GetParams().SetAt(0, r.start);
  v.GetEnd().GetParams().SetAt(0, r.end);
  v.GetEnd().SetDirty(kParamsKind, 0);
  const int orders = r.second != 0.0 ? 2 : 1;
  v.SetOrderCount(kParamsKind, orders);
  const double increments[] = {r.first, r.second};
  for (int k = 0; k < orders; ++k) {
    v.GetOrders(kParamsKind).GetStorage()[k].SetSize(1, false);
    v.GetOrders(kParamsKind).GetStorage()[k].SetAt(0, increments[k]);
  }
}

// A block of CStereoDoubling between the two blends, sample by sample: m from the mode ramp, the
// forward blend, the doubling, the inverse blend. Returns where the ramp's first increment ends.
double Expect(CModeRamp const& r, CInterleaved& in, std::vector<float>& expected)
{
  double mode[3] = {r.start - 1.0, r.first, r.second};
  expected.resize(static_cast<size_t>(2 * r.n));
  for (int i = 0; i < r.n; ++i) {
    const float m = Detail::ModeFactor(mode[0]);
    const float p = 1.0f + m;
    const float q = 1.0f - m;
    const float v0 = in.At(i, 0);
    const float v1 = in.At(i, 1);
    const float a = 2.0f * ((p * v1 + q * v0) * 0.5f);
    const float b = 2.0f * ((q * v1 - p * v0) * 0.5f);
    const float g = 1.0f / (m * m + 1.0f);
    expected[static_cast<size_t>(2 * i)] = g * (q * a - p * b);
    expected[static_cast<size_t>(2 * i + 1)] = g * (p * a + q * b);
    mode[1] += mode[2];
    mode[0] += mode[1];
  }
  return mode[1];
}

// A NaN or an infinity in one channel, in steady modes and under mode ramps, in place or not:
// the other channel gives the bits of the input whose bad sample is the zero of its sign. The
// bad sample's own channel gives those bits too, apart from its frame: there it is the doubled
// sample where the blend keeps the channels apart (p = 0), and the sample itself where it mixes
// them, the blend having kept it out.
TEST(MidSideFromStereoFilter, ASampleThatIsNotFiniteStaysInItsOwnChannel)
{
  const CModeRamp ramps[] = {
      {0.0, 0.0, 0.0, 0.0, 90},
      {1.0, 1.0, 0.0, 0.0, 90},
      {0.5, 0.5, 0.0, 0.0, 90},
      {0.0, 1.0, 1.0 / 90.0, 0.0, 90},
      {1.0, 0.0, 0.0, -2.0 / (90.0 * 90.0), 90},
  };
  const float inf = std::numeric_limits<float>::infinity();
  for (CModeRamp const& r : ramps) {
    const bool ramped = r.first != 0.0 || r.second != 0.0;
    for (int at : {0, 40, 89}) {
      for (float bad : {std::numeric_limits<float>::quiet_NaN(), inf, -inf}) {
        for (int channel = 0; channel < 2; ++channel) {
          for (bool inPlace : {false, true}) {
            SCOPED_TRACE(std::to_string(r.start) + " to " + std::to_string(r.end) + ", frame " + std::to_string(at) +
                         ", " + std::to_string(bad) + " in channel " + std::to_string(channel) +
                         (inPlace ? ", in place" : ""));
            TMSLRFromStereoFilter<CStereoDoubling> filter;
            filter.SetupProcessing(44100.0, CProcessingSetup{true, 64, 2});
            CFilterPropertiesVariations v;
            SetUpRamp(v, filter, r);
            CFilterProperties steady;
            steady.SetupFromFilter(filter);
            steady.GetParams().SetAt(0, r.start);
            filter.SetFilterProperties(steady);
            CInterleaved in(2, r.n), out(2, r.n);
            for (int i = 0; i < r.n; ++i) {
              in.At(i, 0) = std::sin(0.1f * i) * 0.5f;
              in.At(i, 1) = std::cos(0.23f * i) * 0.25f;
            }
            in.At(at, channel) = std::copysign(0.0f, bad);
            std::vector<float> expected;
            Expect(r, in, expected);
            in.At(at, channel) = bad;
            CInterleaved& target = inPlace ? in : out;
            RunBlock(filter, in, target, r.n, ramped ? &v : nullptr);
            double mode[3] = {r.start - 1.0, r.first, r.second};
            for (int i = 0; i < r.n; ++i) {
              const float p = 1.0f + Detail::ModeFactor(mode[0]);
              mode[1] += mode[2];
              mode[0] += mode[1];
              for (int c = 0; c < 2; ++c) {
                const float got = target.At(i, c);
                if (i == at && c == channel) {
                  const float own = p == 0.0f ? 2.0f * bad : bad;
                  ASSERT_TRUE(std::memcmp(&got, &own, sizeof got) == 0 || (std::isnan(got) && std::isnan(own))) << i;
                } else {
                  ASSERT_EQ(std::memcmp(&got, &expected[static_cast<size_t>(2 * i + c)], sizeof got), 0)
                      << i << " " << c;
                }
              }
            }
          }
        }
      }
    }
  }
}

}  // namespace

// The inverse pass takes the mode factors the forward pass kept; blocks of ramps of orders 1 and
// 2 in a row, longer than the setup's block and of lengths off the passes' chunks, give the bits
// of the per-sample blends.
TEST(MidSideFromStereoFilter, RampedBlendsGiveThePerSampleBits)
{
  TMSLRFromStereoFilter<CStereoDoubling> filter;
  filter.SetupProcessing(44100.0, CProcessingSetup{true, 64, 2});
  const CModeRamp ramps[] = {
      {0.0, 1.0, 1.0 / 150.0, 0.0, 150},
      {1.0, 0.25, -0.75 / 70.0, 0.0, 70},
      {0.25, 1.0, 0.5 / 200.0, 0.25 / (200.0 * 200.0), 200},
      {1.0, 0.0, -1.0 / 64.0, 0.0, 64},
      {0.0, 0.5, 0.0, 1.0 / (9.0 * 9.0), 9},
  };
  unsigned seed = 7;
  for (CModeRamp const& r : ramps) {
    CFilterPropertiesVariations v;
    SetUpRamp(v, filter, r);
    CInterleaved in(2, r.n), out(2, r.n);
    for (float& x : in.samples) {
      seed = seed * 1664525u + 1013904223u;
      x = static_cast<float>(static_cast<int>(seed >> 8) % 20001 - 10000) * 1e-4f;
    }
    std::vector<float> expected;
    const double increment = Expect(r, in, expected);
    RunBlock(filter, in, out, r.n, &v);
    for (int i = 0; i < 2 * r.n; ++i)
      ASSERT_EQ(std::memcmp(&out.samples[static_cast<size_t>(i)], &expected[static_cast<size_t>(i)], sizeof(float)), 0)
          << r.start << " " << i;
    EXPECT_EQ(filter.GetModeCoefficient(0), r.end - 1.0);
    EXPECT_EQ(filter.GetModeCoefficient(1), increment);
  }
}
