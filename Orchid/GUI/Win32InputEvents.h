// Decoded events over a Win32 native event; each computes its data from the message on demand.
#pragma once

#include "Orchid/GUI/IInputEvents.h"

namespace Orchid {
namespace GUI {

// x and y are the signed 16-bit words of lParam, plus an offset (0, 0 when made from a message).
class CWin32PositionEvent : public virtual IPositionEvent
{
public:
  explicit CWin32PositionEvent(INativeEvent& native, Core::C2DPoint const& offset = Core::C2DPoint())
      : m_native(native), m_offset(offset)
  {
  }
  INativeEvent& GetNativeEvent() const override { return m_native; }
  Core::C2DPoint GetPosition() const override;

protected:
  INativeEvent& m_native;

private:
  Core::C2DPoint m_offset;
};

// Width and height are the signed 16-bit words of lParam.
class CWin32SizeEvent : public virtual ISizeEvent
{
public:
  explicit CWin32SizeEvent(INativeEvent& native) : m_native(native) {}
  INativeEvent& GetNativeEvent() const override { return m_native; }
  Core::C2DSize GetSize() const override;

private:
  INativeEvent& m_native;
};

// Mouse messages: the position as CWin32PositionEvent, the buttons from the MK_ flags in wParam.
class CWin32MouseEvent : public CWin32PositionEvent, public virtual IMouseEvent
{
public:
  explicit CWin32MouseEvent(INativeEvent& native, Core::C2DPoint const& offset = Core::C2DPoint())
      : CWin32PositionEvent(native, offset)
  {
  }
  INativeEvent& GetNativeEvent() const override { return m_native; }
  Core::C2DPoint GetPosition() const override { return CWin32PositionEvent::GetPosition(); }
  bool IsModifierPressed(int modifier) const override;
  // 0 left, 1 right, 2 middle, 3 either extra button; other numbers false.
  bool IsButtonPressed(int button) const override;
  bool IsAnyButtonPressed() const override;
};

// WM_MOUSEWHEEL: whole notches of 120 from the signed high word of wParam, truncated.
class CWin32MouseWheelEvent : public virtual IMouseWheelEvent
{
public:
  explicit CWin32MouseWheelEvent(INativeEvent& native) : m_native(native) {}
  INativeEvent& GetNativeEvent() const override { return m_native; }
  int GetDelta() const override;
  bool IsModifierPressed(int modifier) const override;

private:
  INativeEvent& m_native;
};

// WM_KEYDOWN, WM_KEYUP and WM_CHAR.
class CWin32KeyEvent : public virtual IKeyEvent
{
public:
  explicit CWin32KeyEvent(INativeEvent& native) : m_native(native) {}
  INativeEvent& GetNativeEvent() const override { return m_native; }
  EKeyCode GetKey() const override;
  char GetCharacter() const override;
  bool IsModifierPressed(int modifier) const override;
  int GetRepeatCount() const override;

private:
  INativeEvent& m_native;
};

// WM_HOTKEY: modifiers (MOD_ flags) in the low word of lParam, virtual key in the high word.
class CWin32HotKeyEvent : public virtual IHotKeyEvent
{
public:
  explicit CWin32HotKeyEvent(INativeEvent& native) : m_native(native) {}
  INativeEvent& GetNativeEvent() const override { return m_native; }
  int GetVirtualKey() const;
  int GetModifiers() const;

private:
  INativeEvent& m_native;
};

// WM_CREATE: lParam points to the creation record.
class CWin32OpenEvent : public virtual IWindowCreateEvent
{
public:
  explicit CWin32OpenEvent(INativeEvent& native) : m_native(native) {}
  INativeEvent& GetNativeEvent() const override { return m_native; }
  // x, y, cx and cy of the creation record; empty without one.
  Core::C2DRectangle GetCreateRectangle() const;

private:
  INativeEvent& m_native;
};

// WM_ENABLE: enabled when wParam is 1.
class CWin32EnableEvent : public virtual IEnableEvent
{
public:
  explicit CWin32EnableEvent(INativeEvent& native) : m_native(native) {}
  INativeEvent& GetNativeEvent() const override { return m_native; }
  bool IsEnabled() const override;

private:
  INativeEvent& m_native;
};

// Whether GetKeyState reports the modifier key (0 Alt, 1 Shift, 2 Control, else key 0) down.
bool IsModifierKeyPressed(int modifier);

}  // namespace GUI
}  // namespace Orchid
