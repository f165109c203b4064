// Both editions as the strictest host validators drive them: every format combination, seeded
// parameter fuzz with envelopes and bypass switches inside blocks, state round trips, the
// bypass fade, allocation-free streaming and locale-independent state text.
#include "PresetCore.h"
#include "ValidationHarness.h"

#include <gtest/gtest.h>

#include <atomic>
#include <clocale>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <new>

// Every allocation of the process (the loaded modules included) goes through these; the count
// runs only while a test asks for it, and only on the thread that asked: the module's own worker
// threads (timers, message loops) are not the streaming path.
namespace {
thread_local bool g_counting = false;
std::atomic<long> g_allocations{0};

// A debugger breakpoint here shows who allocates while counting.
__attribute__((noinline)) void CountAllocation() { g_allocations.fetch_add(1, std::memory_order_relaxed); }

void* Allocate(std::size_t size)
{
  if (g_counting)
    CountAllocation();
  void* p = std::malloc(size ? size : 1);
  if (!p)
    std::abort();
  return p;
}
}  // namespace

void* operator new(std::size_t size) { return Allocate(size); }
void* operator new[](std::size_t size) { return Allocate(size); }
void* operator new(std::size_t size, const std::nothrow_t&) noexcept { return Allocate(size); }
void* operator new[](std::size_t size, const std::nothrow_t&) noexcept { return Allocate(size); }
void operator delete(void* p) noexcept { std::free(p); }
void operator delete[](void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t) noexcept { std::free(p); }
void operator delete(void* p, const std::nothrow_t&) noexcept { std::free(p); }
void operator delete[](void* p, const std::nothrow_t&) noexcept { std::free(p); }

namespace validation {
namespace {

#define ASSERT_HRESULT_SUCCEEDED(expr) ASSERT_TRUE(SUCCEEDED(expr))
#define EXPECT_HRESULT_SUCCEEDED(expr) EXPECT_TRUE(SUCCEEDED(expr))

const int kRates[] = {8000, 22050, 44100, 48000, 96000, 192000};
const int kBlocks[] = {1, 2, 3, 7, 64, 512, 4096};
const ESampleFormat kFormats[] = {ESampleFormat::Pcm8, ESampleFormat::Pcm16, ESampleFormat::Float};
const int kChannels[] = {1, 2};

// Float output must be finite, normal or zero, and within this bound for input within [-1, 1]:
// the pre-gain and each of the three bands give at most +40 dB (100 times) at any frequency
// whatever the settings, 160 dB in all; 20 dB more cover the sections' overshoot on
// broadband input and the transients automation may add. An unstable section grows past any
// such figure within a few blocks.
constexpr double kBound = 1.0e9;

// Empty when every sample is sound; else what is wrong with the first bad one.
std::string CheckSamples(const BYTE* data, std::size_t bytes, ESampleFormat format)
{
  if (format != ESampleFormat::Float)
    return std::string();
  const std::size_t n = bytes / 4;
  for (std::size_t i = 0; i < n; ++i) {
    float f;
    std::memcpy(&f, data + 4 * i, 4);
    char text[96];
    if (!std::isfinite(f) || std::fpclassify(f) == FP_SUBNORMAL || std::fabs(f) > kBound) {
      std::snprintf(text, sizeof text, "sample %zu is %g", i, static_cast<double>(f));
      return text;
    }
  }
  return std::string();
}

// Makes a comma-decimal locale the process locale while it lives, and "C" again after.
class CCommaDecimalLocale
{
public:
  static constexpr const char* kMissing = "no comma-decimal locale (de_DE.UTF-8) is installed; scripts/setup makes one";
  CCommaDecimalLocale()
  {
    m_active = std::setlocale(LC_ALL, "de_DE.UTF-8") != nullptr || std::setlocale(LC_ALL, "de_DE.utf8") != nullptr;
    if (m_active && std::strcmp(std::localeconv()->decimal_point, ",") != 0) {
      std::setlocale(LC_ALL, "C");
      m_active = false;
    }
  }
  ~CCommaDecimalLocale() { std::setlocale(LC_ALL, "C"); }
  CCommaDecimalLocale(const CCommaDecimalLocale&) = delete;
  CCommaDecimalLocale& operator=(const CCommaDecimalLocale&) = delete;
  bool Active() const { return m_active; }

private:
  bool m_active = false;
};

// The channel counts the edition takes at 44.1 kHz in float, most first.
int PreferredChannels(CHostedFilter& host)
{
  for (int channels : {2, 1}) {
    if (SUCCEEDED(host.Connect(ESampleFormat::Float, channels, 44100, 64, 1024))) {
      host.Disconnect();
      return channels;
    }
  }
  return 0;
}

class ValidationTest : public ::testing::TestWithParam<CEdition>
{
protected:
  void SetUp() override
  {
    host.reset(new CHostedFilter(GetParam()));
    ASSERT_TRUE(host->Created()) << host->Error();
    ASSERT_NE(host->Params(), nullptr);
    ASSERT_GT(host->ParamCount(), 1u);
  }

