// Cross-thread proxies of parameters and texts. The proxy lives on the destination thread and
// keeps a published copy of the source's value and capture state; it reaches the source only
// through the source thread's invoker, and every differing change made on the source thread
// comes back through the destination invoker.
#pragma once

#include "Orchid/Core/Command.h"
#include "Orchid/Core/EventProvider.h"
#include "Orchid/DataModel/Objects/ParamInfo.h"
#include "Orchid/DataModel/Objects/ProxyAnchor.h"
#include "Orchid/DataModel/Objects/ProxyCaptureState.h"
#include "Orchid/DataModel/Objects/ProxyValueHolders.h"
#include "Orchid/DataModel/Objects/ProxyValueUpdate.h"
#include "Orchid/DataModel/Objects/StringInfo.h"
#include "Orchid/System/ThreadInvoker.h"

#include <memory>

namespace Orchid {
namespace DataModel {

// T: the value type (double or char const*); Info: its description interface; Holder: the
// holder of one copy. The source, both invokers and the source's description must outlive the
// proxy.
template <class T, class Info, class Holder>
class TConstCaptureValueMTProxy : public virtual TIConstCaptureObjectProxy<T, Info>
{
public:
  typedef TIConstCaptureObject<T, Info> Source;

  // Connects to the source on its thread (waiting for it) and publishes its current state.
  TConstCaptureValueMTProxy(Source& source, System::IThreadInvoker* destination, System::IThreadInvoker* sourceInvoker)
      : m_destination(destination), m_sourceInvoker(sourceInvoker), m_source(&source),
        m_anchor(std::make_shared<TProxyAnchor<TConstCaptureValueMTProxy>>(this))
  {
    m_sourceInvoker->SendCommand(
        new Core::TCommand<TConstCaptureValueMTProxy>(this, &TConstCaptureValueMTProxy::ConnectToSource), true);
    if (m_capture.IsCaptured())
      m_capture.Notify(true);
  }

  TConstCaptureValueMTProxy(TConstCaptureValueMTProxy const&) = delete;
  TConstCaptureValueMTProxy& operator=(TConstCaptureValueMTProxy const&) = delete;

  // Disconnects on the source thread; updates still queued for this proxy then do nothing.
  ~TConstCaptureValueMTProxy() override
  {
    m_sourceInvoker->SendCommand(
        new Core::TCommand<TConstCaptureValueMTProxy>(this, &TConstCaptureValueMTProxy::DisconnectFromSource), true);
    m_anchor->Clear();
  }

  Core::IEventProvider* GetValueChangedEvents() const override { return &m_valueChangedEvents; }
  Core::IEventProvider* GetBeginCaptureEvents() const override { return m_capture.GetBeginEvents(); }
  Core::IEventProvider* GetEndCaptureEvents() const override { return m_capture.GetEndEvents(); }
  // Only the destination thread writes the published copy, so it reads it without the lock.
  T GetValue() const override { return m_published.Get(); }
  bool IsCaptured() const override { return m_capture.IsCaptured(); }
  Info const* GetInfo() const override { return m_source->GetInfo(); }
  Info const* GetInfo() override { return m_source->GetInfo(); }

  // Destination thread: publishes the pending copy when it differs from the published one.
  // The pending copy is read and published under its lock (texts), or read again after every
  // publication (doubles, which have no lock), so a change that the source thread compared
  // with the old published copy meanwhile is not lost.
  void UpdateValue() override
  {
    for (bool first = true;; first = false) {
      m_pending.Lock();
      const bool publish = first ? m_published.Differs(m_pending.Get()) : !m_published.Identical(m_pending.Get());
      if (publish)
        Publish(m_pending.Get());
      m_pending.Unlock();
      if (!publish)
        return;
      m_valueChangedEvents.Notify();
    }
  }

  // Destination thread.
  void PublishCaptureState() { m_capture.Publish(); }

protected:
  // Destination thread; the source thread reads the published copy under its lock.
  void Publish(T value)
  {
    m_published.Lock();
    m_published.Set(value);
    m_published.Unlock();
  }

  mutable Core::CEventProvider m_valueChangedEvents;
  System::IThreadInvoker* m_destination;
  System::IThreadInvoker* m_sourceInvoker;
  Holder m_published;
  Holder m_pending;
  CProxyCaptureState m_capture;

private:
  void PostToDestination(void (TConstCaptureValueMTProxy::*member)())
  {
    m_destination->PostCommand(new TAnchoredCommand<TConstCaptureValueMTProxy>(m_anchor, member), true);
  }

