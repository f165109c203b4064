// The multiband core of the mixer: the multiband filter with its product description and
// frequency-response curves, in dB, of each band and of the whole mix.
#pragma once

#include "Orchid/Audio/DSP/Algorithm/TodBFunction.h"
#include "Orchid/Audio/DSP/FilterProductInfo.h"
#include "Orchid/Audio/DSP/MultibandFromFilterBase.h"
#include "Orchid/Math/FunctionsComposition.h"

#include <algorithm>
#include <string>
#include <vector>

namespace PluginsFilters {

// Curves: first the total, "Frequency Response (Gain dB)", then per band i
// "Band <i> Response (Gain dB)"; both from the band filters' curve 0 times the band responses.
template <class F>
class TSorrelMixerCore : public Orchid::Audio::DSP::TMultibandFromFilterBase<F>
{
  using Base = Orchid::Audio::DSP::TMultibandFromFilterBase<F>;

public:
  // IFilter is a virtual base, so the most derived class constructs it here. The braces give each
  // selection one entry, band curve 0; with parentheses both vectors would be empty and no curves
  // would be built.
  TSorrelMixerCore(F const& prototype, std::int32_t maxBands, std::int32_t maxOrder)
      : Orchid::Audio::DSP::IFilter(), Base(prototype, maxBands, maxOrder), m_selA{0}, m_selB{0}
  {
    Build();
  }
  // Copies only the base and the two selections. Build then makes new function objects that point
  // at this object's own bands and constants rather than at those of the source.
  TSorrelMixerCore(TSorrelMixerCore const& other)
      : Orchid::Audio::DSP::IFilter(), Base(other), m_selA(other.m_selA), m_selB(other.m_selB)
  {
    Build();
  }

  Orchid::Audio::DSP::IFilter* Clone() const override { return new TSorrelMixerCore(*this); }
  Orchid::Audio::DSP::IConstFilterProductInfo const& GetProductInfo() const override
  {
    static const Orchid::Audio::DSP::CFilterProductInfo info("Sorrel Mixer Core", "1.0", "Copyright (c) 2011 Morvel",
                                                             "", 7, "");
    return info;
  }
  void UpdateOutputObjects() override;

  std::int32_t GetTotalCurveCount() const { return std::int32_t(m_selB.size()); }
  // Index of band i's curve for selection l among the output curves.
  std::int32_t GetBandCurveIndex(std::int32_t l, std::int32_t band) const
  {
    // Totals come first, then one run of GetMaxBands() entries per selection: with one total and
    // four bands, l = 0 and band = 2 give 1 + 0 + 2 = 3.
    return GetTotalCurveCount() + l * this->GetMaxBands() + band;
  }

private:
  void Build();
  void Link(bool substitute);

