// Copies, stretches and alpha blends between the bitmaps of two device contexts.
#include "GdiObjects.h"

#include <algorithm>
#include <cstdlib>
#include <cstdint>
#include <cstring>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

using namespace platform::gdi;

namespace {

// One source pixel and its weight (the weights of one target pixel sum to 256).
struct Tap
{
  int index;
  int weight;
};

// Per target index first .. last - 1 of an axis of targetLength pixels, the source taps: the
// nearest pixel, or for area averaging every source pixel the target pixel covers, weighted by
// the covered length. The source run lies inside the bitmap. Target index t (counted from
// first) owns taps[begin[t]] .. taps[begin[t + 1] - 1].
struct AxisTaps
{
  std::vector<int> begin;
  std::vector<Tap> taps;
};

AxisTaps MakeAxisTaps(int sourceStart, int sourceLength, int targetLength, bool flip, bool average, int first, int last)
{
  AxisTaps axis;
  axis.begin.reserve(static_cast<std::size_t>(last - first) + 1);
  const std::int64_t s = sourceLength, d = targetLength;
  for (int t = first; t < last; ++t) {
    axis.begin.push_back(static_cast<int>(axis.taps.size()));
    const std::int64_t i = flip ? d - 1 - t : t;
    if (!average) {
      const int j = static_cast<int>(((2 * i + 1) * s) / (2 * d));
      axis.taps.push_back(Tap{sourceStart + j, 256});
      continue;
    }
    // Source pixel j spans [j * d, (j + 1) * d) in units of 1 / d source pixels.
    const std::int64_t a = i * s, b = (i + 1) * s;
    std::int64_t covered = 0;
    int given = 0;
    for (std::int64_t j = a / d; j * d < b && j < s; ++j) {
      const std::int64_t overlap = std::min(b, (j + 1) * d) - std::max(a, j * d);
      if (overlap <= 0)
        continue;
      covered += overlap;
      const int total = static_cast<int>((covered * 256 * 2 + s) / (2 * s));
      if (total > given)
        axis.taps.push_back(Tap{sourceStart + static_cast<int>(j), total - given});
      given = total;
    }
  }
  axis.begin.push_back(static_cast<int>(axis.taps.size()));
  return axis;
}

// Part of a target rectangle, in coordinates relative to the rectangle's corner.
struct Window
{
  int left, top, right, bottom;
  int width() const { return right - left; }
  int height() const { return bottom - top; }
};

// The part of the device rectangle (x, y, width, height) that the target may draw into, and
// its clip rectangles; false when nothing is visible. 64-bit arithmetic: no overflow.
bool VisiblePart(DC* target, std::int64_t x, std::int64_t y, std::int64_t width, std::int64_t height, Window& window,
                 RectList& rects)
{
  const RECT bounds = BoundsOf(target->DrawableRects());
  const std::int64_t left = std::max<std::int64_t>(x, bounds.left), top = std::max<std::int64_t>(y, bounds.top);
  const std::int64_t right = std::min<std::int64_t>(x + width, bounds.right);
  const std::int64_t bottom = std::min<std::int64_t>(y + height, bounds.bottom);
  if (right <= left || bottom <= top)
    return false;
  const RECT visible{static_cast<LONG>(left), static_cast<LONG>(top), static_cast<LONG>(right),
                     static_cast<LONG>(bottom)};
  rects = CombineRects(target->DrawableRects(), RectsFromRect(visible), RGN_AND);
  window = Window{static_cast<int>(left - x), static_cast<int>(top - y), static_cast<int>(right - x),
                  static_cast<int>(bottom - y)};
  if (rects.empty())
    return false;
  NoteDrawn(target, BoundsOf(rects));
  return true;
}

// The source rectangle, which lies inside the bitmap, resampled to width x height pixels of
// 0xAARRGGBB; only the window of them is made, a row at a time: put(j, row) takes the window's
// row j (window.width() pixels), valid during the call.
template <typename Put>
void ResampleRows(const Bitmap& source, int sx, int sy, int swidth, int sheight, int width, int height, bool flipX,
                  bool flipY, bool average, Window const& window, Put put)
{
  const AxisTaps xs = MakeAxisTaps(sx, swidth, width, flipX, average, window.left, window.right);
  const AxisTaps ys = MakeAxisTaps(sy, sheight, height, flipY, average, window.top, window.bottom);
  // The source pixels the taps reach, read once into 0xAARRGGBB rows.
  int x0 = sx + swidth, x1 = sx - 1, y0 = sy + sheight, y1 = sy - 1;
  for (const Tap& tap : xs.taps)
    x0 = std::min(x0, tap.index), x1 = std::max(x1, tap.index);
  for (const Tap& tap : ys.taps)
    y0 = std::min(y0, tap.index), y1 = std::max(y1, tap.index);
  const int spanX = std::max(x1 - x0 + 1, 0);
  std::vector<std::uint32_t> cache(static_cast<std::size_t>(spanX) *
                                   static_cast<std::size_t>(std::max(y1 - y0 + 1, 0)));
  for (int y = y0; y <= y1; ++y)
    for (int x = x0; x <= x1; ++x)
      cache[static_cast<std::size_t>(y - y0) * spanX + (x - x0)] = source.Read(x, y);

  const int w = window.width(), h = window.height();
  std::vector<std::uint32_t> line(static_cast<std::size_t>(w));
  const Tap* xTaps = xs.taps.data();
  // Rows first: each source row a target row reaches is resampled across once, into 16-bit
  // lanes (a channel times the weights of one target pixel stays below 65536), and kept while
  // the following target rows need it; the target pixel is then the weighted sum of those rows,
  // the same sum of products as taking both weights at once.
  // rowTaps: the most source rows one target row spans, the rows kept.
  int rowTaps = 0;
  for (int y = 0; y < h; ++y) {
    int low = INT32_MAX, high = INT32_MIN;
    for (int k = ys.begin[y]; k < ys.begin[y + 1]; ++k)
      low = std::min(low, ys.taps[static_cast<std::size_t>(k)].index),
      high = std::max(high, ys.taps[static_cast<std::size_t>(k)].index);
    if (low <= high)
      rowTaps = std::max(rowTaps, high - low + 1);
  }
  if (rowTaps > 0 && static_cast<long long>(rowTaps) * w <= (1LL << 22)) {
    std::vector<std::uint64_t> across(static_cast<std::size_t>(rowTaps) * w);
    std::vector<int> held(static_cast<std::size_t>(rowTaps), -1);
    auto rowAcross = [&](int index) -> const std::uint64_t* {
      const int slot = (index - y0) % rowTaps;
      std::uint64_t* row = &across[static_cast<std::size_t>(slot) * w];
      if (held[static_cast<std::size_t>(slot)] == index)
        return row;
      held[static_cast<std::size_t>(slot)] = index;
      const std::uint32_t* source = &cache[static_cast<std::size_t>(index - y0) * spanX];
      for (int x = 0; x < w; ++x) {
        std::uint64_t sum = 0;
        for (const Tap* tx = xTaps + xs.begin[x]; tx != xTaps + xs.begin[x + 1]; ++tx) {
          const std::uint64_t c = source[tx->index - x0];
          const std::uint64_t lanes =
              (c & 0xFFu) | ((c >> 8) & 0xFFu) << 16 | ((c >> 16) & 0xFFu) << 32 | ((c >> 24) & 0xFFu) << 48;
          sum += lanes * static_cast<std::uint64_t>(tx->weight);
        }
        row[x] = sum;
      }
      return row;
    };
    std::vector<const std::uint64_t*> rows(static_cast<std::size_t>(rowTaps));
    for (int y = 0; y < h; ++y) {
      const Tap* yBegin = ys.taps.data() + ys.begin[y];
      const int count = ys.begin[y + 1] - ys.begin[y];
      for (int k = 0; k < count; ++k)
        rows[static_cast<std::size_t>(k)] = rowAcross(yBegin[k].index);
      std::uint32_t* out = line.data();
      for (int x = 0; x < w; ++x) {
        std::uint64_t bg = 0, ra = 0;
        for (int k = 0; k < count; ++k) {
          const std::uint64_t v = rows[static_cast<std::size_t>(k)][x];
          const std::uint64_t weight = static_cast<std::uint64_t>(yBegin[k].weight);
          bg += ((v & 0xFFFFu) | ((v >> 16) & 0xFFFFu) << 32) * weight;
          ra += (((v >> 32) & 0xFFFFu) | (v >> 48) << 32) * weight;
        }
        const std::uint32_t b = static_cast<std::uint32_t>(((bg & 0xFFFFFFFFu) + 32768) >> 16);
        const std::uint32_t g = static_cast<std::uint32_t>(((bg >> 32) + 32768) >> 16);
        const std::uint32_t r = static_cast<std::uint32_t>(((ra & 0xFFFFFFFFu) + 32768) >> 16);
        const std::uint32_t a = static_cast<std::uint32_t>(((ra >> 32) + 32768) >> 16);
        out[x] = a << 24 | r << 16 | g << 8 | b;
      }
      put(y, out);
    }
    return;
  }
  for (int y = 0; y < h; ++y) {
    const Tap* yBegin = ys.taps.data() + ys.begin[y];
    const Tap* yEnd = ys.taps.data() + ys.begin[y + 1];
    std::uint32_t* out = line.data();
    for (int x = 0; x < w; ++x) {
      const Tap* xBegin = xTaps + xs.begin[x];
      const Tap* xEnd = xTaps + xs.begin[x + 1];
      // Blue and red, green and alpha: two channels per 64-bit word, 32 bits each.
      std::uint64_t rb = 0, ag = 0;
      for (const Tap* ty = yBegin; ty != yEnd; ++ty) {
        const std::uint32_t* row = &cache[static_cast<std::size_t>(ty->index - y0) * spanX];
        for (const Tap* tx = xBegin; tx != xEnd; ++tx) {
          const std::uint64_t c = row[tx->index - x0];
          const std::uint64_t weight = static_cast<std::uint64_t>(tx->weight * ty->weight);
          rb += ((c & 0xFFu) | ((c >> 16) & 0xFFu) << 32) * weight;
          ag += (((c >> 8) & 0xFFu) | ((c >> 24) << 32)) * weight;
        }
      }
      const std::uint32_t b = static_cast<std::uint32_t>(((rb & 0xFFFFFFFFu) + 32768) >> 16);
      const std::uint32_t r = static_cast<std::uint32_t>(((rb >> 32) + 32768) >> 16);
      const std::uint32_t g = static_cast<std::uint32_t>(((ag & 0xFFFFFFFFu) + 32768) >> 16);
      const std::uint32_t a = static_cast<std::uint32_t>(((ag >> 32) + 32768) >> 16);
      out[x] = a << 24 | r << 16 | g << 8 | b;
    }
    put(y, out);
  }
}

// The same, as the window's pixels, row after row.
std::vector<std::uint32_t> Resample(const Bitmap& source, int sx, int sy, int swidth, int sheight, int width,
                                    int height, bool flipX, bool flipY, bool average, Window const& window)
{
  const std::size_t w = static_cast<std::size_t>(window.width());
  std::vector<std::uint32_t> pixels(w * static_cast<std::size_t>(window.height()));
  ResampleRows(
      source, sx, sy, swidth, sheight, width, height, flipX, flipY, average, window,
      [&](int j, const std::uint32_t* row) { std::memcpy(&pixels[static_cast<std::size_t>(j) * w], row, w * 4); });
  return pixels;
}

// Calls combine(bitmap, px, py, i, j) for every device pixel of the clip rectangles, with (i, j)
// its position in the window's pixels.
template <typename Combine>
void WriteWindow(DC* target, RectList const& rects, std::int64_t x, std::int64_t y, Window const& window,
                 Combine combine)
{
  Bitmap* bitmap = target->state.bitmap;
  for (const RECT& r : rects)
    for (int py = r.top; py < r.bottom; ++py)
      for (int px = r.left; px < r.right; ++px)
        combine(bitmap, px, py, static_cast<int>(px - x - window.left), static_cast<int>(py - y - window.top));
}

bool Drawable(DC* dc) { return dc != nullptr && !dc->screen && dc->state.bitmap != nullptr; }

// A run of length extent starting at start, mirrored when extent is negative, as a positive
// run; false when it does not fit in an int.
bool Normalise(std::int64_t& start, std::int64_t& extent, bool& flip)
{
  if (extent < 0) {
    start += extent + 1;
    extent = -extent;
    flip = !flip;
  }
  return extent <= INT32_MAX && start >= INT32_MIN && start <= INT32_MAX;
}

BOOL Stretch(HDC dst, int x, int y, int width, int height, HDC src, int sx, int sy, int swidth, int sheight,
             bool average)
{
  DC* target = LookupDC(dst);
  DC* source = LookupDC(src);
  if (!Drawable(target) || !Drawable(source))
    return FALSE;
  if (width == 0 || height == 0 || swidth == 0 || sheight == 0)
    return TRUE;
  const Bitmap& from = *source->state.bitmap;
  const POINT so = source->state.origin, o = target->state.origin;
  std::int64_t dx = std::int64_t(x) + o.x, dy = std::int64_t(y) + o.y, fx = std::int64_t(sx) + so.x,
               fy = std::int64_t(sy) + so.y;
  std::int64_t dw = width, dh = height, sw = swidth, sh = sheight;
  bool flipX = false, flipY = false;
  if (!Normalise(dx, dw, flipX) || !Normalise(dy, dh, flipY) || !Normalise(fx, sw, flipX) || !Normalise(fy, sh, flipY))
    return FALSE;
  if (fx < 0 || fy < 0 || fx + sw > from.width() || fy + sh > from.height())
    return FALSE;
  Window window;
  RectList rects;
  if (!VisiblePart(target, dx, dy, dw, dh, window, rects))
    return TRUE;
  const std::uint32_t alphaMask = from.bitsPerPixel() == 32 ? 0xFFFFFFFFu : 0x00FFFFFFu;
  Bitmap* to = target->state.bitmap;
  if (to->bitsPerPixel() == 32) {
    // Each resampled row straight into the clip rectangles it crosses.
    ResampleRows(from, static_cast<int>(fx), static_cast<int>(fy), static_cast<int>(sw), static_cast<int>(sh),
                 static_cast<int>(dw), static_cast<int>(dh), flipX, flipY, average, window,
                 [&](int j, const std::uint32_t* row) {
                   const std::int64_t py = dy + window.top + j;
                   for (const RECT& r : rects) {
                     if (py < r.top || py >= r.bottom)
                       continue;
                     const std::uint32_t* in = row + (r.left - dx - window.left);
                     std::uint8_t* out = to->Row(static_cast<int>(py)) + static_cast<std::size_t>(r.left) * 4;
                     const std::size_t count = static_cast<std::size_t>(r.right - r.left);
                     if (alphaMask == 0xFFFFFFFFu) {
                       std::memcpy(out, in, count * 4);
                       continue;
                     }
                     for (std::size_t i = 0; i < count; ++i) {
                       const std::uint32_t value = in[i] & alphaMask;
                       std::memcpy(out + i * 4, &value, 4);
                     }
                   }
                 });
    return TRUE;
  }
  const std::vector<std::uint32_t> pixels =
      Resample(from, static_cast<int>(fx), static_cast<int>(fy), static_cast<int>(sw), static_cast<int>(sh),
               static_cast<int>(dw), static_cast<int>(dh), flipX, flipY, average, window);
  const int stride = window.width();
  WriteWindow(target, rects, dx, dy, window, [&](Bitmap* bitmap, int px, int py, int i, int j) {
    bitmap->Write(px, py, pixels[static_cast<std::size_t>(j) * stride + i] & alphaMask);
  });
  return TRUE;
}

// Four 8-bit channels at once, two per 32-bit word in 16-bit lanes.
const std::uint32_t kLanes = 0x00FF00FFu;

// round(channel x k / 255) for every channel of v, k in 0..255.
inline std::uint32_t ScaleChannels(std::uint32_t v, std::uint32_t k)
{
  std::uint32_t rb = (v & kLanes) * k + 0x00800080u;
  std::uint32_t ag = ((v >> 8) & kLanes) * k + 0x00800080u;
  rb = ((rb + ((rb >> 8) & kLanes)) >> 8) & kLanes;
  ag = ((ag + ((ag >> 8) & kLanes)) >> 8) & kLanes;
  return rb | ag << 8;
}

// Channel-wise a + b, saturated at 255 (only data that is not validly premultiplied needs it).
inline std::uint32_t AddChannels(std::uint32_t a, std::uint32_t b)
{
  std::uint32_t rb = (a & kLanes) + (b & kLanes);
  std::uint32_t ag = ((a >> 8) & kLanes) + ((b >> 8) & kLanes);
  const std::uint32_t rbOver = rb & 0x01000100u, agOver = ag & 0x01000100u;
  rb = (rb | (rbOver - (rbOver >> 8))) & kLanes;
  ag = (ag | (agOver - (agOver >> 8))) & kLanes;
  return rb | ag << 8;
}

// Premultiplied source over target: s + d x (255 - source alpha) / 255.
inline std::uint32_t Over(std::uint32_t s, std::uint32_t d)
{
  return AddChannels(s, ScaleChannels(d, 255 - (s >> 24)));
}

// Over for a run of pixels; the same arithmetic as Over, four pixels at a time where SSE2 is
// there.
void OverRun(const std::uint8_t* in, std::uint8_t* out, int count)
{
  int i = 0;
#if defined(__SSE2__)
  const __m128i zero = _mm_setzero_si128();
  const __m128i half = _mm_set1_epi16(128);
  const __m128i full = _mm_set1_epi32(255);
  for (; i + 4 <= count; i += 4, in += 16, out += 16) {
    const __m128i s = _mm_loadu_si128(reinterpret_cast<const __m128i*>(in));
    const __m128i d = _mm_loadu_si128(reinterpret_cast<const __m128i*>(out));
    __m128i keep = _mm_sub_epi32(full, _mm_srli_epi32(s, 24));
    keep = _mm_or_si128(keep, _mm_slli_epi32(keep, 16));
    const __m128i keepLow = _mm_unpacklo_epi32(keep, keep), keepHigh = _mm_unpackhi_epi32(keep, keep);
    __m128i low = _mm_add_epi16(_mm_mullo_epi16(_mm_unpacklo_epi8(d, zero), keepLow), half);
    __m128i high = _mm_add_epi16(_mm_mullo_epi16(_mm_unpackhi_epi8(d, zero), keepHigh), half);
    low = _mm_srli_epi16(_mm_add_epi16(low, _mm_srli_epi16(low, 8)), 8);
    high = _mm_srli_epi16(_mm_add_epi16(high, _mm_srli_epi16(high, 8)), 8);
    _mm_storeu_si128(reinterpret_cast<__m128i*>(out), _mm_adds_epu8(s, _mm_packus_epi16(low, high)));
  }
#endif
  for (; i < count; ++i, in += 4, out += 4) {
    std::uint32_t s, d;
    std::memcpy(&s, in, 4);
    if (s == 0)
      continue;  // transparent
    if (s < 0xFF000000u) {
      std::memcpy(&d, out, 4);
      s = Over(s, d);
    }
    std::memcpy(out, &s, 4);
  }
}

void BlendPixel(std::uint32_t& d, std::uint32_t s, std::uint32_t constant, bool perPixel)
{
  if (perPixel) {
    d = Over(constant == 255 ? s : ScaleChannels(s, constant), d);
  } else {
    d = AddChannels(ScaleChannels(s, constant), ScaleChannels(d, 255 - constant));
  }
}

}  // namespace

