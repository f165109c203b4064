// The undo/redo history of one object.
#pragma once

#include "Orchid/Core/EventProvider.h"

namespace Orchid {
namespace Serialization {

class IHistoryManager
{
public:
  virtual bool CanRedo() const = 0;
  virtual bool CanUndo() const = 0;
  virtual void Redo() = 0;
  virtual void Undo() = 0;
  // Takes a snapshot of the object and appends it (nothing when the state did not change).
  virtual void RecordState() = 0;
  // Retakes the current snapshot in place.
  virtual void UpdateCurrentState() = 0;
  virtual void ClearHistory() = 0;
  // Notified when CanRedo, respectively CanUndo, may have changed.
  virtual Core::IEventProvider* GetRedoStateEvents() = 0;
  virtual Core::IEventProvider* GetUndoStateEvents() = 0;
  virtual ~IHistoryManager() {}
};

}  // namespace Serialization
}  // namespace Orchid
