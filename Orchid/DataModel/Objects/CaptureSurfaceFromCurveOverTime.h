// The recent history of a curve as a surface: a timer samples clones of the curve into a ring
// of time-stamped curves; the first argument is the time offset in seconds, the second the
// curve's own argument.
#pragma once

#include "Orchid/Core/Command.h"
#include "Orchid/Core/EventProvider.h"
#include "Orchid/DataModel/Objects/CaptureObjectWrapper.h"
#include "Orchid/DataModel/Objects/CurveInfo.h"
#include "Orchid/DataModel/Objects/SurfaceInfo.h"
#include "Orchid/Math/SweptCurvesFunction.h"
#include "Orchid/System/PreciseCPUWatch.h"
#include "Orchid/System/RefreshTime.h"
#include "Orchid/System/TimerProvider.h"

namespace Orchid {
namespace DataModel {
namespace Objects {

// Everything, the timer's ticks included, runs on the thread that owns the object.
class CCaptureSurfaceFromCurveOverTime
    : public virtual TIConstCaptureObjectWrapper<Math::IBinaryFunction const&, IConstSurfaceInfo>,
      public virtual Core::IRefreshTime
{
public:
  typedef TIConstCaptureObject<Math::IFunction const&, IConstCurveInfo> Curve;

  // Samples every 100 ms over 10 s. The curve and the provider must not be null.
  CCaptureSurfaceFromCurveOverTime(Curve* curve, System::ITimerProvider* timerProvider);
  ~CCaptureSurfaceFromCurveOverTime() override;
  CCaptureSurfaceFromCurveOverTime(CCaptureSurfaceFromCurveOverTime const&) = delete;
  CCaptureSurfaceFromCurveOverTime& operator=(CCaptureSurfaceFromCurveOverTime const&) = delete;

  // The sampled curve (not null): the default becomes a constant at the curve's y default, the
  // y axis a copy of the curve's x axis and the z axis a copy of its y axis.
  void SetCurve(Curve* curve);
  // No curve; the default becomes a constant 0; value changed fires.
  void Disconnect() override;

  // Periods below 1 ms become 1 ms; the history is rebuilt empty.
  void SetRefreshTime(int milliseconds) override;
  int GetRefreshTime() const override { return static_cast<int>(m_refreshTime); }
  // The history is rebuilt empty, the x axis runs from -duration to 0, value changed fires.
  void SetDuration(int milliseconds);
  int GetDuration() const;

  void SetPaused(bool paused) { m_running = !paused; }
  bool IsPaused() const { return !m_running; }

  Core::IEventProvider* GetValueChangedEvents() const override { return &m_valueChangedEvents; }
  Math::IBinaryFunction const& GetValue() const override { return m_history; }
  Core::IEventProvider* GetBeginCaptureEvents() const override { return &m_beginCaptureEvents; }
  Core::IEventProvider* GetEndCaptureEvents() const override { return &m_endCaptureEvents; }
  bool IsCaptured() const override { return false; }
  IConstSurfaceInfo const* GetInfo() const override { return &m_info; }
  IConstSurfaceInfo const* GetInfo() override { return &m_info; }
  // The description, for the owner to name.
  CSurfaceInfo& Info() { return m_info; }

  Math::CSweptCurvesFunction const& GetHistory() const { return m_history; }

  // One sample; the timer calls it.
  void OnTick();

private:
  Curve* m_curve = nullptr;
  System::ITimerProvider* m_timerProvider;
  Core::ICommand* m_tickCommand = nullptr;
  mutable Core::CEventProvider m_valueChangedEvents;
  mutable Core::CEventProvider m_beginCaptureEvents;
  mutable Core::CEventProvider m_endCaptureEvents;
  Math::CSweptCurvesFunction m_history;
  CSurfaceInfo m_info;
  double m_refreshTime = 100.0;
  bool m_running = true;
  System::CPreciseCPUWatch m_stopwatch;
};

}  // namespace Objects
}  // namespace DataModel
}  // namespace Orchid
