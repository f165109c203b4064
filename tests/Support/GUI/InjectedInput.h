// Mouse, wheel and key input injected the way a desktop delivers it, through the platform's test
// input: points are in the client coordinates of one window (a host window or a widget's own),
// and every call pumps the messages it caused, so its effect is visible when it returns.
#pragma once

#include "Orchid/CoreUtilities/2DRectangle.h"
#include "win32/Input.h"
#include "win32/Windows.h"

#include <initializer_list>

namespace Orchid {
namespace GUI {
namespace Testing {

class CInjectedInput
{
public:
  explicit CInjectedInput(HWND window) : m_window(window) {}

  void MoveTo(int x, int y);
  void Press(int x, int y, PlatformButton button = PlatformLeftButton);
  void Release(int x, int y, PlatformButton button = PlatformLeftButton);
  void Click(int x, int y, PlatformButton button = PlatformLeftButton);
  // Two clicks within the double-click time and distance.
  void DoubleClick(int x, int y, PlatformButton button = PlatformLeftButton);
  // Presses at from, moves to `to` in equal steps (the last one exactly on it) and releases there.
  void Drag(Core::C2DPoint from, Core::C2DPoint to, int steps = 4, PlatformButton button = PlatformLeftButton);
  // Whole notches (WHEEL_DELTA each), positive away from the user, with the mouse at (x, y).
  void Wheel(int x, int y, int notches);
  // Down and up of one virtual key, with the modifier keys held around it.
  void PressKey(int virtualKey, std::initializer_list<int> modifiers = {});
  // One WM_CHAR per character.
  void Type(char const* text);

  Core::C2DPoint ToScreen(int x, int y) const;

private:
  HWND m_window;
};

// Holds a key (VK_CONTROL, VK_SHIFT …) down while it lives.
class CHeldKey
{
public:
  explicit CHeldKey(int virtualKey);
  ~CHeldKey();
  CHeldKey(CHeldKey const&) = delete;
  CHeldKey& operator=(CHeldKey const&) = delete;

private:
  int m_virtualKey;
};

}  // namespace Testing
}  // namespace GUI
}  // namespace Orchid
