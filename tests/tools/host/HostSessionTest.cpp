// The host's state, preset, automation, MIDI and edition options, end to end, and the session
// object that gives them to the filter.
#include "HostSession.h"
#include "WavFile.h"
#include "platform/TempFolder.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

namespace {

using namespace HalyardHost;

// Runs the host program as a child process on files in a temporary folder and judges it by exit
// status, printed text and the WAV files it writes; later tests drive the session object inside
// this process instead. The constructor points the environment at that folder and writes in.wav,
// so both are ready before a host starts. A test then builds a command with Process, runs it with
// Host and looks at the result through Log, Read or MaxDifference. State, preset and registry
// files carry results from one run to the next within a test, so the order of runs matters.
class HostSession : public testing::Test
{
protected:
  HostSession()
  {
    // Child processes inherit these variables, and a session opened in this process sees them too.
    // The last argument, 1, replaces values that are already set, so the user's own settings do
    // not reach the host.
    setenv("XDG_CONFIG_HOME", (folder.Path() + "/config").c_str(), 1);
    setenv("XDG_DOCUMENTS_DIR", (folder.Path() + "/documents").c_str(), 1);
    setenv("ORCHID_REGISTRY_FILE", (folder.Path() + "/registry").c_str(), 1);
    CAudioData input;
    input.channels = 2;
    input.sampleRate = 44100;
    input.frames = 4410;
    input.samples.resize(2 * 4410);
    // Samples are interleaved: left takes the even indices, right the odd ones, 0.03 rad later.
    // The phase moves 0.06 rad per frame, a tone of about 421 Hz, and 4410 frames last 0.1 s.
    for (std::size_t i = 0; i < input.samples.size(); ++i)
      input.samples[i] = static_cast<float>(0.4 * std::sin(0.03 * static_cast<double>(i)));
    std::string error;
    EXPECT_TRUE(WriteWav(Path("in.wav"), input, ESampleFormat::Float, &error)) << error;
  }

