// What the editor uses of the window that shows its skin: the two loading steps (pre-parse for
// the names the skin refers to, then build when the native window is created), the skin's
// model and variables, the changes the user makes, and the skin's own persisted state. The skin
// engine's skin window is the product's; the editor's tests use one of their own.
//
// Threads: everything here runs on the thread that owns the native window (the editor's GUI
// thread), except the events, whose listeners only record or post.
#pragma once

#include "Orchid/Containers/NamedAttributes.h"
#include "Orchid/Core/CharString.h"
#include "Orchid/Core/Command.h"
#include "Orchid/Core/EventProvider.h"
#include "Orchid/GUI/IChildCreate.h"
#include "Orchid/Serialization/HistoryManager.h"
#include "Orchid/Serialization/Serializable.h"
#include "Orchid/SkinEngine/Model/ISkinModel.h"
#include "Orchid/System/Lock.h"

#include <memory>

namespace Orchid {
namespace Audio {
namespace Plugin {

class IEditorSkinWindow
{
public:
  // The native child widget: creating it builds the skin set by SetSkinFile (false: the skin
  // did not build), destroying its native window unloads the skin.
  virtual GUI::ICreatableWidget& GetWidget() = 0;

  // The first loading step: the names the file refers to, or null when it cannot be pre-parsed
  // (its messages are reported by the window).
  virtual SkinEngine::ISkinModelExposure* PreParseSkinFile(char const* path) = 0;
  virtual void SetSkinFile(char const* path) = 0;
  // The skin's model, into which the editor publishes the plug-in's objects before building.
  virtual SkinEngine::ISkinModel& GetSkinModel() = 0;
  // The preprocessor variables of the next pre-parse and build.
  virtual Containers::INamedAttributes& GetVariables() = 0;

  // A user gesture (drag, edit) is in progress on one of the skin's controls.
  virtual bool IsCaptured() const = 0;
  // Fired on the window's thread when the skin's state changed.
  virtual Core::IEventProvider* GetStateChangedEvents() = 0;
  // Fired when a user edit of the skin's state was committed, before the window records the
  // edit's undo step, so that what its listeners change belongs to the step.
  virtual Core::IEventProvider* GetEditCommittedEvents() = 0;
  // The commands the plug-in model's begin-change and end-change events reach the skin with.
  virtual Core::ICommand* GetModelBeginChangeListener() = 0;
  virtual Core::ICommand* GetModelEndChangeListener() = 0;
  // Run on a right click, or a left click with Control held, on the window itself; not owned.
  virtual void SetContextCommand(Core::ICommand* command) = 0;
  // The history the window records user edits of its state in; null for none.
  virtual void SetHistoryManager(Serialization::IHistoryManager* history) = 0;

  // The skin model's state kept across loads, written and read as the editor's "skin" object.
  virtual Serialization::ISerializable& GetState() = 0;
  // A detached copy of that state, empty when made: written and read on any thread, so that a
  // state saved or loaded by another thread never touches the live skin.
  virtual std::unique_ptr<Serialization::ISerializable> NewStateCopy() const = 0;
  // The current state into a copy, and a copy applied to the window (the skin model is paused
  // while it is applied).
  virtual void CopyStateTo(Serialization::ISerializable& copy) = 0;
  virtual void ApplyState(Serialization::ISerializable const& copy) = 0;
  virtual double GetZoom() const = 0;
  virtual void SetZoom(double zoom) = 0;
  // On: the loads that follow report every warning and every information message, whatever the
  // skin's "show_warnings" and "show_info" say (a host trying a skin for its author).
  virtual void SetFullReport(bool on) = 0;

  // What the About box tells of the loaded skin; empty texts when unknown.
  struct SSkinDescription
  {
    Core::CCharString name;
    Core::CCharString author;
    Core::CCharString comment;
    Core::CCharString engineVersion;
  };
  virtual SSkinDescription GetSkinDescription() const { return SSkinDescription(); }
  // The lock the skin's model thread holds while it changes the skin's objects; null for none.
  virtual System::ILock* GetSkinLock() { return nullptr; }

  virtual ~IEditorSkinWindow() = default;
};

// Makes the editor's skin window; the editor owns what it returns.
using EditorSkinWindowFactory = std::unique_ptr<IEditorSkinWindow> (*)();

}  // namespace Plugin
}  // namespace Audio
}  // namespace Orchid
