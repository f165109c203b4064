// halyard-host edit without a display, its argument checks, and the live stream that plays a
// file through the plug-in while the editor is open.
#include "PluginHost.h"
#include "WavFile.h"
#include "platform/TempFolder.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <chrono>
#include <cmath>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string>

namespace {

using namespace HalyardHost;

// Each test runs the real halyard-host binary through the shell and judges it by its exit status
// and by the log it leaves in the test's folder.
class HostEdit : public testing::Test
{
protected:
  HostEdit()
  {
    // Set in the test's own process with overwrite on: std::system hands the values down to the
    // host, and the fixtures that load the plug-in in this process see them too.
    setenv("XDG_CONFIG_HOME", (folder.Path() + "/config").c_str(), 1);
    setenv("XDG_DOCUMENTS_DIR", (folder.Path() + "/documents").c_str(), 1);
    setenv("ORCHID_REGISTRY_FILE", (folder.Path() + "/registry").c_str(), 1);
  }

  // Runs the host with `environment` ("NAME=value ..." or "-u NAME ...") put before it by env.
  int Host(std::string const& environment, std::string const& arguments)
  {
    // The shell splits the string at spaces, which is how one `arguments` string becomes several
    // arguments. The redirection truncates the log on every run, so Log() has to be read before
    // the next call of Host().
    const std::string command =
        "env " + environment + " " + std::string(HALYARD_HOST) + " " + arguments + " > " + folder.Path() + "/log 2>&1";
    const int status = std::system(command.c_str());
    // std::system returns a wait status, not the exit code, so the code has to be extracted. A
    // shell that did not exit normally gives -1, which equals none of the statuses the tests
    // expect.
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  }

  std::string Log() const
  {
    std::ifstream in(folder.Path() + "/log");
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  }

  std::string Path(char const* name) const { return folder.Path() + "/" + name; }

  // Half-scale sine, so no sample leaves -0.5 to 0.5. The phase follows the index in the sample
  // array, not the frame. With 0 frames the file is written without any samples.
  void WriteSignal(char const* name, int channels, int frames)
  {
    CAudioData audio;
    audio.channels = channels;
    audio.sampleRate = 44100;
    audio.frames = frames;
    audio.samples.resize(static_cast<std::size_t>(channels) * frames);
    for (std::size_t i = 0; i < audio.samples.size(); ++i)
      audio.samples[i] = static_cast<float>(0.5 * std::sin(0.02 * static_cast<double>(i)));
    std::string error;
    // A failed ASSERT returns from this helper only; the calling test is marked as failed but runs
    // on.
    ASSERT_TRUE(WriteWav(Path(name), audio, ESampleFormat::Float, &error)) << error;
  }

  testing_support::TempFolder folder;
};

TEST_F(HostEdit, WithoutADisplayItSaysSoAndExitsWithOne)
{
  WriteSignal("in.wav", 2, 100);
  struct Case
  {
    char const* what;
    char const* environment;
    std::string arguments;
  };
  const Case cases[] = {
      {"headless asked for", "ORCHID_HEADLESS=1", "edit"},
      {"no DISPLAY", "-u DISPLAY -u ORCHID_HEADLESS", "edit --plugin mono"},
      {"no DISPLAY, with files", "-u DISPLAY ORCHID_HEADLESS=0",
       "edit " + Path("in.wav") + " " + Path("out.wav") + " --state-out " + Path("state.bin")},
  };
  // The status alone would not tell this refusal from others that also exit with 1, so the message
  // is checked too, and neither output file may be left behind.
  for (Case const& c : cases) {
    EXPECT_EQ(Host(c.environment, c.arguments), 1) << c.what;
    EXPECT_NE(Log().find("halyard-host: edit needs a display"), std::string::npos) << c.what << ": " << Log();
    EXPECT_FALSE(std::filesystem::exists(Path("out.wav"))) << c.what;
    EXPECT_FALSE(std::filesystem::exists(Path("state.bin"))) << c.what;
  }
}

// Every case runs headless, where the display check would fail as well. Getting the argument's own
// message, without "needs a display", shows which check came first.
TEST_F(HostEdit, ArgumentsAreCheckedBeforeTheDisplay)
{
  WriteSignal("in.wav", 2, 100);
  std::ofstream(Path("state.bin")) << "x";
  // Nothing ever writes to this pipe: a host that opened it for a blocking read would hang the
  // test instead of refusing it.
  ASSERT_EQ(::mkfifo(Path("pipe").c_str(), 0600), 0);
  struct Case
  {
    char const* what;
    std::string arguments;
    char const* says;
    int status;  // 2 for a command line that does not say what to do
  };
  const Case cases[] = {
      {"one file", "edit " + Path("in.wav"), "edit wants no files, or IN.wav and OUT.wav", 2},
      {"three files", "edit a.wav b.wav c.wav", "edit wants no files, or IN.wav and OUT.wav", 2},
      {"output over input", "edit " + Path("in.wav") + " " + Path("in.wav"), "OUT.wav", 1},
      {"state out over state in", "edit --state-in " + Path("state.bin") + " --state-out " + Path("state.bin"),
       "--state-out", 1},
      {"unknown option", "edit --frobnicate", "unknown option --frobnicate", 2},
      {"a pipe as IN.wav, read twice", "edit " + Path("pipe") + " " + Path("out.wav"), "is not a regular file", 1},
  };
  for (Case const& c : cases) {
    EXPECT_EQ(Host("ORCHID_HEADLESS=1", c.arguments), c.status) << c.what;
    const std::string log = Log();
    EXPECT_NE(log.find(c.says), std::string::npos) << c.what << ": " << log;
    EXPECT_EQ(log.find("needs a display"), std::string::npos) << c.what << ": " << log;
  }
  EXPECT_EQ(Host("ORCHID_HEADLESS=1", "edit --help"), 0);
  EXPECT_NE(Log().find("--skin FILE.xml"), std::string::npos) << Log();
}

// Unlike its base, this loads the plug-in into the test process and drives the stream directly.
class LiveStream : public HostEdit
{
protected:
  void SetUp() override
  {
    std::string error;
    ASSERT_TRUE(module.Load(HALYARD_DUAL_MODULE, &error)) << error;
    CLSID id;
    ASSERT_TRUE(module.CreateFilter(&filter, &id, &error)) << error;
  }

