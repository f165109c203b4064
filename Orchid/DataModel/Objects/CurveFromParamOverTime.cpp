/*
 * Samples a parameter on a timer and offers the samples as a curve over past time. Each accepted
 * tick stamps the parameter's value with the stopwatch time, adds it to the history and notifies
 * the value listeners. The history's capacity follows from both the refresh time and the duration,
 * so either setter computes it anew.
 */
#include "Orchid/DataModel/Objects/CurveFromParamOverTime.h"

#include "Orchid/DataModel/Objects/OverTimeHistory.h"

namespace Orchid {
namespace DataModel {
namespace Objects {

void SetOverTimeAxis(CParamInfo& axis, int milliseconds)
{
  CParamInfo time;
  time.SetType(2);
  time.SetMaxValue(0.0);
  time.SetMinValue(milliseconds * -0.001);
  time.SetName("time");
  time.SetDefaultValue(0.0);
  time.SetUnit("s");
  axis.SetFromInterface(time);
}

CCurveFromParamOverTime::CCurveFromParamOverTime(Param* param, System::ITimerProvider* timerProvider)
    : m_timerProvider(timerProvider)
{
  SetParam(param);
  // The period is set first because SetDuration divides by it: 10 s at 50 ms asks for 10 / 50 *
  // 1000 = 200 points before clamping.
  SetRefreshTime(50);
  SetDuration(10000);
  m_stopwatch.Start();
}

CCurveFromParamOverTime::~CCurveFromParamOverTime()
{
  Disconnect();
  // The command points at this object, so the timer must let go of it before the members die.
  m_timerProvider->RemoveTimer(m_tickCommand, true);
}

void CCurveFromParamOverTime::SetParam(Param* param)
{
  if (!param)
    return;
  m_param = param;
  m_history.SetDefaultValue(param->GetInfo()->GetDefaultValue());
  m_info.YInfo().SetFromInterface(*param->GetInfo());
}

void CCurveFromParamOverTime::Disconnect()
{
  m_param = nullptr;
  m_history.SetDefaultValue(0.0);
}

void CCurveFromParamOverTime::SetRefreshTime(int milliseconds)
{
  const int period = milliseconds < kMinOverTimePeriodMs ? kMinOverTimePeriodMs : milliseconds;
  m_refreshTime = period;
  m_timerProvider->RemoveTimer(m_tickCommand, true);
  m_tickCommand = Core::NewMemberCommand<CCurveFromParamOverTime>(this, &CCurveFromParamOverTime::OnTick);
  m_timerProvider->AddTimer(period, m_tickCommand);
  m_history.SetCapacity(OverTimeCapacity(m_history.GetDuration(), period));
}

void CCurveFromParamOverTime::SetDuration(int milliseconds)
{
  const double seconds = static_cast<double>(static_cast<float>(milliseconds) * 0.001f);
  if (seconds != m_history.GetDuration())
    m_history.SetDuration(seconds);
  m_history.SetCapacity(ClampOverTimeCapacity(seconds / m_refreshTime * 1000.0));
  SetOverTimeAxis(m_info.XInfo(), milliseconds);
}

int CCurveFromParamOverTime::GetDuration() const
{
  const double ms = m_history.GetDuration() * 1000.0;
  // The negated range test also catches NaN, which ends as 0; casting a value outside int's range
  // would be undefined.
  if (!(ms > -2147483648.0 && ms < 2147483648.0))
    return ms > 0.0 ? 2147483647 : 0;
  return static_cast<int>(ms);
}

void CCurveFromParamOverTime::OnTick()
{
  if (!m_running || !m_param)
    return;
  // Pausing does not stop the stopwatch, so skipped ticks leave a gap in time instead of shifting
  // later samples.
  const double t = static_cast<float>(OverTimeSeconds(m_stopwatch.Elapsed(), m_stopwatch.GetFrequency()));
  m_history.AddValue(t, m_param->GetValue());
  m_valueChangedEvents.Notify();
}

}  // namespace Objects
}  // namespace DataModel
}  // namespace Orchid
