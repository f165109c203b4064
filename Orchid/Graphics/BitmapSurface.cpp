/*
 * Lends a bitmap to a draw surface: the destructor detaches the handle so that the adapter does
 * not delete it.
 */
#include "Orchid/Graphics/BitmapSurface.h"

namespace Orchid {
namespace Graphics {

CBitmapSurface::CBitmapSurface(HBITMAP bitmap, HDC dc) : CDrawSurface(nullptr), m_bitmap(bitmap) { InstallDC(dc); }

CBitmapSurface::~CBitmapSurface()
{
  m_bitmap.Detach();
  SelectPreviousObject();
}

IBitmap* CBitmapSurface::GetTargetBitmap() { return &m_bitmap; }

}  // namespace Graphics
}  // namespace Orchid
