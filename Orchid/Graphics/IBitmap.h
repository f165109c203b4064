// Bitmaps the GUI draws into and from: size, depth, pixel memory, surfaces, pixel access.
#pragma once

#include "Orchid/CoreUtilities/2DPoint.h"
#include "win32/Gdi.h"

namespace Orchid {
namespace Graphics {

class IDrawSurface;
class IImage;
class IRGBPixelAccess;

class IBitmap
{
public:
  virtual HBITMAP GetHandle() const = 0;
  virtual Core::C2DSize GetSize() const = 0;
  virtual int GetBitsPerPixel() const = 0;
  // Pixel memory of a DIB section; null otherwise.
  virtual void const* GetBits() const = 0;
  virtual void* GetBits() = 0;
  // A new surface drawing into the bitmap, compatible with reference (the screen when null);
  // the caller deletes it. Null when the bitmap cannot be drawn into.
  virtual IDrawSurface* CreateSurface(IDrawSurface* reference) const = 0;
  virtual IDrawSurface* CreateSurface(IDrawSurface* reference) = 0;
  // Zero-fills the pixel memory.
  virtual void Clear() = 0;
  // A new shared image on the same handle; the caller deletes it.
  virtual IImage* CreateImage() = 0;
  // A new pixel accessor, or null without pixel memory; the caller deletes it.
  virtual IRGBPixelAccess* CreatePixelAccess() const = 0;
  virtual IRGBPixelAccess* CreatePixelAccess() = 0;
  virtual ~IBitmap() = default;
};

class ISharedBitmap : public virtual IBitmap
{
public:
  // A new wrapper on the same handle; the caller deletes it.
  virtual ISharedBitmap* Share() = 0;
  virtual ISharedBitmap* Share() const = 0;
  virtual int GetReferenceCount() const = 0;
};

}  // namespace Graphics
}  // namespace Orchid
