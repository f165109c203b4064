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
};

// Read under the window manager's lock; not under the connection's.
WindowState StateOf(HWND handle);

}  // namespace present
}  // namespace platform
