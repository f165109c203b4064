// Running commands on the thread that owns a window: a heap record per command travels as
// WM_APP + 1 and runs when the window's thread handles the message.
#pragma once

#include "Orchid/Core/Command.h"
#include "Orchid/System/CriticalSection.h"
#include "Orchid/System/ThreadInvoker.h"
#include "win32/Windows.h"

#include <atomic>
#include <cstdint>
#include <set>

namespace Orchid {
namespace GUI {

// The message that carries a record: wParam the record's address, lParam the check value.
const UINT kInvokerMessage = WM_APP + 1;

class CWin32ThreadInvokerBase : public System::IThreadInvoker
{
public:
  static const std::uint32_t kCheckValue;

  CWin32ThreadInvokerBase() = default;
  CWin32ThreadInvokerBase(CWin32ThreadInvokerBase const&) = delete;
  CWin32ThreadInvokerBase& operator=(CWin32ThreadInvokerBase const&) = delete;
  // Drops the pending records; owned commands are deleted without running.
  ~CWin32ThreadInvokerBase() override;

  // From any thread. Sending waits until the window's thread ran the command (or runs it at
  // once on that thread) and answers whether it ran; posting answers whether it was queued.
  // Without a live window an owned command is deleted and the answer is false.
  bool SendCommand(Core::ICommand* command, bool owned) override;
  bool PostCommand(Core::ICommand* command, bool owned) override;

  // On the window's thread: runs the record when it is one of this invoker's pending records;
  // false for any other address (a record dropped by Clear is never read).
  bool RunRecord(WPARAM recordAddress);
  // Drops every pending record without running it.
  void Clear();

  HWND GetWindowHandle() const { return m_window.load(std::memory_order_relaxed); }
  void SetWindowHandle(HWND window) { m_window.store(window, std::memory_order_relaxed); }
  int GetPendingCount() const;

private:
  struct SRecord;
  SRecord* NewRecord(Core::ICommand* command, bool owned);
  // True when the record was still pending (it is then removed and freed).
  bool Withdraw(SRecord* record);

  std::atomic<HWND> m_window{nullptr};
  std::set<std::uintptr_t> m_pending;
  mutable System::CCriticalSection m_setLock;
  System::CCriticalSection m_runLock;
};

// The invoker of a widget or window: its handle is the owner's window, and its messages
// arrive through the owner's message handling.
class CWin32WindowThreadInvoker : public CWin32ThreadInvokerBase
{};

// An invoker with a hidden window of its own, for windows whose procedure the toolkit does
// not own.
class CWin32ThreadInvoker : public CWin32ThreadInvokerBase
{
public:
  explicit CWin32ThreadInvoker(HWND owner);
  ~CWin32ThreadInvoker() override;

  // Creates the hidden window owned by the window (replacing an earlier one), or destroys it
  // for null.
  void SetOwnerWindow(HWND owner);

private:
  static LRESULT CALLBACK HiddenWindowProcedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
};

}  // namespace GUI
}  // namespace Orchid
