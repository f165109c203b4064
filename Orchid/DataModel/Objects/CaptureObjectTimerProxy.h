// Timer proxies of curves, texts and surfaces held by thread-safe capture-object factories. The
// factory's events only raise flags, on whatever thread fires them; a periodic timer takes one
// copy of the value per period through the factory's copy operation and publishes it from a
// cache that only the consumer's thread touches.
#pragma once

#include "Orchid/Core/Command.h"
#include "Orchid/Core/EventProvider.h"
#include "Orchid/Core/Value.h"
#include "Orchid/DataModel/Objects/CurveInfo.h"
#include "Orchid/DataModel/Objects/StringInfo.h"
#include "Orchid/DataModel/Objects/SurfaceInfo.h"
#include "Orchid/DataModel/Objects/TimerProxyInterfaces.h"
#include "Orchid/Math/Constant.h"
#include "Orchid/Math/IBinaryFunction.h"
#include "Orchid/Math/IFunction.h"
#include "Orchid/System/TimerProvider.h"

#include <atomic>

namespace Orchid {
namespace DataModel {

namespace TimerProxyDetail {

// The cache adopts the copies handed out by the factory, without copying them again.
template <class T>
class TCache : public Core::TValue<T>
{
public:
  typedef typename Core::TValueCopy<T>::Type Copy;

  // Function objects: always notifies; a null copy keeps the previous one.
  void Adopt(Copy copy)
  {
    if (!copy)
      return;
    this->m_object.Set(copy, 1);
    this->m_events.Notify();
  }
};

template <>
class TCache<char const*> : public Core::TValue<char const*>
{
public:
  typedef char* Copy;

  // Notifies only when the text differs; null reads as "".
  void Adopt(Copy copy) { SetValueOwned(copy, 1); }
  char const* GetText() const { return m_text ? m_text : ""; }
};

// What a function cache answers before the factory ever held a function: a constant 0.
inline Math::IFunction const& EmptyValue(Math::IFunction const*)
{
  static const Math::CConstantFunction zero(0.0);
  return zero;
}

inline Math::IBinaryFunction const& EmptyValue(Math::IBinaryFunction const*)
{
  static const Math::CConstantBinaryFunction zero(0.0);
  return zero;
}

template <class T>
struct TCacheReader
{
  static T Read(TCache<T> const& cache)
  {
    auto const* object = cache.GetObjectPointer();
    return object ? *object : EmptyValue(object);
  }
};

template <>
struct TCacheReader<char const*>
{
  static char const* Read(TCache<char const*> const& cache) { return cache.GetText(); }
};

}  // namespace TimerProxyDetail

// T: the value type (IFunction const&, char const* or IBinaryFunction const&); Info: its
// description interface. The factory and the timer provider must outlive the proxy.
template <class T, class Info>
class TConstCaptureObjectTimerProxy : public virtual TIConstCaptureObjectTimerProxy<T, Info>
{
public:
  typedef TIConstCaptureObjectFactory<T, Info> Source;

  // Registers with the factory and with the timer provider at 50 ms and takes the first copy.
  TConstCaptureObjectTimerProxy(Source& source, System::ITimerProvider* timerProvider)
      : m_source(&source), m_timerProvider(timerProvider)
  {
    m_valueListener = Core::AddMemberListener<TConstCaptureObjectTimerProxy>(
        m_source->GetValueChangedEvents(), this, &TConstCaptureObjectTimerProxy::OnSourceValueChanged);
    m_beginListener = Core::AddMemberListener<TConstCaptureObjectTimerProxy>(
        m_source->GetBeginCaptureEvents(), this, &TConstCaptureObjectTimerProxy::OnSourceBeginCapture);
    m_endListener = Core::AddMemberListener<TConstCaptureObjectTimerProxy>(
        m_source->GetEndCaptureEvents(), this, &TConstCaptureObjectTimerProxy::OnSourceEndCapture);
    m_timerCommand =
        Core::NewMemberCommand<TConstCaptureObjectTimerProxy>(this, &TConstCaptureObjectTimerProxy::Refresh);
    m_timerProvider->AddTimer(kDefaultTimerProxyPeriodMs, m_timerCommand);
    m_cache.Adopt(m_source->CreateValue());
    const bool captured = m_source->IsCaptured();
    m_publishedCaptured.store(captured, std::memory_order_relaxed);
    m_sourceCaptured.store(captured, std::memory_order_relaxed);
  }

  ~TConstCaptureObjectTimerProxy() override
  {
    m_source->GetBeginCaptureEvents()->RemoveListener(m_beginListener, true);
    m_source->GetEndCaptureEvents()->RemoveListener(m_endListener, true);
    m_source->GetValueChangedEvents()->RemoveListener(m_valueListener, true);
    m_timerProvider->RemoveTimer(m_timerCommand, true);
  }

  TConstCaptureObjectTimerProxy(TConstCaptureObjectTimerProxy const&) = delete;
  TConstCaptureObjectTimerProxy& operator=(TConstCaptureObjectTimerProxy const&) = delete;

  // The timer tick: begin of capture before the value change of the same tick, end after it.
  virtual void Refresh()
  {
    if (!m_active.load(std::memory_order_relaxed))
      return;
    const bool captured = m_sourceCaptured.load(std::memory_order_relaxed);
    const bool changed = captured != m_publishedCaptured.exchange(captured, std::memory_order_relaxed);
    if (changed && captured)
      m_beginCaptureEvents.Notify();
    UpdateValue();
    if (changed && !captured)
      m_endCaptureEvents.Notify();
  }

