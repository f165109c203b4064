/*
 * Holds the ownership and copying rules of the streams: views and stream vectors free what they
 * point to only when told they own it, while the dynamic stream copies its samples.
 */
#include "Orchid/Audio/DSP/AudioStream.h"

namespace Orchid {
namespace Audio {
namespace DSP {

CAudioStream::~CAudioStream()
{
  if (m_ownsBuffer)
    delete[] m_buffer;
}

CDynamicAudioStream::CDynamicAudioStream(CDynamicAudioStream const& other) : IAudioStream(), m_samples(other.m_samples)
{
}

CDynamicAudioStream& CDynamicAudioStream::operator=(CDynamicAudioStream const& other)
{
  if (this != &other) {
    const std::int32_t n = other.m_samples.GetCount();
    // The size is set first because the loop writes by index into storage that must already exist.
    m_samples.SetSize(n, true);
    for (std::int32_t i = 0; i < n; ++i)
      m_samples[i] = other.m_samples[i];
  }
  return *this;
}

float const* CDynamicAudioStream::GetConstData() const
{
  // An empty stream still hands out a readable address.
  static const float zero = 0.0f;
  float const* data = m_samples.GetData();
  return data != nullptr ? data : &zero;
}

CAudioStreams::~CAudioStreams()
{
  if (m_owned)
    delete[] m_streams;
}

CAudioStreamToStreams::~CAudioStreamToStreams()
{
  if (m_owned)
    delete m_stream;
}

}  // namespace DSP
}  // namespace Audio
}  // namespace Orchid
