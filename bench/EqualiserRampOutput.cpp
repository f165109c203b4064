// The equalisers' output, for comparing two builds sample by sample. Under smooth automation
// every parameter moves along straight or square segments of 10 to 100 ms from and to anywhere
// in its range (now and then holding still), in blocks of 1 to 1000 samples cut at every
// segment end, as the host adapter hands them over; with static parameters every parameter
// takes a new value from anywhere in its range every 50 to 500 ms, between blocks.
//
//   equaliser_ramp_output write FILE [ROAD]  the outputs of both equalisers as raw floats, on
//                                         the road named (portable, sse2, avx2; the best
//                                         the processor runs by default)
//   equaliser_ramp_output compare A B     how far two such files lie apart, part by part
//   equaliser_ramp_output reference       the null of static runs against the same sections
//                                         in long double without rounding between them
#include "Orchid/Audio/DSP/FilterPropertiesVariations.h"
#include "Orchid/Audio/DSP/Filters/EqualiserRoads.h"
#include "PluginsFilters/DualHalyardEQ.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <vector>

using namespace Orchid::Audio::DSP;

namespace {

// Seeded generator with its arithmetic written out, so two builds draw the same sequence. The
// number and order of draws shape the written files: adding, dropping or reordering one makes new
// files incomparable with old ones.
class CRandom
{
public:
  explicit CRandom(std::uint64_t seed) : m_state(seed) {}
  double Next()
  {
    m_state = m_state * 6364136223846793005ull + 1442695040888963407ull;
    // Keeps the top 53 bits and divides by 2 to the 53rd, which a double holds exactly: the result
    // can be 0 but stays below 1.
    return static_cast<double>(m_state >> 11) * (1.0 / 9007199254740992.0);
  }
  // A whole number from 0 to n - 1.
  std::int64_t Below(std::int64_t n) { return static_cast<std::int64_t>(Next() * static_cast<double>(n)); }

private:
  std::uint64_t m_state;
};

// One parameter's movement: from `from` at sample `begin` to `to` at `end`, straight or square.
struct CSegment
{
  std::int64_t begin = 0;
  std::int64_t end = 0;
  double from = 0.0;
  double to = 0.0;
  bool square = false;

