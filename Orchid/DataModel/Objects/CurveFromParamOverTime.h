// The recent history of a parameter as a curve: a timer samples the parameter into a ring of
// time-stamped values, and the curve's argument is the time offset in seconds (0 the newest
// point, negative values in the past).
#pragma once

#include "Orchid/Core/Command.h"
#include "Orchid/Core/EventProvider.h"
#include "Orchid/DataModel/Objects/CaptureObjectWrapper.h"
#include "Orchid/DataModel/Objects/CurveInfo.h"
#include "Orchid/DataModel/Objects/ParamInfo.h"
#include "Orchid/Math/SweptValues.h"
#include "Orchid/System/PreciseCPUWatch.h"
#include "Orchid/System/RefreshTime.h"
#include "Orchid/System/TimerProvider.h"

namespace Orchid {
namespace DataModel {
namespace Objects {

// Everything, the timer's ticks included, runs on the thread that owns the object.
class CCurveFromParamOverTime : public virtual TIConstCaptureObjectWrapper<Math::IFunction const&, IConstCurveInfo>,
                                public virtual Core::IRefreshTime
{
public:
  typedef TIConstCaptureObject<double, IConstParamInfo> Param;

  // Samples every 50 ms over 10 s. The parameter and the provider must not be null.
  CCurveFromParamOverTime(Param* param, System::ITimerProvider* timerProvider);
  ~CCurveFromParamOverTime() override;
  CCurveFromParamOverTime(CCurveFromParamOverTime const&) = delete;
  CCurveFromParamOverTime& operator=(CCurveFromParamOverTime const&) = delete;

  // The sampled parameter (not null); the history keeps its points, its default becomes the
  // parameter's default and the y axis a copy of the parameter's description.
  void SetParam(Param* param);
  // No parameter; the history keeps its points and answers 0 where it has none.
  void Disconnect() override;

  // Periods below 1 ms become 1 ms; the history is rebuilt empty.
  void SetRefreshTime(int milliseconds) override;
  int GetRefreshTime() const override { return static_cast<int>(m_refreshTime); }
  // The history's length; the history is rebuilt empty and the x axis runs from -duration to 0.
  void SetDuration(int milliseconds);
  int GetDuration() const;

  // The ticks go on while paused; they add nothing.
  void SetPaused(bool paused) { m_running = !paused; }
  bool IsPaused() const { return !m_running; }

  Core::IEventProvider* GetValueChangedEvents() const override { return &m_valueChangedEvents; }
  Math::IFunction const& GetValue() const override { return m_history; }
  Core::IEventProvider* GetBeginCaptureEvents() const override { return &m_beginCaptureEvents; }
  Core::IEventProvider* GetEndCaptureEvents() const override { return &m_endCaptureEvents; }
  bool IsCaptured() const override { return false; }
  IConstCurveInfo const* GetInfo() const override { return &m_info; }
  IConstCurveInfo const* GetInfo() override { return &m_info; }
  // The description, for the owner to name.
  CCurveInfo& Info() { return m_info; }

  Math::CSweptValues const& GetHistory() const { return m_history; }

  // One sample; the timer calls it.
  void OnTick();

private:
  Param* m_param = nullptr;
  System::ITimerProvider* m_timerProvider;
  Core::ICommand* m_tickCommand = nullptr;
  mutable Core::CEventProvider m_valueChangedEvents;
  mutable Core::CEventProvider m_beginCaptureEvents;
  mutable Core::CEventProvider m_endCaptureEvents;
  Math::CSweptValues m_history;
  CCurveInfo m_info;
  double m_refreshTime = 50.0;
  bool m_running = true;
  System::CPreciseCPUWatch m_stopwatch;
};

// The time axis of an over-time description: real, "time" in "s", from -ms/1000 to 0.
void SetOverTimeAxis(CParamInfo& axis, int milliseconds);

}  // namespace Objects
}  // namespace DataModel
}  // namespace Orchid