BOOL BitBlt(HDC dst, int x, int y, int width, int height, HDC src, int sx, int sy, DWORD rop)
{
  if (rop != SRCCOPY)
    return FALSE;
  DC* target = LookupDC(dst);
  DC* source = LookupDC(src);
  if (!Drawable(target) || !Drawable(source))
    return FALSE;
  if (width <= 0 || height <= 0)
    return TRUE;
  const Bitmap& from = *source->state.bitmap;
  const POINT so = source->state.origin, o = target->state.origin;
  const std::int64_t dx = std::int64_t(x) + o.x, dy = std::int64_t(y) + o.y;
  const std::int64_t fx = std::int64_t(sx) + so.x, fy = std::int64_t(sy) + so.y;
  Window window;
  RectList rects;
  if (!VisiblePart(target, dx, dy, width, height, window, rects))
    return TRUE;
  Bitmap* to = target->state.bitmap;
  if (to != &from && to->bitsPerPixel() == 32 && from.bitsPerPixel() == 32) {
    // Two distinct 32-bit bitmaps: whole rows of each clip rectangle, the part inside the source.
    const std::int64_t shiftX = fx - dx, shiftY = fy - dy;
    for (const RECT& r : rects) {
      const std::int64_t left = std::max<std::int64_t>(r.left, -shiftX);
      const std::int64_t right = std::min<std::int64_t>(r.right, from.width() - shiftX);
      const std::int64_t top = std::max<std::int64_t>(r.top, -shiftY);
      const std::int64_t bottom = std::min<std::int64_t>(r.bottom, from.height() - shiftY);
      if (right <= left)
        continue;
      const std::size_t bytes = static_cast<std::size_t>(right - left) * 4;
      for (std::int64_t py = top; py < bottom; ++py)
        std::memcpy(to->Row(static_cast<int>(py)) + left * 4,
                    from.Row(static_cast<int>(py + shiftY)) + (left + shiftX) * 4, bytes);
    }
    return TRUE;
  }
  // Read first: source and target may be the same bitmap.
  const int w = window.width(), h = window.height();
  std::vector<std::uint32_t> pixels(static_cast<std::size_t>(w) * h);
  std::vector<bool> present(pixels.size(), false);
  const std::uint32_t alphaMask = from.bitsPerPixel() == 32 ? 0xFFFFFFFFu : 0x00FFFFFFu;
  for (int j = 0; j < h; ++j)
    for (int i = 0; i < w; ++i) {
      const std::int64_t px = fx + window.left + i, py = fy + window.top + j;
      if (px < 0 || py < 0 || px >= from.width() || py >= from.height())
        continue;
      const std::size_t k = static_cast<std::size_t>(j) * w + i;
      pixels[k] = from.Read(static_cast<int>(px), static_cast<int>(py)) & alphaMask;
      present[k] = true;
    }
  WriteWindow(target, rects, dx, dy, window, [&](Bitmap* bitmap, int px, int py, int i, int j) {
    const std::size_t k = static_cast<std::size_t>(j) * w + i;
    if (present[k])
      bitmap->Write(px, py, pixels[k]);
  });
  return TRUE;
}

