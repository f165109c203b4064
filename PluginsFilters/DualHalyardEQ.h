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

protected:
  // With static parameters both equalisers run side by side.
  void ProcessInner(Orchid::Audio::DSP::CProcessingBlock const& inner) override;
};

}  // namespace PluginsFilters
