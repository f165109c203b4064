// The multiband stereo mixer: a chain of the multiband core over mixer channels, a master
// channel and a spectrum analyser of the result.
#pragma once

#include "Orchid/Audio/DSP/AggregateFilter.h"
#include "Orchid/Audio/DSP/Filters/SpectrumAnalyzer.h"
#include "PluginsFilters/SorrelMixerCore.h"
#include "PluginsFilters/StereoMixerChannel.h"

namespace PluginsFilters {

// Parameters: the core's (band count, then per band bypass, mute, solo, the channel's four,
// split frequency and order), the master's "Gain", "Spread" (narrowing only, -100..0 %) and
// "Reset Max", then "Analysis". Outputs: the bands' meters, then the master's; curves: the
// core's, then the analyser's left and right spectra.
class CStereoSorrelMixer : public Orchid::Audio::DSP::CFilterChain
{
public:
  static constexpr std::int32_t kDefaultBands = 4;
  static constexpr std::int32_t kDefaultMaxOrder = 8;

  CStereoSorrelMixer(std::int32_t maxBands = kDefaultBands, std::int32_t maxOrder = kDefaultMaxOrder);
  // Copies the core and the analyser; the master starts in its default state.
  CStereoSorrelMixer(CStereoSorrelMixer const& other);
  CStereoSorrelMixer& operator=(CStereoSorrelMixer const&) = delete;

  IFilter* Clone() const override { return new CStereoSorrelMixer(*this); }
  // The longest tail of the items: they run side by side in time.
  std::int32_t GetTailLength() const override;

  TSorrelMixerCore<CStereoMixerChannel>& GetCore() { return m_core; }
  CStereoMixerChannel& GetMaster() { return m_master; }
  Orchid::Audio::DSP::Filters::CSpectrumAnalyzer& GetAnalyzer() { return m_analyzer; }

private:
  void Compose();

  TSorrelMixerCore<CStereoMixerChannel> m_core;
  CStereoMixerChannel m_master;
  Orchid::Audio::DSP::Filters::CSpectrumAnalyzer m_analyzer;
};

}  // namespace PluginsFilters
