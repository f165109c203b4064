// The one drawing interface of the GUI: lines, points, fills, bitmaps, text, origin, clipping
// and a save/restore bracket over a device context.
#pragma once

#include "Orchid/CoreUtilities/2DRectangle.h"
#include "Orchid/Graphics/2DFloatPoint.h"
#include "Orchid/Graphics/RGBColor.h"
#include "Orchid/Graphics/TextOptions.h"
#include "win32/Gdi.h"

namespace Orchid {
namespace Graphics {

class IBitmap;
class IFont;
class IImage;

// Colours, pen style, font, origin and clip are state of the surface. Most drawing calls have no
// parameter for them, so they depend on what was set before, and the order of calls matters.
class IDrawSurface
{
public:
  // The surface goes on using the context after this call; IAdaptedDrawSurface::DetachDC is the
  // one that hands it over.
  virtual HDC GetDC() = 0;
  // Pen colour and text colour.
  virtual void SetTextColor(CRGBColor const& color) = 0;
  // 0 solid, 1 dash, 2 dot, 3 dash-dot, 4 dash-dot-dot.
  virtual void SetPenStyle(int style) = 0;
  // The AA variants take floating-point coordinates, the plain ones Core::C2DPoint.
  virtual void DrawLineAA(C2DFloatPoint const& a, C2DFloatPoint const& b) = 0;
  virtual void DrawLine(Core::C2DPoint const& a, Core::C2DPoint const& b) = 0;
  // points must hold at least count elements, as nothing else tells the length.
  virtual void DrawPolylineAA(C2DFloatPoint const* points, int count) = 0;
  virtual void DrawPolyline(Core::C2DPoint const* points, int count) = 0;
  virtual void DrawPointAA(C2DFloatPoint const& p) = 0;
  virtual void DrawPoint(Core::C2DPoint const& p) = 0;
  virtual void DrawPointsAA(C2DFloatPoint const* points, int count) = 0;
  virtual void DrawPoints(Core::C2DPoint const* points, int count) = 0;
  // Outline only.
  virtual void DrawRectangle(Core::C2DRectangle const& rect) = 0;
  // Fill brush and background colour.
  virtual void SetFillColor(CRGBColor const& color) = 0;
  // There is no colour parameter: the brush comes from SetFillColor.
  virtual void FillRect(Core::C2DRectangle const& rect) = 0;
  // source is a position in the image and destination one on the surface. The single size serves
  // both sides, so nothing is scaled: source (10, 0) with a size of 16 by 16 takes columns 10 to
  // 25.
  virtual void DrawBitmap(IImage const& image, Core::C2DPoint const& source, Core::C2DPoint const& destination,
                          Core::C2DSize const& size) = 0;
  // alpha is one value for the whole picture, in addition to the premultiplied alpha that 32-bit
  // images carry per pixel.
  virtual void AlphaBlendBitmap(IImage const& image, Core::C2DPoint const& source, Core::C2DPoint const& destination,
                                Core::C2DSize const& size, unsigned char alpha) = 0;
  // Takes a rectangle on each side instead of one common size, so the picture can be enlarged or
  // shrunk.
  virtual void StretchBitmapOpaque(IImage const& image, Core::C2DRectangle const& source,
                                   Core::C2DRectangle const& destination) = 0;
  virtual void BlitBitmap(IBitmap const& bitmap, Core::C2DPoint const& source, Core::C2DPoint const& destination,
                          Core::C2DSize const& size) = 0;
  virtual void AlphaBlendBitmapAt(IBitmap const& bitmap, Core::C2DPoint const& source,
                                  Core::C2DPoint const& destination, Core::C2DSize const& size,
                                  unsigned char alpha) = 0;
  virtual void StretchBitmap(IBitmap const& bitmap, Core::C2DRectangle const& source,
                             Core::C2DRectangle const& destination) = 0;
  // The Part calls take no source position or size; the caller gives only the place on the
  // surface.
  virtual void DrawBitmapPart(IImage const& image, Core::C2DPoint const& destination) = 0;
  virtual void AlphaBlendBitmapPart(IImage const& image, Core::C2DPoint const& destination, unsigned char alpha) = 0;
  virtual void StretchBitmapPart(IImage const& image, Core::C2DRectangle const& destination) = 0;
  virtual void BlitSurface(IDrawSurface& surface, Core::C2DPoint const& source, Core::C2DPoint const& destination,
                           Core::C2DSize const& size) = 0;
  // No length is passed, so text must end with a null character.
  virtual void DrawTextAt(char const* text, Core::C2DPoint const& point) = 0;
  virtual void DrawTextInRect(char const* text, Core::C2DRectangle const& rect, CTextOptions const& options) = 0;
  virtual void SelectFont(IFont const& font) = 0;
  virtual void SetTransparentText(bool transparent) = 0;
  virtual Core::C2DSize GetTextExtent(char const* text) = 0;
  virtual Core::C2DSize GetTextExtentEx(char const* text, CTextOptions const& options, int maxWidth) = 0;
  // delta is relative to the current origin, so moves add up: (5, 0) and then (3, 0) shift it by
  // 8.
  virtual void OffsetOrigin(Core::C2DVector const& delta) = 0;
  virtual Core::C2DPoint GetOrigin() = 0;
  virtual Core::C2DRectangle GetClipRect() = 0;
  // This interface has no call that widens the clip, so a caller that needs the old one back calls
  // SaveState before this and RestoreState afterwards.
  virtual void IntersectClip(Core::C2DRectangle const& rect) = 0;
  virtual void SaveState() = 0;
  virtual void RestoreState() = 0;
  // The bitmap the surface draws into, or null.
  virtual IBitmap const* GetTargetBitmap() const = 0;
  virtual IBitmap* GetTargetBitmap() = 0;
  virtual ~IDrawSurface() = default;
};

class IAdaptedDrawSurface : public virtual IDrawSurface
{
public:
  // Hands the device context to the caller (neither released nor deleted) and frees the
  // surface's own GDI objects.
  virtual HDC DetachDC() = 0;
};

}  // namespace Graphics
}  // namespace Orchid
