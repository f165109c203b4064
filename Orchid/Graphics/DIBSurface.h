// The software rasteriser: a bitmap surface over a DIB section whose lines and points, plain
// and anti-aliased, are written straight into the pixel memory (lines with the pattern of a dash
// or dot pen, continued along a polyline). Everything else goes to GDI.
#pragma once

#include "Orchid/Graphics/AntiAliasedDrawing.h"
#include "Orchid/Graphics/BitmapSurface.h"
#include "Orchid/Graphics/DashPattern.h"
#include "Orchid/Graphics/DIBIterators.h"
#include "Orchid/Graphics/LineClipping.h"

#include <algorithm>
#include <climits>
#include <cstdlib>

namespace Orchid {
namespace Graphics {

template <class Iterator>
class TDIBSurface : public CBitmapSurface
{
public:
  // The DIB section is selected in dc; the surface owns dc, not the pixel memory.
  TDIBSurface(HBITMAP bitmap, HDC dc)
      : CBitmapSurface(bitmap, dc), m_bits(nullptr), m_width(0), m_height(0), m_pitch(0), m_clip()
  {
    BITMAP info{};
    if (::GetObjectA(bitmap, sizeof info, &info) == sizeof info && info.bmBitsPixel == Iterator::kBitsPerPixel) {
      m_bits = info.bmBits;
      m_width = info.bmWidth;
      m_height = info.bmHeight;
      m_pitch = Iterator::Pitch(m_width);
    }
  }

  void SetTextColor(CRGBColor const& color) override
  {
    CBitmapSurface::SetTextColor(color);
    m_color = color;
  }

  void DrawLineAA(C2DFloatPoint const& a, C2DFloatPoint const& b) override
  {
    if (!Refresh())
      return;
    CPlotter plotter(*this);
    DrawAntiAliasedLine(plotter, Shift(a), Shift(b), m_bounds, CDashPattern(m_penStyle), 0.0);
  }

  void SetPenStyle(int style) override
  {
    CBitmapSurface::SetPenStyle(style);
    m_penStyle = style >= PS_DASH && style <= PS_DASHDOTDOT ? style : 0;
  }
  void DrawLine(Core::C2DPoint const& a, Core::C2DPoint const& b) override
  {
    if (!Refresh())
      return;
    DrawClippedLine(a, b, 0);
  }

  void DrawPolylineAA(C2DFloatPoint const* points, int count) override
  {
    if (points == nullptr || count < 2 || !Refresh())
      return;
    CPlotter plotter(*this);
    const CDashPattern pattern(m_penStyle);
    if (pattern.IsSolid()) {
      for (int i = 1; i < count; ++i)
        DrawAntiAliasedLine(plotter, Shift(points[i - 1]), Shift(points[i]), m_bounds);
      return;
    }
    double phase = 0.0;
    for (int i = 1; i < count; ++i)
      phase += DrawAntiAliasedLine(plotter, Shift(points[i - 1]), Shift(points[i]), m_bounds, pattern, phase);
  }

  void DrawPolyline(Core::C2DPoint const* points, int count) override
  {
    if (points == nullptr || count < 2 || !Refresh())
      return;
    long long phase = 0;
    for (int i = 1; i < count; ++i)
      phase += DrawClippedLine(points[i - 1], points[i], phase);
  }

  void DrawPointAA(C2DFloatPoint const& p) override
  {
    if (!Refresh())
      return;
    CPlotter plotter(*this);
    DrawAntiAliasedPoint(plotter, Shift(p), m_bounds);
  }

  void DrawPoint(Core::C2DPoint const& p) override
  {
    if (!Refresh())
      return;
    PlotPoint(p);
  }

  void DrawPointsAA(C2DFloatPoint const* points, int count) override
  {
    if (points == nullptr || count < 1 || !Refresh())
      return;
    CPlotter plotter(*this);
    for (int i = 0; i < count; ++i)
      DrawAntiAliasedPoint(plotter, Shift(points[i]), m_bounds);
  }

  void DrawPoints(Core::C2DPoint const* points, int count) override
  {
    if (points == nullptr || count < 1 || !Refresh())
      return;
    for (int i = 0; i < count; ++i)
      PlotPoint(points[i]);
  }

  void RestoreState() override
  {
    CBitmapSurface::RestoreState();
    m_color = CRGBColor();
    m_penStyle = 0;
    LOGPEN log{};
    HGDIOBJ pen = ::GetCurrentObject(GetDC(), OBJ_PEN);
    if (HasPen() && pen != nullptr && ::GetObjectA(pen, sizeof log, &log) == sizeof log) {
      m_color = CRGBColor::FromColorRef(log.lopnColor);
      m_penStyle = log.lopnStyle >= PS_DASH && log.lopnStyle <= PS_DASHDOTDOT ? static_cast<int>(log.lopnStyle) : 0;
    }
  }

  HDC DetachDC() override
  {
    m_bits = nullptr;
    return CBitmapSurface::DetachDC();
  }

private:
  class CPlotter
  {
  public:
    explicit CPlotter(TDIBSurface& surface)
        : m_surface(surface), m_color(surface.m_color), m_packed(Iterator::Pack(surface.m_color))
    {
    }
    void Blend(int x, int y, int w) { Iterator::Blend(m_surface.Address(x, y), m_color, w); }
    void Write(int x, int y) { Iterator::Write(m_surface.Address(x, y), m_packed); }