  // Source thread.
  void ConnectToSource()
  {
    m_beginListener = Core::AddMemberListener<TConstCaptureValueMTProxy>(
        m_source->GetBeginCaptureEvents(), this, &TConstCaptureValueMTProxy::OnSourceBeginCapture);
    m_endListener = Core::AddMemberListener<TConstCaptureValueMTProxy>(m_source->GetEndCaptureEvents(), this,
                                                                       &TConstCaptureValueMTProxy::OnSourceEndCapture);
    m_valueListener = Core::AddMemberListener<TConstCaptureValueMTProxy>(
        m_source->GetValueChangedEvents(), this, &TConstCaptureValueMTProxy::OnSourceValueChanged);
    Publish(m_source->GetValue());
    m_pending.Lock();
    m_pending.Set(m_published.Get());
    m_pending.Unlock();
    m_capture.Connect(m_source->IsCaptured());
  }

  // Source thread.
  void DisconnectFromSource()
  {
    m_source->GetBeginCaptureEvents()->RemoveListener(m_beginListener, true);
    m_source->GetEndCaptureEvents()->RemoveListener(m_endListener, true);
    m_source->GetValueChangedEvents()->RemoveListener(m_valueListener, true);
  }

  // Source thread: every change that differs from the published copy posts an update. The
  // pending lock is taken before the published one.
  void OnSourceValueChanged()
  {
    m_pending.Lock();
    m_pending.Set(m_source->GetValue());
    m_published.Lock();
    const bool differs = m_published.Differs(m_pending.Get());
    m_published.Unlock();
    m_pending.Unlock();
    if (differs)
      PostToDestination(&TConstCaptureValueMTProxy::UpdateValue);
  }

  void OnSourceBeginCapture()
  {
    if (m_capture.OnSourceBegin())
      PostToDestination(&TConstCaptureValueMTProxy::PublishCaptureState);
  }

  void OnSourceEndCapture()
  {
    if (m_capture.OnSourceEnd())
      PostToDestination(&TConstCaptureValueMTProxy::PublishCaptureState);
  }

  Source* m_source;
  Core::ICommand* m_valueListener = nullptr;
  Core::ICommand* m_beginListener = nullptr;
  Core::ICommand* m_endListener = nullptr;
  std::shared_ptr<TProxyAnchor<TConstCaptureValueMTProxy>> m_anchor;
};

// Writes and captures are sent to the source thread and wait for it there.
template <class T, class Info, class Holder>
class TCaptureValueMTProxy : public virtual TICaptureObjectProxy<T, Info>,
                             public TConstCaptureValueMTProxy<T, Info, Holder>
{
public:
  typedef TICaptureObject<T, Info> WritableSource;

  TCaptureValueMTProxy(WritableSource& source, System::IThreadInvoker* destination,
                       System::IThreadInvoker* sourceInvoker)
      : TConstCaptureValueMTProxy<T, Info, Holder>(source, destination, sourceInvoker), m_writableSource(&source)
  {
  }

  // Publishes and notifies at once when the value differs; the source's echo then posts nothing.
  // The value is forwarded in every case.
  void SetValue(T value) override
  {
    const bool changed = this->m_published.Differs(value);
    if (changed)
      this->Publish(value);
    typedef Core::TArgCommand<Core::TIValue<T>, T> SetCommand;
    this->m_sourceInvoker->SendCommand(
        new Core::TArgCommandWrapper<SetCommand>(m_writableSource, &Core::TIValue<T>::SetValue, value), true);
    if (changed)
      this->m_valueChangedEvents.Notify();
  }

  // Forwarded even when already captured; notifies only on a change of the published state.
  void BeginCapture() override
  {
    const bool wasCaptured = this->m_capture.Exchange(true);
    this->m_sourceInvoker->SendCommand(
        new Core::TCommand<Core::ICapture>(m_writableSource, &Core::ICapture::BeginCapture), true);
    if (!wasCaptured)
      this->m_capture.Notify(true);
  }

  void EndCapture() override
  {
    const bool wasCaptured = this->m_capture.Exchange(false);
    this->m_sourceInvoker->SendCommand(
        new Core::TCommand<Core::ICapture>(m_writableSource, &Core::ICapture::EndCapture), true);
    if (wasCaptured)
      this->m_capture.Notify(false);
  }

private:
  WritableSource* m_writableSource;
};

typedef TConstCaptureValueMTProxy<double, Objects::IConstParamInfo, CParamFloatValueHolder> CConstParamMTProxy;
typedef TCaptureValueMTProxy<double, Objects::IConstParamInfo, CParamFloatValueHolder> CParamMTProxy;
typedef TConstCaptureValueMTProxy<char const*, Objects::IConstStringInfo, CStringValueHolder> CConstStringMTProxy;
typedef TCaptureValueMTProxy<char const*, Objects::IConstStringInfo, CStringValueHolder> CStringMTProxy;

}  // namespace DataModel
}  // namespace Orchid
