// An undo history whose entries are incremental snapshots of the tracked object's state, so
// values that did not change are shared between entries. Used from one thread.
#pragma once

#include "Orchid/Core/EventProvider.h"
#include "Orchid/Serialization/HistoryManager.h"
#include "Orchid/Serialization/IncrementalMemDataObject.h"
#include "Orchid/Serialization/Serializable.h"

#include <list>
#include <memory>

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

  int GetCount() const { return m_count; }
  // The greatest number of snapshots kept; -1 (or anything below 1) keeps them all.
  void SetMaximum(int maximum) { m_maximum = maximum; }
  int GetMaximum() const { return m_maximum; }

private:
  using CHistory = std::list<std::unique_ptr<CIncrementalMemDataObject>>;

  void DropOldest();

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
