// Two instances of a one-channel filter as one two-channel filter: channel 0 runs the first,
// channel 1 the second. Outputs are published channel by channel, first channel first.
#pragma once

#include "Orchid/Audio/DSP/FilterPropertiesVariations.h"
#include "Orchid/Audio/DSP/MonoToStereoInfo.h"
#include "Orchid/Audio/DSP/OutputDataSync.h"
#include "Orchid/Audio/DSP/ParamsValues.h"
#include "Orchid/Audio/DSP/ProcessInfo.h"

#include <algorithm>

namespace Orchid {
namespace Audio {
namespace DSP {

// Every input is shared by both channel filters.
template <class F>
class TStereoFromMonoFilter : public virtual IFilter
{
public:
  // Takes the descriptions from the first filter alone, since both are of type F and newly built.
  // An inner filter with one input and one output gives channel counts of 2 and 2; one without
  // inputs gives 0 and 2. The initialisers rely on the declaration order of the members: the
  // filters come first, and the counts stand before m_processInfo, which is built from them.
  TStereoFromMonoFilter()
      : m_outputParamsInfo(m_first.GetOutputParamsInfo()), m_outputStringsInfo(m_first.GetOutputStringsInfo()),
        m_outputCurvesInfo(m_first.GetOutputCurvesInfo()), m_outputSurfacesInfo(m_first.GetOutputSurfacesInfo()),
        m_outputCustomPropertiesInfo(m_first.GetOutputCustomPropertiesInfo()),
        m_inputCount(2 * GetInputChannelCount(m_first.GetProcessInfo())),
        m_outputCount(2 * GetOutputChannelCount(m_first.GetProcessInfo())), m_processInfo(m_inputCount, m_outputCount),
        m_sync(&m_first, &m_second)
  {
    NameChannels();
    BindViews();
  }

  // Copies both filters, then builds the output descriptions, m_sync and the views against these
  // copies; taking over the other object's views would leave them pointing into its filters. The
  // process info is copied as it stands, so NameChannels is not called again.
  TStereoFromMonoFilter(TStereoFromMonoFilter const& other)
      : IFilter(), m_first(other.m_first), m_second(other.m_second), m_outputParamsInfo(m_first.GetOutputParamsInfo()),
        m_outputStringsInfo(m_first.GetOutputStringsInfo()), m_outputCurvesInfo(m_first.GetOutputCurvesInfo()),
        m_outputSurfacesInfo(m_first.GetOutputSurfacesInfo()),
        m_outputCustomPropertiesInfo(m_first.GetOutputCustomPropertiesInfo()), m_inputCount(other.m_inputCount),
        m_outputCount(other.m_outputCount), m_processInfo(other.m_processInfo), m_sync(&m_first, &m_second)
  {
    BindViews();
  }

  // Memberwise assignment would copy the pointers in m_paramsValues and m_sync, which must stay on
  // this object's own filters.
  TStereoFromMonoFilter& operator=(TStereoFromMonoFilter const&) = delete;

