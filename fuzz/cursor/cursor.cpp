// Writes arbitrary bytes as a cursor file and loads it: a refused file gives no cursor; an
// accepted one has a plausible size and hotspot, and every pixel can be read.
#include "win32/Cursors.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <unistd.h>

namespace {

std::string g_file;

void Fail(const char* what)
{
  std::fprintf(stderr, "cursor fuzz: %s\n", what);
  std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
  if (g_file.empty())
    g_file = "/tmp/orchid-cursor-fuzz-" + std::to_string(getpid()) + ".cur";
  std::FILE* file = std::fopen(g_file.c_str(), "wb");
  if (!file)
    Fail("cannot write the input file");
  if (size && std::fwrite(data, 1, size, file) != size)
    Fail("cannot write the input");
  std::fclose(file);

  HCURSOR cursor = LoadCursorFromFileA(g_file.c_str());
  std::remove(g_file.c_str());
  if (!cursor)
    return 0;
  PLATFORMCURSORINFO info{};
  if (!PlatformGetCursorInfo(cursor, &info))
    Fail("a loaded cursor has no description");
  if (info.width < 1 || info.width > 256 || info.height < 1 || info.height > 256)
    Fail("implausible cursor size");
  if (info.xHotspot < 0 || info.xHotspot >= info.width || info.yHotspot < 0 || info.yHotspot >= info.height)
    Fail("hotspot outside the cursor");
  DWORD sum = 0;
  for (int y = 0; y < info.height; ++y)
    for (int x = 0; x < info.width; ++x)
      sum += PlatformGetCursorPixel(cursor, x, y);
  if (!DestroyCursor(cursor))
    Fail("a loaded cursor cannot be freed");
  return sum == 0xFFFFFFFFu ? 1 : 0;
}
