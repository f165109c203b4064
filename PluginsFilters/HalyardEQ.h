// The one-channel three-band equaliser: pre-gain, mid peak, low shelf and high shelf in series,
// with six response curves.
#pragma once

#include "Orchid/Audio/DSP/BaseCoreDSPFilter.h"
#include "Orchid/Audio/DSP/Filters/BandFilters.h"
#include "Orchid/Audio/DSP/Filters/EqualiserChain.h"
#include "Orchid/Audio/DSP/Filters/Gain.h"
#include "Orchid/Math/FunctionsComposition.h"
#include "Orchid/Math/FunctionsLibrary.h"
#include "Orchid/Math/FunctionsOperation.h"

namespace PluginsFilters {

class CHalyardEQ final : public Orchid::Audio::DSP::CBaseCoreDSPFilter
{
public:
  using CProcessingSetup = Orchid::Audio::DSP::CProcessingSetup;

  CHalyardEQ();
  // The copy keeps its source's values, coefficients and history; its curves are its own.
  CHalyardEQ(CHalyardEQ const& other);
  CHalyardEQ& operator=(CHalyardEQ const&) = delete;

  Orchid::Audio::DSP::IFilter* Clone() const override { return new CHalyardEQ(*this); }
  Orchid::Audio::DSP::IConstFilterProductInfo const& GetProductInfo() const override;
  void SetupProcessing(double sampleRate, CProcessingSetup const& setup) override;
  Orchid::Audio::DSP::IProcessInfo const& GetProcessInfo() const override;
  void UpdateOutputObjects() override;
  Orchid::Containers::IConstValueVector<Orchid::Math::IFunction const&> const& GetOutputCurves() const override
  {
    return m_curveFunctions;
  }
  Orchid::Containers::IVector<Orchid::Core::IDirty>& GetOutputCurvesDirty() override { return m_outputCurvesDirty; }

  // With static parameters the stages run sample-interleaved straight from the block's streams.
  void Process(Orchid::Audio::DSP::CProcessingBlock const& block) override;

  // The static-parameter chain of this equaliser's stages, for the sample-interleaved road.
  Orchid::Audio::DSP::Filters::CEqualiserChain GetChain() { return Chain(); }
  // The same kept in the equaliser, so that a block does not write it out for the kernels to
  // read back.
  Orchid::Audio::DSP::Filters::CEqualiserChain const& Chain()
  {
    m_chain.gain = m_preGain.GetFactor();
    return m_chain;
  }
  // Runs two equalisers with static parameters over one stream each, side by side; the result
  // is bit-identical to running each one's stages in turn.
  static void ProcessPair(CHalyardEQ& first, Orchid::Audio::DSP::IAudioStream const& firstInput,
                          Orchid::Audio::DSP::IAudioStream& firstOutput, CHalyardEQ& second,
                          Orchid::Audio::DSP::IAudioStream const& secondInput,
                          Orchid::Audio::DSP::IAudioStream& secondOutput, std::int32_t sampleCount,
                          Orchid::Audio::DSP::Filters::CPairBlend const* blend = nullptr);

