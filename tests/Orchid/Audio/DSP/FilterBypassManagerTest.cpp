/*
 * Tests the switch between a filter's output and its dry input, driven block by block. SetBypass
 * sets the direction; Process or ProcessSilent then takes the manager through an input ramp,
 * during which the output is dry, and an output cross-fade, in that order when enabling and in
 * reverse when disabling, until it is steady. The rig feeds ones to a filter that doubles them, so
 * a block of 1 is dry and a block of 2 is wet. Gain, step and state stay in the manager between
 * blocks, so each expected row builds on the rows before it.
 */
#include "Orchid/Audio/DSP/FilterBypassManager.h"

#include "TestFilter.h"

#include <gtest/gtest.h>

#include <vector>

using namespace Orchid::Audio::DSP;
using OrchidTest::CDoublingFilter;

namespace {

// A fade is 441 samples, so a phase takes five blocks: four bring it to 400 and the fifth reaches
// the end after 41 more. Another size or sample rate would change the rows of StateMachine.
constexpr int kBlock = 100;

// Runs one block of ones through the manager and classifies the output.
enum class EOut
{
  Dry,
  Wet,
  Mixed,
  Zero
};

struct CRig
{
  CFilterBypassManager manager;
  CDoublingFilter filter;
  std::vector<float> in = std::vector<float>(kBlock, 1.0f);
  std::vector<float> out = std::vector<float>(kBlock, 0.0f);

  CRig()
  {
    manager.SetSampleRate(44100.0);
    manager.SetFadeTime(10.0);
  }

