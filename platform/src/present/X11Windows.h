// The X window of each shown top-level window: made (with the window manager's hints and the
// input context) when the window is first shown, moved, resized, retitled and re-owned along with
// it, unmapped when it is hidden, destroyed with all it holds once the window is gone or became a
// child. WindowChanged (Presenter.h) is here: it runs on the thread that changed the window,
// reads the window manager's state under its lock and then changes the X window under the
// connection's. Includes Xlib: include it after the platform's headers.
#pragma once

#include "X11Connection.h"

#include <string>

namespace platform {
namespace present {

// What the window manager knows of a top-level window.
struct WindowState
{
  bool exists = false;
  bool topLevel = false;
  bool visible = false;
  DWORD thread = 0;
  DWORD style = 0;
  DWORD exStyle = 0;
  RECT rect{};
  RECT insets{};
  HWND owner = nullptr;
  bool ownerDisabled = false;  // an owner that is disabled: the window is shown modal to it
  std::string text;
  std::string className;
  // What the window's WM_CLASS is made of: the kind asked for (empty: by type), and the program,
  // the first of the owner chain (the window first) that was named or whose class a module
  // registered: named, else that module (both empty: the process).
  std::string hintKind;
  std::string hintProgram;
  HINSTANCE programModule = nullptr;
  bool defaultPosition = false;  // made at CW_USEDEFAULT and not moved since
  bool fixed = false;            // its content does not follow a resize
};

// Read under the window manager's lock; not under the connection's. `fixed` comes from the style
// alone: a window without a sizing border.
WindowState StateOf(HWND handle);

// A ConfigureNotify of the window's X window, on the window's thread: a place or size that the
// window manager or the user gave it is taken on, the echo of a request is not taken back, and a
// window of fixed size asks again for its own size.
void WindowConfigured(Connection& c, HWND handle, const XConfigureEvent& configure);
// A PropertyNotify of the window's X window, on the window's thread: a window of fixed size
// takes itself out of a maximised or full-screen state.
void WindowPropertyChanged(Connection& c, HWND handle, const XPropertyEvent& property);

}  // namespace present
}  // namespace platform