  // The ramped road in steps, so that a pair of equalisers can run side by side: BeginRamp
  // builds the stages' ramps from a block's variations, PlanRamp plans samples first to
  // first + count - 1 (count at most Filters::kRampChunk) of one equaliser, PlanRampPair of two
  // side by side in the two lanes of one plan, the samples run through Filters::RunRampedChain
  // (or RunRampedChainPair) on GetRampedChain, and EndRamp ends the block.
  struct CRampOrders
  {
    std::int32_t gain = 0;
    std::int32_t mid = 0;
    std::int32_t low = 0;
    std::int32_t high = 0;
  };
  // A block's ramp of the stages as the planning advances it, from BeginRamp to EndRamp (where the
  // stages take it back): the rows of the bands' columns, those that add (omega and h of the peak,
  // omega of each shelf), then those that multiply (A of the peak, g of each shelf), and the
  // gain's factors, each past its stage's orders an increment that changes nothing; each band's
  // omega range; the orders followed, the most of any stage's.
  struct CRampLane
  {
    static constexpr int kAddColumns = 4;
    static constexpr int kMultiplyColumns = 3;
    double add[3][kAddColumns] = {};
    double multiply[3][kMultiplyColumns] = {};
    Orchid::Audio::DSP::Filters::TBandOmegaRange<double> ranges[3] = {};
    float gain[4] = {};
    std::int32_t orders = 0;
  };
  CRampOrders BeginRamp(Orchid::Audio::DSP::IConstFilterPropertiesVariations const& variations,
                        std::int32_t sampleCount);
  void PlanRamp(CRampOrders const& orders, std::int32_t first, std::int32_t count,
                Orchid::Audio::DSP::Filters::CRampPlan& plan);
  static void PlanRampPair(CHalyardEQ& firstEqualiser, CRampOrders const& firstOrders, CHalyardEQ& secondEqualiser,
                           CRampOrders const& secondOrders, std::int32_t first, std::int32_t count,
                           Orchid::Audio::DSP::Filters::CRampPlan& plan);
  Orchid::Audio::DSP::Filters::CRampedChain GetRampedChain();
  void EndRamp(CRampOrders const& orders, std::int32_t sampleCount);
  // Scratch for the plan of a ramped block, kept here rather than on the audio thread's stack.
  Orchid::Audio::DSP::Filters::CRampPlan& GetRampPlan() { return m_rampPlan; }

  // Filters::RestartNonFiniteHistories of the chain, with which the ramped road ends a block
  // whose last output is not finite (the static road's kernels do the same).
  void RestartNonFiniteSections()
  {
    const double newest = m_highShelf.GetHistory(0).y1;
    if (newest - newest == 0.0)
      return;
    Orchid::Audio::DSP::Filters::RestartNonFiniteHistories(GetChain());
  }

  // As a processed block does.
  static void RestartSilentCounts(CHalyardEQ& first, CHalyardEQ& second)
  {
    first.RestartSilentCount();
    second.RestartSilentCount();
  }

  Orchid::Audio::DSP::Filters::CGain const& GetPreGain() const { return m_preGain; }
  Orchid::Audio::DSP::Filters::CLowShelfFilter const& GetLowShelf() const { return m_lowShelf; }
  Orchid::Audio::DSP::Filters::CPeakFilter const& GetMidPeak() const { return m_midPeak; }
  Orchid::Audio::DSP::Filters::CHighShelfFilter const& GetHighShelf() const { return m_highShelf; }

protected:
  void OnParamsChanged(Orchid::Containers::IConstValueVector<double> const& values) override;
  void OnSilence(std::int32_t sampleCount) override;
  void ComputeOutputParams() override;
  void ProcessStreams(Orchid::Containers::IConstVector<Orchid::Audio::DSP::IAudioStream> const& inputs,
                      Orchid::Containers::IVector<Orchid::Audio::DSP::IAudioStream>& outputs, std::int32_t sampleCount,
                      Orchid::Audio::DSP::IConstFilterPropertiesVariations const* variations) override;
  // The road of a block whose parameters move, apart from the static one for the sake of its
  // fixed cost.
  void ProcessRampedStreams(Orchid::Containers::IConstVector<Orchid::Audio::DSP::IAudioStream> const& inputs,
                            Orchid::Containers::IVector<Orchid::Audio::DSP::IAudioStream>& outputs,
                            std::int32_t sampleCount,
                            Orchid::Audio::DSP::IConstFilterPropertiesVariations const& variations);

private:
  enum EStage
  {
    kPreGainStage,
    kMidStage,
    kLowStage,
    kHighStage
  };

