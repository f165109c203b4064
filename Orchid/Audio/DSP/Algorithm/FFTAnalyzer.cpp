/*
 * Turns a stream of samples into dB levels and held peaks over frequency. Setup has to run first,
 * as it sizes the buffers, window and tables; ProcessSample then offers each sample to all
 * staggered frames, and a frame that fills up is transformed in place and blended into one array
 * of bin powers that the frames share. ComputeOutputs reads that array at the caller's pace, and
 * m_spectrumChanged tells it whether a frame or a setting has made the last result stale.
 */
#include "Orchid/Audio/DSP/Algorithm/FFTAnalyzer.h"

#include "Orchid/CoreUtilities/NumberConversion.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace Orchid {
namespace Audio {
namespace DSP {
namespace Algorithm {

namespace {

constexpr double kPi = 3.14159265358979323846;

float FlushDenormal(float v)
{
  // An exponent field of 0 means zero or a denormal, and both become 0; infinities and NaN pass
  // through.
  std::uint32_t bits;
  std::memcpy(&bits, &v, sizeof bits);
  return ((bits >> 23) & 0xff) == 0 ? 0.0f : v;
}

// 10^(-2 N / (K t)), or 0 when K or t is 0.
double SmoothingCoefficient(std::int32_t fftSize, std::int32_t frames, double samples)
{
  // A coefficient of 0 makes Transform take over the new power at once, without smoothing.
  if (frames == 0 || samples == 0.0)
    return 0.0;
  // A frame completes every N/K samples, so t samples hold K t / N updates and the power falls to
  // 1/100 (20 dB) in that time. N = 1024, K = 4, t = 1024 gives 10^-0.5 = 0.316 per update, and
  // four updates give 0.01.
  return std::pow(10.0, -2.0 * fftSize / (frames * samples));
}

}  // namespace

std::int32_t NearestPowerOfTwo(std::int32_t v)
{
  if (v <= 1)
    return v < 0 ? 0 : v;
  if ((v & (v - 1)) == 0)
    return v;
  // 64 bits, since upper reaches 2^31 for v above 2^30. For v = 6 the bounds are 4 and 8 and the
  // middle is 6, so the result is 4; 7 gives 8.
  std::int64_t upper = 1;
  while (upper <= v)
    upper <<= 1;
  const std::int64_t lower = upper / 2;
  const std::int64_t result = v > (upper + lower) / 2 ? upper : lower;
  return result > INT32_MAX ? std::int32_t(lower) : std::int32_t(result);
}

template <class TMagnitude, class T, class TTable>
TFFTAnalyzer<TMagnitude, T, TTable>::TFFTAnalyzer() = default;

template <class TMagnitude, class T, class TTable>
void TFFTAnalyzer<TMagnitude, T, TTable>::Setup(std::int32_t frames, double sampleRate, double attackSamples,
                                                double releaseSamples, std::int32_t fftSize)
{
  // Written as a negation so that NaN is rejected too; the previous setup then stays in force.
  if (!(sampleRate > 0.0))
    return;
  frames = std::max(frames, 1);
  fftSize = std::min(std::max(NearestPowerOfTwo(fftSize), kMinFFTSize), kMaxFFTSize);
  // More staggered frames than samples per frame would only repeat positions.
  frames = std::min(frames, fftSize);

  bool sizeChanged = false;
  // Skipped when neither value changes, so new attack or release times leave partly filled frames
  // running.
  if (frames != GetFrameCount() || fftSize != m_fftSize) {
    sizeChanged = fftSize != m_fftSize;
    m_fftSize = fftSize;
    m_spectrumChanged = true;
    m_frames.resize(std::size_t(frames));
    for (std::int32_t j = 0; j < frames; ++j) {
      CFFTLocalData& frame = m_frames[std::size_t(j)];
      frame.buffer.resize(std::size_t(fftSize));
      if (m_releaseMemory)
        frame.buffer.shrink_to_fit();
      // The start positions spread the frames evenly: N = 1024 with 4 frames gives 0, -256, -512
      // and -768.
      frame.position = -(j * fftSize / frames);
    }
    m_fft.SetCount(fftSize);
    if (std::int32_t(m_window.size()) != fftSize) {
      m_window.resize(std::size_t(fftSize));
      for (std::int32_t j = 0; j < fftSize; ++j)
        m_window[std::size_t(j)] = T(0.5 - 0.5 * std::cos(2.0 * kPi * j / (fftSize - 1)));
      m_windowNorm = fftSize;
    }
  }

  // Points up to 22 kHz; bounded by twice the bins so that a low sample rate cannot ask for
  // an unbounded table.
  const double wanted = double(fftSize) / sampleRate * 22000.0 + 0.5;
  // 1024 at 44100 Hz: 510.8 + 0.5 truncates to 511, plus 1 gives 512 points.
  const std::int32_t points =
      std::min(CoreUtilities::TruncateToInt(std::min(wanted, double(2 * fftSize))) + 1, 2 * fftSize + 1);
  // Rows, powers and both tables change length together, because ComputeOutputs indexes them all
  // with the same point number.
  if (points != m_spectrum.GetCount()) {
    m_spectrumChanged = true;
    m_levelRow.assign(std::size_t(points), T(m_floorDb));
    m_peakRow.assign(std::size_t(points), T(m_floorDb));
    m_magnitudes.assign(std::size_t(points), TMagnitude(0));
    for (TTable* table : {&m_spectrum, &m_peaks}) {
      table->SetValues(m_levelRow.data(), points);
      table->SetMax(T(points * sampleRate / (fftSize - 1)));
    }
  }

  m_releaseSamples = releaseSamples;
  m_releaseCoeff = TMagnitude(SmoothingCoefficient(fftSize, frames, releaseSamples));
  m_attackCoeff = TMagnitude(SmoothingCoefficient(fftSize, frames, attackSamples));

  // The point count can stay equal across a size change (1024 at 44100 Hz, 2048 at 88200 Hz), so
  // the old powers are cleared here as well.
  if (sizeChanged) {
    Reset();
    m_peaks = m_spectrum;
    m_spectrumChanged = true;
  }
}

template <class TMagnitude, class T, class TTable>
void TFFTAnalyzer<TMagnitude, T, TTable>::Reset()
{
  std::fill(m_magnitudes.begin(), m_magnitudes.end(), TMagnitude(0));
  const std::int32_t frames = GetFrameCount();
  const std::int32_t offset = CoreUtilities::TruncateToInt(m_fftSize * m_phase);
  // A phase set through SetPhase takes effect here. With phase 0.25, N = 1024 and 4 frames the
  // positions are -256, -512, -768 and -1024. Buffers need no clearing, since a frame starting at
  // or below 0 rewrites every slot before its transform.
  for (std::int32_t j = 0; j < frames; ++j)
    m_frames[std::size_t(j)].position = -offset - j * m_fftSize / frames;
  m_samplesSinceOutput = 0;
  m_spectrumChanged = true;
}

template <class TMagnitude, class T, class TTable>
void TFFTAnalyzer<TMagnitude, T, TTable>::ProcessSample(T x)
{
  // Saturates, so the count cannot overflow while nobody calls ComputeOutputs.
  if (m_samplesSinceOutput < INT32_MAX)
    ++m_samplesSinceOutput;
  for (CFFTLocalData& frame : m_frames) {
    if (frame.position >= 0)
      frame.buffer[std::size_t(frame.position)] = x * m_window[std::size_t(frame.position)];
    // A negative position only counts up. After N stored samples the frame restarts at 0, and its
    // spectrum may be overwritten because Transform has already moved the powers into
    // m_magnitudes.
    if (++frame.position == m_fftSize) {
      frame.position = 0;
      m_spectrumChanged = true;
      Transform(frame);
    }
  }
}

template <class TMagnitude, class T, class TTable>
void TFFTAnalyzer<TMagnitude, T, TTable>::Transform(CFFTLocalData& frame)
{
  T* a = frame.buffer.data();
  m_fft.Transform(a);
  const std::int32_t half = m_fftSize / 2;
  const std::int32_t bins = std::min(half + 1, GetPointCount());
  // The window averages about 1/2, so a constant input of 1 gives a power near 1 in bin 0, while a
  // sine of amplitude 1 centred on a bin gives about 1/4, or -6 dB.
  const double scale = 4.0 / (m_windowNorm * m_windowNorm);
  for (std::int32_t k = 0; k < bins; ++k) {
    float power;
    // RealFFT packs the two purely real bins together: a[0] is bin 0 and a[1] is bin N/2.
    if (k == 0)
      power = float(a[0] * a[0]);
    else if (k == half)
      power = float(a[1] * a[1]);
    else
      power = float(a[2 * k] * a[2 * k] + a[2 * k + 1] * a[2 * k + 1]);
    const double p = power * scale;
    TMagnitude& m = m_magnitudes[std::size_t(k)];
    const double c = m > p ? m_releaseCoeff : m_attackCoeff;
    // c is the weight of the old value. A release towards silence shrinks geometrically, so the
    // result is flushed before it lingers in the denormal range.
    m = FlushDenormal(TMagnitude((m - p) * c + p));
  }
}

template <class TMagnitude, class T, class TTable>
bool TFFTAnalyzer<TMagnitude, T, TTable>::ComputeOutputs()
{
  if (!m_spectrumChanged)
    return false;
  m_spectrumChanged = false;

  // Thresholds are compared as powers, so a floor of -200 dB becomes 1e-20.
  double threshold = std::pow(10.0, m_floorDb / 10.0);
  if (m_useThreshold)
    threshold = std::max(threshold, m_thresholdPower);
  if (m_useAutoRange) {
    TMagnitude largest = TMagnitude(0);
    for (TMagnitude m : m_magnitudes)
      largest = std::max(largest, m);
    const float top = float(std::max(double(largest), threshold));
    // Places the threshold a fraction of the way from the floor to the largest power, in dB: floor
    // -200, top -20 and fraction 0.5 give -110 dB.
    threshold =
        std::max(threshold, std::pow(10.0, (m_floorDb + m_autoRange * (10.0 * std::log10(top) - m_floorDb)) / 10.0));
  }

  const std::int32_t points = GetPointCount();
  // Scaling by the elapsed samples makes the fall independent of how often outputs are computed:
  // 0.001 dB per sample over 512 samples is 0.512 dB.
  const double fall = m_peakDecay * m_samplesSinceOutput;
  for (std::int32_t i = 0; i < points; ++i) {
    double v = m_magnitudes[std::size_t(i)] * m_gain;
    // A tilt of 1 adds about 3 dB per doubling of the bin number. Bin 0 is left out, as 0 to a
    // negative power is infinite.
    if (i > 0 && m_tilt != 0.0)
      v = std::pow(double(i), m_tilt) * v;
    const double level = v >= threshold ? 10.0 * std::log10(v) : m_floorDb;
    m_levelRow[std::size_t(i)] = T(level);
    // Reads the previous peaks, so m_peaks may be rewritten only after the loop.
    m_peakRow[std::size_t(i)] = T(std::max(m_peaks.GetSample(i) - fall, level));
  }
  m_spectrum.SetValues(m_levelRow.data(), points);
  m_peaks.SetValues(m_peakRow.data(), points);
  m_samplesSinceOutput = 0;
  return true;
}

template <class TMagnitude, class T, class TTable>
std::int32_t TFFTAnalyzer<TMagnitude, T, TTable>::GetTailLength() const
{
  const double floorMagnitude = std::fabs(m_floorDb);
  // Release falls 20 dB per m_releaseSamples, hence the factor 1/20: a floor of -200 dB takes ten
  // release times.
  const std::int64_t release = CoreUtilities::TruncateToInt(m_releaseSamples * floorMagnitude * 0.05);
  const std::int64_t peak = m_peakDecay > 0.00001 ? CoreUtilities::TruncateToInt(floorMagnitude / m_peakDecay) : 0;
  const std::int64_t tail = std::max<std::int64_t>(std::max(release, peak), 0) + 2 * std::int64_t(m_fftSize);
  return tail > INT32_MAX ? INT32_MAX : std::int32_t(tail);
}

template <class TMagnitude, class T, class TTable>
void TFFTAnalyzer<TMagnitude, T, TTable>::SetFloorDb(double floorDb)
{
  if (floorDb != m_floorDb) {
    m_floorDb = floorDb;
    // Lets the next ComputeOutputs apply the new floor without waiting for a frame.
    m_spectrumChanged = true;
  }
}

template <class TMagnitude, class T, class TTable>
void TFFTAnalyzer<TMagnitude, T, TTable>::SetThresholdPower(double power, bool use)
{
  if (power != m_thresholdPower || use != m_useThreshold) {
    m_thresholdPower = power;
    m_useThreshold = use;
    m_spectrumChanged = true;
  }
}

template <class TMagnitude, class T, class TTable>
void TFFTAnalyzer<TMagnitude, T, TTable>::SetAutoRange(double fraction, bool use)
{
  if (fraction != m_autoRange || use != m_useAutoRange) {
    m_autoRange = fraction;
    m_useAutoRange = use;
    m_spectrumChanged = true;
  }
}

// The member bodies live in this source file, so another type combination needs its own
// instantiation here to link.
template class TFFTAnalyzer<float, double, CSpectrumTable>;

}  // namespace Algorithm
}  // namespace DSP
}  // namespace Audio
}  // namespace Orchid
