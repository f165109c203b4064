/*
 * Joins several filters into one that is itself a filter. Building calls append items and record
 * which of their columns are published. Each item parameter has a mapper that starts as a constant
 * and is redirected to an aggregate parameter when exposed. During processing, the aggregate's
 * values are translated through these mappers into scratch sets, which the items share, so a set
 * has to be consumed before the next item is mapped. SetupProcessing sizes the variation storage
 * from the largest item and therefore comes after building. The chain class then runs the items
 * one after another on the same output buffers.
 */
#include "Orchid/Audio/DSP/AggregateFilter.h"

#include "Orchid/Audio/DSP/LegacyPresets.h"
#include "Orchid/Audio/DSP/StreamOperations.h"
#include "Orchid/DataModel/Objects/EnumToText.h"

#include <algorithm>

namespace Orchid {
namespace Audio {
namespace DSP {

namespace {

constexpr int kBoolean = 0;

// Orders of a scratch collection counted within reserved storage.
void SetOrderCount(COrderCollection& orders, std::int32_t count) { orders.GetStorage().SetSize(count, false); }

// One measure summed over the chain's filters, held within 0 to INT32_MAX.
std::int32_t SaturatedSum(CAggregateFilter const& chain, std::int32_t (IFilter::*measure)() const)
{
  // Summing in 64 bits keeps the running total from overflowing: two items of 2,000,000,000 reach
  // 4,000,000,000 here and come out as 2,147,483,647.
  std::int64_t sum = 0;
  for (std::int32_t i = 0; i < chain.GetItemCount(); ++i) {
    // A copy whose item failed to clone holds no filter; processing skips it too.
    if (IFilter const* filter = chain.GetItemFilter(i))
      sum += (filter->*measure)();
  }
  // The clamp acts on the total, not on the single terms, so a negative measure still offsets a
  // positive one: -5 and 8 give 3, while -5 and 3 give 0.
  return std::int32_t(std::min<std::int64_t>(std::max<std::int64_t>(sum, 0), INT32_MAX));
}

// Runs the item's filter, through its bypass manager when it has one.
void ProcessItem(CFilterItem& item, CProcessingBlock const& block)
{
  // The manager is handed the filter with the call, so item.filter must be non-null on both
  // branches; the callers skip empty items before they get here.
  if (item.bypass)
    item.bypass->Process(*item.filter, block);
  else
    item.filter->Process(block);
}

}  // namespace

CFilterItem::~CFilterItem()
{
  // Filters passed to AddFilter keep owned at false and must outlive the aggregate. Clones made by
  // the copy constructor are deleted here.
  if (owned)
    delete filter;
}

// Starts with zero input and output channels; AddFilter widens the process info as items arrive.
CAggregateFilter::CAggregateFilter()
    : m_processInfo(new CProcessInfo(0, 0)), m_productInfo(nullptr, nullptr, nullptr, nullptr, 0, nullptr)
{
  m_items.reserve(4);
}

// The curve value vector is given its size but not the source's pointers, since those lead to
// function objects of the source's items. The description mappers are left out of the initializers
// for the same reason and are rebuilt once the clones exist.
CAggregateFilter::CAggregateFilter(CAggregateFilter const& other)
    : IFilter(), m_itemInputs(other.m_itemInputs), m_itemVariations(other.m_itemVariations),
      m_ownedParams(other.m_ownedParams), m_processInfo(new CProcessInfo(*other.m_processInfo)),
      m_productInfo(static_cast<IConstFilterProductInfo const&>(other.m_productInfo)), m_fadeTime(other.m_fadeTime),
      m_maxItemParams(other.m_maxItemParams), m_inputParamOrigins(other.m_inputParamOrigins),
      m_outputParamOrigins(other.m_outputParamOrigins), m_outputParamsValues(other.m_outputParamsValues),
      m_outputCurveOrigins(other.m_outputCurveOrigins),
      m_outputCurvesValues(std::int32_t(other.m_outputCurveOrigins.size())),
      m_outputCurvesDirty(other.m_outputCurvesDirty)
{
  m_items.reserve(other.m_items.size());
  for (auto const& source : other.m_items) {
    std::unique_ptr<CFilterItem> item(new CFilterItem);
    item->switchParam = source->switchParam;
    if (source->bypass)
      item->bypass.reset(new CFilterBypassManager(*source->bypass));
    item->paramMappers = source->paramMappers;
    item->filter = source->filter != nullptr ? source->filter->Clone() : nullptr;
    // The copy owns its clone even when the source item merely borrowed its filter.
    item->owned = item->filter != nullptr;
    // Carried over rather than reset, so a copy taken after the first transfer hands its constants
    // over without marking them as changed.
    item->firstTransfer = source->firstTransfer;
    m_items.push_back(std::move(item));
  }
  // Has to follow the loop, because the mappers refer to the description collections of the cloned
  // filters.
  RebuildDescriptionMappers();
  for (std::size_t j = 0; j < m_outputCurveOrigins.size(); ++j) {
    // Curve pointers are taken from the clones, so the copy does not depend on the lifetime of the
    // source's filters.
    IFilter* filter = m_items[std::size_t(m_outputCurveOrigins[j].item)]->filter;
    if (filter != nullptr)
      m_outputCurvesValues.SetPointer(std::int32_t(j),
                                      &filter->GetOutputCurves().GetAt(m_outputCurveOrigins[j].column));
  }
}

CAggregateFilter::~CAggregateFilter() = default;

void CAggregateFilter::RebuildDescriptionMappers()
{
  // The lists are emptied and refilled from the origins, which keeps position k of a mapper equal
  // to entry k of its origin list. Origins {0,2}, {-1,0}, {1,0} publish column 2 of the first
  // item, the first owned description and column 0 of the second item, as parameters 0, 1 and 2.
  m_inputParams.SetCount(0);
  for (CExposure const& e : m_inputParamOrigins) {
    if (e.item < 0)
      m_inputParams.Append(&m_ownedParams, e.column);
    else
      m_inputParams.Append(&m_items[std::size_t(e.item)]->filter->GetInputParamsInfo(), e.column);
  }
  m_outputParams.SetCount(0);
  for (CExposure const& e : m_outputParamOrigins)
    m_outputParams.Append(&m_items[std::size_t(e.item)]->filter->GetOutputParamsInfo(), e.column);
  m_outputCurves.SetCount(0);
  for (CExposure const& e : m_outputCurveOrigins)
    m_outputCurves.Append(&m_items[std::size_t(e.item)]->filter->GetOutputCurvesInfo(), e.column);
}

void CAggregateFilter::GrowProcessInfo(std::int32_t inputs, std::int32_t outputs)
{
  const std::int32_t in = GetInputChannelCount(*m_processInfo);
  const std::int32_t out = GetOutputChannelCount(*m_processInfo);
  // Channel counts grow to the maximum per direction and are not added up: a 2-in 2-out item
  // followed by a 1-in 6-out item gives 2 in and 6 out. Growing replaces the object, so a
  // reference obtained earlier from GetProcessInfo no longer holds.
  if (inputs > in || outputs > out)
    m_processInfo.reset(new CProcessInfo(std::max(in, inputs), std::max(out, outputs)));
}

void CAggregateFilter::SetProductInfo(IConstFilterProductInfo const& info) { m_productInfo = info; }

void CAggregateFilter::AddFilter(IFilter* filter)
{
  // A null filter adds no item, so exposure calls that follow still act on the item added before.
  if (filter == nullptr)
    return;
  std::unique_ptr<CFilterItem> item(new CFilterItem);
  item->filter = filter;
  IConstVector<IConstParamInfo> const& params = filter->GetInputParamsInfo();
  const std::int32_t paramCount = params.GetCount();
  // Each mapper starts with source -1 and the parameter's default, so a parameter that is not
  // exposed stays at that default.
  item->paramMappers.resize(std::size_t(paramCount));
  for (std::int32_t i = 0; i < paramCount; ++i)
    item->paramMappers[std::size_t(i)].value = params.GetAt(i)->GetDefaultValue();
  m_items.push_back(std::move(item));

  // Scratch sets sized for the largest item, so that mapping never allocates.
  m_maxItemParams = std::max(m_maxItemParams, paramCount);
  // The shared input set is widened to the running maximum: items with 3, 8 and 5 parameters leave
  // the count at 8.
  m_itemInputs.SetupFromFilter(*filter);
  m_itemInputs.SetParamCount(m_maxItemParams);
  GrowProcessInfo(GetInputChannelCount(filter->GetProcessInfo()), GetOutputChannelCount(filter->GetProcessInfo()));
}

// Publishes a description and connects the column to it. Exposing a column twice publishes two
// parameters, and the later one drives the item.
void CAggregateFilter::ExposeInputParam(std::int32_t column, IConstParamInfo const* description)
{
  if (m_items.empty() || m_items.back()->filter == nullptr)
    return;
  CFilterItem& item = *m_items.back();
  if (column < 0 || column >= std::int32_t(item.paramMappers.size()))
    return;
  // Read before the push_back below, so k is the index the new aggregate parameter will get.
  const std::int32_t k = std::int32_t(m_inputParamOrigins.size());
  if (description != nullptr) {
    const std::int32_t owned = m_ownedParams.GetCount();
    m_ownedParams.SetSize(owned + 1);
    // The description is copied, so the caller's object need not outlive this call. Item -1 in the
    // origin marks it as owned by the aggregate.
    m_ownedParams.GetItem(owned) = *description;
    m_inputParamOrigins.push_back({-1, owned});
  } else {
    m_inputParamOrigins.push_back({GetItemCount() - 1, column});
  }
  // From now on the mapper's constant serves as a fallback, used when the supplied value vector is
  // too short to contain parameter k.
  item.paramMappers[std::size_t(column)].source = k;
  RebuildDescriptionMappers();
}

void CAggregateFilter::ExposeAllInputParams()
{
  if (m_items.empty() || m_items.back()->filter == nullptr)
    return;
  // Columns are published in order, so the numbering is consecutive: with four parameters already
  // present, an item with three gets 4, 5 and 6.
  const std::int32_t count = m_items.back()->filter->GetInputParamsInfo().GetCount();
  for (std::int32_t column = 0; column < count; ++column)
    ExposeInputParam(column, nullptr);
}

void CAggregateFilter::ExposeOutputParam(std::int32_t column)
{
  if (m_items.empty() || m_items.back()->filter == nullptr)
    return;
  IFilter& filter = *m_items.back()->filter;
  if (column < 0 || column >= filter.GetOutputParamsInfo().GetCount())
    return;
  m_outputParamOrigins.push_back({GetItemCount() - 1, column});
  const std::int32_t count = std::int32_t(m_outputParamOrigins.size());
  m_outputParamsValues.SetSize(count, false);
  // Seeds the new entry with the item's present value, so it can be read before the first
  // UpdateOutputParams.
  m_outputParamsValues.SetAt(count - 1, filter.GetOutputParamsValues().GetAt(column));
  RebuildDescriptionMappers();
}

void CAggregateFilter::ExposeAllOutputParams()
{
  if (m_items.empty() || m_items.back()->filter == nullptr)
    return;
  const std::int32_t count = m_items.back()->filter->GetOutputParamsInfo().GetCount();
  for (std::int32_t column = 0; column < count; ++column)
    ExposeOutputParam(column);
}

void CAggregateFilter::ExposeOutputCurve(std::int32_t column)
{
  if (m_items.empty() || m_items.back()->filter == nullptr)
    return;
  IFilter& filter = *m_items.back()->filter;
  if (column < 0 || column >= filter.GetOutputCurvesInfo().GetCount())
    return;
  m_outputCurveOrigins.push_back({GetItemCount() - 1, column});
  const std::int32_t count = std::int32_t(m_outputCurveOrigins.size());
  m_outputCurvesValues.SetCount(count);
  // A pointer to the item's own function object is stored, not a copy; UpdateOutputObjects
  // refreshes it later.
  m_outputCurvesValues.SetPointer(count - 1, &filter.GetOutputCurves().GetAt(column));
  m_outputCurvesDirty.SetSize(count);
  IDirty& itemFlag = *filter.GetOutputCurvesDirty().GetAt(column);
  // A pending change moves from the item's flag to the aggregate's. Clearing the item's flag keeps
  // the next UpdateOutputObjects from reporting the same change again.
  if (itemFlag.IsDirty()) {
    m_outputCurvesDirty.GetItem(count - 1).SetDirty();
    itemFlag.ClearDirty();
  }
  RebuildDescriptionMappers();
}

void CAggregateFilter::ExposeAllOutputCurves()
{
  if (m_items.empty() || m_items.back()->filter == nullptr)
    return;
  const std::int32_t count = m_items.back()->filter->GetOutputCurvesInfo().GetCount();
  for (std::int32_t column = 0; column < count; ++column)
    ExposeOutputCurve(column);
}

std::int32_t CAggregateFilter::AddAnalysisSwitch()
{
  // Rejected before anything is modified, so a failed call leaves the parameter list as it was.
  if (m_items.empty() || m_items.back()->switchParam >= 0)
    return -1;
  CFilterItem& item = *m_items.back();
  const std::int32_t k = std::int32_t(m_inputParamOrigins.size());
  const std::int32_t owned = m_ownedParams.GetCount();
  m_ownedParams.SetSize(owned + 1);
  // The switch takes an aggregate parameter number but is connected to no mapper. MapItemInputs
  // reads it directly, with 0 for Off and 1 for On.
  m_ownedParams.GetItem(owned) =
      CParamInfo(kBoolean, "Analysis", nullptr, nullptr, 0.0, 1.0, 1.0, new DataModel::Objects::CEnumToText("Off;On"));
  m_inputParamOrigins.push_back({-1, owned});
  item.switchParam = k;
  if (!item.bypass)
    item.bypass.reset(new CFilterBypassManager);
  RebuildDescriptionMappers();
  return k;
}

// Translates the aggregate's values and change flags into one item's set. It also updates the
// item's bypass state and uses up its first transfer, so calling it has effects beyond filling the
// target.
void CAggregateFilter::MapItemInputs(CFilterItem& item, IConstFilterProperties const& properties,
                                     CTempFilterProperties& target)
{
  IConstValueVector<double> const& values = properties.GetParamsValues();
  IConstVector<IDirty> const& flags = properties.GetDirtyFlags(kParamsKind);
  // The threshold is 0.5, so 0.0 bypasses the item and 1.0 lets it run. The state is set on each
  // call, whether or not the parameter is flagged as changed.
  if (item.switchParam >= 0 && item.bypass && item.switchParam < values.GetCount())
    item.bypass->SetBypass(values.GetAt(item.switchParam) < 0.5);

  // Defaults of every kind with all flags raised, then the parameters from the mappers.
  target.SetupFromFilter(*item.filter);
  const std::int32_t count = std::int32_t(item.paramMappers.size());
  target.SetParamCount(count);
  CDynamicParamsValues& params = target.GetParams();
  for (std::int32_t i = 0; i < count; ++i) {
    CFilterParamMapper const& mapper = item.paramMappers[std::size_t(i)];
    // Constants are flagged on the first transfer alone, while a mapped parameter takes over the
    // aggregate's own flag. On a later transfer, a constant 0.7 arrives unflagged and a parameter
    // mapped to a changed value of 12 arrives flagged.
    if (mapper.source < 0 || mapper.source >= values.GetCount()) {
      params.SetAt(i, mapper.value);
      target.SetDirty(kParamsKind, i, item.firstTransfer);
    } else {
      params.SetAt(i, values.GetAt(mapper.source));
      target.SetDirty(kParamsKind, i, flags.GetAt(mapper.source)->IsDirty());
    }
  }
  // Setup raised the flags of the other kinds too. They hold defaults that do not change, so after
  // the first transfer they are lowered again to spare the item needless updates.
  if (!item.firstTransfer) {
    for (std::int32_t kind = kStringsKind; kind < kValueKindCount; ++kind) {
      const std::int32_t n = target.GetDirtyFlags(kind).GetCount();
      for (std::int32_t j = 0; j < n; ++j)
        target.SetDirty(kind, j, false);
    }
  }
  // Cleared last, since the steps above still depend on it.
  item.firstTransfer = false;
}

void CAggregateFilter::MapItemVariations(CFilterItem& item, IConstFilterPropertiesVariations const& variations)
{
  // Start comes before end: on a first transfer the start set carries the raised flags and the end
  // set does not. The bypass switch is read in both calls, so its value at the end of the block
  // decides.
  MapItemInputs(item, variations.GetStartProperties(), m_itemVariations.GetStart());
  MapItemInputs(item, variations.GetEndProperties(), m_itemVariations.GetEnd());

  COrderVectors const& source = variations.GetVariations(kParamsKind);
  COrderCollection& orders = m_itemVariations.GetOrders(kParamsKind);
  const std::int32_t orderCount = source.GetCount();
  const std::int32_t count = std::int32_t(item.paramMappers.size());
  // SetupProcessing reserved maxVariationOrder vectors, and a block must not bring more orders
  // than that.
  SetOrderCount(orders, orderCount);
  for (std::int32_t k = 0; k < orderCount; ++k) {
    IConstValueVector<double> const& from = *source.GetAt(k);
    CDynamicParamsValues& to = orders.GetItem(k);
    to.SetSize(count, false);
    for (std::int32_t j = 0; j < count; ++j) {
      // A constant does not vary, so it gets 0 in each order. Sources {2, -1} applied to the order
      // {5, 6, 7} give {7, 0}.
      const std::int32_t s = item.paramMappers[std::size_t(j)].source;
      to.SetAt(j, s >= 0 && s < from.GetCount() ? from.GetAt(s) : 0.0);
    }
  }
  TrimVariationOrders(orders);
  // Parameters are the one kind that varies within a block here; the remaining kinds are given
  // zero orders.
  for (std::int32_t kind = kStringsKind; kind < kValueKindCount; ++kind)
    SetOrderCount(m_itemVariations.GetOrders(kind), 0);
}

void CAggregateFilter::SetupProcessing(double sampleRate, CProcessingSetup const& setup)
{
  for (auto& item : m_items) {
    item->filter->SetupProcessing(sampleRate, setup);
    if (item->bypass) {
      item->bypass->SetSampleRate(sampleRate);
      item->bypass->SetFadeTime(m_fadeTime);
    }
  }
  // A negative order counts as zero.
  const std::int32_t orderCount = std::max(setup.maxVariationOrder, 0);
  for (std::int32_t kind = kParamsKind; kind < kValueKindCount; ++kind) {
    COrderCollection& orders = m_itemVariations.GetOrders(kind);
    // The vectors are first created at full size, and the counts are lowered to zero afterwards.
    // MapItemVariations can then raise them again without allocating while audio runs.
    orders.SetSize(orderCount);
    if (kind == kParamsKind) {
      for (std::int32_t k = 0; k < orderCount; ++k)
        orders.GetItem(k).SetSize(m_maxItemParams, false);
    }
  }
  for (std::int32_t kind = kParamsKind; kind < kValueKindCount; ++kind)
    SetOrderCount(m_itemVariations.GetOrders(kind), 0);
  // The start and end sets are widened to the largest item as well, because the items take turns
  // in them.
  m_itemVariations.GetStart().SetParamCount(m_maxItemParams);
  m_itemVariations.GetEnd().SetParamCount(m_maxItemParams);
}

void CAggregateFilter::ReleaseProcessing()
{
  for (auto& item : m_items)
    item->filter->ReleaseProcessing();
}

void CAggregateFilter::SetFilterProperties(IConstFilterProperties const& properties)
{
  for (auto& item : m_items) {
    if (item->filter == nullptr)
      continue;
    // The shared set is overwritten for the next item, so these values stand just for the duration
    // of the call below.
    MapItemInputs(*item, properties, m_itemInputs);
    item->filter->SetFilterProperties(m_itemInputs);
  }
}

void CAggregateFilter::Reset()
{
  for (auto& item : m_items) {
    item->filter->Reset();
    if (item->bypass)
      item->bypass->Reset();
  }
}

void CAggregateFilter::UpdateOutputParams()
{
  // The items update first; copying before that would publish the values of the previous update.
  for (auto& item : m_items)
    item->filter->UpdateOutputParams();
  for (std::size_t j = 0; j < m_outputParamOrigins.size(); ++j) {
    CExposure const& e = m_outputParamOrigins[j];
    m_outputParamsValues.SetAt(std::int32_t(j),
                               m_items[std::size_t(e.item)]->filter->GetOutputParamsValues().GetAt(e.column));
  }
}

void CAggregateFilter::UpdateOutputObjects()
{
  for (auto& item : m_items)
    item->filter->UpdateOutputObjects();
  for (std::size_t j = 0; j < m_outputCurveOrigins.size(); ++j) {
    CExposure const& e = m_outputCurveOrigins[j];
    IFilter* filter = m_items[std::size_t(e.item)]->filter;
    if (filter == nullptr)
      continue;
    // The item may have replaced its function object.
    m_outputCurvesValues.SetPointer(std::int32_t(j), &filter->GetOutputCurves().GetAt(e.column));
    IDirty& itemFlag = *filter->GetOutputCurvesDirty().GetAt(e.column);
    if (itemFlag.IsDirty()) {
      // Raised but not lowered here, so a change stays marked across several updates until it is
      // cleared through GetOutputCurvesDirty.
      m_outputCurvesDirty.GetItem(std::int32_t(j)).SetDirty();
      itemFlag.ClearDirty();
    }
  }
}

// Presets of the items are not passed on; the aggregate reports the shared empty set.
ILegacyPresets const& CAggregateFilter::GetLegacyPresets() const { return CLegacyPresets::GetEmpty(); }

// Tails add up because each item in the series is fed by the one before it.
std::int32_t CFilterChain::GetTailLength() const { return SaturatedSum(*this, &IFilter::GetTailLength); }

// Delays in series add up: 64 and 128 samples give 192. Bypassed items are counted too, so moving
// an Analysis switch does not alter the reported latency.
std::int32_t CFilterChain::GetLatency() const { return SaturatedSum(*this, &IFilter::GetLatency); }

// The first item with output channels reads the block's inputs, and those after it work in place
// on the outputs. Items without output channels that come earlier leave the flag unset, so their
// successor still receives the original input.
void CFilterChain::Process(CProcessingBlock const& block)
{
  const std::int32_t chainOutputs = GetOutputChannelCount(GetProcessInfo());
  bool outputsHoldSignal = false;
  for (std::int32_t i = 0; i < GetItemCount(); ++i) {
    CFilterItem& item = GetItem(i);
    if (item.filter == nullptr)
      continue;
    // A fresh copy per item keeps redirected inputs and mapped variations from leaking into the
    // next item's block.
    CProcessingBlock itemBlock = block;
    if (block.variations != nullptr) {
      MapItemVariations(item, *block.variations);
      itemBlock.variations = &GetItemVariations();
    }
    if (!outputsHoldSignal) {
      const std::int32_t produced = GetOutputChannelCount(item.filter->GetProcessInfo());
      // With 6 chain outputs and an item producing 2, the input is copied first and the item then
      // runs in place on the outputs. The other 4 channels keep the input instead of whatever the
      // buffers held before.
      if (produced > 0 && produced < chainOutputs && block.inputs != nullptr && block.outputs != nullptr) {
        // The channels the item does not produce carry the unprocessed input.
        CopyStreams(*block.inputs, *block.outputs, block.sampleCount);
        itemBlock.inputs = block.outputs;
        outputsHoldSignal = true;
      } else if (produced > 0) {
        outputsHoldSignal = true;
      }
    } else {
      itemBlock.inputs = block.outputs;
    }
    ProcessItem(item, itemBlock);
  }
}

// Offers the silent block to the items in order until one reports output. The result tells whether
// the outputs hold a signal, and it is false for an empty chain.
bool CFilterChain::ProcessSilent(CProcessingBlock const& block)
{
  bool produced = false;
  for (std::int32_t i = 0; i < GetItemCount(); ++i) {
    CFilterItem& item = GetItem(i);
    if (item.filter == nullptr)
      continue;
    CProcessingBlock itemBlock = block;
    if (block.variations != nullptr) {
      MapItemVariations(item, *block.variations);
      itemBlock.variations = &GetItemVariations();
    }
    if (!produced) {
      // With a chain of three that answers false and then true, the third item is not asked; it
      // goes through ProcessItem, and the result stays true.
      produced =
          item.bypass ? item.bypass->ProcessSilent(*item.filter, itemBlock) : item.filter->ProcessSilent(itemBlock);
      continue;
    }
    // The signal is no longer silent: the rest processes the outputs in place.
    itemBlock.inputs = block.outputs;
    ProcessItem(item, itemBlock);
  }
  return produced;
}

}  // namespace DSP
}  // namespace Audio
}  // namespace Orchid
