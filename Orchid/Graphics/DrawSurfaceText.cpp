// Text operations of the GDI draw surface. The stand-in has no text output yet: these draw
// nothing and measure (0, 0).
#include "Orchid/Graphics/DrawSurface.h"

namespace Orchid {
namespace Graphics {

void CDrawSurface::DrawTextAt(char const*, Core::C2DPoint const&) {}

void CDrawSurface::DrawTextInRect(char const*, Core::C2DRectangle const&, CTextOptions const&) {}

void CDrawSurface::SelectFont(IFont const&) {}

Core::C2DSize CDrawSurface::GetTextExtent(char const*) { return Core::C2DSize(0, 0); }

Core::C2DSize CDrawSurface::GetTextExtentEx(char const*, CTextOptions const&, int) { return Core::C2DSize(0, 0); }

}  // namespace Graphics
}  // namespace Orchid
