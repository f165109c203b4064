/*
 * Tracks the peak level of each channel sample by sample: a louder sample is taken at once, held
 * for a set time, then left to fall exponentially towards the input. Setup turns the times into
 * the values that Process applies to every frame. The variant with memory runs the plain follower
 * first and then keeps the largest envelope it left.
 */
#include "Orchid/Audio/DSP/Algorithm/PeakEnvelopeFollower.h"

#include "Orchid/CoreUtilities/NumberConversion.h"

#include <cmath>
#include <cstring>

namespace Orchid {
namespace Audio {
namespace DSP {
namespace Algorithm {

namespace {

double Ln10()
{
  static const double value = std::log(10.0);
  return value;
}

float FlushDenormal(float v)
{
  std::uint32_t bits;
  std::memcpy(&bits, &v, sizeof bits);
  return ((bits >> 23) & 0xff) == 0 ? 0.0f : v;
}

}  // namespace

template <class T>
void TPeakEnvelopeFollower<T>::Setup(std::int32_t holdSamples, double releaseSamples)
{
  m_holdSamples = holdSamples;
  m_releaseSamples = CoreUtilities::TruncateToInt(releaseSamples);
  // For 1000 samples the factor is exp(-2.3026 / 1000), about 0.9977; applied 1000 times to a
  // silent input it leaves 0.1 of the envelope.
  m_releaseCoefficient = releaseSamples > 0.0 ? T(std::exp(-Ln10() / releaseSamples)) : T(0);
  m_attackCoefficient = T(0);
}

template <class T>
void TPeakEnvelopeFollower<T>::Process(T const* frame)
{
  for (std::int32_t i = 0; i < kChannelCount; ++i) {
    const T a = std::fabs(frame[i]);
    T envelope = m_envelope[i];
    if (a > envelope) {
      // Only a strictly louder sample restarts the hold. With a hold of 2, a peak followed by
      // silence stays for two samples and falls from the third.
      m_holdCounters[i] = 0;
      envelope = (envelope - a) * m_attackCoefficient + a;
    } else if (m_holdCounters[i] >= m_holdSamples)
      envelope = (envelope - a) * m_releaseCoefficient + a;
    else
      ++m_holdCounters[i];
    if (a > T(1))
      m_clipped[i] = true;
    // During silence the release keeps shrinking the envelope, so without the flush it would sink
    // into slow denormal arithmetic.
    m_envelope[i] = FlushDenormal(envelope);
  }
}

template <class T>
void TPeakEnvelopeFollower<T>::Reset()
{
  for (std::int32_t i = 0; i < kChannelCount; ++i) {
    m_envelope[i] = T(0);
    m_holdCounters[i] = 0;
  }
}

template <class T>
void TMemPeakEnvelopeFollower<T>::Process(T const* frame)
{
  // Process is not virtual, so a call through the base type updates the envelope but not the
  // memory.
  TPeakEnvelopeFollower<T>::Process(frame);
  for (std::int32_t i = 0; i < TPeakEnvelopeFollower<T>::kChannelCount; ++i) {
    const T envelope = this->GetEnvelope(i);
    if (envelope > m_memory[i])
      m_memory[i] = envelope;
  }
}

template <class T>
void TMemPeakEnvelopeFollower<T>::ResetMemory()
{
  for (T& m : m_memory)
    m = T(0);
}

template class TPeakEnvelopeFollower<float>;
template class TMemPeakEnvelopeFollower<float>;

}  // namespace Algorithm
}  // namespace DSP
}  // namespace Audio
}  // namespace Orchid
