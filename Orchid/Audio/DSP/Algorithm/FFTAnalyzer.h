// Running power spectrum of one signal: windowed, staggered FFT frames, per-bin smoothing with
// separate attack and release, dB levels with a floor and an adaptive threshold, and a peak
// hold with a linear fall.
#pragma once

#include "Orchid/Audio/DSP/Algorithm/FFT.h"
#include "Orchid/Math/LookupTable.h"

#include <cstdint>
#include <vector>

namespace Orchid {
namespace Audio {
namespace DSP {
namespace Algorithm {

// One staggered frame: its buffer and write position (negative while waiting to start).
struct CFFTLocalData
{
  std::vector<double> buffer;
  std::int32_t position = 0;
};

// For v >= 2 a power of two, v; otherwise the nearer of the powers of two around v, the upper
// one only when v lies above the middle (0 for 0, 1 for 1).
std::int32_t NearestPowerOfTwo(std::int32_t v);

// TMagnitude: smoothed powers; T: computation; TTable: the level tables, over frequency in Hz.
template <class TMagnitude, class T, class TTable>
class TFFTAnalyzer
{
public:
  // Limits of the transform size and of the point count, so that a parameter from outside
  // cannot ask for unbounded memory.
  static constexpr std::int32_t kMinFFTSize = 4;
  static constexpr std::int32_t kMaxFFTSize = 1 << 16;

  TFFTAnalyzer();

  // frames K staggered by N / K; times in samples. Allocates when K, N or the point count
  // change: not for the audio thread.
  void Setup(std::int32_t frames, double sampleRate, double attackSamples, double releaseSamples, std::int32_t fftSize);
  void Reset();
  void ProcessSample(T x);
  // Levels and peaks into the tables when a new frame arrived; true when computed.
  bool ComputeOutputs();
  std::int32_t GetTailLength() const;

  TTable const& GetSpectrumTable() const { return m_spectrum; }
  TTable const& GetPeakTable() const { return m_peaks; }
  std::int32_t GetFFTSize() const { return m_fftSize; }
  std::int32_t GetFrameCount() const { return std::int32_t(m_frames.size()); }
  std::int32_t GetPointCount() const { return m_spectrum.GetCount(); }
  TMagnitude GetMagnitude(std::int32_t point) const { return m_magnitudes[std::size_t(point)]; }
  std::int32_t GetFramePosition(std::int32_t frame) const { return m_frames[std::size_t(frame)].position; }
  bool IsSpectrumChanged() const { return m_spectrumChanged; }
  TMagnitude GetAttackCoefficient() const { return m_attackCoeff; }
  TMagnitude GetReleaseCoefficient() const { return m_releaseCoeff; }

  // Start offset of the frames, a fraction of the FFT size in [0, 1].
  void SetPhase(double phase) { m_phase = phase < 0.0 ? 0.0 : (phase > 1.0 ? 1.0 : phase); }
  double GetPhase() const { return m_phase; }
  void SetFloorDb(double floorDb);
  double GetFloorDb() const { return m_floorDb; }
  void SetThresholdPower(double power, bool use);
  void SetAutoRange(double fraction, bool use);
  // dB per sample.
  void SetPeakDecay(double decay) { m_peakDecay = decay; }
  double GetPeakDecay() const { return m_peakDecay; }
  void SetTilt(double tilt) { m_tilt = tilt; }
  void SetGain(double gain) { m_gain = gain; }
  void SetReleaseMemory(bool release) { m_releaseMemory = release; }

private:
  void Transform(CFFTLocalData& frame);

  bool m_releaseMemory = true;
  double m_phase = 0.0;
  std::vector<TMagnitude> m_magnitudes;
  TTable m_spectrum;
  TTable m_peaks;
  // Scratch rows for writing the tables point by point.
  std::vector<T> m_levelRow;
  std::vector<T> m_peakRow;
  TMagnitude m_attackCoeff = TMagnitude(0);
  TMagnitude m_releaseCoeff = TMagnitude(0);
  double m_releaseSamples = 0.0;
  std::int32_t m_fftSize = 0;
  double m_floorDb = -200.0;
  double m_thresholdPower = 0.0;
  double m_autoRange = 0.0;
  double m_peakDecay = 0.0;
  double m_tilt = 0.0;
  double m_gain = 1.0;
  bool m_useThreshold = false;
  bool m_useAutoRange = false;
  bool m_spectrumChanged = true;
  std::int32_t m_samplesSinceOutput = 0;
  std::vector<CFFTLocalData> m_frames;
  TFFT<T> m_fft;
  std::vector<T> m_window;
  double m_windowNorm = 0.0;
};

using CSpectrumTable = Math::TLookupTable<double, Math::TConstrainedSplineInterpolator<double, double>>;
using CFFTAnalyzer = TFFTAnalyzer<float, double, CSpectrumTable>;

extern template class TFFTAnalyzer<float, double, CSpectrumTable>;

}  // namespace Algorithm
}  // namespace DSP
}  // namespace Audio
}  // namespace Orchid
