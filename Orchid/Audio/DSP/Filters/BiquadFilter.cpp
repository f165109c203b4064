/*
 * Holds what the band filters share: per-channel histories, one set of coefficients, and the
 * response curves published from them. Bands write m_coefficients and raise m_coefficientsChanged;
 * UpdateOutputObjects later copies the coefficients into the curve functions and marks the
 * affected curves dirty. For planned ramps, StartRampPlan fills slot 0 before HoldRampPlan carries
 * coefficients forward over samples without an update.
 */
#include "Orchid/Audio/DSP/Filters/BiquadFilter.h"

#include "Orchid/Audio/DSP/Filters/EqualiserChain.h"
#include "Orchid/Audio/DSP/Filters/FilterDescriptions.h"
#include "Orchid/Math/Function.h"

namespace Orchid {
namespace Audio {
namespace DSP {
namespace Filters {

CBiquadFilter::CBiquadFilter(std::int32_t channelCount)
    : m_cursors(channelCount, channelCount), m_processInfo(channelCount, channelCount), m_history(channelCount),
      m_channelCount(channelCount), m_gaindB(2, false), m_curvesDirty(3), m_curves(3)
{
  for (std::int32_t j = 0; j < m_channelCount; ++j)
    m_history[j] = CBiquadHistory();
  LoadDescriptions(m_outputCurves, GetBiquadCurvesInfo());
  WireCurves();
}

// The dB composition and the curve list are built anew and wired to this object, since copied
// pointers would still lead to the other filter's members.
CBiquadFilter::CBiquadFilter(CBiquadFilter const& other)
    : IFilter(), CBaseCoreDSPFilter(other), m_cursors(other.m_cursors), m_processInfo(other.m_processInfo),
      m_coefficients(other.m_coefficients), m_history(other.m_history), m_channelCount(other.m_channelCount),
      m_samplePeriod(other.m_samplePeriod), m_gain(other.m_gain), m_gaindB(2, false), m_phase(other.m_phase),
      m_coefficientsChanged(other.m_coefficientsChanged), m_curvesDirty(other.m_curvesDirty), m_curves(3)
{
  WireCurves();
}

void CBiquadFilter::WireCurves()
{
  m_gaindB.SetFunction(0, &m_gain);
  m_gaindB.SetFunction(1, Math::TFunction<&Math::FunctionsLibrary::TodB>::GetSharedInstance());
  m_curves.GetStorage()[0] = &m_gain;
  m_curves.GetStorage()[1] = &m_gaindB;
  m_curves.GetStorage()[2] = &m_phase;
}

void CBiquadFilter::OnSetup(CProcessingSetup const&)
{
  m_samplePeriod = m_sampleRate != 0.0 ? 1.0 / m_sampleRate : 0.0;
}

void CBiquadFilter::OnSilence(std::int32_t sampleCount)
{
  // Silence drops the ringing tail at once; an empty block leaves the histories alone.
  if (sampleCount > 0)
    ResetState();
}

void CBiquadFilter::ResetState()
{
  for (std::int32_t j = 0; j < m_channelCount; ++j)
    m_history[j] = CBiquadHistory();
}

void CBiquadFilter::StartRampPlan(std::int32_t lane, std::int32_t /*lanes*/, CRampSectionPlan& plan) const
{
  plan.Set(lane, m_coefficients);
}

void CBiquadFilter::HoldRampPlan(std::int32_t first, std::int32_t count, std::int32_t orders, std::int32_t lane,
                                 std::int32_t lanes, CRampSectionPlan& plan) const
{
  // With orders followed, a mask of 0 means that every sample has its own planned coefficients, so
  // nothing is held.
  const std::int32_t mask = orders == 0 ? -1 : m_cursors.GetUpdateMask();
  if (mask == 0)
    return;
  // Runs upwards because each copy reads the slot before it, which must already be settled. With
  // mask 3 and first 0, sample 0 keeps its planned set and samples 1 to 3 repeat it.
  for (std::int32_t k = 0; k < count; ++k)
    if (orders == 0 || ((first + k) & mask) != 0)
      plan.Copy((k + 1) * lanes + lane, k * lanes + lane);
}

void CBiquadFilter::UpdateOutputObjects()
{
  if (!m_coefficientsChanged)
    return;
  m_coefficientsChanged = false;
  m_gain.invSampleRate = m_samplePeriod;
  m_phase.invSampleRate = m_samplePeriod;
  CBiquadCoefficients const& c = m_coefficients;
  // The dB curve is composed from m_gain, so both magnitude curves become dirty together.
  if (m_gain.SetCoefficients(c.b0, c.b1, c.b2, c.f1, c.f2)) {
    m_curvesDirty.GetStorage()[0].SetDirty();
    m_curvesDirty.GetStorage()[1].SetDirty();
  }
  if (m_phase.SetCoefficients(c.b0, c.b1, c.b2, c.f1, c.f2))
    m_curvesDirty.GetStorage()[2].SetDirty();
}

}  // namespace Filters
}  // namespace DSP
}  // namespace Audio
}  // namespace Orchid
