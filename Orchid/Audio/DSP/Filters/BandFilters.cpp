/*
 * Turns band settings into second-order sections for a bell and two shelves. New parameter values
 * become row 0 of m_rows, from which m_coefficients is computed; under a ramp, rows 1 and 2 hold
 * the changes that are folded into row 0 at each sample. ProcessBlock does this while it filters,
 * whereas PlanRampValues advances the same rows over a chunk and leaves coefficients and filtering
 * to its caller. Both move m_rows, so a block must go through one of them, not both.
 */
#include "Orchid/Audio/DSP/Filters/BandFilters.h"

#include "Orchid/Audio/DSP/Filters/EqualiserChain.h"

#include "Orchid/Audio/DSP/Filters/FilterDescriptions.h"

#include <cmath>
#include <cstring>

namespace Orchid {
namespace Audio {
namespace DSP {
namespace Filters {

CPeakFilter::CPeakFilter(std::int32_t channelCount) : CBiquadFilter(channelCount)
{
  LoadDescriptions(m_inputParams, GetPeakParamsInfo());
}

// IFilter is a virtual base, so the most derived constructor has to initialise it. All three rows
// are copied, so a clone also keeps the ramp state.
CPeakFilter::CPeakFilter(CPeakFilter const& other) : IFilter(), CBiquadFilter(other)
{
  for (int r = 0; r < 3; ++r)
    for (int q = 0; q < 3; ++q)
      m_rows[r][q] = other.m_rows[r][q];
}

IConstFilterProductInfo const& CPeakFilter::GetProductInfo() const { return GetPeakProductInfo(); }

// Serves absolute values (row 0) and ramp steps (rows 1 and 2) alike, because the first two
// columns are linear and the gain is exponential: adding dB means multiplying factors. A step of 0
// dB gives the factor 1, which leaves the gain unchanged.
void CPeakFilter::DeriveRow(std::int32_t row, IConstValueVector<double> const& values)
{
  m_rows[row][0] = values.GetAt(0) * m_samplePeriod * kTwoPi;
  m_rows[row][1] = values.GetAt(1) * 0.5;
  // +12 dB gives 10^(12/40), about 1.995; its square, about 3.98, is the gain at the centre of the
  // bell.
  m_rows[row][2] = std::pow(10.0, values.GetAt(2) * 0.5 * 0.05);
}

void CPeakFilter::ComputeCoefficients(CBiquadCoefficients& c) const
{
  ComputePeakCoefficients(BandOmega(m_rows[0][0]), m_rows[0][1], m_rows[0][2], c);
}

void CPeakFilter::ComputeRampCoefficients(CBiquadCoefficients& c) const
{
  double sine, cosine;
  RampSinCos(BandOmega(m_rows[0][0]), &sine, &cosine);
  PeakCoefficientsFrom(sine, cosine, m_rows[0][1], m_rows[0][2], c);
}

void CPeakFilter::PlanRampValues(std::int32_t count, std::int32_t orders, std::int32_t lane, std::int32_t lanes,
                                 CRampBandValues& values)
{
  // The rows advance sample by sample; the coefficients of the chunk are then worked out together.
  double rows[3][3];
  // Works on a local copy that is written back after the last sample, so the next chunk continues
  // where this one stopped.
  std::memcpy(rows, m_rows, sizeof rows);
  const TBandOmegaRange<double> range = GetBandOmegaRange();
  AdvanceRowsOver(rows, orders, count, [&](std::int32_t k) {
    // Slot 0 belongs to the coefficients in use before the chunk, so sample k lands in slot k + 1:
    // with 4 lanes, sample 0 of lane 1 goes to element 5.
    const std::int32_t e = (k + 1) * lanes + lane;
    // The clamp applies to the written value and not to the row, so a ramp that leaves the range
    // and returns keeps its course.
    values.omega[e] = ClampBandOmega(rows[0][0], range);
    values.h[e] = rows[0][1];
    values.amplitude[e] = rows[0][2];
  });
  std::memcpy(m_rows, rows, sizeof rows);
}

void CPeakFilter::OnParamsChanged(IConstValueVector<double> const& values)
{
  // Without a sample rate omega cannot be derived, and a short vector would be read past its end;
  // either way the old coefficients stay.
  if (m_sampleRate == 0.0 || values.GetCount() < 3)
    return;
  DeriveRow(0, values);
  // The old coefficients must be saved before they are overwritten: CarryHistories compares how
  // both sections would ring and scales the histories down where the new one would ring louder.
  const CBiquadCoefficients previous = m_coefficients;
  ComputeCoefficients(m_coefficients);
  CarryHistories(previous);
  m_coefficientsChanged = true;
}

void CPeakFilter::ProcessBlock(CProcessingBlock const& block)
{
  TBandRamp<CPeakFilter, 3> ramp{*this};
  RunBlock(block, ramp);
}

CShelfFilter::CShelfFilter(std::int32_t channelCount, bool high) : CBiquadFilter(channelCount), m_high(high)
{
  LoadDescriptions(m_inputParams, GetShelfParamsInfo());
}

CShelfFilter::CShelfFilter(CShelfFilter const& other) : IFilter(), CBiquadFilter(other), m_high(other.m_high)
{
  for (int r = 0; r < 3; ++r)
    for (int q = 0; q < 2; ++q)
      m_rows[r][q] = other.m_rows[r][q];
}

void CShelfFilter::DeriveRow(std::int32_t row, IConstValueVector<double> const& values)
{
  m_rows[row][0] = values.GetAt(0) * m_samplePeriod * kTwoPi;
  // g is the fourth root of the shelf's linear gain: +12 dB gives about 1.413, and g^4 is about
  // 3.98. The coefficient formulas square g themselves.
  m_rows[row][1] = std::pow(10.0, values.GetAt(1) * 0.25 * 0.05);
}

void CShelfFilter::ComputeCoefficients(CBiquadCoefficients& c) const
{
  if (m_high)
    ComputeHighShelfCoefficients(BandOmega(m_rows[0][0]), m_rows[0][1], c);
  else
    ComputeLowShelfCoefficients(BandOmega(m_rows[0][0]), m_rows[0][1], c);
}

// Must choose the same shelf type as ComputeCoefficients, or the response would flip once a ramp
// starts.
void CShelfFilter::ComputeRampCoefficients(CBiquadCoefficients& c) const
{
  double sine, cosine;
  RampSinCos(BandOmega(m_rows[0][0]), &sine, &cosine);
  if (m_high)
    HighShelfCoefficientsFrom(sine, cosine, m_rows[0][1], c);
  else
    LowShelfCoefficientsFrom(sine, cosine, m_rows[0][1], c);
}

void CShelfFilter::PlanRampValues(std::int32_t count, std::int32_t orders, std::int32_t lane, std::int32_t lanes,
                                  CRampBandValues& values)
{
  double rows[3][2];
  std::memcpy(rows, m_rows, sizeof rows);
  const TBandOmegaRange<double> range = GetBandOmegaRange();
  AdvanceRowsOver(rows, orders, count, [&](std::int32_t k) {
    const std::int32_t e = (k + 1) * lanes + lane;
    values.omega[e] = ClampBandOmega(rows[0][0], range);
    values.h[e] = rows[0][1];
  });
  std::memcpy(m_rows, rows, sizeof rows);
}

void CShelfFilter::OnParamsChanged(IConstValueVector<double> const& values)
{
  if (m_sampleRate == 0.0 || values.GetCount() < 2)
    return;
  DeriveRow(0, values);
  const CBiquadCoefficients previous = m_coefficients;
  ComputeCoefficients(m_coefficients);
  CarryHistories(previous);
  m_coefficientsChanged = true;
}

void CShelfFilter::ProcessBlock(CProcessingBlock const& block)
{
  TBandRamp<CShelfFilter, 2> ramp{*this};
  RunBlock(block, ramp);
}

IConstFilterProductInfo const& CLowShelfFilter::GetProductInfo() const { return GetLowShelfProductInfo(); }

IConstFilterProductInfo const& CHighShelfFilter::GetProductInfo() const { return GetHighShelfProductInfo(); }

}  // namespace Filters
}  // namespace DSP
}  // namespace Audio
}  // namespace Orchid