  Core::IEventProvider* GetValueChangedEvents() const override { return &m_valueChangedEvents; }
  // The copy taken at the last publication (or SetValue), valid until the next one.
  T GetValue() const override { return TimerProxyDetail::TCacheReader<T>::Read(m_cache); }
  Core::IEventProvider* GetBeginCaptureEvents() const override { return &m_beginCaptureEvents; }
  Core::IEventProvider* GetEndCaptureEvents() const override { return &m_endCaptureEvents; }
  bool IsCaptured() const override { return m_publishedCaptured.load(std::memory_order_relaxed); }
  Info const* GetInfo() const override { return m_source->GetInfo(); }
  Info const* GetInfo() override { return m_source->GetInfo(); }

  // When the factory changed since the last publication: one new copy, then value changed,
  // whether or not the value really differs.
  void UpdateValue() override
  {
    if (!m_dirty.exchange(false, std::memory_order_relaxed))
      return;
    m_cache.Adopt(m_source->CreateValue());
    m_valueChangedEvents.Notify();
  }

  // Replaces the timer; periods below 10 ms are raised to 10 ms.
  void SetRefreshTime(int milliseconds) override
  {
    const int period = ClampTimerProxyPeriod(milliseconds);
    m_timerProvider->RemoveTimer(m_timerCommand, true);
    m_timerCommand =
        Core::NewMemberCommand<TConstCaptureObjectTimerProxy>(this, &TConstCaptureObjectTimerProxy::Refresh);
    m_timerProvider->AddTimer(period, m_timerCommand);
    m_refreshTime = period;
  }
  int GetRefreshTime() const override { return m_refreshTime; }

  bool IsPaused() const { return !m_active.load(std::memory_order_relaxed); }
  void SetPaused(bool paused) { m_active.store(!paused, std::memory_order_relaxed); }

  // The cache's own events: they fire when the cached copy is replaced (texts: when it differs).
  Core::IEventProvider* GetCacheChangedEvents() const { return m_cache.GetValueChangedEvents(); }

protected:
  mutable Core::CEventProvider m_valueChangedEvents;
  mutable Core::CEventProvider m_beginCaptureEvents;
  mutable Core::CEventProvider m_endCaptureEvents;
  std::atomic<bool> m_dirty{false};
  std::atomic<bool> m_publishedCaptured{false};
  std::atomic<bool> m_sourceCaptured{false};
  TimerProxyDetail::TCache<T> m_cache;

private:
  void OnSourceValueChanged() { m_dirty.store(true, std::memory_order_relaxed); }
  void OnSourceBeginCapture() { m_sourceCaptured.store(true, std::memory_order_relaxed); }
  void OnSourceEndCapture() { m_sourceCaptured.store(false, std::memory_order_relaxed); }

  Source* m_source;
  System::ITimerProvider* m_timerProvider;
  Core::ICommand* m_timerCommand = nullptr;
  Core::ICommand* m_valueListener = nullptr;
  Core::ICommand* m_beginListener = nullptr;
  Core::ICommand* m_endListener = nullptr;
  std::atomic<bool> m_active{true};
  int m_refreshTime = kDefaultTimerProxyPeriodMs;
};

// Writes and captures go straight to the factory on the caller's thread.
template <class T, class Info>
class TCaptureObjectTimerProxy : public virtual TICaptureObjectTimerProxy<T, Info>,
                                 public TConstCaptureObjectTimerProxy<T, Info>
{
public:
  typedef TICaptureObjectFactory<T, Info> WritableSource;

  TCaptureObjectTimerProxy(WritableSource& source, System::ITimerProvider* timerProvider)
      : TConstCaptureObjectTimerProxy<T, Info>(source, timerProvider), m_writableSource(&source)
  {
  }

  // Caches its own copy, sets the factory and notifies once; the factory's echo is absorbed.
  void SetValue(T value) override
  {
    this->m_cache.SetValue(value);
    m_writableSource->SetValue(value);
    this->m_dirty.store(false, std::memory_order_relaxed);
    this->m_valueChangedEvents.Notify();
  }

  void BeginCapture() override
  {
    const bool wasCaptured = this->m_publishedCaptured.exchange(true, std::memory_order_relaxed);
    m_writableSource->BeginCapture();
    if (!wasCaptured)
      this->m_beginCaptureEvents.Notify();
  }

  void EndCapture() override
  {
    const bool wasCaptured = this->m_publishedCaptured.exchange(false, std::memory_order_relaxed);
    m_writableSource->EndCapture();
    if (wasCaptured)
      this->m_endCaptureEvents.Notify();
  }

private:
  WritableSource* m_writableSource;
};

typedef TConstCaptureObjectTimerProxy<Math::IFunction const&, Objects::IConstCurveInfo> CConstCurveTimerProxy;
typedef TCaptureObjectTimerProxy<Math::IFunction const&, Objects::IConstCurveInfo> CCurveTimerProxy;
typedef TConstCaptureObjectTimerProxy<char const*, Objects::IConstStringInfo> CConstStringTimerProxy;
typedef TCaptureObjectTimerProxy<char const*, Objects::IConstStringInfo> CStringTimerProxy;
typedef TConstCaptureObjectTimerProxy<Math::IBinaryFunction const&, Objects::IConstSurfaceInfo> CConstSurfaceTimerProxy;
typedef TCaptureObjectTimerProxy<Math::IBinaryFunction const&, Objects::IConstSurfaceInfo> CSurfaceTimerProxy;

}  // namespace DataModel
}  // namespace Orchid
