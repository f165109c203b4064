// Input events built by hand, without a window message, for tests that call a target directly:
// a mouse event with position, buttons and modifiers, a wheel event, a key event and a plain
// event. Every query of their native event answers 0.
#pragma once

#include "Orchid/GUI/IInputEvents.h"
#include "Orchid/GUI/Win32NativeEvent.h"

namespace Orchid {
namespace GUI {
namespace Testing {

// Bit n of a mask stands for button or modifier number n (EMouseButton, EModifier).
constexpr int Bit(int n) { return 1 << n; }
constexpr int kLeftDown = 1 << kButtonLeft;
constexpr int kRightDown = 1 << kButtonRight;

class CTestEvent : public virtual IEvent
{
public:
  INativeEvent& GetNativeEvent() const override { return m_native; }

private:
  mutable Private::CDummyEvent m_native;
};

// One object answers both mouse interfaces, so a test can hand it to the wheel too.
class CTestMouseEvent : public virtual IMouseEvent, public virtual IMouseWheelEvent
{
public:
  explicit CTestMouseEvent(Core::C2DPoint position = Core::C2DPoint(0, 0), int buttons = 0)
      : m_position(position), m_buttons(buttons)
  {
  }
  CTestMouseEvent(int x, int y, int buttons = 0) : CTestMouseEvent(Core::C2DPoint(x, y), buttons) {}

  CTestMouseEvent& Buttons(int buttons)
  {
    m_buttons = buttons;
    return *this;
  }
  CTestMouseEvent& Modifiers(int modifiers)
  {
    m_modifiers = modifiers;
    return *this;
  }
  CTestMouseEvent& Control() { return Modifiers(m_modifiers | Bit(kModifierControl)); }
  CTestMouseEvent& Shift() { return Modifiers(m_modifiers | Bit(kModifierShift)); }
  CTestMouseEvent& Alt() { return Modifiers(m_modifiers | Bit(kModifierAlt)); }
  // Whole notches, positive away from the user.
  CTestMouseEvent& Delta(int delta)
  {
    m_delta = delta;
    return *this;
  }

  INativeEvent& GetNativeEvent() const override { return m_native; }
  Core::C2DPoint GetPosition() const override { return m_position; }
  bool IsModifierPressed(int modifier) const override { return InMask(m_modifiers, modifier); }
  bool IsButtonPressed(int button) const override { return InMask(m_buttons, button); }
  bool IsAnyButtonPressed() const override { return m_buttons != 0; }
  int GetDelta() const override { return m_delta; }

private:
  static bool InMask(int mask, int n) { return n >= 0 && n < 4 && ((mask >> n) & 1) != 0; }

  mutable Private::CDummyEvent m_native;
  Core::C2DPoint m_position;
  int m_buttons;
  int m_modifiers = 0;
  int m_delta = 0;
};

class CTestWheelEvent : public CTestMouseEvent
{
public:
  explicit CTestWheelEvent(int delta = 1, int modifiers = 0)
  {
    Delta(delta);
    Modifiers(modifiers);
  }
};

class CTestKeyEvent : public virtual IKeyEvent
{
public:
  // A character event carries character; any other key carries '\xFF'.
  explicit CTestKeyEvent(EKeyCode key = kReturn, int modifiers = 0, char character = '\xFF')
      : m_key(key), m_character(key == kCharacter ? character : '\xFF'), m_modifiers(modifiers)
  {
  }
  static CTestKeyEvent Character(char character) { return CTestKeyEvent(kCharacter, 0, character); }

  INativeEvent& GetNativeEvent() const override { return m_native; }
  EKeyCode GetKey() const override { return m_key; }
  char GetCharacter() const override { return m_character; }
  bool IsModifierPressed(int modifier) const override
  {
    return modifier >= 0 && modifier < 3 && ((m_modifiers >> modifier) & 1) != 0;
  }
  int GetRepeatCount() const override { return 1; }

private:
  mutable Private::CDummyEvent m_native;
  EKeyCode m_key;
  char m_character;
  int m_modifiers;
};

class CTestHotKeyEvent : public virtual IHotKeyEvent, public CTestEvent
{};

}  // namespace Testing
}  // namespace GUI
}  // namespace Orchid
