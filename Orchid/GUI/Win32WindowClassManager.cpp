#include "Orchid/GUI/Win32WindowClassManager.h"

#include "Orchid/GUI/ModuleIdentity.h"

namespace Orchid {
namespace GUI {

CWin32WindowClassManager::~CWin32WindowClassManager() { UnregisterAll(); }

CWin32WindowClassManager& CWin32WindowClassManager::Instance()
{
  static CWin32WindowClassManager manager;
  return manager;
}

bool CWin32WindowClassManager::RegisterClass(WNDCLASSA& windowClass)
{
  // Outside the lock: of two threads registering one name, one succeeds and records it.
  if (RegisterClassA(&windowClass) == 0)
    return false;
  m_lock.Lock();
  m_classes[Core::CCharString(windowClass.lpszClassName)] = windowClass.hInstance;
  m_lock.Unlock();
  return true;
}

void CWin32WindowClassManager::UnregisterAll()
{
  m_lock.Lock();
  // A class that still has windows stays registered; it is forgotten all the same.
  for (auto const& entry : m_classes)
    UnregisterClassA(entry.first.CStr(), entry.second);
  m_classes.clear();
  m_lock.Unlock();
}

int CWin32WindowClassManager::GetRegisteredCount() const
{
  m_lock.Lock();
  const int count = static_cast<int>(m_classes.size());
  m_lock.Unlock();
  return count;
}

Core::CCharString RegisterToolkitClass(char const* suffix, UINT style, WNDPROC procedure, HBRUSH background)
{
  const Core::CCharString name = MakeWindowClassName(suffix);
  WNDCLASSA windowClass{};
  windowClass.style = style;
  windowClass.lpfnWndProc = procedure;
  windowClass.hInstance = GetModuleIdentity().base;
  windowClass.hbrBackground = background;
  windowClass.lpszClassName = name.CStr();
  CWin32WindowClassManager::Instance().RegisterClass(windowClass);
  return name;
}

}  // namespace GUI
}  // namespace Orchid