  // Gives the raw result of std::system, not the exit status itself, so tests compare it with 0
  // alone. The shell parses the arguments, hence the quotes around values such as 'Low (1)=9'.
  // Each run overwrites the log, which takes both output streams.
  int Host(std::string const& arguments)
  {
    const std::string command = std::string(HALYARD_HOST) + " " + arguments + " > " + Path("log") + " 2>&1";
    return std::system(command.c_str());
  }
  std::string Process(std::string const& out, std::string const& options)
  {
    return "process " + Path("in.wav") + " " + Path(out.c_str()) + " " + options;
  }
  std::string Path(char const* name) const { return folder.Path() + "/" + name; }
  // A file that cannot be opened reads as an empty string, so comparing two files proves something
  // only once one is known to have content.
  std::string Read(char const* name) const
  {
    std::ifstream in(Path(name), std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  }
  // The temporary stream closes at the end of the statement, so the text is written out before a
  // following Host call reads it. The folder must exist already.
  void Write(char const* name, std::string const& text) const { std::ofstream(Path(name), std::ios::binary) << text; }
  std::string Log() const { return Read("log"); }
  // Largest absolute difference between two samples at the same position. The reads use EXPECT
  // because gtest's ASSERT macros need a function returning void.
  double MaxDifference(char const* a, char const* b) const
  {
    CAudioData x, y;
    std::string error;
    EXPECT_TRUE(ReadWav(Path(a), &x, &error)) << error;
    EXPECT_TRUE(ReadWav(Path(b), &y, &error)) << error;
    // Files of unequal length count as 1e9 apart, far beyond the tolerances used here, so a
    // shortened output cannot pass as equal.
    if (x.samples.size() != y.samples.size())
      return 1e9;
    double difference = 0;
    for (std::size_t i = 0; i < x.samples.size(); ++i)
      difference = std::max(difference, std::fabs(double(x.samples[i]) - y.samples[i]));
    return difference;
  }

  // Initialised before the constructor's body runs, so its path is ready for the environment
  // variables.
  testing_support::TempFolder folder;
};

TEST_F(HostSession, StateSavedAfterARunRestoresItByteForByte)
{
  ASSERT_EQ(Host(Process("a.wav", "--set 'Low (1)=9' --state-out " + Path("a.state"))), 0) << Log();
  ASSERT_EQ(Host(Process("b.wav", "--state-in " + Path("a.state") + " --state-out " + Path("b.state"))), 0) << Log();
  const std::string state = Read("a.state");
  // Rules out two empty reads comparing as equal below.
  ASSERT_GT(state.size(), 28u);
  EXPECT_TRUE(state == Read("b.state"));
  EXPECT_EQ(MaxDifference("a.wav", "b.wav"), 0.0);
  // A run with neither state nor setting has to sound different; otherwise the exact match above
  // would also hold if the state were ignored.
  ASSERT_EQ(Host(Process("c.wav", "")), 0) << Log();
  EXPECT_GT(MaxDifference("a.wav", "c.wav"), 1e-3);

  // Half a state must be refused as a whole: the run fails and leaves no output file.
  Write("bad.state", state.substr(0, state.size() / 2));
  EXPECT_NE(Host(Process("d.wav", "--state-in " + Path("bad.state"))), 0);
  EXPECT_NE(Log().find("refused the state"), std::string::npos) << Log();
  EXPECT_FALSE(std::filesystem::exists(Path("d.wav")));
}

TEST_F(HostSession, AutomationHoldingAValueMatchesSettingIt)
{
  // The raw string needs the delimiter j because the JSON holds )" after Low (1, which would end a
  // plain raw string. The segment spans the input's full 0.1 s.
  Write("hold.json", R"j({"Low (1)": [{"start": 0, "end": 0.1, "from": 9, "to": 9, "curve": "jump"}]})j");
  ASSERT_EQ(Host(Process("auto.wav", "--automation " + Path("hold.json"))), 0) << Log();
  ASSERT_EQ(Host(Process("set.wav", "--set 'Low (1)=9'")), 0) << Log();
  EXPECT_LT(MaxDifference("auto.wav", "set.wav"), 1e-6);

  // Here the key is a number instead of a label. The moving value must not come out like the
  // constant 9.
  Write("ramp.json", R"j({"5": [{"start": 0, "end": 0.1, "from": -9, "to": 9, "curve": "sine"}]})j");
  ASSERT_EQ(Host(Process("ramp.wav", "--automation " + Path("ramp.json"))), 0) << Log();
  EXPECT_GT(MaxDifference("ramp.wav", "set.wav"), 1e-3);

  struct Case
  {
    char const* what;
    char const* json;
  } const cases[] = {
      {"not JSON", "{"},
      {"unknown parameter", R"j({"Nothing": [{"start": 0, "end": 1, "from": 0, "to": 1}]})j"},
      {"end before start", R"j({"Low (1)": [{"start": 1, "end": 0, "from": 0, "to": 1}]})j"},
      {"unknown curve", R"j({"Low (1)": [{"start": 0, "end": 1, "from": 0, "to": 1, "curve": "cubic"}]})j"},
  };
  for (auto const& c : cases) {
    Write("bad.json", c.json);
    EXPECT_NE(Host(Process("bad.wav", "--automation " + Path("bad.json"))), 0) << c.what;
  }
}

// One linear segment on "Gain (1)" from 0 to +20 dB between 0.02 s and 0.03 s, on white noise:
// the gain follows it and holds +20 dB from its end on, whatever the block size. Levels are
// measured over windows of 32 frames against the input's.
TEST_F(HostSession, AutomationHoldsTheEndValueOfASegmentEndingInsideABlock)
{
  CAudioData noise;
  noise.channels = 2;
  noise.sampleRate = 44100;
  noise.frames = 6615;  // 0.15 s
  noise.samples.resize(2 * 6615);
  // A fixed seed gives the same noise on each run; the unsigned arithmetic wraps at 32 bits. The
  // upper 24 bits divided by 8388608, less 1, lie from -1 up to just below 1, so samples stay
  // within 0.01 and reach only about 0.1 at +20 dB.
  std::uint32_t seed = 12345;
  for (float& sample : noise.samples) {
    seed = seed * 1664525u + 1013904223u;
    sample = static_cast<float>(0.01 * (static_cast<double>(seed >> 8) / 8388608.0 - 1.0));
  }
  std::string error;
  ASSERT_TRUE(WriteWav(Path("noise.wav"), noise, ESampleFormat::Float, &error)) << error;
  Write("gain.json", R"j({"Gain (1)": [{"start": 0.02, "end": 0.03, "from": 0, "to": 20, "curve": "linear"}]})j");
  // The segment runs from frame 882 to frame 1323. With 4096 both ends fall in the first block,
  // with 512 the start falls in the second block and the end in the third, and with 1 each frame
  // is a block of its own.
  for (int block : {4096, 512, 1}) {
    const std::string out = "gain" + std::to_string(block) + ".wav";
    ASSERT_EQ(Host("process " + Path("noise.wav") + " " + Path(out.c_str()) + " --automation " + Path("gain.json") +
                   " --block " + std::to_string(block)),
              0)
        << Log();
    CAudioData output;
    ASSERT_TRUE(ReadWav(Path(out.c_str()), &output, &error)) << error;
    // The loops below index both signals with the same positions, so the lengths must agree first.
    ASSERT_EQ(output.samples.size(), noise.samples.size());
    // 206 whole windows fit; the last 23 frames are not measured.
    for (int window = 0; window + 32 <= 6615; window += 32) {
      double in[2] = {0, 0}, outLevel[2] = {0, 0};
      for (int i = window; i < window + 32; ++i) {
        for (int c = 0; c < 2; ++c) {
          in[c] += double(noise.samples[2 * i + c]) * noise.samples[2 * i + c];
          outLevel[c] += double(output.samples[2 * i + c]) * output.samples[2 * i + c];
        }
      }
      // The sums are energies, so 10 log10 of their ratio is the gain in dB: samples ten times as
      // large give a ratio of 100, which is 20 dB.
      const double left = 10.0 * std::log10(outLevel[0] / in[0]);
      const double right = 10.0 * std::log10(outLevel[1] / in[1]);
      const std::string where = "block " + std::to_string(block) + ", frames from " + std::to_string(window);
      EXPECT_NEAR(right, 0.0, 0.01) << where << ": the other channel keeps its gain";
      // The last window wholly before the segment starts at frame 832 and the first wholly after
      // it at 1344. The windows from 864 to 1312 touch the ramp, so they only have an upper bound,
      // which catches an overshoot.
      if (window + 32 <= 882)
        EXPECT_NEAR(left, 0.0, 0.01) << where << ": before the segment";
      else if (window >= 1323)
        EXPECT_NEAR(left, 20.0, 0.01) << where << ": after the segment's end";
      else
        EXPECT_LE(left, 20.01) << where << ": inside the segment";
    }
  }
}

TEST_F(HostSession, MIDINeedsTheSoftSynthRegistration)
{
  Write("cc.json", R"j([{"time": 0.01, "channel": 1, "controller": 7, "value": 100}])j");
  // Has to come before the register run, whose effect stays in the registry file for the rest of
  // the test.
  EXPECT_NE(Host(Process("m.wav", "--midi " + Path("cc.json"))), 0);
  EXPECT_NE(Log().find("not registered as a soft synth"), std::string::npos) << Log();
  ASSERT_EQ(Host("register"), 0) << Log();
  ASSERT_EQ(Host(Process("m.wav", "--midi " + Path("cc.json") + " --midi-out " + Path("out.json"))), 0) << Log();
  // rfind from position 0 can only match at the start, so this asks for a file beginning with a
  // bracket; a missing or empty file fails.
  EXPECT_EQ(Read("out.json").rfind("[", 0), 0u) << Read("out.json");
  // MIDI channels run from 1 to 16. The registration is in place by now, so it cannot be the cause
  // of this refusal.
  Write("bad.json", R"j([{"time": 0, "channel": 17, "controller": 7, "value": 1}])j");
  EXPECT_NE(Host(Process("m.wav", "--midi " + Path("bad.json"))), 0);
}

TEST_F(HostSession, FactoryPresetsBesideTheModuleAreListedAndApplied)
{
  // A copy of the module with a data folder beside it holding one preset, made from a state.
  ASSERT_EQ(Host(Process("warm.wav", "--set 'Low (1)=6' --set 'High (2)=-3' --state-out " + Path("warm.state"))), 0)
      << Log();
  const std::string state = Read("warm.state");
  ASSERT_GT(state.size(), 29u);
  // Also creates the module folder, which copy_file needs and does not make itself.
  std::filesystem::create_directories(Path("module/HalyardDual data/Presets"));
  std::filesystem::copy_file(HALYARD_DUAL_MODULE, Path("module/HalyardDual.so"));
  // The preset is the state without its first 28 bytes and its last one: a state of 1000 bytes
  // gives the 971 bytes at offsets 28 to 998. The check for more than 29 bytes keeps the length
  // positive.
  Write("module/HalyardDual data/Presets/Warm.preset", state.substr(28, state.size() - 29));
  const std::string module = " --plugin " + Path("module/HalyardDual.so");

  ASSERT_EQ(Host("presets" + module), 0) << Log();
  // The newline in the searched text excludes the plural form, so exactly one preset must be
  // counted.
  EXPECT_NE(Log().find("1 built-in preset\n"), std::string::npos) << Log();
  EXPECT_NE(Log().find("Warm"), std::string::npos) << Log();
  ASSERT_EQ(Host(Process("byname.wav", "--preset Warm" + module)), 0) << Log();
  ASSERT_EQ(Host(Process("byindex.wav", "--preset 0" + module)), 0) << Log();
  EXPECT_EQ(MaxDifference("byname.wav", "warm.wav"), 0.0);
  EXPECT_EQ(MaxDifference("byindex.wav", "warm.wav"), 0.0);
  // With one preset, 0 is the only valid index, and 1 is just past the end.
  EXPECT_NE(Host(Process("none.wav", "--preset 1" + module)), 0);
}

TEST_F(HostSession, PresetsAreListedAndUnknownOnesRefused)
{
  ASSERT_EQ(Host("presets"), 0) << Log();
  EXPECT_NE(Log().find("built-in presets"), std::string::npos) << Log();
  EXPECT_NE(Host(Process("p.wav", "--preset 'No Such Preset'")), 0);
  EXPECT_NE(Log().find("no built-in preset"), std::string::npos) << Log();
}

TEST_F(HostSession, BothEditionsRunAndRegisterSideBySide)
{
  ASSERT_EQ(Host("info --plugin mono"), 0) << Log();
  // Copied because the next run overwrites the log.
  const std::string mono = Log();
  EXPECT_NE(mono.find("Morvel's Halyard EQ 4 (Mono)"), std::string::npos) << mono;
  EXPECT_EQ(mono.find("Stereo Mode"), std::string::npos) << mono;
  EXPECT_EQ(mono.find("Low (1)j"), std::string::npos) << mono;
  EXPECT_NE(mono.find("1 channel"), std::string::npos) << mono;
  ASSERT_EQ(Host("info --plugin dual"), 0) << Log();
  const std::string dual = Log();
  EXPECT_NE(dual.find("Stereo Mode"), std::string::npos) << dual;

  // The first two runs put both editions into the same registry file. The third then shows that
  // registering dual left mono's entries whole, and the fourth shows the reverse.
  ASSERT_EQ(Host("register --plugin mono"), 0) << Log();
  ASSERT_EQ(Host("register --plugin dual"), 0) << Log();
  ASSERT_EQ(Host("register --plugin mono"), 0) << Log();
  EXPECT_EQ(Log().find("missing"), std::string::npos) << "registering one edition keeps the other: " << Log();
  ASSERT_EQ(Host("register --plugin dual"), 0) << Log();
  EXPECT_EQ(Log().find("missing"), std::string::npos) << Log();
}

}  // namespace

namespace {

// The demo signal follows the channels the chosen edition takes.
TEST_F(HostSession, DemoRunsOnBothEditions)
{
  const struct
  {
    const char* plugin;
    int channels;
  } cases[] = {{"dual", 2}, {"mono", 1}};
  for (auto const& c : cases) {
    ASSERT_EQ(Host("demo " + Path("demo.wav") + " --plugin " + c.plugin), 0) << c.plugin << ": " << Log();
    CAudioData out;
    std::string error;
    ASSERT_TRUE(ReadWav(Path("demo.wav"), &out, &error)) << error;
    EXPECT_EQ(out.channels, c.channels) << c.plugin;
    // Frames count once per channel set, so 3 s at 44100 Hz is 132300 for either edition.
    EXPECT_EQ(out.frames, 3 * 44100) << c.plugin;
  }
}

}  // namespace

namespace {

// The session in this process, on the filter itself.
class HostSessionObject : public HostSession
{
protected:
  // The parameter's value in its own unit.
  static double Value(CHostSession const& session, char const* label)
  {
    std::vector<CParamRow> rows;
    std::string error;
    EXPECT_TRUE(ReadParamTable(session.Filter(), &rows, &error)) << error;
    const long index = FindParam(rows, label);
    EXPECT_GE(index, 0) << label;
    TComPtr<IMediaParams> params = QueryInterfaceOf<IMediaParams>(session.Filter(), IID_IMediaParams);
    TComPtr<IDXParamValues> values = QueryInterfaceOf<IDXParamValues>(session.Filter(), IID_IDXParamValues);
    MP_DATA normalized = 0;
    double plain = 0;
    // The index is tested first, since a negative one would turn into a huge DWORD; the interfaces
    // are tested before they are called.
    if (index < 0 || !params || !values || FAILED(params->GetParam(static_cast<DWORD>(index), &normalized)) ||
        FAILED(values->NormalizedToPlain(static_cast<DWORD>(index), normalized, &plain)))
      ADD_FAILURE() << "cannot read " << label;
    return plain;
  }
};

// State, then preset, then settings, each over what came before; the first part that fails ends
// the setup with its message, and what it would have given is not given.
TEST_F(HostSessionObject, SetupGivesItsPartsInOrderAndStopsAtTheFirstThatFails)
{
  ASSERT_EQ(
      Host(Process("a.wav", "--set 'Low (1)=9' --set 'Mid (1)=-5' --set 'High (1)=3' --state-out " + Path("a.state"))),
      0)
      << Log();
  const std::vector<CParamSetting> high{{"High (1)", "2"}};
  const struct
  {
    char const* what;
    std::string stateIn;
    std::string preset;
    std::optional<std::vector<CParamSetting>> settings;
    char const* says;  // null: the setup succeeds
    // Values expected after Prepare, whether it succeeded or not. In "settings over the preset"
    // the state gives 9, -5, 3, the preset makes that 4, -1, 0, and the setting raises High to 2.
    // With an unknown preset the state's 9, -5, 3 remain and High never becomes 2.
    double low, mid, high;
  } cases[] = {
      {"state", Path("a.state"), "", std::nullopt, nullptr, 9, -5, 3},
      // "Warm Lows" raises the low shelf to 4 dB and lowers the mid band by 1 dB.
      {"preset over the state", Path("a.state"), "Warm Lows", std::nullopt, nullptr, 4, -1, 0},
      {"settings over the preset", Path("a.state"), "Warm Lows", high, nullptr, 4, -1, 2},
      {"unknown preset", Path("a.state"), "Nothing", high, "no built-in preset 'Nothing'", 9, -5, 3},
      {"missing state", Path("missing.state"), "Warm Lows", high, "cannot open", 0, 0, 0},
      {"unknown setting", "", "Warm Lows", std::vector<CParamSetting>{{"Nothing", "1"}}, "unknown parameter 'Nothing'",
       4, -1, 0},
  };
  for (auto const& c : cases) {
    SCOPED_TRACE(c.what);
    // A new session for each case, so no values carry over from the one before.
    CHostSession session;
    std::string error;
    ASSERT_TRUE(session.Open(HALYARD_DUAL_MODULE, &error)) << error;
    CSessionSetup setup;
    setup.stateIn = c.stateIn;
    setup.preset = c.preset;
    setup.settings = c.settings;
    // EXPECT rather than ASSERT, so the values are still compared when the result is wrong.
    EXPECT_EQ(session.Prepare(setup, &error), c.says == nullptr) << error;
    if (c.says) {
      EXPECT_NE(error.find(c.says), std::string::npos) << error;
    }
    EXPECT_NEAR(Value(session, "Low (1)"), c.low, 1e-4);
    EXPECT_NEAR(Value(session, "Mid (1)"), c.mid, 1e-4);
    EXPECT_NEAR(Value(session, "High (1)"), c.high, 1e-4);
  }
}

// A run's output stays out of place until Commit: a session that ends without it leaves the file
// that was there, and no side file.
TEST_F(HostSessionObject, ARunThatIsNotCommittedLeavesTheOldOutput)
{
  // Not a WAV file on purpose: reading "old" back shows at once that nothing replaced it.
  Write("out.wav", "old");
  std::string error;
  {
    // The inner block ends the session before the checks that follow it, so they see what its
    // destruction leaves behind.
    CHostSession session;
    ASSERT_TRUE(session.Open(HALYARD_DUAL_MODULE, &error)) << error;
    CWavReader input;
    ASSERT_TRUE(input.Open(Path("in.wav"), &error)) << error;
    ASSERT_TRUE(session.Run(input, Path("out.wav"), ESampleFormat::Pcm16, 512, {}, &error)) << error;
    // The run has succeeded by now, yet the path still holds the old content.
    EXPECT_EQ(Read("out.wav"), "old");
  }
  EXPECT_EQ(Read("out.wav"), "old");
  EXPECT_FALSE(std::filesystem::exists(Path("out.wav.partial")));
  {
    CHostSession session;
    ASSERT_TRUE(session.Open(HALYARD_DUAL_MODULE, &error)) << error;
    CWavReader input;
    ASSERT_TRUE(input.Open(Path("in.wav"), &error)) << error;
    ASSERT_TRUE(session.Run(input, Path("out.wav"), ESampleFormat::Pcm16, 512, {}, &error)) << error;
    // Only Commit's own output is captured, and the capture ends before the assertion, which could
    // otherwise return with stdout still redirected.
    testing::internal::CaptureStdout();
    const bool committed = session.Commit(&error);
    const std::string printed = testing::internal::GetCapturedStdout();
    ASSERT_TRUE(committed) << error;
    EXPECT_EQ(
        printed.rfind("wrote " + Path("out.wav") + " (4410 frames, 2 channels, 44100 Hz, pcm16)\nlevel before:", 0), 0u)
        << printed;
  }
  CAudioData out;
  ASSERT_TRUE(ReadWav(Path("out.wav"), &out, &error)) << error;
  EXPECT_EQ(out.frames, 4410);
  EXPECT_FALSE(std::filesystem::exists(Path("out.wav.partial")));
}

}  // namespace
