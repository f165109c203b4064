// Peak level followers for meters: instant rise, hold, then exponential fall, per channel.
#pragma once

#include <cstdint>

namespace Orchid {
namespace Audio {
namespace DSP {
namespace Algorithm {

template <class T>
class TPeakEnvelopeFollower
{
public:
  static constexpr std::int32_t kChannelCount = 2;

  TPeakEnvelopeFollower() = default;
  TPeakEnvelopeFollower(TPeakEnvelopeFollower const&) = default;
  TPeakEnvelopeFollower& operator=(TPeakEnvelopeFollower const&) = default;
  virtual ~TPeakEnvelopeFollower() = default;

  // Times in samples. The envelope falls by a factor of 10 (20 dB) in releaseSamples samples;
  // a release of 0 (or below) makes it track the input magnitude.
  void Setup(std::int32_t holdSamples, double releaseSamples);
  // One frame of kChannelCount samples; the samples are only read.
  void Process(T const* frame);
  // Envelopes and hold counters to zero; clip flags remain.
  void Reset();

  T GetEnvelope(std::int32_t channel) const { return m_envelope[channel]; }
  bool IsClipped(std::int32_t channel) const { return m_clipped[channel]; }
  std::int32_t GetChannelCount() const { return kChannelCount; }
  std::int32_t GetHoldSamples() const { return m_holdSamples; }
  std::int32_t GetReleaseSamples() const { return m_releaseSamples; }
  T GetReleaseCoefficient() const { return m_releaseCoefficient; }

private:
  T m_releaseCoefficient = T(0);
  // Always 0: the attack is instant.
  T m_attackCoefficient = T(0);
  std::int32_t m_holdSamples = 0;
  std::int32_t m_releaseSamples = 0;
  std::int32_t m_holdCounters[kChannelCount] = {};
  T m_envelope[kChannelCount] = {};
  bool m_clipped[kChannelCount] = {};
};

// Adds the largest envelope per channel since the last ResetMemory.
template <class T>
class TMemPeakEnvelopeFollower : public TPeakEnvelopeFollower<T>
{
public:
  void Process(T const* frame);
  void ResetMemory();
  T GetMemory(std::int32_t channel) const { return m_memory[channel]; }

private:
  T m_memory[TPeakEnvelopeFollower<T>::kChannelCount] = {};
};

extern template class TPeakEnvelopeFollower<float>;
extern template class TMemPeakEnvelopeFollower<float>;

}  // namespace Algorithm
}  // namespace DSP
}  // namespace Audio
}  // namespace Orchid