  private:
    TDIBSurface& m_surface;
    CRGBColor m_color;
    typename Iterator::Packed m_packed;
  };

  // Device (x, y) with y downwards; the DIB is bottom-up.
  std::uint8_t* Address(int x, int y) { return Iterator::Address(m_bits, m_pitch, x, m_height - y - 1); }

  // Origin and clip box of the device context, the clip cut to the bitmap; false when there
  // is nothing to draw into.
  bool Refresh()
  {
    if (m_bits == nullptr)
      return false;
    m_origin = GetOrigin();
    const Core::C2DRectangle logical = GetClipRect();
    m_clip = Core::C2DRectangle::Intersect(
        Core::C2DRectangle(logical.left + m_origin.x, logical.top + m_origin.y, logical.width, logical.height),
        Core::C2DRectangle(0, 0, m_width, m_height));
    m_bounds = SClipBoundsF{static_cast<float>(m_clip.left), static_cast<float>(m_clip.left + m_clip.width - 1),
                            static_cast<float>(m_clip.top), static_cast<float>(m_clip.top + m_clip.height - 1)};
    return !m_clip.IsEmpty();
  }

  C2DFloatPoint Shift(C2DFloatPoint const& p) const
  {
    return C2DFloatPoint(p.x + static_cast<float>(m_origin.x), p.y + static_cast<float>(m_origin.y));
  }

  // A logical coordinate plus the origin, saturated to the int range.
  static int Device(int logical, int origin)
  {
    const long long value = static_cast<long long>(logical) + origin;
    return static_cast<int>(value < INT_MIN ? INT_MIN : (value > INT_MAX ? INT_MAX : value));
  }

  void PlotPoint(Core::C2DPoint const& p)
  {
    const Core::C2DPoint d(Device(p.x, m_origin.x), Device(p.y, m_origin.y));
    if (m_clip.Contains(d))
      Iterator::Write(Address(d.x, d.y), Iterator::Pack(m_color));
  }

  // Bresenham with both end points, after clipping to the inclusive clip bounds.
  // Bresenham with both end points; with a patterned pen the pattern starts phase pixels in at
  // a. The line's length along its major axis (what a polyline's pattern moves on by).
  long long DrawClippedLine(Core::C2DPoint const& a, Core::C2DPoint const& b, long long phase)
  {
    int xa = Device(a.x, m_origin.x), ya = Device(a.y, m_origin.y), xb = Device(b.x, m_origin.x),
        yb = Device(b.y, m_origin.y);
    const bool steepLine = std::llabs(static_cast<long long>(yb) - ya) > std::llabs(static_cast<long long>(xb) - xa);
    const long long start = steepLine ? ya : xa;
    const long long length = std::llabs((steepLine ? static_cast<long long>(yb) : xb) - start);
    if (!ClipLineToRect(xa, ya, xb, yb, m_clip.left, m_clip.left + m_clip.width - 1, m_clip.top,
                        m_clip.top + m_clip.height - 1))
      return length;
    const bool steep = std::abs(yb - ya) > std::abs(xb - xa);
    int ua = steep ? ya : xa, va = steep ? xa : ya, ub = steep ? yb : xb, vb = steep ? xb : yb;
    if (ua > ub) {
      std::swap(ua, ub);
      std::swap(va, vb);
    }
    const int du = ub - ua, dv = std::abs(vb - va);
    const int vstep = va < vb ? 1 : -1;
    const typename Iterator::Packed packed = Iterator::Pack(m_color);
    const CDashPattern pattern(m_penStyle);
    const bool patterned = !pattern.IsSolid() && steep == steepLine;
    if (dv == 0 && !patterned) {
      // A solid row or column: one step through the memory per pixel.
      std::uint8_t* pixel = steep ? Address(va, ua) : Address(ua, va);
      const std::ptrdiff_t stride =
          ua < ub ? (steep ? Address(va, ua + 1) : Address(ua + 1, va)) - pixel : static_cast<std::ptrdiff_t>(0);
      for (int u = ua; u <= ub; ++u, pixel += stride)
        Iterator::Write(pixel, packed);
      return length;
    }
    int err = du / 2;
    int v = va;
    for (int u = ua; u <= ub; ++u) {
      if (!patterned || pattern.IsDrawnAt(phase + std::llabs(u - start)))
        Iterator::Write(steep ? Address(v, u) : Address(u, v), packed);
      err -= dv;
      if (err < 0) {
        v += vstep;
        err += du;
      }
    }
    return length;
  }

  void* m_bits;
  int m_width;
  int m_height;
  int m_pitch;
  CRGBColor m_color;
  // The pattern of plain lines: 0 solid, else the dash or dot style of the pen.
  int m_penStyle = 0;
  Core::C2DPoint m_origin;
  Core::C2DRectangle m_clip;
  SClipBoundsF m_bounds{0.0f, 0.0f, 0.0f, 0.0f};
};

}  // namespace Graphics
}  // namespace Orchid
