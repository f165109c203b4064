// The native event of one Win32 message, and the plain events built around it.
#pragma once

#include "Orchid/GUI/IEvent.h"

namespace Orchid {
namespace GUI {

class CWin32NativeEvent : public virtual IEvent, public virtual INativeEvent
{
public:
  CWin32NativeEvent(HWND window, std::uint32_t message, WPARAM wParam, LPARAM lParam)
      : m_message(message), m_wParam(wParam), m_lParam(lParam), m_window(window)
  {
  }

  INativeEvent& GetNativeEvent() const override { return const_cast<CWin32NativeEvent&>(*this); }

  std::uint32_t GetMessage() const override { return m_message; }
  WPARAM GetWParam() const override { return m_wParam; }
  LPARAM GetLParam() const override { return m_lParam; }
  HWND GetWindow() const override { return m_window; }
  LRESULT GetResult() const override { return m_result; }
  void SetResult(LRESULT result) override { m_result = result; }

private:
  std::uint32_t m_message;
  WPARAM m_wParam;
  LPARAM m_lParam;
  HWND m_window;
  LRESULT m_result = 0;
};

namespace Private {

// An event without decoded data.
class CEvent : public virtual IEvent
{
public:
  explicit CEvent(INativeEvent& native) : m_native(native) {}
  INativeEvent& GetNativeEvent() const override { return m_native; }

private:
  INativeEvent& m_native;
};

// An event that stands for no message: every query answers 0 and results are dropped.
class CDummyEvent : public virtual IEvent, public virtual INativeEvent
{
public:
  INativeEvent& GetNativeEvent() const override { return const_cast<CDummyEvent&>(*this); }

  std::uint32_t GetMessage() const override { return 0; }
  WPARAM GetWParam() const override { return 0; }
  LPARAM GetLParam() const override { return 0; }
  HWND GetWindow() const override { return nullptr; }
  LRESULT GetResult() const override { return 0; }
  void SetResult(LRESULT) override {}
};

}  // namespace Private
}  // namespace GUI
}  // namespace Orchid
