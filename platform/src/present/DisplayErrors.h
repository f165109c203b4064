// Which of the display server's errors the presenter shows. Some it provokes knowingly and keeps
// quiet: the errors of probes whose callers read the outcome themselves, focus asked for a window
// that is not viewable yet, and requests on a window this connection made that is gone already
// (another client destroyed it, and its DestroyNotify closes the window). Every other kind, an error code with a request code, is
// shown once on the standard error. Free of Xlib; every call is thread-safe and takes only the
// table's own lock, so it may run inside Xlib's error handler on any thread.
#pragma once

#include <string>

namespace platform {
namespace present {

struct DisplayError
{
  int code = 0;
  int request = 0;  // major opcode
  int minor = 0;
  unsigned long resource = 0;
  std::string codeName;     // as the server's error database names them; may be empty
  std::string requestName;  // likewise
};

// Between the two calls the errors are the caller's (nested probes count); EndErrorProbe tells
// whether any came since the outermost BeginErrorProbe.
void BeginErrorProbe();
bool EndErrorProbe();
// A window this connection made (kept for the life of the process: one entry per window shown).
void AddOwnWindow(unsigned long xid);
// The line the error is shown with, empty when it is kept quiet or its kind was shown before.
std::string NoteDisplayError(const DisplayError& error);

}  // namespace present
}  // namespace platform