BOOL StretchBlt(HDC dst, int x, int y, int width, int height, HDC src, int sx, int sy, int swidth, int sheight,
                DWORD rop)
{
  if (rop != SRCCOPY)
    return FALSE;
  DC* target = LookupDC(dst);
  if (target == nullptr)
    return FALSE;
  return Stretch(dst, x, y, width, height, src, sx, sy, swidth, sheight, target->state.stretchMode == HALFTONE);
}

BOOL AlphaBlend(HDC dst, int x, int y, int width, int height, HDC src, int sx, int sy, int swidth, int sheight,
                BLENDFUNCTION blend)
{
  DC* target = LookupDC(dst);
  DC* source = LookupDC(src);
  if (!Drawable(target) || !Drawable(source) || blend.BlendOp != AC_SRC_OVER)
    return FALSE;
  if (width <= 0 || height <= 0 || swidth <= 0 || sheight <= 0)
    return FALSE;
  Bitmap& from = *source->state.bitmap;
  const POINT so = source->state.origin, o = target->state.origin;
  const std::int64_t fx = std::int64_t(sx) + so.x, fy = std::int64_t(sy) + so.y;
  if (fx < 0 || fy < 0 || fx + swidth > from.width() || fy + sheight > from.height())
    return FALSE;
  const bool sourceAlpha = from.bitsPerPixel() == 32;
  const bool perPixel = (blend.AlphaFormat & AC_SRC_ALPHA) != 0;
  const std::uint32_t constant = blend.SourceConstantAlpha;
  // Without an alpha channel the source counts as opaque.
  const std::uint32_t opaque = sourceAlpha ? 0 : 0xFF000000u;
  Bitmap* to = target->state.bitmap;
  const std::int64_t dx = std::int64_t(x) + o.x, dy = std::int64_t(y) + o.y;
  Window window;
  RectList rects;
  if (!VisiblePart(target, dx, dy, width, height, window, rects))
    return TRUE;

  if (swidth == width && sheight == height && sourceAlpha && to->bitsPerPixel() == 32 && &from != to) {
    for (const RECT& r : rects) {
      for (int py = r.top; py < r.bottom; ++py) {
        const std::uint8_t* in =
            from.Row(static_cast<int>(fy + py - dy)) + static_cast<std::size_t>(fx + r.left - dx) * 4;
        std::uint8_t* out = to->Row(py) + static_cast<std::size_t>(r.left) * 4;
        const int count = r.right - r.left;
        if (perPixel && constant == 255) {
          OverRun(in, out, count);
        } else {
          for (int i = 0; i < count; ++i, in += 4, out += 4) {
            std::uint32_t s, d;
            std::memcpy(&s, in, 4);
            std::memcpy(&d, out, 4);
            BlendPixel(d, s, constant, perPixel);
            std::memcpy(out, &d, 4);
          }
        }
      }
    }
    return TRUE;
  }

  std::vector<std::uint32_t> pixels;
  const int w = window.width(), h = window.height();
  if (swidth == width && sheight == height) {
    pixels.resize(static_cast<std::size_t>(w) * h);
    for (int j = 0; j < h; ++j)
      for (int i = 0; i < w; ++i)
        pixels[static_cast<std::size_t>(j) * w + i] =
            from.Read(static_cast<int>(fx) + window.left + i, static_cast<int>(fy) + window.top + j);
  } else {
    pixels = Resample(from, static_cast<int>(fx), static_cast<int>(fy), swidth, sheight, width, height, false, false,
                      target->state.stretchMode == HALFTONE, window);
  }
  WriteWindow(target, rects, dx, dy, window, [&](Bitmap* bitmap, int px, int py, int i, int j) {
    std::uint32_t d = bitmap->Read(px, py);
    if (bitmap->bitsPerPixel() != 32)
      d |= 0xFF000000u;
    BlendPixel(d, pixels[static_cast<std::size_t>(j) * w + i] | opaque, constant, perPixel);
    bitmap->Write(px, py, d);
  });
  return TRUE;
}
