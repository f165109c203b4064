// The rows of the platform's file dialog as the screen shows them, found the way a user finds
// them: by the pictures of folders and files in the list of the current folder.
#pragma once

#include "platform/src/dialogs/FileDialogWindow.h"

#include <algorithm>
#include <cstdint>
#include <functional>
#include <vector>

namespace x11test {

// Where a row lies (its middle, in the coordinates of the pixels given) and what it shows.
struct ShownRow
{
  int y;
  bool folder;
};

// pixel(x, y) gives 0xRRGGBB of the dialog's client area, width x height pixels.
using PixelAt = std::function<std::uint32_t(int, int)>;

// The x of a column through the pictures of the entries' list (the places at the left have
// folder pictures too: the entries' list is the one to the right of the dialog's first quarter);
// -1 when the list shows no picture.
inline int EntriesColumn(const PixelAt& pixel, int width, int height)
{
  int left = -1;
  for (int y = 0; y < height; ++y)
    for (int x = width / 4; x < width; ++x) {
      const std::uint32_t p = pixel(x, y);
      // A folder's body starts 6 pixels into the row, a file's lines 10.
      const int start = p == platform::dialogs::kFolderPictureColour ? x - 6
                        : p == platform::dialogs::kFilePictureColour ? x - 10
                                                                     : -1;
      if (start >= 0 && (left < 0 || start < left))
        left = start;
    }
  return left < 0 ? -1 : left + 12;
}

// The rows crossed by the column, top first.
inline std::vector<ShownRow> ShownRows(const PixelAt& pixel, int column, int top, int bottom)
{
  std::vector<ShownRow> rows;
  if (column < 0)
    return rows;
  int lastY = -100;
  for (int y = top; y < bottom; ++y) {
    const std::uint32_t p = pixel(column, y);
    const bool folder = p == platform::dialogs::kFolderPictureColour;
    if (!folder && p != platform::dialogs::kFilePictureColour)
      continue;
    // A folder's body is 9 pixels high and starts 5 below the picture's top, a file's three lines
    // 2 apart start 7 below it; the pictures are 16 high, centred in their rows.
    if (y - lastY > 3)
      rows.push_back(ShownRow{folder ? y + 3 : y + 1, folder});
    lastY = y;
  }
  return rows;
}

}  // namespace x11test
