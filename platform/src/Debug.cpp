#include "win32/Debug.h"

#include <cstdio>
#include <cstring>

void OutputDebugStringA(LPCSTR text)
{
  if (!text)
    return;
  // One call locks the stream for the whole line, so lines of different threads never mix.
  const std::size_t length = std::strlen(text);
  std::fprintf(stderr, "%s%s", text, length > 0 && text[length - 1] == '\n' ? "" : "\n");
}
