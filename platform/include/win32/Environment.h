// The process's environment variables (UTF-8 names and values).
#pragma once

#include "win32/Types.h"

// The value's length without the terminator when it fits in `capacity` (copied then, terminated);
// the capacity it needs, terminator included, when it does not fit (nothing copied); 0 when the
// variable is not set (ERROR_ENVVAR_NOT_FOUND).
DWORD GetEnvironmentVariableA(LPCSTR name, LPSTR buffer, DWORD capacity);
// A null value removes the variable. FALSE for a null or empty name, or one holding '='.
BOOL SetEnvironmentVariableA(LPCSTR name, LPCSTR value);
