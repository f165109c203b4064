/*
 * Holds a goal value, clamped to a copy of the connected parameter's description, and lets the
 * time link, whose source is this object and whose target is the parameter, carry the parameter
 * there. Changes come back through FollowTarget, which ignores those made during a write here or
 * while the link is stepping, so the animation's own steps do not replace the goal. Connect and
 * Disconnect keep the listeners and both ends of the link in step.
 */
#include "Orchid/DataModel/Objects/CaptureParamAnimation.h"

namespace Orchid {
namespace DataModel {
namespace Objects {

CCaptureParamAnimation::CCaptureParamAnimation(System::ITimerProvider* timerProvider)
    : m_timeLink(timerProvider), m_followCommand(this, &CCaptureParamAnimation::FollowTarget),
      m_descriptionCommand(this, &CCaptureParamAnimation::RefreshDescription)
{
  m_timeLink.SetDuration(m_duration);
  m_timeLink.SetEnabled(true);
}

CCaptureParamAnimation::~CCaptureParamAnimation() { Disconnect(); }

void CCaptureParamAnimation::Connect(Param* param)
{
  Disconnect();
  if (!param)
    return;
  // The description comes first because SetValue clamps against it. The link gets its source only
  // after SetValue, so taking over the parameter's current value does not count as a change to
  // animate.
  m_info.SetFromInterface(*param->GetInfo());
  m_timeLink.SetTarget(param);
  SetValue(param->GetValue());
  m_timeLink.SetSource(this);
  m_param = param;
  m_param->GetValueChangedEvents()->AddListener(&m_followCommand);
  m_param->GetInfo()->GetChangedEvents()->AddListener(&m_descriptionCommand);
}

void CCaptureParamAnimation::Disconnect()
{
  if (m_param) {
    m_param->GetValueChangedEvents()->RemoveListener(&m_followCommand);
    m_param->GetInfo()->GetChangedEvents()->RemoveListener(&m_descriptionCommand);
    m_param = nullptr;
  }
  m_timeLink.Disconnect();
}

void CCaptureParamAnimation::SetValue(double value)
{
  // Marks the write in progress: if the notification moves the parameter at once, FollowTarget
  // must not write that value back here.
  m_settingValue = true;
  if (value == m_value) {
    m_settingValue = false;
    return;
  }
  m_value = value;
  if (m_value > m_info.GetMaxValue())
    m_value = m_info.GetMaxValue();
  else if (m_value < m_info.GetMinValue())
    m_value = m_info.GetMinValue();
  m_valueChangedEvents.Notify();
  m_settingValue = false;
}

void CCaptureParamAnimation::SetEnabled(bool enabled)
{
  if (enabled == m_enabled)
    return;
  m_enabled = enabled;
  // Duration 0 stands for immediate; m_duration keeps the configured time for when the animator is
  // enabled again.
  m_timeLink.SetDuration(enabled ? m_duration : 0);
  m_enabledChangedEvents.Notify();
}

void CCaptureParamAnimation::SetDuration(int milliseconds)
{
  m_duration = milliseconds;
  if (m_enabled)
    m_timeLink.SetDuration(milliseconds);
}

void CCaptureParamAnimation::FollowTarget()
{
  if (m_param && !m_settingValue && !m_timeLink.IsStepping())
    SetValue(m_param->GetValue());
}

void CCaptureParamAnimation::RefreshDescription()
{
  if (m_param)
    m_info.SetFromInterface(*m_param->GetInfo());
}

}  // namespace Objects
}  // namespace DataModel
}  // namespace Orchid
