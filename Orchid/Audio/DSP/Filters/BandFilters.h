// The three bands of the equaliser over the second-order section: peak (bell), low shelf and
// high shelf, each following parameter ramps of order 1 and 2 sample by sample.
#pragma once

#include "Orchid/Audio/DSP/Filters/BiquadFilter.h"

namespace Orchid {
namespace Audio {
namespace DSP {
namespace Filters {

struct CRampBandValues;

// Row k of a band's rows holds the order-k ramp of row 0's quantities. Each sample adds row k + 1
// into row k, except in the last column (a gain factor), where it multiplies.
template <int Columns>
inline void AdvanceRows(double (&rows)[3][Columns], std::int32_t n)
{
  for (std::int32_t r = n - 1; r >= 0; --r) {
    for (int c = 0; c < Columns - 1; ++c)
      rows[r][c] += rows[r + 1][c];
    rows[r][Columns - 1] *= rows[r + 1][Columns - 1];
  }
}

// AdvanceRows over `count` samples, `sample(k)` after each; without orders the rows stay.
template <int Columns, class TSample>
inline void AdvanceRowsOver(double (&rows)[3][Columns], std::int32_t orders, std::int32_t count, TSample&& sample)
{
  if (orders == 1) {
    for (std::int32_t k = 0; k < count; ++k) {
      AdvanceRows(rows, 1);
      sample(k);
    }
  } else if (orders == 2) {
    for (std::int32_t k = 0; k < count; ++k) {
      AdvanceRows(rows, 2);
      sample(k);
    }
  } else {
    for (std::int32_t k = 0; k < count; ++k) {
      AdvanceRows(rows, orders);
      sample(k);
    }
  }
}

template <class F, int Columns>
struct TBandRamp
{
  F& filter;

  std::int32_t SetOrders(IConstFilterPropertiesVariations const& variations)
  {
    // Orders above 2 are not followed.
    const std::int32_t count = variations.GetVariations(kParamsKind).GetCount();
    const std::int32_t n = count < 2 ? count : 2;
    for (std::int32_t k = 1; k <= n; ++k)
      filter.DeriveRow(k, *variations.GetVariations(kParamsKind).GetAt(k - 1));
    return n;
  }
  void Advance(std::int32_t n) { AdvanceRows(filter.m_rows, n); }
  void Recompute() { filter.ComputeRampCoefficients(filter.m_coefficients); }
  void Compute(CBiquadCoefficients& c) const { filter.ComputeRampCoefficients(c); }
};

// Parameters: "Frequency" (Hz), "Bandwidth" (octaves), "Gain" (dB).
class CPeakFilter : public CBiquadFilter
{
public:
  explicit CPeakFilter(std::int32_t channelCount = 1);
  CPeakFilter(CPeakFilter const& other);

  IFilter* Clone() const override { return new CPeakFilter(*this); }
  IConstFilterProductInfo const& GetProductInfo() const override;

  // Row 0: omega (radians per sample), h (half the bandwidth), A (10^(dB/40)).
  double GetOmega() const { return m_rows[0][0]; }
  void ProcessBlock(CProcessingBlock const& block) override;

  // ProcessBlock on one channel in two passes (see CBiquadFilter::BeginRamp).
  std::int32_t BeginRamp(IConstFilterPropertiesVariations const* variations)
  {
    TBandRamp<CPeakFilter, 3> ramp{*this};
    return CBiquadFilter::BeginRamp(variations, ramp);
  }
  // Advances the ramp over the next `count` samples (at most kRampChunk, EqualiserChain.h) and
  // writes the band values each of them ends with into lane `lane` of `lanes` of `values`.
  void PlanRampValues(std::int32_t count, std::int32_t orders, std::int32_t lane, std::int32_t lanes,
                      CRampBandValues& values);
  // The rows PlanRampValues advances, for a composite that advances several bands side by side.
  double (&GetRampRows())[3][3] { return m_rows; }

protected:
  void OnParamsChanged(IConstValueVector<double> const& values) override;

private:
  friend struct TBandRamp<CPeakFilter, 3>;
  void DeriveRow(std::int32_t row, IConstValueVector<double> const& values);
  void ComputeCoefficients(CBiquadCoefficients& c) const;
  // The same under a ramp, with RampSinCos.
  void ComputeRampCoefficients(CBiquadCoefficients& c) const;

  double m_rows[3][3] = {};
};

// Parameters: "Frequency" (Hz), "Gain" (dB).
class CShelfFilter : public CBiquadFilter
{
public:
  double GetOmega() const { return m_rows[0][0]; }
  void ProcessBlock(CProcessingBlock const& block) override;

  // ProcessBlock on one channel in two passes (see CBiquadFilter::BeginRamp).
  std::int32_t BeginRamp(IConstFilterPropertiesVariations const* variations)
  {
    TBandRamp<CShelfFilter, 2> ramp{*this};
    return CBiquadFilter::BeginRamp(variations, ramp);
  }
  // Advances the ramp over the next `count` samples (at most kRampChunk, EqualiserChain.h) and
  // writes the band values each of them ends with into lane `lane` of `lanes` of `values`.
  void PlanRampValues(std::int32_t count, std::int32_t orders, std::int32_t lane, std::int32_t lanes,
                      CRampBandValues& values);
  // The rows PlanRampValues advances, for a composite that advances several bands side by side.
  double (&GetRampRows())[3][2] { return m_rows; }

protected:
  CShelfFilter(std::int32_t channelCount, bool high);
  CShelfFilter(CShelfFilter const& other);
  void OnParamsChanged(IConstValueVector<double> const& values) override;

private:
  friend struct TBandRamp<CShelfFilter, 2>;
  void DeriveRow(std::int32_t row, IConstValueVector<double> const& values);
  void ComputeCoefficients(CBiquadCoefficients& c) const;
  // The same under a ramp, with RampSinCos.
  void ComputeRampCoefficients(CBiquadCoefficients& c) const;

  // Row 0: omega, g (10^(dB/80)).
  double m_rows[3][2] = {};
  bool m_high;
};

class CLowShelfFilter : public CShelfFilter
{
public:
  explicit CLowShelfFilter(std::int32_t channelCount = 1) : CShelfFilter(channelCount, false) {}
  CLowShelfFilter(CLowShelfFilter const& other) : IFilter(), CShelfFilter(other) {}
  IFilter* Clone() const override { return new CLowShelfFilter(*this); }
  IConstFilterProductInfo const& GetProductInfo() const override;
};

class CHighShelfFilter : public CShelfFilter
{
public:
  explicit CHighShelfFilter(std::int32_t channelCount = 1) : CShelfFilter(channelCount, true) {}
  CHighShelfFilter(CHighShelfFilter const& other) : IFilter(), CShelfFilter(other) {}
  IFilter* Clone() const override { return new CHighShelfFilter(*this); }
  IConstFilterProductInfo const& GetProductInfo() const override;
};

}  // namespace Filters
}  // namespace DSP
}  // namespace Audio
}  // namespace Orchid
