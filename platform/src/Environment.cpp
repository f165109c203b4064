/*
 * Reads and writes the process environment through getenv, setenv and unsetenv under one lock,
 * with Win32 result rules.
 */
#include "win32/Environment.h"

#include "win32/Errors.h"

#include <cstdlib>
#include <cstring>
#include <mutex>

namespace {

// setenv and getenv are not safe against each other; the platform's own callers share one lock.
std::mutex& EnvironmentLock()
{
  static std::mutex lock;
  return lock;
}

bool IsValidName(LPCSTR name) { return name && name[0] && !std::strchr(name, '='); }

}  // namespace

DWORD GetEnvironmentVariableA(LPCSTR name, LPSTR buffer, DWORD capacity)
{
  if (!IsValidName(name)) {
    SetLastError(ERROR_ENVVAR_NOT_FOUND);
    return 0;
  }
  // Held until the copy is done, because a later setenv may invalidate the pointer getenv
  // returned.
  std::lock_guard<std::mutex> guard(EnvironmentLock());
  const char* value = std::getenv(name);
  if (!value) {
    SetLastError(ERROR_ENVVAR_NOT_FOUND);
    return 0;
  }
  const std::size_t length = std::strlen(value);
  // For "abc", a capacity of 4 copies and returns 3; a capacity of 3 copies nothing and returns 4,
  // the size needed.
  if (!buffer || length + 1 > capacity)
    return static_cast<DWORD>(length + 1);
  std::memcpy(buffer, value, length + 1);
  return static_cast<DWORD>(length);
}

BOOL SetEnvironmentVariableA(LPCSTR name, LPCSTR value)
{
  if (!IsValidName(name))
    return FALSE;
  std::lock_guard<std::mutex> guard(EnvironmentLock());
  // A null value removes the variable.
  return (value ? setenv(name, value, 1) : unsetenv(name)) == 0 ? TRUE : FALSE;
}
