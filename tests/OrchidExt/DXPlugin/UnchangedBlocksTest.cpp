// A block in which no parameter, envelope or capture changed skips reading them all; whatever
// changes between two blocks after a run of unchanged ones is still taken at the next block.
#include "FilterFixture.h"
#include "ParamsFixture.h"
#include "RampProbe.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>

namespace {

using namespace DXPluginTest;

constexpr int kBlock = 64;
constexpr int kBlocks = 16;
// Changes are made between block kChangedBlock - 1 and kChangedBlock.
constexpr int kChangedBlock = 11;

// The time of a block's first sample, which that sample holds.
REFERENCE_TIME BlockStart(int block) { return std::llround(static_cast<double>(block) * kBlock * UNITS / 44100.0); }

// The probe's "Level" (media parameter 1) as the DSP takes it, sample by sample.
struct CLevelRun
{
  CLevelRun() : f(new CRampProbe(&received))
  {
    EXPECT_EQ(f.Connect(Wave(WAVE_FORMAT_IEEE_FLOAT, 2, 44100, 32), nullptr, kBlock * 8), S_OK);
  }

  double Plain(float normalized)
  {
    double plain = 0;
    IDXParamValues* values = f.filter;
    EXPECT_EQ(values->NormalizedToPlain(1, normalized, &plain), S_OK);
    return plain;
  }

  // Calls `before(b)` ahead of every block b.
  void Stream(std::function<void(int)> const& before)
  {
    ASSERT_EQ(f.Start(), S_OK);
    std::vector<float> data(2 * kBlock, 0.25f);
    for (int b = 0; b < kBlocks; ++b) {
      before(b);
      REFERENCE_TIME t = static_cast<REFERENCE_TIME>(b) * kBlock * UNITS / 44100;
      ASSERT_EQ(f.source->Deliver(data.data(), kBlock * 8, &t, nullptr, b == 0), S_OK);
    }
    ASSERT_EQ(received[0].size(), static_cast<std::size_t>(kBlock * kBlocks));
  }

  double At(int block, int frame) const { return received[0][static_cast<std::size_t>(block * kBlock + frame)]; }

