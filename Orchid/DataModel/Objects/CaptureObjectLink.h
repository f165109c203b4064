// Links: a writable capture object (the target) follows an observable one (the source). The link
// pushes the source's value to the target when the source changes and forwards the source's
// change gestures (begin and end of capture) to the target. Everything runs synchronously on the
// thread that fires the source's events; links take no lock and have no re-entrancy guard.
#pragma once

#include "Orchid/Core/Command.h"
#include "Orchid/Core/Enable.h"
#include "Orchid/Core/EventProvider.h"
#include "Orchid/DataModel/Objects/CaptureInterfaces.h"
#include "Orchid/DataModel/Objects/LinkInterfaces.h"

namespace Orchid {
namespace DataModel {

// TSource: a TIConstCaptureObject; TTarget: a TICaptureObject. Neither is owned; a source must
// outlive the link or be replaced first.
template <class TSource, class TTarget>
class TBaseCaptureObjectLink : public virtual Core::IEnable,
                               public virtual Core::IConstEnable,
                               public virtual IDisconnectAndPause,
                               public virtual Core::IDisconnect
{
public:
  typedef TSource Source;
  typedef TTarget Target;

  // Disabled, not paused, no target; subscribed to the source when one is given. Nothing is
  // pushed.
  explicit TBaseCaptureObjectLink(TSource* source = nullptr)
      : m_valueChangedCommand(this, &TBaseCaptureObjectLink::OnSourceValueChanged),
        m_beginCaptureCommand(this, &TBaseCaptureObjectLink::OnSourceBeginCapture),
        m_endCaptureCommand(this, &TBaseCaptureObjectLink::OnSourceEndCapture)
  {
    if (source)
      Subscribe(source);
  }

  TBaseCaptureObjectLink(TBaseCaptureObjectLink const&) = delete;
  TBaseCaptureObjectLink& operator=(TBaseCaptureObjectLink const&) = delete;

  // Derived links call SetSource(nullptr) in their own destructors so that their hooks run while
  // they are whole; this one only unsubscribes what is left.
  ~TBaseCaptureObjectLink() override
  {
    if (m_source)
      Unsubscribe();
  }

  // Re-runs the enabling steps against the new source: an enabled link fires its enabled-changed
  // events twice (off, then on) and pushes unless triggered on modify.
  void SetSource(TSource* source)
  {
    const bool wasEnabled = m_enabled;
    SetEnabled(false);
    if (m_source)
      Unsubscribe();
    if (source)
      Subscribe(source);
    OnSourceChanged();
    SetEnabled(wasEnabled);
  }

  TSource* GetSource() const { return m_source; }

  void SetTarget(TTarget* target)
  {
    m_target = target;
    OnTargetChanged();
    if (!m_triggerOnModify && target)
      OnSourceValueChanged();
  }

  TTarget* GetTarget() const { return m_target; }

  // When set, the link never pushes because of a change of its own set-up.
  void SetTriggerOnModify(bool triggerOnModify) { m_triggerOnModify = triggerOnModify; }
  bool IsTriggerOnModify() const { return m_triggerOnModify; }

  bool IsEnabled() const override { return m_enabled; }
  Core::IEventProvider* GetEnableChangedEvents() const override { return &m_enabledChangedEvents; }

  void SetEnabled(bool enabled) override
  {
    if (enabled == m_enabled)
      return;
    ApplyEnabled(enabled);
    m_enabledChangedEvents.Notify();
  }

  // Resuming an enabled link re-synchronises it without firing the enabled-changed events.
  void SetPaused(bool paused) override
  {
    if (paused == m_paused)
      return;
    m_paused = paused;
    if (paused || !m_enabled)
      return;
    ApplyEnabled(false);
    m_enabled = false;
    ApplyEnabled(true);
  }

  bool IsPaused() const { return m_paused; }

  // Leaves the link without target and source; the enabled flag is kept.
  void Disconnect() override
  {
    m_target = nullptr;
    OnTargetChanged();
    SetSource(nullptr);
  }

  // True while the link holds a capture that it began on its target.
  bool IsTargetCaptured() const { return m_targetCaptured; }

protected:
  // Pushes the source's value to the target.
  virtual void Transfer() = 0;
  virtual void OnEnabled() {}
  virtual void OnDisabled() {}
  virtual void OnSourceChanged() {}
  virtual void OnTargetChanged() {}

  virtual void OnSourceBeginCapture()
  {
    if (!m_enabled || m_paused || !m_target)
      return;
    m_targetCaptured = true;
    m_target->BeginCapture();
  }

  virtual void OnSourceValueChanged()
  {
    if (!m_enabled || m_paused)
      return;
    Transfer();
  }

  virtual void OnSourceEndCapture()
  {
    if (!m_enabled || m_paused || !m_target)
      return;
    m_targetCaptured = false;
    m_target->EndCapture();
  }

  // Ends the capture the link holds on its target when it is disabled.
  virtual void ReleaseTargetCapture()
  {
    m_targetCaptured = false;
    if (m_target)
      m_target->EndCapture();
  }

  TSource* m_source = nullptr;
  TTarget* m_target = nullptr;
  bool m_triggerOnModify = false;
  bool m_targetCaptured = false;

private:
  void Subscribe(TSource* source)
  {
    m_source = source;
    m_source->GetValueChangedEvents()->AddListener(&m_valueChangedCommand);
    m_source->GetBeginCaptureEvents()->AddListener(&m_beginCaptureCommand);
    m_source->GetEndCaptureEvents()->AddListener(&m_endCaptureCommand);
  }

  void Unsubscribe()
  {
    m_source->GetValueChangedEvents()->RemoveListener(&m_valueChangedCommand);
    m_source->GetBeginCaptureEvents()->RemoveListener(&m_beginCaptureCommand);
    m_source->GetEndCaptureEvents()->RemoveListener(&m_endCaptureCommand);
    m_source = nullptr;
  }

  void ApplyEnabled(bool enabled)
  {
    if (m_source && !enabled) {
      m_enabled = false;
      if (m_targetCaptured)
        ReleaseTargetCapture();
      OnDisabled();
    } else if (m_source && enabled && !m_enabled) {
      m_enabled = true;
      if (m_source->IsCaptured())
        OnSourceBeginCapture();
      OnEnabled();
      if (!m_triggerOnModify)
        OnSourceValueChanged();
    }
    m_enabled = enabled;
  }

  Core::TCommand<TBaseCaptureObjectLink> m_valueChangedCommand;
  Core::TCommand<TBaseCaptureObjectLink> m_beginCaptureCommand;
  Core::TCommand<TBaseCaptureObjectLink> m_endCaptureCommand;
  bool m_enabled = false;
  bool m_paused = false;
  mutable Core::CEventProvider m_enabledChangedEvents;
};

// Transfer copies the source's value into the target as it is.
template <class TSource, class TTarget>
class TCaptureObjectLink : public TBaseCaptureObjectLink<TSource, TTarget>
{
public:
  explicit TCaptureObjectLink(TSource* source = nullptr) : TBaseCaptureObjectLink<TSource, TTarget>(source) {}
  // Disables the link (ending a capture it holds on its target) and unsubscribes.
  ~TCaptureObjectLink() override { this->SetSource(nullptr); }

protected:
  void Transfer() override
  {
    if (this->m_source && this->m_target)
      this->m_target->SetValue(this->m_source->GetValue());
  }
};

}  // namespace DataModel
}  // namespace Orchid
