/*
 * Keeps one action address and rectangle per thread; noting overwrites both, and a matching take
 * copies the rectangle out and empties the note.
 */
#include "Orchid/GUI/ActionSource.h"

namespace Orchid {
namespace GUI {

namespace {

struct SNote
{
  void const* action = nullptr;
  Core::C2DRectangle screen;
};

thread_local SNote t_note;

}  // namespace

void NoteActionSource(void const* action, Core::C2DRectangle const& screen)
{
  t_note.action = action;
  t_note.screen = screen;
}

bool TakeActionSource(void const* action, Core::C2DRectangle& screen)
{
  // An empty note holds null, so a null action would otherwise match it.
  if (action == nullptr || t_note.action != action)
    return false;
  screen = t_note.screen;
  t_note = SNote();
  return true;
}

}  // namespace GUI
}  // namespace Orchid
