/*
 * Draws on a GDI device context that the surface owns: lines and points go through a pen made on
 * first use, fills through a cached brush, images through bitmap transfers. The calls that take an
 * image or bitmap end in Blit, Blend or Stretch, which select the source into a temporary context
 * for one operation. Stretch also looks at the target bitmap, which this class reports as null,
 * since a 32-bit target needs its alpha replaced along with its colour. Pen and brush go whenever
 * the context is replaced or detached.
 */
#include "Orchid/Graphics/DrawSurface.h"

#include "Orchid/Graphics/BitmapFunctions.h"
#include "Orchid/Graphics/IBitmap.h"
#include "Orchid/Graphics/IImage.h"

#include <cstring>

namespace Orchid {
namespace Graphics {
namespace {

// GDI leaves out the right and bottom edges of a RECT, so left 10 and width 5 give right 15, and a
// fill covers columns 10 to 14.
RECT ToRect(Core::C2DRectangle const& r) { return RECT{r.left, r.top, r.left + r.width, r.top + r.height}; }

// A memory device context with a bitmap selected for the span of one operation.
class CSelectedBitmap
{
public:
  // GDI refuses to select a bitmap that is already selected in another device context; m_previous
  // then stays null.
  CSelectedBitmap(HDC reference, HBITMAP bitmap) : m_dc(::CreateCompatibleDC(reference)), m_previous(nullptr)
  {
    if (m_dc != nullptr)
      m_previous = ::SelectObject(m_dc, bitmap);
  }
  ~CSelectedBitmap()
  {
    if (m_dc == nullptr)
      return;
    // The bitmap is taken out before the context is deleted, so that its owner can select it
    // elsewhere or delete it.
    if (m_previous != nullptr)
      ::SelectObject(m_dc, m_previous);
    ::DeleteDC(m_dc);
  }
  CSelectedBitmap(CSelectedBitmap const&) = delete;
  CSelectedBitmap& operator=(CSelectedBitmap const&) = delete;

