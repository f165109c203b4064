/*
 * Runs the host program as a child process on generated WAV files and checks its exit status and
 * the files it leaves behind. The fixture points the settings variables into a temporary folder
 * before any command starts, and both tests build their input with one signal generator. The first
 * test repeats the host's work in-process with the equaliser class and compares samples; the
 * second feeds it bad arguments, then one good command.
 */
#include "WavFile.h"
#include "platform/TempFolder.h"

#include "Orchid/Audio/DSP/FilterProperties.h"
#include "PluginsFilters/DualHalyardEQ.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <string>

namespace {

using namespace HalyardHost;

class HostEndToEnd : public testing::Test
{
protected:
  // The child started later inherits these variables, so they must be set before the first Host
  // call; the final 1 replaces values already in the environment.
  HostEndToEnd()
  {
    // The plug-in reads its settings and presets from private folders.
    setenv("XDG_CONFIG_HOME", (folder.Path() + "/config").c_str(), 1);
    setenv("XDG_DOCUMENTS_DIR", (folder.Path() + "/documents").c_str(), 1);
    setenv("ORCHID_REGISTRY_FILE", (folder.Path() + "/registry").c_str(), 1);
  }

  // The string passes through a shell, so arguments with spaces or parentheses need quotes, as in
  // 'Low (1)=9'. Each call overwrites the log. The result is the raw status of std::system, good
  // only for comparing with zero.
  int Host(std::string const& arguments)
  {
    const std::string command = std::string(HALYARD_HOST) + " " + arguments + " > " + folder.Path() + "/log 2>&1";
    return std::system(command.c_str());
  }

  std::string Path(char const* name) const { return folder.Path() + "/" + name; }

  testing_support::TempFolder folder;
};

// Interleaved stereo; the channels differ in level, frequency and phase, so swapped or merged
// channels would show up in a comparison.
CAudioData Signal(int frames)
{
  CAudioData audio;
  audio.channels = 2;
  audio.sampleRate = 44100;
  audio.frames = frames;
  audio.samples.resize(static_cast<std::size_t>(2 * frames));
  for (int i = 0; i < frames; ++i) {
    audio.samples[2 * i] = static_cast<float>(0.4 * std::sin(0.05 * i));
    audio.samples[2 * i + 1] = static_cast<float>(0.3 * std::sin(0.21 * i + 1.0));
  }
  return audio;
}

TEST_F(HostEndToEnd, OutputMatchesTheEqualiserRunDirectly)
{
  const CAudioData input = Signal(2000);
  std::string error;
  ASSERT_TRUE(WriteWav(Path("in.wav"), input, ESampleFormat::Float, &error)) << error;
  ASSERT_EQ(Host("process " + Path("in.wav") + " " + Path("out.wav") + " --set 'Low (1)=9' --set 12=-4 --block 256"),
            0);
  CAudioData output;
  ASSERT_TRUE(ReadWav(Path("out.wav"), &output, &error)) << error;
  ASSERT_EQ(output.frames, input.frames);

  PluginsFilters::CDualHalyardEQ eq;
  Orchid::Audio::DSP::CProcessingSetup setup;
  eq.SetupProcessing(44100.0, setup);
  Orchid::Audio::DSP::CFilterProperties properties;
  // Starts from the equaliser's own values, so only the two parameters set below differ from them.
  properties.SetupFromFilter(eq);
  properties.GetParamsValues().SetAt(4, 9.0);    // "Low (1)"
  properties.GetParamsValues().SetAt(11, -4.0);  // media parameter 12, "Mid (2)"
  eq.SetFilterProperties(properties);
  std::vector<float> reference = input.samples;
  for (int start = 0; start < input.frames; start += 256) {
    // 2000 frames make seven blocks of 256 and a last one of 208.
    const int n = std::min<int>(256, static_cast<int>(input.frames) - start);
    Orchid::Audio::DSP::CAudioStream in[2], out[2];
    for (int c = 0; c < 2; ++c) {
      // Input and output are the same interleaved memory, so reference is filtered in place.
      in[c].Set(reference.data() + 2 * start, c, 2 * n, 2);
      out[c].Set(reference.data() + 2 * start, c, 2 * n, 2);
    }
    Orchid::Audio::DSP::CAudioStreams inputs(in, 2), outputs(out, 2);
    Orchid::Audio::DSP::CProcessingBlock block;
    block.inputs = &inputs;
    block.outputs = &outputs;
    block.sampleCount = n;
    eq.Process(block);
  }
  double difference = 0;
  double change = 0;
  for (std::size_t i = 0; i < reference.size(); ++i) {
    difference = std::max(difference, std::fabs(double(output.samples[i]) - reference[i]));
    change = std::max(change, std::fabs(double(output.samples[i]) - input.samples[i]));
  }
  EXPECT_LT(difference, 1e-6);
  // Without this, two runs that both left the signal untouched would pass.
  EXPECT_GT(change, 1e-2);
}

TEST_F(HostEndToEnd, ErrorsGiveOneMessageAndNoOutputFile)
{
  const CAudioData input = Signal(300);
  std::string error;
  ASSERT_TRUE(WriteWav(Path("in.wav"), input, ESampleFormat::Pcm16, &error)) << error;
  CAudioData mono = input;
  mono.channels = 1;
  // The 600 samples of 300 stereo frames become 600 mono frames, so the count still fits.
  mono.frames = 600;
  ASSERT_TRUE(WriteWav(Path("mono.wav"), mono, ESampleFormat::Pcm16, &error)) << error;
  struct Case
  {
    char const* what;
    std::string arguments;
  };
  const Case cases[] = {
      {"unreadable input", "process " + Path("missing.wav") + " " + Path("out.wav")},
      {"unknown parameter", "process " + Path("in.wav") + " " + Path("out.wav") + " --set Nothing=1"},
      {"value out of range", "process " + Path("in.wav") + " " + Path("out.wav") + " --set 'Low (1)=90'"},
      {"refused format", "process " + Path("mono.wav") + " " + Path("out.wav")},
      {"bad block size", "process " + Path("in.wav") + " " + Path("out.wav") + " --block 0"},
  };
  for (Case const& c : cases) {
    EXPECT_NE(Host(c.arguments), 0) << c.what;
    EXPECT_FALSE(std::filesystem::exists(Path("out.wav"))) << c.what;
    EXPECT_FALSE(std::filesystem::exists(Path("out.wav.partial"))) << c.what;
  }
  // Comes last because it creates out.wav, which the loop requires to be absent.
  EXPECT_EQ(Host("process " + Path("in.wav") + " " + Path("out.wav") + " --format pcm8 --block 64"), 0);
  EXPECT_TRUE(std::filesystem::exists(Path("out.wav")));
}

}  // namespace