  EOut Run(bool silent = false)
  {
    CAudioStream inStream(in.data(), 0, kBlock, 1);
    CAudioStream outStream(out.data(), 0, kBlock, 1);
    CAudioStreamToStreams inputs(&inStream);
    CAudioStreamToStreams outputs(&outStream);
    CProcessingBlock block;
    block.inputs = &inputs;
    block.outputs = &outputs;
    block.sampleCount = kBlock;
    if (silent)
      manager.ProcessSilent(filter, block);
    else
      manager.Process(filter, block);
    bool dry = true, wet = true, zero = true;
    for (float v : out) {
      dry = dry && v == 1.0f;
      wet = wet && v == 2.0f;
      zero = zero && v == 0.0f;
    }
    // Every class but Mixed needs all 100 samples to match exactly, so a block that is only partly
    // in a fade counts as Mixed.
    return dry ? EOut::Dry : wet ? EOut::Wet : zero ? EOut::Zero : EOut::Mixed;
  }
};

TEST(FilterBypassManager, StepIsTheTenMillisecondFade)
{
  CRig rig;
  EXPECT_FLOAT_EQ(rig.manager.GetStep(), static_cast<float>(1.0 / (44100.0 * 10.0 * static_cast<double>(0.001f))));
  // Without a sample rate, or with a rate of 0, the fade has no length in samples, and the step is
  // 0 rather than infinite.
  CFilterBypassManager unset;
  unset.SetFadeTime(10.0);
  EXPECT_EQ(unset.GetStep(), 0.0f);
  unset.SetSampleRate(0.0);
  unset.SetFadeTime(10.0);
  EXPECT_EQ(unset.GetStep(), 0.0f);
}

TEST(FilterBypassManager, WithoutSampleRateTheSwitchIsInstant)
{
  CFilterBypassManager manager;
  manager.SetBypass(true);
  EXPECT_FALSE(manager.IsEnabled());
  EXPECT_EQ(manager.GetState(), CFilterBypassManagerBase::kSteady);
  CRig rig;
  CFilterBypassManager fresh;
  fresh.SetBypass(true);
  float in[4] = {1, 1, 1, 1};
  float out[4] = {};
  CAudioStream inStream(in, 0, 4, 1);
  CAudioStream outStream(out, 0, 4, 1);
  CAudioStreamToStreams inputs(&inStream);
  CAudioStreamToStreams outputs(&outStream);
  CProcessingBlock block{&inputs, &outputs, 4, nullptr, 0};
  // Even in a steady bypass the filter gets a silent call, while the output carries the input.
  fresh.Process(rig.filter, block);
  EXPECT_EQ(rig.filter.silentCalls, 1);
  EXPECT_EQ(out[3], 1.0f);
}

// Each row: the bypass request before the block, then the expected output and state after it.
struct CStep
{
  bool bypass;
  bool silent;
  EOut out;
  std::int32_t stateAfter;
};

struct CScenario
{
  const char* what;
  bool startBypassed;
  std::vector<CStep> steps;
};

constexpr std::int32_t kRamp = CFilterBypassManagerBase::kInputRamp;
constexpr std::int32_t kFade = CFilterBypassManagerBase::kOutputCrossFade;
constexpr std::int32_t kSteady = CFilterBypassManagerBase::kSteady;

TEST(FilterBypassManager, StateMachine)
{
  // The state is read after the block, so the block that ends a phase already shows the next
  // state: the fifth row of enabling is Dry with kFade. Both reversals have 200 samples to undo;
  // the cross-fade settles in the second block back, the input ramp in the third. With silent
  // input a disabling is steady after the five cross-fade blocks, without the five of ramp that
  // follow otherwise.
  const CScenario scenarios[] = {
      {"enabling: input ramp for 5 blocks, cross-fade for 5, then wet",
       true,
       {{false, false, EOut::Dry, kRamp},
        {false, false, EOut::Dry, kRamp},
        {false, false, EOut::Dry, kRamp},
        {false, false, EOut::Dry, kRamp},
        {false, false, EOut::Dry, kFade},
        {false, false, EOut::Mixed, kFade},
        {false, false, EOut::Mixed, kFade},
        {false, false, EOut::Mixed, kFade},
        {false, false, EOut::Mixed, kFade},
        {false, false, EOut::Mixed, kSteady},
        {false, false, EOut::Wet, kSteady}}},
      {"disabling: cross-fade first, then the input ramp down, then dry",
       false,
       {{true, false, EOut::Mixed, kFade},
        {true, false, EOut::Mixed, kFade},
        {true, false, EOut::Mixed, kFade},
        {true, false, EOut::Mixed, kFade},
        {true, false, EOut::Mixed, kRamp},
        {true, false, EOut::Dry, kRamp},
        {true, false, EOut::Dry, kRamp},
        {true, false, EOut::Dry, kRamp},
        {true, false, EOut::Dry, kRamp},
        {true, false, EOut::Dry, kSteady},
        {true, false, EOut::Dry, kSteady}}},
      {"reversing a disabling mid cross-fade climbs back to wet",
       false,
       {{true, false, EOut::Mixed, kFade},
        {true, false, EOut::Mixed, kFade},
        {false, false, EOut::Mixed, kFade},
        {false, false, EOut::Mixed, kSteady},
        {false, false, EOut::Wet, kSteady}}},
      {"reversing an enabling mid input ramp runs back down and stays bypassed",
       true,
       {{false, false, EOut::Dry, kRamp},
        {false, false, EOut::Dry, kRamp},
        {true, false, EOut::Dry, kRamp},
        {true, false, EOut::Dry, kRamp},
        {true, false, EOut::Dry, kSteady},
        {true, false, EOut::Dry, kSteady}}},
      {"silent input holds an input ramp",
       true,
       {{false, false, EOut::Dry, kRamp},
        {false, true, EOut::Zero, kRamp},
        {false, true, EOut::Zero, kRamp},
        {false, false, EOut::Dry, kRamp}}},
      {"silent input completes a cross-fade and ends steady",
       false,
       {{true, true, EOut::Zero, kFade},
        {true, true, EOut::Zero, kFade},
        {true, true, EOut::Zero, kFade},
        {true, true, EOut::Zero, kFade},
        {true, true, EOut::Zero, kSteady},
        {true, false, EOut::Dry, kSteady}}},
  };
  for (CScenario const& s : scenarios) {
    CRig rig;
    if (s.startBypassed) {
      // With a sample rate set, the request alone would start a fade; Reset ends it at once, so
      // the first row starts from a steady bypass.
      rig.manager.SetBypass(true);
      rig.manager.Reset();
    }
    int index = 0;
    for (CStep const& step : s.steps) {
      // The request is repeated before every block, so a fade gets past its first block only
      // because an unchanged request is ignored.
      rig.manager.SetBypass(step.bypass);
      // The silent path gets silent input.
      std::fill(rig.in.begin(), rig.in.end(), step.silent ? 0.0f : 1.0f);
      const EOut out = rig.Run(step.silent);
      EXPECT_EQ(static_cast<int>(out), static_cast<int>(step.out)) << s.what << ", block " << index;
      EXPECT_EQ(rig.manager.GetState(), step.stateAfter) << s.what << ", block " << index;
      ++index;
    }
  }
}

TEST(FilterBypassManager, SetBypassWithTheCurrentSettingChangesNothing)
{
  CRig rig;
  rig.manager.SetBypass(true);
  rig.Run();
  // One block of 100 samples puts the gain partway through the cross-fade, where a restart would
  // be visible.
  const float gain = rig.manager.GetGain();
  const float step = rig.manager.GetStep();
  rig.manager.SetBypass(true);
  EXPECT_EQ(rig.manager.GetGain(), gain);
  EXPECT_EQ(rig.manager.GetStep(), step);
  EXPECT_EQ(rig.manager.GetState(), kFade);
}

TEST(FilterBypassManager, CrossFadeWritesOnlyTheChannelsItCanMix)
{
  // One input and two outputs: the dry vector has one channel, so output channel 1 is kept.
  CFilterBypassManager manager;
  manager.SetSampleRate(44100.0);
  manager.SetFadeTime(10.0);
  CDoublingFilter filter(1, 2);
  manager.SetBypass(true);
  float in[8] = {1, 1, 1, 1, 1, 1, 1, 1};
  float out[16];
  // 7 is neither the dry 1 nor the doubled 2, so a sample still at 7 was not written. The outputs
  // share the buffer at stride 2: even indices are channel 0, odd ones channel 1.
  for (float& v : out)
    v = 7.0f;
  CAudioStream inStream(in, 0, 8, 1);
  CAudioStream outStreams[2];
  outStreams[0].Set(out, 0, 16, 2);
  outStreams[1].Set(out, 1, 16, 2);
  CAudioStreamToStreams inputs(&inStream);
  CAudioStreams outputs(outStreams, 2);
  CProcessingBlock block{&inputs, &outputs, 8, nullptr, 0};
  manager.Process(filter, block);
  EXPECT_NE(out[0], 7.0f);
  EXPECT_EQ(out[1], 7.0f);
  EXPECT_EQ(out[15], 7.0f);
}

TEST(FilterBypassManager, CopyHasItsOwnBuffersAndTheSameState)
{
  CRig rig;
  rig.manager.SetBypass(true);
  rig.Run();
  CFilterBypassManager copy(rig.manager);
  EXPECT_EQ(copy.GetState(), rig.manager.GetState());
  EXPECT_EQ(copy.GetGain(), rig.manager.GetGain());
  EXPECT_EQ(copy.GetStep(), rig.manager.GetStep());
  // The copy is taken in the middle of a fade and continues from the same point, but it starts
  // with nothing held.
  EXPECT_EQ(copy.GetHeld().GetCount(), 0);
}

}  // namespace
