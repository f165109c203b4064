// Per-channel read and write cursors of a filter block and a frame of one float per channel.
#pragma once

#include "Orchid/Audio/DSP/AudioStream.h"
#include "Orchid/Audio/DSP/DSPTypes.h"
#include "Orchid/Core/DynamicVector.h"

#include <cstddef>
#include <cstdint>

namespace Orchid {
namespace Audio {
namespace DSP {
namespace Filters {

class CChannelCursors
{
public:
  CChannelCursors(std::int32_t inputCount, std::int32_t outputCount, std::int32_t updateShift = 0);
  CChannelCursors(CChannelCursors const& other);
  CChannelCursors& operator=(CChannelCursors const&) = delete;

  std::int32_t GetInputCount() const { return m_inputCount; }
  std::int32_t GetOutputCount() const { return m_outputCount; }
  // Ramped coefficients follow at sample indices with no bit in common with the mask.
  std::int32_t GetUpdateMask() const { return m_updateMask; }

  // Reads pointers and strides once per block.
  void Bind(IConstVector<IAudioStream> const& inputs, IVector<IAudioStream>& outputs);

  float* Frame() { return m_frame.GetData(); }
  void ReadFrame()
  {
    for (std::int32_t c = 0; c < m_inputCount; ++c)
      m_frame[c] = m_in[c].data[m_in[c].position];
  }
  void WriteFrame()
  {
    for (std::int32_t c = 0; c < m_outputCount; ++c)
      m_out[c].data[m_out[c].position] = m_frame[c];
  }
  void Advance()
  {
    for (std::int32_t c = 0; c < m_inputCount; ++c)
      m_in[c].position += m_in[c].stride;
    for (std::int32_t c = 0; c < m_outputCount; ++c)
      m_out[c].position += m_out[c].stride;
  }

private:
  struct CReadCursor
  {
    float const* data = nullptr;
    std::ptrdiff_t stride = 0;
    std::ptrdiff_t position = 0;
  };
  struct CWriteCursor
  {
    float* data = nullptr;
    std::ptrdiff_t stride = 0;
    std::ptrdiff_t position = 0;
  };

  Core::TDynamicVector<float> m_frame;
  Core::TDynamicVector<CReadCursor> m_in;
  Core::TDynamicVector<CWriteCursor> m_out;
  std::int32_t m_updateMask;
  std::int32_t m_inputCount;
  std::int32_t m_outputCount;
};

}  // namespace Filters
}  // namespace DSP
}  // namespace Audio
}  // namespace Orchid
