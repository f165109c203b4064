// Lines, rectangles, fills and single pixels through the DC's pen, brush and clip.
#include "GdiObjects.h"

#include <algorithm>
#include <cstring>
#include <cmath>
#include <cstdint>
#include <cstdlib>

using namespace platform::gdi;

namespace {

// GDI drawing leaves alpha 0 in 32-bit targets.
std::uint32_t FromColorRef(COLORREF c) { return (c & 0xFF) << 16 | (c & 0xFF00) | ((c >> 16) & 0xFF); }
// Swaps red and blue back to COLORREF order and drops the top byte: 0x00FF8000 becomes RGB(255,
// 128, 0).
COLORREF ToColorRef(std::uint32_t argb) { return RGB((argb >> 16) & 0xFF, (argb >> 8) & 0xFF, argb & 0xFF); }

// Writes device pixels of one DC inside its clip and its bitmap.
class Painter
{
public:
  explicit Painter(DC* dc) : dc_(dc), bitmap_(dc->state.bitmap), single_(dc->DrawableBox(box_))
  {
    if (!single_)
      rects_ = dc->DrawableRects();
  }
  // Reports one rectangle around everything written through this painter, so a long line costs one
  // notice instead of one per pixel. Without writes touched_ stays empty and nothing is reported.
  ~Painter()
  {
    if (touched_.right > touched_.left)
      NoteDrawn(dc_, touched_);
  }
  // A copy would report the same touched area a second time from its own destructor.
  Painter(const Painter&) = delete;
  Painter& operator=(const Painter&) = delete;

  bool Inside(int x, int y) const
  {
    if (single_)
      return box_.left <= x && x < box_.right && box_.top <= y && y < box_.bottom;
    return !rects_.empty() && RectsContain(rects_, x, y);
  }
  RECT Bounds() const { return single_ ? box_ : BoundsOf(rects_); }
  void Plot(int x, int y, std::uint32_t argb)
  {
    if (Inside(x, y)) {
      bitmap_->Write(x, y, argb);
      Touch(RECT{x, y, x + 1, y + 1});
    }
  }
  void Fill(RECT area, std::uint32_t argb)
  {
    if (single_) {
      // The right and bottom edges are exclusive, so areas that do not overlap give r.right <=
      // r.left or r.bottom <= r.top and draw nothing. An empty box_ ends the same way.
      const RECT r{std::max(box_.left, area.left), std::max(box_.top, area.top), std::min(box_.right, area.right),
                   std::min(box_.bottom, area.bottom)};
      if (r.right > r.left && r.bottom > r.top)
        FillInside(r, argb);
      return;
    }
    for (const RECT& r : CombineRects(rects_, RectsFromRect(area), RGN_AND))
      FillInside(r, argb);
  }
  DC* dc() const { return dc_; }

private:
  // r lies inside the drawable area.
  void FillInside(const RECT& r, std::uint32_t argb)
  {
    const bool whole32 = bitmap_->bitsPerPixel() == 32;
    for (int y = r.top; y < r.bottom; ++y) {
      if (whole32) {
        // 32-bit rows take the value as it is: no conversion per pixel.
        std::uint8_t* row = bitmap_->Row(y) + static_cast<std::size_t>(r.left) * 4;
        const int count = r.right - r.left;
        for (int i = 0; i < count; ++i)
          std::memcpy(row + static_cast<std::size_t>(i) * 4, &argb, 4);
      } else {
        for (int x = r.left; x < r.right; ++x)
          bitmap_->Write(x, y, argb);
      }
    }
    Touch(r);
  }

  void Touch(const RECT& r)
  {
    // An empty touched_ is replaced, not merged: its zero corner would otherwise stretch the
    // reported area to (0, 0).
    if (touched_.right <= touched_.left) {
      touched_ = r;
      return;
    }
    touched_ = RECT{std::min(touched_.left, r.left), std::min(touched_.top, r.top), std::max(touched_.right, r.right),
                    std::max(touched_.bottom, r.bottom)};
  }

