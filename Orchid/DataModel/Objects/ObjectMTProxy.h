// Cross-thread proxies of curves and surfaces. The proxy lives on the destination thread and
// keeps there a published clone of the source's function and its capture state; it reaches the
// source only through the source thread's invoker, and the source's changes come back to it
// through the destination invoker, coalesced to at most one queued update.
#pragma once

#include "Orchid/Core/Command.h"
#include "Orchid/Core/EventProvider.h"
#include "Orchid/DataModel/Objects/CurveInfo.h"
#include "Orchid/DataModel/Objects/ProxyAnchor.h"
#include "Orchid/DataModel/Objects/ProxyCaptureState.h"
#include "Orchid/DataModel/Objects/ProxyValueUpdate.h"
#include "Orchid/DataModel/Objects/SurfaceInfo.h"
#include "Orchid/Math/IBinaryFunction.h"
#include "Orchid/Math/IFunction.h"
#include "Orchid/System/CriticalSection.h"
#include "Orchid/System/Lock.h"
#include "Orchid/System/ThreadInvoker.h"

#include <memory>

namespace Orchid {
namespace DataModel {

// F: the function interface (IFunction or IBinaryFunction); Info: its description interface.
// Every interface operation runs on the destination thread; the source, both invokers and the
// source's descriptions must outlive the proxy.
template <class F, class Info>
class TConstObjectMTProxy : public virtual TIConstCaptureObjectProxy<F const&, Info>
{
public:
  typedef TIConstCaptureObject<F const&, Info> Source;

  // Connects to the source on its thread (waiting for it) and publishes its current state.
  TConstObjectMTProxy(Source& source, System::IThreadInvoker* destination, System::IThreadInvoker* sourceInvoker)
      : m_destination(destination), m_sourceInvoker(sourceInvoker), m_source(&source),
        m_anchor(std::make_shared<TProxyAnchor<TConstObjectMTProxy>>(this))
  {
    m_sourceInvoker->SendCommand(new Core::TCommand<TConstObjectMTProxy>(this, &TConstObjectMTProxy::ConnectToSource),
                                 true);
    if (m_capture.IsCaptured())
      m_capture.Notify(true);
  }

  TConstObjectMTProxy(TConstObjectMTProxy const&) = delete;
  TConstObjectMTProxy& operator=(TConstObjectMTProxy const&) = delete;

  // Disconnects on the source thread; updates still queued for this proxy then do nothing.
  ~TConstObjectMTProxy() override
  {
    m_sourceInvoker->SendCommand(
        new Core::TCommand<TConstObjectMTProxy>(this, &TConstObjectMTProxy::DisconnectFromSource), true);
    m_anchor->Clear();
    delete m_published;
    m_published = nullptr;
    System::CAutoLock lock(&m_lock);
    delete m_pending;
    m_pending = nullptr;
  }

  Core::IEventProvider* GetValueChangedEvents() const override { return &m_valueChangedEvents; }
  Core::IEventProvider* GetBeginCaptureEvents() const override { return m_capture.GetBeginEvents(); }
  Core::IEventProvider* GetEndCaptureEvents() const override { return m_capture.GetEndEvents(); }
  // Valid until the next UpdateValue or SetValue.
  F const& GetValue() const override { return *m_published; }
  bool IsCaptured() const override { return m_capture.IsCaptured(); }
  Info const* GetInfo() const override { return m_source->GetInfo(); }
  Info const* GetInfo() override { return m_source->GetInfo(); }

  // Destination thread: publishes the newest clone taken on the source thread, if any.
  void UpdateValue() override
  {
    F* pending = nullptr;
    {
      System::CAutoLock lock(&m_lock);
      pending = m_pending;
      m_pending = nullptr;
      if (pending) {
        delete m_published;
        m_published = pending;
      }
    }
    if (pending)
      m_valueChangedEvents.Notify();
  }

  // Destination thread.
  void PublishCaptureState() { m_capture.Publish(); }

protected:
  // Destination thread: replaces the published clone (writable proxies).
  void Publish(F const& value)
  {
    F* clone = value.Clone();
    delete m_published;
    m_published = clone;
  }

  void PostToDestination(void (TConstObjectMTProxy::*member)())
  {
    m_destination->PostCommand(new TAnchoredCommand<TConstObjectMTProxy>(m_anchor, member), true);
  }

