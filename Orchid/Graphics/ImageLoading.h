// Reading image files into 32-bit premultiplied DIB sections: PNG through libpng, other files as
// bitmap files. Image files are untrusted: damaged, truncated or implausibly large files give
// null.
#pragma once

#include "win32/Gdi.h"

namespace Orchid {
namespace Graphics {

class ISharedImage;

// A new image (the caller deletes it) over LoadBitmapFile, or null.
ISharedImage* LoadImageFile(char const* path, bool& hasAlpha);
// By extension, compared lower-cased: ".png" through LoadPNG, anything else LoadBitmapWithAlpha.
HBITMAP LoadBitmapFile(char const* path, bool& hasAlpha);
// hasAlpha: some pixel has alpha below 255.
HBITMAP LoadPNG(char const* path, bool& hasAlpha);
// 24-bit files become opaque 32-bit DIBs (hasAlpha false); 32-bit files are premultiplied
// (hasAlpha true); other depths come as they are.
HBITMAP LoadBitmapWithAlpha(char const* path, bool& hasAlpha);

}  // namespace Graphics
}  // namespace Orchid
