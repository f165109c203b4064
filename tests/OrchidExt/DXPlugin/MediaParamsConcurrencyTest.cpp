#include "ParamsFixture.h"

#include <gtest/gtest.h>

#include <atomic>
#include <thread>

namespace {

using namespace DXPluginTest;

// The host and the editor set values and envelopes while the audio thread evaluates them at
// block boundaries; every value the audio side sees is one that was set.
TEST(MediaParamsConcurrency, ValuesSetWhileBlocksAreEvaluated)
{
  CParamsRig rig;
  std::atomic<bool> started{false};
  std::atomic<bool> done{false};
  std::thread audio([&] {
    started.store(true);
    std::int64_t position = 0;
    std::vector<std::int64_t> points;
    points.reserve(64);
    while (!done.load()) {
      rig.params->CollectChangePoints(position, position + 64, points);
      rig.params->UpdateValuesAtSample(position);
      double first, second;
      rig.params->GetEnvelopeCoefficients(1, &first, &second);
      const double gain = rig.owner.inputAdapters.Get(1).GetValue();
      EXPECT_TRUE(gain >= -10.0 && gain <= 10.0) << gain;
      position += 64;
    }
  });
  while (!started.load()) {
  }
  CDXParamAdapter& gain = rig.owner.inputAdapters.Get(1);
  for (int i = 0; i < 2000; ++i) {
    rig.params->SetParam(1, static_cast<float>(i % 11) / 10.0f);
    gain.BeginCapture();
    gain.SetValue(static_cast<double>(i % 21) - 10.0);
    gain.EndCapture();
    if (i % 100 == 0) {
      MP_ENVELOPE_SEGMENT s = Segment(i * 1000LL, i * 1000LL + 5000, 0.0f, 1.0f, MP_CURVE_LINEAR);
      rig.params->AddEnvelope(2, 1, &s);
      rig.params->FlushEnvelope(2, 0, i * 500LL);
    }
  }
  done.store(true);
  audio.join();
  MP_DATA value = -1;
  rig.params->GetParam(1, &value);
  EXPECT_GE(value, 0.0f);
  EXPECT_LE(value, 1.0f);
}

}  // namespace
