// A small filter for driving the framework in tests: doubles its input, counts its calls.
#pragma once

#include "Orchid/Audio/DSP/Filter.h"
#include "Orchid/Audio/DSP/LegacyPresets.h"
#include "Orchid/Audio/DSP/ParamsValues.h"
#include "Orchid/Audio/DSP/ProcessInfo.h"
#include "Orchid/Audio/DSP/StreamOperations.h"

#include <cstdlib>

namespace OrchidTest {

using namespace Orchid::Audio::DSP;

template <class I>
class TEmptyVector : public IVector<I>
{
public:
  std::int32_t GetCount() const override { return 0; }
  I const* GetAt(std::int32_t) const override { return nullptr; }
  I* GetAt(std::int32_t) override { return nullptr; }
};

// V may be a reference type, which has no null to return, so GetAt ends the process instead.
// Callers have to check GetCount first.
template <class V>
class TEmptyValues : public IConstValueVector<V>
{
public:
  std::int32_t GetCount() const override { return 0; }
  V GetAt(std::int32_t) const override { std::abort(); }
};

// Implements the whole IFilter interface with no parameters, curves or other properties, so that
// tests can place it wherever a filter is expected. Its output depends only on the current input
// sample, which makes the expected result of a surrounding wrapper easy to compute by hand.
class CDoublingFilter : public IFilter
{
public:
  CDoublingFilter(std::int32_t inputs = 1, std::int32_t outputs = 1) : m_info(inputs, outputs) {}

  // The caller owns the copy, which starts with the call counts reached so far. A derived class
  // that does not override this is cloned as a plain CDoublingFilter.
  IFilter* Clone() const override { return new CDoublingFilter(*this); }
  // Aborts, so code under test with this filter must not ask for product information.
  IConstFilterProductInfo const& GetProductInfo() const override { std::abort(); }
  void SetupProcessing(double, CProcessingSetup const&) override {}
  void ReleaseProcessing() override {}
  IConstVector<IConstParamInfo> const& GetInputParamsInfo() const override { return m_params; }
  IConstVector<IConstStringInfo> const& GetInputStringsInfo() const override { return m_strings; }
  IConstVector<IConstCurveInfo> const& GetInputCurvesInfo() const override { return m_curves; }
  IConstVector<IConstSurfaceInfo> const& GetInputSurfacesInfo() const override { return m_surfaces; }
  IConstVector<IConstCustomPropertyInfo> const& GetInputCustomPropertiesInfo() const override { return m_custom; }
  // Properties are ignored: the gain stays 2 under any parameter ramp.
  void SetFilterProperties(IConstFilterProperties const&) override {}
  IProcessInfo const& GetProcessInfo() const override { return m_info; }
  std::int32_t GetTailLength() const override { return 0; }
  std::int32_t GetLatency() const override { return 0; }
  void Process(CProcessingBlock const& block) override
  {
    // Counted before the null check, so a block without streams still counts as a call.
    ++processCalls;
    if (block.inputs == nullptr || block.outputs == nullptr)
      return;
    // Outputs beyond the input count are left untouched: with one input and two outputs, only
    // channel 0 is written.
    const std::int32_t channels = std::min(block.inputs->GetCount(), block.outputs->GetCount());
    for (std::int32_t c = 0; c < channels; ++c) {
      IAudioStream const& in = *block.inputs->GetAt(c);
      IAudioStream& out = *block.outputs->GetAt(c);
      for (std::int32_t i = 0; i < block.sampleCount; ++i) {
        // Sample i lies i strides from the start, so with a stride of 2, sample 3 is at offset 6.
        // The cast widens the product before it can overflow 32 bits. Reading x before the write
        // lets input and output share the same memory.
        const float x = in.GetConstData()[static_cast<std::ptrdiff_t>(i) * in.GetStride()];
        out.GetData()[static_cast<std::ptrdiff_t>(i) * out.GetStride()] = 2.0f * x;
      }
    }
  }
  // Doubled silence is silence, so the inputs are not read. The whole output list is cleared,
  // including channels that have no matching input.
  bool ProcessSilent(CProcessingBlock const& block) override
  {
    ++silentCalls;
    if (block.outputs != nullptr)
      ClearStreams(*block.outputs);
    return false;
  }
  // The call counters survive a reset; a test that needs a fresh count has to zero them itself.
  void Reset() override {}
  // Callers must accept null here.
  IOutputDataSync* GetOutputDataSync() override { return nullptr; }
  void UpdateOutputParams() override {}
  void UpdateOutputObjects() override {}
  IConstVector<IConstParamInfo> const& GetOutputParamsInfo() const override { return m_params; }
  IConstValueVector<double> const& GetOutputParamsValues() const override { return m_values; }
  IConstVector<IConstStringInfo> const& GetOutputStringsInfo() const override { return m_strings; }
  IConstValueVector<char const*> const& GetOutputStringsValues() const override { return m_texts; }
  // One empty vector serves the dirty flags of strings, curves, surfaces and custom properties,
  // since it has no element that could be shared by mistake.
  IVector<IDirty>& GetOutputStringsDirty() override { return m_flags; }
  IConstVector<IConstCurveInfo> const& GetOutputCurvesInfo() const override { return m_curves; }
  IConstValueVector<IFunction const&> const& GetOutputCurves() const override { return m_functions; }
  IVector<IDirty>& GetOutputCurvesDirty() override { return m_flags; }
  IConstVector<IConstSurfaceInfo> const& GetOutputSurfacesInfo() const override { return m_surfaces; }
  IConstValueVector<IBinaryFunction const&> const& GetOutputSurfaces() const override { return m_binaries; }
  IVector<IDirty>& GetOutputSurfacesDirty() override { return m_flags; }
  IConstVector<IConstCustomPropertyInfo> const& GetOutputCustomPropertiesInfo() const override { return m_custom; }
  IConstValueVector<IDynamicPropertyValue const&> const& GetOutputCustomPropertiesValues() const override
  {
    return m_customValues;
  }
  IVector<IDirty>& GetOutputCustomPropertiesDirty() override { return m_flags; }
  ILegacyPresets const& GetLegacyPresets() const override { return CLegacyPresets::GetEmpty(); }

  int processCalls = 0;
  int silentCalls = 0;

private:
  CProcessInfo m_info;
  // These empty descriptions answer for both the input and the output side.
  TEmptyVector<IConstParamInfo> m_params;
  TEmptyVector<IConstStringInfo> m_strings;
  TEmptyVector<IConstCurveInfo> m_curves;
  TEmptyVector<IConstSurfaceInfo> m_surfaces;
  TEmptyVector<IConstCustomPropertyInfo> m_custom;
  TEmptyVector<IDirty> m_flags;
  CParamsValues m_values{0};
  TEmptyValues<char const*> m_texts;
  TEmptyValues<IFunction const&> m_functions;
  TEmptyValues<IBinaryFunction const&> m_binaries;
  TEmptyValues<IDynamicPropertyValue const&> m_customValues;
};

}  // namespace OrchidTest
