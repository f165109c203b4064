/*
 * Finds the module that contains this code from the address of one of its own objects, and builds
 * window class names from that module's base address. MakeWindowClassName asks GetModuleIdentity
 * for the base on each call, so nothing is cached and no earlier setup call is needed.
 */
#include "Orchid/GUI/ModuleIdentity.h"

#include "win32/Sync.h"
#include "win32/Shell.h"

#include <cstdint>
#include <cstdio>

namespace Orchid {
namespace GUI {

char const* const kChildWindowClassSuffix = "::_Orchid_GUI_ChildWindowClass64_";
char const* const kDoubleClickChildWindowClassSuffix = "::_Orchid_GUI_DoubleClickChildWindowClass64_";
char const* const kDialogWindowClassSuffix = "::_Orchid_GUI_DialogWindowClass64_";
char const* const kFrameWindowClassSuffix = "::_Orchid_GUI_FrameWindowClass_";
char const* const kThreadInvokerWindowClassSuffix = "::_Orchid_GUI_ThreadInvokerWindow64_";

namespace {

// An address inside this module.
char const kAnchor = 0;

}  // namespace

SModuleIdentity GetModuleIdentity()
{
  SModuleIdentity identity;
  HMODULE module = nullptr;
  if (!GetModuleHandleExA(GET_MODULE_HANDLE_EX_FLAG_FROM_ADDRESS | GET_MODULE_HANDLE_EX_FLAG_UNCHANGED_REFCOUNT,
                          &kAnchor, &module))
    module = nullptr;
  identity.base = module;
  char path[2048] = {};
  const DWORD length = GetModuleFileNameA(module, path, sizeof path);
  // A length equal to the buffer size means the path was cut off, so the path stays empty then,
  // just as it does on failure.
  if (length > 0 && length < sizeof path)
    identity.path = path;
  return identity;
}

Core::CCharString MakeWindowClassName(char const* suffix)
{
  const std::uintptr_t base = reinterpret_cast<std::uintptr_t>(GetModuleIdentity().base);
  // Two digits per byte plus the terminator, 17 characters for 8-byte pointers; a base of
  // 0x10000000 then gives 0000000010000000 before the suffix.
  char digits[2 * sizeof(void*) + 1] = {};
  std::snprintf(digits, sizeof digits, "%0*llX", static_cast<int>(2 * sizeof(void*)),
                static_cast<unsigned long long>(base));
  Core::CCharString name(digits);
  name.AppendString(suffix ? suffix : "");
  return name;
}

}  // namespace GUI
}  // namespace Orchid
