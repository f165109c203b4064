/*
 * Passes single-pixel reads and writes to a device context, either given directly or taken from an
 * owned surface.
 */
#include "Orchid/Graphics/PixelAccess.h"

#include "Orchid/Graphics/IDrawSurface.h"

namespace Orchid {
namespace Graphics {

CRGBColor CPixelAccess::GetPixel(Core::C2DPoint const& point) const
{
  // A point outside the clip region gives CLR_INVALID, which turns into white here.
  return CRGBColor::FromColorRef(::GetPixel(m_dc, point.x, point.y));
}

void CPixelAccess::SetPixel(Core::C2DPoint const& point, CRGBColor const& color)
{
  ::SetPixel(m_dc, point.x, point.y, color.ToColorRef());
}

CSysBitmapPixelAccess::CSysBitmapPixelAccess(IDrawSurface* surface)
    : CPixelAccess(surface != nullptr ? surface->GetDC() : nullptr), m_surface(surface)
{
}

CSysBitmapPixelAccess::~CSysBitmapPixelAccess() = default;

}  // namespace Graphics
}  // namespace Orchid
