// Periodic commands through the Win32 timers of a widget's or window's native window. The
// table of timers outlives the window: re-creating the window re-arms every timer.
#pragma once

#include "Orchid/Core/Command.h"
#include "Orchid/System/TimerProvider.h"
#include "win32/Windows.h"

#include <cstdint>
#include <unordered_map>

namespace Orchid {
namespace GUI {

// Owner: anything with GetHandle() (IWidget, IWindow). Meant for the owner's thread; no lock.
template <class Owner>
class TGUIWin32TimerProvider : public System::ITimerProvider
{
public:
  explicit TGUIWin32TimerProvider(Owner& owner) : m_owner(owner) {}
  TGUIWin32TimerProvider(TGUIWin32TimerProvider const&) = delete;
  TGUIWin32TimerProvider& operator=(TGUIWin32TimerProvider const&) = delete;
  // Frees the table; the commands are not deleted.
  ~TGUIWin32TimerProvider() override = default;

  // The command's address is the Win32 timer identifier.
  void AddTimer(int milliseconds, Core::ICommand* command) override
  {
    if (command == nullptr)
      return;
    const UINT period = milliseconds > 0 ? static_cast<UINT>(milliseconds) : 0;
    const UINT_PTR id = reinterpret_cast<UINT_PTR>(command);
    if (HWND window = m_owner.GetHandle())
      SetTimer(window, id, period, nullptr);
    m_timers[id] = period;
  }

  void RemoveTimer(Core::ICommand*& command, bool destroy) override
  {
    const UINT_PTR id = reinterpret_cast<UINT_PTR>(command);
    if (HWND window = m_owner.GetHandle())
      KillTimer(window, id);
    m_timers.erase(id);
    if (destroy && command != nullptr) {
      delete command;
      command = nullptr;
    }
  }

  // WM_TIMER: runs the timer's command; false for an identifier that is not in the table (a
  // timer removed while its message was queued).
  bool RunTimer(UINT_PTR id)
  {
    if (m_timers.find(id) == m_timers.end())
      return false;
    reinterpret_cast<Core::ICommand*>(id)->Execute();
    return true;
  }

  // After the owner's window was created: starts every recorded timer on it.
  void RearmTimers()
  {
    HWND window = m_owner.GetHandle();
    if (window == nullptr)
      return;
    for (auto const& timer : m_timers)
      SetTimer(window, timer.first, timer.second, nullptr);
  }

  int GetTimerCount() const { return static_cast<int>(m_timers.size()); }
  bool HasTimer(Core::ICommand const* command) const
  {
    return m_timers.find(reinterpret_cast<UINT_PTR>(command)) != m_timers.end();
  }

private:
  Owner& m_owner;
  std::unordered_map<UINT_PTR, UINT> m_timers;
};

}  // namespace GUI
}  // namespace Orchid
