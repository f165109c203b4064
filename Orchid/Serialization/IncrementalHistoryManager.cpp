/*
 * Keeps snapshots in a list, oldest first, with m_current marking the one last recorded or
 * applied. Recording builds a snapshot against the current one and appends it only if something
 * differed; undo and redo move m_current one step and load that snapshot into the tracked object.
 * m_current is end() exactly while the list is empty, and the availability checks and dereferences
 * rely on that.
 */
#include "Orchid/Serialization/IncrementalHistoryManager.h"

#include <iterator>

namespace Orchid {
namespace Serialization {

CIncrementalHistoryManager::CIncrementalHistoryManager(ISerializable* tracked)
    : m_current(m_history.end()), m_tracked(tracked), m_count(0), m_maximum(-1)
{
}

// The event providers are still alive here, so listeners can be told that undo or redo is gone.
CIncrementalHistoryManager::~CIncrementalHistoryManager() { ClearHistory(); }

Core::IEventProvider* CIncrementalHistoryManager::GetHistoryChangedEvents() { return &m_historyChangedEvents; }

bool CIncrementalHistoryManager::CanUndo() const
{
  std::lock_guard<std::recursive_mutex> guard(m_lock);
  return m_current != m_history.end() && m_current != m_history.begin();
}

bool CIncrementalHistoryManager::CanRedo() const
{
  std::lock_guard<std::recursive_mutex> guard(m_lock);
  return m_current != m_history.end() && std::next(m_current) != m_history.end();
}

void CIncrementalHistoryManager::DropOldest()
{
  const bool wasCurrent = m_current == m_history.begin();
  m_history.pop_front();
  --m_count;
  if (!m_history.empty()) {
    CIncrementalMemDataObject& oldest = *m_history.front();
    // The removed snapshot was this one's previous, so the pointer must go before a later rewrite
    // looks entries up through it. Shared values survive the removal because they are reference
    // counted.
    oldest.SetPrevious(nullptr);
    oldest.SetUnchanged(false);
  }
  if (wasCurrent)
    m_current = m_history.begin();
}

void CIncrementalHistoryManager::RecordState()
{
  std::lock_guard<std::recursive_mutex> guard(m_lock);
  const bool couldRedo = CanRedo();
  const bool couldUndo = CanUndo();
  if (m_tracked == nullptr)
    return;
  const CIncrementalMemDataObject* previous = m_current == m_history.end() ? nullptr : m_current->get();
  std::unique_ptr<CIncrementalMemDataObject> snapshot(new CIncrementalMemDataObject(previous));
  m_tracked->SerializeTo(*snapshot);
  // Returning before the erase below keeps the redo branch when nothing changed. A first snapshot
  // has no previous one, starts as changed and is therefore stored.
  if (snapshot->IsUnchanged())
    return;
  if (m_current != m_history.end()) {
    // The redo branch can no longer be reached.
    for (auto it = std::next(m_current); it != m_history.end();) {
      it = m_history.erase(it);
      --m_count;
    }
  }
  m_history.push_back(std::move(snapshot));
  m_current = std::prev(m_history.end());
  ++m_count;
  while (m_maximum >= 1 && m_count > m_maximum)
    DropOldest();
  m_historyChangedEvents.Notify();
  // With a maximum of 1, the older snapshot has just been dropped and m_current is the first
  // entry, so no undo became available.
  if (!couldUndo && m_current != m_history.begin())
    m_undoStateEvents.Notify();
  if (couldRedo)
    m_redoStateEvents.Notify();
}

void CIncrementalHistoryManager::Undo()
{
  std::lock_guard<std::recursive_mutex> guard(m_lock);
  if (!CanUndo() || m_tracked == nullptr)
    return;
  // Must be read before the move, which changes the answer. With snapshots A, B, C and C current,
  // the first undo notifies redo listeners only, the second undo listeners only.
  const bool couldRedo = CanRedo();
  --m_current;
  m_tracked->DeSerializeFrom(**m_current);
  if (!CanUndo())
    m_undoStateEvents.Notify();
  if (!couldRedo)
    m_redoStateEvents.Notify();
}

void CIncrementalHistoryManager::Redo()
{
  std::lock_guard<std::recursive_mutex> guard(m_lock);
  if (!CanRedo() || m_tracked == nullptr)
    return;
  const bool couldUndo = CanUndo();
  ++m_current;
  m_tracked->DeSerializeFrom(**m_current);
  if (!CanRedo())
    m_redoStateEvents.Notify();
  if (!couldUndo)
    m_undoStateEvents.Notify();
}

void CIncrementalHistoryManager::UpdateCurrentState()
{
  std::lock_guard<std::recursive_mutex> guard(m_lock);
  if (m_tracked == nullptr)
    return;
  if (m_history.empty()) {
    RecordState();
    return;
  }
  CIncrementalMemDataObject& current = **m_current;
  current.Clear();
  // Clear left the flag false and writes only ever lower it, so it has to be raised again before
  // serialising.
  current.SetUnchanged(current.GetPrevious() != nullptr);
  m_tracked->SerializeTo(current);
}

void CIncrementalHistoryManager::ClearHistory()
{
  std::lock_guard<std::recursive_mutex> guard(m_lock);
  const bool couldRedo = CanRedo();
  const bool couldUndo = CanUndo();
  // Newest first, so no snapshot outlives the one it was built against.
  while (!m_history.empty())
    m_history.pop_back();
  m_count = 0;
  m_current = m_history.end();
  if (couldRedo)
    m_redoStateEvents.Notify();
  if (couldUndo)
    m_undoStateEvents.Notify();
}

}  // namespace Serialization
}  // namespace Orchid
