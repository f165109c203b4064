// The equalisers' output under smooth automation, for comparing two builds sample by sample:
// every parameter moves along straight or square segments of 10 to 100 ms from and to anywhere
// in its range (now and then holding still), in blocks of 1 to 1000 samples cut at every
// segment end, as the host adapter hands them over.
//
//   equaliser_ramp_output write FILE      the outputs of both equalisers as raw floats
//   equaliser_ramp_output compare A B     how far two such files lie apart
#include "Orchid/Audio/DSP/FilterPropertiesVariations.h"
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

class CRandom
{
public:
  explicit CRandom(std::uint64_t seed) : m_state(seed) {}
  double Next()
  {
    m_state = m_state * 6364136223846793005ull + 1442695040888963407ull;
    return static_cast<double>(m_state >> 11) * (1.0 / 9007199254740992.0);
  }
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
    const double u = static_cast<double>(t - begin) / static_cast<double>(end - begin);
    return from + (to - from) * (square ? u * u : u);
  }
  // Per-sample differences of the value from sample t on: value += first, first += second.
  void Differences(std::int64_t t, double* first, double* second) const
  {
    const double span = static_cast<double>(end - begin);
    const double curvature = square ? (to - from) / (span * span) : 0.0;
    const double slope =
        square ? 2.0 * (to - from) * static_cast<double>(t - begin) / (span * span) : (to - from) / span;
    *first = slope + curvature;
    *second = 2.0 * curvature;
  }
};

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
    s.from = variations.GetStart().GetParams().GetAt(i);
    s.begin = now;
    s.end = now + static_cast<std::int64_t>(rate * (0.010 + 0.090 * random.Next()));
    holding[static_cast<std::size_t>(i)] = random.Next() < 0.1;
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
  CAudioStream ins[2], outs[2];
  std::int64_t now = 0;
  double phase = 0.0;
  while (now < total) {
    std::int64_t n = 1 + random.Below(1000);
    n = std::min(n, total - now);
    for (int i = 0; i < count; ++i)
      n = std::min(n, segments[static_cast<std::size_t>(i)].end - now);
    const int block = static_cast<int>(n);
    for (int k = 0; k < block * channels; ++k) {
      phase += 0.0123;
      input[static_cast<std::size_t>(k)] = static_cast<float>(0.5 * std::sin(phase) + 0.3 * (random.Next() - 0.5));
    }
    // The values at the block's end and the differences that lead there.
    COrderCollection& orders = variations.GetOrders(kParamsKind);
    variations.SetOrderCount(kParamsKind, 2);
    orders.GetStorage()[0].SetSize(count, false);
    orders.GetStorage()[1].SetSize(count, false);
    bool moving = false;
    for (int i = 0; i < count; ++i) {
      CSegment const& s = segments[static_cast<std::size_t>(i)];
      double first = 0.0, second = 0.0;
      if (!holding[static_cast<std::size_t>(i)]) {
        s.Differences(now, &first, &second);
        variations.GetEnd().GetParams().SetAt(i, s.At(now + n));
        variations.GetEnd().SetDirty(kParamsKind, i);
        moving = true;
      }
      orders.GetStorage()[0].SetAt(i, first);
      orders.GetStorage()[1].SetAt(i, second);
    }
    TrimVariationOrders(orders);
    for (int c = 0; c < channels; ++c) {
      ins[c].Set(input.data(), c, channels * block, channels);
      outs[c].Set(output.data(), c, channels * block, channels);
    }
    CAudioStreams inputs(ins, channels), outputs(outs, channels);
    CProcessingBlock b;
    b.inputs = &inputs;
    b.outputs = &outputs;
    b.sampleCount = block;
    b.variations = moving ? &variations : nullptr;
    filter.Process(b);
    variations.EndBlock();
    result.insert(result.end(), output.begin(), output.begin() + block * channels);
    now += n;
    for (int i = 0; i < count; ++i)
      if (segments[static_cast<std::size_t>(i)].end == now)
        nextSegment(i, now);
  }
}

int Write(char const* path)
{
  std::vector<float> all;
  Run<PluginsFilters::CDualHalyardEQ>(44100.0, 2, 1, 20.0, all);
  Run<PluginsFilters::CDualHalyardEQ>(96000.0, 2, 2, 10.0, all);
  Run<PluginsFilters::CHalyardEQ>(44100.0, 1, 3, 20.0, all);
  std::FILE* f = std::fopen(path, "wb");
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
  if (f == nullptr)
    return v;
  float buffer[4096];
  std::size_t got;
  while ((got = std::fread(buffer, sizeof(float), 4096, f)) > 0)
    v.insert(v.end(), buffer, buffer + got);
  std::fclose(f);
  return v;
}

// The float's place on a line of all floats in order, so that neighbours are one apart.
std::int64_t FloatStep(float value)
{
  std::int32_t bits;
  std::memcpy(&bits, &value, sizeof bits);
  return bits < 0 ? -static_cast<std::int64_t>(bits & 0x7FFFFFFF) : static_cast<std::int64_t>(bits);
}

int Compare(char const* a, char const* b)
{
  const std::vector<float> x = Read(a), y = Read(b);
  if (x.empty() || x.size() != y.size()) {
    std::fprintf(stderr, "the files differ in length (%zu, %zu)\n", x.size(), y.size());
    return 1;
  }
  std::size_t differing = 0, worst = 0, nonFinite = 0, beyondOneStep = 0, worstSteps = 0;
  std::int64_t steps = 0;
  double largestBeyond = 0.0;
  double largest = 0.0, relative = 0.0, peak = 0.0;
  for (std::size_t i = 0; i < x.size(); ++i) {
    if (!std::isfinite(x[i]) || !std::isfinite(y[i]))
      ++nonFinite;
    peak = std::max(peak, std::fabs(static_cast<double>(x[i])));
    if (std::memcmp(&x[i], &y[i], sizeof(float)) == 0)
      continue;
    ++differing;
    const double d = std::fabs(static_cast<double>(x[i]) - y[i]);
    if (d > largest) {
      largest = d;
      worst = i;
    }
    relative = std::max(relative, d / std::max(std::fabs(static_cast<double>(x[i])), 1e-30));
    const std::int64_t apart = std::llabs(FloatStep(x[i]) - FloatStep(y[i]));
    if (apart > 1) {
      ++beyondOneStep;
      largestBeyond = std::max(largestBeyond, d);
    }
    if (apart > steps) {
      steps = apart;
      worstSteps = i;
    }
  }
  std::printf("%zu samples, %zu differ, %zu not finite, peak %.3g; largest difference %.3g at %zu (%.9g against "
              "%.9g), largest relative difference %.3g\n",
              x.size(), differing, nonFinite, peak, largest, worst, x[worst], y[worst], relative);
  std::printf("in float steps: at most %lld apart (at %zu: %.9g against %.9g), %zu samples more than one step apart "
              "(by at most %.3g)\n",
              static_cast<long long>(steps), worstSteps, x[worstSteps], y[worstSteps], beyondOneStep, largestBeyond);
  return 0;
}

}  // namespace

int main(int argc, char** argv)
{
  if (argc == 3 && std::strcmp(argv[1], "write") == 0)
    return Write(argv[2]);
  if (argc == 4 && std::strcmp(argv[1], "compare") == 0)
    return Compare(argv[2], argv[3]);
  std::fprintf(stderr, "usage: %s write FILE | compare A B\n", argv[0]);
  return 2;
}
