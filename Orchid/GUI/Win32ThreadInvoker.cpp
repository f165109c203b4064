/*
 * Hands commands to a window's thread as heap records whose addresses travel in a message. An
 * address stays in the pending set until RunRecord, Withdraw or Clear erases it, and the one whose
 * erase succeeds frees the record. The set lock guards the set; the run lock is held while a
 * command executes and is taken first where both are needed. CWin32ThreadInvoker adds a hidden
 * window whose procedure leads back to RunRecord.
 */
#include "Orchid/GUI/Win32ThreadInvoker.h"

#include "Orchid/Core/Ownership.h"
#include "Orchid/GUI/ModuleIdentity.h"
#include "Orchid/GUI/Win32WindowClassManager.h"

#include <vector>

namespace Orchid {
namespace GUI {

const std::uint32_t CWin32ThreadInvokerBase::kCheckValue = 0x4F524348u;

struct CWin32ThreadInvokerBase::SRecord
{
  std::uint32_t check;
  Core::TOwnership<Core::ICommand> command;
};

CWin32ThreadInvokerBase::~CWin32ThreadInvokerBase() { Clear(); }

// The address enters the set before the caller sends or posts it; otherwise the window's thread
// could handle the message first and find nothing to run.
CWin32ThreadInvokerBase::SRecord* CWin32ThreadInvokerBase::NewRecord(Core::ICommand* command, bool owned)
{
  SRecord* record = new SRecord{kCheckValue, Core::TOwnership<Core::ICommand>(command, owned ? 1 : 0)};
  m_setLock.Lock();
  m_pending.insert(reinterpret_cast<std::uintptr_t>(record));
  m_setLock.Unlock();
  return record;
}

bool CWin32ThreadInvokerBase::Withdraw(SRecord* record)
{
  m_setLock.Lock();
  const bool pending = m_pending.erase(reinterpret_cast<std::uintptr_t>(record)) > 0;
  m_setLock.Unlock();
  if (pending)
    delete record;
  return pending;
}

bool CWin32ThreadInvokerBase::SendCommand(Core::ICommand* command, bool owned)
{
  const HWND window = GetWindowHandle();
  if (!IsWindow(window)) {
    if (owned)
      delete command;
    return false;
  }
  SRecord* record = NewRecord(command, owned);
  const LRESULT result =
      SendMessageA(window, kInvokerMessage, reinterpret_cast<WPARAM>(record), static_cast<LPARAM>(kCheckValue));
  // A record that is still pending did not run (the window went away or ignored it): it is
  // taken back, so the answer never claims a run that did not happen.
  if (Withdraw(record))
    return false;
  // DefWindowProcA gives 0 for the hidden window and CWindowBase sets 0 after a run, so 0 counts
  // as done.
  return result == 0;
}

bool CWin32ThreadInvokerBase::PostCommand(Core::ICommand* command, bool owned)
{
  const HWND window = GetWindowHandle();
  if (!IsWindow(window)) {
    if (owned)
      delete command;
    return false;
  }
  SRecord* record = NewRecord(command, owned);
  if (PostMessageA(window, kInvokerMessage, reinterpret_cast<WPARAM>(record), static_cast<LPARAM>(kCheckValue)))
    return true;
  Withdraw(record);
  return false;
}

// The set lock is released before Execute, so the command can queue further commands. The run lock
// stays held, which makes a Clear on another thread wait until the command has finished.
bool CWin32ThreadInvokerBase::RunRecord(WPARAM recordAddress)
{
  m_runLock.Lock();
  m_setLock.Lock();
  const bool found = m_pending.erase(static_cast<std::uintptr_t>(recordAddress)) > 0;
  m_setLock.Unlock();
  if (found) {
    SRecord* record = reinterpret_cast<SRecord*>(recordAddress);
    if (record->check == kCheckValue && record->command)
      record->command->Execute();
    delete record;
  }
  m_runLock.Unlock();
  return found;
}

// Records are freed outside the set lock because deleting an owned command runs its destructor. A
// message still queued for one of them later finds no entry.
void CWin32ThreadInvokerBase::Clear()
{
  m_runLock.Lock();
  m_setLock.Lock();
  std::vector<std::uintptr_t> records(m_pending.begin(), m_pending.end());
  m_pending.clear();
  m_setLock.Unlock();
  for (std::uintptr_t address : records)
    delete reinterpret_cast<SRecord*>(address);
  m_runLock.Unlock();
}

int CWin32ThreadInvokerBase::GetPendingCount() const
{
  m_setLock.Lock();
  const int count = static_cast<int>(m_pending.size());
  m_setLock.Unlock();
  return count;
}

CWin32ThreadInvoker::CWin32ThreadInvoker(HWND owner) { SetOwnerWindow(owner); }

CWin32ThreadInvoker::~CWin32ThreadInvoker() { SetOwnerWindow(nullptr); }

void CWin32ThreadInvoker::SetOwnerWindow(HWND owner)
{
  // The stored handle is cleared first, so new commands are refused while the old window is being
  // destroyed.
  if (HWND old = GetWindowHandle()) {
    SetWindowHandle(nullptr);
    DestroyWindow(old);
  }
  if (owner == nullptr)
    return;
  const Core::CCharString name =
      RegisterToolkitClass(kThreadInvokerWindowClassSuffix, 0, &CWin32ThreadInvoker::HiddenWindowProcedure, nullptr);
  // WM_CREATE stores this last argument in the window's user data. After a failed creation the
  // null handle makes later commands answer false.
  HWND window =
      CreateWindowExA(0, name.CStr(), "", WS_DISABLED, 0, 0, 0, 0, owner, nullptr, GetModuleIdentity().base, this);
  SetWindowHandle(window);
}

LRESULT CALLBACK CWin32ThreadInvoker::HiddenWindowProcedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
  if (message == WM_CREATE) {
    CREATESTRUCTA const* create = reinterpret_cast<CREATESTRUCTA const*>(lParam);
    SetWindowLongPtrA(window, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(create->lpCreateParams));
  } else if (message == kInvokerMessage && lParam == static_cast<LPARAM>(kCheckValue)) {
    if (auto* invoker = reinterpret_cast<CWin32ThreadInvoker*>(GetWindowLongPtrA(window, GWLP_USERDATA)))
      invoker->RunRecord(wParam);
  }
  return DefWindowProcA(window, message, wParam, lParam);
}

}  // namespace GUI
}  // namespace Orchid
