// The one place that registers the toolkit's window classes and unregisters them when the
// module goes away, so that no class outlives the code of its window procedure.
#pragma once

#include "Orchid/Core/CharString.h"
#include "Orchid/System/CriticalSection.h"
#include "win32/Windows.h"

#include <unordered_map>

namespace Orchid {
namespace GUI {

class CWin32WindowClassManager
{
public:
  CWin32WindowClassManager() = default;
  CWin32WindowClassManager(CWin32WindowClassManager const&) = delete;
  CWin32WindowClassManager& operator=(CWin32WindowClassManager const&) = delete;
  // Unregisters every recorded class.
  virtual ~CWin32WindowClassManager();

  // Made on first use; destroyed with the module's statics.
  static CWin32WindowClassManager& Instance();

  // RegisterClassA; on success the class is recorded for unregistration. False when it fails,
  // also when a class of that name exists already (which the following creation then uses).
  bool RegisterClass(WNDCLASSA& windowClass);
  // Unregisters every recorded class with the instance it was registered with and forgets
  // them all, also those that still have windows.
  void UnregisterAll();

  int GetRegisteredCount() const;

private:
  std::unordered_map<Core::CCharString, HINSTANCE> m_classes;
  mutable System::CCriticalSection m_lock;
};

// Fills a class the way every creator of the toolkit does (no extra bytes, icon, cursor or
// menu; instance = module base), named by the module base and the suffix, registers it and
// answers the name. The registration's answer is ignored: an existing class is used as it is.
Core::CCharString RegisterToolkitClass(char const* suffix, UINT style, WNDPROC procedure, HBRUSH background);

}  // namespace GUI
}  // namespace Orchid
