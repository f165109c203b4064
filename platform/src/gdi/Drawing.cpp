// Lines, rectangles, fills and single pixels through the DC's pen, brush and clip.
#include "GdiObjects.h"

#include <algorithm>
#include <cstdlib>

using namespace platform::gdi;

namespace {

// GDI drawing leaves alpha 0 in 32-bit targets.
std::uint32_t FromColorRef(COLORREF c) { return (c & 0xFF) << 16 | (c & 0xFF00) | ((c >> 16) & 0xFF); }
COLORREF ToColorRef(std::uint32_t argb) { return RGB((argb >> 16) & 0xFF, (argb >> 8) & 0xFF, argb & 0xFF); }

// Writes device pixels of one DC inside its clip and its bitmap.
class Painter {
 public:
  explicit Painter(DC* dc) : dc_(dc), bitmap_(dc->state.bitmap), rects_(dc->DrawableRects()) {}

  bool Inside(int x, int y) const { return !rects_.empty() && RectsContain(rects_, x, y); }
  void Plot(int x, int y, std::uint32_t argb)
  {
    if (Inside(x, y)) bitmap_->Write(x, y, argb);
  }
  void Fill(RECT area, std::uint32_t argb)
  {
    for (const RECT& r : CombineRects(rects_, RectsFromRect(area), RGN_AND))
      for (int y = r.top; y < r.bottom; ++y)
        for (int x = r.left; x < r.right; ++x) bitmap_->Write(x, y, argb);
  }
  DC* dc() const { return dc_; }

 private:
  DC* dc_;
  Bitmap* bitmap_;
  RectList rects_;
};

// Dash patterns of the cosmetic pen styles, in pixels, alternately on and off.
struct Pattern {
  int lengths[6];
  int count;
};
const Pattern kPatterns[] = {
    {{1}, 0},                   // solid
    {{18, 6}, 2},               // dash
    {{3, 3}, 2},                // dot
    {{9, 6, 3, 6}, 4},          // dash-dot
    {{9, 3, 3, 3, 3, 3}, 6},    // dash-dot-dot
};

// Tracks the position in a dash pattern along consecutive pixels.
class StyledPen {
 public:
  StyledPen(const LOGPEN& pen, const DCState& state)
      : style_(pen.lopnStyle), color_(FromColorRef(pen.lopnColor)), gapColor_(FromColorRef(state.bkColor)),
        fillGaps_(state.bkMode == OPAQUE)
  {
  }

  bool Visible() const { return style_ != PS_NULL; }
  void Pixel(Painter& painter, int x, int y)
  {
    if (style_ == PS_SOLID || style_ > PS_DASHDOTDOT) {
      painter.Plot(x, y, color_);
      return;
    }
    const Pattern& pattern = kPatterns[style_];
    const bool on = (segment_ % 2) == 0;
    if (on) {
      painter.Plot(x, y, color_);
    } else if (fillGaps_) {
      painter.Plot(x, y, gapColor_);
    }
    if (++step_ >= pattern.lengths[segment_]) {
      step_ = 0;
      segment_ = (segment_ + 1) % pattern.count;
    }
  }

 private:
  UINT style_;
  std::uint32_t color_;
  std::uint32_t gapColor_;
  bool fillGaps_;
  int segment_ = 0;
  int step_ = 0;
};

// Bresenham from (x0, y0) towards (x1, y1), the last point excluded; device coordinates.
void DrawSegment(Painter& painter, StyledPen& pen, int x0, int y0, int x1, int y1)
{
  const int dx = std::abs(x1 - x0), dy = std::abs(y1 - y0);
  const int sx = x0 < x1 ? 1 : -1, sy = y0 < y1 ? 1 : -1;
  int error = dx - dy;
  int x = x0, y = y0;
  while (x != x1 || y != y1) {
    pen.Pixel(painter, x, y);
    const int twice = 2 * error;
    if (twice > -dy) {
      error -= dy;
      x += sx;
    }
    if (twice < dx) {
      error += dx;
      y += sy;
    }
  }
}

LOGPEN PenOf(const DC* dc) { return dc->state.pen != nullptr ? dc->state.pen->log : LOGPEN{PS_SOLID, {0, 0}, 0}; }

}  // namespace

