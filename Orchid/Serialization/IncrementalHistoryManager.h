// An undo history whose entries are incremental snapshots of the tracked object's state, so
// values that did not change are shared between entries.
//
// Threads: a host records steps when it loads a state while the editor records, undoes and
// redoes on its own thread, so every operation holds the history's own (re-entrant) lock, the
// serialising and re-applying of the tracked object included. Callers take it after any lock
// they hold while recording (the host's filter lock) and never the other way round.
#pragma once

#include "Orchid/Core/EventProvider.h"
#include "Orchid/Serialization/HistoryManager.h"
#include "Orchid/Serialization/IncrementalMemDataObject.h"
#include "Orchid/Serialization/Serializable.h"

#include <list>
#include <memory>
#include <mutex>

namespace Orchid {
namespace Serialization {

class CIncrementalHistoryManager : public virtual IHistoryManager
{
public:
  // The tracked object is not owned; null makes a history that records nothing.
  explicit CIncrementalHistoryManager(ISerializable* tracked);
  ~CIncrementalHistoryManager() override;
  CIncrementalHistoryManager(const CIncrementalHistoryManager&) = delete;
  CIncrementalHistoryManager& operator=(const CIncrementalHistoryManager&) = delete;

  // Notified after a snapshot was added.
  virtual Core::IEventProvider* GetHistoryChangedEvents();

  bool CanRedo() const override;
  bool CanUndo() const override;
  void Redo() override;
  void Undo() override;
  void RecordState() override;
  void UpdateCurrentState() override;
  void ClearHistory() override;
  Core::IEventProvider* GetRedoStateEvents() override { return &m_redoStateEvents; }
  Core::IEventProvider* GetUndoStateEvents() override { return &m_undoStateEvents; }

  int GetCount() const
  {
    std::lock_guard<std::recursive_mutex> guard(m_lock);
    return m_count;
  }
  // The greatest number of snapshots kept; -1 (or anything below 1) keeps them all.
  void SetMaximum(int maximum) { m_maximum = maximum; }
  int GetMaximum() const { return m_maximum; }

private:
  using CHistory = std::list<std::unique_ptr<CIncrementalMemDataObject>>;

  void DropOldest();

  mutable std::recursive_mutex m_lock;
  CHistory m_history;
  CHistory::iterator m_current;
  ISerializable* m_tracked;
  Core::CEventProvider m_undoStateEvents;
  Core::CEventProvider m_redoStateEvents;
  Core::CEventProvider m_historyChangedEvents;
  int m_count;
  int m_maximum;
};

}  // namespace Serialization
}  // namespace Orchid
