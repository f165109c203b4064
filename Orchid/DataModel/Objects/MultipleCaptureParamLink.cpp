/*
 * Drives parameter targets from one number computed out of all the source values. A source event
 * reaches Transfer through the base class's Refresh, while the setters and Update go through
 * GuardedTransfer with no changed source. Both hold the transferring flag meanwhile, so Refresh
 * ignores the echo of a target that is also a source.
 */
#include "Orchid/DataModel/Objects/MultipleCaptureParamLink.h"

#include "Orchid/Core/Iterator.h"
#include "Orchid/Core/Value.h"
#include "Orchid/Math/Function.h"

#include <list>

namespace Orchid {
namespace DataModel {
namespace Objects {

namespace {

// Lets the mux iterate the source entries as plain values, reading each source in place.
template <class Entry>
struct TSourceEntryConverter
{
  static Core::TIConstValue<double> const* Convert(Entry const& entry) { return entry.source; }
};

// Equal bounds would divide by zero, so only the offset from the minimum is returned then. In a
// range of 20..120 the value 45 gives 0.25; values outside the range are not clamped here.
double NormalizeInRange(double v, IConstParamInfo const& info)
{
  const double min = info.GetMinValue();
  const double max = info.GetMaxValue();
  return max == min ? v - min : (v - min) / (max - min);
}

}  // namespace

CMultipleCaptureParamLink::CMultipleCaptureParamLink() : m_function(Math::GetSharedIdentityFunction()), m_mux(&MuxMax)
{
}

void CMultipleCaptureParamLink::SetMuxFunction(MuxFunction function)
{
  m_mux = function;
  if (ShouldPushSetUp())
    GuardedTransfer(nullptr);
}

void CMultipleCaptureParamLink::SetNormalized(bool normalized)
{
  if (normalized == m_normalized)
    return;
  m_normalized = normalized;
  if (ShouldPushSetUp())
    GuardedTransfer(nullptr);
}

void CMultipleCaptureParamLink::SetReverse(bool reverse)
{
  if (reverse == m_reverse)
    return;
  m_reverse = reverse;
  if (ShouldPushSetUp())
    GuardedTransfer(nullptr);
  // Comes after the push, so listeners find any pushed target values already reversed.
  m_reverseChangedEvents.Notify();
}

void CMultipleCaptureParamLink::SetTriggerMin(double min)
{
  m_triggerMin = min;
  m_triggerMinOn = true;
}

void CMultipleCaptureParamLink::SetTriggerMax(double max)
{
  m_triggerMax = max;
  m_triggerMaxOn = true;
}

void CMultipleCaptureParamLink::Update()
{
  if (!m_triggerOnModify)
    GuardedTransfer(nullptr);
}

double CMultipleCaptureParamLink::Normalize(ParamSource const& object) const
{
  const double v = object.GetValue();
  return m_normalized ? NormalizeInRange(v, *object.GetInfo()) : v;
}

bool CMultipleCaptureParamLink::IsWithinTrigger(ParamSource const* object) const
{
  if (!object)
    return true;
  // The limits are inclusive and compared on the normalised scale when that mode is on: over a
  // range of 0..200 a minimum of 0.5 admits values from 100 upwards.
  const double v = Normalize(*object);
  if (m_triggerMinOn && v < m_triggerMin)
    return false;
  if (m_triggerMaxOn && v > m_triggerMax)
    return false;
  return true;
}

double CMultipleCaptureParamLink::ComputeValue() const
{
  double r = 0.0;
  if (m_normalized) {
    // Holds the converted numbers while the iterator below walks them, so it must outlive the mux
    // call.
    std::list<Core::TValue<double>> normalized;
    for (SourceEntry const& entry : m_sources)
      normalized.emplace_back(NormalizeInRange(entry.source->GetValue(), *entry.source->GetInfo()));
    Core::TStdConstIterator<Core::TIConstValue<double>, std::list<Core::TValue<double>>> values(normalized);
    r = m_mux(values);
  } else {
    Core::TStdConstIterator<Core::TIConstValue<double>, std::list<SourceEntry>, TSourceEntryConverter<SourceEntry>>
        values(m_sources);
    r = m_mux(values);
  }
  double d = m_function->Evaluate(r);
  if (m_normalized) {
    // Clamping before the reversal keeps the reversed result in 0..1 too: 1.2 becomes 1, then 0.
    if (d > 1.0)
      d = 1.0;
    else if (d < 0.0)
      d = 0.0;
  }
  if (m_reverse)
    d = 1.0 - d;
  return d;
}

void CMultipleCaptureParamLink::Transfer(ParamSource* changed)
{
  if (!IsWithinTrigger(changed))
    return;
  if (!m_sources.empty() && m_mux) {
    const double d = ComputeValue();
    const bool window = m_triggerMinOn || m_triggerMaxOn;
    for (Target* target : m_targets) {
      if (IsSame(target, changed))
        continue;
      // In a general refresh with a window set, a target whose own value lies inside the window
      // keeps it.
      if (!changed && window && IsWithinTrigger(target))
        continue;
      if (m_normalized) {
        IConstParamInfo const* info = target->GetInfo();
        // Each target spreads the shared value over its own range: 0.25 on -10..30 writes 0.
        target->SetValue(info->GetMinValue() + d * (info->GetMaxValue() - info->GetMinValue()));
      } else {
        target->SetValue(d);
      }
    }
  }
}

}  // namespace Objects
}  // namespace DataModel
}  // namespace Orchid
