// Timer proxies of parameters: the source's events only raise flags, on whatever thread fires
// them (the audio thread included); a periodic timer turns the flags into the proxy's own events
// at most once per refresh period. The value is not copied: GetValue reads the source.
#pragma once

#include "Orchid/Core/Command.h"
#include "Orchid/Core/EventProvider.h"
#include "Orchid/DataModel/Objects/ParamInfo.h"
#include "Orchid/DataModel/Objects/TimerProxyInterfaces.h"
#include "Orchid/System/TimerProvider.h"

#include <atomic>

namespace Orchid {
namespace DataModel {
namespace Objects {

// The source and the timer provider must outlive the proxy.
class CConstCaptureParamTimerProxy : public virtual TIConstCaptureObjectTimerProxy<double, IConstParamInfo>
{
public:
  typedef TIConstCaptureObject<double, IConstParamInfo> Source;

  // Registers with the source and with the timer provider at 50 ms.
  CConstCaptureParamTimerProxy(Source& source, System::ITimerProvider* timerProvider);
  ~CConstCaptureParamTimerProxy() override;
  CConstCaptureParamTimerProxy(CConstCaptureParamTimerProxy const&) = delete;
  CConstCaptureParamTimerProxy& operator=(CConstCaptureParamTimerProxy const&) = delete;

  // The timer tick: publishes a capture change and a pending value change, begin before the
  // value and end after it. Does nothing while paused.
  virtual void Refresh();

  Core::IEventProvider* GetValueChangedEvents() const override { return &m_valueChangedEvents; }
  double GetValue() const override { return m_source->GetValue(); }
  Core::IEventProvider* GetBeginCaptureEvents() const override { return &m_beginCaptureEvents; }
  Core::IEventProvider* GetEndCaptureEvents() const override { return &m_endCaptureEvents; }
  bool IsCaptured() const override { return m_publishedCaptured.load(std::memory_order_relaxed); }
  IConstParamInfo const* GetInfo() const override { return m_source->GetInfo(); }
  IConstParamInfo const* GetInfo() override { return m_source->GetInfo(); }

  // Notifies value changed when the source changed since the last publication.
  void UpdateValue() override;

  // Replaces the timer; periods below 10 ms are raised to 10 ms.
  void SetRefreshTime(int milliseconds) override;
  int GetRefreshTime() const override { return m_refreshTime; }

  bool IsPaused() const { return !m_active.load(std::memory_order_relaxed); }
  // While paused the source's events still raise the flags; the next tick after resuming
  // publishes the latest state once.
  void SetPaused(bool paused) { m_active.store(!paused, std::memory_order_relaxed); }

protected:
  mutable Core::CEventProvider m_valueChangedEvents;
  mutable Core::CEventProvider m_beginCaptureEvents;
  mutable Core::CEventProvider m_endCaptureEvents;
  // Written by the source's listeners on the source's thread, read on the timer's thread.
  std::atomic<bool> m_publishedCaptured{false};
  std::atomic<bool> m_sourceCaptured{false};
  std::atomic<bool> m_dirty{false};

private:
  void OnSourceValueChanged() { m_dirty.store(true, std::memory_order_relaxed); }
  void OnSourceBeginCapture() { m_sourceCaptured.store(true, std::memory_order_relaxed); }
  void OnSourceEndCapture() { m_sourceCaptured.store(false, std::memory_order_relaxed); }

  Source* m_source;
  System::ITimerProvider* m_timerProvider;
  Core::ICommand* m_valueListener = nullptr;
  Core::ICommand* m_timerCommand = nullptr;
  Core::ICommand* m_beginListener = nullptr;
  Core::ICommand* m_endListener = nullptr;
  std::atomic<bool> m_active{true};
  int m_refreshTime = kDefaultTimerProxyPeriodMs;
};

// Writes and captures go straight to the source on the caller's thread.
class CCaptureParamTimerProxy : public virtual TICaptureObjectTimerProxy<double, IConstParamInfo>,
                                public CConstCaptureParamTimerProxy
{
public:
  typedef TICaptureObject<double, IConstParamInfo> WritableSource;

  CCaptureParamTimerProxy(WritableSource& source, System::ITimerProvider* timerProvider);

  // Sets the source and notifies at once when the value changed or a change was pending; the
  // next tick then has nothing to publish.
  void SetValue(double value) override;
  void BeginCapture() override;
  void EndCapture() override;

private:
  WritableSource* m_writableSource;
};

}  // namespace Objects
}  // namespace DataModel
}  // namespace Orchid
