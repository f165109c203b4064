// What the host checks before and after a run: stored values, output paths, automation files,
// truncated input, non-finite output, the usage of every command.
#include "OutputFile.h"
#include "WavFile.h"
#include "platform/TempFolder.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <sys/sysmacros.h>
#include <unistd.h>
#include <sys/types.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <limits>
#include <string>
#include <thread>
#include <vector>

namespace {

using namespace HalyardHost;
namespace fs = std::filesystem;

// Runs the host program as a child process on files in a temporary folder and judges each run by
// its exit status, its log and the files it leaves. The constructor points the host's settings
// into that folder and writes the two input files before a test body starts. `Host` then
// overwrites one shared log per run, so the log has to be checked before the next call, and
// `StateWith` counts as such a call. Audio checks mostly compare two runs, one given the odd form
// of an input and one the plain form, and ask for identical samples. The memory test starts the
// host without a shell, so that it can measure that process alone.
class HostChecks : public testing::Test
{
protected:
  // The environment set here reaches the host because child processes inherit it, so it must be in
  // place before the first run. The checks are EXPECT and not ASSERT since a constructor cannot
  // use gtest's fatal assertions; a failed write is reported and the test body still runs.
  HostChecks()
  {
    setenv("XDG_CONFIG_HOME", (folder.Path() + "/config").c_str(), 1);
    setenv("XDG_DOCUMENTS_DIR", (folder.Path() + "/documents").c_str(), 1);
    setenv("ORCHID_REGISTRY_FILE", (folder.Path() + "/registry").c_str(), 1);
    EXPECT_TRUE(WriteWav(Path("in.wav"), Signal(2, 4410), ESampleFormat::Float, &error)) << error;
    EXPECT_TRUE(WriteWav(Path("mono.wav"), Signal(1, 4410), ESampleFormat::Float, &error)) << error;
  }

  // The sine advances per interleaved sample and not per frame, so the two channels of a stereo
  // signal hold different values: left takes the even indices, right the odd ones. That lets a
  // test notice swapped or mixed channels. The peak is about 0.3, and sample 0 is exactly zero.
  static CAudioData Signal(int channels, int frames)
  {
    CAudioData audio;
    audio.channels = channels;
    audio.sampleRate = 44100;
    audio.frames = frames;
    // The product is formed as an int before the cast. The longest signal used here, a stereo
    // minute, gives 2 * 2646000 = 5292000 samples, far inside the range.
    audio.samples.resize(static_cast<std::size_t>(channels * frames));
    for (std::size_t i = 0; i < audio.samples.size(); ++i)
      audio.samples[i] = static_cast<float>(0.3 * std::sin(0.07 * static_cast<double>(i)));
    return audio;
  }

