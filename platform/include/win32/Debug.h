// The debug output a module writes its diagnostics to: one line of text per call, on the
// process's standard error.
#pragma once

#include "win32/Types.h"

void OutputDebugStringA(LPCSTR text);