  void WireCurves();
  void WireOperands();
  // The stage's share of the six equaliser values, band frequencies limited to the rate.
  void MapValues(EStage stage, Orchid::Containers::IConstValueVector<double> const& values,
                 Orchid::Audio::DSP::CDynamicParamsValues& target) const;
  void MapFlags(EStage stage, Orchid::Containers::IConstVector<Orchid::Core::IDirty> const& flags,
                Orchid::Audio::DSP::CTempFilterProperties& target) const;
  Orchid::Audio::DSP::IConstFilterPropertiesVariations const*
  BuildStageVariations(EStage stage, Orchid::Audio::DSP::IConstFilterPropertiesVariations const& block,
                       std::int32_t sampleCount);
  // One lane of a plan: the gain factors, the band values and slot 0 (the coefficients in use, or
  // those the chunk before ends with in `previous`, of `previousCount` samples, when it has not
  // run yet); then, once the coefficients are planned, the samples that keep theirs.
  void PlanRampLane(CRampOrders const& orders, std::int32_t count, std::int32_t lane, std::int32_t lanes,
                    Orchid::Audio::DSP::Filters::CRampPlan& plan,
                    Orchid::Audio::DSP::Filters::CRampPlan const* previous = nullptr, std::int32_t previousCount = 0);
  // The gain factors and band values of one or two equalisers, equaliser l in lane lane + l of
  // `lanes`, every stage of every lane advanced in one loop with the arithmetic of its own
  // PlanRamp or PlanRampValues.
  static void PlanRampValues(CHalyardEQ* const* equalisers, std::int32_t equaliserCount, std::int32_t lane,
                             std::int32_t lanes, std::int32_t count, Orchid::Audio::DSP::Filters::CRampPlan& plan);
  void LoadRampLane(CRampOrders const& orders);
  void StoreRampLane(CRampOrders const& orders);
  // The rest of PlanRampLane: slot 0 and the moving sections.
  void StartRampLane(CRampOrders const& orders, std::int32_t lane, std::int32_t lanes,
                     Orchid::Audio::DSP::Filters::CRampPlan& plan,
                     Orchid::Audio::DSP::Filters::CRampPlan const* previous, std::int32_t previousCount);
  void HoldRampLane(CRampOrders const& orders, std::int32_t first, std::int32_t count, std::int32_t lane,
                    std::int32_t lanes, Orchid::Audio::DSP::Filters::CRampPlan& plan) const;

  void BindChain();

  Orchid::Audio::DSP::Filters::CGain m_preGain;
  Orchid::Audio::DSP::Filters::CLowShelfFilter m_lowShelf;
  Orchid::Audio::DSP::Filters::CPeakFilter m_midPeak;
  Orchid::Audio::DSP::Filters::CHighShelfFilter m_highShelf;
  // One per stage: the interleaved ramp road reads each stage's start and end values at both
  // ends of the block.
  Orchid::Audio::DSP::CTempFilterPropertiesVariations m_stageVariations[4];
  // The stages' ramps of the block that runs.
  Orchid::Audio::DSP::IConstFilterPropertiesVariations const* m_stageRamps[4] = {};
  Orchid::Containers::TPointersValueVector<Orchid::Math::IFunction const> m_curveFunctions;
  Orchid::Math::TFunctionsOperation<&Orchid::Math::FunctionsLibrary::Product> m_totalGain;
  Orchid::Math::CFunctionsComposition m_totalGaindB;
  Orchid::Math::TFunctionsOperation<&Orchid::Math::FunctionsLibrary::Sum> m_totalPhase;
  Orchid::Audio::DSP::CDirtyFlags m_outputCurvesDirty;
  bool m_paramsChanged = false;
  // Scratch for OnParamsChanged, sized for the stage with most parameters at construction.
  Orchid::Audio::DSP::CDynamicParamsValues m_mapped;
  // The plan of the chunk that runs.
  Orchid::Audio::DSP::Filters::CRampPlan m_rampPlan;
  CRampLane m_rampLane;
  // The stages' coefficients and histories (BindChain); the gain as each block takes it.
  Orchid::Audio::DSP::Filters::CEqualiserChain m_chain;
};

}  // namespace PluginsFilters
