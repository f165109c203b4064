// A filter that splits its input into frequency bands with Linkwitz-Riley crossovers, runs one
// band filter F per band (with bypass, mute and solo) and sums the bands again through
// compensating all-passes, so that the sum is an all-pass of the input.
#pragma once

#include "Orchid/Audio/DSP/Algorithm/FilterCascadeGainResponse.h"
#include "Orchid/Audio/DSP/Algorithm/FiltersCascade.h"
#include "Orchid/Audio/DSP/CrossFader.h"
#include "Orchid/Audio/DSP/DescriptionCollections.h"
#include "Orchid/Audio/DSP/Filter.h"
#include "Orchid/Audio/DSP/FilterBypassManager.h"
#include "Orchid/Audio/DSP/FilterPropertiesVariations.h"
#include "Orchid/Audio/DSP/LegacyPresets.h"
#include "Orchid/Audio/DSP/ParamsValues.h"
#include "Orchid/Audio/DSP/ProcessInfo.h"
#include "Orchid/Audio/DSP/StreamOperations.h"
#include "Orchid/CoreUtilities/NumberConversion.h"
#include "Orchid/DataModel/Objects/ParamValueToText.h"
#include "Orchid/Math/Constant.h"
#include "Orchid/Math/FunctionsLibrary.h"
#include "Orchid/Math/FunctionsOperation.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace Orchid {
namespace Audio {
namespace DSP {

using CProductFunction = Math::TFunctionsOperation<&Math::FunctionsLibrary::Product>;
using CDifferenceFunction = Math::TFunctionsOperation<&Math::FunctionsLibrary::Difference>;

// The crossovers of one audio channel: split k holds low A, low B and the all-pass of the
// split; compensator k - 1 holds the all-pass of split k.
struct CCrossoverBank
{
  // Two equal low-passes in series plus the all-pass belonging to the pair. Split subtracts the
  // low band from the all-pass output to get the high band, so the three have to carry one order
  // and one angle.
  struct CSplit
  {
    Algorithm::TButterworthFilter<float> lowA, lowB, allPass;
  };

  // Four bands need three splits and two compensators. One band needs neither, and the max with 0
  // keeps the cast to size_t from wrapping on a negative count.
  CCrossoverBank(std::int32_t maxBands, std::int32_t maxOrder)
      : splits(std::size_t(std::max(maxBands - 1, 0))), compensators(std::size_t(std::max(maxBands - 2, 0)))
  {
    for (CSplit& split : splits) {
      // Section space for the highest order is requested before the order is set. Later orders
      // stay within it because UpdateState passes them through ClampOrder.
      for (auto* f : {&split.lowA, &split.lowB, &split.allPass}) {
        f->SetMaxSections(maxOrder / 2);
        f->SetOrder(maxOrder);
      }
    }
    for (auto& f : compensators) {
      f.SetMaxSections(maxOrder / 2);
      f.SetOrder(maxOrder);
    }
  }

  // Clears inactive splits and compensators too, so that a band switched on after a reset does not
  // start from old signal. Orders, coefficients and active counts stay.
  void ResetState()
  {
    for (CSplit& split : splits) {
      split.lowA.ResetState();
      split.lowB.ResetState();
      split.allPass.ResetState();
    }
    for (auto& f : compensators)
      f.ResetState();
  }

  std::vector<CSplit> splits;
  std::vector<Algorithm::TButterworthFilter<float>> compensators;
  // UpdateState sets these to the active band count less one and less two, not below 0. Merge
  // applies only compensators below activeCompensators, and RebuildResponses gives splits from
  // activeSplits on a zero response.
  std::int32_t activeSplits = 0;
  std::int32_t activeCompensators = 0;
};

// Parameters: 0 the band count; for band i from b = 1 + i (r + 5): bypass, mute, solo, the r
// parameters of band filter i, the frequency (Hz) and the order of split i (between band i and
// i + 1). Band counts and orders are clamped to what was allocated.
template <class F>
class TMultibandFromFilterBase : public virtual IFilter
{
public:
  // Bypass, mute and solo stand ahead of the band filter's own parameters, split frequency and
  // order behind them. A change here has to be matched in BuildDescriptions and in the offsets
  // used by UpdateState, FrequencyIndex and OrderIndex.
  static constexpr std::int32_t kBandFields = 5;

  // maxBands copies of the prototype; crossovers of up to maxOrder (even: maxOrder / 2
  // sections each).
  TMultibandFromFilterBase(F const& prototype, std::int32_t maxBands, std::int32_t maxOrder);
  TMultibandFromFilterBase(TMultibandFromFilterBase const& other);
  TMultibandFromFilterBase& operator=(TMultibandFromFilterBase const&) = delete;
  ~TMultibandFromFilterBase() override = default;

  // The bands are copies of one prototype, so band 0 answers for product and process information.
  // The constructor makes at least one band, which keeps index 0 valid.
  IConstFilterProductInfo const& GetProductInfo() const override { return m_bands[0]->GetProductInfo(); }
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
  IProcessInfo const& GetProcessInfo() const override { return m_bands[0]->GetProcessInfo(); }
  std::int32_t GetTailLength() const override;
  std::int32_t GetLatency() const override;
  void Process(CProcessingBlock const& block) override;
  bool ProcessSilent(CProcessingBlock const& block) override;
  void Reset() override;
  IOutputDataSync* GetOutputDataSync() override { return m_bands[0]->GetOutputDataSync(); }
  void UpdateOutputParams() override;
  void UpdateOutputObjects() override;
  IConstVector<IConstParamInfo> const& GetOutputParamsInfo() const override { return m_outputParams; }
  IConstValueVector<double> const& GetOutputParamsValues() const override { return m_outputValues; }
  IConstVector<IConstStringInfo> const& GetOutputStringsInfo() const override { return m_outputStrings; }
  IConstValueVector<char const*> const& GetOutputStringsValues() const override { return m_outputStringsValues; }
  IVector<IDirty>& GetOutputStringsDirty() override { return m_outputStringsDirty; }
  IConstVector<IConstCurveInfo> const& GetOutputCurvesInfo() const override { return m_outputCurves; }
  IConstValueVector<IFunction const&> const& GetOutputCurves() const override { return m_outputCurvesValues; }
  IVector<IDirty>& GetOutputCurvesDirty() override { return m_outputCurvesDirty; }
  IConstVector<IConstSurfaceInfo> const& GetOutputSurfacesInfo() const override { return m_outputSurfaces; }
  IConstValueVector<IBinaryFunction const&> const& GetOutputSurfaces() const override { return m_noSurfaces; }
  IVector<IDirty>& GetOutputSurfacesDirty() override { return m_noFlags; }
  IConstVector<IConstCustomPropertyInfo> const& GetOutputCustomPropertiesInfo() const override
  {
    return m_outputCustomProperties;
  }
  IConstValueVector<IDynamicPropertyValue const&> const& GetOutputCustomPropertiesValues() const override
  {
    return m_noCustomProperties;
  }
  IVector<IDirty>& GetOutputCustomPropertiesDirty() override { return m_noFlags; }
  ILegacyPresets const& GetLegacyPresets() const override { return CLegacyPresets::GetEmpty(); }

