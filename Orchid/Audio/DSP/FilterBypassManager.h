// Click-free switching of a filter between active and bypassed: an input ramp and an output
// cross-fade of one fade time each, with the bypassed filter running its silent path.
#pragma once

#include "Orchid/Audio/DSP/Filter.h"
#include "Orchid/Core/Holder.h"

#include <cstdint>

namespace Orchid {
namespace Audio {
namespace DSP {

using CDynamicAudioStreams = TDynamicCollection<CDynamicAudioStream, IAudioStream, IVector<IAudioStream>>;

class CFilterBypassManagerBase
{
public:
  enum EState : std::int32_t
  {
    kInputRamp = 0,
    kOutputCrossFade = 1,
    kSteady = 2
  };

  explicit CFilterBypassManagerBase(CDynamicAudioStreams* streams) : m_streams(streams) {}
  virtual ~CFilterBypassManagerBase() = default;

  // Steady at the end of the current direction; the step is kept.
  void SetSampleRate(double sampleRate);
  // Per-sample step for a fade of that length; 0 (and steady) without a usable rate or time.
  void SetFadeTime(double milliseconds);
  void Reset();
  void SetBypass(bool bypass);
  // Sizes the private buffers for blocks of up to `maxSamples`, so that fades allocate nothing.
  void PrepareStreams(std::int32_t channels, std::int32_t maxSamples) { SizePrivateStreams(channels, maxSamples); }

  void Process(IFilter& filter, CProcessingBlock const& block)
  {
    // The steady, enabled state runs the filter on the block itself: nothing else is needed.
    if (m_state == kSteady && m_enabled)
      filter.Process(block);
    else
      ProcessSwitching(filter, block);
  }
  bool ProcessSilent(IFilter& filter, CProcessingBlock const& block);

  std::int32_t GetState() const { return m_state; }
  float GetGain() const { return m_gain; }
  float GetStep() const { return m_step; }
  bool IsEnabled() const { return m_enabled; }
  double GetSampleRate() const { return m_sampleRate; }

protected:
  CFilterBypassManagerBase(CFilterBypassManagerBase const& other, CDynamicAudioStreams* streams);

private:
  // Process in the other states: bypassed, or fading between the two.
  void ProcessSwitching(IFilter& filter, CProcessingBlock const& block);
  void SizePrivateStreams(std::int32_t channels, std::int32_t samples);

  CDynamicAudioStreams* m_streams;
  double m_sampleRate = 0.0;
  std::int32_t m_state = kSteady;
  float m_gain = 0.0f;
  float m_step = 0.0f;
  bool m_enabled = true;
};

// The held collection is built before the manager base that refers to it.
class CFilterBypassManager : public Core::THolder<CDynamicAudioStreams>, public CFilterBypassManagerBase
{
public:
  CFilterBypassManager() : CFilterBypassManagerBase(&GetHeld()) {}
  // Copies the state; the copy gets private buffers of its own.
  CFilterBypassManager(CFilterBypassManager const& other)
      : Core::THolder<CDynamicAudioStreams>(), CFilterBypassManagerBase(other, &GetHeld())
  {
  }
  CFilterBypassManager& operator=(CFilterBypassManager const&) = delete;
};

}  // namespace DSP
}  // namespace Audio
}  // namespace Orchid
