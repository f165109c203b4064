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

}  // namespace GUI
}  // namespace Orchid
