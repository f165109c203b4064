/*
 * Switches a filter in and out in two successive fades, so that neither its input nor its output
 * jumps. Turning on, the filter's input rises from silence while the dry input is heard, then the
 * output fades from dry to filtered; turning off runs the two stages in reverse. SetBypass picks
 * the first stage and the sign of the step, and the processing calls advance the shared gain and
 * change stage when a fade ends. Set the sample rate before the fade time, whose step is derived
 * from it.
 */
#include "Orchid/Audio/DSP/FilterBypassManager.h"

#include "Orchid/Audio/DSP/ProcessInfo.h"
#include "Orchid/Audio/DSP/StreamOperations.h"

#include <algorithm>
#include <cmath>

namespace Orchid {
namespace Audio {
namespace DSP {

// A copy taken in mid-fade carries on from the same stage, gain and direction.
CFilterBypassManagerBase::CFilterBypassManagerBase(CFilterBypassManagerBase const& other, CDynamicAudioStreams* streams)
    : m_streams(streams), m_sampleRate(other.m_sampleRate), m_state(other.m_state), m_gain(other.m_gain),
      m_step(other.m_step), m_enabled(other.m_enabled)
{
}

void CFilterBypassManagerBase::SetSampleRate(double sampleRate)
{
  m_sampleRate = sampleRate;
  m_state = kSteady;
  m_gain = m_enabled ? 1.0f : 0.0f;
}

void CFilterBypassManagerBase::SetFadeTime(double milliseconds)
{
  if (m_sampleRate > 0.0 && milliseconds > 0.0) {
    // At 48000 Hz, 20 ms is about 960 samples, a step of about 0.00104.
    const double samples = m_sampleRate * milliseconds * static_cast<double>(0.001f);
    m_step = static_cast<float>(1.0 / samples);
  } else {
    m_step = 0.0f;
    // A zero step could not bring a running fade to its end.
    m_state = kSteady;
  }
  if (!m_enabled)
    m_step = -m_step;
}

void CFilterBypassManagerBase::Reset()
{
  m_state = kSteady;
  m_gain = m_enabled ? 1.0f : 0.0f;
}

void CFilterBypassManagerBase::SetBypass(bool bypass)
{
  const bool target = !bypass;
  if (target == m_enabled)
    return;
  m_step = -m_step;
  m_enabled = target;
  // No rate or fade time: the switch is instant.
  if (m_step == 0.0f || std::isnan(m_step))
    return;
  // During a fade only the direction changes; the fade carries on from the current gain.
  if (m_state != kSteady)
    return;
  // On, the filter fills up from silence before it is heard; off, it leaves the output before its
  // input drops.
  if (target) {
    m_state = kInputRamp;
    m_gain = 0.0f;
    m_step = std::fabs(m_step);
  } else {
    m_state = kOutputCrossFade;
    m_gain = 1.0f;
    m_step = -std::fabs(m_step);
  }
}

void CFilterBypassManagerBase::SizePrivateStreams(std::int32_t channels, std::int32_t samples)
{
  CDynamicAudioStreams& streams = *m_streams;
  streams.GetStorage().SetSize(channels, false);
  for (std::int32_t c = 0; c < channels; ++c)
    streams.GetStorage()[c].SetSize(samples, false);
}

void CFilterBypassManagerBase::ProcessSwitching(IFilter& filter, CProcessingBlock const& block)
{
  const std::int32_t n = block.sampleCount;
  IProcessInfo const& info = filter.GetProcessInfo();
  const std::int32_t in = GetInputChannelCount(info);
  const std::int32_t out = GetOutputChannelCount(info);
  CProcessingBlock inner = block;

  switch (m_state) {
  case kSteady:
    // Bypassed: the input passes unchanged while the filter runs on silence.
    SizePrivateStreams(out, n);
    // The filter's output stays in the private buffers and is dropped, so a tail dies away
    // unheard.
    inner.inputs = nullptr;
    inner.outputs = m_streams;
    filter.ProcessSilent(inner);
    if (block.inputs != nullptr && block.outputs != nullptr)
      CopyStreams(*block.inputs, *block.outputs, n);
    break;

  case kOutputCrossFade:
  {
    SizePrivateStreams(out, n);
    inner.outputs = m_streams;
    filter.Process(inner);
    bool running = false;
    if (block.inputs != nullptr && block.outputs != nullptr)
      running = CrossFadeStreams(*block.inputs, *m_streams, *block.outputs, n, m_gain, m_step);
    if (!running) {
      // Falling, the output is now all dry and the input can ramp down from 1; rising, the filter
      // is fully heard and the switch is done.
      if (m_step < 0.0f) {
        m_state = kInputRamp;
        m_gain = 1.0f;
      } else {
        m_state = kSteady;
      }
    }
    break;
  }

  case kInputRamp:
  {
    // The ramped input and the filter's in-place output share these buffers: 1 input and 2 outputs
    // need 2 channels.
    SizePrivateStreams(std::max(in, out), n);
    bool running = false;
    if (block.inputs != nullptr) {
      const CEmptyStreams silence(in, n);
      running = CrossFadeStreams(silence, *block.inputs, *m_streams, n, m_gain, m_step);
    }
    inner.inputs = m_streams;
    inner.outputs = m_streams;
    filter.Process(inner);
    if (!running) {
      if (m_step < 0.0f) {
        m_state = kSteady;
      } else {
        m_state = kOutputCrossFade;
        m_gain = 0.0f;
      }
    }
    // The filter is not heard in this stage, whichever way the ramp runs.
    if (block.inputs != nullptr && block.outputs != nullptr)
      CopyStreams(*block.inputs, *block.outputs, n);
    break;
  }

  default: break;
  }
}

bool CFilterBypassManagerBase::ProcessSilent(IFilter& filter, CProcessingBlock const& block)
{
  const std::int32_t n = block.sampleCount;
  const std::int32_t out = GetOutputChannelCount(filter.GetProcessInfo());
  const CEmptyStreams silence(out, n);
  CProcessingBlock inner = block;
  bool result = false;

  if (m_state == kOutputCrossFade) {
    SizePrivateStreams(out, n);
    inner.outputs = m_streams;
    result = filter.ProcessSilent(inner);
    bool running = false;
    if (block.outputs != nullptr)
      running = CrossFadeStreams(silence, *m_streams, *block.outputs, n, m_gain, m_step);
    // The input stage is skipped: the input is silent anyway.
    if (!running)
      m_state = kSteady;
  } else if (m_enabled) {
    // The input ramp does not advance while the input is silent.
    result = filter.ProcessSilent(block);
  } else {
    // Bypassed, the filter still runs and its result is returned, but the output gets only
    // silence.
    SizePrivateStreams(out, n);
    inner.outputs = m_streams;
    result = filter.ProcessSilent(inner);
    if (block.outputs != nullptr)
      CopyStreams(silence, *block.outputs, n);
  }
  return result;
}

}  // namespace DSP
}  // namespace Audio
}  // namespace Orchid
