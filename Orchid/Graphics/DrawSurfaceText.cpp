// Text operations of the GDI draw surface. Text onto a 32-bit target keeps alpha valid by its own
// rule (SurfaceText.h): straight into the pixels where it can, through scratch bitmaps else.
#include "Orchid/Graphics/DrawSurface.h"

#include "Orchid/Graphics/BitmapFunctions.h"
#include "Orchid/Graphics/FontDescription.h"
#include "Orchid/Graphics/IBitmap.h"
#include "Orchid/Graphics/IFont.h"
#include "Orchid/Graphics/TextGeometry.h"
#include "Orchid/Graphics/SurfaceText.h"

#include <algorithm>
#include <cstdint>
#include <cstring>

namespace Orchid {
namespace Graphics {
void CDrawSurface::DrawTextAt(char const* text, Core::C2DPoint const& point)
{
  HDC dc = GetDC();
  if (text == nullptr || dc == nullptr)
    return;
  IBitmap* target = GetTargetBitmap();
  // Without a 32-bit target there is no alpha to keep valid, so GDI can write the text itself.
  if (target == nullptr || target->GetBitsPerPixel() != 32) {
    ::TextOutA(dc, point.x, point.y, text, static_cast<int>(std::strlen(text)));
    return;
  }
  const Core::C2DPoint origin = GetOrigin();
  // The direct way reports false when it did not draw the text, and only then does the scratch way
  // run, so the text is not drawn twice.
  if (!DrawTextAtDirect(dc, *target, origin, text, point))
    DrawTextAtThroughScratch(dc, *target, origin, text, point);
}

void CDrawSurface::DrawTextInRect(char const* text, Core::C2DRectangle const& rect, CTextOptions const& options)
{
  HDC dc = GetDC();
  if (text == nullptr || dc == nullptr)
    return;
  IBitmap* target = GetTargetBitmap();
  if (target == nullptr || target->GetBitsPerPixel() != 32) {
    DrawTextIntoRect(dc, text, rect, options, SelectedFontAngle(dc));
    return;
  }
  const Core::C2DPoint origin = GetOrigin();
  if (!DrawTextInRectDirect(dc, *target, origin, text, rect, options))
    DrawTextInRectThroughScratch(dc, *target, origin, text, rect, options);
}

// GetHandle may create the font here. The context keeps the handle it was given, so a later change
// to the font shows only after another SelectFont, and the font has to outlive its selection.
void CDrawSurface::SelectFont(IFont const& font)
{
  HDC dc = GetDC();
  HFONT handle = font.GetHandle();
  if (dc != nullptr && handle != nullptr)
    ::SelectObject(dc, handle);
}

Core::C2DSize CDrawSurface::GetTextExtent(char const* text)
{
  HDC dc = GetDC();
  if (text == nullptr || dc == nullptr)
    return Core::C2DSize(0, 0);
  return RotatedTextExtent(RawTextExtent(dc, text), SelectedFontAngle(dc));
}

Core::C2DSize CDrawSurface::GetTextExtentEx(char const* text, CTextOptions const& options, int maxWidth)
{
  HDC dc = GetDC();
  if (text == nullptr || dc == nullptr)
    return Core::C2DSize(0, 0);
  // Single-line and rotated text is not wrapped, so maxWidth has no effect on it.
  if ((options.flags & CTextOptions::kSingleLine) || SelectedFontAngle(dc) != 0.0f)
    return GetTextExtent(text);
  // DT_CALCRECT measures without drawing. It starts from the width maxWidth and sets the bottom
  // from the lines: with word wrap, three lines of 16 pixels give bottom 48. As the rectangle
  // starts at (0, 0), right and bottom are the size.
  RECT r{0, 0, maxWidth, 0};
  ::DrawTextA(dc, text, static_cast<int>(std::strlen(text)), &r, DT_CALCRECT | options.ToDrawTextFlags());
  return Core::C2DSize(r.right, r.bottom);
}

}  // namespace Graphics
}  // namespace Orchid
