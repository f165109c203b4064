// Draw surfaces over memory device contexts: one holding somebody else's bitmap, and one
// holding an offscreen.
#pragma once

#include "Orchid/Graphics/Bitmap.h"
#include "Orchid/Graphics/DrawSurface.h"

namespace Orchid {
namespace Graphics {

class CBitmapSurface : public CDrawSurface
{
public:
  // Owns dc, in which bitmap is selected; the bitmap itself is not deleted.
  CBitmapSurface(HBITMAP bitmap, HDC dc);
  ~CBitmapSurface() override;

  IBitmap* GetTargetBitmap() override;
  using CDrawSurface::GetTargetBitmap;

private:
  CBitmapAdapter m_bitmap;
};

class COffscreenSurface : public CDrawSurface
{
public:
  explicit COffscreenSurface(HDC dc) : CDrawSurface(dc) {}
  ~COffscreenSurface() override { SelectPreviousObject(); }
};

}  // namespace Graphics
}  // namespace Orchid