  std::int32_t GetMaxBands() const { return m_maxBands; }
  std::int32_t GetMaxOrder() const { return m_maxOrder; }
  std::int32_t GetActiveBands() const { return m_activeBands; }
  std::int32_t GetBandParamCount() const { return m_r; }
  // Index of a band field: 0 bypass, 1 mute, 2 solo, 3 + j band parameter j, 3 + r the split
  // frequency, 4 + r the split order.
  std::int32_t GetBandParamIndex(std::int32_t band, std::int32_t field) const
  {
    // With r = 4 the stride is 9: band 1 has its bypass at 10, solo at 12, its first own parameter
    // at 13, the split frequency at 17 and the order at 18.
    return 1 + band * (m_r + kBandFields) + field;
  }
  F& GetBand(std::int32_t band) { return *m_bands[std::size_t(band)]; }
  F const& GetBand(std::int32_t band) const { return *m_bands[std::size_t(band)]; }
  CFilterBypassManager const& GetBandBypass(std::int32_t band) const { return m_bypass[std::size_t(band)]; }
  CCrossFader const& GetBandFader(std::int32_t band) const { return m_faders[std::size_t(band)]; }
  CCrossoverBank const& GetBank(std::int32_t channel) const { return m_banks[std::size_t(channel)]; }
  // Linear magnitude response of band i, from the crossovers of channel 0.
  IFunction const& GetBandResponse(std::int32_t band) const { return m_bandResponses[std::size_t(band)]; }

protected:
  // Band i's response product and whether band i is currently heard.
  bool IsBandSilent(std::int32_t band) const { return m_faders[std::size_t(band)].IsSilent(); }
  bool IsResponsesDirty() const { return m_responsesDirty; }

private:
  // lowSquared is the response times itself and highSquared is 1 minus that. The operands are
  // pointers into the same struct, so an element must stay where it was built.
  struct CSplitResponse
  {
    Algorithm::CFilterCascadeGainResponse response;
    CProductFunction lowSquared{2, 0};
    CDifferenceFunction highSquared{2, 0};
    // The high band's magnitude: highSquared, or the zero response of an inactive split.
    IFunction const* high = nullptr;
  };

  void BuildDescriptions(F const& prototype);
  void Allocate();
  void UpdateState(IConstValueVector<double> const& values);
  void RebuildResponses();
  void ResizeWorkStreams(std::int32_t samples);
  void RunBands(CProcessingBlock const& block, bool silentInput, bool* produced);
  void Split(std::int32_t k, std::int32_t n, IConstFilterPropertiesVariations const* variations);
  void Merge(std::int32_t k, std::int32_t n, CStreams& outputs, IConstFilterPropertiesVariations const* variations);
  // The frequency ramp of split k from the block's variations: start angle and two orders of
  // change per sample; false when the split's frequency does not move in this block.
  bool GetAngleRamp(std::int32_t k, IConstFilterPropertiesVariations const* variations, double& w, double& d1,
                    double& d2) const;
  std::int32_t FrequencyIndex(std::int32_t k) const { return GetBandParamIndex(k, 3 + m_r); }
  std::int32_t OrderIndex(std::int32_t k) const { return GetBandParamIndex(k, 4 + m_r); }
  std::int32_t ClampOrder(double value) const;

  // Declared ahead of the vectors that the constructor sizes from it, because members are
  // initialised in declaration order and not in the order of the initialiser list.
  std::int32_t m_maxBands;
  std::vector<std::unique_ptr<F>> m_bands;
  std::int32_t m_maxOrder;
  std::int32_t m_inputCount;
  std::int32_t m_outputCount;
  // Parameter count of one band filter. It is part of the stride in GetBandParamIndex, so indices
  // fit the descriptions only while it equals the count BuildDescriptions used.
  std::int32_t m_r;
  std::vector<CCrossoverBank> m_banks;
  std::vector<CFilterBypassManager> m_bypass;
  std::vector<CCrossFader> m_faders;
  std::vector<double> m_angles;
  // Radians per sample for one hertz, 2 pi / sampleRate: at 48 kHz, 1000 Hz becomes about 0.1309.
  // While it is still 0, before SetupProcessing, UpdateState clamps the angles to 1e-9.
  double m_angleScale = 0.0;
  double m_sampleRate = 0.0;
  std::int32_t m_activeBands = 0;
  bool m_responsesDirty = true;
  // Set by Process, and by ProcessSilent to whether the silent block still produced something.
  // While it is false, a silent block skips the crossovers and clears the outputs.
  bool m_processingActive = false;
  // Holds the input at the start of a block. After split k it holds what lies above that split,
  // which feeds split k + 1 or, after the last split, the top band.
  CDynamicAudioStreams m_remainder;
  CDynamicAudioStreams m_bandInput;
  CDynamicAudioStreams m_bandOutput;

  std::vector<CSplitResponse> m_splitResponses;
  std::vector<CProductFunction> m_bandResponses;
  // Shared by address: it is the 1 in the high responses and the whole response of band 0 when no
  // split is active.
  Math::CConstantFunction m_one{1.0};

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