  // Declared before the filter and so destroyed after it: the filter's code lives in this module
  // and must outlast it.
  CPluginModule module;
  TComPtr<IBaseFilter> filter;
};

TEST_F(LiveStream, PlaysTheFileInALoopInRealTimeAndLetsTheFilterGo)
{
  constexpr int kFrames = 882;  // 20 ms
  constexpr int kBlock = 128;
  WriteSignal("in.wav", 2, kFrames);
  CLiveStream live;
  std::string error;
  const auto started = std::chrono::steady_clock::now();
  ASSERT_TRUE(live.Start(filter.Get(), Path("in.wav"), ESampleFormat::Float, kBlock, &error)) << error;
  const auto deadline = started + std::chrono::seconds(10);
  // Five rounds of 20 ms take about 100 ms. The deadline only ends the wait when the stream
  // stalls, and the check of Rounds() below then fails.
  while (live.Rounds() < 5 && std::chrono::steady_clock::now() < deadline)
    std::this_thread::sleep_for(std::chrono::milliseconds(2));
  // Read before the clock, while `started` was taken before Start(): the measured time can only be
  // too long, so a slow machine cannot break the upper bound below.
  const std::int64_t frames = live.Frames();
  const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
  ASSERT_TRUE(live.Stop(&error)) << error;
  ASSERT_GE(live.Rounds(), 5);
  // Four whole rounds played, and no faster than the sound's own time (one block ahead at most).
  EXPECT_GE(frames, 4 * kFrames);
  // For example, 0.1 s allows 4410 + 128 = 4538 frames.
  EXPECT_LE(static_cast<double>(frames), seconds * 44100.0 + kBlock);
  // Four rounds are 3528 frames, so at least 0.08 s must have passed.
  EXPECT_GE(seconds, 4.0 * kFrames / 44100.0);

  // The filter is free to be connected again once the stream is stopped.
  CWavReader input;
  ASSERT_TRUE(input.Open(Path("in.wav"), &error)) << error;
  CWavWriter output;
  ASSERT_TRUE(output.Open(Path("out.wav"), ESampleFormat::Float, 2, 44100, kFrames, &error)) << error;
  EXPECT_TRUE(ProcessAudio(filter.Get(), input, ESampleFormat::Float, kBlock, {}, output, nullptr, nullptr, &error))
      << error;
  EXPECT_TRUE(output.Commit(&error)) << error;
  // A second stop does nothing.
  EXPECT_TRUE(live.Stop(&error));
}

TEST_F(LiveStream, RefusesWhatItCannotPlay)
{
  WriteSignal("mono.wav", 1, 500);
  WriteSignal("empty.wav", 2, 0);
  struct Case
  {
    char const* what;
    std::string path;
    int block;
    char const* says;
  };
  // The "no block" case uses the mono file on purpose: it expects the complaint about the block,
  // not the filter's refusal of one channel, so the block size must be checked first.
  const Case cases[] = {
      {"missing file", Path("missing.wav"), 256, "missing.wav"},
      {"one channel for the two-channel edition", Path("mono.wav"), 256, "refuses"},
      {"no frames", Path("empty.wav"), 256, "holds no audio"},
      {"no block", Path("mono.wav"), 0, "at least one frame"},
  };
  for (Case const& c : cases) {
    // Each case has a new stream but the same filter, so a refused start must leave the filter fit
    // for the next case.
    CLiveStream live;
    std::string error;
    EXPECT_FALSE(live.Start(filter.Get(), c.path, ESampleFormat::Float, c.block, &error)) << c.what;
    EXPECT_NE(error.find(c.says), std::string::npos) << c.what << ": " << error;
    EXPECT_EQ(live.Frames(), 0) << c.what;
    // Stop() must also succeed on a stream that never started.
    EXPECT_TRUE(live.Stop(&error)) << c.what;
  }
}

}  // namespace
