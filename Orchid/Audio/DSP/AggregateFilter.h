// A filter made of other filters (its items): it publishes chosen input parameters, output
// parameters and output curves of its items as its own, maps its parameters and variations
// onto each item (the rest held at constants), and can give an item an "Analysis" switch that
// bypasses it with a cross-fade. How the items' audio combines is left to derived classes.
#pragma once

#include "Orchid/Audio/DSP/DescriptionCollections.h"
#include "Orchid/Audio/DSP/Filter.h"
#include "Orchid/Audio/DSP/FilterBypassManager.h"
#include "Orchid/Audio/DSP/FilterProductInfo.h"
#include "Orchid/Audio/DSP/FilterPropertiesVariations.h"
#include "Orchid/Audio/DSP/ParamsValues.h"
#include "Orchid/Audio/DSP/ProcessInfo.h"
#include "Orchid/Containers/VectorMapper.h"

#include <cstdint>
#include <memory>
#include <vector>

namespace Orchid {
namespace Audio {
namespace DSP {

// Drives one input parameter of an item: from aggregate parameter `source`, or the constant
// `value` when source is -1.
struct CFilterParamMapper
{
  std::int32_t source = -1;
  double value = 0.0;
};

struct CFilterItem
{
  CFilterItem() = default;
  CFilterItem(CFilterItem const&) = delete;
  CFilterItem& operator=(CFilterItem const&) = delete;
  ~CFilterItem();

  // Aggregate parameter of the "Analysis" switch, or -1.
  std::int32_t switchParam = -1;
  std::unique_ptr<CFilterBypassManager> bypass;
  std::vector<CFilterParamMapper> paramMappers;
  IFilter* filter = nullptr;
  bool owned = false;
  // Until the first transfer, constants and non-parameter inputs are handed over as changed.
  bool firstTransfer = true;
};

class CAggregateFilter : public virtual IFilter
{
public:
  CAggregateFilter();
  ~CAggregateFilter() override;
  CAggregateFilter& operator=(CAggregateFilter const&) = delete;

  // Building, before processing starts. The exposure calls act on the last added item.
  virtual void SetProductInfo(IConstFilterProductInfo const& info);
  // The filter is not owned and must not be null.
  void AddFilter(IFilter* filter);
  // A copy of description when given, else the item's own description of that column.
  void ExposeInputParam(std::int32_t column, IConstParamInfo const* description = nullptr);
  void ExposeAllInputParams();
  void ExposeOutputParam(std::int32_t column);
  void ExposeAllOutputParams();
  void ExposeOutputCurve(std::int32_t column);
  void ExposeAllOutputCurves();
  // The new aggregate parameter ("Analysis", Off/On, default On), or -1 when there is no item
  // or the item already has a switch.
  std::int32_t AddAnalysisSwitch();

  std::int32_t GetItemCount() const { return std::int32_t(m_items.size()); }
  IFilter* GetItemFilter(std::int32_t index) const { return m_items[std::size_t(index)]->filter; }
  CFilterBypassManager const* GetItemBypass(std::int32_t index) const
  {
    return m_items[std::size_t(index)]->bypass.get();
  }

  IConstFilterProductInfo const& GetProductInfo() const override { return m_productInfo; }
  void SetupProcessing(double sampleRate, CProcessingSetup const& setup) override;
  void ReleaseProcessing() override;
  IConstVector<IConstParamInfo> const& GetInputParamsInfo() const override { return m_inputParams; }
  IConstVector<IConstStringInfo> const& GetInputStringsInfo() const override { return m_inputStrings; }
  IConstVector<IConstCurveInfo> const& GetInputCurvesInfo() const override { return m_inputCurves; }
  IConstVector<IConstSurfaceInfo> const& GetInputSurfacesInfo() const override { return m_inputSurfaces; }
  IConstVector<IConstCustomPropertyInfo> const& GetInputCustomPropertiesInfo() const override
  {
    return m_inputCustomProperties;
  }
  void SetFilterProperties(IConstFilterProperties const& properties) override;
  IProcessInfo const& GetProcessInfo() const override { return *m_processInfo; }
  void Reset() override;
  IOutputDataSync* GetOutputDataSync() override { return nullptr; }
  void UpdateOutputParams() override;
  void UpdateOutputObjects() override;
  IConstVector<IConstParamInfo> const& GetOutputParamsInfo() const override { return m_outputParams; }
  IConstValueVector<double> const& GetOutputParamsValues() const override { return m_outputParamsValues; }
  IConstVector<IConstStringInfo> const& GetOutputStringsInfo() const override { return m_outputStrings; }
  IConstValueVector<char const*> const& GetOutputStringsValues() const override { return m_outputStringsValues; }
  IVector<IDirty>& GetOutputStringsDirty() override { return m_outputStringsDirty; }
  IConstVector<IConstCurveInfo> const& GetOutputCurvesInfo() const override { return m_outputCurves; }
  IConstValueVector<IFunction const&> const& GetOutputCurves() const override { return m_outputCurvesValues; }
  IVector<IDirty>& GetOutputCurvesDirty() override { return m_outputCurvesDirty; }
  IConstVector<IConstSurfaceInfo> const& GetOutputSurfacesInfo() const override { return m_outputSurfaces; }
  IConstValueVector<IBinaryFunction const&> const& GetOutputSurfaces() const override { return m_outputSurfacesValues; }
  IVector<IDirty>& GetOutputSurfacesDirty() override { return m_outputSurfacesDirty; }
  IConstVector<IConstCustomPropertyInfo> const& GetOutputCustomPropertiesInfo() const override
  {
    return m_outputCustomProperties;
  }
  IConstValueVector<IDynamicPropertyValue const&> const& GetOutputCustomPropertiesValues() const override
  {
    return m_outputCustomPropertiesValues;
  }
  IVector<IDirty>& GetOutputCustomPropertiesDirty() override { return m_outputCustomPropertiesDirty; }
  ILegacyPresets const& GetLegacyPresets() const override;

protected:
  // Deep copy: the items' filters are clones owned by the copy, and every exposed description
  // refers to the copy's own items.
  CAggregateFilter(CAggregateFilter const& other);

