/*
 * Keeps the list of registered window classes in TheDesktop(), guarded by Lock(). Both
 * registration calls end in Register, which stores its own copy of the description. A class is
 * identified by name and instance together; only ClassForCreation falls back to the name alone.
 * Entries are shared pointers, so whoever holds a class keeps it alive after it leaves the list.
 */
#include "Desktop.h"

#include "win32/Errors.h"

#include <algorithm>
#include <cstring>

using namespace platform::user;

namespace {

// The caller holds the lock. Names must match exactly, case included.
std::shared_ptr<WindowClass> FindClass(const char* name, HINSTANCE instance)
{
  for (const auto& c : TheDesktop().classes)
    if (c->info.hInstance == instance && c->name == name)
      return c;
  return nullptr;
}

ATOM Register(const WNDCLASSA& info)
{
  if (info.lpszClassName == nullptr || info.lpszClassName[0] == '\0' || info.lpfnWndProc == nullptr) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return 0;
  }
  // Held from the search to the insertion, so two threads cannot both register the same class.
  Guard guard = Lock();
  if (FindClass(info.lpszClassName, info.hInstance)) {
    SetLastError(ERROR_CLASS_ALREADY_EXISTS);
    return 0;
  }
  auto made = std::make_shared<WindowClass>();
  made->name = info.lpszClassName;
  made->info = info;
  // The caller's string may be gone after the call, so the pointer is turned to the class's own
  // copy, which lives as long as the class.
  made->info.lpszClassName = made->name.c_str();
  made->info.lpszMenuName = nullptr;
  made->atom = TheDesktop().nextAtom++;
  TheDesktop().classes.push_back(made);
  return made->atom;
}

}  // namespace

namespace platform {
namespace user {

// A class registered with the instance, else one of that name registered by another module.
std::shared_ptr<WindowClass> ClassForCreation(const char* name, HINSTANCE instance)
{
  if (name == nullptr)
    return nullptr;
  if (auto exact = FindClass(name, instance))
    return exact;
  // Earliest registration wins: if modules A and B both registered "Panel", in that order, module
  // C gets A's. As in FindClass, the caller holds the lock.
  for (const auto& c : TheDesktop().classes)
    if (c->name == name)
      return c;
  return nullptr;
}

}  // namespace user
}  // namespace platform

ATOM RegisterClassA(const WNDCLASSA* windowClass)
{
  if (windowClass == nullptr) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return 0;
  }
  return Register(*windowClass);
}

ATOM RegisterClassExA(const WNDCLASSEXA* windowClass)
{
  if (windowClass == nullptr || windowClass->cbSize != sizeof(WNDCLASSEXA)) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return 0;
  }
  // WNDCLASSA has no place for the small icon, so that field is not carried over.
  WNDCLASSA plain{windowClass->style,        windowClass->lpfnWndProc,   windowClass->cbClsExtra,
                  windowClass->cbWndExtra,   windowClass->hInstance,     windowClass->hIcon,
                  windowClass->hCursor,      windowClass->hbrBackground, windowClass->lpszMenuName,
                  windowClass->lpszClassName};
  return Register(plain);
}

BOOL UnregisterClassA(LPCSTR className, HINSTANCE instance)
{
  if (className == nullptr) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return FALSE;
  }
  Guard guard = Lock();
  std::shared_ptr<WindowClass> found = FindClass(className, instance);
  if (!found) {
    SetLastError(ERROR_CLASS_DOES_NOT_EXIST);
    return FALSE;
  }
  if (found->windows > 0) {
    SetLastError(ERROR_CLASS_HAS_WINDOWS);
    return FALSE;
  }
  auto& classes = TheDesktop().classes;
  // The search cannot fail, as `found` came from this list under the same lock.
  classes.erase(std::find(classes.begin(), classes.end(), found));
  return TRUE;
}

BOOL GetClassInfoA(HINSTANCE instance, LPCSTR className, LPWNDCLASSA windowClass)
{
  if (className == nullptr || windowClass == nullptr) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return FALSE;
  }
  Guard guard = Lock();
  std::shared_ptr<WindowClass> found = FindClass(className, instance);
  if (!found) {
    SetLastError(ERROR_CLASS_DOES_NOT_EXIST);
    return FALSE;
  }
  *windowClass = found->info;
  // Hands back the caller's own name pointer, as the stored one would dangle once the class is
  // gone.
  windowClass->lpszClassName = className;
  return TRUE;
}

int GetClassNameA(HWND window, LPSTR name, int size)
{
  Guard guard = Lock();
  Window* found = Find(window);
  if (found == nullptr || name == nullptr || size <= 0) {
    SetLastError(found == nullptr ? ERROR_INVALID_WINDOW_HANDLE : ERROR_INVALID_PARAMETER);
    return 0;
  }
  const std::string& text = found->windowClass->name;
  // One byte is kept for the terminator: "Button" with a size of 5 gives "Butt" and returns 4.
  const std::size_t count = std::min<std::size_t>(text.size(), static_cast<std::size_t>(size - 1));
  std::memcpy(name, text.data(), count);
  name[count] = '\0';
  return static_cast<int>(count);
}