  CDynamicParamsValues m_currentParams;
  // Windows on the caller's full property lists, moved by SetRange from band to band. A band can
  // rely on what it sees there only during its own call.
  CFilterPropertiesAdapter m_bandProperties;
  CFilterPropertiesVariationsAdapter m_bandVariations;
  CDynamicParamsValues m_outputValues;
  Containers::TValueVector<char const*, char const*> m_outputStringsValues;
  CDirtyFlags m_outputStringsDirty;

protected:
  // Curves belong to the derived filter; this filter only hands out the list.
  Containers::TPointersValueVector<IFunction const> m_outputCurvesValues;
  CDirtyFlags m_outputCurvesDirty;
  void SetOutputCurves(IConstVector<IConstCurveInfo> const& descriptions);

private:
  // These stay empty. The getters for output surfaces and custom properties hand them out, and
  // both dirty lists share m_noFlags.
  Containers::TPointersValueVector<IBinaryFunction const> m_noSurfaces;
  Containers::TPointersValueVector<IDynamicPropertyValue const> m_noCustomProperties;
  CDirtyFlags m_noFlags;
};

namespace MultibandDetail {

constexpr double kPi = 3.14159265358979323846;

// Numbers shown to the user start at 1: "Mute" for band 0 becomes "Mute 1". A null name counts as
// empty, which leaves a space and the number.
inline std::string BandName(char const* name, std::int32_t band)
{
  return std::string(name != nullptr ? name : "") + " " + std::to_string(band + 1);
}

// A copy of the description with the band number appended to its name.
template <class Info, class IInfo>
Info BandDescription(IInfo const& source, std::int32_t band)
{
  Info copy(source);
  copy.SetName(BandName(source.GetName(), band).c_str());
  return copy;
}

// Grows the list by one and writes the new last item, so the order of the calls is the index order
// on which the rest of the filter depends.
template <class Infos, class Info>
void Append(Infos& target, Info const& info)
{
  const std::int32_t n = target.GetCount();
  target.SetSize(n + 1);
  target.GetItem(n) = info;
}

}  // namespace MultibandDetail

// At least one band is made, because m_bands[0] answers many queries. The bands must exist before
// Allocate, which reads their output counts, and the descriptions before m_currentParams, which
// takes its size and defaults from them. No crossover is designed here: the active band count
// stays 0 until UpdateState runs.
template <class F>
TMultibandFromFilterBase<F>::TMultibandFromFilterBase(F const& prototype, std::int32_t maxBands, std::int32_t maxOrder)
    : m_maxBands(std::max(maxBands, 1)), m_maxOrder(std::max(maxOrder, 0)),
      m_inputCount(GetInputChannelCount(prototype.GetProcessInfo())),
      m_outputCount(GetOutputChannelCount(prototype.GetProcessInfo())), m_r(prototype.GetInputParamsInfo().GetCount()),
      m_bypass(std::size_t(m_maxBands)), m_faders(std::size_t(m_maxBands))
{
  for (std::int32_t i = 0; i < m_maxBands; ++i)
    m_bands.emplace_back(new F(prototype));
  BuildDescriptions(prototype);
  m_currentParams.SetSize(m_inputParams.GetCount(), false);
  for (std::int32_t i = 0; i < m_inputParams.GetCount(); ++i)
    m_currentParams.SetAt(i, m_inputParams.GetItem(i).GetDefaultValue());
  Allocate();
}

// Buffers, crossovers and response functions are built anew by Allocate, since the functions point
// into their own object. The new banks hold no past signal and get their coefficients from
// UpdateState, which needs the copied angle scale and parameters. m_outputCurvesValues stays
// empty, so a derived filter has to enter its own curves again.
template <class F>
TMultibandFromFilterBase<F>::TMultibandFromFilterBase(TMultibandFromFilterBase const& other)
    : IFilter(), m_maxBands(other.m_maxBands), m_maxOrder(other.m_maxOrder), m_inputCount(other.m_inputCount),
      m_outputCount(other.m_outputCount), m_r(other.m_r), m_bypass(other.m_bypass), m_faders(other.m_faders),
      m_angleScale(other.m_angleScale), m_sampleRate(other.m_sampleRate), m_inputParams(other.m_inputParams),
      m_inputStrings(other.m_inputStrings), m_inputCurves(other.m_inputCurves), m_inputSurfaces(other.m_inputSurfaces),
      m_inputCustomProperties(other.m_inputCustomProperties), m_outputParams(other.m_outputParams),
      m_outputStrings(other.m_outputStrings), m_outputCurves(other.m_outputCurves),
      m_outputSurfaces(other.m_outputSurfaces), m_outputCustomProperties(other.m_outputCustomProperties),
      m_currentParams(other.m_currentParams), m_outputCurvesDirty(other.m_outputCurvesDirty)
{
  for (auto const& band : other.m_bands)
    m_bands.emplace_back(new F(*band));
  Allocate();
  UpdateState(m_currentParams);
}

// The order of the calls is the layout that GetBandParamIndex computes, so the two must change
// together. Strings, curves and outputs have no extra fields per band: with n of them in the
// prototype, item j of band i lies at i * n + j.
template <class F>
void TMultibandFromFilterBase<F>::BuildDescriptions(F const& prototype)
{
  using namespace MultibandDetail;
  using DataModel::Objects::CParamValueToText;
  constexpr int kBoolean = 0;
  constexpr int kInteger = 1;
  constexpr int kReal = 2;
  // The default equals the maximum, so applying the defaults turns on as many bands as were
  // allocated.
  Append(m_inputParams, CParamInfo(kInteger, "Bands", nullptr, nullptr, 1.0, m_maxBands, m_maxBands));
  IConstVector<IConstParamInfo> const& bandParams = prototype.GetInputParamsInfo();
  for (std::int32_t i = 0; i < m_maxBands; ++i) {
    Append(m_inputParams, CParamInfo(kBoolean, BandName("Bypass", i).c_str(), nullptr, nullptr, 0.0, 1.0, 0.0));
    Append(m_inputParams, CParamInfo(kBoolean, BandName("Mute", i).c_str(), nullptr, nullptr, 0.0, 1.0, 0.0));
    Append(m_inputParams, CParamInfo(kBoolean, BandName("Solo", i).c_str(), nullptr, nullptr, 0.0, 1.0, 0.0));
    for (std::int32_t j = 0; j < bandParams.GetCount(); ++j)
      Append(m_inputParams, BandDescription<CParamInfo>(*bandParams.GetAt(j), i));
    // Default splits spread over 100 Hz .. 10 kHz, one decade per two splits.
    const double frequency = 100.0 * std::pow(10.0, double(i) / 2.0);
    // Bands 0, 1 and 2 get 100, 316 and 1000 Hz. The last band has a frequency and an order too,
    // though no split follows it and UpdateState reads neither; this keeps the stride equal for
    // all bands.
    Append(m_inputParams, CParamInfo(kReal, BandName("Frequency", i).c_str(), "Hz", nullptr, 20.0, 20000.0, frequency,
                                     new CParamValueToText("%.0f", "{value}")));
    // This is the order of one low-pass. Two run in series, so order 2 gives a fourth-order low
    // band, falling by 24 dB per octave.
    Append(m_inputParams, CParamInfo(kInteger, BandName("Order", i).c_str(), nullptr, nullptr, 1.0, m_maxOrder,
                                     std::min(2, m_maxOrder)));
    for (std::int32_t j = 0; j < prototype.GetInputStringsInfo().GetCount(); ++j)
      Append(m_inputStrings, BandDescription<CStringInfo>(*prototype.GetInputStringsInfo().GetAt(j), i));
    for (std::int32_t j = 0; j < prototype.GetInputCurvesInfo().GetCount(); ++j)
      Append(m_inputCurves, BandDescription<CCurveInfo>(*prototype.GetInputCurvesInfo().GetAt(j), i));
    for (std::int32_t j = 0; j < prototype.GetOutputParamsInfo().GetCount(); ++j)
      Append(m_outputParams, BandDescription<CParamInfo>(*prototype.GetOutputParamsInfo().GetAt(j), i));
    for (std::int32_t j = 0; j < prototype.GetOutputStringsInfo().GetCount(); ++j)
      Append(m_outputStrings, BandDescription<CStringInfo>(*prototype.GetOutputStringsInfo().GetAt(j), i));
  }
}

// Builds what depends on the band, order and channel counts. Both constructors call it after
// filling m_bands, because the output lists take their sizes and first values from the bands.
template <class F>
void TMultibandFromFilterBase<F>::Allocate()
{
  m_remainder.SetSize(m_inputCount);
  m_bandInput.SetSize(m_inputCount);
  m_bandOutput.SetSize(m_outputCount);
  m_angles.assign(std::size_t(m_maxBands), 0.0);
  // Channels get equal coefficients but need separate filter memories, hence one bank for each
  // input channel.
  m_banks.assign(std::size_t(m_inputCount), CCrossoverBank(m_maxBands, m_maxOrder));

  // Function objects are built in place, never copied: a copy would own clones of its operands.
  m_splitResponses.clear();
  // The reserve keeps emplace_back from reallocating, which would copy or move the elements built
  // so far.
  m_splitResponses.reserve(std::size_t(std::max(m_maxBands - 1, 0)));
  for (std::int32_t k = 0; k < m_maxBands - 1; ++k)
    m_splitResponses.emplace_back();
  for (CSplitResponse& split : m_splitResponses) {
    split.response.biquads.SetSize(m_maxOrder / 2, false);
    split.lowSquared.SetFunction(0, &split.response);
    split.lowSquared.SetFunction(1, &split.response);
    // At the crossover frequency one low-pass has magnitude 0.7071, so the low band has 0.5 and
    // the high band 1 - 0.5 = 0.5: both are 6 dB down and add up to 1.
    split.highSquared.SetFunction(0, &m_one);
    split.highSquared.SetFunction(1, &split.lowSquared);
    split.high = &split.highSquared;
  }
  m_bandResponses.clear();
  m_bandResponses.reserve(std::size_t(m_maxBands));
  for (std::int32_t i = 0; i < m_maxBands; ++i)
    m_bandResponses.emplace_back(2, 0);
  // New banks have no active splits, so band 0 gets the response 1 and the others 0. The flag set
  // next makes the first UpdateOutputObjects build the responses again from the coefficients
  // present by then.
  RebuildResponses();
  m_responsesDirty = true;

  const std::int32_t bandOutputs = m_bands[0]->GetOutputParamsValues().GetCount();
  m_outputValues.SetSize(m_maxBands * bandOutputs, false);
  const std::int32_t bandStrings = m_bands[0]->GetOutputStringsValues().GetCount();
  m_outputStringsValues.SetCount(m_maxBands * bandStrings);
  m_outputStringsDirty.SetSize(m_maxBands * bandStrings);
  // Fills in the bands' present values, so that the getters can be used before the first
  // UpdateOutputParams or UpdateOutputObjects.
  for (std::int32_t i = 0; i < m_maxBands; ++i) {
    for (std::int32_t j = 0; j < bandOutputs; ++j)
      m_outputValues.SetAt(i * bandOutputs + j, m_bands[std::size_t(i)]->GetOutputParamsValues().GetAt(j));
    for (std::int32_t j = 0; j < bandStrings; ++j)
      m_outputStringsValues.SetAt(i * bandStrings + j, m_bands[std::size_t(i)]->GetOutputStringsValues().GetAt(j));
  }
}

// Sizes descriptions, curve pointers and dirty flags alike, so that one index serves all three
// lists. The pointers themselves are not set here; the derived filter enters them afterwards.
template <class F>
void TMultibandFromFilterBase<F>::SetOutputCurves(IConstVector<IConstCurveInfo> const& descriptions)
{
  const std::int32_t n = descriptions.GetCount();
  m_outputCurves.SetSize(n);
  for (std::int32_t i = 0; i < n; ++i)
    m_outputCurves.GetItem(i) = *descriptions.GetAt(i);
  m_outputCurvesValues.SetCount(n);
  m_outputCurvesDirty.SetSize(n);
}

// Adding 0.5 before the truncation rounds to the nearest order: 2.6 becomes 3.1 and then 3. The
// limits apply after the addition, so with a maximum of 8 a value of 9 gives 8, and -3 gives 0.
template <class F>
std::int32_t TMultibandFromFilterBase<F>::ClampOrder(double value) const
{
  const double rounded = std::min(std::max(value + 0.5, 0.0), double(m_maxOrder));
  return CoreUtilities::TruncateToInt(rounded);
}

// Derives switches, angles and coefficients from a full parameter list. A list shorter than the
// descriptions leaves the present state untouched. With variations it runs twice per block, so
// response functions are only marked as outdated here and rebuilt in UpdateOutputObjects.
template <class F>
void TMultibandFromFilterBase<F>::UpdateState(IConstValueVector<double> const& values)
{
  if (values.GetCount() < m_inputParams.GetCount())
    return;
  bool anySolo = false;
  for (std::int32_t i = 0; i < m_maxBands; ++i)
    anySolo = anySolo || values.GetAt(GetBandParamIndex(i, 2)) > 0.5;
  for (std::int32_t i = 0; i < m_maxBands; ++i) {
    const bool bypass = values.GetAt(GetBandParamIndex(i, 0)) > 0.5;
    const bool mute = values.GetAt(GetBandParamIndex(i, 1)) > 0.5;
    // One solo silences the bands without solo, and mute wins over solo. If band 0 has both and
    // band 1 has neither, band 0 is silent through its mute and band 1 because it is soloed out.
    const bool soloedOut = anySolo && !(values.GetAt(GetBandParamIndex(i, 2)) > 0.5);
    // A silent band is bypassed as well, while its fader takes the output down to silence. Bypass
    // alone leaves the fader open, so the band is still heard without its filter.
    m_bypass[std::size_t(i)].SetBypass(bypass || mute || soloedOut);
    m_faders[std::size_t(i)].SetSilent(mute || soloedOut);
  }
  for (std::int32_t k = 0; k < m_maxBands - 1; ++k) {
    // Kept inside (0, pi) so that no frequency from outside makes the design degenerate.
    const double w = values.GetAt(FrequencyIndex(k)) * m_angleScale;
    // The finite test is needed because std::min and std::max, with the arguments in this order,
    // let NaN through. Such a value ends up at the lowest angle.
    m_angles[std::size_t(k)] = std::isfinite(w) ? std::min(std::max(w, 1e-9), MultibandDetail::kPi - 1e-9) : 1e-9;
  }
  const double bands = values.GetAt(0);
  // The count is cut, not rounded: 2.9 gives two bands, and 7 with four allocated gives four.
  m_activeBands = CoreUtilities::TruncateToInt(std::min(std::max(bands, 0.0), double(m_maxBands)));
  for (CCrossoverBank& bank : m_banks) {
    bank.activeSplits = std::max(m_activeBands - 1, 0);
    bank.activeCompensators = std::max(m_activeBands - 2, 0);
    for (std::int32_t k = 0; k < m_activeBands - 1; ++k) {
      const std::int32_t order = ClampOrder(values.GetAt(OrderIndex(k)));
      CCrossoverBank::CSplit& split = bank.splits[std::size_t(k)];
      // The filters get the new order before they receive coefficients. lowB must repeat lowA, and
      // the compensator must repeat the all-pass of its split; otherwise the bands would no longer
      // add up to an all-pass of the input.
      split.lowA.SetOrder(order);
      split.lowB.SetOrder(order);
      split.allPass.SetOrder(order);
      // Split 0 has no compensator: the whole input runs through it, so there is no lower band
      // that missed its all-pass.
      if (k > 0)
        bank.compensators[std::size_t(k - 1)].SetOrder(order);
      split.lowA.DesignLowPassAndAllPass(m_angles[std::size_t(k)], split.allPass);
      split.lowB.CopyCoefficients(split.lowA);
      if (k > 0)
        bank.compensators[std::size_t(k - 1)].CopyCoefficients(split.allPass);
    }
  }
  m_responsesDirty = true;
}

// The angle scale has to be set before UpdateState, which turns hertz into angles with it. A rate
// of 0 or less gives the scale 0, and the angles then rest at their lower limit.
template <class F>
void TMultibandFromFilterBase<F>::SetupProcessing(double sampleRate, CProcessingSetup const& setup)
{
  m_processingActive = false;
  m_sampleRate = sampleRate;
  m_angleScale = sampleRate > 0.0 ? 2.0 * MultibandDetail::kPi / sampleRate : 0.0;
  for (auto& band : m_bands)
    band->SetupProcessing(sampleRate, setup);
  m_r = m_bands[0]->GetInputParamsInfo().GetCount();
  for (CFilterBypassManager& bypass : m_bypass) {
    bypass.SetSampleRate(sampleRate);
    bypass.SetFadeTime(10.0);
  }
  for (CCrossFader& fader : m_faders)
    fader.Setup(sampleRate);
  m_bandVariations.PreallocateOrders(std::max(setup.maxVariationOrder, 0));
  if (setup.applyDefaultValues) {
    for (std::int32_t i = 0; i < m_inputParams.GetCount(); ++i)
      m_currentParams.SetAt(i, m_inputParams.GetItem(i).GetDefaultValue());
  }
  // The crossovers depend on the sample rate: they are designed again in every case.
  UpdateState(m_currentParams);
  // Sizes the buffers ahead for the largest block. Process and ProcessSilent set the actual length
  // again, so without a maximum the sizing merely happens there.
  if (setup.maxBlockSize > 0)
    ResizeWorkStreams(setup.maxBlockSize);
}

// Shrinks the work buffers to no samples. Process and ProcessSilent size them again, so a later
// block does not depend on the old length.
template <class F>
void TMultibandFromFilterBase<F>::ReleaseProcessing()
{
  for (CDynamicAudioStreams* streams : {&m_remainder, &m_bandInput, &m_bandOutput}) {
    for (std::int32_t c = 0; c < streams->GetCount(); ++c)
      streams->GetItem(c).SetSize(0, true);
  }
  for (auto& band : m_bands)
    band->ReleaseProcessing();
}

// Hands each band its own window of the lists, then keeps the parameters and applies the crossover
// part. The kept copy lets SetupProcessing design again for another sample rate.
template <class F>
void TMultibandFromFilterBase<F>::SetFilterProperties(IConstFilterProperties const& properties)
{
  IConstValueVector<double> const& values = properties.GetParamsValues();
  m_bandProperties.SetSource(properties);
  for (std::int32_t i = 0; i < m_maxBands; ++i) {
    F& band = *m_bands[std::size_t(i)];
    // With r = 4, band 1 sees the parameters 13 to 16 as its own 0 to 3. Its switches and split
    // fields stay outside the window because UpdateState handles them.
    m_bandProperties.SetRange(kParamsKind, GetBandParamIndex(i, 3), m_r);
    for (std::int32_t kind = kStringsKind; kind < kValueKindCount; ++kind) {
      const std::int32_t n = GetInputCount(band, kind);
      m_bandProperties.SetRange(kind, i * n, n);
    }
    band.SetFilterProperties(m_bandProperties);
  }
  const std::int32_t count = std::min(values.GetCount(), m_currentParams.GetCount());
  for (std::int32_t i = 0; i < count; ++i)
    m_currentParams.SetAt(i, values.GetAt(i));
  UpdateState(values);
}

// The bands run side by side, so the longest tail counts and not the sum: 0, 480 and 120 samples
// give 480.
template <class F>
std::int32_t TMultibandFromFilterBase<F>::GetTailLength() const
{
  std::int32_t tail = 0;
  for (auto const& band : m_bands)
    tail = std::max(tail, band->GetTailLength());
  return tail;
}

// Takes the maximum over the allocated bands, active or not, so that changing the band count alone
// does not alter the reported latency.
template <class F>
std::int32_t TMultibandFromFilterBase<F>::GetLatency() const
{
  std::int32_t latency = 0;
  for (auto const& band : m_bands)
    latency = std::max(latency, band->GetLatency());
  return latency;
}

// Gives the work buffers the length of the block, which RunBands relies on when it tests a band's
// whole input for silence.
template <class F>
void TMultibandFromFilterBase<F>::ResizeWorkStreams(std::int32_t samples)
{
  for (CDynamicAudioStreams* streams : {&m_remainder, &m_bandInput, &m_bandOutput}) {
    for (std::int32_t c = 0; c < streams->GetCount(); ++c)
      streams->GetItem(c).SetSize(samples, false);
  }
}

// Converts the start frequency and its changes from hertz to angles. At 48 kHz, 1000 Hz rising by
// 0.5 Hz per sample gives w = 0.1309 and d1 = 0.0000654. Missing orders or entries count as no
// change. The three results are usable only when it returns true.
template <class F>
bool TMultibandFromFilterBase<F>::GetAngleRamp(std::int32_t k, IConstFilterPropertiesVariations const* variations,
                                               double& w, double& d1, double& d2) const
{
  if (variations == nullptr)
    return false;
  COrderVectors const& orders = variations->GetVariations(kParamsKind);
  const std::int32_t index = FrequencyIndex(k);
  d1 = orders.GetCount() > 0 && index < orders.GetAt(0)->GetCount() ? orders.GetAt(0)->GetAt(index) : 0.0;
  d2 = orders.GetCount() > 1 && index < orders.GetAt(1)->GetCount() ? orders.GetAt(1)->GetAt(index) : 0.0;
  if (d1 == 0.0 && d2 == 0.0)
    return false;
  IConstValueVector<double> const& start = variations->GetStartProperties().GetParamsValues();
  if (index >= start.GetCount())
    return false;
  w = start.GetAt(index) * m_angleScale;
  d1 *= m_angleScale;
  d2 *= m_angleScale;
  return std::isfinite(w) && std::isfinite(d1) && std::isfinite(d2);
}

// Cuts the low band of split k out of m_remainder into m_bandInput and leaves the high band in its
// place. The sample loop is the outer one so that new coefficients reach all channels at the same
// sample.
template <class F>
void TMultibandFromFilterBase<F>::Split(std::int32_t k, std::int32_t n,
                                        IConstFilterPropertiesVariations const* variations)
{
  double w = 0.0, d1 = 0.0, d2 = 0.0;
  const bool ramp = GetAngleRamp(k, variations, w, d1, d2);
  for (std::int32_t j = 0; j < n; ++j) {
    for (std::int32_t c = 0; c < m_inputCount; ++c) {
      CCrossoverBank::CSplit& split = m_banks[std::size_t(c)].splits[std::size_t(k)];
      float* remainder = m_remainder.GetItem(c).GetData();
      // Read before the buffer is overwritten, as the low-passes and the all-pass need the same
      // input. For a settled constant 1 both paths give 1, so the low band keeps the 1 and the
      // remainder becomes 0.
      const float x = remainder[j];
      const float low = split.lowB.ProcessSample(split.lowA.ProcessSample(x));
      m_bandInput.GetItem(c).GetData()[j] = low;
      remainder[j] = Algorithm::FlushDenormalFloat(split.allPass.ProcessSample(x) - low);
    }
    if (!ramp)
      continue;
    // d2 is added to d1 first and d1 then to w, which steps a quadratic curve without
    // multiplications. w itself is not clamped, so a ramp that leaves the permitted range and
    // returns is still followed correctly.
    d1 += d2;
    w += d1;
    // Designing at odd samples only halves the work. With d2 = 0 the design after sample 1 uses
    // the start angle plus 2 * d1 and serves samples 2 and 3. Channel 0 is designed and the other
    // channels copy it.
    if ((j & 1) == 1) {
      CCrossoverBank::CSplit& first = m_banks[0].splits[std::size_t(k)];
      const double clamped = std::min(std::max(w, 1e-9), MultibandDetail::kPi - 1e-9);
      first.lowA.DesignLowPassAndAllPass(clamped, first.allPass);
      first.lowB.CopyCoefficients(first.lowA);
      for (std::size_t c = 1; c < m_banks.size(); ++c) {
        CCrossoverBank::CSplit& other = m_banks[c].splits[std::size_t(k)];
        other.lowA.CopyCoefficients(first.lowA);
        other.lowB.CopyCoefficients(first.lowB);
        other.allPass.CopyCoefficients(first.allPass);
      }
    }
  }
}

// Adds band k + 1 to the sum of the bands below it. That sum did not pass through split k + 1, so
// its all-pass is applied first. With three active bands, band 0 goes through compensator 0, band
// 1 is added, and band 2 is then added without a compensator because no split lies above it.
template <class F>
void TMultibandFromFilterBase<F>::Merge(std::int32_t k, std::int32_t n, CStreams& outputs,
                                        IConstFilterPropertiesVariations const* variations)
{
  double w = 0.0, d1 = 0.0, d2 = 0.0;
  const bool ramp = k > 0 && GetAngleRamp(k, variations, w, d1, d2);
  for (std::int32_t j = 0; j < n; ++j) {
    for (std::int32_t c = 0; c < m_outputCount; ++c) {
      CCrossoverBank& bank = m_banks[std::size_t(c)];
      IAudioStream& out = *outputs.GetAt(c);
      // The caller's streams may have a stride, for instance when channels are interleaved,
      // whereas the work buffers are read sample by sample.
      float& sample = out.GetData()[std::ptrdiff_t(j) * out.GetStride()];
      float y = sample;
      if (k < bank.activeCompensators)
        y = bank.compensators[std::size_t(k)].ProcessSample(y);
      sample = Algorithm::FlushDenormalFloat(y + m_bandOutput.GetItem(c).GetData()[j]);
    }
    if (!ramp)
      continue;
    d1 += d2;
    w += d1;
    if ((j & 1) == 1) {
      auto& first = m_banks[0].compensators[std::size_t(k - 1)];
      first.DesignAllPass(std::min(std::max(w, 1e-9), MultibandDetail::kPi - 1e-9));
      for (std::size_t c = 1; c < m_banks.size(); ++c)
        m_banks[c].compensators[std::size_t(k - 1)].CopyCoefficients(first);
    }
  }
}

// Bands have to run from low to high, because each split works on the remainder left by the one
// before it. produced may be null only when silentInput is false.
template <class F>
void TMultibandFromFilterBase<F>::RunBands(CProcessingBlock const& block, bool silentInput, bool* produced)
{
  const std::int32_t n = block.sampleCount;
  CStreams& outputs = *block.outputs;
  const CEmptyStreams silence(m_outputCount, n);
  for (std::int32_t i = 0; i < m_activeBands; ++i) {
    // The top band has no split of its own and takes over whatever remains above the last one.
    if (i < m_activeBands - 1)
      Split(i, n, block.variations);
    else
      CopyStreams(m_remainder, m_bandInput, n);

    CProcessingBlock bandBlock;
    bandBlock.inputs = &m_bandInput;
    bandBlock.outputs = &m_bandOutput;
    bandBlock.sampleCount = n;
    bandBlock.reserved = block.reserved;
    if (block.variations != nullptr) {
      m_bandVariations.SetSource(*block.variations);
      m_bandVariations.SetRange(kParamsKind, GetBandParamIndex(i, 3), m_r);
      for (std::int32_t kind = kStringsKind; kind < kValueKindCount; ++kind) {
        const std::int32_t count = GetInputCount(*m_bands[std::size_t(i)], kind);
        m_bandVariations.SetRange(kind, i * count, count);
      }
      bandBlock.variations = &m_bandVariations;
    }
    F& band = *m_bands[std::size_t(i)];
    CFilterBypassManager& bypass = m_bypass[std::size_t(i)];
    // The input may be silent while the crossovers still ring. Such a band is processed in full
    // and counts as producing, so the filter stays active until the ringing is gone.
    if (silentInput && AreStreamsSilent(m_bandInput)) {
      // Only the band filter's tail sounds.
      if (bypass.ProcessSilent(band, bandBlock))
        *produced = true;
    } else {
      bypass.Process(band, bandBlock);
      if (produced != nullptr)
        *produced = true;
    }
    // Fades between the band and silence, writing back into the same buffer. It comes before the
    // merge so that a mute touches this band only.
    m_faders[std::size_t(i)].Process(m_bandOutput, silence, m_bandOutput, n);
    // Band 0 replaces what was in the outputs and later bands add to it, so the first copy must
    // come before any merge.
    if (i == 0)
      CopyStreams(m_bandOutput, outputs, n);
    else
      Merge(i - 1, n, outputs, block.variations);
  }
}

// A block without streams, or with too few channels, is ignored and leaves the outputs as they
// are. With variations the state is set to the start values, the split frequencies move inside
// RunBands, and the state is then set to the exact end values.
template <class F>
void TMultibandFromFilterBase<F>::Process(CProcessingBlock const& block)
{
  if (block.inputs == nullptr || block.outputs == nullptr || block.inputs->GetCount() < m_inputCount ||
      block.outputs->GetCount() < m_outputCount)
    return;
  m_processingActive = true;
  ResizeWorkStreams(block.sampleCount);
  // The input is taken over before the first write to the outputs, so both may use the same
  // buffers.
  CopyStreams(*block.inputs, m_remainder, block.sampleCount);
  if (block.variations != nullptr)
    UpdateState(block.variations->GetStartProperties().GetParamsValues());
  RunBands(block, false, nullptr);
  if (block.variations != nullptr)
    UpdateState(block.variations->GetEndProperties().GetParamsValues());
}

// Lets the sound die away after the input has stopped. Zeros run through the crossovers until a
// block in which no band produced anything; from then on only the bypass managers are called, the
// outputs are cleared and the result is false.
template <class F>
bool TMultibandFromFilterBase<F>::ProcessSilent(CProcessingBlock const& block)
{
  if (block.outputs == nullptr || block.outputs->GetCount() < m_outputCount)
    return false;
  if (block.variations != nullptr)
    UpdateState(block.variations->GetStartProperties().GetParamsValues());
  bool produced = false;
  if (m_processingActive) {
    ResizeWorkStreams(block.sampleCount);
    const CEmptyStreams silentInput(m_inputCount, block.sampleCount);
    CopyStreams(silentInput, m_remainder, block.sampleCount);
    RunBands(block, true, &produced);
    m_processingActive = produced;
  } else {
    ResizeWorkStreams(block.sampleCount);
    CProcessingBlock bandBlock;
    bandBlock.outputs = &m_bandOutput;
    bandBlock.sampleCount = block.sampleCount;
    // Bands beyond the active count are included here, unlike in RunBands.
    for (std::int32_t i = 0; i < m_maxBands; ++i)
      m_bypass[std::size_t(i)].ProcessSilent(*m_bands[std::size_t(i)], bandBlock);
    ClearStreams(*block.outputs);
  }
  if (block.variations != nullptr)
    UpdateState(block.variations->GetEndProperties().GetParamsValues());
  return produced;
}

// Clears signal memory in the bands, fades and crossovers. Parameters and coefficients are kept,
// so processing can go on without a new design.
template <class F>
void TMultibandFromFilterBase<F>::Reset()
{
  for (auto& band : m_bands)
    band->Reset();
  for (CFilterBypassManager& bypass : m_bypass)
    bypass.Reset();
  for (CCrossFader& fader : m_faders)
    fader.Reset();
  for (CCrossoverBank& bank : m_banks)
    bank.ResetState();
}

// Collects the bands' values into one list: with two per band, value 0 of band 1 lands at index 2.
// Inactive bands are read as well, which keeps the indices independent of the band count.
template <class F>
void TMultibandFromFilterBase<F>::UpdateOutputParams()
{
  const std::int32_t perBand = m_bands[0]->GetOutputParamsValues().GetCount();
  for (std::int32_t i = 0; i < m_maxBands; ++i) {
    F& band = *m_bands[std::size_t(i)];
    band.UpdateOutputParams();
    for (std::int32_t j = 0; j < perBand; ++j)
      m_outputValues.SetAt(i * perBand + j, band.GetOutputParamsValues().GetAt(j));
  }
}

template <class F>
void TMultibandFromFilterBase<F>::UpdateOutputObjects()
{
  if (m_responsesDirty) {
    RebuildResponses();
    m_responsesDirty = false;
  }
  const std::int32_t perBand = m_bands[0]->GetOutputStringsValues().GetCount();
  for (std::int32_t i = 0; i < m_maxBands; ++i) {
    F& band = *m_bands[std::size_t(i)];
    band.UpdateOutputObjects();
    for (std::int32_t j = 0; j < perBand; ++j) {
      m_outputStringsValues.SetAt(i * perBand + j, band.GetOutputStringsValues().GetAt(j));
      // The change mark moves from the band to the combined list and is cleared at its source, so
      // one change is passed on once. The combined flag is only set here; clearing it is left to
      // its reader.
      IDirty& flag = *band.GetOutputStringsDirty().GetAt(j);
      if (flag.IsDirty()) {
        m_outputStringsDirty.GetItem(i * perBand + j).SetDirty();
        flag.ClearDirty();
      }
    }
  }
}

// Copies the coefficients of channel 0 into functions of frequency; one channel is enough because
// the banks are designed alike. The functions hold their own copies, so later designs show up only
// after another call.
template <class F>
void TMultibandFromFilterBase<F>::RebuildResponses()
{
  CCrossoverBank const& bank = m_banks[0];
  const double inverseRate = m_sampleRate > 0.0 ? 1.0 / m_sampleRate : 0.0;
  const std::int32_t splits = std::int32_t(m_splitResponses.size());
  const std::int32_t active = std::min(bank.activeSplits, splits);
  for (std::int32_t k = 0; k < splits; ++k) {
    CSplitResponse& split = m_splitResponses[std::size_t(k)];
    Algorithm::CFilterCascadeGainResponse& r = split.response;
    if (k < active) {
      // Only lowA is read. lowB has the same coefficients, and squaring the response accounts for
      // it.
      Algorithm::TButterworthFilter<float> const& low = bank.splits[std::size_t(k)].lowA;
      r.useOddStage = low.IsOdd();
      r.oddFilter.b0 = low.GetFirstOrderStage().b0;
      r.oddFilter.b1 = low.GetFirstOrderStage().b1;
      r.oddFilter.c1 = low.GetFirstOrderStage().a1;
      r.oddFilter.invSampleRate = inverseRate;
      r.biquads.SetSize(low.GetActiveSections(), false);
      for (std::int32_t s = 0; s < low.GetActiveSections(); ++s) {
        Algorithm::CCascadeSection const& section = low.GetSection(s);
        Algorithm::CBiquadGain& biquad = r.biquads[s];
        biquad.b0 = section.b0;
        biquad.b1 = section.b1;
        biquad.b2 = section.b2;
        biquad.c1 = section.a1;
        biquad.c2 = section.a2;
        biquad.invSampleRate = inverseRate;
      }
      split.high = &split.highSquared;
    } else {
      // A zero response: the first-order stage with zero coefficients and no sections.
      r.useOddStage = true;
      r.oddFilter.b0 = r.oddFilter.b1 = r.oddFilter.c1 = 0.0;
      r.oddFilter.invSampleRate = inverseRate;
      r.biquads.SetSize(0, false);
      // highSquared would be 1 - 0 = 1 here and show an unused band at full level, so the high
      // response points to the zero response itself.
      split.high = &split.response;
    }
  }
  // A band combines the high response of the split below it with the low response of the split
  // above it. With four bands allocated and three active, band 0 is low 0, band 1 is high 0 times
  // low 1, band 2 is high 1 alone, and band 3 gets the zero response of the inactive split 2.
  for (std::int32_t c = 0; c < m_maxBands; ++c) {
    CProductFunction& band = m_bandResponses[std::size_t(c)];
    IFunction const* first = nullptr;
    IFunction const* second = nullptr;
    if (active == 0)
      first = c == 0 ? static_cast<IFunction const*>(&m_one)
                     : (c - 1 < splits ? m_splitResponses[std::size_t(c - 1)].high : nullptr);
    else if (c == 0)
      first = &m_splitResponses[0].lowSquared;
    else {
      first = m_splitResponses[std::size_t(c - 1)].high;
      if (c < active)
        second = &m_splitResponses[std::size_t(c)].lowSquared;
    }
    band.SetFunction(0, first);
    band.SetFunction(1, second);
  }
}

}  // namespace DSP
}  // namespace Audio
}  // namespace Orchid
