// The plug-in core driven the way the host adapter drives it: the two-channel equaliser inside
// the internals, blocks with ramps, bypass and MIDI, outputs published at the refresh rate, and
// the state round trip.
#include "PluginTestSupport.h"
#include "platform/TempFolder.h"

#include "Orchid/Audio/DSP/AudioStream.h"
#include "Orchid/Audio/DSP/FilterPropertiesVariations.h"
#include "Orchid/Audio/Plugin/AudioPluginInternals.h"
#include "Orchid/Audio/Plugin/StaticRegistration.h"
#include "Orchid/Serialization/XmlDataObject.h"
#include "PluginsFilters/DualHalyardEQ.h"
#include "PluginsFilters/HalyardEQDescriptions.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

namespace Orchid {
namespace Audio {
namespace Plugin {
namespace {

// Drives the plug-in core block by block as a host would, with a two-channel equaliser as its DSP.
// HostAdapter owns the parameter captures, connects them to the internals and, in Run, takes a
// block from input changes through bypass and processing to the published outputs. The test shares
// one adapter and one running sample position across its stages, so each stage starts from the
// parameter values and filter state the one before it left. Levels are judged by comparing the
// energy of whole blocks.
constexpr double kRate = 44100.0;
// At 44100 Hz this is 10 ms, exactly one period of the 100 Hz test tone, so every input block
// carries the same energy.
constexpr int kBlock = 441;

// Offers the captures read-only, as the internals take the outputs. It keeps a reference, so the
// captures must outlive it.
class ConstView : public IConstParamCaptures
{
public:
  explicit ConstView(plugin_test::TestCaptures& captures) : m_captures(captures) {}
  std::int32_t GetCount() const override { return m_captures.GetCount(); }
  IConstParamCapture const* GetAt(std::int32_t i) const override { return m_captures.GetAt(i); }

private:
  plugin_test::TestCaptures& m_captures;
};

// What the host adapter does around the internals for one block of interleaved stereo.
class HostAdapter
{
public:
  // The view is built from outputs, which must therefore stay declared before it. The internals
  // are given the addresses of these members, so the adapter must stay where it is while
  // connected.
  explicit HostAdapter(CAudioPluginInternals& internals)
      : internals(internals), inputs(internals.GetInputParamsInfo()), outputs(internals.GetOutputParamsInfo()),
        outputView(outputs)
  {
    internals.ConnectGUI(&inputs, &outputView, nullptr);
  }
  // Disconnects while the captures still exist, since members are destroyed after this body.
  ~HostAdapter() { internals.DisconnectGUI(); }

  // Both buffers hold interleaved stereo, and out must be at least as long as in, because the
  // length is taken from in alone.
  void Run(std::vector<float>& in, std::vector<float>& out)
  {
    const int n = static_cast<int>(in.size() / 2);
    // Both streams share one buffer with a stride of 2: sample i of the left channel is at 2 * i,
    // of the right at 2 * i + 1.
    DSP::CAudioStream inStreams[2] = {{in.data(), 0, n, 2}, {in.data(), 1, n, 2}};
    DSP::CAudioStream outStreams[2] = {{out.data(), 0, n, 2}, {out.data(), 1, n, 2}};
    DSP::CAudioStreams inputBlock(inStreams, 2);
    DSP::CAudioStreams outputBlock(outStreams, 2);

    // Null means no input changed since the last collection. Ramps are then neither computed,
    // passed on nor ended.
    DSP::IConstFilterProperties const* changes = internals.CollectInputChanges();
    if (changes != nullptr)
      internals.GetVariations().ComputeVariations(n);
    // Input 0 is the bypass parameter. It is read before processing, so a switch takes effect
    // within this same block.
    internals.GetBypassManager().SetBypass(CAudioPluginInternalsBase::IsBypassValue(inputs[0].GetValue()));
    DSP::CProcessingBlock block;
    block.inputs = &inputBlock;
    block.outputs = &outputBlock;
    block.sampleCount = n;
    block.variations = changes != nullptr ? &internals.GetVariations() : nullptr;
    // One sample above 1e-10 in either channel makes the block count as sounding; an empty block
    // counts as silent.
    bool silent = true;
    for (float x : in)
      silent = silent && std::fabs(x) <= 1e-10f;
    if (silent)
      internals.GetBypassManager().ProcessSilent(internals.GetDSP(), block);
    else
      internals.GetBypassManager().Process(internals.GetDSP(), block);
    // The internals' own counter is advanced only when the DSP brings no output sync.
    if (internals.GetDSP().GetOutputDataSync() == nullptr)
      internals.GetOwnOutputSync().AddSamples(n);
    if (changes != nullptr)
      internals.GetVariations().EndBlock();

    DSP::IOutputDataSync& sync = internals.GetOutputSync();
    if (sync.IsDue()) {
      sync.Restart();
      ++publications;
      internals.GetDSP().UpdateOutputParams();
      auto const& values = internals.GetDSP().GetOutputParamsValues();
      // Bounded by both lists, so a DSP reporting more values than there are output captures
      // writes nothing past the end.
      for (int i = 0; i < values.GetCount() && i < outputs.GetCount(); ++i) {
        outputs[i].SetValue(values.GetAt(i));
        MIDI::CMIDIEvent event;
        event.SetSize(3);
        if (internals.BuildOutputCCMessage(event, i))
          ++sentCC;
      }
      // Publishing can fail. The pending flag then makes the following blocks try again instead of
      // waiting for the next refresh.
      if (!internals.PublishOutputObjects(false))
        internals.SetOutputsPending(true);
    } else if (internals.IsOutputsPending()) {
      internals.SetOutputsPending(!internals.PublishOutputObjects(false));
    }
  }

