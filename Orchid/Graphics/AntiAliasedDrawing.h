// The anti-aliased line (Wu) and point (bilinear splat) geometry shared by the pen, which
// draws through GetPixel and SetPixel, and the rasteriser, which writes DIB memory. A plotter
// supplies Blend(x, y, weight 1..255) and Write(x, y) (the exact colour, unblended). A dashed
// or dotted line scales each pixel's weight by the drawn part of its length along the line.
#pragma once

#include "Orchid/CoreUtilities/NumberConversion.h"
#include "Orchid/Graphics/2DFloatPoint.h"
#include "Orchid/Graphics/DashPattern.h"
#include "Orchid/Graphics/LineClipping.h"

#include <cmath>
#include <utility>

namespace Orchid {
namespace Graphics {

// Inclusive pixel bounds; nothing is ever plotted outside them.
struct SClipBoundsF
{
  float xmin;
  float xmax;
  float ymin;
  float ymax;
};

namespace AntiAliasing {

inline int Trunc(double value) { return CoreUtilities::TruncateToInt(value); }

// trunc(255 x coverage) as a byte.
inline int WeightOf(double coverage)
{
  const int w = Trunc(255.0 * coverage);
  return w < 0 ? 0 : (w > 255 ? 255 : w);
}

template <class Plotter>
class CLinePlot
{
public:
  CLinePlot(Plotter& plotter, SClipBoundsF const& bounds, bool steep)
      : m_plotter(plotter), m_bounds(bounds), m_steep(steep)
  {
  }

  // (u, v) along the major and minor axes.
  void Blend(int u, int v, int weight)
  {
    if (weight == 0)
      return;
    const int x = m_steep ? v : u, y = m_steep ? u : v;
    if (Inside(x, y))
      m_plotter.Blend(x, y, weight);
  }
  void Write(int u, int v)
  {
    const int x = m_steep ? v : u, y = m_steep ? u : v;
    if (Inside(x, y))
      m_plotter.Write(x, y);
  }
  // Near pixel v with 255 - b, far pixel v + 1 with b = trunc(255 x f), both scaled by the
  // drawn part along the line; the far pixel only when it lies inside the minor-axis bound.
  void Pair(int u, int v, float f, float vmax, float drawn)
  {
    const int b = WeightOf(f);
    if (b != 0 && static_cast<float>(v + 1) <= vmax)
      Blend(u, v + 1, Scaled(b, drawn));
    if (255 - b != 0)
      Blend(u, v, Scaled(255 - b, drawn));
  }
  // The exact colour where all of the pixel's length is drawn, else blended by the drawn part.
  void WriteDrawn(int u, int v, float drawn)
  {
    if (drawn >= 1.0f)
      Write(u, v);
    else
      Blend(u, v, WeightOf(drawn));
  }
  static int Scaled(int weight, float drawn) { return drawn >= 1.0f ? weight : Trunc(weight * drawn); }

private:
  bool Inside(int x, int y) const
  {
    return static_cast<float>(x) >= m_bounds.xmin && static_cast<float>(x) <= m_bounds.xmax &&
           static_cast<float>(y) >= m_bounds.ymin && static_cast<float>(y) <= m_bounds.ymax;
  }