  IFilter* Clone() const override { return new TStereoFromMonoFilter(*this); }
  IConstFilterProductInfo const& GetProductInfo() const override { return m_first.GetProductInfo(); }
  void SetupProcessing(double sampleRate, CProcessingSetup const& setup) override
  {
    m_first.SetupProcessing(sampleRate, setup);
    m_second.SetupProcessing(sampleRate, setup);
  }
  void ReleaseProcessing() override
  {
    m_first.ReleaseProcessing();
    m_second.ReleaseProcessing();
  }
  IConstVector<IConstParamInfo> const& GetInputParamsInfo() const override { return m_first.GetInputParamsInfo(); }
  IConstVector<IConstStringInfo> const& GetInputStringsInfo() const override { return m_first.GetInputStringsInfo(); }
  IConstVector<IConstCurveInfo> const& GetInputCurvesInfo() const override { return m_first.GetInputCurvesInfo(); }
  IConstVector<IConstSurfaceInfo> const& GetInputSurfacesInfo() const override
  {
    return m_first.GetInputSurfacesInfo();
  }
  IConstVector<IConstCustomPropertyInfo> const& GetInputCustomPropertiesInfo() const override
  {
    return m_first.GetInputCustomPropertiesInfo();
  }
  // Both filters get the same object, so one set of input values drives the two channels.
  void SetFilterProperties(IConstFilterProperties const& properties) override
  {
    m_first.SetFilterProperties(properties);
    m_second.SetFilterProperties(properties);
  }
  IProcessInfo const& GetProcessInfo() const override { return m_processInfo; }
  // The longer of the two counts for the pair: tails of 0 and 4800 report 4800.
  std::int32_t GetTailLength() const override { return std::max(m_first.GetTailLength(), m_second.GetTailLength()); }
  std::int32_t GetLatency() const override { return std::max(m_first.GetLatency(), m_second.GetLatency()); }
  void Process(CProcessingBlock const& block) override
  {
    ProcessChannel(m_first, block, 0, block.variations, false);
    ProcessChannel(m_second, block, 1, block.variations, false);
  }
  bool ProcessSilent(CProcessingBlock const& block) override
  {
    // Both results are stored before they are combined; writing the calls straight into the ||
    // would skip the second channel whenever the first returned true.
    const bool first = ProcessChannel(m_first, block, 0, block.variations, true);
    const bool second = ProcessChannel(m_second, block, 1, block.variations, true);
    return first || second;
  }
  void Reset() override
  {
    m_first.Reset();
    m_second.Reset();
  }
  IOutputDataSync* GetOutputDataSync() override { return m_sync.GetSync(); }
  void UpdateOutputParams() override
  {
    m_first.UpdateOutputParams();
    m_second.UpdateOutputParams();
  }
  void UpdateOutputObjects() override
  {
    m_first.UpdateOutputObjects();
    m_second.UpdateOutputObjects();
    // A channel filter may replace its vectors while updating.
    m_paramsValues.SetSources(&m_first.GetOutputParamsValues(), &m_second.GetOutputParamsValues());
    m_curves.SetSources(&m_first.GetOutputCurves(), &m_second.GetOutputCurves());
    m_surfaces.SetSources(&m_first.GetOutputSurfaces(), &m_second.GetOutputSurfaces());
    m_customValues.SetSources(&m_first.GetOutputCustomPropertiesValues(), &m_second.GetOutputCustomPropertiesValues());
  }
  IConstVector<IConstParamInfo> const& GetOutputParamsInfo() const override { return m_outputParamsInfo; }
  IConstValueVector<double> const& GetOutputParamsValues() const override { return m_paramsValues; }
  IConstVector<IConstStringInfo> const& GetOutputStringsInfo() const override { return m_outputStringsInfo; }
  IConstValueVector<char const*> const& GetOutputStringsValues() const override { return m_strings; }
  IVector<IDirty>& GetOutputStringsDirty() override { return m_stringsDirty; }
  IConstVector<IConstCurveInfo> const& GetOutputCurvesInfo() const override { return m_outputCurvesInfo; }
  IConstValueVector<IFunction const&> const& GetOutputCurves() const override { return m_curves; }
  IVector<IDirty>& GetOutputCurvesDirty() override { return m_curvesDirty; }
  IConstVector<IConstSurfaceInfo> const& GetOutputSurfacesInfo() const override { return m_outputSurfacesInfo; }
  IConstValueVector<IBinaryFunction const&> const& GetOutputSurfaces() const override { return m_surfaces; }
  IVector<IDirty>& GetOutputSurfacesDirty() override { return m_surfacesDirty; }
  IConstVector<IConstCustomPropertyInfo> const& GetOutputCustomPropertiesInfo() const override
  {
    return m_outputCustomPropertiesInfo;
  }
  IConstValueVector<IDynamicPropertyValue const&> const& GetOutputCustomPropertiesValues() const override
  {
    return m_customValues;
  }
  IVector<IDirty>& GetOutputCustomPropertiesDirty() override { return m_customDirty; }
  ILegacyPresets const& GetLegacyPresets() const override { return m_first.GetLegacyPresets(); }

  F& GetFirstFilter() { return m_first; }
  F& GetSecondFilter() { return m_second; }
  F const& GetFirstFilter() const { return m_first; }
  F const& GetSecondFilter() const { return m_second; }

protected:
  // Runs one channel filter on stream `channel` of the block; a silent block passes the
  // inputs on unchanged and splits only the outputs.
  bool ProcessChannel(F& filter, CProcessingBlock const& block, std::int32_t channel,
                      IConstFilterPropertiesVariations const* variations, bool silent)
  {
    // Both streams stay null when the filter has no channels in that direction or the block brings
    // no vector; the wrappers are then built around null.
    IAudioStream* input = nullptr;
    IAudioStream* output = nullptr;
    if (m_inputCount != 0 && block.inputs != nullptr)
      input = const_cast<IAudioStream*>(block.inputs->GetAt(channel));
    if (m_outputCount != 0 && block.outputs != nullptr)
      output = block.outputs->GetAt(channel);
    // These wrappers live on the stack, so the channel filter may use them only during the call.
    CAudioStreamToStreams inputs(input);
    CAudioStreamToStreams outputs(output);
    // Works on a copy, so the caller's block keeps its own streams for the other channel; fields
    // not set here pass through unchanged.
    CProcessingBlock channelBlock = block;
    channelBlock.variations = variations;
    channelBlock.outputs = &outputs;
    // Calling through the interface reaches the overrides even if F declares them non-public.
    IFilter& f = filter;
    if (silent)
      return f.ProcessSilent(channelBlock);
    channelBlock.inputs = &inputs;
    f.Process(channelBlock);
    // The result matters for silent blocks only; both Process methods ignore it.
    return false;
  }

