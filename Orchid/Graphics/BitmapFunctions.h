// Making, converting and describing DIB sections, and choosing the surface for a DIB.
#pragma once

#include "Orchid/CoreUtilities/2DPoint.h"
#include "win32/Gdi.h"

namespace Orchid {
namespace Graphics {

class IDrawSurface;

// A bottom-up DIB section, zero-filled; 1- and 8-bit DIBs get a black/white or grey-ramp
// colour table. Null for an empty size or an unsupported depth.
HBITMAP CreateDIB(Core::C2DSize const& size, int bitsPerPixel);
// A 24-bit bitmap becomes an opaque 32-bit DIB (the old handle is deleted); any other handle
// comes back unchanged.
HBITMAP ConvertTo32Bit(HBITMAP handle);
// GetObjectA readers: null, 0 and (0, 0) when the handle cannot be read.
void* GetBitmapBits(HBITMAP handle);
int GetBitmapDepth(HBITMAP handle);
Core::C2DSize GetBitmapSize(HBITMAP handle);
// The bitmap selected in dc when it is a DIB section, else null.
HBITMAP GetSelectedDIB(HDC dc);
// The rasteriser surface for the depth of the DIB selected in dc (a plain bitmap surface for
// other depths), owning dc; null when dc holds no DIB section.
IDrawSurface* CreateDIBSurface(HDC dc);

}  // namespace Graphics
}  // namespace Orchid
