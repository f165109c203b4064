// What the host reads: every stored sample format in every format the plug-in is connected
// with, at its own level; the levels it reports; and pipes as input and as output.
#include "WavFile.h"
#include "platform/TempFolder.h"

#include <gtest/gtest.h>

#include <sys/wait.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <limits>
#include <string>
#include <vector>

namespace {

using namespace HalyardHost;
namespace fs = std::filesystem;

// How a test file stores its samples.
struct CStored
{
  char const* name;
  int bits;
  bool floating;
};

const CStored kStoredFormats[] = {{"pcm8", 8, false},   {"pcm16", 16, false},  {"pcm24", 24, false},
                                  {"pcm32", 32, false}, {"float32", 32, true}, {"float64", 64, true}};

void PutLittle(std::string& out, std::uint64_t value, int bytes)
{
  for (int i = 0; i < bytes; ++i)
    out.push_back(static_cast<char>(value >> (8 * i)));
}

// A WAV file of `samples` (interleaved, nominal range [-1, 1]) stored as `stored`: PCM rounded
// to its steps (8-bit unsigned), floats as they are. Returns the values stored, as doubles.
std::vector<double> WriteStoredWav(std::string const& path, CStored const& stored, int channels,
                                   std::vector<double> const& samples)
{
  const int bytes = stored.bits / 8;
  std::string data;
  std::vector<double> values;
  for (double x : samples) {
    if (stored.floating) {
      if (stored.bits == 32) {
        const float f = static_cast<float>(x);
        std::uint32_t u;
        std::memcpy(&u, &f, 4);
        PutLittle(data, u, 4);
        values.push_back(f);
      } else {
        std::uint64_t u;
        std::memcpy(&u, &x, 8);
        PutLittle(data, u, 8);
        values.push_back(x);
      }
      continue;
    }
    const double scale = std::ldexp(1.0, stored.bits - 1);
    const double q = std::min(scale - 1, std::max(-scale, std::floor(x * scale + 0.5)));
    const std::int64_t step = static_cast<std::int64_t>(q);
    PutLittle(data, static_cast<std::uint64_t>(stored.bits == 8 ? step + 128 : step), bytes);
    values.push_back(q / scale);
  }
  std::string file = "RIFF";
  PutLittle(file, 4 + 8 + 16 + 8 + data.size(), 4);
  file += "WAVEfmt ";
  PutLittle(file, 16, 4);
  PutLittle(file, stored.floating ? 3 : 1, 2);
  PutLittle(file, static_cast<std::uint64_t>(channels), 2);
  PutLittle(file, 44100, 4);
  PutLittle(file, 44100u * static_cast<std::uint64_t>(channels * bytes), 4);
  PutLittle(file, static_cast<std::uint64_t>(channels * bytes), 2);
  PutLittle(file, static_cast<std::uint64_t>(stored.bits), 2);
  file += "data";
  PutLittle(file, data.size(), 4);
  file += data;
  std::ofstream(path, std::ios::binary | std::ios::trunc) << file;
  return values;
}

// What the plug-in gets for a stored PCM value (`value` times 2^(bits-1) is its step) in an
// integer format: the nearest step of that format, the largest step at the top.
std::vector<std::uint8_t> PcmBytes(double value, ESampleFormat format)
{
  const double scale = format == ESampleFormat::Pcm16 ? 32768.0 : 128.0;
  const long step = static_cast<long>(std::min(scale - 1, std::floor(value * scale + 0.5)));
  if (format == ESampleFormat::Pcm8)
    return {static_cast<std::uint8_t>(step + 128)};
  return {static_cast<std::uint8_t>(step & 0xFF), static_cast<std::uint8_t>((step >> 8) & 0xFF)};
}

// Every stored format in every format of the plug-in: PCM files give their own steps (rounded to
// the nearest coarser one), floating-point files what the host gives for the same floats of a
// signal it makes itself; and the level measured is the stored values' own.
TEST(WavReader, GivesEveryStoredFormatInEveryPluginFormatAtItsOwnLevel)
{
  testing_support::TempFolder folder;
  // Longer than one read of the reader, with the extremes of every format and beyond full scale.
  constexpr int kFrames = 40000;
  std::vector<double> signal(2 * kFrames);
  for (int f = 0; f < kFrames; ++f) {
    signal[2 * f] = 0.5 * std::sin(0.0713 * f);
    signal[2 * f + 1] = 0.004 * std::sin(0.021 * f) + 0.0001;
  }
  const double extremes[] = {1.0, -1.0, 1.5, -1.5, 0.999999, -0.999999, 0.5 / 32768, -0.5 / 128};
  std::copy(std::begin(extremes), std::end(extremes), signal.begin() + 1000);
  for (CStored const& stored : kStoredFormats) {
    const std::string path = folder.Path() + "/" + stored.name + ".wav";
    const std::vector<double> values = WriteStoredWav(path, stored, 2, signal);
    CAudioData floats;
    floats.channels = 2;
    floats.sampleRate = 44100;
    floats.frames = kFrames;
    for (double v : values)
      floats.samples.push_back(static_cast<float>(v));
    for (ESampleFormat format : {ESampleFormat::Pcm8, ESampleFormat::Pcm16, ESampleFormat::Float}) {
      const std::string what = std::string(stored.name) + " as " + FormatName(format);
      CWavReader reader;
      std::string error;
      ASSERT_TRUE(reader.Open(path, &error)) << what << ": " << error;
      ASSERT_EQ(reader.Frames(), kFrames) << what;
      const std::size_t width = static_cast<std::size_t>(BytesPerSample(format));
      std::vector<std::uint8_t> bytes(2 * kFrames * width);
      CLevelMeter measured(2);
      ASSERT_EQ(reader.ReadEncoded(format, bytes.data(), kFrames, &measured), kFrames) << what;
      std::vector<std::uint8_t> past(bytes.size());
      EXPECT_EQ(reader.ReadEncoded(format, past.data(), kFrames, nullptr), 0) << what;

      std::vector<std::uint8_t> expected(bytes.size());
      if (stored.floating || format == ESampleFormat::Float) {
        CMemorySource same(floats);
        ASSERT_EQ(same.ReadEncoded(format, expected.data(), kFrames, nullptr), kFrames);
      } else {
        for (std::size_t i = 0; i < values.size(); ++i) {
          const std::vector<std::uint8_t> one = PcmBytes(values[i], format);
          std::copy(one.begin(), one.end(), expected.begin() + static_cast<std::ptrdiff_t>(i * width));
        }
      }
      std::size_t differing = 0, first = bytes.size();
      for (std::size_t i = 0; i < bytes.size(); ++i)
        if (bytes[i] != expected[i]) {
          ++differing;
          first = std::min(first, i / width);
        }
      EXPECT_EQ(differing, 0u) << what << ": first at sample " << first << " (stored "
                               << (first < values.size() ? values[first] : 0.0) << ")";
      for (int c = 0; c < 2; ++c)
        EXPECT_NEAR(measured.LevelDb(c), ChannelLevelDb(floats, c), 1e-9) << what << ", channel " << c + 1;
    }
  }
}

// A file of 32-bit floats is read straight from the file: in pieces of any length the frames are
// the ones stored, the level theirs; a file cut short before it is opened gives the frames there
// are, and one cut short while it is read (within what an earlier read reached, or mid-frame
// beyond it) gives the whole frames still there, then none, and nothing else happens.
TEST(WavReader, FloatFramesAreReadFromTheFileAndAFileCutShortWhileReadEndsThere)
{
  testing_support::TempFolder folder;
  constexpr int kFrames = 1200000;  // over 9 MB
  constexpr int kPiece = 77777;
  std::vector<double> signal(2 * kFrames);
  for (int f = 0; f < kFrames; ++f) {
    signal[2 * f] = 0.5 * std::sin(0.0713 * f);
    signal[2 * f + 1] = 0.25 * std::sin(0.021 * f);
  }
  const std::string path = folder.Path() + "/float32.wav";
  const std::vector<double> values = WriteStoredWav(path, kStoredFormats[4], 2, signal);
  std::vector<float> stored(values.begin(), values.end());
  const std::uintmax_t header = fs::file_size(path) - 8u * kFrames;
  struct Case
  {
    char const* what;
    std::int64_t cutBeforeOpen;       // frames there when opened (-1: all of them)
    std::int64_t cutAfterFirstPiece;  // frames left after the first piece was read (-1: no cut)
    int partialBytes;                 // bytes of a frame left beyond them
    bool floats;                      // read with ReadFloat rather than ReadEncoded
  } const cases[] = {
      {"whole", -1, -1, 0, false},
      {"whole, as floats", -1, -1, 0, true},
      {"cut short before it is opened", kFrames - 1000, -1, 0, false},
      {"cut short mid-frame while read", -1, 100000, 3, false},
      {"cut short mid-frame while read, as floats", -1, 100000, 5, true},
      {"cut short within what was read", -1, 50000, 0, false},
      {"emptied while read", -1, 0, 0, false},
  };
  for (Case const& c : cases) {
    SCOPED_TRACE(c.what);
    WriteStoredWav(path, kStoredFormats[4], 2, signal);
    if (c.cutBeforeOpen >= 0)
      fs::resize_file(path, header + 8u * static_cast<std::uintmax_t>(c.cutBeforeOpen));
    const std::int64_t opened = c.cutBeforeOpen >= 0 ? c.cutBeforeOpen : kFrames;
    CWavReader reader;
    std::string error;
    ASSERT_TRUE(reader.Open(path, &error)) << error;
    ASSERT_EQ(reader.Frames(), opened);
    std::int64_t expectedFrames = opened;
    std::vector<float> got(2u * static_cast<std::size_t>(kFrames));
    CLevelMeter level(2);
    std::int64_t done = 0;
    for (;;) {
      if (done == kPiece && c.cutAfterFirstPiece >= 0) {
        fs::resize_file(path, header + 8u * static_cast<std::uintmax_t>(c.cutAfterFirstPiece) +
                                  static_cast<std::uintmax_t>(c.partialBytes));
        expectedFrames = std::max<std::int64_t>(kPiece, c.cutAfterFirstPiece);
      }
      float* into = got.data() + 2 * done;
      const std::int64_t n =
          c.floats ? reader.ReadFloat(into, kPiece)
                   : reader.ReadEncoded(ESampleFormat::Float, reinterpret_cast<std::uint8_t*>(into), kPiece, &level);
      ASSERT_GE(n, 0);
      if (c.floats)
        level.Add(into, n);
      if (n == 0)
        break;
      ASSERT_LE(done + n, expectedFrames);
      done += n;
    }
    EXPECT_EQ(done, expectedFrames);
    EXPECT_EQ(std::memcmp(got.data(), stored.data(), sizeof(float) * 2u * static_cast<std::size_t>(done)), 0);
    CAudioData read;
    read.channels = 2;
    read.sampleRate = 44100;
    read.frames = done;
    read.samples.assign(stored.begin(), stored.begin() + 2 * done);
    for (int ch = 0; ch < 2; ++ch)
      EXPECT_NEAR(level.LevelDb(ch), ChannelLevelDb(read, ch), 1e-9);
    float past[2] = {};
    EXPECT_EQ(reader.ReadFloat(past, 1), 0);
  }
}

// A channel that an integer format turns into zeros is named so, never silent.
TEST(LevelMeter, AChannelWithALevelIsNeverCalledSilent)
{
  struct Case
  {
    char const* what;
    ESampleFormat format;
    float left, right;  // constant samples
    char const* summary;
  } const cases[] = {
      {"below half a step of pcm8", ESampleFormat::Pcm8, 0.25f, 0.003f,
       "  channel 1 -12.04 dBFS  channel 2 -50.46 dBFS, silent in pcm8"},
      {"below half a step of pcm16", ESampleFormat::Pcm16, 0.00001f, 0.5f,
       "  channel 1 -100.00 dBFS, silent in pcm16  channel 2 -6.02 dBFS"},
      {"silent input", ESampleFormat::Pcm8, 0.0f, 0.5f, "  channel 1 silent  channel 2 -6.02 dBFS"},
      {"float keeps every level", ESampleFormat::Float, 1e-30f, 0.0f, "  channel 1 -600.00 dBFS  channel 2 silent"},
  };
  for (Case const& c : cases) {
    CAudioData audio;
    audio.channels = 2;
    audio.sampleRate = 44100;
    audio.frames = 1000;
    for (int f = 0; f < 1000; ++f)
      audio.samples.insert(audio.samples.end(), {c.left, c.right});
    CMemorySource source(audio);
    std::vector<std::uint8_t> bytes(2000 * static_cast<std::size_t>(BytesPerSample(c.format)));
    CLevelMeter meter(2);
    ASSERT_EQ(source.ReadEncoded(c.format, bytes.data(), 1000, &meter), 1000);
    meter.NoteDelivered(bytes.data(), 1000, c.format);
    EXPECT_EQ(meter.Summary(), c.summary) << c.what;
  }
}

class HostInput : public testing::Test
{
protected:
  HostInput()
  {
    setenv("XDG_CONFIG_HOME", (folder.Path() + "/config").c_str(), 1);
    setenv("XDG_DOCUMENTS_DIR", (folder.Path() + "/documents").c_str(), 1);
    setenv("ORCHID_REGISTRY_FILE", (folder.Path() + "/registry").c_str(), 1);
  }

