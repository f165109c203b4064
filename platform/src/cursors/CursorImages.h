// What the presenter needs to show a cursor on a display.
#pragma once

#include "win32/Cursors.h"

#include <cstdint>
#include <vector>

namespace platform {
namespace cursors {

struct CursorImage
{
  int width = 0;
  int height = 0;
  int xHotspot = 0;
  int yHotspot = 0;
  WORD systemId = 0;                  // IDC_ number of a shared system cursor, else 0
  std::vector<std::uint32_t> pixels;  // top-down 0xAARRGGBB; 0x00FFFFFF inverts the screen
};

// False for a handle that is not a live cursor.
bool Describe(HCURSOR cursor, CursorImage* image);

}  // namespace cursors
}  // namespace platform