  CFilterItem& GetItem(std::int32_t index) { return *m_items[std::size_t(index)]; }
  // Fills the item's scratch inputs from the aggregate's values.
  void MapItemInputs(CFilterItem& item, IConstFilterProperties const& properties, CTempFilterProperties& target);
  // Fills the scratch variations for the item from the block's variations.
  void MapItemVariations(CFilterItem& item, IConstFilterPropertiesVariations const& variations);
  CTempFilterPropertiesVariations const& GetItemVariations() const { return m_itemVariations; }

private:
  // Where an exposed description lives: column of item `item`, or of the owned parameter
  // descriptions when item is -1.
  struct CExposure
  {
    std::int32_t item;
    std::int32_t column;
  };

  void RebuildDescriptionMappers();
  void GrowProcessInfo(std::int32_t inputs, std::int32_t outputs);

  std::vector<std::unique_ptr<CFilterItem>> m_items;
  CTempFilterProperties m_itemInputs;
  CTempFilterPropertiesVariations m_itemVariations;
  CParamInfos m_ownedParams;
  std::unique_ptr<CProcessInfo> m_processInfo;
  CFilterProductInfo m_productInfo;
  double m_fadeTime = 10.0;
  std::int32_t m_maxItemParams = 0;

  Containers::TConstVectorMapper<IConstParamInfo> m_inputParams;
  std::vector<CExposure> m_inputParamOrigins;
  Containers::TConstVectorMapper<IConstStringInfo> m_inputStrings;
  Containers::TConstVectorMapper<IConstCurveInfo> m_inputCurves;
  Containers::TConstVectorMapper<IConstSurfaceInfo> m_inputSurfaces;
  Containers::TConstVectorMapper<IConstCustomPropertyInfo> m_inputCustomProperties;

  Containers::TConstVectorMapper<IConstParamInfo> m_outputParams;
  std::vector<CExposure> m_outputParamOrigins;
  CDynamicParamsValues m_outputParamsValues;
  Containers::TConstVectorMapper<IConstStringInfo> m_outputStrings;
  Containers::TValueVector<char const*, char const*> m_outputStringsValues;
  CDirtyFlags m_outputStringsDirty;
  Containers::TConstVectorMapper<IConstCurveInfo> m_outputCurves;
  std::vector<CExposure> m_outputCurveOrigins;
  Containers::TPointersValueVector<IFunction const> m_outputCurvesValues;
  CDirtyFlags m_outputCurvesDirty;
  Containers::TConstVectorMapper<IConstSurfaceInfo> m_outputSurfaces;
  Containers::TPointersValueVector<IBinaryFunction const> m_outputSurfacesValues;
  CDirtyFlags m_outputSurfacesDirty;
  Containers::TConstVectorMapper<IConstCustomPropertyInfo> m_outputCustomProperties;
  Containers::TPointersValueVector<IDynamicPropertyValue const> m_outputCustomPropertiesValues;
  CDirtyFlags m_outputCustomPropertiesDirty;
};

// Runs the items in series, in the order they were added, over the block's outputs.
class CFilterChain : public CAggregateFilter
{
public:
  CFilterChain() = default;
  CFilterChain(CFilterChain const& other) : IFilter(), CAggregateFilter(other) {}

  IFilter* Clone() const override { return new CFilterChain(*this); }
  // Sums of the items'.
  std::int32_t GetTailLength() const override;
  std::int32_t GetLatency() const override;
  void Process(CProcessingBlock const& block) override;
  bool ProcessSilent(CProcessingBlock const& block) override;
};

}  // namespace DSP
}  // namespace Audio
}  // namespace Orchid