  // A shell command line run in the folder; HOST stands for the host program. The standard error
  // goes to the log; a pipeline fails when any of its commands does.
  int Shell(std::string command)
  {
    for (std::size_t at; (at = command.find("HOST")) != std::string::npos;)
      command.replace(at, 4, HALYARD_HOST);
    std::ofstream(Path("command.sh")) << "cd '" << folder.Path() << "' && " << command << "\n";
    const int status = std::system(("bash -o pipefail '" + Path("command.sh") + "' 2> '" + Path("log") + "'").c_str());
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  }
  // The host with its standard output and error in the log.
  int Host(std::string const& arguments) { return Shell("HOST " + arguments + " 1>&2"); }

  std::string Path(std::string const& name) const { return folder.Path() + "/" + name; }
  std::string Read(std::string const& name) const
  {
    std::ifstream in(Path(name), std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  }
  std::string Log() const { return Read("log"); }
  // The text after "what:" on its line of the log.
  std::string LogLine(std::string const& what) const
  {
    const std::string log = Log();
    const std::size_t at = log.find(what + ":");
    if (at == std::string::npos)
      return "(no line " + what + ")";
    const std::size_t from = at + what.size() + 1;
    return log.substr(from, log.find('\n', from) - from);
  }
  // A second of a two-channel sine as "in.wav", and what the host makes of it with "Low (1)" at
  // 6 dB, as float ("file.wav") and 16-bit ("file16.wav") files.
  void WritePipeSignal()
  {
    CAudioData input;
    input.channels = 2;
    input.sampleRate = 44100;
    input.frames = 44100;
    for (int i = 0; i < 2 * 44100; ++i)
      input.samples.push_back(static_cast<float>(0.3 * std::sin(0.05 * i)));
    std::string error;
    ASSERT_TRUE(WriteWav(Path("in.wav"), input, ESampleFormat::Float, &error)) << error;
    ASSERT_EQ(Host("process in.wav file.wav --set 'Low (1)=6'"), 0) << Log();
    ASSERT_EQ(Host("process in.wav file16.wav --set 'Low (1)=6' --format pcm16"), 0) << Log();
  }
  CAudioData ReadBack(std::string const& name)
  {
    CAudioData audio;
    std::string error;
    EXPECT_TRUE(ReadWav(Path(name), &audio, &error)) << error;
    return audio;
  }

  testing_support::TempFolder folder;
};

// Each stored format through the plug-in ("Flat") in each of its formats comes out as the float
// run of the same file does, within a few steps of the format; the level before is the file's
// own in every format, and the quiet channel is never called silent where the file is not.
TEST_F(HostInput, EveryStoredFormatReachesThePluginAtItsLevelInEveryFormat)
{
  constexpr int kFrames = 4410;
  std::vector<double> signal(2 * kFrames);
  for (int f = 0; f < kFrames; ++f) {
    signal[2 * f] = 0.5 * std::sin(0.0713 * f);
    // About a third of a pcm8 step: an 8-bit file stores it as silence.
    signal[2 * f + 1] = 0.003 * std::sin(0.021 * f);
  }
  CAudioData reference;
  for (CStored const& stored : kStoredFormats) {
    WriteStoredWav(Path(std::string(stored.name) + ".wav"), stored, 2, signal);
    const std::string in = std::string(stored.name) + ".wav";
    ASSERT_EQ(Host("process " + in + " float.wav --preset Flat --format float"), 0) << stored.name << ": " << Log();
    const std::string before = LogLine("level before");
    const CAudioData floatRun = ReadBack("float.wav");
    if (reference.frames == 0)
      reference = floatRun;
    // The float runs of the stored formats agree within the coarsest of them (pcm8).
    ASSERT_EQ(floatRun.samples.size(), reference.samples.size());
    for (std::size_t i = 0; i < reference.samples.size(); ++i)
      ASSERT_NEAR(floatRun.samples[i], reference.samples[i], 1.0 / 128) << stored.name << " at " << i;
    if (stored.bits == 8 && !stored.floating)
      EXPECT_NE(before.find("channel 2 silent"), std::string::npos) << before;
    else
      EXPECT_EQ(before.find("silent"), std::string::npos) << stored.name << ": " << before;

    for (ESampleFormat format : {ESampleFormat::Pcm8, ESampleFormat::Pcm16}) {
      const std::string what = std::string(stored.name) + " in " + FormatName(format);
      ASSERT_EQ(Host("process " + in + " int.wav --preset Flat --format " + FormatName(format)), 0)
          << what << ": " << Log();
      const CAudioData out = ReadBack("int.wav");
      ASSERT_EQ(out.frames, kFrames) << what;
      const double step = format == ESampleFormat::Pcm16 ? 1.0 / 32768 : 1.0 / 128;
      double worst = 0;
      for (std::size_t i = 0; i < out.samples.size(); ++i)
        worst = std::max(worst, std::fabs(double(out.samples[i]) - floatRun.samples[i]));
      EXPECT_LE(worst, 2.5 * step) << what << ": " << worst / step << " steps off the float run";
      for (int c = 0; c < 2; ++c) {
        const double level = ChannelLevelDb(out, c), expected = ChannelLevelDb(floatRun, c);
        if (std::isfinite(expected)) {
          EXPECT_LE(std::fabs(std::pow(10.0, level / 20) - std::pow(10.0, expected / 20)), 2.5 * step)
              << what << ", channel " << c + 1 << ": " << level << " dBFS against " << expected;
        }
      }
      // The level before is the file's own whatever the format; a channel the format made
      // silent is named so.
      const bool quieted = format == ESampleFormat::Pcm8 && !(stored.bits == 8 && !stored.floating);
      EXPECT_EQ(LogLine("level before"), quieted ? before + ", silent in pcm8" : before) << what;
    }
  }
}

// A pipe as input is read once and gives all its audio; one that ends early fails the run.
TEST_F(HostInput, APipeAsInputGivesAllItsAudio)
{
  WritePipeSignal();
  const CAudioData file = ReadBack("file.wav");
  for (char const* command : {"cat in.wav | HOST process /dev/stdin out.wav --set 'Low (1)=6' 1>&2",
                              "cat in.wav | HOST process - out.wav --set 'Low (1)=6' 1>&2"}) {
    fs::remove(Path("out.wav"));
    ASSERT_EQ(Shell(command), 0) << command << ": " << Log();
    EXPECT_EQ(Log().find("ended after"), std::string::npos) << command << ": " << Log();
    EXPECT_EQ(Read("out.wav"), Read("file.wav")) << command;
    EXPECT_EQ(ReadBack("out.wav").samples, file.samples) << command;
  }
  // A regular file as OUT.wav is not left behind.
  EXPECT_EQ(Shell("head -c 100000 in.wav | HOST process /dev/stdin cut.wav"), 1);
  EXPECT_NE(Log().find("the input ended after"), std::string::npos) << Log();
  EXPECT_NE(Log().find("of its 44100 frames"), std::string::npos) << Log();
  EXPECT_FALSE(fs::exists(Path("cut.wav")));
}

// A pipe as output, named /dev/stdout, gets the whole file and nothing else: the messages go to
// the standard error.
TEST_F(HostInput, APipeAsOutputGetsTheWholeFileAndNoMessage)
{
  WritePipeSignal();
  struct Case
  {
    char const* what;
    char const* command;
    char const* same;  // the file the pipe's bytes must equal
  } const cases[] = {
      {"into a pipe", "HOST process in.wav /dev/stdout --set 'Low (1)=6' --format pcm16 | cat > piped.wav",
       "file16.wav"},
      {"from a pipe into a pipe",
       "cat in.wav | HOST process /dev/stdin /dev/stdout --set 'Low (1)=6' | cat > piped.wav", "file.wav"},
  };
  for (Case const& c : cases) {
    fs::remove(Path("piped.wav"));
    ASSERT_EQ(Shell(c.command), 0) << c.what << ": " << Log();
    EXPECT_NE(Log().find("wrote /dev/stdout ("), std::string::npos) << c.what << ": " << Log();
    EXPECT_NE(Log().find("level before:"), std::string::npos) << c.what << ": " << Log();
    EXPECT_EQ(Read("piped.wav"), Read(c.same)) << c.what;
  }
  // Two outputs into one pipe would interleave: refused before anything runs.
  EXPECT_EQ(Shell("HOST process in.wav /dev/stdout --state-out /dev/stdout | cat > piped.wav"), 1);
  EXPECT_NE(Log().find("OUT.wav and --state-out name the same file, /dev/stdout"), std::string::npos) << Log();
  EXPECT_EQ(Read("piped.wav"), "");
}

}  // namespace