  mutable Core::CEventProvider m_valueChangedEvents;
  System::IThreadInvoker* m_destination;
  System::IThreadInvoker* m_sourceInvoker;
  CProxyCaptureState m_capture;

private:
  // Source thread.
  void ConnectToSource()
  {
    m_beginListener = Core::AddMemberListener<TConstObjectMTProxy>(m_source->GetBeginCaptureEvents(), this,
                                                                   &TConstObjectMTProxy::OnSourceBeginCapture);
    m_endListener = Core::AddMemberListener<TConstObjectMTProxy>(m_source->GetEndCaptureEvents(), this,
                                                                 &TConstObjectMTProxy::OnSourceEndCapture);
    m_valueListener = Core::AddMemberListener<TConstObjectMTProxy>(m_source->GetValueChangedEvents(), this,
                                                                   &TConstObjectMTProxy::OnSourceValueChanged);
    m_published = m_source->GetValue().Clone();
    m_capture.Connect(m_source->IsCaptured());
  }

  // Source thread.
  void DisconnectFromSource()
  {
    m_source->GetBeginCaptureEvents()->RemoveListener(m_beginListener, true);
    m_source->GetEndCaptureEvents()->RemoveListener(m_endListener, true);
    m_source->GetValueChangedEvents()->RemoveListener(m_valueListener, true);
  }

  // Source thread: keeps only the newest clone; an update is queued only when none is.
  void OnSourceValueChanged()
  {
    bool queued = false;
    {
      System::CAutoLock lock(&m_lock);
      queued = m_pending != nullptr;
      delete m_pending;
      m_pending = m_source->GetValue().Clone();
    }
    if (!queued)
      PostToDestination(&TConstObjectMTProxy::UpdateValue);
  }

  void OnSourceBeginCapture()
  {
    if (m_capture.OnSourceBegin())
      PostToDestination(&TConstObjectMTProxy::PublishCaptureState);
  }

  void OnSourceEndCapture()
  {
    if (m_capture.OnSourceEnd())
      PostToDestination(&TConstObjectMTProxy::PublishCaptureState);
  }

  System::CCriticalSection m_lock;  // guards m_pending
  F* m_published = nullptr;         // owned; destination thread only
  F* m_pending = nullptr;           // owned; non-null while an update is queued
  Source* m_source;
  Core::ICommand* m_valueListener = nullptr;
  Core::ICommand* m_beginListener = nullptr;
  Core::ICommand* m_endListener = nullptr;
  std::shared_ptr<TProxyAnchor<TConstObjectMTProxy>> m_anchor;
};

// Writes and captures are sent to the source thread and wait for it there.
template <class F, class Info>
class TObjectMTProxy : public virtual TICaptureObjectProxy<F const&, Info>, public TConstObjectMTProxy<F, Info>
{
public:
  typedef TICaptureObject<F const&, Info> WritableSource;

  TObjectMTProxy(WritableSource& source, System::IThreadInvoker* destination, System::IThreadInvoker* sourceInvoker)
      : TConstObjectMTProxy<F, Info>(source, destination, sourceInvoker), m_writableSource(&source)
  {
  }

  // Publishes a clone at once but notifies only when the source's echo comes back as an update.
  void SetValue(F const& value) override
  {
    this->Publish(value);
    typedef Core::TArgCommand<Core::TIValue<F const&>, F const&> SetCommand;
    this->m_sourceInvoker->SendCommand(
        new Core::TArgCommandWrapper<SetCommand>(m_writableSource, &Core::TIValue<F const&>::SetValue, value), true);
  }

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

typedef TConstObjectMTProxy<Math::IFunction, Objects::IConstCurveInfo> CConstCurveMTProxy;
typedef TObjectMTProxy<Math::IFunction, Objects::IConstCurveInfo> CCurveMTProxy;
typedef TConstObjectMTProxy<Math::IBinaryFunction, Objects::IConstSurfaceInfo> CConstSurfaceMTProxy;
typedef TObjectMTProxy<Math::IBinaryFunction, Objects::IConstSurfaceInfo> CSurfaceMTProxy;

}  // namespace DataModel
}  // namespace Orchid