  // Returns the index of the first input whose name begins with the prefix, or -1 when none does.
  int Find(char const* prefix) const
  {
    auto const& infos = internals.GetInputParamsInfo();
    for (int i = 0; i < infos.GetCount(); ++i)
      if (std::strncmp(infos.GetAt(i)->GetName(), prefix, std::strlen(prefix)) == 0)
        return i;
    return -1;
  }

  CAudioPluginInternals& internals;
  plugin_test::TestCaptures inputs;
  plugin_test::TestCaptures outputs;
  ConstView outputView;
  int publications = 0;
  int sentCC = 0;
};

// The start offset carries the phase on from the previous block; restarting at zero could put a
// click into the filters. Both channels get the same sample, at half of full scale.
std::vector<float> Sine(double frequency, int n, int start)
{
  std::vector<float> samples(static_cast<std::size_t>(2 * n));
  for (int i = 0; i < n; ++i) {
    const float x = static_cast<float>(0.5 * std::sin(2.0 * M_PI * frequency * (start + i) / kRate));
    samples[static_cast<std::size_t>(2 * i)] = x;
    samples[static_cast<std::size_t>(2 * i + 1)] = x;
  }
  return samples;
}

// Sums over both channels in double. One block of the test tone gives 882 samples with a mean
// square of 0.125, about 110.
double Energy(std::vector<float> const& samples)
{
  double sum = 0.0;
  for (float x : samples)
    sum += static_cast<double>(x) * x;
  return sum;
}

TEST(HostRoadTest, TwoChannelEqualiserThroughThePluginCore)
{
  testing_support::TempFolder home;
  // Set before the internals are built, so that settings are looked for in the temporary folder
  // and not in the user's own.
  testing_support::ScopedEnvironment config("XDG_CONFIG_HOME", home.Path());
  testing_support::ScopedEnvironment documents("XDG_DOCUMENTS_DIR", home.Path());
  RegisterStaticFactories();

  auto* dsp = new PluginsFilters::CDualHalyardEQ();
  dsp->SetupProcessing(kRate, DSP::CProcessingSetup());
  CAudioPluginInternals internals(dsp, nullptr, &PluginsFilters::GetDualPluginProductInfo(),
                                  &PluginsFilters::GetDualPackageInfo(), 50.0);
  HostAdapter host(internals);
  EXPECT_EQ(&GetAudioPluginConfig(nullptr), &internals.GetStaticSettings()) << "one configuration per process";
  EXPECT_NE(std::string(""), internals.GetStaticSettings().GetDataPath().GetGlobalSettingsPath());
  ASSERT_STREQ("Stereo Mode", internals.GetInputParamsInfo().GetAt(1)->GetName());
  internals.SetupProcessing(kRate, {false, -1, 2});

  // Flat equaliser: the signal passes.
  int position = 0;
  std::vector<float> in = Sine(100.0, kBlock, position);
  std::vector<float> out(in.size());
  host.Run(in, out);
  position += kBlock;
  const double flat = Energy(out);
  EXPECT_NEAR(Energy(in), flat, Energy(in) * 0.05);

  // Boost the low band: the change ramps in over the block and the level rises.
  const int low = host.Find("Low");
  // Rejects both -1 and the first two inputs, which are the bypass and the stereo mode.
  ASSERT_GT(low, 1);
  host.inputs[low].SetValue(host.inputs[low].info.GetMaxValue());
  // Each run overwrites out, so only the last of the 20 blocks is measured, about 200 ms after the
  // change, when ramp and filter have settled.
  for (int b = 0; b < 20; ++b, position += kBlock) {
    in = Sine(100.0, kBlock, position);
    host.Run(in, out);
  }
  const double boosted = Energy(out);
  EXPECT_GT(boosted, flat * 2.0);

  // Bypass fades to the dry signal.
  host.inputs[0].SetValue(1.0);
  for (int b = 0; b < 5; ++b, position += kBlock) {
    in = Sine(100.0, kBlock, position);
    host.Run(in, out);
  }
  for (std::size_t i = 0; i < in.size(); ++i)
    ASSERT_FLOAT_EQ(in[i], out[i]) << i;
  host.inputs[0].SetValue(0.0);

  // 26 blocks of 441 samples at 50 publications per second: one every other block.
  EXPECT_GE(host.publications, 12);
  // 26 blocks are 11466 samples, and one publication is due every 882, which makes 13; the bounds
  // leave room for where the count starts.
  EXPECT_LE(host.publications, 15);

  // MIDI: the low band follows controller 20 on any channel.
  IMIDICCSetting& lowSetting = *internals.GetMIDIController().GetInputSettings().GetAt(low);
  lowSetting.SetMIDIEnabled(true);
  lowSetting.SetNumber(20);
  MIDI::CMIDIEvent cc;
  cc.SetSize(3);
  unsigned char* bytes = static_cast<Core::IBuffer&>(cc).GetData();
  // The high half marks a controller change, and the low half is the channel counted from 0, so 4
  // is reported as channel 5.
  bytes[0] = 0xB4;
  bytes[1] = 20;
  bytes[2] = 0;
  CMIDICCMessage message;
  ASSERT_TRUE(internals.ProcessMIDIInputEvent(message, cc));
  EXPECT_EQ(5, message.GetChannel());
  // Controller value 0 maps to the parameter's minimum, and the capture holds it at once, before
  // any block has run.
  EXPECT_DOUBLE_EQ(host.inputs[low].info.GetMinValue(), host.inputs[low].GetValue());
  for (int b = 0; b < 20; ++b, position += kBlock) {
    in = Sine(100.0, kBlock, position);
    host.Run(in, out);
  }
  EXPECT_LT(Energy(out), boosted / 2.0);

  // The state round trip through the host's XML text.
  host.inputs[low].SetValue(3.5);
  Serialization::CXmlDataObject saved("Preset");
  ASSERT_TRUE(internals.SerializeTo(saved));
  char* text = nullptr;
  ASSERT_TRUE(saved.SaveToString(text));
  std::string blob(text);
  // The saved text is the caller's to free, so it is copied into the string first.
  delete[] text;
  // Both values are moved away from what was saved, 3.5 and 0, so the checks below can pass only
  // if the restore wrote them.
  host.inputs[low].SetValue(-1.0);
  host.inputs[1].SetValue(1.0);
  Serialization::CXmlDataObject restored("Preset");
  ASSERT_TRUE(restored.LoadFromMemory(blob.c_str(), static_cast<int>(blob.size())));
  ASSERT_TRUE(internals.DeSerializeFrom(restored));
  EXPECT_DOUBLE_EQ(3.5, host.inputs[low].GetValue());
  EXPECT_DOUBLE_EQ(0.0, host.inputs[1].GetValue());
  internals.GetHistory().RecordState();
  EXPECT_EQ(1, internals.GetHistory().GetCount());
}

}  // namespace
}  // namespace Plugin
}  // namespace Audio
}  // namespace Orchid
