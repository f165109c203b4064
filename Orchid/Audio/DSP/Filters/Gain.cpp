/*
 * Multiplies every channel by one linear factor that can change from sample to sample while a ramp
 * runs. ProcessBlock handles a whole block itself, while BeginRamp, PlanRamp and EndRamp, called
 * in that order, offer the same ramp in steps to a composite. Both ways work on m_factors, so they
 * must not be mixed within one block. UpdateOutputObjects later publishes the factor in use as the
 * gain curve.
 */
#include "Orchid/Audio/DSP/Filters/Gain.h"

#include "Orchid/Audio/DSP/Filters/FilterDescriptions.h"
#include "Orchid/Audio/DSP/ProcessInfo.h"
#include "Orchid/Math/FunctionsLibrary.h"

namespace Orchid {
namespace Audio {
namespace DSP {
namespace Filters {

CGain::CGain(std::int32_t channelCount)
    : m_cursors(channelCount, channelCount), m_gainCurve(1.0), m_phaseCurve(0.0), m_curves(2), m_curvesDirty(2)
{
  LoadDescriptions(m_inputParams, GetGainParamsInfo());
  LoadDescriptions(m_outputCurves, GetGainCurvesInfo());
  // The collection holds addresses of this object's own members, in the order of
  // GetGainCurvesInfo.
  m_curves.GetStorage()[0] = &m_gainCurve;
  m_curves.GetStorage()[1] = &m_phaseCurve;
}

// The curve pointers are set anew, because copied ones would still point into the source object.
CGain::CGain(CGain const& other)
    : IFilter(), CBaseCoreDSPFilter(other), m_cursors(other.m_cursors), m_gainCurve(other.m_gainCurve),
      m_phaseCurve(0.0), m_curves(2), m_curvesDirty(2)
{
  for (int k = 0; k < 4; ++k)
    m_factors[k] = other.m_factors[k];
  m_curves.GetStorage()[0] = &m_gainCurve;
  m_curves.GetStorage()[1] = &m_phaseCurve;
}

IConstFilterProductInfo const& CGain::GetProductInfo() const { return GetGainProductInfo(); }

IProcessInfo const& CGain::GetProcessInfo() const
{
  static const CProcessInfo info(1, 1);
  return info;
}

void CGain::OnParamsChanged(IConstValueVector<double> const& values)
{
  // Without a sample rate, or with a count other than one, the previous factor stays in use.
  if (m_sampleRate == 0.0 || values.GetCount() != 1)
    return;
  m_factors[0] = static_cast<float>(Math::FunctionsLibrary::FromdB(values.GetAt(0)));
}

void CGain::UpdateOutputObjects()
{
  // The exact comparison is sound because the curve holds the same float widened to double, so an
  // unchanged gain does not mark the curve dirty.
  if (m_gainCurve.GetValue() != static_cast<double>(m_factors[0])) {
    m_gainCurve.SetValue(m_factors[0]);
    m_curvesDirty.GetStorage()[0].SetDirty();
  }
  m_phaseCurve.SetValue(0.0);
}

// Returns 0 without variations, which makes PlanRamp write a constant factor.
std::int32_t CGain::BeginRamp(IConstFilterPropertiesVariations const* variations)
{
  if (variations == nullptr)
    return 0;
  IFilter& self = *this;
  self.SetFilterProperties(variations->GetStartProperties());
  COrderVectors const& v = variations->GetVariations(kParamsKind);
  const std::int32_t orders = v.GetCount() < 3 ? v.GetCount() : 3;
  // Steps that add in decibels multiply as linear factors, so each order is converted once here.
  // Slots above the returned order keep old values, but the ramp loops do not read them.
  for (std::int32_t k = 1; k <= orders; ++k)
    m_factors[k] = static_cast<float>(Math::FunctionsLibrary::FromdB(v.GetAt(k - 1)->GetAt(0)));
  return orders;
}

void CGain::EndRamp(IConstFilterPropertiesVariations const* variations)
{
  if (variations != nullptr) {
    IFilter& self = *this;
    self.SetFilterProperties(variations->GetEndProperties());
  }
}

void CGain::ProcessBlock(CProcessingBlock const& block)
{
  if (block.inputs == nullptr || block.outputs == nullptr)
    return;
  // Returns before any property is set, so a refused block leaves the filter's state unchanged.
  // Extra channels beyond the cursors' count are accepted.
  if (block.inputs->GetCount() < m_cursors.GetInputCount() || block.outputs->GetCount() < m_cursors.GetOutputCount())
    return;
  IFilter& self = *this;
  std::int32_t orders = 0;
  if (block.variations != nullptr) {
    self.SetFilterProperties(block.variations->GetStartProperties());
    COrderVectors const& v = block.variations->GetVariations(kParamsKind);
    orders = v.GetCount() < 3 ? v.GetCount() : 3;
    for (std::int32_t k = 1; k <= orders; ++k)
      m_factors[k] = static_cast<float>(Math::FunctionsLibrary::FromdB(v.GetAt(k - 1)->GetAt(0)));
  }
  m_cursors.Bind(*block.inputs, *block.outputs);
  const std::int32_t channels = m_cursors.GetInputCount();
  float* frame = m_cursors.Frame();
  for (std::int32_t i = 0; i < block.sampleCount; ++i) {
    m_cursors.ReadFrame();
    for (std::int32_t c = 0; c < channels; ++c)
      frame[c] = frame[c] * m_factors[0];
    m_cursors.WriteFrame();
    m_cursors.Advance();
    // Runs from the highest order down, so each factor uses the one above it already updated. With
    // two orders and factors 1, 2, 2, the first step gives 4, 4, 2 and the next 32, 8, 2. PlanRamp
    // must keep the same order to match.
    for (std::int32_t r = orders - 1; r >= 0; --r)
      m_factors[r] *= m_factors[r + 1];
  }
  // Runs even when sampleCount is zero, so the block still finishes on its end properties.
  if (block.variations != nullptr)
    self.SetFilterProperties(block.variations->GetEndProperties());
}

}  // namespace Filters
}  // namespace DSP
}  // namespace Audio
}  // namespace Orchid
