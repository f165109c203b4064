// The draw surface over a GDI device context; the offscreen, bitmap and rasteriser surfaces
// reuse its operations.
#pragma once

#include "Orchid/Graphics/IDrawSurface.h"
#include "Orchid/Graphics/Pen.h"

#include <memory>

namespace Orchid {
namespace Graphics {

class CDrawSurface : public virtual IAdaptedDrawSurface
{
public:
  // Takes ownership of dc (may be null): a window's context is released, any other deleted.
  explicit CDrawSurface(HDC dc);
  ~CDrawSurface() override;
  CDrawSurface(CDrawSurface const&) = delete;
  CDrawSurface& operator=(CDrawSurface const&) = delete;

  HDC GetDC() override;
  void SetTextColor(CRGBColor const& color) override;
  void SetPenStyle(int style) override;
  void DrawLineAA(C2DFloatPoint const& a, C2DFloatPoint const& b) override;
  void DrawLine(Core::C2DPoint const& a, Core::C2DPoint const& b) override;
  void DrawPolylineAA(C2DFloatPoint const* points, int count) override;
  void DrawPolyline(Core::C2DPoint const* points, int count) override;
  void DrawPointAA(C2DFloatPoint const& p) override;
  void DrawPoint(Core::C2DPoint const& p) override;
  void DrawPointsAA(C2DFloatPoint const* points, int count) override;
  void DrawPoints(Core::C2DPoint const* points, int count) override;
  void DrawRectangle(Core::C2DRectangle const& rect) override;
  void SetFillColor(CRGBColor const& color) override;
  void FillRect(Core::C2DRectangle const& rect) override;
  void DrawBitmap(IImage const& image, Core::C2DPoint const& source, Core::C2DPoint const& destination,
                  Core::C2DSize const& size) override;
  void AlphaBlendBitmap(IImage const& image, Core::C2DPoint const& source, Core::C2DPoint const& destination,
                        Core::C2DSize const& size, unsigned char alpha) override;
  void StretchBitmapOpaque(IImage const& image, Core::C2DRectangle const& source,
                           Core::C2DRectangle const& destination) override;
  void BlitBitmap(IBitmap const& bitmap, Core::C2DPoint const& source, Core::C2DPoint const& destination,
                  Core::C2DSize const& size) override;
  void AlphaBlendBitmapAt(IBitmap const& bitmap, Core::C2DPoint const& source, Core::C2DPoint const& destination,
                          Core::C2DSize const& size, unsigned char alpha) override;
  void StretchBitmap(IBitmap const& bitmap, Core::C2DRectangle const& source,
                     Core::C2DRectangle const& destination) override;
  void DrawBitmapPart(IImage const& image, Core::C2DPoint const& destination) override;
  void AlphaBlendBitmapPart(IImage const& image, Core::C2DPoint const& destination, unsigned char alpha) override;
  void StretchBitmapPart(IImage const& image, Core::C2DRectangle const& destination) override;
  void BlitSurface(IDrawSurface& surface, Core::C2DPoint const& source, Core::C2DPoint const& destination,
                   Core::C2DSize const& size) override;
  void DrawTextAt(char const* text, Core::C2DPoint const& point) override;
  void DrawTextInRect(char const* text, Core::C2DRectangle const& rect, CTextOptions const& options) override;
  void SelectFont(IFont const& font) override;
  void SetTransparentText(bool transparent) override;
  Core::C2DSize GetTextExtent(char const* text) override;
  Core::C2DSize GetTextExtentEx(char const* text, CTextOptions const& options, int maxWidth) override;
  void OffsetOrigin(Core::C2DVector const& delta) override;
  Core::C2DPoint GetOrigin() override;
  Core::C2DRectangle GetClipRect() override;
  void IntersectClip(Core::C2DRectangle const& rect) override;
  void SaveState() override;
  void RestoreState() override;
  IBitmap const* GetTargetBitmap() const override;
  IBitmap* GetTargetBitmap() override;
  HDC DetachDC() override;

  // The object that was selected in a memory device context before the surface's bitmap;
  // it is selected back before the device context goes.
  void SetPreviousObject(HGDIOBJ previous) { m_previousObject = previous; }

protected:
  // Releases the current device context (and the pen and brush made for it) and takes dc.
  void InstallDC(HDC dc);
  void SelectPreviousObject();
  bool HasPen() const { return m_pen != nullptr; }

private:
  CPen* Pen();
  void ReleaseGdiObjects();
  void Blit(HBITMAP handle, Core::C2DPoint const& source, Core::C2DPoint const& destination, Core::C2DSize const& size);
  void Blend(HBITMAP handle, Core::C2DPoint const& source, Core::C2DPoint const& destination, Core::C2DSize const& size,
             unsigned char alpha);
  void Stretch(HBITMAP handle, Core::C2DRectangle const& source, Core::C2DRectangle const& destination);
  // Area-averaged scaling of a 32-bit source onto the 32-bit target, replacing colour and alpha
  // within the clip in one pass; false for a source of another depth.
  bool StretchReplacing(HBITMAP handle, Core::C2DRectangle const& source, Core::C2DRectangle const& destination);

  HDC m_dc;
  HWND m_window;
  HBRUSH m_fillBrush;
  COLORREF m_fillColor;  // the colour of m_fillBrush
  int m_saveLevel;
  std::unique_ptr<CPen> m_pen;
  HGDIOBJ m_previousObject;
};

}  // namespace Graphics
}  // namespace Orchid