  Plotter& m_plotter;
  SClipBoundsF m_bounds;
  bool m_steep;
};

inline float Frac(float value) { return value - std::trunc(value); }

}  // namespace AntiAliasing

// The drawn part of a stretch of a line along its major axis: all of it for a solid pen.
struct SSolidAlong
{
  float operator()(bool, double, double) const { return 1.0f; }
};

// The drawn part of a stretch of the line from a to b in a pen's pattern, which starts phase
// pixels of length in at a and runs by length along the line.
class CDashAlong
{
public:
  CDashAlong(CDashPattern const& pattern, double phase, C2DFloatPoint const& a, C2DFloatPoint const& b)
      : m_pattern(pattern), m_phase(phase), m_a(a)
  {
    const double dx = std::fabs(static_cast<double>(b.x) - a.x), dy = std::fabs(static_cast<double>(b.y) - a.y);
    const double length = std::sqrt(dx * dx + dy * dy);
    m_lengthPerX = dx > 0.0 ? length / dx : 1.0;
    m_lengthPerY = dy > 0.0 ? length / dy : 1.0;
  }
  // u0 to u1 along x, or along y when steep.
  float operator()(bool steep, double u0, double u1) const
  {
    const double start = steep ? m_a.y : m_a.x, perUnit = steep ? m_lengthPerY : m_lengthPerX;
    double s0 = std::fabs(u0 - start) * perUnit, s1 = std::fabs(u1 - start) * perUnit;
    if (s0 > s1)
      std::swap(s0, s1);
    return m_pattern.DrawnFraction(m_phase + s0, m_phase + s1);
  }

private:
  CDashPattern const& m_pattern;
  double m_phase;
  C2DFloatPoint m_a;
  double m_lengthPerX = 1.0;
  double m_lengthPerY = 1.0;
};

namespace AntiAliasing {

// Wu line from a to b, clipped to the bounds, each pixel's weight scaled by along(steep, u0, u1):
// the drawn part of the major-axis stretch u0 to u1 that the pixel covers. The span of a line that
// moves less than 1/255 of a pixel across is written in the exact colour (where wholly drawn)
// when it lies within 1/255 of a pixel row.
template <class Plotter, class Along>
void DrawLine(Plotter& plotter, C2DFloatPoint a, C2DFloatPoint b, SClipBoundsF const& bounds, Along const& along)
{
  float xa = a.x, ya = a.y, xb = b.x, yb = b.y;
  if (!ClipLineToRectF(xa, ya, xb, yb, bounds.xmin, bounds.xmax, bounds.ymin, bounds.ymax))
    return;
  const float dx = xb - xa, dy = yb - ya;
  const bool steep = std::fabs(dy) > std::fabs(dx);
  float ua = steep ? ya : xa, va = steep ? xa : ya;
  float ub = steep ? yb : xb, vb = steep ? xb : yb;
  const float vmax = steep ? bounds.xmax : bounds.ymax;
  const float du = ub - ua, dv = vb - va;
  if (ua > ub) {
    std::swap(ua, ub);
    std::swap(va, vb);
  }
  const double gradient = du == 0.0f ? 0.0 : static_cast<double>(dv / du);
  CLinePlot<Plotter> plot(plotter, bounds, steep);

  const int uend = Trunc(ua + 0.5f);
  const double vend = va + gradient * (uend - ua);
  const int vi = Trunc(vend);
  const float f = static_cast<float>(vend - vi);
  const float gap = 1.0f - Frac(ua + 0.5f);
  const float drawnStart = along(steep, ua, uend + 0.5);
  plot.Blend(uend, vi, WeightOf((1.0f - f) * gap * drawnStart));
  if (vmax >= static_cast<float>(vi + 1))
    plot.Blend(uend, vi + 1, WeightOf(f * gap * drawnStart));
  double intery = vend + gradient;

  const int uend2 = Trunc(ub + 0.5f);
  const double vend2 = vb + gradient * (uend2 - ub);
  const int vi2 = Trunc(vend2);
  const float f2 = static_cast<float>(vend2 - vi2);
  const float gap2 = Frac(ub + 0.5f);
  const float drawnEnd = along(steep, uend2 - 0.5, ub);
  plot.Blend(uend2, vi2, WeightOf((1.0f - f2) * gap2 * drawnEnd));
  if (vmax >= static_cast<float>(vi2 + 1))
    plot.Blend(uend2, vi2 + 1, WeightOf(f2 * gap2 * drawnEnd));

  if (std::fabs(dv) < 0.003921569f) {
    const int vr = Trunc(va + 0.5f);
    if (std::fabs(static_cast<double>(va) - vr) < 1.0 / 255.0) {
      for (int u = uend + 1; u < uend2; ++u)
        plot.WriteDrawn(u, vr, along(steep, u - 0.5, u + 0.5));
    } else {
      const int v = Trunc(va);
      const float fraction = va - static_cast<float>(v);
      for (int u = uend + 1; u < uend2; ++u)
        plot.Pair(u, v, fraction, vmax, along(steep, u - 0.5, u + 0.5));
    }
    return;
  }
  for (int u = uend + 1; u < uend2; ++u) {
    const int v = Trunc(intery);
    plot.Pair(u, v, static_cast<float>(intery - v), vmax, along(steep, u - 0.5, u + 0.5));
    intery += gradient;
  }
}

}  // namespace AntiAliasing

// Wu line from a to b, clipped to the bounds.
template <class Plotter>
void DrawAntiAliasedLine(Plotter& plotter, C2DFloatPoint a, C2DFloatPoint b, SClipBoundsF const& bounds)
{
  AntiAliasing::DrawLine(plotter, a, b, bounds, SSolidAlong());
}

// Wu line from a to b in the pen's pattern, which starts phase pixels of length in at a; gives
// the line's whole length, by which a polyline's pattern moves on.
template <class Plotter>
double DrawAntiAliasedLine(Plotter& plotter, C2DFloatPoint a, C2DFloatPoint b, SClipBoundsF const& bounds,
                           CDashPattern const& pattern, double phase)
{
  const double dx = static_cast<double>(b.x) - a.x, dy = static_cast<double>(b.y) - a.y;
  const double length = std::sqrt(dx * dx + dy * dy);
  if (pattern.IsSolid() || !std::isfinite(length)) {
    DrawAntiAliasedLine(plotter, a, b, bounds);
    return std::isfinite(length) ? length : 0.0;
  }
  AntiAliasing::DrawLine(plotter, a, b, bounds, CDashAlong(pattern, phase, a, b));
  return length;
}

// A polyline in the pen's pattern, continued from one segment to the next.
template <class Plotter>
void DrawAntiAliasedPolyline(Plotter& plotter, C2DFloatPoint const* points, int count, SClipBoundsF const& bounds,
                             CDashPattern const& pattern)
{
  double phase = 0.0;
  for (int i = 1; i < count; ++i) {
    if (pattern.IsSolid())
      DrawAntiAliasedLine(plotter, points[i - 1], points[i], bounds);
    else
      phase += DrawAntiAliasedLine(plotter, points[i - 1], points[i], bounds, pattern, phase);
  }
}

// Bilinear splat over the four pixels around p: (1 - fx)(1 - fy) on (ix, iy), fx(1 - fy) on
// (ix + 1, iy), (1 - fx)fy on (ix, iy + 1), fx fy on (ix + 1, iy + 1). A pixel is touched only
// when it lies strictly inside the bounds and its weight is not 0.
template <class Plotter>
void DrawAntiAliasedPoint(Plotter& plotter, C2DFloatPoint p, SClipBoundsF const& bounds)
{
  using namespace AntiAliasing;
  if (!std::isfinite(p.x) || !std::isfinite(p.y))
    return;
  const int ix = Trunc(p.x), iy = Trunc(p.y);
  const float fx = p.x - static_cast<float>(ix), fy = p.y - static_cast<float>(iy);
  const struct
  {
    int dx, dy;
    float coverage;
  } pixels[] = {
      {0, 0, (1.0f - fx) * (1.0f - fy)},
      {1, 0, fx * (1.0f - fy)},
      {0, 1, (1.0f - fx) * fy},
      {1, 1, fx * fy},
  };
  for (auto const& pixel : pixels) {
    const int x = ix + pixel.dx, y = iy + pixel.dy;
    const float c = static_cast<float>(x), r = static_cast<float>(y);
    if (!(bounds.xmin < c && c < bounds.xmax && bounds.ymin < r && r < bounds.ymax))
      continue;
    const int w = Trunc(pixel.coverage * 255.0f);
    if (w > 0)
      plotter.Blend(x, y, w > 255 ? 255 : w);
  }
}

}  // namespace Graphics
}  // namespace Orchid
