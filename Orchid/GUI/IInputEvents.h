// Events with data decoded from their message: positions, sizes, mouse buttons and wheel,
// keys, hot keys, window creation and enabling.
#pragma once

#include "Orchid/CoreUtilities/2DRectangle.h"
#include "Orchid/GUI/IEvent.h"

#include <cstdint>

namespace Orchid {
namespace GUI {

// Modifier numbers of IsModifierPressed.
enum EModifier : std::int32_t
{
  kModifierAlt = 0,
  kModifierShift = 1,
  kModifierControl = 2
};

// Button numbers of IsButtonPressed.
enum EMouseButton : std::int32_t
{
  kButtonLeft = 0,
  kButtonRight = 1,
  kButtonMiddle = 2,
  kButtonExtra = 3
};

class IPositionEvent : public virtual IEvent
{
public:
  virtual Core::C2DPoint GetPosition() const = 0;
};

class ISizeEvent : public virtual IEvent
{
public:
  virtual Core::C2DSize GetSize() const = 0;
};

class IMouseEvent : public virtual IPositionEvent
{
public:
  virtual bool IsModifierPressed(int modifier) const = 0;
  virtual bool IsButtonPressed(int button) const = 0;
  virtual bool IsAnyButtonPressed() const = 0;
};

class IMouseWheelEvent : public virtual IEvent
{
public:
  // Whole notches; positive away from the user.
  virtual int GetDelta() const = 0;
  virtual bool IsModifierPressed(int modifier) const = 0;
};

class IKeyEvent : public virtual IEvent
{
public:
  enum EKeyCode : std::int32_t
  {
    kCharacter = 0,
    kReturn = 1,
    kSpace = 2,
    kTab = 3,
    kEscape = 4,
    kShift = 5,
    kAlt = 6,
    kUp = 7,
    kDown = 8,
    kLeft = 9,
    kRight = 10,
    kPageUp = 11,
    kPageDown = 12,
    kDelete = 13,
    kBackspace = 14,
    kOther = 15
  };

  virtual EKeyCode GetKey() const = 0;
  // The typed character of a character message; '\xFF' for key messages.
  virtual char GetCharacter() const = 0;
  virtual bool IsModifierPressed(int modifier) const = 0;
  virtual int GetRepeatCount() const = 0;
};

class IHotKeyEvent : public virtual IEvent
{};

class IWindowCreateEvent : public virtual IEvent
{};

class IEnableEvent : public virtual IEvent
{
public:
  virtual bool IsEnabled() const = 0;
};

}  // namespace GUI
}  // namespace Orchid
