/*
 * Decodes the wParam and lParam of native messages each time a getter is called. The same bits
 * mean different things in different messages, so a getter is right only for the message kind its
 * class stands for. Modifier keys are instead read through GetKeyState, which reflects the input
 * messages the calling thread has taken from its queue.
 */
#include "Orchid/GUI/Win32InputEvents.h"

#include "win32/Input.h"
#include "win32/Windows.h"

#include <cstdint>

namespace Orchid {
namespace GUI {

namespace {

int LowSigned(LPARAM value) { return static_cast<std::int16_t>(LOWORD(value)); }
int HighSigned(LPARAM value) { return static_cast<std::int16_t>(HIWORD(value)); }

}  // namespace

Core::C2DPoint CWin32PositionEvent::GetPosition() const
{
  LPARAM const l = m_native.GetLParam();
  // Coordinates are signed, since a captured mouse can be left of or above the window: (-3, 10)
  // with an offset of (100, 50) gives (97, 60).
  return Core::C2DPoint(LowSigned(l) + m_offset.x, HighSigned(l) + m_offset.y);
}

Core::C2DSize CWin32SizeEvent::GetSize() const
{
  LPARAM const l = m_native.GetLParam();
  return Core::C2DSize(LowSigned(l), HighSigned(l));
}

bool IsModifierKeyPressed(int modifier)
{
  int const key = modifier == kModifierAlt       ? VK_MENU
                  : modifier == kModifierShift   ? VK_SHIFT
                  : modifier == kModifierControl ? VK_CONTROL
                                                 : 0;
  // A held key sets the high bit, for example 0xFF81; a key that is merely toggled on gives 1 and
  // fails the test.
  return static_cast<std::uint16_t>(GetKeyState(key)) > 127;
}

bool CWin32MouseEvent::IsModifierPressed(int modifier) const { return IsModifierKeyPressed(modifier); }

bool CWin32MouseEvent::IsButtonPressed(int button) const
{
  WPARAM const flags = m_native.GetWParam();
  switch (button) {
  case kButtonLeft: return (flags & MK_LBUTTON) != 0;
  case kButtonRight: return (flags & MK_RBUTTON) != 0;
  case kButtonMiddle: return (flags & MK_MBUTTON) != 0;
  case kButtonExtra: return (flags & (MK_XBUTTON1 | MK_XBUTTON2)) != 0;
  default: return false;
  }
}

bool CWin32MouseEvent::IsAnyButtonPressed() const
{
  return (m_native.GetWParam() & (MK_LBUTTON | MK_RBUTTON | MK_MBUTTON | MK_XBUTTON1 | MK_XBUTTON2)) != 0;
}

int CWin32MouseWheelEvent::GetDelta() const
{
  // The signed high word counts 120 per notch: 240 gives 2, -120 gives -1, and a finer step of 40
  // gives 0.
  return static_cast<std::int16_t>(HIWORD(m_native.GetWParam())) / WHEEL_DELTA;
}

bool CWin32MouseWheelEvent::IsModifierPressed(int modifier) const { return IsModifierKeyPressed(modifier); }

IKeyEvent::EKeyCode CWin32KeyEvent::GetKey() const
{
  // WM_CHAR carries a character code, which would clash with the key codes below: '.' is 0x2E, the
  // value of VK_DELETE.
  if (m_native.GetMessage() == WM_CHAR)
    return kCharacter;
  switch (m_native.GetWParam()) {
  case VK_RETURN: return kReturn;
  case VK_SPACE: return kSpace;
  case VK_TAB: return kTab;
  case VK_ESCAPE: return kEscape;
  case VK_SHIFT: return kShift;
  case VK_MENU: return kAlt;
  case VK_UP: return kUp;
  case VK_DOWN: return kDown;
  case VK_LEFT: return kLeft;
  case VK_RIGHT: return kRight;
  case VK_PRIOR: return kPageUp;
  case VK_NEXT: return kPageDown;
  case VK_DELETE: return kDelete;
  case VK_BACK: return kBackspace;
  default: return kOther;
  }
}

char CWin32KeyEvent::GetCharacter() const
{
  if (m_native.GetMessage() != WM_CHAR)
    return static_cast<char>(0xFF);
  return static_cast<char>(LOBYTE(m_native.GetWParam()));
}

bool CWin32KeyEvent::IsModifierPressed(int modifier) const { return IsModifierKeyPressed(modifier); }

int CWin32KeyEvent::GetRepeatCount() const { return LOWORD(m_native.GetLParam()); }

Core::C2DRectangle CWin32OpenEvent::GetCreateRectangle() const
{
  CREATESTRUCTA const* create = reinterpret_cast<CREATESTRUCTA const*>(m_native.GetLParam());
  if (!create)
    return Core::C2DRectangle();
  return Core::C2DRectangle(create->x, create->y, create->cx, create->cy);
}

// Ctrl+F5 arrives as 0x00740002: key 0x74 here, MOD_CONTROL in the low word.
int CWin32HotKeyEvent::GetVirtualKey() const { return HIWORD(m_native.GetLParam()); }

int CWin32HotKeyEvent::GetModifiers() const { return LOWORD(m_native.GetLParam()); }

bool CWin32EnableEvent::IsEnabled() const { return m_native.GetWParam() == 1; }

}  // namespace GUI
}  // namespace Orchid