  std::vector<double> received[CRampProbe::kParams];
  CFilterFixture f;
};

TEST(UnchangedBlocks, AChangeAfterARunOfUnchangedBlocksIsTakenAtTheNextBlock)
{
  struct Case
  {
    char const* what;
    // The block from which the level holds still up to the change.
    int steadyFrom;
    // The normalised level the change leads to.
    float after;
    std::function<void(CLevelRun&, int)> before;
  };
  auto params = [](CLevelRun& run) { return run.f.filter->GetMediaParams(); };
  auto adapter = [](CLevelRun& run) -> CDXParamAdapter& { return run.f.filter->GetInputParamAdapters().Get(1); };
  const Case cases[] = {
      {"the host sets the value", 0, 0.75f,
       [&](CLevelRun& run, int b) {
         if (b == kChangedBlock)
           params(run)->SetParam(1, 0.75f);
       }},
      {"the editor sets the value", 0, 0.75f,
       [&](CLevelRun& run, int b) {
         if (b == kChangedBlock)
           adapter(run).SetValue(run.Plain(0.75f));
       }},
      {"the editor captures and sets the value", 0, 0.75f,
       [&](CLevelRun& run, int b) {
         if (b == kChangedBlock) {
           adapter(run).BeginCapture();
           adapter(run).SetValue(run.Plain(0.75f));
         }
       }},
      {"the host adds an envelope", 0, 0.75f,
       [&](CLevelRun& run, int b) {
         MP_ENVELOPE_SEGMENT s = Segment(BlockStart(b), UNITS, 0.75f, 0.75f, MP_CURVE_JUMP);
         if (b == kChangedBlock)
           params(run)->AddEnvelope(1, 1, &s);
       }},
      {"the host sets the value after an envelope ended", 5, 0.75f,
       [&](CLevelRun& run, int b) {
         MP_ENVELOPE_SEGMENT s = Segment(BlockStart(1), BlockStart(4), 0.0f, 0.5f, MP_CURVE_LINEAR);
         if (b == 0)
           params(run)->AddEnvelope(1, 1, &s);
         if (b == kChangedBlock)
           params(run)->SetParam(1, 0.75f);
       }},
      {"the host sets the value back to the one before", 7, 0.0f,
       [&](CLevelRun& run, int b) {
         if (b == 5)
           params(run)->SetParam(1, 0.75f);
         if (b == kChangedBlock)
           params(run)->SetParam(1, 0.0f);
       }},
      {"a capture ends and the value is set", 0, 0.25f,
       [&](CLevelRun& run, int b) {
         if (b == 0)
           adapter(run).BeginCapture();
         if (b == kChangedBlock) {
           adapter(run).EndCapture();
           params(run)->SetParam(1, 0.25f);
         }
       }},
  };
  for (Case const& c : cases) {
    CLevelRun run;
    run.Stream([&](int b) { c.before(run, b); });
    if (HasFatalFailure())
      return;
    const double steady = run.At(c.steadyFrom, 0);
    const double after = run.Plain(c.after);
    ASSERT_NE(steady, after) << c.what;
    for (int b = c.steadyFrom; b < kChangedBlock; ++b)
      for (int k = 0; k < kBlock; ++k)
        ASSERT_EQ(run.At(b, k), steady) << c.what << ": block " << b << ", frame " << k;
    // The change ramps over the next block or is there from its start.
    const double moved = run.At(kChangedBlock, kBlock - 1) - steady;
    EXPECT_GE(moved / (after - steady), 63.0 / 64.0 - 1e-9) << c.what;
    EXPECT_LE(moved / (after - steady), 1.0 + 1e-9) << c.what;
    for (int b = kChangedBlock + 1; b < kBlocks; ++b)
      for (int k = 0; k < kBlock; ++k)
        ASSERT_NEAR(run.At(b, k), after, 1e-9) << c.what << ": block " << b << ", frame " << k;
    for (double frequency : run.received[1])
      ASSERT_EQ(frequency, 1000.0) << c.what << ": the untouched parameter";
  }
}

// An envelope that starts after a run of blocks without any is followed sample by sample from
// the block it starts in.
TEST(UnchangedBlocks, AnEnvelopeAddedBetweenBlocksIsFollowedSampleBySample)
{
  CLevelRun run;
  run.Stream([&](int b) {
    MP_ENVELOPE_SEGMENT s =
        Segment(BlockStart(kChangedBlock), BlockStart(kChangedBlock + 2), 0.0f, 1.0f, MP_CURVE_LINEAR);
    if (b == kChangedBlock)
      run.f.filter->GetMediaParams()->AddEnvelope(1, 1, &s);
  });
  if (HasFatalFailure())
    return;
  const double low = run.Plain(0.0f);
  const double high = run.Plain(1.0f);
  for (int b = 0; b < kChangedBlock; ++b)
    ASSERT_EQ(run.At(b, kBlock - 1), low) << "block " << b;
  for (int k = 0; k < 2 * kBlock; ++k)
    ASSERT_NEAR(run.At(kChangedBlock, k), low + (high - low) * k / (2.0 * kBlock), 1e-4 * (high - low))
        << "frame " << k << " of the segment";
  for (int b = kChangedBlock + 2; b < kBlocks; ++b)
    ASSERT_EQ(run.At(b, 0), high) << "block " << b;
}

// The media parameters look at their envelopes again only after one changed: segments added or
// flushed between two blocks after a run of blocks without any are found at the next block.
TEST(UnchangedBlocks, SegmentsAddedOrFlushedBetweenBlocksAreFoundAtTheNextBlock)
{
  CParamsRig rig;
  rig.params->SetSampleRate(44100);
  std::vector<std::int64_t> points;
  points.reserve(64);
  for (std::int64_t position = 0; position < 640; position += 64) {
    ASSERT_EQ(rig.params->CollectChangePoints(position, position + 64, points), S_OK);
    EXPECT_TRUE(points.empty());
    ASSERT_EQ(rig.params->UpdateValuesAtSample(position), S_OK);
  }
  MP_ENVELOPE_SEGMENT s = Segment(std::llround(650 * UNITS / 44100.0), UNITS, 1.0f, 1.0f, MP_CURVE_JUMP);
  ASSERT_EQ(rig.params->AddEnvelope(1, 1, &s), S_OK);
  ASSERT_EQ(rig.params->CollectChangePoints(640, 704, points), S_OK);
  EXPECT_EQ(points, std::vector<std::int64_t>{650});
  ASSERT_EQ(rig.params->UpdateValuesAtSample(650), S_OK);
  MP_DATA value = 0;
  ASSERT_EQ(rig.params->GetParam(1, &value), S_OK);
  EXPECT_EQ(value, 1.0f);
  EXPECT_EQ(rig.owner.inputAdapters.Get(1).GetValue(), 10.0) << "the adapter is told";

  ASSERT_EQ(rig.params->FlushEnvelope(1, 0, 2 * UNITS), S_OK);
  ASSERT_EQ(rig.params->CollectChangePoints(0, 64000, points), S_OK);
  EXPECT_TRUE(points.empty());
  rig.params->SetParam(1, 0.5f);
  ASSERT_EQ(rig.params->UpdateValuesAtSample(704), S_OK);
  ASSERT_EQ(rig.params->GetParam(1, &value), S_OK);
  EXPECT_EQ(value, 0.5f) << "nothing left to evaluate";
}

}  // namespace
