/*
 * Republishes a source parameter's value and capture changes from a timer tick instead of at the
 * moment they happen. Atomic flags hold what is pending, and Refresh compares or takes them and
 * notifies the proxy's own listeners. The writable proxy passes writes and captures to the source
 * at once and notifies directly, so it has to update the same flags to keep the next tick from
 * reporting the change again.
 */
#include "Orchid/DataModel/Objects/CaptureParamTimerProxy.h"

#include <cmath>

namespace Orchid {
namespace DataModel {
namespace Objects {

CConstCaptureParamTimerProxy::CConstCaptureParamTimerProxy(Source& source, System::ITimerProvider* timerProvider)
    : m_source(&source), m_timerProvider(timerProvider)
{
  m_valueListener = Core::AddMemberListener<CConstCaptureParamTimerProxy>(
      m_source->GetValueChangedEvents(), this, &CConstCaptureParamTimerProxy::OnSourceValueChanged);
  m_beginListener = Core::AddMemberListener<CConstCaptureParamTimerProxy>(
      m_source->GetBeginCaptureEvents(), this, &CConstCaptureParamTimerProxy::OnSourceBeginCapture);
  m_endListener = Core::AddMemberListener<CConstCaptureParamTimerProxy>(
      m_source->GetEndCaptureEvents(), this, &CConstCaptureParamTimerProxy::OnSourceEndCapture);
  m_timerCommand = Core::NewMemberCommand<CConstCaptureParamTimerProxy>(this, &CConstCaptureParamTimerProxy::Refresh);
  m_timerProvider->AddTimer(kDefaultTimerProxyPeriodMs, m_timerCommand);
  // The capture state found here counts as already published, so a source that is captured from
  // the start causes no begin event on the first tick.
  const bool captured = m_source->IsCaptured();
  m_publishedCaptured.store(captured, std::memory_order_relaxed);
  m_sourceCaptured.store(captured, std::memory_order_relaxed);
}

CConstCaptureParamTimerProxy::~CConstCaptureParamTimerProxy()
{
  m_source->GetBeginCaptureEvents()->RemoveListener(m_beginListener, true);
  m_source->GetEndCaptureEvents()->RemoveListener(m_endListener, true);
  m_source->GetValueChangedEvents()->RemoveListener(m_valueListener, true);
  m_timerProvider->RemoveTimer(m_timerCommand, true);
}

// While inactive it returns before touching any flag, so pending changes wait for the first active
// tick. A capture flag that is back in its published state by the next tick causes neither event.
void CConstCaptureParamTimerProxy::Refresh()
{
  if (!m_active.load(std::memory_order_relaxed))
    return;
  const bool captured = m_sourceCaptured.load(std::memory_order_relaxed);
  const bool changed = captured != m_publishedCaptured.exchange(captured, std::memory_order_relaxed);
  // Begin is sent before the value and end after it, so listeners see the value change inside the
  // capture.
  if (changed && captured)
    m_beginCaptureEvents.Notify();
  UpdateValue();
  if (changed && !captured)
    m_endCaptureEvents.Notify();
}

void CConstCaptureParamTimerProxy::UpdateValue()
{
  // A change that arrives after the flag was taken raises it again for the next tick.
  if (!m_dirty.exchange(false, std::memory_order_relaxed))
    return;
  m_valueChangedEvents.Notify();
}

void CConstCaptureParamTimerProxy::SetRefreshTime(int milliseconds)
{
  const int period = ClampTimerProxyPeriod(milliseconds);
  m_timerProvider->RemoveTimer(m_timerCommand, true);
  m_timerCommand = Core::NewMemberCommand<CConstCaptureParamTimerProxy>(this, &CConstCaptureParamTimerProxy::Refresh);
  m_timerProvider->AddTimer(period, m_timerCommand);
  // Keeps the clamped period that the timer really got, not the requested one.
  m_refreshTime = period;
}

// The base keeps the same source for reading and listening; the second pointer gives write access.
CCaptureParamTimerProxy::CCaptureParamTimerProxy(WritableSource& source, System::ITimerProvider* timerProvider)
    : CConstCaptureParamTimerProxy(source, timerProvider), m_writableSource(&source)
{
}

void CCaptureParamTimerProxy::SetValue(double value)
{
  // The plug-in's parameters take only values of their range from a skin (a link, a formula).
  if (std::isnan(value))
    return;
  if (IConstParamInfo const* info = m_writableSource->GetInfo())
    value = ClampToParamRange(*info, value);
  // Both are read before the write, because the source may report the change during SetValue and
  // so alter the flag.
  const double old = m_writableSource->GetValue();
  const bool wasDirty = m_dirty.load(std::memory_order_relaxed);
  m_writableSource->SetValue(value);
  // The change is announced right below, so the next tick must not repeat it. Clearing also drops
  // an older pending change, which is why wasDirty forces the notification even when 3 is written
  // over 3.
  m_dirty.store(false, std::memory_order_relaxed);
  if (!(value == old) || wasDirty)
    m_valueChangedEvents.Notify();
}

void CCaptureParamTimerProxy::BeginCapture()
{
  // Marking the capture as published leaves the tick no difference to report once the source's
  // flag agrees. A repeated call still reaches the source but sends no second begin event.
  const bool wasCaptured = m_publishedCaptured.exchange(true, std::memory_order_relaxed);
  m_writableSource->BeginCapture();
  if (!wasCaptured)
    m_beginCaptureEvents.Notify();
}

void CCaptureParamTimerProxy::EndCapture()
{
  // The exchange tells whether listeners were ever told of a capture; without a published begin,
  // the source is still released but no end event is sent.
  const bool wasCaptured = m_publishedCaptured.exchange(false, std::memory_order_relaxed);
  m_writableSource->EndCapture();
  if (wasCaptured)
    m_endCaptureEvents.Notify();
}

}  // namespace Objects
}  // namespace DataModel
}  // namespace Orchid