  DC* dc_;
  Bitmap* bitmap_;
  // Must stay declared before single_. Members are initialised in declaration order, and the call
  // that sets single_ fills box_; the other way round this initialiser would wipe the result.
  RECT box_{0, 0, 0, 0};
  bool single_;  // the drawable area is box_ (empty or one rectangle), else rects_
  RectList rects_;
  RECT touched_{0, 0, 0, 0};
};

// Dash patterns of the cosmetic pen styles, in pixels, alternately on and off.
struct Pattern
{
  int lengths[6];
  int count;
};
// Indexed directly by pen style, so the order has to follow PS_SOLID to PS_DASHDOTDOT. The solid
// entry has count 0 and must not reach the modulo operations in StyledPen, which return early for
// that style.
const Pattern kPatterns[] = {
    {{1}, 0},                 // solid
    {{18, 6}, 2},             // dash
    {{3, 3}, 2},              // dot
    {{9, 6, 3, 6}, 4},        // dash-dot
    {{9, 3, 3, 3, 3, 3}, 6},  // dash-dot-dot
};

// Tracks the position in a dash pattern along consecutive pixels.
class StyledPen
{
public:
  StyledPen(const LOGPEN& pen, const DCState& state)
      : style_(pen.lopnStyle), color_(FromColorRef(pen.lopnColor)), gapColor_(FromColorRef(state.bkColor)),
        fillGaps_(state.bkMode == OPAQUE)
  {
  }