BOOL MoveToEx(HDC dc, int x, int y, LPPOINT previous)
{
  DC* target = LookupDC(dc);
  if (target == nullptr) return FALSE;
  if (previous != nullptr) *previous = target->state.position;
  target->state.position = POINT{x, y};
  return TRUE;
}

BOOL LineTo(HDC dc, int x, int y)
{
  DC* target = LookupDC(dc);
  if (target == nullptr) return FALSE;
  StyledPen pen(PenOf(target), target->state);
  if (pen.Visible()) {
    Painter painter(target);
    const POINT o = target->state.origin, from = target->state.position;
    DrawSegment(painter, pen, from.x + o.x, from.y + o.y, x + o.x, y + o.y);
  }
  target->state.position = POINT{x, y};
  return TRUE;
}

BOOL Polyline(HDC dc, const POINT* points, int count)
{
  DC* target = LookupDC(dc);
  if (target == nullptr || points == nullptr || count < 2) return FALSE;
  StyledPen pen(PenOf(target), target->state);
  if (!pen.Visible()) return TRUE;
  Painter painter(target);
  const POINT o = target->state.origin;
  for (int i = 1; i < count; ++i)
    DrawSegment(painter, pen, points[i - 1].x + o.x, points[i - 1].y + o.y, points[i].x + o.x, points[i].y + o.y);
  return TRUE;
}

BOOL Rectangle(HDC dc, int left, int top, int right, int bottom)
{
  DC* target = LookupDC(dc);
  if (target == nullptr) return FALSE;
  const POINT o = target->state.origin;
  const int l = std::min(left, right) + o.x, r = std::max(left, right) + o.x;
  const int t = std::min(top, bottom) + o.y, b = std::max(top, bottom) + o.y;
  if (r - l < 1 || b - t < 1) return TRUE;
  Painter painter(target);
  const Brush* brush = target->state.brush;
  if (brush != nullptr && brush->log.lbStyle == BS_SOLID) painter.Fill(RECT{l, t, r, b}, FromColorRef(brush->log.lbColor));
  StyledPen pen(PenOf(target), target->state);
  if (pen.Visible()) {
    const POINT corners[] = {{l, t}, {r - 1, t}, {r - 1, b - 1}, {l, b - 1}, {l, t}};
    for (int i = 1; i < 5; ++i) DrawSegment(painter, pen, corners[i - 1].x, corners[i - 1].y, corners[i].x, corners[i].y);
    if (r - l == 1 || b - t == 1) pen.Pixel(painter, l, t);
  }
  return TRUE;
}

int FillRect(HDC dc, const RECT* rect, HBRUSH brush)
{
  DC* target = LookupDC(dc);
  const Brush* fill = static_cast<const Brush*>(Lookup(brush, OBJ_BRUSH));
  if (target == nullptr || rect == nullptr || fill == nullptr) return 0;
  if (fill->log.lbStyle != BS_SOLID) return 1;
  const POINT o = target->state.origin;
  Painter painter(target);
  painter.Fill(RECT{rect->left + o.x, rect->top + o.y, rect->right + o.x, rect->bottom + o.y}, FromColorRef(fill->log.lbColor));
  return 1;
}

COLORREF GetPixel(HDC dc, int x, int y)
{
  DC* target = LookupDC(dc);
  if (target == nullptr) return CLR_INVALID;
  const POINT o = target->state.origin;
  Painter painter(target);
  if (!painter.Inside(x + o.x, y + o.y)) return CLR_INVALID;
  return ToColorRef(target->state.bitmap->Read(x + o.x, y + o.y));
}

COLORREF SetPixel(HDC dc, int x, int y, COLORREF color)
{
  DC* target = LookupDC(dc);
  if (target == nullptr) return CLR_INVALID;
  const POINT o = target->state.origin;
  Painter painter(target);
  if (!painter.Inside(x + o.x, y + o.y)) return CLR_INVALID;
  Bitmap* bitmap = target->state.bitmap;
  bitmap->Write(x + o.x, y + o.y, FromColorRef(color));
  return ToColorRef(bitmap->Read(x + o.x, y + o.y));
}