  // Declared ahead of the other members because several of those are initialised from these two;
  // moving the filters down would read them before they are built.
  F m_first;
  F m_second;

private:
  // Gives both channels of a direction the description of the inner filter's first channel, so
  // they carry the same name. It writes into m_processInfo, which must exist by then.
  void NameChannels()
  {
    IProcessInfo const& inner = m_first.GetProcessInfo();
    IVector<IInputInfo>& inputs = m_processInfo.GetInputsInfo();
    IVector<IOutputInfo>& outputs = m_processInfo.GetOutputsInfo();
    // The collection stores CInputInfo objects, so the downcast from the interface is valid.
    for (std::int32_t c = 0; c < inputs.GetCount() && inner.GetInputsInfo().GetCount() > 0; ++c)
      static_cast<CInputInfo&>(*inputs.GetAt(c)) = *inner.GetInputsInfo().GetAt(0);
    for (std::int32_t c = 0; c < outputs.GetCount() && inner.GetOutputsInfo().GetCount() > 0; ++c)
      static_cast<COutputInfo&>(*outputs.GetAt(c)) = *inner.GetOutputsInfo().GetAt(0);
  }

  // Points each view at the matching vectors of the two filters. Addresses are handed over, not
  // values, so both constructors must call this once the filters are built. With three output
  // parameters per filter, index 4 in m_paramsValues lands at index 1 of the second filter, as 4 -
  // 3 = 1.
  void BindViews()
  {
    m_paramsValues.SetSources(&m_first.GetOutputParamsValues(), &m_second.GetOutputParamsValues());
    m_strings.SetSources(&m_first.GetOutputStringsValues(), &m_second.GetOutputStringsValues());
    m_curves.SetSources(&m_first.GetOutputCurves(), &m_second.GetOutputCurves());
    m_surfaces.SetSources(&m_first.GetOutputSurfaces(), &m_second.GetOutputSurfaces());
    m_customValues.SetSources(&m_first.GetOutputCustomPropertiesValues(), &m_second.GetOutputCustomPropertiesValues());
    m_stringsDirty.SetSources(&m_first.GetOutputStringsDirty(), &m_second.GetOutputStringsDirty());
    m_curvesDirty.SetSources(&m_first.GetOutputCurvesDirty(), &m_second.GetOutputCurvesDirty());
    m_surfacesDirty.SetSources(&m_first.GetOutputSurfacesDirty(), &m_second.GetOutputSurfacesDirty());
    m_customDirty.SetSources(&m_first.GetOutputCustomPropertiesDirty(), &m_second.GetOutputCustomPropertiesDirty());
  }

  TMonoToStereoInfo<CParamInfo, IConstParamInfo> m_outputParamsInfo;
  TMonoToStereoInfo<CStringInfo, IConstStringInfo> m_outputStringsInfo;
  TMonoToStereoInfo<CCurveInfo, IConstCurveInfo> m_outputCurvesInfo;
  TMonoToStereoInfo<CSurfaceInfo, IConstSurfaceInfo> m_outputSurfacesInfo;
  TMonoToStereoInfo<CCustomPropertyInfo, IConstCustomPropertyInfo> m_outputCustomPropertiesInfo;
  // The sources are null until BindViews runs, and GetCount and GetAt dereference them without a
  // check, so nothing may read this earlier.
  CConstParamsValuesMux m_paramsValues{nullptr, nullptr};
  Containers::TConstValueVectorMux<char const*> m_strings;
  Containers::TConstValueVectorMux<IFunction const&> m_curves;
  Containers::TConstValueVectorMux<IBinaryFunction const&> m_surfaces;
  Containers::TConstValueVectorMux<IDynamicPropertyValue const&> m_customValues;
  Containers::TVectorMux<IDirty> m_stringsDirty;
  Containers::TVectorMux<IDirty> m_curvesDirty;
  Containers::TVectorMux<IDirty> m_surfacesDirty;
  Containers::TVectorMux<IDirty> m_customDirty;
  // Must stay ahead of m_processInfo, since members are initialised in declaration order and its
  // constructor takes both counts.
  std::int32_t m_inputCount;
  std::int32_t m_outputCount;
  CProcessInfo m_processInfo;
  COutputDataSyncMux m_sync;
};

// In addition every input parameter, string, curve and surface exists once per channel.
template <class F>
class TFullStereoFromMonoFilter : public TStereoFromMonoFilter<F>
{
  using Base = TStereoFromMonoFilter<F>;

public:
  // The base is complete before these initialisers run, so m_first can be queried. The this-> is
  // needed because the base depends on F and its members are not found by plain name.
  TFullStereoFromMonoFilter()
      : m_inputParamsInfo(this->m_first.GetInputParamsInfo()), m_inputStringsInfo(this->m_first.GetInputStringsInfo()),
        m_inputCurvesInfo(this->m_first.GetInputCurvesInfo()), m_inputSurfacesInfo(this->m_first.GetInputSurfacesInfo())
  {
  }
  // m_variations is not carried over: it starts default-built, so the orders preallocated in the
  // source are missing until SetupProcessing is called on the copy.
  TFullStereoFromMonoFilter(TFullStereoFromMonoFilter const& other)
      : IFilter(), Base(other), m_inputParamsInfo(other.m_inputParamsInfo),
        m_inputStringsInfo(other.m_inputStringsInfo), m_inputCurvesInfo(other.m_inputCurvesInfo),
        m_inputSurfacesInfo(other.m_inputSurfacesInfo)
  {
  }

