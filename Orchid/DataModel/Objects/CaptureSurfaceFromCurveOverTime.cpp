/*
 * Samples a curve on a timer into m_history, whose curves together form the surface. Each tick
 * that is not skipped stamps the curve's current value with the stopwatch's seconds, adds it and
 * notifies. Period and duration together set the history's capacity, so a change of either
 * recomputes it.
 */
#include "Orchid/DataModel/Objects/CaptureSurfaceFromCurveOverTime.h"

#include "Orchid/DataModel/Objects/CurveFromParamOverTime.h"
#include "Orchid/DataModel/Objects/OverTimeHistory.h"
#include "Orchid/Math/Constant.h"

namespace Orchid {
namespace DataModel {
namespace Objects {

CCaptureSurfaceFromCurveOverTime::CCaptureSurfaceFromCurveOverTime(Curve* curve, System::ITimerProvider* timerProvider)
    : m_timerProvider(timerProvider)
{
  SetCurve(curve);
  SetRefreshTime(100);
  SetDuration(10000);
  m_stopwatch.Start();
}

CCaptureSurfaceFromCurveOverTime::~CCaptureSurfaceFromCurveOverTime()
{
  Disconnect();
  // The command calls into this object, so the timer gives it up before the members are destroyed.
  m_timerProvider->RemoveTimer(m_tickCommand, true);
}

void CCaptureSurfaceFromCurveOverTime::SetCurve(Curve* curve)
{
  // Null leaves the current curve connected.
  if (!curve)
    return;
  Disconnect();
  m_curve = curve;
  IConstCurveInfo const* info = curve->GetInfo();
  m_history.SetDefaultFunction(Math::CConstantFunction(info->GetYInfo()->GetDefaultValue()));
  m_info.YInfo().SetFromInterface(*info->GetXInfo());
  m_info.ZInfo().SetFromInterface(*info->GetYInfo());
}

void CCaptureSurfaceFromCurveOverTime::Disconnect()
{
  m_curve = nullptr;
  m_history.SetDefaultFunction(Math::CConstantFunction(0.0));
  m_valueChangedEvents.Notify();
}

void CCaptureSurfaceFromCurveOverTime::SetRefreshTime(int milliseconds)
{
  const int period = milliseconds < kMinOverTimePeriodMs ? kMinOverTimePeriodMs : milliseconds;
  // Stored after the clamp, so the division in SetDuration never meets a zero period.
  m_refreshTime = period;
  m_timerProvider->RemoveTimer(m_tickCommand, true);
  m_tickCommand =
      Core::NewMemberCommand<CCaptureSurfaceFromCurveOverTime>(this, &CCaptureSurfaceFromCurveOverTime::OnTick);
  m_timerProvider->AddTimer(period, m_tickCommand);
  m_history.SetCapacity(OverTimeCapacity(m_history.GetDuration(), period));
}

void CCaptureSurfaceFromCurveOverTime::SetDuration(int milliseconds)
{
  const double seconds = static_cast<double>(static_cast<float>(milliseconds) * 0.001f);
  m_history.SetDuration(seconds);
  // For 10000 ms at a period of 100 ms this is 10 / 100 * 1000 = 100 before the clamp.
  m_history.SetCapacity(ClampOverTimeCapacity(seconds / m_refreshTime * 1000.0));
  SetOverTimeAxis(m_info.XInfo(), milliseconds);
  m_valueChangedEvents.Notify();
}

int CCaptureSurfaceFromCurveOverTime::GetDuration() const
{
  const double ms = m_history.GetDuration() * 1000.0;
  // The negated test also catches NaN, which gives 0; casting a value outside the range of int
  // would be undefined.
  if (!(ms > -2147483648.0 && ms < 2147483648.0))
    return ms > 0.0 ? 2147483647 : 0;
  return static_cast<int>(ms);
}

void CCaptureSurfaceFromCurveOverTime::OnTick()
{
  if (!m_running || !m_curve)
    return;
  const double t = OverTimeSeconds(m_stopwatch.Elapsed(), m_stopwatch.GetFrequency());
  // The stopwatch runs on through a pause, so the pause stays as a gap between time stamps.
  m_history.AddCurve(m_curve->GetValue(), t);
  m_valueChangedEvents.Notify();
}

}  // namespace Objects
}  // namespace DataModel
}  // namespace Orchid