  double At(std::int64_t t) const
  {
    // Needs end > begin. Halfway through, a straight segment from 0 to 8 stands at 4 and a square
    // one at 2.
    const double u = static_cast<double>(t - begin) / static_cast<double>(end - begin);
    return from + (to - from) * (square ? u * u : u);
  }
  // Per-sample differences of the value from sample t on: value += first, first += second.
  void Differences(std::int64_t t, double* first, double* second) const
  {
    // A square segment changes by D * (2k + 1) / L^2 at step k, with D = to - from and L the
    // length; that is slope plus curvature, and it grows by twice the curvature per step. From 0
    // to 8 in 4 samples: first 0.5, second 1, giving 0.5, 2, 4.5, 8.
    const double span = static_cast<double>(end - begin);
    const double curvature = square ? (to - from) / (span * span) : 0.0;
    const double slope =
        square ? 2.0 * (to - from) * static_cast<double>(t - begin) / (span * span) : (to - from) / span;
    *first = slope + curvature;
    *second = 2.0 * curvature;
  }
};

// Fills the first count floats with a sine plus noise, within 0.65 either way. The phase belongs
// to the caller, so the sine runs on across blocks. For stereo, count covers both channels and
// neighbouring values go to alternate channels.
void Input(CRandom& random, double& phase, std::vector<float>& input, int count)
{
  for (int k = 0; k < count; ++k) {
    phase += 0.0123;
    input[static_cast<std::size_t>(k)] = static_cast<float>(0.5 * std::sin(phase) + 0.3 * (random.Next() - 0.5));
  }
}

// One block of `block` frames from `input` into `output`.
void ProcessBlock(IFilter& filter, int channels, int block, std::vector<float>& input, std::vector<float>& output,
                  IConstFilterPropertiesVariations const* variations)
{
  // Room for two channels at most. The streams are views into the caller's interleaved buffers and
  // are needed just for this call.
  CAudioStream ins[2], outs[2];
  for (int c = 0; c < channels; ++c) {
    ins[c].Set(input.data(), c, channels * block, channels);
    outs[c].Set(output.data(), c, channels * block, channels);
  }
  CAudioStreams inputs(ins, channels), outputs(outs, channels);
  CProcessingBlock b;
  b.inputs = &inputs;
  b.outputs = &outputs;
  b.sampleCount = block;
  // Null means the parameters stand still during the block.
  b.variations = variations;
  filter.Process(b);
}

// Static parameters: new values between blocks now and then.
template <class TFilter>
void RunStatic(double rate, int channels, std::uint64_t seed, double seconds, std::vector<float>& result)
{
  TFilter filter;
  // Prepared for blocks of up to 1000 frames, the largest length drawn below and the size of the
  // buffers.
  filter.SetupProcessing(rate, CProcessingSetup{true, 1000, 2});
  IConstVector<IConstParamInfo> const& params = filter.GetInputParamsInfo();
  CFilterProperties values;
  values.SetupFromFilter(filter);
  CRandom random(seed);
  const std::int64_t total = static_cast<std::int64_t>(rate * seconds);
  std::vector<float> input(static_cast<std::size_t>(channels * 1000));
  std::vector<float> output(input.size());
  // A change due at sample 0 means the first block already runs with random values instead of the
  // defaults.
  std::int64_t now = 0, change = 0;
  double phase = 0.0;
  while (now < total) {
    if (now >= change) {
      for (int i = 0; i < params.GetCount(); ++i) {
        IConstParamInfo const& p = *params.GetAt(i);
        values.GetParams().SetAt(i, p.GetMinValue() + (p.GetMaxValue() - p.GetMinValue()) * random.Next());
      }
      filter.SetFilterProperties(values);
      // At least 0.05 * rate samples ahead, 2205 at 44.1 kHz, so change - now is positive when the
      // block length is chosen.
      change = now + static_cast<std::int64_t>(rate * (0.05 + 0.45 * random.Next()));
    }
    // The shortest of a random 1 to 1000, what is left of the run, and the distance to the next
    // change, so that new values fall exactly between two blocks.
    const int block = static_cast<int>(std::min({1 + random.Below(1000), total - now, change - now}));
    Input(random, phase, input, block * channels);
    ProcessBlock(filter, channels, block, input, output, nullptr);
    // The buffer keeps its full size and may hold older samples behind this block, so just the
    // part written now is appended.
    result.insert(result.end(), output.begin(), output.begin() + block * channels);
    now += block;
  }
}

// The ramping counterpart of RunStatic. Per block it finds the common length, describes each
// parameter's movement by end value and differences, processes, closes the block, and then starts
// new segments where old ones ended.
template <class TFilter>
void Run(double rate, int channels, std::uint64_t seed, double seconds, std::vector<float>& result)
{
  TFilter filter;
  filter.SetupProcessing(rate, CProcessingSetup{true, 1000, 2});
  IConstVector<IConstParamInfo> const& params = filter.GetInputParamsInfo();
  const int count = params.GetCount();
  CFilterPropertiesVariations variations;
  variations.Setup(filter);
  CRandom random(seed);
  std::vector<CSegment> segments(static_cast<std::size_t>(count));
  std::vector<bool> holding(static_cast<std::size_t>(count), false);
  auto nextSegment = [&](int i, std::int64_t now) {
    IConstParamInfo const& p = *params.GetAt(i);
    CSegment& s = segments[static_cast<std::size_t>(i)];
    // Starts from the variations' current start value, so the movement continues without a jump.
    // At a segment's end this must run after EndBlock, once the start has moved up to the value
    // just reached.
    s.from = variations.GetStart().GetParams().GetAt(i);
    s.begin = now;
    // 10 to 100 ms, at least 441 samples at 44.1 kHz, so the length that At and Differences divide
    // by is not zero.
    s.end = now + static_cast<std::int64_t>(rate * (0.010 + 0.090 * random.Next()));
    holding[static_cast<std::size_t>(i)] = random.Next() < 0.1;
    // A holding parameter skips the draw for its target, so the draws that follow depend on the
    // outcome of this one.
    s.to = holding[static_cast<std::size_t>(i)] ? s.from
                                                : p.GetMinValue() + (p.GetMaxValue() - p.GetMinValue()) * random.Next();
    s.square = random.Next() < 0.5;
  };
  for (int i = 0; i < count; ++i)
    nextSegment(i, 0);

  const std::int64_t total = static_cast<std::int64_t>(rate * seconds);
  std::vector<float> input(static_cast<std::size_t>(channels * 1000));
  std::vector<float> output(input.size());
  result.reserve(result.size() + static_cast<std::size_t>(total * channels));
  std::int64_t now = 0;
  double phase = 0.0;
  while (now < total) {
    std::int64_t n = 1 + random.Below(1000);
    n = std::min(n, total - now);
    // Cutting at the nearest segment end keeps each parameter on one straight or square piece
    // within a block, which two orders of differences describe completely.
    for (int i = 0; i < count; ++i)
      n = std::min(n, segments[static_cast<std::size_t>(i)].end - now);
    const int block = static_cast<int>(n);
    Input(random, phase, input, block * channels);
    // The values at the block's end and the differences that lead there.
    COrderCollection& orders = variations.GetOrders(kParamsKind);
    // Two orders, first and second differences, each with an entry per parameter.
    variations.SetOrderCount(kParamsKind, 2);
    orders.GetStorage()[0].SetSize(count, false);
    orders.GetStorage()[1].SetSize(count, false);
    bool moving = false;
    for (int i = 0; i < count; ++i) {
      CSegment const& s = segments[static_cast<std::size_t>(i)];
      double first = 0.0, second = 0.0;
      // A holding parameter is not marked dirty and keeps its end value, but its zero differences
      // are still stored, as the entries may hold those of an earlier block.
      if (!holding[static_cast<std::size_t>(i)]) {
        s.Differences(now, &first, &second);
        // The end value comes straight from the segment, not from adding up differences, so
        // rounding does not pile up from block to block.
        variations.GetEnd().GetParams().SetAt(i, s.At(now + n));
        variations.GetEnd().SetDirty(kParamsKind, i);
        moving = true;
      }
      orders.GetStorage()[0].SetAt(i, first);
      orders.GetStorage()[1].SetAt(i, second);
    }
    // Must follow the loop that fills both orders, since it judges them by their contents.
    TrimVariationOrders(orders);
    // With every parameter holding, the filter gets no variations and runs the block as a static
    // one.
    ProcessBlock(filter, channels, block, input, output, moving ? &variations : nullptr);
    // Called after moving and still blocks alike, and before nextSegment reads the start values.
    variations.EndBlock();
    result.insert(result.end(), output.begin(), output.begin() + block * channels);
    now += n;
    // Equality is enough: the block length was capped by every segment's end, so now cannot have
    // passed one.
    for (int i = 0; i < count; ++i)
      if (segments[static_cast<std::size_t>(i)].end == now)
        nextSegment(i, now);
  }
}

// The parts of a file, in order.
struct CPart
{
  char const* name;
  // Run and RunStatic share this signature, so a part can name either, instantiated for its
  // filter.
  void (*run)(double rate, int channels, std::uint64_t seed, double seconds, std::vector<float>& result);
  double rate;
  int channels;
  double seconds;
};

// The files have no header, so this table is their layout: Write fills them in this order and
// Compare finds the parts by the same rates, durations and channel counts. Changing an entry makes
// earlier files unreadable part by part. The whole comes to 7,290,000 floats.
const CPart kParts[] = {
    {"two channels, 44.1 kHz, ramps", Run<PluginsFilters::CDualHalyardEQ>, 44100.0, 2, 20.0},
    {"two channels, 96 kHz, ramps", Run<PluginsFilters::CDualHalyardEQ>, 96000.0, 2, 10.0},
    {"one channel, 44.1 kHz, ramps", Run<PluginsFilters::CHalyardEQ>, 44100.0, 1, 20.0},
    {"two channels, 44.1 kHz, static", RunStatic<PluginsFilters::CDualHalyardEQ>, 44100.0, 2, 20.0},
    {"one channel, 48 kHz, static", RunStatic<PluginsFilters::CHalyardEQ>, 48000.0, 1, 20.0},
};

int Write(char const* path)
{
  std::vector<float> all;
  // Seeds count up from 1 by position in the table, so moving a part also changes its signal and
  // parameter movements.
  std::uint64_t seed = 1;
  for (CPart const& part : kParts)
    part.run(part.rate, part.channels, seed++, part.seconds, all);
  std::FILE* f = std::fopen(path, "wb");
  // If the file did not open, the null test comes first and fwrite is not reached. A short write
  // counts as a failure too.
  if (f == nullptr || std::fwrite(all.data(), sizeof(float), all.size(), f) != all.size()) {
    std::fprintf(stderr, "cannot write %s\n", path);
    return 1;
  }
  std::fclose(f);
  std::printf("%zu samples\n", all.size());
  return 0;
}

std::vector<float> Read(char const* path)
{
  std::vector<float> v;
  std::FILE* f = std::fopen(path, "rb");
  // An unreadable file yields an empty vector, which Compare turns down.
  if (f == nullptr)
    return v;
  float buffer[4096];
  std::size_t got;
  // fread counts whole floats, so stray bytes at the end are dropped.
  while ((got = std::fread(buffer, sizeof(float), 4096, f)) > 0)
    v.insert(v.end(), buffer, buffer + got);
  std::fclose(f);
  return v;
}

// The float's place on a line of all floats in order, so that neighbours are one apart.
std::int64_t FloatStep(float value)
{
  // The bits of a non-negative float already rise with its value. Negative floats store sign and
  // magnitude, so the sign bit is cleared and the rest negated: 1.0f becomes 1065353216 and -1.0f
  // its negative. Both zeros land on 0.
  std::int32_t bits;
  std::memcpy(&bits, &value, sizeof bits);
  return bits < 0 ? -static_cast<std::int64_t>(bits & 0x7FFFFFFF) : static_cast<std::int64_t>(bits);
}

// Amplitude to decibels, 0.1 giving -20. Zero gives minus infinity, which is what two identical
// spans show as their null.
double Decibels(double x) { return x > 0.0 ? 20.0 * std::log10(x) : -HUGE_VAL; }

// Samples begin to end of two files.
void CompareSpan(std::vector<float> const& x, std::vector<float> const& y, std::size_t begin, std::size_t end)
{
  // The positions start at begin so that the report can read a sample there even when nothing
  // differs. The span must not be empty.
  std::size_t differing = 0, worst = begin, nonFinite = 0, beyondOneStep = 0, worstSteps = begin;
  std::int64_t steps = 0;
  double largestBeyond = 0.0;
  double largest = 0.0, relative = 0.0, peak = 0.0, energy = 0.0;
  for (std::size_t i = begin; i < end; ++i) {
    if (!std::isfinite(x[i]) || !std::isfinite(y[i]))
      ++nonFinite;
    peak = std::max(peak, std::fabs(static_cast<double>(x[i])));
    // Compares bits, not values: two identical NaNs count as equal, while 0 and -0 count as
    // differing although they are zero steps apart.
    if (std::memcmp(&x[i], &y[i], sizeof(float)) == 0)
      continue;
    ++differing;
    const double d = std::fabs(static_cast<double>(x[i]) - y[i]);
    // Infinite and NaN differences are kept out of the energy, where a single one would spoil the
    // RMS; such samples show up in the nonFinite count instead.
    if (std::isfinite(d))
      energy += d * d;
    if (d > largest) {
      largest = d;
      worst = i;
    }
    // The floor of 1e-30 avoids dividing by zero where the first file holds silence.
    relative = std::max(relative, d / std::max(std::fabs(static_cast<double>(x[i])), 1e-30));
    const std::int64_t apart = std::llabs(FloatStep(x[i]) - FloatStep(y[i]));
    // One step is the distance to the neighbouring float, so this separates last-bit differences
    // from larger ones.
    if (apart > 1) {
      ++beyondOneStep;
      largestBeyond = std::max(largestBeyond, d);
    }
    if (apart > steps) {
      steps = apart;
      worstSteps = i;
    }
  }
  // Averaged over the whole span, equal samples included.
  const double rms = std::sqrt(energy / static_cast<double>(end - begin));
  std::printf("  %zu samples, %zu differ, %zu not finite, peak %.3g; largest difference %.3g at %zu (%.9g against "
              "%.9g), largest relative difference %.3g\n",
              end - begin, differing, nonFinite, peak, largest, worst, x[worst], y[worst], relative);
  std::printf("  in float steps: at most %lld apart (at %zu: %.9g against %.9g), %zu samples more than one step apart "
              "(by at most %.3g)\n",
              static_cast<long long>(steps), worstSteps, x[worstSteps], y[worstSteps], beyondOneStep, largestBeyond);
  std::printf("  null: %.1f dBFS (RMS of the difference), its peak %.1f dBFS\n", Decibels(rms), Decibels(largest));
}

int Compare(char const* a, char const* b)
{
  const std::vector<float> x = Read(a), y = Read(b);
  // Also catches two files that both failed to open, whose lengths would agree at 0.
  if (x.empty() || x.size() != y.size()) {
    std::fprintf(stderr, "the files differ in length (%zu, %zu)\n", x.size(), y.size());
    return 1;
  }
  std::size_t begin = 0;
  for (CPart const& part : kParts) {
    // Rounds the frame count down before multiplying by the channels, as the runs do, so that the
    // boundaries fall on the same samples.
    const std::size_t end = begin + static_cast<std::size_t>(part.rate * part.seconds) * part.channels;
    if (end > x.size()) {
      std::fprintf(stderr, "the files are shorter than their parts\n");
      return 1;
    }
    std::printf("%s:\n", part.name);
    CompareSpan(x, y, begin, end);
    begin = end;
  }
  std::printf("the whole:\n");
  CompareSpan(x, y, 0, x.size());
  return 0;
}

// The one-channel equaliser with static settings against its gain and sections in long double,
// without rounding between them: the rounding of the equaliser's own arithmetic, in dBFS.
int Reference()
{
  CRandom random(11);
  double energy = 0.0, worst = -HUGE_VAL;
  std::int64_t total = 0;
  for (int setting = 0; setting < 40; ++setting) {
    // A new equaliser per setting starts with clear histories, matching the zeroed long double
    // ones below.
    PluginsFilters::CHalyardEQ eq;
    eq.SetupProcessing(44100.0, CProcessingSetup{true, 1000, 2});
    CFilterProperties values;
    values.SetupFromFilter(eq);
    // In the order of the parameter indices 0 to 5. The second is spread evenly by ratio from 20
    // to 20000, so a draw of 0.5 gives about 632. Braced initialisers are evaluated left to right,
    // which fixes the order of the draws.
    const double settingValues[] = {-6.0 + 12.0 * random.Next(),  20.0 * std::pow(1000.0, random.Next()),
                                    0.1 + 3.9 * random.Next(),    -12.0 + 24.0 * random.Next(),
                                    -12.0 + 24.0 * random.Next(), -12.0 + 24.0 * random.Next()};
    for (int i = 0; i < 6; ++i)
      values.GetParams().SetAt(i, settingValues[i]);
    eq.SetFilterProperties(values);
    // Read after the properties are set. Using the equaliser's own coefficients and gain means
    // that errors in computing them do not show; what remains is the arithmetic of running the
    // sections.
    Orchid::Audio::DSP::Filters::CBiquadCoefficients const* sections[] = {
        &eq.GetMidPeak().GetCoefficients(), &eq.GetLowShelf().GetCoefficients(), &eq.GetHighShelf().GetCoefficients()};
    // Per section: the last two inputs, newest first, then the last two outputs, newest first.
    long double history[3][4] = {};
    const long double gain = eq.GetPreGain().GetFactor();
    std::vector<float> input(1000), output(1000);
    double phase = 0.0, settingEnergy = 0.0;
    // 44 blocks of 1000 make the 44000 samples used in the sums below; change them together.
    for (int block = 0; block < 44; ++block) {
      Input(random, phase, input, 1000);
      for (float& x : input)
        x *= 0.25f;
      ProcessBlock(eq, 1, 1000, input, output, nullptr);
      for (int i = 0; i < 1000; ++i) {
        long double x = input[i] * gain;
        for (int s = 0; s < 3; ++s) {
          Orchid::Audio::DSP::Filters::CBiquadCoefficients const& c = *sections[s];
          long double* h = history[s];
          const long double y = c.b0 * x + c.b1 * h[0] + c.b2 * h[1] + c.f1 * h[2] + c.f2 * h[3];
          // The older values must move before the newer ones overwrite them, and x is replaced
          // last, since it is still needed as this section's input before it becomes the next
          // one's.
          h[1] = h[0];
          h[0] = x;
          h[3] = h[2];
          h[2] = y;
          x = y;
        }
        const double d = static_cast<double>(output[i]) - static_cast<double>(x);
        settingEnergy += d * d;
      }
    }
    energy += settingEnergy;
    total += 44000;
    // The worst setting is the one with the highest level, the error closest to 0 dBFS.
    worst = std::max(worst, Decibels(std::sqrt(settingEnergy / 44000.0)));
  }
  std::printf("null against long double: %.1f dBFS over %lld samples of 40 settings, the worst setting %.1f dBFS\n",
              Decibels(std::sqrt(energy / static_cast<double>(total))), static_cast<long long>(total), worst);
  return 0;
}

}  // namespace