  // Needed here as well: the inherited version would create a plain TStereoFromMonoFilter and lose
  // the per-channel inputs.
  IFilter* Clone() const override { return new TFullStereoFromMonoFilter(*this); }
  void SetupProcessing(double sampleRate, CProcessingSetup const& setup) override
  {
    // The base prepares both filters; the variations adapter belongs to this class and must be
    // prepared here.
    Base::SetupProcessing(sampleRate, setup);
    m_variations.PreallocateOrders(setup.maxVariationOrder);
  }
  IConstVector<IConstParamInfo> const& GetInputParamsInfo() const override { return m_inputParamsInfo; }
  IConstVector<IConstStringInfo> const& GetInputStringsInfo() const override { return m_inputStringsInfo; }
  IConstVector<IConstCurveInfo> const& GetInputCurvesInfo() const override { return m_inputCurvesInfo; }
  IConstVector<IConstSurfaceInfo> const& GetInputSurfacesInfo() const override { return m_inputSurfacesInfo; }
  void SetFilterProperties(IConstFilterProperties const& properties) override
  {
    // One adapter serves both filters in turn, so each SelectChannel must come before the
    // SetFilterProperties call it is meant for. The adapter is local, so a filter must not hold on
    // to it after the call.
    CFilterPropertiesAdapter adapter(properties);
    adapter.SelectChannel(this->m_first, 0);
    IFilter& first = this->m_first;
    first.SetFilterProperties(adapter);
    adapter.SelectChannel(this->m_second, 1);
    IFilter& second = this->m_second;
    second.SetFilterProperties(adapter);
  }
  void Process(CProcessingBlock const& block) override { Run(block, false); }
  bool ProcessSilent(CProcessingBlock const& block) override { return Run(block, true); }

private:
  // Does the work of Process and ProcessSilent. Both channels receive the same pointer, windowed,
  // and the adapter behind it is switched between the two calls. That adapter is shared state, so
  // two runs on one object must not overlap. Without variations in the block the pointer stays
  // null and the adapter is left untouched.
  bool Run(CProcessingBlock const& block, bool silent)
  {
    IConstFilterPropertiesVariations const* windowed = nullptr;
    if (block.variations != nullptr) {
      m_variations.SetSource(*block.variations);
      m_variations.SelectChannel(this->m_first, 0);
      windowed = &m_variations;
    }
    const bool first = this->ProcessChannel(this->m_first, block, 0, windowed, silent);
    // The switch has to wait until the first filter has finished; done earlier, that filter would
    // see the second channel's variations.
    if (block.variations != nullptr)
      m_variations.SelectChannel(this->m_first, 1);
    const bool second = this->ProcessChannel(this->m_second, block, 1, windowed, silent);
    return first || second;
  }

  TMonoToStereoInfo<CParamInfo, IConstParamInfo> m_inputParamsInfo;
  TMonoToStereoInfo<CStringInfo, IConstStringInfo> m_inputStringsInfo;
  TMonoToStereoInfo<CCurveInfo, IConstCurveInfo> m_inputCurvesInfo;
  TMonoToStereoInfo<CSurfaceInfo, IConstSurfaceInfo> m_inputSurfacesInfo;
  // A member rather than a local of Run, so what SetupProcessing preallocates is still there when
  // blocks are processed.
  CFilterPropertiesVariationsAdapter m_variations;
};

}  // namespace DSP
}  // namespace Audio
}  // namespace Orchid
