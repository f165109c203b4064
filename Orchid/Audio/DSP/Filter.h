// IFilter: the one interface through which hosts, composites and the bypass manager drive a DSP
// object, with the records that set it up and hand it a block.
#pragma once

#include "Orchid/Audio/DSP/AudioStream.h"
#include "Orchid/Audio/DSP/DSPTypes.h"

#include <cstdint>

namespace Orchid {
namespace Audio {
namespace DSP {

class IConstFilterProductInfo;
class IConstFilterProperties;
class IConstFilterPropertiesVariations;
class ILegacyPresets;
class IOutputDataSync;
class IProcessInfo;

struct CProcessingSetup
{
  bool applyDefaultValues = true;
  // Largest block the caller will send, -1 when unknown.
  std::int32_t maxBlockSize = -1;
  // Highest variation order the caller will send.
  std::int32_t maxVariationOrder = 2;
};

struct CProcessingBlock
{
  IConstVector<IAudioStream> const* inputs = nullptr;
  IVector<IAudioStream>* outputs = nullptr;
  std::int32_t sampleCount = 0;
  // Null when the input values did not change over the block.
  IConstFilterPropertiesVariations const* variations = nullptr;
  // Passed on unchanged by every stage; no filter reads it.
  std::int32_t reserved = 0;
};

// Dirty flags of outputs are handed out writable: the publisher clears them after reading.
//
// Threads: a filter is not thread-safe; its caller serialises every call (the host adapter's filter
// lock while streaming, its started-flag lock while idle). By group:
// - Real time, on the audio thread (no allocation, no blocking lock, no exception): Process, ProcessSilent,
//   SetFilterProperties, GetOutputDataSync, UpdateOutputParams, GetOutputParamsValues.
// - Set-up, from the host before streaming starts or after it stops (may allocate): Clone, SetupProcessing,
//   ReleaseProcessing, Reset.
// - Idle refresh, from any thread while not streaming: SetFilterProperties, UpdateOutputParams, GetOutputParamsValues.
// - Output objects, under the plug-in core's output-objects lock (the audio thread only tries to take it):
//   UpdateOutputObjects and the output strings, curves, surfaces and custom properties with their dirty flags.
// - Descriptions, from any thread, constant between set-ups: product and process information, input and output
//   descriptions, tail length, latency, legacy presets.
class IFilter
{
public:
  virtual IFilter* Clone() const = 0;
  virtual IConstFilterProductInfo const& GetProductInfo() const = 0;
  virtual void SetupProcessing(double sampleRate, CProcessingSetup const& setup) = 0;
  virtual void ReleaseProcessing() = 0;
  virtual IConstVector<IConstParamInfo> const& GetInputParamsInfo() const = 0;
  virtual IConstVector<IConstStringInfo> const& GetInputStringsInfo() const = 0;
  virtual IConstVector<IConstCurveInfo> const& GetInputCurvesInfo() const = 0;
  virtual IConstVector<IConstSurfaceInfo> const& GetInputSurfacesInfo() const = 0;
  virtual IConstVector<IConstCustomPropertyInfo> const& GetInputCustomPropertiesInfo() const = 0;
  virtual void SetFilterProperties(IConstFilterProperties const& properties) = 0;
  virtual IProcessInfo const& GetProcessInfo() const = 0;
  virtual std::int32_t GetTailLength() const = 0;
  virtual std::int32_t GetLatency() const = 0;
  virtual void Process(CProcessingBlock const& block) = 0;
  // True when the filter ran and produced output, false when it only cleared its outputs.
  virtual bool ProcessSilent(CProcessingBlock const& block) = 0;
  virtual void Reset() = 0;
  virtual IOutputDataSync* GetOutputDataSync() = 0;
  virtual void UpdateOutputParams() = 0;
  virtual void UpdateOutputObjects() = 0;
  virtual IConstVector<IConstParamInfo> const& GetOutputParamsInfo() const = 0;
  virtual IConstValueVector<double> const& GetOutputParamsValues() const = 0;
  virtual IConstVector<IConstStringInfo> const& GetOutputStringsInfo() const = 0;
  virtual IConstValueVector<char const*> const& GetOutputStringsValues() const = 0;
  virtual IVector<IDirty>& GetOutputStringsDirty() = 0;
  virtual IConstVector<IConstCurveInfo> const& GetOutputCurvesInfo() const = 0;
  virtual IConstValueVector<IFunction const&> const& GetOutputCurves() const = 0;
  virtual IVector<IDirty>& GetOutputCurvesDirty() = 0;
  virtual IConstVector<IConstSurfaceInfo> const& GetOutputSurfacesInfo() const = 0;
  virtual IConstValueVector<IBinaryFunction const&> const& GetOutputSurfaces() const = 0;
  virtual IVector<IDirty>& GetOutputSurfacesDirty() = 0;
  virtual IConstVector<IConstCustomPropertyInfo> const& GetOutputCustomPropertiesInfo() const = 0;
  virtual IConstValueVector<IDynamicPropertyValue const&> const& GetOutputCustomPropertiesValues() const = 0;
  virtual IVector<IDirty>& GetOutputCustomPropertiesDirty() = 0;
  virtual ILegacyPresets const& GetLegacyPresets() const = 0;
  virtual ~IFilter() = default;
};

}  // namespace DSP
}  // namespace Audio
}  // namespace Orchid