  // Streams `input` in blocks of `block` frames (the last one shorter); false on a refusal.
  bool Stream(CHostedFilter& h, const std::vector<BYTE>& input, std::size_t frameBytes, int block)
  {
    const std::size_t frames = input.size() / frameBytes;
    for (std::size_t frame = 0; frame < frames; frame += static_cast<std::size_t>(block)) {
      const std::size_t n = std::min<std::size_t>(static_cast<std::size_t>(block), frames - frame);
      if (FAILED(h.Deliver(input.data() + frame * frameBytes, n * frameBytes, static_cast<std::int64_t>(frame),
                           frame == 0)))
        return false;
    }
    return true;
  }

  std::unique_ptr<CHostedFilter> host;
};

TEST_P(ValidationTest, EveryFormatCombinationIsProcessedSoundlyOrRefusedWithTheTypeCode)
{
  int accepted = 0;
  int refused = 0;
  for (int rate : kRates)
    for (int block : kBlocks)
      for (ESampleFormat format : kFormats)
        for (int channels : kChannels) {
          SCOPED_TRACE(testing::Message()
                       << rate << " Hz, block " << block << ", " << FormatText(format) << ", " << channels << " ch");
          // Enough blocks to pass the filter's start-up, few enough to keep the table fast.
          const int blocks = std::max(4, 512 / block);
          const std::size_t frameBytes = static_cast<std::size_t>(channels * SampleBytes(format));
          const std::size_t frames = static_cast<std::size_t>(blocks) * static_cast<std::size_t>(block);
          const HRESULT hr = host->Connect(format, channels, rate, block, frames * frameBytes);
          if (FAILED(hr)) {
            EXPECT_EQ(hr, VFW_E_TYPE_NOT_ACCEPTED);
            ++refused;
            host->Disconnect();
            continue;
          }
          ++accepted;
          ASSERT_HRESULT_SUCCEEDED(host->Start());
          const std::vector<BYTE> input = Noise(static_cast<std::uint64_t>(rate * 131 + block * 7 + channels),
                                                frames * static_cast<std::size_t>(channels), format, 1.0);
          ASSERT_TRUE(Stream(*host, input, frameBytes, block));
          host->Stop();
          EXPECT_EQ(host->Sink()->Size(), input.size());
          EXPECT_FALSE(host->Sink()->Overflowed());
          EXPECT_EQ(CheckSamples(host->Sink()->Data(), host->Sink()->Size(), format), "");
          host->Disconnect();
        }
  std::printf("[ validation ] %s: %d combinations run, %d refused\n", GetParam().name, accepted, refused);
  EXPECT_GT(accepted, 0);
  // Each edition takes at least its own channel count at the common rates in every format.
  const int channels = PreferredChannels(*host);
  ASSERT_GT(channels, 0);
  for (int rate : {44100, 48000})
    for (ESampleFormat format : kFormats) {
      EXPECT_HRESULT_SUCCEEDED(host->Connect(format, channels, rate, 64, 4096)) << rate << " " << FormatText(format);
      host->Disconnect();
    }
}

TEST_P(ValidationTest, MalformedFormatsAreRefusedWithTheTypeCode)
{
  struct Case
  {
    const char* what;
    WORD tag, channels, bits;
    DWORD rate;
    int alignDelta;
  };
  const Case cases[] = {
      {"24-bit PCM", WAVE_FORMAT_PCM, 2, 24, 44100, 0},
      {"32-bit PCM", WAVE_FORMAT_PCM, 2, 32, 44100, 0},
      {"64-bit float", WAVE_FORMAT_IEEE_FLOAT, 2, 64, 44100, 0},
      {"16-bit float", WAVE_FORMAT_IEEE_FLOAT, 2, 16, 44100, 0},
      {"three channels", WAVE_FORMAT_PCM, 3, 16, 44100, 0},
      {"no channels", WAVE_FORMAT_PCM, 0, 16, 44100, 0},
      {"zero rate", WAVE_FORMAT_IEEE_FLOAT, 2, 32, 0, 0},
      {"short frame", WAVE_FORMAT_PCM, 2, 16, 44100, -1},
      {"long frame", WAVE_FORMAT_IEEE_FLOAT, 1, 32, 44100, 4},
      {"compressed tag", 0x55, 2, 16, 44100, 0},
  };
  for (const Case& c : cases) {
    WAVEFORMATEX wfx{};
    wfx.wFormatTag = c.tag;
    wfx.nChannels = c.channels;
    wfx.nSamplesPerSec = c.rate;
    wfx.wBitsPerSample = c.bits;
    wfx.nBlockAlign = static_cast<WORD>(c.channels * c.bits / 8 + c.alignDelta);
    wfx.nAvgBytesPerSec = wfx.nBlockAlign * c.rate;
    CMediaType type;
    CreateAudioMediaType(&wfx, &type, TRUE);
    EXPECT_EQ(host->ConnectType(type, 4096, 4096), VFW_E_TYPE_NOT_ACCEPTED) << c.what;
    host->Disconnect();
  }
}

// One seeded run of parameter fuzz: random values (a few outside the range or not numbers),
// envelopes starting inside the coming block, and bypass switches, over blocks of random sizes.
std::vector<BYTE> FuzzRun(const CEdition& edition, std::uint64_t seed, int rate, int steps, int* changes)
{
  CHostedFilter h(edition);
  const int channels = PreferredChannels(h);
  const std::size_t frameBytes = static_cast<std::size_t>(channels) * 4;
  CRandom random(seed);
  std::vector<int> sizes(static_cast<std::size_t>(steps));
  std::size_t total = 0;
  for (int& s : sizes) {
    s = random.Below(4) == 0 ? kBlocks[random.Below(6)] : 1 + random.Below(300);
    total += static_cast<std::size_t>(s);
  }
  const std::vector<BYTE> input =
      Noise(seed ^ 0xABCDEF, total * static_cast<std::size_t>(channels), ESampleFormat::Float, 1.0);
  if (FAILED(h.Connect(ESampleFormat::Float, channels, rate, 600, input.size())) || FAILED(h.Start()))
    return {};
  IMediaParams* params = h.Params();
  const DWORD count = h.ParamCount();
  std::size_t frame = 0;
  *changes = 0;
  for (int step = 0; step < steps; ++step) {
    const int n = sizes[static_cast<std::size_t>(step)];
    const REFERENCE_TIME now = static_cast<REFERENCE_TIME>(frame) * UNITS / rate;
    const REFERENCE_TIME blockTime = static_cast<REFERENCE_TIME>(n) * UNITS / rate;
    const int action = random.Below(10);
    const DWORD index = static_cast<DWORD>(random.Below(static_cast<int>(count)));
    if (action < 4) {
      MP_DATA value = static_cast<MP_DATA>(random.Uniform());
      const int odd = random.Below(40);
      if (odd == 0)
        value = -0.5f;
      else if (odd == 1)
        value = 1.5f;
      else if (odd == 2)
        value = std::nanf("");
      params->SetParam(index, index == 0 ? (random.Below(2) ? 1.0f : 0.0f) : value);
      ++*changes;
    } else if (action < 7) {
      // Segments up to two blocks long, or 2 to 100 ms, from and to anywhere in the range
      // (its ends a quarter of the time).
      MP_ENVELOPE_SEGMENT segment{};
      segment.rtStart = now + static_cast<REFERENCE_TIME>(random.Uniform() * static_cast<double>(blockTime));
      const double length = random.Below(2) == 0 ? random.Uniform() * 2.0 * static_cast<double>(blockTime)
                                                 : (0.002 + 0.098 * random.Uniform()) * UNITS;
      segment.rtEnd = segment.rtStart + static_cast<REFERENCE_TIME>(length);
      auto value = [&]() { return static_cast<MP_DATA>(random.Below(4) == 0 ? random.Below(2) : random.Uniform()); };
      segment.valStart = value();
      segment.valEnd = value();
      const MP_CURVE_TYPE curves[] = {MP_CURVE_JUMP, MP_CURVE_LINEAR, MP_CURVE_SQUARE, MP_CURVE_INVSQUARE,
                                      MP_CURVE_SINE};
      segment.iCurve = index == 0 ? MP_CURVE_JUMP : curves[random.Below(5)];
      if (index == 0)
        segment.valStart = segment.valEnd = random.Below(2) ? 1.0f : 0.0f;
      params->AddEnvelope(index, 1, &segment);
      ++*changes;
    } else if (action == 7) {
      params->FlushEnvelope(index, now, now + blockTime);
    }
    if (FAILED(h.Deliver(input.data() + frame * frameBytes, static_cast<std::size_t>(n) * frameBytes,
                         static_cast<std::int64_t>(frame), frame == 0)))
      return {};
    frame += static_cast<std::size_t>(n);
  }
  h.Stop();
  return std::vector<BYTE>(h.Sink()->Data(), h.Sink()->Data() + h.Sink()->Size());
}

TEST_P(ValidationTest, ParameterFuzzStaysSoundAndRepeatsForTheSameSeed)
{
  const int kSteps = 1200;
  const struct
  {
    std::uint64_t seed;
    int rate;
  } runs[] = {{1, 44100}, {20261227, 44100}, {7, 8000}, {99, 192000}};
  for (const auto& run : runs) {
    SCOPED_TRACE(testing::Message() << "seed " << run.seed << " at " << run.rate << " Hz");
    int changes = 0;
    const std::vector<BYTE> first = FuzzRun(GetParam(), run.seed, run.rate, kSteps, &changes);
    ASSERT_FALSE(first.empty());
    EXPECT_EQ(CheckSamples(first.data(), first.size(), ESampleFormat::Float), "");
    int again = 0;
    const std::vector<BYTE> second = FuzzRun(GetParam(), run.seed, run.rate, kSteps, &again);
    EXPECT_TRUE(first == second) << "the same seed gave different output twice";
    std::printf("[ validation ] %s: seed %llu at %d Hz, %d fuzz steps, %d parameter changes\n", GetParam().name,
                static_cast<unsigned long long>(run.seed), run.rate, kSteps, changes);
  }
}

// Random settings of every parameter but the bypass.
void Randomize(IMediaParams* params, DWORD count, CRandom& random)
{
  for (DWORD i = 1; i < count; ++i)
    params->SetParam(i, static_cast<MP_DATA>(random.Uniform()));
}

std::vector<BYTE> Process(CHostedFilter& h, int channels, const std::vector<BYTE>& input)
{
  const std::size_t frameBytes = static_cast<std::size_t>(channels) * 4;
  if (FAILED(h.Connect(ESampleFormat::Float, channels, 48000, 256, input.size())) || FAILED(h.Start()))
    return {};
  for (std::size_t frame = 0; frame * frameBytes < input.size(); frame += 256) {
    const std::size_t n = std::min<std::size_t>(256, input.size() / frameBytes - frame);
    if (FAILED(
            h.Deliver(input.data() + frame * frameBytes, n * frameBytes, static_cast<std::int64_t>(frame), frame == 0)))
      return {};
  }
  h.Stop();
  std::vector<BYTE> out(h.Sink()->Data(), h.Sink()->Data() + h.Sink()->Size());
  h.Disconnect();
  return out;
}

TEST_P(ValidationTest, SavedStateLoadsIntoAFreshInstanceThatSavesTheSameAndSoundsTheSame)
{
  const int channels = PreferredChannels(*host);
  ASSERT_GT(channels, 0);
  for (std::uint64_t seed : {3ull, 77ull, 1234567ull}) {
    CRandom random(seed);
    Randomize(host->Params(), host->ParamCount(), random);
    const std::vector<BYTE> saved = host->SaveState();
    ASSERT_FALSE(saved.empty());
    CHostedFilter fresh(GetParam());
    ASSERT_TRUE(fresh.Created());
    ASSERT_HRESULT_SUCCEEDED(fresh.LoadState(saved));
    EXPECT_TRUE(fresh.SaveState() == saved) << "seed " << seed;
    const std::vector<BYTE> input =
        Noise(seed, 48000 / 4 * static_cast<std::size_t>(channels), ESampleFormat::Float, 1.0);
    const std::vector<BYTE> a = Process(*host, channels, input);
    const std::vector<BYTE> b = Process(fresh, channels, input);
    ASSERT_EQ(a.size(), input.size());
    EXPECT_TRUE(a == b) << "seed " << seed;
  }
}

TEST_P(ValidationTest, BypassSwitchesFadeUnderFullScaleNoise)
{
  const int channels = PreferredChannels(*host);
  ASSERT_GT(channels, 0);
  const int rate = 48000;
  const double fadeFrames = rate * 0.010;  // the plug-in's fade time is 10 ms
  const std::size_t frames = 48000;
  const std::size_t toggleFrame = 2048;
  const std::vector<BYTE> input = Noise(99, frames * static_cast<std::size_t>(channels), ESampleFormat::Float, 1.0);
  // Strong settings, so the processed and the bypassed signals differ.
  auto run = [&](bool bypassFirst, bool toggle) {
    CHostedFilter h(GetParam());
    for (DWORD i = 1; i < h.ParamCount(); ++i)
      h.Params()->SetParam(i, i % 2 ? 0.95f : 0.1f);
    h.Params()->SetParam(0, bypassFirst ? 1.0f : 0.0f);
    const std::size_t frameBytes = static_cast<std::size_t>(channels) * 4;
    h.Connect(ESampleFormat::Float, channels, rate, 256, input.size());
    h.Start();
    for (std::size_t frame = 0; frame < frames; frame += 256) {
      if (toggle && frame == toggleFrame)
        h.Params()->SetParam(0, bypassFirst ? 0.0f : 1.0f);
      const std::size_t n = std::min<std::size_t>(256, frames - frame);
      h.Deliver(input.data() + frame * frameBytes, n * frameBytes, static_cast<std::int64_t>(frame), frame == 0);
    }
    h.Stop();
    return Decode(h.Sink()->Data(), h.Sink()->Size(), ESampleFormat::Float);
  };
  for (bool bypassFirst : {false, true}) {
    SCOPED_TRACE(bypassFirst ? "bypass off" : "bypass on");
    const std::vector<double> before = run(bypassFirst, false);
    const std::vector<double> after = run(!bypassFirst, false);
    const std::vector<double> toggled = run(bypassFirst, true);
    ASSERT_EQ(before.size(), frames * static_cast<std::size_t>(channels));
    ASSERT_EQ(toggled.size(), before.size());
    ASSERT_EQ(after.size(), before.size());
    double spread = 0.0;  // how far apart the two steady states are
    for (std::size_t i = 0; i < before.size(); ++i)
      spread = std::max(spread, std::fabs(before[i] - after[i]) + std::fabs(before[i]));
    ASSERT_GT(spread, 0.1);
    // The difference signal from the untoggled run starts at zero and may grow no faster than
    // the fade (an input ramp, then a cross-fade) lets it.
    std::size_t start = before.size();
    for (std::size_t i = 0; i < before.size() && start == before.size(); ++i)
      if (std::fabs(toggled[i] - before[i]) > 1e-6)
        start = i;
    ASSERT_LT(start, before.size()) << "the switch changed nothing";
    EXPECT_GE(start / static_cast<std::size_t>(channels), toggleFrame);
    double worst = 0.0;
    for (std::size_t i = start; i < before.size(); ++i) {
      const double elapsed = static_cast<double>((i - start) / static_cast<std::size_t>(channels) + 1);
      const double allowed = std::min(1.0, elapsed / fadeFrames) * 2.0 * spread + 1e-6;
      worst = std::max(worst, std::fabs(toggled[i] - before[i]) / allowed);
    }
    EXPECT_LE(worst, 1.0) << "a step larger than the fade allows";
    // Once both fades are over and the filters' memory has caught up, the output is the
    // other steady state.
    const std::size_t settled = (frames - 4096) * static_cast<std::size_t>(channels);
    double late = 0.0;
    for (std::size_t i = settled; i < before.size(); ++i)
      late = std::max(late, std::fabs(toggled[i] - after[i]));
    EXPECT_LT(late, 1e-4 * spread);
  }
}

// Back-to-back segments of `minFrames` to `maxFrames` frames over [0, frames) on every parameter,
// the five curve types in turn; the bypass jumps between off and on.
void AddEnvelopesEverywhere(IMediaParams* params, DWORD count, int rate, std::size_t frames, int minFrames,
                            int maxFrames, CRandom& random)
{
  const MP_CURVE_TYPE curves[] = {MP_CURVE_JUMP, MP_CURVE_LINEAR, MP_CURVE_SQUARE, MP_CURVE_INVSQUARE, MP_CURVE_SINE};
  for (DWORD index = 0; index < count; ++index) {
    std::vector<MP_ENVELOPE_SEGMENT> segments;
    std::size_t at = 0;
    MP_DATA value = static_cast<MP_DATA>(random.Uniform());
    for (int k = static_cast<int>(index); at < frames; ++k) {
      const std::size_t length = static_cast<std::size_t>(minFrames + random.Below(maxFrames - minFrames + 1));
      MP_ENVELOPE_SEGMENT segment{};
      segment.rtStart = static_cast<REFERENCE_TIME>(at) * UNITS / rate;
      segment.rtEnd = static_cast<REFERENCE_TIME>(at + length) * UNITS / rate;
      segment.valStart = value;
      segment.valEnd = value = static_cast<MP_DATA>(random.Uniform());
      segment.iCurve = curves[k % 5];
      if (index == 0) {
        segment.iCurve = MP_CURVE_JUMP;
        segment.valStart = segment.valEnd = static_cast<MP_DATA>(k % 2);
      }
      segments.push_back(segment);
      at += length;
    }
    params->AddEnvelope(index, static_cast<DWORD>(segments.size()), segments.data());
  }
}

TEST_P(ValidationTest, StreamingAllocatesNothingAfterPause)
{
  const int channels = PreferredChannels(*host);
  ASSERT_GT(channels, 0);
  const int rate = 44100;
  for (ESampleFormat format : {ESampleFormat::Float, ESampleFormat::Pcm16})
    for (int block : kBlocks)
      for (bool envelopes : {false, true}) {
        SCOPED_TRACE(testing::Message() << FormatText(format) << ", block " << block
                                        << (envelopes ? ", envelopes on every parameter" : ""));
        const int blocks = std::max(8, 2048 / block);
        const std::size_t frameBytes = static_cast<std::size_t>(channels * SampleBytes(format));
        const std::size_t frames = static_cast<std::size_t>(blocks) * static_cast<std::size_t>(block);
        const std::vector<BYTE> input =
            Noise(static_cast<std::uint64_t>(block), frames * static_cast<std::size_t>(channels), format, 1.0);
        CRandom random(static_cast<std::uint64_t>(block) + 5);
        host->Params()->FlushEnvelope(DWORD_ALLPARAMS, 0, static_cast<REFERENCE_TIME>(frames) * UNITS / rate + UNITS);
        if (envelopes)  // segments of 1 frame to about 5 ms, so many blocks hold several change points
          AddEnvelopesEverywhere(host->Params(), host->ParamCount(), rate, frames, 1, 220, random);
        ASSERT_HRESULT_SUCCEEDED(host->Connect(format, channels, rate, block, input.size()));
        ASSERT_HRESULT_SUCCEEDED(host->Graph()->Pause());
        ASSERT_HRESULT_SUCCEEDED(host->Graph()->Run(0));
        long allocations = 0;
        for (std::size_t frame = 0; frame < frames; frame += static_cast<std::size_t>(block)) {
          // Host calls between blocks are not the streaming path; only Receive is counted.
          if (frame % 1024 == 0)
            host->Params()->SetParam(1 + static_cast<DWORD>(random.Below(static_cast<int>(host->ParamCount()) - 1)),
                                     static_cast<MP_DATA>(random.Uniform()));
          g_allocations.store(0);
          g_counting = true;
          host->Deliver(input.data() + frame * frameBytes, static_cast<std::size_t>(block) * frameBytes,
                        static_cast<std::int64_t>(frame), frame == 0);
          g_counting = false;
          allocations += g_allocations.load();
        }
        EXPECT_EQ(allocations, 0);
        EXPECT_EQ(host->Sink()->Size(), input.size());
        host->Disconnect();
      }
  // The count sees what the module allocates: saving the state builds a document.
  g_allocations.store(0);
  g_counting = true;
  const std::vector<BYTE> state = host->SaveState();
  g_counting = false;
  EXPECT_FALSE(state.empty());
  EXPECT_GT(g_allocations.load(), 5);
}

TEST_P(ValidationTest, SavedStateTextIgnoresTheProcessLocale)
{
  CRandom random(42);
  Randomize(host->Params(), host->ParamCount(), random);
  const std::vector<BYTE> inC = host->SaveState();
  ASSERT_FALSE(inC.empty());
  std::vector<BYTE> inGerman;
  std::vector<BYTE> reloaded;
  HRESULT loaded = E_FAIL;
  {
    CCommaDecimalLocale locale;
    if (!locale.Active())
      GTEST_SKIP() << CCommaDecimalLocale::kMissing;
    inGerman = host->SaveState();
    CHostedFilter fresh(GetParam());
    loaded = fresh.LoadState(inC);
    reloaded = fresh.SaveState();
  }
  EXPECT_TRUE(inGerman == inC);
  EXPECT_HRESULT_SUCCEEDED(loaded);
  EXPECT_TRUE(reloaded == inC);
}

// A preset file saved under a comma-decimal locale is the file saved under "C", and loads back
// into a fresh plug-in core that saves it again unchanged.
TEST_P(ValidationTest, PresetFilesIgnoreTheProcessLocale)
{
  CRandom random(4711);
  Randomize(host->Params(), host->ParamCount(), random);
  const std::string xml = StateText(host->SaveState());
  ASSERT_FALSE(xml.empty());
  CPresetCore core(GetParam());
  ASSERT_TRUE(core.Created());
  ASSERT_TRUE(core.LoadText(xml));
  const std::string inC = core.Save("c");
  ASSERT_FALSE(inC.empty());
  std::string inGerman;
  std::string again;
  {
    CCommaDecimalLocale locale;
    if (!locale.Active())
      GTEST_SKIP() << CCommaDecimalLocale::kMissing;
    inGerman = core.Save("de");
    CPresetCore fresh(GetParam());
    ASSERT_TRUE(fresh.Load(core.PathOf("de")));
    again = fresh.Save("again");
  }
  EXPECT_NE(inC.find("inputParams"), std::string::npos) << "the preset holds no parameter values";
  EXPECT_EQ(inGerman, inC);
  EXPECT_EQ(again, inC);
}

INSTANTIATE_TEST_SUITE_P(Editions, ValidationTest, ::testing::ValuesIn(Editions()),
                         [](const ::testing::TestParamInfo<CEdition>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace validation
