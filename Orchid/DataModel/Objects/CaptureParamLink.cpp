/*
 * Transfer reads the source, maps its value with MapValue and writes the target; changes to the
 * mapping call it directly unless the link is triggered on modify. The last source value seen is
 * shared state: it serves as the base of diff steps and as the test for an unchanged source, so
 * Transfer and OnEnabled both have to keep it current.
 */
#include "Orchid/DataModel/Objects/CaptureParamLink.h"

#include "Orchid/Math/Function.h"
#include "Orchid/Math/MappingFunctions.h"

namespace Orchid {
namespace DataModel {
namespace Objects {

CCaptureParamLink::CCaptureParamLink(IConstCaptureParamObject* source)
    : TCaptureObjectLink<IConstCaptureParamObject, ICaptureParamObject>(source),
      m_function(Math::GetSharedIdentityFunction(), 0)
{
}

// Detaches while this class's members and overrides still exist; during the base destructor,
// virtual calls would no longer reach them.
CCaptureParamLink::~CCaptureParamLink() { SetSource(nullptr); }

void CCaptureParamLink::SetReverse(bool reverse)
{
  if (reverse == m_reverse)
    return;
  m_reverse = reverse;
  if (!m_triggerOnModify)
    Transfer();
  m_reverseChangedEvents.Notify();
}

void CCaptureParamLink::SetNormalized(bool normalized)
{
  if (normalized == m_normalized)
    return;
  m_normalized = normalized;
  if (!m_triggerOnModify)
    Transfer();
}

void CCaptureParamLink::SetDiffMode(bool diffMode)
{
  if (diffMode == m_diffMode)
    return;
  m_diffMode = diffMode;
  if (!diffMode && !m_triggerOnModify)
    Transfer();
}

void CCaptureParamLink::SetMappingFunction(Math::IFunction* function)
{
  // TOwnership keeps an object that is set again, and deletes an owned one that is replaced.
  m_function.Set(function, 1);
  if (!m_triggerOnModify)
    Transfer();
}

void CCaptureParamLink::SetResponseCurve(int curveType)
{
  Math::IFunction* curve = nullptr;
  Math::IFunction* inverse = nullptr;
  Math::GetMappingFunctions(static_cast<unsigned int>(curveType), curve, inverse);
  // The 0 marks the shared curve as not owned, unlike the 1 in SetMappingFunction. The inverse is
  // dropped because the link works in one direction only.
  m_function.Set(curve, 0);
  if (!m_triggerOnModify)
    Transfer();
}

double CCaptureParamLink::Map(double x) const { return m_function ? m_function->Evaluate(x) : x; }

// With source 0..4, target 10..20 and no curve, a normalised 1 becomes 0.25 and gives 12.5, or
// 17.5 reversed. Without a target its range counts as 0..0, so the normalised result is 0.
double CCaptureParamLink::MapValue(double x) const
{
  double targetMin = 0.0;
  double targetMax = 0.0;
  if (m_target) {
    targetMin = m_target->GetInfo()->GetMinValue();
    targetMax = m_target->GetInfo()->GetMaxValue();
  }
  if (m_normalized) {
    double sourceMin = 0.0;
    double sourceMax = 0.0;
    if (m_source) {
      sourceMin = m_source->GetInfo()->GetMinValue();
      sourceMax = m_source->GetInfo()->GetMaxValue();
    }
    const double n = sourceMax == sourceMin ? x - sourceMin : (x - sourceMin) / (sourceMax - sourceMin);
    double d = Map(n);
    if (m_reverse)
      d = 1.0 - d;
    return targetMin + (targetMax - targetMin) * d;
  }
  const double a = Map(x);
  return m_reverse ? targetMin + (targetMax - a) : a;
}

void CCaptureParamLink::Transfer()
{
  if (!m_source)
    return;
  const double v = m_source->GetValue();
  // Only modify triggering skips an equal source value; otherwise it is written again, which
  // outside diff mode pulls back a target that was moved by other means. In diff mode an equal
  // value adds zero.
  const bool unchanged = m_triggerOnModify && v == m_lastSourceValue;
  if (!unchanged && m_target) {
    if (m_diffMode)
      m_target->SetValue(m_target->GetValue() + MapValue(v) - MapValue(m_lastSourceValue));
    else
      m_target->SetValue(MapValue(v));
  }
  // Recorded even without a target, so that a target set later does not receive old steps in diff
  // mode.
  m_lastSourceValue = v;
}

// Takes the current value as the new base, so that diff mode does not add what the source did
// before this point.
void CCaptureParamLink::OnEnabled()
{
  if (m_source)
    m_lastSourceValue = m_source->GetValue();
}

}  // namespace Objects
}  // namespace DataModel
}  // namespace Orchid
