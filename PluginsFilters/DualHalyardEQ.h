// The two-channel equaliser: two one-channel equalisers on left/right or mid/side.
#pragma once

#include "Orchid/Audio/DSP/MidSideFromStereoFilter.h"
#include "Orchid/Audio/DSP/StereoFromMonoFilter.h"
#include "PluginsFilters/HalyardEQ.h"

namespace PluginsFilters {

class CDualHalyardEQ
  : public Orchid::Audio::DSP::TMSLRFromStereoFilter<Orchid::Audio::DSP::TFullStereoFromMonoFilter<CHalyardEQ>>
{
  using Base = Orchid::Audio::DSP::TMSLRFromStereoFilter<Orchid::Audio::DSP::TFullStereoFromMonoFilter<CHalyardEQ>>;

public:
  CDualHalyardEQ() = default;
  CDualHalyardEQ(CDualHalyardEQ const& other) : IFilter(), Base(other) {}

  Orchid::Audio::DSP::IFilter* Clone() const override { return new CDualHalyardEQ(*this); }
  Orchid::Audio::DSP::IConstFilterProductInfo const& GetProductInfo() const override;

  // With static parameters the conversions and both equalisers run in one pass, side by side,
  // with the same arithmetic as the separate passes.
  void Process(Orchid::Audio::DSP::CProcessingBlock const& block) override;
};

}  // namespace PluginsFilters
