// Time links: a parameter link that does not jump. When the source changes, the link starts an
// animation that moves the target over a duration, stepping on a timer; the animation's time
// base is a stopwatch, so late ticks jump to where the elapsed time says.
#pragma once

#include "Orchid/Core/Command.h"
#include "Orchid/DataModel/Objects/CaptureObjectLink.h"
#include "Orchid/DataModel/Objects/ParamInfo.h"
#include "Orchid/System/PreciseCPUWatch.h"
#include "Orchid/System/RefreshTime.h"
#include "Orchid/System/TimerProvider.h"

namespace Orchid {
namespace DataModel {

// The timer provider ticks on the thread that owns the link, source and target.
template <class TSource, class TTarget>
class TCaptureObjectTimeLink : public TBaseCaptureObjectLink<TSource, TTarget>, public virtual Core::IRefreshTime
{
public:
  // The tick is registered at 50 ms for the link's whole life; the duration is 250 ms.
  explicit TCaptureObjectTimeLink(System::ITimerProvider* timerProvider)
      : m_timerProvider(timerProvider), m_tickCommand(this, &TCaptureObjectTimeLink::OnTick)
  {
    SetRefreshTime(kDefaultRefreshTimeMs);
  }

  ~TCaptureObjectTimeLink() override
  {
    Core::ICommand* tick = &m_tickCommand;
    m_timerProvider->RemoveTimer(tick, false);
  }

  // Periods below 1 ms are raised to 1 ms.
  void SetRefreshTime(int milliseconds) override
  {
    if (milliseconds < 1)
      milliseconds = 1;
    if (milliseconds == m_refreshTime)
      return;
    m_refreshTime = milliseconds;
    Core::ICommand* tick = &m_tickCommand;
    m_timerProvider->RemoveTimer(tick, false);
    m_timerProvider->AddTimer(milliseconds, &m_tickCommand);
  }
  int GetRefreshTime() const override { return m_refreshTime; }

  // Milliseconds; 0 or less makes every change immediate.
  virtual void SetDuration(int milliseconds)
  {
    const double duration = milliseconds;
    if (duration != m_duration)
      m_duration = duration;
  }
  double GetDuration() const { return m_duration; }

  bool IsRunning() const { return m_running; }
  bool IsStepping() const { return m_stepping; }
  bool IsEndPending() const { return m_endPending; }

  // The timer tick: one step at the fraction of the duration that has elapsed.
  void OnTick()
  {
    if (!m_running)
      return;
    double t = 1.0;
    if (m_duration > 0.0) {
      const double elapsedMs =
          static_cast<double>(m_stopwatch.Elapsed() * 1000) / static_cast<double>(m_stopwatch.GetFrequency());
      t = elapsedMs / m_duration;
    }
    if (!(t < 1.0))
      t = 1.0;
    if (t < 0.0)
      t = 0.0;
    m_stepping = true;
    const bool more = StepAnimation(t);
    m_stepping = false;
    if (t != 1.0 && more)
      return;
    m_running = false;
    if (m_endPending)
      EndTargetCapture();
  }

protected:
  static constexpr int kDefaultRefreshTimeMs = 50;

  // Starts a new animation from the target's current state.
  void Transfer() override
  {
    m_stopwatch.Start();
    m_running = BeginAnimation();
    if (!(m_duration > 0.0) && m_duration == m_duration)
      OnTick();
  }

  void OnSourceBeginCapture() override
  {
    TBaseCaptureObjectLink<TSource, TTarget>::OnSourceBeginCapture();
    m_endPending = false;
  }

  // The target's capture ends with the running animation, or at once when none runs.
  void OnSourceEndCapture() override { EndTargetCaptureAfterAnimation(); }
  void ReleaseTargetCapture() override { EndTargetCaptureAfterAnimation(); }

  // False when there is nothing to animate.
  virtual bool BeginAnimation() = 0;
  // One step at fraction t in [0, 1]; false stops the animation.
  virtual bool StepAnimation(double t) = 0;

private:
  void EndTargetCaptureAfterAnimation()
  {
    m_endPending = true;
    if (!m_running && this->m_targetCaptured)
      EndTargetCapture();
  }

  void EndTargetCapture()
  {
    this->m_targetCaptured = false;
    m_endPending = false;
    if (this->m_target)
      this->m_target->EndCapture();
  }

  System::CPreciseCPUWatch m_stopwatch;
  bool m_running = false;
  bool m_stepping = false;
  bool m_endPending = false;
  System::ITimerProvider* m_timerProvider;
  double m_duration = 250.0;
  int m_refreshTime = 0;
  Core::TCommand<TCaptureObjectTimeLink> m_tickCommand;
};

}  // namespace DataModel
}  // namespace Orchid
