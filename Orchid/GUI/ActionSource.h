// Where the control lies that runs an action now: what the action opens (a menu) can open at
// that control instead of under the pointer. A control notes itself just before it runs its
// action; the action takes the note once, even when it runs later on the same thread (posted).
// GUI thread only: each thread has its own note.
#pragma once

#include "Orchid/CoreUtilities/2DRectangle.h"

namespace Orchid {
namespace GUI {

// `action` identifies the action (never dereferenced); `screen` is the control's rectangle in
// screen coordinates. A later note replaces an earlier one.
void NoteActionSource(void const* action, Core::C2DRectangle const& screen);
// The rectangle of the control that last ran this action, and the note is gone; false when the
// last note is another action's, or none.
bool TakeActionSource(void const* action, Core::C2DRectangle& screen);

}  // namespace GUI
}  // namespace Orchid
