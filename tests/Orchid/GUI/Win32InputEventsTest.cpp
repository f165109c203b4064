/*
 * Feeds hand-made window messages through CWin32NativeEvent into the mouse, wheel, key and open
 * events and compares what they decode with tables of expected values. Buttons, positions, wheel
 * steps, key codes and repeat counts come from the message parameters. Modifiers come from the
 * simulated keyboard, which is shared state and is therefore reset around the test that uses it.
 */
#include "Orchid/GUI/Win32InputEvents.h"
#include "Orchid/GUI/Win32NativeEvent.h"
#include "win32/Input.h"

#include <gtest/gtest.h>

namespace Orchid {
namespace GUI {
namespace {

// A made-up handle. The events are decoded from their message parameters, so no window has to
// exist.
HWND const kWindow = reinterpret_cast<HWND>(0x1000);

TEST(Win32MouseEvent, ButtonsFollowTheFlagsOfWParam)
{
  struct Case
  {
    char const* what;
    WPARAM flags;
    // Both extra buttons answer to the single extra flag, so it is expected for either of them.
    bool left, right, middle, extra, any;
  };
  Case const cases[] = {
      {"none", 0, false, false, false, false, false},
      {"left", MK_LBUTTON, true, false, false, false, true},
      {"right", MK_RBUTTON, false, true, false, false, true},
      {"middle", MK_MBUTTON, false, false, true, false, true},
      {"first extra", MK_XBUTTON1, false, false, false, true, true},
      {"second extra", MK_XBUTTON2, false, false, false, true, true},
      {"shift and control are no buttons", MK_SHIFT | MK_CONTROL, false, false, false, false, false},
  };
  for (Case const& c : cases) {
    // The negative x checks the sign extension of the low word: -4 travels as 0xFFFC and would
    // read as 65532 if taken as unsigned.
    CWin32NativeEvent native(kWindow, WM_MOUSEMOVE, c.flags, MAKELONG(-4, 9));
    CWin32MouseEvent mouse(native);
    EXPECT_EQ(c.left, mouse.IsButtonPressed(kButtonLeft)) << c.what;
    EXPECT_EQ(c.right, mouse.IsButtonPressed(kButtonRight)) << c.what;
    EXPECT_EQ(c.middle, mouse.IsButtonPressed(kButtonMiddle)) << c.what;
    EXPECT_EQ(c.extra, mouse.IsButtonPressed(kButtonExtra)) << c.what;
    // 4 and -1 lie on either side of the known button numbers and must answer false even while a
    // button is down.
    EXPECT_FALSE(mouse.IsButtonPressed(4)) << c.what;
    EXPECT_FALSE(mouse.IsButtonPressed(-1)) << c.what;
    EXPECT_EQ(c.any, mouse.IsAnyButtonPressed()) << c.what;
    EXPECT_EQ(Core::C2DPoint(-4, 9), mouse.GetPosition()) << c.what;
  }
}

TEST(Win32MouseWheelEvent, DeltaCountsWholeNotchesTowardZero)
{
  struct Case
  {
    int raw, notches;
  };
  // A notch is 120 and the rest is dropped toward zero, so -119 gives 0 and not -1. The lowest
  // 16-bit value gives -32768 / 120 = -273.
  Case const cases[] = {{120, 1}, {-120, -1}, {-119, 0}, {119, 0}, {240, 2}, {-360, -3}, {-32768, -273}, {0, 0}};
  for (Case const& c : cases) {
    // The distance travels as a signed high word. The button flag in the low word shows that the
    // two are kept apart.
    CWin32NativeEvent native(kWindow, WM_MOUSEWHEEL, static_cast<WPARAM>(MAKELONG(MK_LBUTTON, c.raw)), 0);
    EXPECT_EQ(c.notches, CWin32MouseWheelEvent(native).GetDelta()) << c.raw;
  }
}

TEST(Win32KeyEvent, KeyCodesCharactersAndRepeatCount)
{
  struct Case
  {
    UINT message;
    WPARAM key;
    IKeyEvent::EKeyCode code;
    char character;
  };
  // Key messages yield a code and '\xFF' in place of a character, while WM_CHAR yields kCharacter
  // whatever its value, even for Return. A character above one byte keeps its low byte: 0x1E9
  // becomes 0xE9.
  Case const cases[] = {
      {WM_KEYDOWN, VK_RETURN, IKeyEvent::kReturn, '\xFF'}, {WM_KEYDOWN, VK_SPACE, IKeyEvent::kSpace, '\xFF'},
      {WM_KEYUP, VK_TAB, IKeyEvent::kTab, '\xFF'},         {WM_KEYDOWN, VK_ESCAPE, IKeyEvent::kEscape, '\xFF'},
      {WM_KEYDOWN, VK_SHIFT, IKeyEvent::kShift, '\xFF'},   {WM_KEYDOWN, VK_MENU, IKeyEvent::kAlt, '\xFF'},
      {WM_KEYDOWN, VK_UP, IKeyEvent::kUp, '\xFF'},         {WM_KEYDOWN, VK_DOWN, IKeyEvent::kDown, '\xFF'},
      {WM_KEYDOWN, VK_LEFT, IKeyEvent::kLeft, '\xFF'},     {WM_KEYDOWN, VK_RIGHT, IKeyEvent::kRight, '\xFF'},
      {WM_KEYDOWN, VK_PRIOR, IKeyEvent::kPageUp, '\xFF'},  {WM_KEYDOWN, VK_NEXT, IKeyEvent::kPageDown, '\xFF'},
      {WM_KEYDOWN, VK_DELETE, IKeyEvent::kDelete, '\xFF'}, {WM_KEYDOWN, VK_BACK, IKeyEvent::kBackspace, '\xFF'},
      {WM_KEYDOWN, 'A', IKeyEvent::kOther, '\xFF'},        {WM_KEYDOWN, VK_CONTROL, IKeyEvent::kOther, '\xFF'},
      {WM_CHAR, 'a', IKeyEvent::kCharacter, 'a'},          {WM_CHAR, VK_RETURN, IKeyEvent::kCharacter, '\r'},
      {WM_CHAR, 0x1E9, IKeyEvent::kCharacter, '\xE9'},
  };
  for (Case const& c : cases) {
    // The low word holds the repeat count 3. The scan code in the high word must not leak into it.
    CWin32NativeEvent native(kWindow, c.message, c.key, MAKELONG(3, 0x1C));
    CWin32KeyEvent key(native);
    EXPECT_EQ(c.code, key.GetKey()) << c.key;
    EXPECT_EQ(c.character, key.GetCharacter()) << c.key;
    EXPECT_EQ(3, key.GetRepeatCount()) << c.key;
  }
}

TEST(Win32InputEvents, ModifiersFollowTheKeyboardState)
{
  // Key state is global to the process, so keys left down by another test would spoil the first
  // checks.
  PlatformResetInput();
  CWin32NativeEvent native(kWindow, WM_KEYDOWN, 'A', 1);
  CWin32KeyEvent key(native);
  // Mouse and wheel events are built from a key message on purpose: their modifiers depend on the
  // keyboard and not on the message.
  CWin32MouseEvent mouse(native);
  CWin32MouseWheelEvent wheel(native);
  struct Case
  {
    int key;
    int modifier;
  };
  Case const cases[] = {{VK_MENU, kModifierAlt}, {VK_SHIFT, kModifierShift}, {VK_CONTROL, kModifierControl}};
  for (Case const& c : cases) {
    EXPECT_FALSE(key.IsModifierPressed(c.modifier)) << c.modifier;
    PlatformKeyDown(c.key);
    EXPECT_TRUE(key.IsModifierPressed(c.modifier)) << c.modifier;
    EXPECT_TRUE(mouse.IsModifierPressed(c.modifier)) << c.modifier;
    EXPECT_TRUE(wheel.IsModifierPressed(c.modifier)) << c.modifier;
    // One key is down at a time, so a modifier that tested the wrong key would show up here.
    for (Case const& other : cases) {
      if (other.modifier != c.modifier) {
        EXPECT_FALSE(key.IsModifierPressed(other.modifier)) << c.modifier << " is not " << other.modifier;
      }
    }
    EXPECT_FALSE(key.IsModifierPressed(7)) << "other numbers test key 0, which is never down";
    PlatformKeyUp(c.key);
    EXPECT_FALSE(key.IsModifierPressed(c.modifier)) << c.modifier;
  }
  PlatformResetInput();
}

TEST(Win32OpenEvent, CreateRectangleComesFromTheCreationRecord)
{
  CREATESTRUCTA create = {};
  create.x = 5;
  create.y = -7;
  create.cx = 120;
  create.cy = 40;
  // The event reads the record through LPARAM, so the record has to live as long as the event is
  // in use.
  CWin32NativeEvent native(kWindow, WM_CREATE, 0, reinterpret_cast<LPARAM>(&create));
  EXPECT_EQ(Core::C2DRectangle(5, -7, 120, 40), CWin32OpenEvent(native).GetCreateRectangle());
  // A null record is answered with the default rectangle and is not read.
  CWin32NativeEvent missing(kWindow, WM_CREATE, 0, 0);
  EXPECT_EQ(Core::C2DRectangle(), CWin32OpenEvent(missing).GetCreateRectangle());
}

}  // namespace
}  // namespace GUI
}  // namespace Orchid
