/*
 * The value runs from 0 (A) to 1 (B). SetSilent reverses the step and starts a fade, and Process
 * advances it until CrossFadeStreams reports the end, then copies the target alone.
 */
#include "Orchid/Audio/DSP/CrossFader.h"

namespace Orchid {
namespace Audio {
namespace DSP {

void CCrossFader::Setup(double sampleRate)
{
  m_sampleRate = sampleRate;
  m_fading = false;
  m_value = m_silent ? 1.0f : 0.0f;
  // The 10 ms fade time is held in single precision.
  const double samples = sampleRate * double(0.01f);
  // At 44100 Hz the fade takes about 441 samples.
  m_step = samples > 0.0 ? float(1.0 / samples) : 0.0f;
  if (!m_silent)
    m_step = -m_step;
}

void CCrossFader::SetSilent(bool silent)
{
  if (silent == m_silent)
    return;
  m_silent = silent;
  // The value stays, so a mid-fade request turns back from the current mix.
  m_step = -m_step;
  m_fading = true;
}

void CCrossFader::Reset()
{
  m_fading = false;
  m_value = m_silent ? 1.0f : 0.0f;
}

void CCrossFader::Process(CConstStreams const& a, CConstStreams const& b, CStreams& output, std::int32_t sampleCount)
{
  if (m_fading) {
    m_fading = CrossFadeStreams(a, b, output, sampleCount, m_value, m_step);
    return;
  }
  CopyStreams(m_silent ? b : a, output, sampleCount);
}

}  // namespace DSP
}  // namespace Audio
}  // namespace Orchid
