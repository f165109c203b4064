// Helpers shared by the built-in control classes: per-window state, parent notification and
// the simple painting they all do.
#pragma once

#include "win32/Controls.h"
#include "win32/GdiText.h"
#include "win32/Input.h"

#include <string>

namespace platform {
namespace controls {

// State of one control window, kept in a window property from WM_NCCREATE to WM_NCDESTROY.
template <class T>
T* StateOf(HWND window)
{
  return static_cast<T*>(GetPropA(window, "_Controls::State_"));
}

// Makes the state on WM_NCCREATE and deletes it on WM_NCDESTROY; answers the state, null once
// it is gone.
template <class T>
T* TrackState(HWND window, UINT message)
{
  if (message == WM_NCCREATE) {
    T* made = new T();
    SetPropA(window, "_Controls::State_", made);
    return made;
  }
  T* state = StateOf<T>(window);
  if (message == WM_NCDESTROY && state) {
    RemovePropA(window, "_Controls::State_");
    delete state;
    return nullptr;
  }
  return state;
}

// WM_COMMAND to the parent with the control's identifier and the code.
void NotifyCommand(HWND control, int code);
// WM_NOTIFY to the parent; answers the parent's result.
LRESULT NotifyParent(HWND control, UINT code);

// The font a control draws with: its own, else the stock GUI font.
HFONT DrawingFont(HFONT own);

// The brush the parent answers to colourMessage, else the system colour's brush.
HBRUSH ParentBrush(HWND control, HDC dc, UINT colourMessage, int defaultColour);

// The dotted rectangle that shows which control has the keyboard.
void DrawFocusFrame(HDC dc, RECT const& r, COLORREF colour);

// Copies text into a caller buffer of size bytes (NUL included); answers the bytes copied.
int CopyText(std::string const& text, LPSTR buffer, int size);

// WM_SETFONT / WM_GETFONT handling on a stored handle; true when message was one of them.
bool HandleFontMessage(HWND window, HFONT& font, UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result);

// Registers the classes that are not registered yet.
void RegisterButtonClass();
void RegisterEditClass();
void RegisterComboBoxClass();
void RegisterStaticClass();
void RegisterTabControlClass();
void RegisterTooltipClass();

// Registers procedure under name and its upper-case spelling, unless registered already.
void RegisterControlClass(char const* name, WNDPROC procedure, UINT style, int backgroundColour);

}  // namespace controls
}  // namespace platform
