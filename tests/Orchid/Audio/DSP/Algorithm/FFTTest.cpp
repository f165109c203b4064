/*
 * Checks the in-place real FFT, both through TFFT and through the bare RealFFT function. Results
 * are compared with slow direct sums, with the original signal after an inverse pass, and with
 * spectra known by hand. The other tests cover the lookup tables: when they are rebuilt, when they
 * are reused and which values they hold. PackedDft defines the output layout that the expected
 * indices rely on.
 */
#include "Orchid/Audio/DSP/Algorithm/FFT.h"

#include <gtest/gtest.h>

#include <cmath>
#include <random>
#include <vector>

using Orchid::Audio::DSP::Algorithm::TFFT;

namespace {

constexpr double kPi = 3.14159265358979323846;

// Direct sums in the transform's packed layout.
std::vector<double> PackedDft(std::vector<double> const& x)
{
  const std::size_t n = x.size();
  std::vector<double> cosTable(n), sinTable(n);
  for (std::size_t i = 0; i < n; ++i) {
    cosTable[i] = std::cos(2.0 * kPi * double(i) / double(n));
    sinTable[i] = std::sin(2.0 * kPi * double(i) / double(n));
  }
  // The spectrum of n real values fits in n slots because bins 0 and n / 2 have no imaginary part.
  // Their real parts share slots 0 and 1, and bin k in between takes slots 2k and 2k + 1.
  std::vector<double> out(n, 0.0);
  for (std::size_t k = 0; k <= n / 2; ++k) {
    double re = 0.0, im = 0.0;
    for (std::size_t j = 0; j < n; ++j) {
      // The angle repeats after n steps, so the product is reduced to a table index. This also
      // keeps large j * k from costing accuracy in the sine and cosine.
      const std::size_t idx = (j * k) % n;
      re += x[j] * cosTable[idx];
      // The sine is added, not subtracted, so a positive sine gives a positive imaginary part. The
      // case "sine at bin 3" depends on this sign.
      im += x[j] * sinTable[idx];
    }
    if (k == 0)
      out[0] = re;
    else if (k == n / 2)
      out[1] = re;
    else {
      out[2 * k] = re;
      out[2 * k + 1] = im;
    }
  }
  return out;
}

std::vector<double> Transformed(TFFT<double>& fft, std::vector<double> x)
{
  // SetCount must come before Transform, which takes no length. The signal is passed by value, so
  // the caller keeps its input although the transform overwrites its buffer, while fft is a
  // reference and carries its tables into the next call.
  fft.SetCount(std::int32_t(x.size()));
  fft.Transform(x.data());
  return x;
}

std::vector<double> RandomSignal(std::size_t n, unsigned seed)
{
  // A fixed seed repeats the same signal on each run, so a failure can be reproduced.
  std::mt19937 engine(seed);
  std::uniform_real_distribution<double> dist(-1.0, 1.0);
  std::vector<double> x(n);
  for (double& v : x)
    v = dist(engine);
  return x;
}

TEST(RealFFT, MatchesDirectTransformOnRandomDataAtEverySize)
{
  for (std::size_t n = 2; n <= 4096; n *= 2) {
    const std::vector<double> x = RandomSignal(n, unsigned(n));
    TFFT<double> fft;
    const std::vector<double> fast = Transformed(fft, x);
    const std::vector<double> direct = PackedDft(x);
    // Rounding errors grow with the length, so the tolerance does too: 2e-13 for n = 2 and about
    // 4e-10 for n = 4096.
    const double tolerance = 1e-13 * double(n);
    for (std::size_t i = 0; i < n; ++i)
      ASSERT_NEAR(fast[i], direct[i], tolerance) << "n = " << n << ", index " << i;
  }
}

TEST(RealFFT, InverseRestoresTheSignal)
{
  for (std::size_t n = 2; n <= 8192; n *= 2) {
    const std::vector<double> x = RandomSignal(n, unsigned(7 * n));
    TFFT<double> fft;
    std::vector<double> y = Transformed(fft, x);
    // The inverse includes the scaling, so the values are compared without dividing by the length.
    fft.InverseTransform(y.data());
    for (std::size_t i = 0; i < n; ++i)
      ASSERT_NEAR(y[i], x[i], 1e-14 * double(n)) << "n = " << n << ", index " << i;
  }
}

TEST(RealFFT, SmallAndShapedInputs)
{
  TFFT<double> fft;
  const std::vector<double> four = Transformed(fft, {1.0, 2.0, 3.0, 4.0});
  // By hand: the sum is 10, the alternating sum 1 - 2 + 3 - 4 is -2, and bin 1 has real part 1 - 3
  // and imaginary part 2 - 4. The factors are only 0, 1 and -1, so exact equality holds.
  EXPECT_EQ(four, (std::vector<double>{10.0, -2.0, -2.0, -2.0}));

  const std::int32_t n = 64;
  std::vector<double> constant(n, 0.75), cosine(n), sine(n), alternating(n);
  for (std::int32_t j = 0; j < n; ++j) {
    cosine[j] = std::cos(2.0 * kPi * 3.0 * j / n);
    sine[j] = std::sin(2.0 * kPi * 3.0 * j / n);
    alternating[j] = (j % 2 == 0) ? 1.0 : -1.0;
  }
  struct Case
  {
    char const* name;
    std::vector<double> input;
    std::int32_t peakIndex;
    double peak;
  };
  // With n = 64 the constant sums to 48 in slot 0, bin 3 lands in slots 6 and 7 with 32, and the
  // alternating signal is bin 32, stored in slot 1 with 64.
  const Case cases[] = {
      {"constant", constant, 0, n * 0.75},
      {"cosine at bin 3", cosine, 6, n / 2.0},
      {"sine at bin 3", sine, 7, n / 2.0},
      {"alternating", alternating, 1, double(n)},
  };
  for (Case const& c : cases) {
    const std::vector<double> out = Transformed(fft, c.input);
    for (std::int32_t i = 0; i < n; ++i)
      EXPECT_NEAR(out[i], i == c.peakIndex ? c.peak : 0.0, 1e-12) << c.name << ", index " << i;
  }
}

TEST(RealFFT, SizeChangeRebuildsTables)
{
  const std::vector<double> x = RandomSignal(1024, 3);
  const std::vector<double> shortX(x.begin(), x.begin() + 256);
  TFFT<double> fresh;
  const std::vector<double> expected = Transformed(fresh, x);

  TFFT<double> fft;
  Transformed(fft, x);
  TFFT<double> freshShort;
  // Exact equality, not a tolerance: after a size change the object must give the same bits as one
  // that never saw another size.
  EXPECT_EQ(Transformed(fft, shortX), Transformed(freshShort, shortX));
  EXPECT_EQ(Transformed(fft, x), expected);

  // Tables built for 1024 values serve a shorter transform as they are.
  std::vector<std::int32_t> ip(64, 0);
  std::vector<double> w(512, 0.0);
  std::vector<double> longX = x, reused = shortX;
  Orchid::Audio::DSP::RealFFT(1024, longX.data(), ip.data(), w.data());
  Orchid::Audio::DSP::RealFFT(256, reused.data(), ip.data(), w.data());
  // The value 1024 / 4 = 256 is still there. A rebuild for the shorter length would have left 256
  // / 4 = 64.
  EXPECT_EQ(ip[0], 256);
  const std::vector<double> direct = PackedDft(shortX);
  for (std::size_t i = 0; i < reused.size(); ++i)
    EXPECT_NEAR(reused[i], direct[i], 1e-11) << i;

  // A copy carries size and tables.
  TFFT<double> copy(fft);
  EXPECT_EQ(copy.GetCount(), 1024);
  EXPECT_EQ(Transformed(copy, x), expected);
}

TEST(RealFFT, TablesFollowTheDocumentedLayout)
{
  TFFT<double> fft;
  Transformed(fft, RandomSignal(256, 1));
  auto const& ip = fft.GetWorkArea();
  auto const& w = fft.GetTrigTable();
  EXPECT_EQ(ip.GetCount(), 18);  // sqrt(256) + 2
  EXPECT_EQ(w.GetCount(), 256);
  ASSERT_EQ(ip[0], 64);  // nw = n / 4
  ASSERT_EQ(ip[1], 64);  // nc = n / 4
  EXPECT_EQ(ip[2], 0);
  EXPECT_EQ(ip[3], 16);
  // The table step is an eighth of a turn divided by nw / 2 = 32. The indices below hold for nw =
  // 64 only, which is why the two sizes are asserted first.
  const double d = (kPi / 4.0) / 32.0;
  EXPECT_DOUBLE_EQ(w[0], 1.0);
  EXPECT_DOUBLE_EQ(w[1], std::cos(kPi / 4.0));
  EXPECT_DOUBLE_EQ(w[2], 0.5 / std::cos(2.0 * d));
  EXPECT_DOUBLE_EQ(w[8], std::cos(8.0 * d));
  EXPECT_DOUBLE_EQ(w[11], -std::sin(24.0 * d));
  // The real-pass cosines start at w[nw].
  EXPECT_DOUBLE_EQ(w[64 + 1], 0.5 * std::cos((kPi / 4.0) / 32.0));
}

TEST(RealFFT, IgnoresLengthsItCannotTransform)
{
  std::vector<double> a = {1.0, 2.0, 3.0, 4.0, 5.0, 6.0};
  const std::vector<double> before = a;
  std::int32_t ip[4] = {0, 0, 0, 0};
  double w[6] = {};
  // Length 6 is even but no power of two, and 1 and 0 are below the smallest transform of 2. The
  // buffer must come back untouched in each case.
  Orchid::Audio::DSP::RealFFT(6, a.data(), ip, w);
  Orchid::Audio::DSP::RealFFT(1, a.data(), ip, w);
  Orchid::Audio::DSP::RealFFT(0, a.data(), ip, w);
  EXPECT_EQ(a, before);
}

}  // namespace