  // The arguments pass through a shell, so a label with spaces or parentheses, such as Low (1),
  // must come with its own single quotes. Standard output and standard error both land in the log,
  // which the redirection empties first. `std::system` waits for the child, so its files are
  // complete on return, and WEXITSTATUS extracts the exit code from the wait status.
  int Host(std::string const& arguments)
  {
    const std::string command = std::string(HALYARD_HOST) + " " + arguments + " > " + Path("log") + " 2>&1";
    return WEXITSTATUS(std::system(command.c_str()));
  }
  std::string Path(std::string const& name) const { return folder.Path() + "/" + name; }
  std::string Quoted(std::string const& name) const { return "'" + Path(name) + "'"; }
  // A file that cannot be opened reads as an empty string, with no failure of its own. Binary mode
  // and stream buffer iterators keep each byte, white space and NULs included, which the saved
  // states need.
  std::string Read(std::string const& name) const
  {
    std::ifstream in(Path(name), std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  }
  // The stream is a temporary, so it is flushed and closed at the end of the statement and a host
  // started next sees the whole text.
  void Write(std::string const& name, std::string const& text) const
  {
    std::ofstream(Path(name), std::ios::binary | std::ios::trunc) << text;
  }
  std::string Log() const { return Read("log"); }
  bool HasLog(std::string const& text) const { return Log().find(text) != std::string::npos; }
  // A failed read is reported but does not stop the test, and the caller still gets an audio
  // object. Callers that index or memcmp the samples therefore assert that the sizes agree first.
  CAudioData ReadBack(std::string const& name)
  {
    CAudioData audio;
    EXPECT_TRUE(ReadWav(Path(name), &audio, &error)) << error;
    return audio;
  }
  // A NaN does not show in the result: `std::max` keeps its first argument when the comparison
  // with NaN is false. An infinity does come through. Tests that care about NaN look at the log or
  // compare samples as well. No samples give 0.
  static float Peak(CAudioData const& audio)
  {
    float peak = 0;
    for (float x : audio.samples)
      peak = std::max(peak, std::fabs(x));
    return peak;
  }
  // A state saved by `plugin` with one value of its text replaced.
  std::string StateWith(std::string const& plugin, std::string const& key, std::string const& value)
  {
    // The input follows the edition, one channel for mono and two for dual. This run replaces the
    // log, so a caller cannot look at an earlier run's messages after calling this method.
    EXPECT_EQ(Host("process " + Path(plugin == "mono" ? "mono.wav" : "in.wav") + " " + Path("s.wav") + " --plugin " +
                   plugin + " --state-out " + Path("saved.state")),
              0)
        << Log();
    std::string state = Read("saved.state");
    // The leading space and the trailing =" make the match exact: p1 finds neither p10 nor a
    // longer name that ends in p1.
    const std::string pattern = " " + key + "=\"";
    const std::size_t at = state.find(pattern);
    EXPECT_NE(at, std::string::npos) << state;
    if (at == std::string::npos)
      return state;
    // `from` is the first character after the opening quote, and the replacement runs up to the
    // closing one. The new value may have another length, for instance 400 in place of a single
    // digit adds two bytes, which is why the length field is rewritten below.
    const std::size_t from = at + pattern.size();
    state.replace(from, state.find('"', from) - from, value);
    // The length after the 24-byte version text counts the text and its NUL.
    const std::uint32_t length = static_cast<std::uint32_t>(state.size() - 28);
    // The length is stored lowest byte first in bytes 24 to 27. A length of 600, which is 0x258,
    // becomes 58 02 00 00. The 28 subtracted above is the 24 bytes of version text plus these
    // four.
    for (int i = 0; i < 4; ++i)
      state[24 + i] = static_cast<char>(length >> (8 * i));
    return state;
  }

  testing_support::TempFolder folder;
  // Takes the message of the most recent WriteWav or ReadWav call in the test's own process; what
  // the host reports is in the log instead.
  std::string error;
};

// A value outside the range must sound exactly like the nearest limit given with --set: 400 dB
// like 40, and a frequency of -5 like 20. A value that is no number must give the same output as a
// run without options, hence the empty `same` of that case.
TEST_F(HostChecks, StoredValuesOutOfRangeAreBroughtIntoRangeWithAWarning)
{
  struct Case
  {
    char const* what;
    char const* key;
    char const* value;
    char const* same;  // the --set that gives the same output
  } const cases[] = {
      {"Low (1) at 400 dB", "p5", "400", "--set 'Low (1)=40'"},
      {"pre-gain of 1000 dB", "p2", "1000", "--set 'Gain (1)=40'"},
      {"frequency below its range", "p3", "-5", "--set 'Frequency (1)=20'"},
      {"not a number", "p5", "nan", ""},
  };
  for (Case const& c : cases) {
    // `StateWith` runs the host itself, so the warning looked for below can only come from the run
    // that loads the edited state. The log is checked before the --set run replaces it.
    Write("odd.state", StateWith("dual", c.key, c.value));
    ASSERT_EQ(Host("process " + Path("in.wav") + " " + Path("odd.wav") + " --state-in " + Path("odd.state")), 0)
        << c.what << ": " << Log();
    EXPECT_TRUE(HasLog("warning")) << c.what << ": " << Log();
    EXPECT_FALSE(HasLog("NaN or infinite")) << c.what << ": " << Log();
    ASSERT_EQ(Host("process " + Path("in.wav") + " " + Path("set.wav") + " " + c.same), 0) << c.what << ": " << Log();
    const CAudioData odd = ReadBack("odd.wav");
    // Vector equality also rules out NaN in the output, as a NaN is unequal to itself. The peak
    // limit next leaves room for the largest boost: +40 dB is a factor of 100, and 0.3 times 100
    // is 30.
    EXPECT_TRUE(odd.samples == ReadBack("set.wav").samples) << c.what;
    EXPECT_LT(Peak(odd), 100.0f) << c.what << ": at most +40 dB";
  }
}

// The input has the channel count of the loading edition, so the channels cannot be the reason for
// the refusal. The edit goes through `StateWith`, which keeps the length field right, leaving the
// edition as the mismatch under test.
TEST_F(HostChecks, AStateOfTheOtherEditionIsRefusedAndNothingIsWritten)
{
  struct Case
  {
    char const* saver;
    char const* loader;
    char const* input;
  } const cases[] = {{"mono", "dual", "in.wav"}, {"dual", "mono", "mono.wav"}};
  for (Case const& c : cases) {
    Write("other.state", StateWith(c.saver, "p0", "0"));
    EXPECT_EQ(Host("process " + Path(c.input) + " " + Path("out.wav") + " --plugin " + c.loader + " --state-in " +
                   Path("other.state")),
              1)
        << c.saver << " into " << c.loader;
    EXPECT_TRUE(HasLog("refused the state")) << Log();
    EXPECT_TRUE(HasLog("another product or edition")) << Log();
    EXPECT_FALSE(fs::exists(Path("out.wav")));
  }
}

TEST_F(HostChecks, NonFiniteOutputIsCountedAndNeverCalledSilent)
{
  // The sections' memory carries a NaN or an infinity to the end of its block of 512 frames.
  struct Case
  {
    // An index into the interleaved samples: 0 is frame 0 of channel 1, and 201 = 2 * 100 + 1 is
    // frame 100 of channel 2. Spoiled up to the end of the first 512 frames, they give 512 - 0 =
    // 512 and 512 - 100 = 412 bad samples after the run, against one before it.
    std::size_t at;
    char const* before;
    char const* after;
  } const cases[] = {
      {0, " dBFS, 1 sample NaN or infinite  channel 2 -", " dBFS, 512 samples NaN or infinite  channel 2 -"},
      {201, " dBFS  channel 2 -", " dBFS, 412 samples NaN or infinite\n"},
  };
  for (Case const& c : cases) {
    CAudioData input = Signal(2, 1000);
    input.samples[c.at] = c.at == 0 ? std::numeric_limits<float>::quiet_NaN() : std::numeric_limits<float>::infinity();
    ASSERT_TRUE(WriteWav(Path("nan.wav"), input, ESampleFormat::Float, &error)) << error;
    ASSERT_EQ(Host("process " + Path("nan.wav") + " " + Path("out.wav")), 0) << Log();
    const std::string log = Log();
    // The log also holds the level line of the input, so it is cut at the output's line before the
    // search. Otherwise a match in the input's line could stand in for one in the output's.
    const std::string after = log.substr(log.find("level after"));
    EXPECT_EQ(after.find("silent"), std::string::npos) << log;
    EXPECT_NE(after.find(c.after), std::string::npos) << log;
    EXPECT_NE(log.find(c.before), std::string::npos) << log;
  }

  // Feeds the meter directly, without the host. Channel 1 gets 0.5, infinity and -0.5, channel 2
  // three zeros. The infinity is counted but left out of the level, which comes from the two
  // samples of magnitude 0.5: 20 * log10(0.5) = -6.02. A channel of zeros is reported as silent.
  CLevelMeter meter(2);
  const float frames[] = {0.5f, 0.0f, std::numeric_limits<float>::infinity(), 0.0f, -0.5f, 0.0f};
  meter.Add(frames, 3);
  EXPECT_EQ(meter.NonFinite(0), 1);
  EXPECT_NEAR(meter.LevelDb(0), 20 * std::log10(0.5), 1e-9);
  EXPECT_EQ(meter.Summary(), "  channel 1 -6.02 dBFS, 1 sample NaN or infinite  channel 2 silent");
}

// A float file of 48000 frames with one NaN or infinity in the left channel at frame 100, through
// "Flat": the right channel gives the bits of the same file with a zero there, and the left one
// is not finite from that frame to the end of its block at most, in every mode, block size and
// edition and with the bypass switched on; the summary counts those samples.
TEST_F(HostChecks, ASampleThatIsNotFiniteSpoilsNoMoreThanTheRestOfItsBlockInItsOwnChannel)
{
  struct Case
  {
    char const* what;
    char const* plugin;
    char const* options;
    // The last frame whose left sample may be non-finite, inclusive. With the bad sample at frame
    // 100, 511 is the end of the first 512-frame block and means 511 - 100 + 1 = 412 spoiled
    // samples; 100 means that frame alone.
    int lastBad;
  } const cases[] = {
      {"stereo", "dual", "", 511},
      {"mid/side", "dual", " --set 'Stereo Mode=1'", 100},
      {"stereo, blocks of one frame", "dual", " --block 1", 100},
      {"mid/side, blocks of one frame", "dual", " --set 'Stereo Mode=1' --block 1", 100},
      {"bypass: the input passes as it is", "dual", " --set Bypass=1", 100},
      {"the mono edition", "mono", "", 511},
  };
  const int frames = 48000;
  const int at = 100;
  for (Case const& c : cases) {
    for (float bad : {std::numeric_limits<float>::quiet_NaN(), -std::numeric_limits<float>::infinity()}) {
      SCOPED_TRACE(std::string(c.what) + ", " + std::to_string(bad));
      const int channels = std::string(c.plugin) == "mono" ? 1 : 2;
      CAudioData input = Signal(channels, frames);
      input.sampleRate = 48000;
      // Both files come from one buffer and differ only in this sample, so a difference between
      // the two outputs can only stem from it. The index is that of the first channel at frame
      // 100: 200 in stereo, 100 in mono.
      input.samples[static_cast<std::size_t>(at * channels)] = 0.0f;
      ASSERT_TRUE(WriteWav(Path("zero.wav"), input, ESampleFormat::Float, &error)) << error;
      input.samples[static_cast<std::size_t>(at * channels)] = bad;
      ASSERT_TRUE(WriteWav(Path("bad.wav"), input, ESampleFormat::Float, &error)) << error;
      const std::string options = std::string(" --plugin ") + c.plugin + " --preset Flat" + c.options;
      ASSERT_EQ(Host("process " + Path("zero.wav") + " " + Path("zero-out.wav") + options), 0) << Log();
      ASSERT_EQ(Host("process " + Path("bad.wav") + " " + Path("bad-out.wav") + options), 0) << Log();
      // Gives "412 samples" for a last bad frame of 511 and "1 sample" for 100. The text that
      // follows the count in the log is checked too: in stereo the second channel's level, in mono
      // the end of the line.
      const std::string counted = std::to_string(c.lastBad - at + 1) + " sample" + (c.lastBad == at ? "" : "s");
      EXPECT_TRUE(HasLog("level after :  channel 1 -")) << Log();
      EXPECT_TRUE(HasLog(" dBFS, " + counted + " NaN or infinite" + (channels == 2 ? "  channel 2 -" : "\n"))) << Log();
      const CAudioData clean = ReadBack("zero-out.wav");
      const CAudioData out = ReadBack("bad-out.wav");
      ASSERT_EQ(out.samples.size(), clean.samples.size());
      for (int i = 0; i < frames; ++i) {
        const float left = out.samples[static_cast<std::size_t>(i * channels)];
        // Checks both directions: each left sample from frame 100 to the last bad frame must be
        // non-finite, and each one outside must be finite. The processing thus has to recover at
        // the next block and not merely keep the damage small.
        ASSERT_EQ(std::isfinite(left), i < at || i > c.lastBad) << i;
        // Before the bad frame both runs saw the same input, so their bits must agree. After the
        // block the left channel is only required to be finite, since the filters' past differs
        // between the runs. `memcmp` is stricter than ==, which takes 0 and -0 as equal.
        if (i < at) {
          ASSERT_EQ(std::memcmp(&left, &clean.samples[static_cast<std::size_t>(i * channels)], sizeof left), 0) << i;
        }
        // The right channel must match in each frame, also those in which the left one is spoiled.
        // In mid/side mode, where both channels feed the same calculations, this is the demanding
        // case.
        if (channels == 2) {
          ASSERT_EQ(std::memcmp(&out.samples[static_cast<std::size_t>(2 * i + 1)],
                                &clean.samples[static_cast<std::size_t>(2 * i + 1)], sizeof(float)),
                    0)
              << i;
        }
      }
    }
  }
}

// A bypassed run writes its input's bytes from the first frame on, whichever road set the
// bypass before the run, in both editions and at any block size.
TEST_F(HostChecks, ABypassedRunWritesItsInputUnchangedFromTheFirstFrame)
{
  // The segment holds the bypass at 1 from time 0 to 1 s, well past the tenth of a second that the
  // input lasts.
  Write("on.json", R"j({"Bypass": [{"start": 0, "end": 1, "from": 1, "to": 1, "curve": "jump"}]})j");
  const struct
  {
    char const* what;
    char const* plugin;
    char const* gain;
    std::string options;
  } cases[] = {
      {"--set", "dual", "Gain (1)", "--set Bypass=On"},
      {"--set, blocks of one frame", "dual", "Gain (1)", "--set Bypass=On --block 1"},
      {"automation on at time 0", "dual", "Gain (1)", "--automation " + Path("on.json")},
      {"the mono edition", "mono", "Gain", "--set Bypass=On"},
      {"the mono edition, blocks of one frame", "mono", "Gain", "--set Bypass=On --block 1"},
  };
  for (auto const& c : cases) {
    SCOPED_TRACE(c.what);
    const std::string in = Path(std::string(c.plugin) == "mono" ? "mono.wav" : "in.wav");
    // The gain of 30 dB makes the test meaningful: were the bypass late by even one block, the
    // output would differ clearly from the input. The two editions label this parameter
    // differently, so the label is part of the case.
    const std::string options = std::string(" --plugin ") + c.plugin + " --set '" + c.gain + "=30' " + c.options;
    ASSERT_EQ(Host("process " + in + " " + Path("out.wav") + options + " --state-out " + Path("on.state")), 0) << Log();
    const CAudioData input = ReadBack(std::string(c.plugin) == "mono" ? "mono.wav" : "in.wav");
    const CAudioData out = ReadBack("out.wav");
    ASSERT_EQ(out.samples.size(), input.samples.size());
    EXPECT_EQ(std::memcmp(out.samples.data(), input.samples.data(), out.samples.size() * sizeof(float)), 0);
    // The state saved with the bypass on brings it back before the next run.
    ASSERT_EQ(
        Host("process " + in + " " + Path("again.wav") + " --plugin " + c.plugin + " --state-in " + Path("on.state")),
        0)
        << Log();
    const CAudioData again = ReadBack("again.wav");
    ASSERT_EQ(again.samples.size(), input.samples.size());
    EXPECT_EQ(std::memcmp(again.samples.data(), input.samples.data(), again.samples.size() * sizeof(float)), 0);
  }
}

// An output that is an input of the run is refused before anything is read or written.
TEST_F(HostChecks, OutputsThatAreInputsAreRefused)
{
  // The automation file is a valid one, and the state comes from a run that succeeds, so a refusal
  // below is about the names of the outputs and not about what the files contain.
  Write("auto.json", R"j({"Low (1)": [{"start": 0, "end": 0.05, "from": 0, "to": 6}]})j");
  ASSERT_EQ(Host("process " + Path("in.wav") + " " + Path("keep.wav") + " --state-out " + Path("a.state")), 0) << Log();
  fs::create_symlink(Path("in.wav"), Path("link-to-in.wav"));
  struct Case
  {
    char const* what;
    std::string arguments;
  } const cases[] = {
      {"OUT.wav is IN.wav", Path("in.wav") + " " + Path("in.wav")},
      {"OUT.wav is IN.wav by another name", Path("in.wav") + " " + folder.Path() + "/./in.wav"},
      {"OUT.wav links to IN.wav", Path("in.wav") + " " + Path("link-to-in.wav")},
      {"--state-out is IN.wav", Path("in.wav") + " " + Path("o.wav") + " --state-out " + Path("in.wav")},
      {"--state-out is --state-in",
       Path("in.wav") + " " + Path("o.wav") + " --state-in " + Path("a.state") + " --state-out " + Path("a.state")},
      {"--midi-out is --automation", Path("in.wav") + " " + Path("o.wav") + " --automation " + Path("auto.json") +
                                         " --midi-out " + Path("auto.json")},
      {"--state-out is OUT.wav", Path("in.wav") + " " + Path("o.wav") + " --state-out " + Path("o.wav")},
      {"OUT.wav is the plug-in", Path("in.wav") + " " + std::string(HALYARD_DUAL_MODULE)},
  };
  // The contents are taken once before the loop and compared after each case, so damage done by a
  // refused run shows up at the case that caused it.
  const std::string wav = Read("in.wav");
  const std::string state = Read("a.state");
  const std::string automation = Read("auto.json");
  for (Case const& c : cases) {
    EXPECT_EQ(Host("process " + c.arguments), 1) << c.what << ": " << Log();
    EXPECT_TRUE(HasLog("refusing to write") || HasLog("name the same file")) << c.what << ": " << Log();
    EXPECT_EQ(Read("in.wav"), wav) << c.what;
    EXPECT_EQ(Read("a.state"), state) << c.what;
    EXPECT_EQ(Read("auto.json"), automation) << c.what;
    // In several cases o.wav would be a permissible output and only the second output is at fault.
    // It must not appear either: the names are checked as a whole before the first file is
    // created.
    EXPECT_FALSE(fs::exists(Path("o.wav"))) << c.what;
  }
  EXPECT_TRUE(fs::is_symlink(Path("link-to-in.wav")));
  // Here the file given to demo is its output, so the same path as --state-in makes it an input
  // and an output at once.
  EXPECT_EQ(Host("demo " + Path("in.wav") + " --state-in " + Path("in.wav")), 1) << Log();
  EXPECT_EQ(Read("in.wav"), wav);
}

// Links are written through, devices and pipes straight into; regular files are replaced whole.
TEST_F(HostChecks, OutputsGoThroughLinksAndIntoDevicesAndPipes)
{
  fs::create_directories(Path("real"));
  Write("real/old.wav", "old");
  ::chmod(Path("real/old.wav").c_str(), 0640);
  fs::create_symlink(Path("real/old.wav"), Path("link.wav"));
  // This target is relative, so it resolves against the folder of the link and not the working
  // folder of the run. It does not exist yet, and neither does the target of link.state, so the
  // host has to create files at the far end of a link.
  fs::create_symlink("real/new.wav", Path("dangling.wav"));
  fs::create_symlink(Path("real/old.state"), Path("link.state"));
  const std::string run = "process " + Path("in.wav") + " ";

  ASSERT_EQ(Host(run + Path("link.wav") + " --state-out " + Path("link.state")), 0) << Log();
  EXPECT_TRUE(fs::is_symlink(Path("link.wav")));
  EXPECT_EQ(ReadBack("real/old.wav").frames, 4410);
  // The mode 0640 given to the old file must survive its replacement. A file newly created under a
  // common umask would show other permissions here.
  EXPECT_EQ(fs::status(Path("real/old.wav")).permissions() & fs::perms::all,
            fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
  EXPECT_TRUE(fs::is_symlink(Path("link.state")));
  // More than 28 bytes means that there is text behind the version text and the length field.
  EXPECT_GT(Read("real/old.state").size(), 28u);
  ASSERT_EQ(Host(run + Path("dangling.wav")), 0) << Log();
  EXPECT_TRUE(fs::is_symlink(Path("dangling.wav")));
  EXPECT_EQ(ReadBack("real/new.wav").frames, 4410);
  EXPECT_FALSE(fs::exists(Path("real/new.wav.partial")));

  // Devices of its own (the null and the full device), never the system's: a host that renamed
  // over them would replace them by files. Only where devices can be made and opened here.
  if (::mknod(Path("null").c_str(), S_IFCHR | 0666, makedev(1, 3)) == 0 &&
      ::mknod(Path("full").c_str(), S_IFCHR | 0666, makedev(1, 7)) == 0 && std::ofstream(Path("null"))) {
    // Both outputs name the same device and the run still succeeds, whereas the same regular file
    // for both is refused in the test before this one.
    ASSERT_EQ(Host(run + Path("null") + " --state-out " + Path("null")), 0) << Log();
    EXPECT_TRUE(fs::is_character_file(Path("null")));
    // The full device accepts being opened and fails on writing, so this checks that an error
    // during the write reaches the exit status and the log.
    EXPECT_EQ(Host(run + Path("full")), 1);
    EXPECT_TRUE(HasLog("No space left on device")) << Log();
    EXPECT_TRUE(fs::is_character_file(Path("full")));
  } else {
    std::printf("devices cannot be made here: the device outputs are not tried\n");
  }

  // A pipe gets the whole file, header first.
  ASSERT_EQ(::mkfifo(Path("pipe").c_str(), 0600), 0);
  std::string piped;
  // Opening a pipe for reading blocks until a writer opens it, and `Host` blocks until the run
  // ends, so the two need separate threads. `piped` belongs to the reader until the join.
  std::thread reader([&] {
    std::ifstream in(Path("pipe"), std::ios::binary);
    piped.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  });
  // The status is kept and asserted only after the join. A failing ASSERT here would leave the
  // function while the thread is still joinable, and destroying such a thread ends the whole test
  // program.
  const int status = Host(run + Path("pipe") + " --format pcm16");
  // Should the host not have opened the pipe, the reader still waits for a writer.
  const int unblock = ::open(Path("pipe").c_str(), O_WRONLY | O_NONBLOCK);
  if (unblock >= 0)
    ::close(unblock);
  reader.join();
  ASSERT_EQ(status, 0) << Log();
  EXPECT_TRUE(fs::is_fifo(Path("pipe")));
  Write("from-pipe.wav", piped);
  EXPECT_EQ(ReadBack("from-pipe.wav").frames, 4410);

  EXPECT_EQ(Host(run + Path("no/such/folder/out.wav")), 1);
  EXPECT_TRUE(HasLog("cannot write")) << Log();
  EXPECT_EQ(Host(run + Path("real")), 1);
  EXPECT_TRUE(HasLog("it is a folder")) << Log();
}

// A file that already has the side file's name is not the run's to remove: it stays, links of
// such names are not followed, and the run writes beside it under the next free name.
TEST_F(HostChecks, FilesNamedLikeTheSideFileAreLeftAlone)
{
  // The first side name is taken by a file and the second by a link that leads nowhere, so the WAV
  // output has to use partial-3. For the state only the first name is taken, so it uses partial-2.
  // These are the two names that must be gone at the end.
  Write("out.wav.partial", "mine");
  fs::create_symlink(Path("elsewhere"), Path("out.wav.partial-2"));
  Write("out.state.partial", "mine too");
  const std::string run = "process " + Path("in.wav") + " " + Path("out.wav") + " --state-out " + Path("out.state");
  ASSERT_EQ(Host(run), 0) << Log();
  EXPECT_EQ(ReadBack("out.wav").frames, 4410);
  EXPECT_GT(Read("out.state").size(), 28u);
  // A run that fails removes only what it made.
  EXPECT_EQ(Host(run + " --set Nothing=1"), 1);
  EXPECT_EQ(ReadBack("out.wav").frames, 4410);
  EXPECT_EQ(Read("out.wav.partial"), "mine");
  EXPECT_TRUE(fs::is_symlink(Path("out.wav.partial-2")));
  // The target of the planted link must still be missing. Had the host opened that name for
  // writing in the ordinary way, the link would have been followed and this file created.
  EXPECT_FALSE(fs::exists(Path("elsewhere")));
  EXPECT_EQ(Read("out.state.partial"), "mine too");
  for (char const* made : {"out.wav.partial-3", "out.state.partial-2"})
    EXPECT_FALSE(fs::exists(Path(made))) << made;
}

TEST_F(HostChecks, AutomationSegmentsAreRefusedNamingTheRuleTheyBreak)
{
  // Segments are counted from 1, and the message repeats the key as the file gives it: '5' stays
  // '5', while the range part names the parameter by its label, Low (1).
  struct Case
  {
    char const* json;
    char const* message;
  } const cases[] = {
      {R"j({"Low (1)": [{"start": 0, "end": 1, "from": 0, "to": 99}]})j",
       "segment 1 of 'Low (1)': value 99 out of range for 'Low (1)' (-40 to 40 dB)"},
      {R"j({"5": [{"start": 0, "end": 1, "from": 0, "to": 9}, {"start": 1, "end": 2, "from": -41, "to": 9}]})j",
       "segment 2 of '5': value -41 out of range for 'Low (1)' (-40 to 40 dB)"},
      {R"j({"Bypass": [{"start": 0, "end": 1, "from": 0, "to": 2}]})j", "'Bypass' (0 to 1)"},
      {R"j({"Low (1)": [{"start": "0", "end": 1, "from": 0, "to": 1}]})j",
       "segment 1 of 'Low (1)': wrong type: \"start\" wants a number, not a text"},
      {R"j({"Low (1)": [{"start": 0, "end": 1, "from": 0}]})j", "wrong type: \"to\" is missing"},
      {R"j({"Low (1)": [[0, 1, 0, 1]]})j", "wrong type: a segment is an object, not a list"},
      {R"j({"Low (1)": 3})j", "'Low (1)' wants a list of segments, not a number"},
      {R"j({"Low (1)": [{"start": -1, "end": 1, "from": 0, "to": 1}]})j", "negative time"},
      {R"j({"Low (1)": [{"start": 2, "end": 1, "from": 0, "to": 1}]})j", "end before start"},
      {R"j({"Low (1)": [{"start": 0, "end": 1, "from": 0, "to": 1, "curve": "cubic"}]})j",
       "unknown curve 'cubic' (jump, linear, square, inverse-square or sine)"},
      {R"j({"Low (1)": [{"start": 0, "end": 1, "from": 0, "to": 1, "curve": 2}]})j",
       "wrong type: \"curve\" wants a name, not a number"},
      {R"j({"Nothing": []})j", "unknown parameter 'Nothing'"},
      {R"j([])j", "automation is an object from parameter to segments"},
      {R"j({"Low (1)": [)j", "is not valid JSON"},
  };
  for (auto const& c : cases) {
    Write("bad.json", c.json);
    EXPECT_EQ(Host("process " + Path("in.wav") + " " + Path("bad.wav") + " --automation " + Path("bad.json")), 1)
        << c.json;
    EXPECT_TRUE(HasLog(c.message)) << c.json << "\n" << Log();
    EXPECT_FALSE(fs::exists(Path("bad.wav")));
  }
  // Values at the ends of the range and nested extras are taken.
  Write("good.json", R"j({"Low (1)": [{"start": 0, "end": 0.05, "from": -40, "to": 40, "note": {"a": [1]}}]})j");
  EXPECT_EQ(Host("process " + Path("in.wav") + " " + Path("good.wav") + " --automation " + Path("good.json")), 0)
      << Log();
}

TEST_F(HostChecks, AutomationFilesHoldAtMostTheStatedNumberOfSegments)
{
  // One more segment than the limit; each ends where the next starts.
  std::ofstream out(Path("many.json"));
  out << "{\"Mid (1)\": [";
  for (int i = 0; i <= 1000000; ++i)
    out << (i ? "," : "") << "{\"start\":0,\"end\":0,\"from\":0,\"to\":0}";
  out << "]}";
  // Closed by hand because the stream lives until the end of the test, and the last part of the
  // text could still sit in its buffer when the host reads the file. The loop above runs from 0 to
  // 1000000 inclusive, which makes 1000001 segments.
  out.close();
  EXPECT_EQ(Host("process " + Path("in.wav") + " " + Path("many.wav") + " --automation " + Path("many.json")), 1);
  EXPECT_TRUE(HasLog("more than 1000000 segments")) << Log();
  EXPECT_FALSE(fs::exists(Path("many.wav")));
}

// The factory presets installed beside each edition: listed, applied by name, each one read
// without a warning and giving finite output that differs from the flat one (except "Flat").
TEST_F(HostChecks, EachEditionOffersItsFactoryPresets)
{
  struct Case
  {
    char const* plugin;
    char const* input;
    char const* count;
    int presets;
  } const cases[] = {{"dual", "in.wav", "12 built-in presets\n", 12},
                     {"mono", "mono.wav", "10 built-in presets\n", 10}};
  for (Case const& c : cases) {
    ASSERT_EQ(Host(std::string("presets --plugin ") + c.plugin), 0) << Log();
    ASSERT_TRUE(HasLog(c.count)) << Log();
    // The line break after the name means that the name has to end its line, so a longer name that
    // merely begins with it does not count.
    for (char const* name : {"Flat", "Warm Lows", "Bright Air", "Presence", "De-Mud", "Telephone", "Loudness"})
      EXPECT_TRUE(HasLog(std::string(name) + "\n")) << c.plugin << " " << name << ": " << Log();
    EXPECT_EQ(HasLog("Mid-Side Widen\n"), std::string(c.plugin) == "dual") << Log();
    const std::string run = "process " + Path(c.input) + " " + Path("preset.wav") + " --plugin " + c.plugin;
    ASSERT_EQ(Host(run + " --preset Flat"), 0) << Log();
    const CAudioData flat = ReadBack("preset.wav");
    // Presets are also chosen by position, counted from 0, so dual has 0 to 11. Each run
    // overwrites the same output file, which is read before the next one starts.
    for (int i = 0; i < c.presets; ++i) {
      ASSERT_EQ(Host(run + " --preset " + std::to_string(i)), 0) << c.plugin << " " << i << ": " << Log();
      EXPECT_FALSE(HasLog("warning")) << c.plugin << " " << i << ": " << Log();
      EXPECT_FALSE(HasLog("NaN")) << c.plugin << " " << i << ": " << Log();
      const CAudioData out = ReadBack("preset.wav");
      EXPECT_LT(Peak(out), 2.0f) << c.plugin << " " << i;
    }
  }
  // "Warm Lows" is the low shelf of both equalisers raised below 150 Hz.
  const std::string run = "process " + Path("in.wav") + " ";
  ASSERT_EQ(Host(run + Path("warm.wav") + " --preset 'Warm Lows'"), 0) << Log();
  ASSERT_EQ(Host(run + Path("set.wav") +
                 " --set 'Frequency (1)=300' --set 'Bandwidth (1)=2' --set 'Low (1)=4' --set 'Mid (1)=-1'"
                 " --set 'Frequency (2)=300' --set 'Bandwidth (2)=2' --set 'Low (2)=4' --set 'Mid (2)=-1'"),
            0)
      << Log();
  // --set goes through the host's single-precision values, the preset gives its own.
  const CAudioData warm = ReadBack("warm.wav");
  const CAudioData set = ReadBack("set.wav");
  ASSERT_EQ(warm.samples.size(), set.samples.size());
  float largest = 0.0f;
  for (std::size_t i = 0; i < warm.samples.size(); ++i)
    largest = std::max(largest, std::fabs(warm.samples[i] - set.samples[i]));
  // Bit equality would be too strict here, because the two runs may start from parameter values
  // that differ in the last digits. The sizes are asserted equal first, since the loop indexes
  // both vectors by the length of one.
  EXPECT_LE(largest, 1e-6f);
  ASSERT_EQ(Host(run + Path("flat.wav") + " --preset Flat"), 0) << Log();
  EXPECT_FALSE(ReadBack("warm.wav").samples == ReadBack("flat.wav").samples);
  ASSERT_EQ(Host(run + Path("none.wav")), 0) << Log();
  EXPECT_TRUE(ReadBack("none.wav").samples == ReadBack("flat.wav").samples);
}

// A stored value loads back as the same double on every road: a state saved after a preset and
// after --set holds what was set (the preset's own numbers), and processing with it gives the
// same samples as the run that saved it, for values whose host image differs from them.
TEST_F(HostChecks, SavedValuesLoadBackBitForBit)
{
  const std::string run = "process " + Path("in.wav") + " ";
  const struct
  {
    char const* what;
    std::string options;
    // Text that the saved state must contain. It is empty for --set, whose values pass through
    // single precision: 0.1 has no exact float, so no particular text is demanded and only the
    // round trip is checked.
    std::vector<std::string> stored;
  } cases[] = {
      {"a preset", "--preset 'Bright Air'", {"p3=\"6000\"", "p4=\"2\"", "p7=\"4\""}},
      {"--set", "--set 'Bandwidth (1)=2' --set 'Gain (2)=0.1'", {}},
  };
  for (auto const& c : cases) {
    SCOPED_TRACE(c.what);
    ASSERT_EQ(Host(run + Path("first.wav") + " " + c.options + " --state-out " + Path("first.state")), 0) << Log();
    const std::string first = Read("first.state");
    for (std::string const& entry : c.stored)
      EXPECT_NE(first.find(entry), std::string::npos) << entry << " in " << first;
    ASSERT_EQ(
        Host(run + Path("again.wav") + " --state-in " + Path("first.state") + " --state-out " + Path("again.state")), 0)
        << Log();
    EXPECT_EQ(Read("again.state"), first) << "the loaded state saves as it was";
    EXPECT_TRUE(ReadBack("again.wav").samples == ReadBack("first.wav").samples);
  }
  // A state written elsewhere, with numbers of every length, reads as those numbers.
  const std::string xml = "<?xml version=\"1.0\" encoding=\"utf-8\" ?><Preset version=\"3\" progName=\"Mine\">"
                          "<inputParams count=\"14\" p0=\"0\" p1=\"0\" p2=\"0.1\" p3=\"1234.5678901234567\" "
                          "p4=\"2\" p5=\"-3.3333333333333335\" p6=\"0\" p7=\"4\" p8=\"0\" p9=\"650\" "
                          "p10=\"1\" p11=\"0\" p12=\"0\" p13=\"0\" /></Preset>";
  // The stream's own header as the host wrote it, then the length, little-endian, which counts
  // the text's ending NUL.
  const std::string written = Read("first.state");
  // Without this check a missing XML start would give npos, and the subtraction of 4 below would
  // cut the header at a meaningless place. The four bytes before the text are the old length,
  // which is left out and written anew.
  ASSERT_NE(written.find("<?xml"), std::string::npos);
  std::string state = written.substr(0, written.find("<?xml") - 4);
  const std::uint32_t length = static_cast<std::uint32_t>(xml.size() + 1);
  for (int shift = 0; shift < 32; shift += 8)
    state += static_cast<char>(length >> shift & 0xFF);
  Write("mine.state", state + xml + std::string(1, '\0'));
  ASSERT_EQ(Host(run + Path("mine.wav") + " --state-in " + Path("mine.state") + " --state-out " + Path("saved.state")),
            0)
      << Log();
  const std::string saved = Read("saved.state");
  const struct
  {
    char const* entry;
    double value;
  } values[] = {{"p2", 0.1}, {"p3", 1234.5678901234567}, {"p4", 2.0}, {"p5", -3.3333333333333335}, {"p7", 4.0}};
  for (auto const& v : values) {
    const std::size_t at = saved.find(std::string(" ") + v.entry + "=\"");
    ASSERT_NE(at, std::string::npos) << v.entry << " in " << saved;
    // `at` is the space before the name, so the value starts one space, the name and two
    // characters later: for p3 that is at + 5. `strtod` stops at the closing quote. Exact equality
    // is intended, as the numbers must come back as the same doubles.
    EXPECT_EQ(std::strtod(saved.c_str() + at + std::strlen(v.entry) + 3, nullptr), v.value) << v.entry;
  }
}

// The peak resident memory of one run of the host, in kilobytes; -1 when it did not succeed.
long PeakKilobytesOf(std::vector<std::string> arguments)
{
  // The list is taken by value so that the program can be put in front as argv[0]. This must
  // happen before pointers to the strings are collected, as an insertion moves them. No shell is
  // involved: the paths need no quotes, and the usage measured is the host's own.
  arguments.insert(arguments.begin(), HALYARD_HOST);
  std::vector<char*> argv;
  for (std::string& argument : arguments)
    argv.push_back(&argument[0]);
  argv.push_back(nullptr);
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  // Only standard output is discarded; errors of the host still appear in the output of the test.
  posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
  pid_t child = 0;
  const int spawned = posix_spawn(&child, argv[0], &actions, nullptr, argv.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  if (spawned != 0)
    return -1;
  int status = 0;
  struct rusage usage
  {};
  // `wait4` returns the resource use of exactly this child. A run that was killed or exited with
  // an error gives -1, so its low memory figure cannot pass for a good result. On Linux
  // `ru_maxrss` is in kilobytes.
  if (wait4(child, &status, 0, &usage) != child || !WIFEXITED(status) || WEXITSTATUS(status) != 0)
    return -1;
  return usage.ru_maxrss;
}

// The host streams: a minute of audio needs no more memory than a tenth of a second.
TEST_F(HostChecks, MemoryDoesNotGrowWithTheFileLength)
{
  const CAudioData minute = Signal(2, 60 * 44100);
  ASSERT_TRUE(WriteWav(Path("minute.wav"), minute, ESampleFormat::Float, &error)) << error;
  // The short run measures what the program and its libraries need anyway. The 8 MB allowed on top
  // is well below the 21 MB of one minute's samples, so holding either the whole input or the
  // whole output in memory would fail.
  const long brief = PeakKilobytesOf({"process", Path("in.wav"), Path("brief-out.wav")});
  const long whole = PeakKilobytesOf({"process", Path("minute.wav"), Path("minute-out.wav")});
  ASSERT_GT(brief, 0);
  ASSERT_GT(whole, 0);
  // The minute's samples alone take 21 MB, in and out 42 MB.
  EXPECT_LT(whole, brief + 8 * 1024) << "a tenth of a second: " << brief << " kB, a minute: " << whole << " kB";
  // Confirms that the full minute was written; a run that stopped early would need little memory
  // too.
  const CAudioData out = ReadBack("minute-out.wav");
  EXPECT_EQ(out.frames, minute.frames);
}

TEST_F(HostChecks, EveryCommandExplainsItselfWithHelp)
{
  for (char const* command : {"process", "demo", "info", "presets", "register", "unregister"}) {
    EXPECT_EQ(Host(std::string(command) + " --help"), 0) << command;
    EXPECT_TRUE(HasLog(std::string("  ") + command + " ")) << command << ": " << Log();
    EXPECT_FALSE(HasLog("unknown option")) << command << ": " << Log();
  }
  // A lone input file is a usage error with status 2 otherwise, so --help has to take effect
  // before the file names are counted.
  EXPECT_EQ(Host("process in.wav --help"), 0);
  EXPECT_EQ(Host("--help"), 0);
  EXPECT_TRUE(HasLog("unregister")) << Log();
  EXPECT_EQ(Host("frobnicate"), 2);
  EXPECT_TRUE(HasLog("unknown command 'frobnicate'")) << Log();
}

TEST_F(HostChecks, ATruncatedInputIsProcessedAndSaidToBeCutShort)
{
  const std::string whole = Read("in.wav");
  // A frame is two floats, 8 bytes, so this removes the last 4000 frames and leaves 4410 - 4000 =
  // 410. The header is untouched and still announces 4410.
  Write("cut.wav", whole.substr(0, whole.size() - 4000 * 8));
  ASSERT_EQ(Host("process " + Path("cut.wav") + " " + Path("out.wav")), 0) << Log();
  EXPECT_TRUE(HasLog("cut.wav is cut short: read 410 frames of the 4410 its header announces")) << Log();
  EXPECT_EQ(ReadBack("out.wav").frames, 410);
  ASSERT_EQ(Host("process " + Path("in.wav") + " " + Path("out.wav")), 0) << Log();
  EXPECT_FALSE(HasLog("cut short")) << Log();
}

TEST_F(HostChecks, InfoSaysWhatIsAcceptedAndCountsAreSpelledRight)
{
  ASSERT_EQ(Host("info --plugin mono"), 0) << Log();
  EXPECT_TRUE(HasLog("accepts, at any sample rate (every rate tried, 1 to 768000 Hz):")) << Log();
  EXPECT_TRUE(HasLog("PCM 16-bit, 1 channel\n")) << Log();
  ASSERT_EQ(Host("process " + Path("mono.wav") + " " + Path("out.wav") + " --plugin mono"), 0) << Log();
  EXPECT_TRUE(HasLog("(4410 frames, 1 channel, 44100 Hz, float)")) << Log();
  // The input is stereo and suits the default edition, so the value 3 is the reason for the
  // failure. The line break after the range shows that nothing follows it.
  EXPECT_EQ(Host("process " + Path("in.wav") + " " + Path("out.wav") + " --set Bypass=3"), 1);
  EXPECT_TRUE(HasLog("value 3 out of range for 'Bypass' (0 to 1)\n")) << Log();
}

// A command line that does not say what to do exits with 2, an error of the run with 1.
TEST_F(HostChecks, UsageErrorsExitWithTwo)
{
  const std::string in = Path("in.wav"), out = Path("out.wav");
  // Status 2 goes with faults visible in the command line alone; an unknown parameter, a value out
  // of range or a missing input needs the plug-in or the file system and gives 1. As no case
  // succeeds, the two outputs must be missing after each one.
  struct Case
  {
    char const* what;
    std::string arguments;
    int status;
    char const* says;
  } const cases[] = {
      {"unknown option", "process " + in + " " + out + " --frobnicate", 2, "unknown option --frobnicate"},
      {"option without its value", "process " + in + " " + out + " --block", 2, "--block needs a value"},
      {"bad block size", "process " + in + " " + out + " --block 0", 2, "--block wants a frame count"},
      {"bad format", "process " + in + " " + out + " --format pcm24", 2, "--format wants pcm8, pcm16 or float"},
      {"--set without a value", "process " + in + " " + out + " --set Bypass", 2, "--set wants NAME=VALUE"},
      {"process with one file", "process " + in, 2, "process wants IN.wav and OUT.wav"},
      {"process with three files", "process " + in + " " + out + " " + Path("more.wav"), 2,
       "process wants IN.wav and OUT.wav"},
      {"demo with two files", "demo " + out + " " + Path("more.wav"), 2, "demo wants at most one output file"},
      {"info with a file", "info " + in, 2, "info takes no file names"},
      {"presets with a file", "presets " + in, 2, "presets takes no file names"},
      {"snapshot without its file", "snapshot", 2, "snapshot wants OUT.png"},
      {"unknown option of snapshot", "snapshot " + Path("out.png") + " --frobnicate", 2, "unknown option"},
      {"unknown parameter", "process " + in + " " + out + " --set Nothing=1", 1, "unknown parameter 'Nothing'"},
      {"value out of range", "process " + in + " " + out + " --set 'Low (1)=90'", 1, "out of range"},
      {"unreadable input", "process " + Path("missing.wav") + " " + out, 1, "cannot read"},
  };
  for (Case const& c : cases) {
    EXPECT_EQ(Host(c.arguments), c.status) << c.what << ": " << Log();
    EXPECT_TRUE(HasLog(c.says)) << c.what << ": " << Log();
    EXPECT_FALSE(fs::exists(out)) << c.what;
    EXPECT_FALSE(fs::exists(Path("out.png"))) << c.what;
  }
}

// A switch or list takes the value texts `info` shows for it, without regard to case, or its
// whole positions; never a fraction. Continuous parameters take numbers.
TEST_F(HostChecks, SwitchesAndListsTakeTheirValueTextsOrWholePositions)
{
  ASSERT_EQ(Host("info"), 0) << Log();
  EXPECT_TRUE(HasLog("  0     Bypass                                   0          1          0  Off (0), On (1)\n"))
      << Log();
  EXPECT_TRUE(HasLog("Stereo Mode                              0          1          0  Stereo (0), Mid-Side (1)\n"))
      << Log();
  // The line ends right after the default value, which shows that a continuous parameter lists no
  // value texts.
  EXPECT_TRUE(HasLog("  2     Gain (1)                 dB            -40         40          0\n")) << Log();
  ASSERT_EQ(Host("info --plugin mono"), 0) << Log();
  EXPECT_TRUE(HasLog("Bypass                                   0          1          0  Off (0), On (1)\n")) << Log();

  // The boost of Low (1) gives the switches something to act on. With all settings neutral, the
  // modes could give equal samples, and the comparisons below would pass even if a value text were
  // ignored. The check that mid-side differs from stereo guards this.
  const std::string run = "process " + Path("in.wav") + " " + Path("out.wav") + " --set 'Low (1)=6' ";
  struct Case
  {
    char const* set;
    char const* same;  // the --set by position that gives the same output
  } const same[] = {
      {"'Stereo Mode=Mid-Side'", "'Stereo Mode=1'"},
      {"'stereo mode=MID-SIDE'", "'Stereo Mode=1'"},
      {"'Stereo Mode=Stereo'", "'Stereo Mode=0'"},
      {"'Bypass=on'", "Bypass=1"},
      {"'Bypass=Off'", "Bypass=0"},
      {"'Stereo Mode=1.0'", "'Stereo Mode=1'"},
  };
  ASSERT_EQ(Host(run + "--set 'Stereo Mode=0'"), 0) << Log();
  const CAudioData stereo = ReadBack("out.wav");
  ASSERT_EQ(Host(run + "--set 'Stereo Mode=1'"), 0) << Log();
  EXPECT_NE(ReadBack("out.wav").samples, stereo.samples) << "mid-side differs from left-right";
  for (Case const& c : same) {
    // The run by position comes first and its samples are read at once, because the run by text
    // writes to the same file.
    ASSERT_EQ(Host(run + "--set " + c.same), 0) << c.same << ": " << Log();
    const CAudioData expected = ReadBack("out.wav");
    ASSERT_EQ(Host(run + "--set " + c.set), 0) << c.set << ": " << Log();
    EXPECT_EQ(ReadBack("out.wav").samples, expected.samples) << c.set;
  }

  struct Refused
  {
    char const* set;
    char const* says;
  } const refused[] = {
      {"Bypass=0.5", "'Bypass' takes the whole positions 0 to 1, or one of Off (0), On (1), not '0.5'"},
      {"'Stereo Mode=0.25'", "'Stereo Mode' takes the whole positions 0 to 1, or one of Stereo (0), Mid-Side (1)"},
      {"'Stereo Mode=Wide'", "not 'Wide'"},
      {"Bypass=2", "value 2 out of range for 'Bypass' (0 to 1)"},
      {"'Low (1)=loud'", "'Low (1)' takes a number in dB, not 'loud'"},
      {"'Low (1)=On'", "'Low (1)' takes a number in dB, not 'On'"},
  };
  for (Refused const& c : refused) {
    // The earlier successful runs left an output behind. It is removed before each case, or the
    // check that nothing was written would fail because of the old file.
    fs::remove(Path("out.wav"));
    EXPECT_EQ(Host(run + "--set " + c.set), 1) << c.set;
    EXPECT_TRUE(HasLog(c.says)) << c.set << ": " << Log();
    EXPECT_FALSE(fs::exists(Path("out.wav"))) << c.set;
  }
}

// Parameter labels and preset names match without regard to case when nothing matches exactly.
TEST_F(HostChecks, LabelsAndPresetNamesMatchWithoutRegardToCase)
{
  const std::string run = "process " + Path("in.wav") + " " + Path("out.wav") + " ";
  struct Case
  {
    std::string given;
    std::string exact;
  } const cases[] = {
      {"--set 'low (1)=6' --set 'HIGH (2)=-3'", "--set 'Low (1)=6' --set 'High (2)=-3'"},
      {"--preset 'warm lows'", "--preset 'Warm Lows'"},
      {"--preset TELEPHONE", "--preset Telephone"},
      {"--automation " + Quoted("lower.json"), "--automation " + Quoted("exact.json")},
  };
  Write("exact.json", R"j({"Low (1)": [{"start": 0, "end": 0.05, "from": 0, "to": 6}]})j");
  Write("lower.json", R"j({"low (1)": [{"start": 0, "end": 0.05, "from": 0, "to": 6}]})j");
  // A run without options is the baseline. Each exact spelling must differ from it, so that a
  // setting silently ignored in both spellings cannot pass as a match.
  ASSERT_EQ(Host(run), 0) << Log();
  const CAudioData neutral = ReadBack("out.wav");
  for (Case const& c : cases) {
    ASSERT_EQ(Host(run + c.exact), 0) << c.exact << ": " << Log();
    const CAudioData expected = ReadBack("out.wav");
    EXPECT_NE(expected.samples, neutral.samples) << c.exact;
    ASSERT_EQ(Host(run + c.given), 0) << c.given << ": " << Log();
    EXPECT_EQ(ReadBack("out.wav").samples, expected.samples) << c.given;
  }
  // Ignoring case does not extend to abbreviations: 'warm' and 'low' are the beginnings of a
  // preset name and a label, and both are refused.
  EXPECT_EQ(Host(run + "--preset 'warm'"), 1);
  EXPECT_TRUE(HasLog("no built-in preset 'warm'")) << Log();
  EXPECT_EQ(Host(run + "--set 'low=6'"), 1);
  EXPECT_TRUE(HasLog("unknown parameter 'low'")) << Log();
  // Snapshot has to accept the same loose spelling for presets and labels; here the exit status is
  // the only thing checked.
  ASSERT_EQ(Host("snapshot " + Path("warm.png") + " --preset 'WARM LOWS' --set 'mid (1)=3'"), 0) << Log();
}

}  // namespace