int main(int argc, char** argv)
{
  if (argc == 2 && std::strcmp(argv[1], "reference") == 0)
    return Reference();
  if ((argc == 3 || argc == 4) && std::strcmp(argv[1], "write") == 0) {
    if (argc == 4) {
      using namespace Orchid::Audio::DSP::Filters;
      bool found = false;
      // Set before Write constructs its filters, so that all parts run on the road asked for.
      for (EEqualiserRoad road : {EEqualiserRoad::kPortable, EEqualiserRoad::kSse2, EEqualiserRoad::kAvx2})
        if (std::strcmp(argv[3], EqualiserRoadName(road)) == 0 && IsEqualiserRoadAvailable(road)) {
          SetEqualiserRoad(road);
          found = true;
        }
      if (!found) {
        std::fprintf(stderr, "no road %s on this processor\n", argv[3]);
        return 2;
      }
    }
    return Write(argv[2]);
  }
  if (argc == 4 && std::strcmp(argv[1], "compare") == 0)
    return Compare(argv[2], argv[3]);
  // Reached when the word and the argument count do not fit together. Usage and road errors return
  // 2, failed reading, writing or matching of files returns 1.
  std::fprintf(stderr, "usage: %s write FILE [ROAD] | compare A B | reference\n", argv[0]);
  return 2;
}
