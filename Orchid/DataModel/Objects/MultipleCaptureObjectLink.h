// Multiple links: a set of sources drives a set of targets. A change of one source computes one
// value from all sources and writes it to every target but the one that changed; a gesture on
// one source begins or ends a capture on every other target. An object may be both a source and
// a target: the link never writes back to the source that triggered it and never re-enters
// itself. Everything runs synchronously on the thread that fires the sources' events.
#pragma once

#include "Orchid/Core/Command.h"
#include "Orchid/Core/Enable.h"
#include "Orchid/Core/EventProvider.h"
#include "Orchid/DataModel/Objects/CaptureInterfaces.h"
#include "Orchid/DataModel/Objects/LinkInterfaces.h"

#include <list>

namespace Orchid {
namespace DataModel {

// TSource: a TIConstCaptureObject; TTarget: a TICaptureObject of the same value type. Neither is
// owned; sources must outlive the link or be removed first.
template <class TSource, class TTarget>
class TMultipleCaptureObjectLink : public virtual Core::IEnable,
                                   public virtual Core::IConstEnable,
                                   public virtual IDisconnectAndPause,
                                   public virtual Core::IDisconnect
{
public:
  typedef TSource Source;
  typedef TTarget Target;

  struct SourceEntry
  {
    TSource* source;
    Core::ICommand* beginCaptureCommand;  // owned
    Core::ICommand* endCaptureCommand;    // owned
    Core::ICommand* valueChangedCommand;  // owned
  };

  TMultipleCaptureObjectLink() = default;
  TMultipleCaptureObjectLink(TMultipleCaptureObjectLink const&) = delete;
  TMultipleCaptureObjectLink& operator=(TMultipleCaptureObjectLink const&) = delete;

  // Ends the captures the link holds and unsubscribes from every source.
  ~TMultipleCaptureObjectLink() override
  {
    SetEnabled(false);
    RemoveAllSources();
    m_targets.clear();
  }

  // Null is ignored. Pushes when enabled, unless triggered on modify.
  void AddSource(TSource* source)
  {
    if (!source)
      return;
    SourceEntry entry{source, nullptr, nullptr, nullptr};
    entry.beginCaptureCommand =
        Core::NewMemberCommand(this, &TMultipleCaptureObjectLink::BeginCaptureOnTargets, source);
    entry.endCaptureCommand = Core::NewMemberCommand(this, &TMultipleCaptureObjectLink::EndCaptureOnTargets, source);
    entry.valueChangedCommand = Core::NewMemberCommand(this, &TMultipleCaptureObjectLink::Refresh, source);
    source->GetBeginCaptureEvents()->AddListener(entry.beginCaptureCommand);
    source->GetEndCaptureEvents()->AddListener(entry.endCaptureCommand);
    source->GetValueChangedEvents()->AddListener(entry.valueChangedCommand);
    m_sources.push_back(entry);
    OnSourceAdded();
    if (m_enabled && !m_triggerOnModify)
      Refresh(source);
  }

  // Null is ignored. Pushes when enabled, unless triggered on modify.
  void AddTarget(TTarget* target)
  {
    if (!target)
      return;
    m_targets.push_back(target);
    if (m_enabled && !m_triggerOnModify)
      Refresh(nullptr);
  }

  // Source `changed` (null: a general refresh) changed; ignored while paused, disabled or
  // transferring.
  void Refresh(TSource* changed)
  {
    if (m_paused || !m_enabled || m_transferring)
      return;
    m_transferring = true;
    Transfer(changed);
    m_transferring = false;
  }

  void RemoveAllSources()
  {
    for (SourceEntry& entry : m_sources) {
      entry.source->GetBeginCaptureEvents()->RemoveListener(entry.beginCaptureCommand, true);
      entry.source->GetEndCaptureEvents()->RemoveListener(entry.endCaptureCommand, true);
      entry.source->GetValueChangedEvents()->RemoveListener(entry.valueChangedCommand, true);
    }
    m_sources.clear();
    OnSourcesRemoved();
  }

  void Disconnect() override
  {
    m_targets.clear();
    RemoveAllSources();
  }

  bool IsEnabled() const override { return m_enabled; }
  Core::IEventProvider* GetEnableChangedEvents() const override { return &m_enabledChangedEvents; }

  void SetEnabled(bool enabled) override
  {
    if (enabled == m_enabled)
      return;
    if (enabled) {
      m_enabled = true;
      for (SourceEntry const& entry : m_sources) {
        if (entry.source->IsCaptured()) {
          BeginCaptureOnTargets(nullptr);
          break;
        }
      }
      if (!m_triggerOnModify && !m_paused && !m_transferring)
        GuardedTransfer(nullptr);
    } else {
      if (m_targetsCaptured) {
        for (TTarget* target : m_targets)
          if (target->IsCaptured())
            target->EndCapture();
        m_targetsCaptured = false;
      }
      m_enabled = false;
    }
    m_enabledChangedEvents.Notify();
  }

  // Resuming an enabled link disables and re-enables it (two enabled-changed events) and pushes
  // again unless triggered on modify.
  void SetPaused(bool paused) override
  {
    if (paused == m_paused)
      return;
    m_paused = paused;
    if (!paused && m_enabled) {
      SetEnabled(false);
      SetEnabled(true);
    }
  }

  bool IsPaused() const { return m_paused; }

  void SetTriggerOnModify(bool triggerOnModify) { m_triggerOnModify = triggerOnModify; }

  // Begins a capture on every target that is not `source` and not captured yet.
  void BeginCaptureOnTargets(TSource* source)
  {
    if (m_paused || !m_enabled)
      return;
    m_targetsCaptured = true;
    if (m_beginningCapture)
      return;
    m_beginningCapture = true;
    for (TTarget* target : m_targets)
      if (!IsSame(target, source) && !target->IsCaptured())
        target->BeginCapture();
    m_beginningCapture = false;
  }

  // Ends the capture of every target that is not `source` and is captured.
  void EndCaptureOnTargets(TSource* source)
  {
    if (m_paused || !m_enabled)
      return;
    m_targetsCaptured = false;
    if (m_endingCapture)
      return;
    m_endingCapture = true;
    for (TTarget* target : m_targets)
      if (!IsSame(target, source) && target->IsCaptured())
        target->EndCapture();
    m_endingCapture = false;
  }

  std::list<SourceEntry> const& GetSources() const { return m_sources; }
  std::list<TTarget*> const& GetTargets() const { return m_targets; }

protected:
  // Writes the targets; `changed` is the source that changed, or null for a general refresh.
  virtual void Transfer(TSource* changed) = 0;
  virtual void OnSourceAdded() {}
  virtual void OnSourcesRemoved() {}

  static bool IsSame(TTarget const* target, TSource const* source)
  {
    return source != nullptr && static_cast<TSource const*>(target) == source;
  }

  // The setters' direct pushes, which also skip re-entry through a target that is a source.
  void GuardedTransfer(TSource* changed)
  {
    const bool wasTransferring = m_transferring;
    m_transferring = true;
    Transfer(changed);
    m_transferring = wasTransferring;
  }

  // Setters push when enabled and not triggered on modify.
  bool ShouldPushSetUp() const { return m_enabled && !m_triggerOnModify; }

  std::list<SourceEntry> m_sources;
  std::list<TTarget*> m_targets;
  bool m_enabled = false;
  bool m_paused = false;
  bool m_triggerOnModify = false;
  bool m_transferring = false;
  bool m_beginningCapture = false;
  bool m_endingCapture = false;
  mutable Core::CEventProvider m_enabledChangedEvents;
  bool m_targetsCaptured = false;
};

}  // namespace DataModel
}  // namespace Orchid