  // Null both when the context could not be made and when the selection failed, so callers need a
  // single test.
  HDC dc() const { return m_previous != nullptr ? m_dc : nullptr; }

private:
  HDC m_dc;
  HGDIOBJ m_previous;
};

}  // namespace

// WindowFromDC finds no window for a memory context, and that null later selects DeleteDC over
// ReleaseDC.
CDrawSurface::CDrawSurface(HDC dc)
    : m_dc(dc), m_window(::WindowFromDC(dc)), m_fillBrush(nullptr), m_fillColor(0), m_saveLevel(0),
      m_previousObject(nullptr)
{
}

CDrawSurface::~CDrawSurface() { InstallDC(nullptr); }

void CDrawSurface::ReleaseGdiObjects()
{
  if (m_fillBrush != nullptr) {
    ::DeleteObject(m_fillBrush);
    m_fillBrush = nullptr;
  }
  m_pen.reset();
}

void CDrawSurface::InstallDC(HDC dc)
{
  // The pen was made for the old context, so it goes while that context still exists.
  ReleaseGdiObjects();
  if (m_dc != nullptr) {
    if (m_window != nullptr)
      ::ReleaseDC(m_window, m_dc);
    else
      ::DeleteDC(m_dc);
  }
  m_dc = dc;
  m_window = ::WindowFromDC(dc);
  m_saveLevel = 0;
}

// Frees the surface's bitmap from the context so that it can be deleted. It needs the old m_dc, so
// it has to run before InstallDC or DetachDC.
void CDrawSurface::SelectPreviousObject()
{
  if (m_dc != nullptr && m_previousObject != nullptr)
    ::SelectObject(m_dc, m_previousObject);
  m_previousObject = nullptr;
}

// Hands the context to the caller, who then has to free it. With m_dc null, the pen, fill and blit
// methods do nothing.
HDC CDrawSurface::DetachDC()
{
  HDC dc = m_dc;
  m_dc = nullptr;
  ReleaseGdiObjects();
  m_window = nullptr;
  return dc;
}

// Makes the pen on first use and keeps it until the context changes. Null means no context, which
// turns the line and point methods into no-ops.
CPen* CDrawSurface::Pen()
{
  if (m_dc == nullptr)
    return nullptr;
  if (!m_pen)
    m_pen.reset(new CPen(m_dc));
  return m_pen.get();
}

HDC CDrawSurface::GetDC() { return m_dc; }

// One colour serves both text and pen, so lines drawn after this call use it too.
void CDrawSurface::SetTextColor(CRGBColor const& color)
{
  if (CPen* pen = Pen()) {
    pen->SetColor(color);
    ::SetTextColor(m_dc, color.ToColorRef());
  }
}

void CDrawSurface::SetPenStyle(int style)
{
  if (CPen* pen = Pen())
    pen->SetStyle(style);
}

void CDrawSurface::DrawLineAA(C2DFloatPoint const& a, C2DFloatPoint const& b)
{
  if (CPen* pen = Pen())
    pen->DrawLineAA(a, b);
}

void CDrawSurface::DrawLine(Core::C2DPoint const& a, Core::C2DPoint const& b)
{
  if (CPen* pen = Pen())
    pen->DrawLine(a, b);
}

void CDrawSurface::DrawPolylineAA(C2DFloatPoint const* points, int count)
{
  if (CPen* pen = Pen())
    pen->DrawPolylineAA(points, count);
}

void CDrawSurface::DrawPolyline(Core::C2DPoint const* points, int count)
{
  if (CPen* pen = Pen())
    pen->DrawPolyline(points, count);
}

void CDrawSurface::DrawPointAA(C2DFloatPoint const& p)
{
  if (CPen* pen = Pen())
    pen->DrawPointAA(p);
}

void CDrawSurface::DrawPoint(Core::C2DPoint const& p)
{
  if (CPen* pen = Pen())
    pen->DrawPoint(p);
}

void CDrawSurface::DrawPointsAA(C2DFloatPoint const* points, int count)
{
  if (CPen* pen = Pen())
    pen->DrawPointsAA(points, count);
}

void CDrawSurface::DrawPoints(Core::C2DPoint const* points, int count)
{
  if (CPen* pen = Pen())
    pen->DrawPoints(points, count);
}

void CDrawSurface::DrawRectangle(Core::C2DRectangle const& rect)
{
  if (CPen* pen = Pen())
    pen->DrawRectangle(rect);
}

void CDrawSurface::SetFillColor(CRGBColor const& color)
{
  const COLORREF value = color.ToColorRef();
  // A null brush, as after InstallDC or a failed creation, forces a new one even for the same
  // colour. The background colour is set on each call, because RestoreState may have brought back
  // an older one.
  if (m_fillBrush == nullptr || value != m_fillColor) {
    if (m_fillBrush != nullptr)
      ::DeleteObject(m_fillBrush);
    const LOGBRUSH log{BS_SOLID, value, 0};
    m_fillBrush = ::CreateBrushIndirect(&log);
    m_fillColor = value;
  }
  ::SetBkColor(m_dc, value);
}

void CDrawSurface::FillRect(Core::C2DRectangle const& rect)
{
  if (m_dc == nullptr || m_fillBrush == nullptr)
    return;
  const RECT r = ToRect(rect);
  ::FillRect(m_dc, &r, m_fillBrush);
}

void CDrawSurface::Blit(HBITMAP handle, Core::C2DPoint const& source, Core::C2DPoint const& destination,
                        Core::C2DSize const& size)
{
  if (m_dc == nullptr || handle == nullptr)
    return;
  CSelectedBitmap from(m_dc, handle);
  if (from.dc() != nullptr)
    ::BitBlt(m_dc, destination.x, destination.y, size.width, size.height, from.dc(), source.x, source.y, SRCCOPY);
}

// Blends at the original size, with alpha applied to the whole source: for a 24-bit source and
// alpha 128, a value of 200 over 100 becomes about (200 * 128 + 100 * 127) / 255 = 150. A 32-bit
// source is weighted by its own alpha as well.
void CDrawSurface::Blend(HBITMAP handle, Core::C2DPoint const& source, Core::C2DPoint const& destination,
                         Core::C2DSize const& size, unsigned char alpha)
{
  if (m_dc == nullptr || handle == nullptr)
    return;
  CSelectedBitmap from(m_dc, handle);
  if (from.dc() == nullptr)
    return;
  // 32-bit sources always carry premultiplied alpha.
  const BLENDFUNCTION blend{AC_SRC_OVER, 0, alpha, static_cast<BYTE>(GetBitmapDepth(handle) == 32 ? AC_SRC_ALPHA : 0)};
  ::AlphaBlend(m_dc, destination.x, destination.y, size.width, size.height, from.dc(), source.x, source.y, size.width,
               size.height, blend);
}

bool CDrawSurface::StretchReplacing(HBITMAP handle, Core::C2DRectangle const& source,
                                    Core::C2DRectangle const& destination)
{
  if (GetBitmapDepth(handle) != 32)
    return false;
  CSelectedBitmap from(m_dc, handle);
  if (from.dc() == nullptr)
    return false;
  // HALFTONE averages the source pixels that fall on one target pixel. The mode belongs to the
  // context, so the earlier one is put back.
  const int previousMode = ::SetStretchBltMode(m_dc, HALFTONE);
  const bool done = ::StretchBlt(m_dc, destination.left, destination.top, destination.width, destination.height,
                                 from.dc(), source.left, source.top, source.width, source.height, SRCCOPY) != FALSE;
  ::SetStretchBltMode(m_dc, previousMode);
  return done;
}

void CDrawSurface::Stretch(HBITMAP handle, Core::C2DRectangle const& source, Core::C2DRectangle const& destination)
{
  if (m_dc == nullptr || handle == nullptr)
    return;
  IBitmap* target = GetTargetBitmap();
  // Without a 32-bit target there is no alpha to keep valid, so one plain scaled copy is enough.
  if (target == nullptr || target->GetBitsPerPixel() != 32) {
    CSelectedBitmap from(m_dc, handle);
    if (from.dc() == nullptr)
      return;
    const int previousMode = ::SetStretchBltMode(m_dc, HALFTONE);
    ::StretchBlt(m_dc, destination.left, destination.top, destination.width, destination.height, from.dc(), source.left,
                 source.top, source.width, source.height, SRCCOPY);
    ::SetStretchBltMode(m_dc, previousMode);
    return;
  }
  if (StretchReplacing(handle, source, destination))
    return;

  // A source without alpha replaces the area opaquely: clear the area's colour and alpha with
  // one black 24-bit pixel, then blend the source over it.
  HBITMAP black = CreateDIB(Core::C2DSize(1, 1), 24);
  if (black == nullptr)
    return;
  if (void* bits = GetBitmapBits(black))
    std::memset(bits, 0, 3);
  {
    // The inner block ends the selection before DeleteObject, which cannot delete a bitmap that is
    // still selected in a context.
    CSelectedBitmap pixel(m_dc, black);
    if (pixel.dc() != nullptr) {
      const int previousMode = ::SetStretchBltMode(m_dc, COLORONCOLOR);
      ::StretchBlt(m_dc, destination.left, destination.top, destination.width, destination.height, pixel.dc(), 0, 0, 1,
                   1, SRCCOPY);
      ::SetStretchBltMode(m_dc, previousMode);
    }
  }
  ::DeleteObject(black);
  CSelectedBitmap from(m_dc, handle);
  if (from.dc() == nullptr)
    return;
  const int previousMode = ::SetStretchBltMode(m_dc, HALFTONE);
  const BLENDFUNCTION blend{AC_SRC_OVER, 0, 255, AC_SRC_ALPHA};
  ::AlphaBlend(m_dc, destination.left, destination.top, destination.width, destination.height, from.dc(), source.left,
               source.top, source.width, source.height, blend);
  ::SetStretchBltMode(m_dc, previousMode);
}

void CDrawSurface::DrawBitmap(IImage const& image, Core::C2DPoint const& source, Core::C2DPoint const& destination,
                              Core::C2DSize const& size)
{
  Blit(image.GetHandle(), source, destination, size);
}

void CDrawSurface::AlphaBlendBitmap(IImage const& image, Core::C2DPoint const& source,
                                    Core::C2DPoint const& destination, Core::C2DSize const& size, unsigned char alpha)
{
  Blend(image.GetHandle(), source, destination, size, alpha);
}

void CDrawSurface::StretchBitmapOpaque(IImage const& image, Core::C2DRectangle const& source,
                                       Core::C2DRectangle const& destination)
{
  Stretch(image.GetHandle(), source, destination);
}

void CDrawSurface::BlitBitmap(IBitmap const& bitmap, Core::C2DPoint const& source, Core::C2DPoint const& destination,
                              Core::C2DSize const& size)
{
  Blit(bitmap.GetHandle(), source, destination, size);
}

void CDrawSurface::AlphaBlendBitmapAt(IBitmap const& bitmap, Core::C2DPoint const& source,
                                      Core::C2DPoint const& destination, Core::C2DSize const& size, unsigned char alpha)
{
  Blend(bitmap.GetHandle(), source, destination, size, alpha);
}

void CDrawSurface::StretchBitmap(IBitmap const& bitmap, Core::C2DRectangle const& source,
                                 Core::C2DRectangle const& destination)
{
  Stretch(bitmap.GetHandle(), source, destination);
}

// Draws the whole image: the source starts at its top-left corner and takes its full size.
void CDrawSurface::DrawBitmapPart(IImage const& image, Core::C2DPoint const& destination)
{
  Blit(image.GetHandle(), Core::C2DPoint(0, 0), destination, image.GetSize());
}

void CDrawSurface::AlphaBlendBitmapPart(IImage const& image, Core::C2DPoint const& destination, unsigned char alpha)
{
  Blend(image.GetHandle(), Core::C2DPoint(0, 0), destination, image.GetSize(), alpha);
}

void CDrawSurface::StretchBitmapPart(IImage const& image, Core::C2DRectangle const& destination)
{
  Stretch(image.GetHandle(), Core::C2DRectangle(Core::C2DPoint(0, 0), image.GetSize()), destination);
}

// The other surface's context is read directly, without CSelectedBitmap, so source is in that
// context's logical coordinates and follows its origin.
void CDrawSurface::BlitSurface(IDrawSurface& surface, Core::C2DPoint const& source, Core::C2DPoint const& destination,
                               Core::C2DSize const& size)
{
  if (m_dc == nullptr)
    return;
  ::BitBlt(m_dc, destination.x, destination.y, size.width, size.height, surface.GetDC(), source.x, source.y, SRCCOPY);
}

void CDrawSurface::SetTransparentText(bool transparent) { ::SetBkMode(m_dc, transparent ? TRANSPARENT : OPAQUE); }

// Offsets add up: (5, 0) and then (3, 2) move the origin by (8, 2) in all.
void CDrawSurface::OffsetOrigin(Core::C2DVector const& delta)
{
  ::OffsetViewportOrgEx(m_dc, delta.x, delta.y, nullptr);
}

Core::C2DPoint CDrawSurface::GetOrigin()
{
  POINT origin{0, 0};
  ::GetViewportOrgEx(m_dc, &origin);
  return Core::C2DPoint(origin.x, origin.y);
}

Core::C2DRectangle CDrawSurface::GetClipRect()
{
  RECT box{0, 0, 0, 0};
  ::GetClipBox(m_dc, &box);
  return Core::C2DRectangle(box.left, box.top, box.right - box.left, box.bottom - box.top);
}

void CDrawSurface::IntersectClip(Core::C2DRectangle const& rect)
{
  ::IntersectClipRect(m_dc, rect.left, rect.top, rect.left + rect.width, rect.top + rect.height);
}

void CDrawSurface::SaveState()
{
  if (m_pen)
    m_pen->PushPen();
  // SaveDC returns the depth of the saved state: on a fresh context two nested calls give 1, then
  // 2. Origin, clip, colours and the selected font are part of it.
  m_saveLevel = ::SaveDC(m_dc);
}

void CDrawSurface::RestoreState()
{
  ::RestoreDC(m_dc, m_saveLevel);
  if (m_pen)
    m_pen->PopPen();
  // The level now names the state below: after two saves the first restore uses 2 and leaves 1,
  // the second uses 1 and leaves 0.
  m_saveLevel = m_saveLevel > 0 ? m_saveLevel - 1 : 0;
}

// The cast leads to the virtual non-const version, so an override of that one answers here too.
IBitmap const* CDrawSurface::GetTargetBitmap() const { return const_cast<CDrawSurface*>(this)->GetTargetBitmap(); }

// Null makes Stretch and the text methods use plain GDI calls, without care for alpha.
IBitmap* CDrawSurface::GetTargetBitmap() { return nullptr; }

}  // namespace Graphics
}  // namespace Orchid