  // Curve numbers within a band filter. Each entry here yields one output curve per band, while
  // each entry of m_selB yields one total over the bands.
  std::vector<std::int32_t> m_selA;
  std::vector<std::int32_t> m_selB;
  std::vector<Orchid::Audio::DSP::CProductFunction> m_productsA;
  std::vector<Orchid::Audio::DSP::CProductFunction> m_productsB;
  std::vector<Orchid::Math::TFunctionsOperation<&Orchid::Math::FunctionsLibrary::Sum>> m_sums;
  std::vector<Orchid::Math::CFunctionsComposition> m_compositions;
  Orchid::Audio::DSP::Algorithm::CTodBFunction m_dB;
  // Constant operands for Link: m_one replaces a band's curve, m_zero a band's response.
  Orchid::Math::CConstantFunction m_one{1.0};
  Orchid::Math::CConstantFunction m_zero{0.0};
  // Scratch flags of the publication, sized once.
  std::vector<char> m_aDirty, m_bDirty, m_totalDirty;
};

// Wires the output curves from function objects: band curve times band response, for a total the
// sum of these over the bands, then the conversion to dB. The links are addresses of vector
// elements and members, so the vectors must not reallocate once this has run.
template <class F>
void TSorrelMixerCore<F>::Build()
{
  using namespace Orchid::Audio::DSP;
  const std::int32_t bands = this->GetMaxBands();
  const std::int32_t k = std::int32_t(m_selA.size());
  const std::int32_t m = std::int32_t(m_selB.size());
  // Function objects are built in place, never copied: a copy would own clones of its operands.
  m_productsA.reserve(std::size_t(k * bands));
  for (std::int32_t i = 0; i < k * bands; ++i)
    m_productsA.emplace_back(2, 0);
  m_productsB.reserve(std::size_t(m * bands));
  for (std::int32_t i = 0; i < m * bands; ++i)
    m_productsB.emplace_back(2, 0);
  m_sums.reserve(std::size_t(m));
  for (std::int32_t i = 0; i < m; ++i)
    m_sums.emplace_back(bands, 0);
  m_compositions.reserve(std::size_t(m + k * bands));
  for (std::int32_t i = 0; i < m + k * bands; ++i)
    m_compositions.emplace_back(2, 0);
  m_aDirty.assign(std::size_t(k), 0);
  m_bDirty.assign(std::size_t(m), 0);
  m_totalDirty.assign(std::size_t(m), 0);

  CCurveInfos descriptions;
  CParamInfo const x(2, "Frequency", "Hz", nullptr, 20.0, 22000.0, 20.0);
  CParamInfo const y(2, "Gain", "dB", nullptr, -60.0, 60.0, 0.0);
  descriptions.SetSize(m + k * bands);
  for (std::int32_t t = 0; t < m; ++t) {
    // Sums up to the maximum band count, not the active one; Link gives inactive bands a zero
    // response, so they add nothing.
    for (std::int32_t i = 0; i < bands; ++i)
      m_sums[std::size_t(t)].SetFunction(i, &m_productsB[std::size_t(t * bands + i)]);
    m_compositions[std::size_t(t)].SetFunction(0, &m_sums[std::size_t(t)]);
    descriptions.GetItem(t) = CCurveInfo("Frequency Response (Gain dB)", x, y);
  }
  for (std::int32_t l = 0; l < k; ++l) {
    for (std::int32_t i = 0; i < bands; ++i) {
      const std::int32_t index = GetBandCurveIndex(l, i);
      m_compositions[std::size_t(index)].SetFunction(0, &m_productsA[std::size_t(l * bands + i)]);
      const std::string name = "Band " + std::to_string(i + 1) + " Response (Gain dB)";
      descriptions.GetItem(index) = CCurveInfo(name.c_str(), x, y);
    }
  }
  // The sums and products are linear gains, so the shared dB conversion comes as the second stage.
  for (auto& composition : m_compositions)
    composition.SetFunction(1, &m_dB);
  this->SetOutputCurves(descriptions);
  // Uses the same index as the descriptions, which keeps each curve paired with its name and axes.
  for (std::size_t i = 0; i < m_compositions.size(); ++i)
    this->m_outputCurvesValues.SetPointer(std::int32_t(i), &m_compositions[i]);
  Link(true);
}

// Sets both operands of every product from the present state of the bands. Build runs it once and
// UpdateOutputObjects repeats it, because the active count, bypass and silence of a band can
// change in between.
template <class F>
void TSorrelMixerCore<F>::Link(bool substitute)
{
  const std::int32_t bands = this->GetMaxBands();
  for (std::int32_t i = 0; i < bands; ++i) {
    F const& band = this->GetBand(i);
    // A band that is not processed shows a flat curve; a band that is not heard shows none.
    const bool flat = substitute && !this->GetBandBypass(i).IsEnabled();
    const bool unheard = substitute && (i >= this->GetActiveBands() || this->IsBandSilent(i));
    // An unprocessed band that is still heard shows its response alone, 1 * response; one that is
    // also unheard gives 1 * 0 = 0.
    Orchid::Math::IFunction const* response = unheard ? &m_zero : &this->GetBandResponse(i);
    for (std::size_t l = 0; l < m_selA.size(); ++l) {
      auto& product = m_productsA[l * std::size_t(bands) + std::size_t(i)];
      product.SetFunction(0, flat ? &m_one : &band.GetOutputCurves().GetAt(m_selA[l]));
      product.SetFunction(1, response);
    }
    for (std::size_t t = 0; t < m_selB.size(); ++t) {
      auto& product = m_productsB[t * std::size_t(bands) + std::size_t(i)];
      product.SetFunction(0, flat ? &m_one : &band.GetOutputCurves().GetAt(m_selB[t]));
      product.SetFunction(1, response);
    }
  }
}

// Relinks the products, then turns the bands' dirty flags into flags of the output curves. A
// change in one band marks that band's curve and the total; dirty responses mark all output
// curves.
template <class F>
void TSorrelMixerCore<F>::UpdateOutputObjects()
{
  const std::int32_t bands = this->GetMaxBands();
  // Read before the base update, so a change pending on entry still counts here even if that call
  // clears it.
  const bool noted = this->IsResponsesDirty();
  Base::UpdateOutputObjects();
  Link(true);

  auto& dirty = this->m_outputCurvesDirty;
  std::fill(m_totalDirty.begin(), m_totalDirty.end(), char(noted));
  for (std::int32_t i = 0; i < bands; ++i) {
    auto& bandFlags = this->GetBand(i).GetOutputCurvesDirty();
    // Read every selected flag before clearing any: A and B may select the same curve.
    std::vector<char>& aDirty = m_aDirty;
    std::vector<char>& bDirty = m_bDirty;
    for (std::size_t l = 0; l < m_selA.size(); ++l)
      aDirty[l] = bandFlags.GetAt(m_selA[l])->IsDirty();
    for (std::size_t t = 0; t < m_selB.size(); ++t)
      bDirty[t] = bandFlags.GetAt(m_selB[t])->IsDirty();
    for (std::size_t l = 0; l < m_selA.size(); ++l) {
      if (noted || aDirty[l])
        dirty.GetItem(GetBandCurveIndex(std::int32_t(l), i)).SetDirty();
      // Clearing consumes the change, so the next update sees only newer ones. Flags of curves
      // outside the selections are left alone.
      bandFlags.GetAt(m_selA[l])->ClearDirty();
    }
    for (std::size_t t = 0; t < m_selB.size(); ++t) {
      // One changed band is enough to make the whole sum stale.
      if (bDirty[t])
        m_totalDirty[t] = 1;
      bandFlags.GetAt(m_selB[t])->ClearDirty();
    }
  }
  for (std::size_t t = 0; t < m_selB.size(); ++t) {
    if (m_totalDirty[t])
      dirty.GetItem(std::int32_t(t)).SetDirty();
  }
}

}  // namespace PluginsFilters
