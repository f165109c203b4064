/*
 * Prepares strided cursors and a shared one-sample frame for a filter's block loop. Bind must come
 * first, since cursors start with null data; the loop then repeats ReadFrame, WriteFrame and
 * Advance for each sample.
 */
#include "Orchid/Audio/DSP/Filters/ChannelCursors.h"

namespace Orchid {
namespace Audio {
namespace DSP {
namespace Filters {

// Inputs and outputs share the frame, so it takes the larger count: 2 in and 6 out give 6 floats.
// A shift of 3 gives mask 7.
CChannelCursors::CChannelCursors(std::int32_t inputCount, std::int32_t outputCount, std::int32_t updateShift)
    : m_frame(inputCount > outputCount ? inputCount : outputCount), m_in(inputCount), m_out(outputCount),
      m_updateMask((1 << updateShift) - 1), m_inputCount(inputCount), m_outputCount(outputCount)
{
  for (std::int32_t c = 0; c < m_frame.GetCount(); ++c)
    m_frame[c] = 0.0f;
}

CChannelCursors::CChannelCursors(CChannelCursors const& other)
    : m_frame(other.m_frame), m_in(other.m_in), m_out(other.m_out), m_updateMask(other.m_updateMask),
      m_inputCount(other.m_inputCount), m_outputCount(other.m_outputCount)
{
}

void CChannelCursors::Bind(IConstVector<IAudioStream> const& inputs, IVector<IAudioStream>& outputs)
{
  for (std::int32_t c = 0; c < m_inputCount; ++c) {
    IAudioStream const& s = *inputs.GetAt(c);
    m_in[c].data = s.GetConstData();
    m_in[c].stride = s.GetStride();
    // Advance leaves the position past the previous block, so each Bind starts again at zero.
    m_in[c].position = 0;
  }
  for (std::int32_t c = 0; c < m_outputCount; ++c) {
    IAudioStream& s = *outputs.GetAt(c);
    m_out[c].data = s.GetData();
    m_out[c].stride = s.GetStride();
    m_out[c].position = 0;
  }
}

}  // namespace Filters
}  // namespace DSP
}  // namespace Audio
}  // namespace Orchid
