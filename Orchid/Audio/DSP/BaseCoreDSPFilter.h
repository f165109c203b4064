// Common base of the concrete filters: sample rate, tail and latency, the ten description
// collections, the silent path with its tail counter, setup and defaults, turned into hooks.
#pragma once

#include "Orchid/Audio/DSP/DescriptionCollections.h"
#include "Orchid/Audio/DSP/Filter.h"
#include "Orchid/Audio/DSP/FilterPropertiesVariations.h"
#include "Orchid/Audio/DSP/LegacyPresets.h"

#include <cstdint>

namespace Orchid {
namespace Audio {
namespace DSP {

// Derived filters fill the description collections, tail and latency, and override the protected
// hooks; the public calls decide when each hook runs. All hooks have empty defaults, so a filter
// overrides just the ones it needs.
class CBaseCoreDSPFilter : public virtual IFilter
{
public:
  void SetupProcessing(double sampleRate, CProcessingSetup const& setup) override;
  void ReleaseProcessing() override {}
  IConstVector<IConstParamInfo> const& GetInputParamsInfo() const override { return m_inputParams; }
  IConstVector<IConstStringInfo> const& GetInputStringsInfo() const override { return m_inputStrings; }
  IConstVector<IConstCurveInfo> const& GetInputCurvesInfo() const override { return m_inputCurves; }
  IConstVector<IConstSurfaceInfo> const& GetInputSurfacesInfo() const override { return m_inputSurfaces; }
  IConstVector<IConstCustomPropertyInfo> const& GetInputCustomPropertiesInfo() const override
  {
    return m_inputCustomProperties;
  }
  void SetFilterProperties(IConstFilterProperties const& properties) override;
  // With the default of 0, the first silent block is already cleared without rendering.
  std::int32_t GetTailLength() const override { return m_tailLength; }
  std::int32_t GetLatency() const override { return m_latency; }
  void Process(CProcessingBlock const& block) override;
  // Returns true when the block was rendered through the hooks, and false when the outputs were
  // cleared or there were none to fill.
  bool ProcessSilent(CProcessingBlock const& block) override;
  // Clears the derived state only; the silent count stays, so a filter already past its tail goes
  // on skipping silent blocks.
  void Reset() override { ResetState(); }
  IOutputDataSync* GetOutputDataSync() override { return nullptr; }
  // Recomputes the output parameters through two hooks, preparation before computation.
  void UpdateOutputParams() override;
  void UpdateOutputObjects() override {}
  IConstVector<IConstParamInfo> const& GetOutputParamsInfo() const override { return m_outputParams; }
  // The base returns an empty vector, so a filter that describes output parameters must override
  // this to supply their values.
  IConstValueVector<double> const& GetOutputParamsValues() const override;
  IConstVector<IConstStringInfo> const& GetOutputStringsInfo() const override { return m_outputStrings; }
  IConstValueVector<char const*> const& GetOutputStringsValues() const override;
  IVector<IDirty>& GetOutputStringsDirty() override;
  IConstVector<IConstCurveInfo> const& GetOutputCurvesInfo() const override { return m_outputCurves; }
  IConstValueVector<IFunction const&> const& GetOutputCurves() const override;
  IVector<IDirty>& GetOutputCurvesDirty() override;
  IConstVector<IConstSurfaceInfo> const& GetOutputSurfacesInfo() const override { return m_outputSurfaces; }
  IConstValueVector<IBinaryFunction const&> const& GetOutputSurfaces() const override;
  IVector<IDirty>& GetOutputSurfacesDirty() override;
  IConstVector<IConstCustomPropertyInfo> const& GetOutputCustomPropertiesInfo() const override
  {
    return m_outputCustomProperties;
  }
  IConstValueVector<IDynamicPropertyValue const&> const& GetOutputCustomPropertiesValues() const override;
  IVector<IDirty>& GetOutputCustomPropertiesDirty() override;
  ILegacyPresets const& GetLegacyPresets() const override { return CLegacyPresets::GetEmpty(); }

  double GetSampleRate() const { return m_sampleRate; }
  // Hands a complete set of parameter values to the filter, as a change of all of them would.
  void ApplyParamsValues(IConstValueVector<double> const& values) { OnParamsChanged(values); }
  // Tells the filter that a block of that many samples was skipped as silent.
  void ApplySilence(std::int32_t sampleCount) { OnSilence(sampleCount); }
  // Counts up to the present run of silence; once it reaches the tail length, rendering stops.
  std::int64_t GetSilentSampleCount() const { return m_silentSamples; }

protected:
  CBaseCoreDSPFilter() = default;
  // Copies settings, descriptions and the silent count, so a copy taken in the middle of a tail
  // goes on from the same point. It is protected, leaving copying to derived classes.
  CBaseCoreDSPFilter(CBaseCoreDSPFilter const& other);
  CBaseCoreDSPFilter& operator=(CBaseCoreDSPFilter const&) = delete;

  // Receives the full set of values, not only the changed ones.
  virtual void OnParamsChanged(IConstValueVector<double> const& values);
  // Called in place of rendering once the tail is over, so that a filter can advance anything that
  // depends on elapsed time, such as a phase.
  virtual void OnSilence(std::int32_t sampleCount);
  virtual void PrepareOutputParams() {}
  virtual void ComputeOutputParams() {}
  // Runs after the sample rate is stored and before defaults are applied and state is reset.
  virtual void OnSetup(CProcessingSetup const& setup);
  // Called by both setup and Reset; it must bring the signal state back to its starting point
  // without relying on a block having been processed.
  virtual void ResetState() {}
  // Sees the whole block, after ProcessStreams; during a tail its inputs are the empty streams.
  virtual void ProcessBlock(CProcessingBlock const& block);
  // Called only with both stream vectors present. The variations may be null, and applying them is
  // left to this hook.
  virtual void ProcessStreams(IConstVector<IAudioStream> const& inputs, IVector<IAudioStream>& outputs,
                              std::int32_t sampleCount, IConstFilterPropertiesVariations const* variations);

  // Makes the next silent blocks render a full tail again, for a filter whose state was excited by
  // something other than input.
  void RestartSilentCount() { m_silentSamples = 0; }
  // A count at or above the tail length makes the next silent block be cleared at once.
  void SetSilentSampleCount(std::int64_t count) { m_silentSamples = count; }

  double m_sampleRate = 0.0;
  std::int32_t m_tailLength = 0;
  std::int32_t m_latency = 0;
  CParamInfos m_inputParams;
  CStringInfos m_inputStrings;
  CCurveInfos m_inputCurves;
  CSurfaceInfos m_inputSurfaces;
  CCustomPropertyInfos m_inputCustomProperties;
  CParamInfos m_outputParams;
  CStringInfos m_outputStrings;
  CCurveInfos m_outputCurves;
  CSurfaceInfos m_outputSurfaces;
  CCustomPropertyInfos m_outputCustomProperties;

private:
  // Set to zero by Process and SetupProcessing, and kept from overflowing during long silence.
  std::int64_t m_silentSamples = 0;
};

}  // namespace DSP
}  // namespace Audio
}  // namespace Orchid
