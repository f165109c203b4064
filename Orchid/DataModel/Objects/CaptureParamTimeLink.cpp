/*
 * Animates the target along a straight line: BeginAnimation fixes both ends once, and
 * StepAnimation writes the point for progress t between them.
 */
#include "Orchid/DataModel/Objects/CaptureParamTimeLink.h"

namespace Orchid {
namespace DataModel {
namespace Objects {

CCaptureParamTimeLink::CCaptureParamTimeLink(System::ITimerProvider* timerProvider)
    : TCaptureObjectTimeLink(timerProvider)
{
}

CCaptureParamTimeLink::~CCaptureParamTimeLink() { SetSource(nullptr); }

bool CCaptureParamTimeLink::BeginAnimation()
{
  if (!m_target || !m_source)
    return false;
  m_startValue = m_target->GetValue();
  double end = m_source->GetValue();
  // The end must be a value the target can hold, because StepAnimation recognises arrival by
  // comparing the target with it.
  IConstParamInfo const* info = m_target->GetInfo();
  if (end > info->GetMaxValue())
    end = info->GetMaxValue();
  if (end < info->GetMinValue())
    end = info->GetMinValue();
  m_endValue = end;
  return !(m_startValue == m_endValue);
}

bool CCaptureParamTimeLink::StepAnimation(double t)
{
  if (!m_target)
    return true;
  if (m_target->GetValue() == m_endValue)
    return false;
  // Computed from the fixed start, so a target that rounds its values adds no error from step to
  // step. From 2 to 10, t = 0.25 gives 4.
  m_target->SetValue(m_startValue + (m_endValue - m_startValue) * t);
  return true;
}

}  // namespace Objects
}  // namespace DataModel
}  // namespace Orchid