  // Callers ask this before drawing. PS_NULL lies above PS_DASHDOTDOT, so Pixel would treat it as
  // a solid pen.
  bool Visible() const { return style_ != PS_NULL; }
  // Moves the pattern on by pixels without drawing them.
  void Advance(std::int64_t pixels)
  {
    if (style_ == PS_SOLID || style_ > PS_DASHDOTDOT || pixels <= 0)
      return;
    const Pattern& pattern = kPatterns[style_];
    int cycle = 0;
    for (int k = 0; k < pattern.count; ++k)
      cycle += pattern.lengths[k];
    // Whole cycles leave the pattern where it was, so only the remainder is stepped. For a dash
    // pen the cycle is 18 + 6 = 24, and advancing by 100 takes 4 steps.
    for (std::int64_t left = pixels % cycle; left > 0; --left) {
      if (++step_ >= pattern.lengths[segment_]) {
        step_ = 0;
        segment_ = (segment_ + 1) % pattern.count;
      }
    }
  }
  // The pattern moves on even when Plot drops the pixel or a gap stays unpainted, so the dashes
  // keep their places whatever the clip is.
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

// Bresenham from (x0, y0) towards (x1, y1) in device coordinates, the last point excluded
// unless includeLast.
void WalkSegment(Painter& painter, StyledPen& pen, std::int64_t x0, std::int64_t y0, std::int64_t x1, std::int64_t y1,
                 bool includeLast)
{
  const std::int64_t dx = x1 > x0 ? x1 - x0 : x0 - x1, dy = y1 > y0 ? y1 - y0 : y0 - y1;
  const int sx = x0 < x1 ? 1 : -1, sy = y0 < y1 ? 1 : -1;
  // From (0, 0) to (3, 1), dx is 3, dy is 1 and error starts at 2. The loop draws (0, 0), (1, 0)
  // and (2, 1), then stops at (3, 1) without drawing it.
  std::int64_t error = dx - dy;
  std::int64_t x = x0, y = y0;
  while (x != x1 || y != y1) {
    pen.Pixel(painter, static_cast<int>(x), static_cast<int>(y));
    // Taken once before either step, because both tests must see the same error; a diagonal move
    // is the case where both pass.
    const std::int64_t twice = 2 * error;
    if (twice > -dy) {
      error -= dy;
      x += sx;
    }
    if (twice < dx) {
      error += dx;
      y += sy;
    }
  }
  if (includeLast)
    pen.Pixel(painter, static_cast<int>(x), static_cast<int>(y));
}

// Segments longer than this are first cut to the drawable area, so that a far-away end point
// costs nothing.
const std::int64_t kLongSegment = 1 << 14;

// Draws without the end point, so that joined segments do not draw their common point twice. The
// pen is passed by reference and carries its dash position into the next segment.
void DrawSegment(Painter& painter, StyledPen& pen, std::int64_t x0, std::int64_t y0, std::int64_t x1, std::int64_t y1)
{
  const std::int64_t major = std::max(x1 > x0 ? x1 - x0 : x0 - x1, y1 > y0 ? y1 - y0 : y0 - y1);
  if (major <= kLongSegment) {
    WalkSegment(painter, pen, x0, y0, x1, y1, false);
    return;
  }
  // Liang-Barsky on the drawable bounds with a margin of 2 pixels.
  const RECT b = painter.Bounds();
  const double left = b.left - 2.0, right = b.right + 2.0, top = b.top - 2.0, bottom = b.bottom + 2.0;
  const double dx = double(x1 - x0), dy = double(y1 - y0);
  double t0 = 0.0, t1 = 1.0;
  const double p[4] = {-dx, dx, -dy, dy};
  const double q[4] = {double(x0) - left, right - double(x0), double(y0) - top, bottom - double(y0)};
  // The line is x0 + t * dx, y0 + t * dy. A negative p means the line enters across that edge and
  // raises t0; a positive p means it leaves and lowers t1. Once the two cross, the line misses the
  // area.
  for (int k = 0; k < 4; ++k) {
    // The line runs parallel to this edge: it is either wholly outside or not limited by it, and
    // dividing by p would be meaningless.
    if (p[k] == 0.0) {
      if (q[k] < 0.0)
        return;
      continue;
    }
    const double t = q[k] / p[k];
    if (p[k] < 0.0) {
      if (t > t1)
        return;
      t0 = std::max(t0, t);
    } else {
      if (t < t0)
        return;
      t1 = std::min(t1, t);
    }
  }
  // With bounds 0 to 100 and a horizontal line from x = 0 to 100000, right is 102, t1 becomes
  // 0.00102 and the walk ends at x = 102 instead of 100000.
  const std::int64_t cx0 = x0 + std::llround(t0 * dx), cy0 = y0 + std::llround(t0 * dy);
  const std::int64_t cx1 = x0 + std::llround(t1 * dx), cy1 = y0 + std::llround(t1 * dy);
  // A walk draws one pixel per step along its longer axis, so the larger of the two distances is
  // the number of pixels cut off at the start.
  pen.Advance(std::max(cx0 > x0 ? cx0 - x0 : x0 - cx0, cy0 > y0 ? cy0 - y0 : y0 - cy0));
  // When the end was cut, the new last point is an inner point of the line and has to be drawn;
  // the real end point stays excluded.
  WalkSegment(painter, pen, cx0, cy0, cx1, cy1, t1 < 1.0);
}

// A DC without a pen draws with a solid black one.
LOGPEN PenOf(const DC* dc) { return dc->state.pen != nullptr ? dc->state.pen->log : LOGPEN{PS_SOLID, {0, 0}, 0}; }

}  // namespace

BOOL MoveToEx(HDC dc, int x, int y, LPPOINT previous)
{
  DC* target = LookupDC(dc);
  if (target == nullptr)
    return FALSE;
  // The position is kept in logical coordinates. The origin is added only when drawing, so
  // changing the origin later also moves the start of the next line.
  if (previous != nullptr)
    *previous = target->state.position;
  target->state.position = POINT{x, y};
  return TRUE;
}

BOOL LineTo(HDC dc, int x, int y)
{
  DC* target = LookupDC(dc);
  if (target == nullptr)
    return FALSE;
  StyledPen pen(PenOf(target), target->state);
  if (pen.Visible()) {
    Painter painter(target);
    const POINT o = target->state.origin, from = target->state.position;
    DrawSegment(painter, pen, std::int64_t(from.x) + o.x, std::int64_t(from.y) + o.y, std::int64_t(x) + o.x,
                std::int64_t(y) + o.y);
  }
  // Moves even when the pen is PS_NULL and nothing was drawn.
  target->state.position = POINT{x, y};
  return TRUE;
}

BOOL Polyline(HDC dc, const POINT* points, int count)
{
  DC* target = LookupDC(dc);
  if (target == nullptr || points == nullptr || count < 2)
    return FALSE;
  // One pen serves all segments, so dashes run on around the corners. The current position is
  // neither read nor changed, and the last point is left undrawn.
  StyledPen pen(PenOf(target), target->state);
  if (!pen.Visible())
    return TRUE;
  Painter painter(target);
  const POINT o = target->state.origin;
  for (int i = 1; i < count; ++i)
    DrawSegment(painter, pen, std::int64_t(points[i - 1].x) + o.x, std::int64_t(points[i - 1].y) + o.y,
                std::int64_t(points[i].x) + o.x, std::int64_t(points[i].y) + o.y);
  return TRUE;
}

BOOL Rectangle(HDC dc, int left, int top, int right, int bottom)
{
  DC* target = LookupDC(dc);
  if (target == nullptr)
    return FALSE;
  const POINT o = target->state.origin;
  // Corners may come in any order. The sums are 64-bit because coordinate plus origin can exceed
  // 32 bits.
  const std::int64_t l = std::int64_t(std::min(left, right)) + o.x, r = std::int64_t(std::max(left, right)) + o.x;
  const std::int64_t t = std::int64_t(std::min(top, bottom)) + o.y, b = std::int64_t(std::max(top, bottom)) + o.y;
  if (r - l < 1 || b - t < 1)
    return TRUE;
  Painter painter(target);
  const Brush* brush = target->state.brush;
  if (brush != nullptr && brush->log.lbStyle == BS_SOLID)
    painter.Fill(RECT{SaturateToLong(l), SaturateToLong(t), SaturateToLong(r), SaturateToLong(b)},
                 FromColorRef(brush->log.lbColor));
  StyledPen pen(PenOf(target), target->state);
  if (pen.Visible()) {
    // Right and bottom are exclusive, hence the - 1. For left 10, top 10, right 14, bottom 13 the
    // outline runs through (13, 10), (13, 12) and (10, 12), covering 3 + 2 + 3 + 2 = 10 pixels,
    // each once.
    const std::int64_t corners[5][2] = {{l, t}, {r - 1, t}, {r - 1, b - 1}, {l, b - 1}, {l, t}};
    for (int i = 1; i < 5; ++i)
      DrawSegment(painter, pen, corners[i - 1][0], corners[i - 1][1], corners[i][0], corners[i][1]);
    // In a 1 by 1 rectangle all four segments start and end on the same point and draw nothing, so
    // its pixel is set here.
    if ((r - l == 1 || b - t == 1) && painter.Inside(static_cast<int>(l), static_cast<int>(t)))
      pen.Pixel(painter, static_cast<int>(l), static_cast<int>(t));
  }
  return TRUE;
}

int FillRect(HDC dc, const RECT* rect, HBRUSH brush)
{
  DC* target = LookupDC(dc);
  const Brush* fill = static_cast<const Brush*>(Lookup(brush, OBJ_BRUSH));
  if (target == nullptr || rect == nullptr || fill == nullptr)
    return 0;
  // Other brush styles count as success but paint nothing.
  if (fill->log.lbStyle != BS_SOLID)
    return 1;
  const POINT o = target->state.origin;
  Painter painter(target);
  // Clamping keeps a sum beyond the 32-bit range at the edge instead of letting it wrap to the
  // opposite side.
  painter.Fill(RECT{SaturateToLong(std::int64_t(rect->left) + o.x), SaturateToLong(std::int64_t(rect->top) + o.y),
                    SaturateToLong(std::int64_t(rect->right) + o.x), SaturateToLong(std::int64_t(rect->bottom) + o.y)},
               FromColorRef(fill->log.lbColor));
  return 1;
}

COLORREF GetPixel(HDC dc, int x, int y)
{
  DC* target = LookupDC(dc);
  if (target == nullptr)
    return CLR_INVALID;
  const std::int64_t px = std::int64_t(x) + target->state.origin.x, py = std::int64_t(y) + target->state.origin.y;
  // Used only for the clip test. Nothing is written through it, so its destructor reports nothing.
  Painter painter(target);
  // Comparing with the saturated value catches sums that do not fit, before the casts to int could
  // change them.
  if (px != SaturateToLong(px) || py != SaturateToLong(py) || !painter.Inside(int(px), int(py)))
    return CLR_INVALID;
  return ToColorRef(target->state.bitmap->Read(int(px), int(py)));
}

COLORREF SetPixel(HDC dc, int x, int y, COLORREF color)
{
  DC* target = LookupDC(dc);
  if (target == nullptr)
    return CLR_INVALID;
  const std::int64_t px = std::int64_t(x) + target->state.origin.x, py = std::int64_t(y) + target->state.origin.y;
  Painter painter(target);
  if (px != SaturateToLong(px) || py != SaturateToLong(py) || !painter.Inside(int(px), int(py)))
    return CLR_INVALID;
  Bitmap* bitmap = target->state.bitmap;
  bitmap->Write(int(px), int(py), FromColorRef(color));
  // Read back from the bitmap, so the caller gets the colour as it was stored, which can differ
  // from the one asked for.
  return ToColorRef(bitmap->Read(int(px), int(py)));
}
