// The three bands of the equaliser over the second-order section: peak (bell), low shelf and
// high shelf, each following parameter ramps of order 1 and 2 sample by sample.
#pragma once

#include "Orchid/Audio/DSP/Filters/BiquadFilter.h"

namespace Orchid {
namespace Audio {
namespace DSP {
namespace Filters {

template <class F, int Columns>
struct TBandRamp;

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

protected:
  void OnParamsChanged(IConstValueVector<double> const& values) override;

private:
  friend struct TBandRamp<CPeakFilter, 3>;
  void DeriveRow(std::int32_t row, IConstValueVector<double> const& values);
  void Recompute();

  double m_rows[3][3] = {};
};

// Parameters: "Frequency" (Hz), "Gain" (dB).
class CShelfFilter : public CBiquadFilter
{
public:
  double GetOmega() const { return m_rows[0][0]; }
  void ProcessBlock(CProcessingBlock const& block) override;

protected:
  CShelfFilter(std::int32_t channelCount, bool high);
  CShelfFilter(CShelfFilter const& other);
  void OnParamsChanged(IConstValueVector<double> const& values) override;

private:
  friend struct TBandRamp<CShelfFilter, 2>;
  void DeriveRow(std::int32_t row, IConstValueVector<double> const& values);
  void Recompute();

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
