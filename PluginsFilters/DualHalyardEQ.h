// The two-channel equaliser: two one-channel equalisers on left/right or mid/side.
#pragma once

#include "Orchid/Audio/DSP/MidSideFromStereoFilter.h"
#include "Orchid/Audio/DSP/StereoFromMonoFilter.h"
#include "PluginsFilters/HalyardEQ.h"

#include <limits>

namespace PluginsFilters {

class CDualHalyardEQ
    : public Orchid::Audio::DSP::TMSLRFromStereoFilter<Orchid::Audio::DSP::TFullStereoFromMonoFilter<CHalyardEQ>>
{
  using Base = Orchid::Audio::DSP::TMSLRFromStereoFilter<Orchid::Audio::DSP::TFullStereoFromMonoFilter<CHalyardEQ>>;

public:
  CDualHalyardEQ() = default;
  // The copy takes the source's live state, packed or not.
  CDualHalyardEQ(CDualHalyardEQ const& other)
      : IFilter(), Base(other), m_packed(other.m_packed), m_packedValid(other.m_packedValid)
  {
  }

  Orchid::Audio::DSP::IFilter* Clone() const override { return new CDualHalyardEQ(*this); }
  Orchid::Audio::DSP::IConstFilterProductInfo const& GetProductInfo() const override;
  void SetupProcessing(double sampleRate, Orchid::Audio::DSP::CProcessingSetup const& setup) override;
  void ReleaseProcessing() override;
  void SetFilterProperties(Orchid::Audio::DSP::IConstFilterProperties const& properties) override;
  bool ProcessSilent(Orchid::Audio::DSP::CProcessingBlock const& block) override;
  void Reset() override;
  // Hands the state of a packed pair back to the equalisers; every road but the static one
  // starts with it.
  void UnpackState();

  // With static parameters the conversions and both equalisers run in one pass, side by side,
  // with the same arithmetic as the separate passes.
  void Process(Orchid::Audio::DSP::CProcessingBlock const& block) override;

private:
  // The packed pair and the blend as a static block takes them.
  void PrepareStatic();
  // A static block: both equalisers and the blend in one pass, on the packed pair; a block of
  // one frame with its samples handed over in registers.
  void ProcessStaticFrame(float const* first, float const* second, float* firstOutput, float* secondOutput);
  void ProcessStatic(Orchid::Audio::DSP::Filters::CStridedSamples const& first,
                     Orchid::Audio::DSP::Filters::CStridedSamples const& second, std::int32_t sampleCount);
  // A block of any other kind of streams, or with moving parameters.
  void ProcessThroughInterfaces(Orchid::Audio::DSP::CProcessingBlock const& block);
  // A ramped block: both equalisers side by side, their sections in the lanes of SSE2 registers.
  void ProcessRamped(Orchid::Audio::DSP::CProcessingBlock const& block);

  // Each equaliser's window on the block's variations.
  Orchid::Audio::DSP::CFilterPropertiesVariationsAdapter m_channelRamps[2];
  // Both equalisers' sections between static blocks, so that small blocks do not gather and
  // scatter them on every call.
  Orchid::Audio::DSP::Filters::CPackedChainPair m_packed;
  bool m_packedValid = false;
  // The static road's blend and the mode coefficient it was worked out from (none at first).
  Orchid::Audio::DSP::Filters::CPreparedPairBlend m_blend;
  double m_blendMode = std::numeric_limits<double>::quiet_NaN();
};

}  // namespace PluginsFilters
