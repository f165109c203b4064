/*
 * Turns client points into screen points and feeds them to the platform's injected mouse and
 * keyboard, then pumps messages before returning. Clicks, double clicks and drags are built from
 * the single moves, presses and releases, so messages are also pumped between their parts.
 */
#include "tests/Support/GUI/InjectedInput.h"

namespace Orchid {
namespace GUI {
namespace Testing {

Core::C2DPoint CInjectedInput::ToScreen(int x, int y) const
{
  POINT point{x, y};
  ClientToScreen(m_window, &point);
  return Core::C2DPoint(point.x, point.y);
}

void CInjectedInput::MoveTo(int x, int y)
{
  Core::C2DPoint const at = ToScreen(x, y);
  PlatformMouseMove(at.x, at.y);
  PlatformProcessMessages();
}

void CInjectedInput::Press(int x, int y, PlatformButton button)
{
  Core::C2DPoint const at = ToScreen(x, y);
  PlatformMouseButton(button, true, at.x, at.y);
  PlatformProcessMessages();
}

void CInjectedInput::Release(int x, int y, PlatformButton button)
{
  Core::C2DPoint const at = ToScreen(x, y);
  PlatformMouseButton(button, false, at.x, at.y);
  PlatformProcessMessages();
}

void CInjectedInput::Click(int x, int y, PlatformButton button)
{
  Press(x, y, button);
  Release(x, y, button);
}

void CInjectedInput::DoubleClick(int x, int y, PlatformButton button)
{
  Click(x, y, button);
  Click(x, y, button);
}

void CInjectedInput::Drag(Core::C2DPoint from, Core::C2DPoint to, int steps, PlatformButton button)
{
  // Keeps the division below from dividing by zero; a count below one becomes a single jump to the
  // end.
  if (steps < 1)
    steps = 1;
  MoveTo(from.x, from.y);
  Press(from.x, from.y, button);
  // Multiplying before dividing keeps rounding from adding up: from 0 to 10 in 4 steps visits 2,
  // 5, 7 and 10.
  for (int i = 1; i <= steps; ++i)
    MoveTo(from.x + (to.x - from.x) * i / steps, from.y + (to.y - from.y) * i / steps);
  Release(to.x, to.y, button);
}

void CInjectedInput::Wheel(int x, int y, int notches)
{
  Core::C2DPoint const at = ToScreen(x, y);
  PlatformMouseMove(at.x, at.y);
  PlatformMouseWheel(notches * WHEEL_DELTA, at.x, at.y);
  PlatformProcessMessages();
}

void CInjectedInput::PressKey(int virtualKey, std::initializer_list<int> modifiers)
{
  for (int modifier : modifiers)
    PlatformKeyDown(modifier);
  PlatformKeyPress(virtualKey);
  // Modifiers go up in the reverse of the order they went down, so the first one pressed encloses
  // the others.
  for (auto it = modifiers.end(); it != modifiers.begin();)
    PlatformKeyUp(*--it);
  PlatformProcessMessages();
}

void CInjectedInput::Type(char const* text)
{
  // Without the cast, a byte above 127 would become a negative character code where char is
  // signed.
  for (; *text != '\0'; ++text)
    PlatformTypeCharacter(static_cast<unsigned char>(*text));
  PlatformProcessMessages();
}

CHeldKey::CHeldKey(int virtualKey) : m_virtualKey(virtualKey)
{
  PlatformKeyDown(virtualKey);
  PlatformProcessMessages();
}

CHeldKey::~CHeldKey()
{
  // The key is released even when a failed assertion leaves the test early.
  PlatformKeyUp(m_virtualKey);
  PlatformProcessMessages();
}

}  // namespace Testing
}  // namespace GUI
}  // namespace Orchid
