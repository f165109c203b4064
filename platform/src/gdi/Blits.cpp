// Copies, stretches and alpha blends between the bitmaps of two device contexts.
#include "GdiObjects.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

using namespace platform::gdi;

namespace {

// One source pixel and its weight (the weights of one target pixel sum to 256).
struct Tap {
  int index;
  int weight;
};

// Per target index along one axis, the source taps: the nearest pixel, or for area averaging
// every source pixel the target pixel covers, weighted by the covered length.
std::vector<std::vector<Tap>> AxisTaps(int sourceStart, int sourceLength, int targetLength, bool flip, bool average,
                                      int sourceLimit)
{
  std::vector<std::vector<Tap>> taps(static_cast<std::size_t>(targetLength));
  const std::int64_t s = sourceLength, d = targetLength;
  for (std::int64_t i = 0; i < d; ++i) {
    std::vector<Tap>& list = taps[static_cast<std::size_t>(flip ? d - 1 - i : i)];
    if (!average) {
      const int j = static_cast<int>(((2 * i + 1) * s) / (2 * d));
      list.push_back(Tap{std::clamp(sourceStart + j, 0, sourceLimit - 1), 256});
      continue;
    }
    // Source pixel j spans [j * d, (j + 1) * d) in units of 1 / d source pixels.
    const std::int64_t a = i * s, b = (i + 1) * s;
    std::int64_t covered = 0;
    int given = 0;
    for (std::int64_t j = a / d; j * d < b; ++j) {
      const std::int64_t overlap = std::min(b, (j + 1) * d) - std::max(a, j * d);
      if (overlap <= 0) continue;
      covered += overlap;
      const int total = static_cast<int>((covered * 256 * 2 + s) / (2 * s));
      if (total > given) list.push_back(Tap{std::clamp(sourceStart + static_cast<int>(j), 0, sourceLimit - 1), total - given});
      given = total;
    }
  }
  return taps;
}

// The source rectangle resampled to width x height pixels of 0xAARRGGBB.
std::vector<std::uint32_t> Resample(const Bitmap& source, int sx, int sy, int swidth, int sheight, int width,
                                    int height, bool flipX, bool flipY, bool average)
{
  const auto xs = AxisTaps(sx, swidth, width, flipX, average, source.width());
  const auto ys = AxisTaps(sy, sheight, height, flipY, average, source.height());
  // The source pixels the taps reach, read once into 0xAARRGGBB rows.
  const int x0 = std::clamp(sx, 0, source.width() - 1), x1 = std::clamp(sx + swidth - 1, 0, source.width() - 1);
  const int y0 = std::clamp(sy, 0, source.height() - 1), y1 = std::clamp(sy + sheight - 1, 0, source.height() - 1);
  const int spanX = x1 - x0 + 1;
  std::vector<std::uint32_t> cache(static_cast<std::size_t>(spanX) * (y1 - y0 + 1));
  for (int y = y0; y <= y1; ++y)
    for (int x = x0; x <= x1; ++x) cache[static_cast<std::size_t>(y - y0) * spanX + (x - x0)] = source.Read(x, y);

  std::vector<std::uint32_t> pixels(static_cast<std::size_t>(width) * height);
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) {
      std::uint32_t sum[4] = {0, 0, 0, 0};
      for (const Tap& ty : ys[y]) {
        const std::uint32_t* row = &cache[static_cast<std::size_t>(ty.index - y0) * spanX];
        for (const Tap& tx : xs[x]) {
          const std::uint32_t c = row[tx.index - x0];
          const std::uint32_t w = static_cast<std::uint32_t>(tx.weight * ty.weight);
          sum[0] += (c & 0xFF) * w;
          sum[1] += ((c >> 8) & 0xFF) * w;
          sum[2] += ((c >> 16) & 0xFF) * w;
          sum[3] += (c >> 24) * w;
        }
      }
      std::uint32_t value = 0;
      for (int k = 0; k < 4; ++k) value |= ((sum[k] + 32768) >> 16) << (8 * k);
      pixels[static_cast<std::size_t>(y) * width + x] = value;
    }
  }
  return pixels;
}

// Writes a width x height block of pixels at device (x, y) inside the target's clip.
template <typename Combine>
void WriteBlock(DC* target, int x, int y, int width, int height, Combine combine)
{
  Bitmap* bitmap = target->state.bitmap;
  for (const RECT& r : CombineRects(target->DrawableRects(), RectsFromRect(RECT{x, y, x + width, y + height}), RGN_AND))
    for (int py = r.top; py < r.bottom; ++py)
      for (int px = r.left; px < r.right; ++px) combine(bitmap, px, py, px - x, py - y);
}

bool Drawable(DC* dc) { return dc != nullptr && !dc->screen && dc->state.bitmap != nullptr; }

BOOL Stretch(HDC dst, int x, int y, int width, int height, HDC src, int sx, int sy, int swidth, int sheight, bool average)
{
  DC* target = LookupDC(dst);
  DC* source = LookupDC(src);
  if (!Drawable(target) || !Drawable(source)) return FALSE;
  if (width == 0 || height == 0 || swidth == 0 || sheight == 0) return TRUE;
  const Bitmap& from = *source->state.bitmap;
  const POINT so = source->state.origin, o = target->state.origin;
  // Negative extents mirror; both rectangles are normalised to positive sizes.
  int dx = x + o.x, dy = y + o.y, fx = sx + so.x, fy = sy + so.y;
  bool flipX = false, flipY = false;
  if (width < 0) {
    dx += width + 1;
    width = -width;
    flipX = !flipX;
  }
  if (height < 0) {
    dy += height + 1;
    height = -height;
    flipY = !flipY;
  }
  if (swidth < 0) {
    fx += swidth + 1;
    swidth = -swidth;
    flipX = !flipX;
  }
  if (sheight < 0) {
    fy += sheight + 1;
    sheight = -sheight;
    flipY = !flipY;
  }
  if (fx >= from.width() || fy >= from.height() || fx + swidth <= 0 || fy + sheight <= 0) return FALSE;
  const std::vector<std::uint32_t> pixels = Resample(from, fx, fy, swidth, sheight, width, height, flipX, flipY, average);
  const std::uint32_t alphaMask = from.bitsPerPixel() == 32 ? 0xFFFFFFFFu : 0x00FFFFFFu;
  WriteBlock(target, dx, dy, width, height, [&](Bitmap* bitmap, int px, int py, int i, int j) {
    bitmap->Write(px, py, pixels[static_cast<std::size_t>(j) * width + i] & alphaMask);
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
inline std::uint32_t Over(std::uint32_t s, std::uint32_t d) { return AddChannels(s, ScaleChannels(d, 255 - (s >> 24))); }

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
  if (rop != SRCCOPY) return FALSE;
  DC* target = LookupDC(dst);
  DC* source = LookupDC(src);
  if (!Drawable(target) || !Drawable(source)) return FALSE;
  if (width <= 0 || height <= 0) return TRUE;
  const Bitmap& from = *source->state.bitmap;
  const POINT so = source->state.origin, o = target->state.origin;
  const int fx = sx + so.x, fy = sy + so.y;
  // Read first: source and target may be the same bitmap.
  std::vector<std::uint32_t> pixels(static_cast<std::size_t>(width) * height);
  std::vector<bool> present(pixels.size(), false);
  const std::uint32_t alphaMask = from.bitsPerPixel() == 32 ? 0xFFFFFFFFu : 0x00FFFFFFu;
  for (int j = 0; j < height; ++j)
    for (int i = 0; i < width; ++i) {
      const int px = fx + i, py = fy + j;
      if (px < 0 || py < 0 || px >= from.width() || py >= from.height()) continue;
      const std::size_t k = static_cast<std::size_t>(j) * width + i;
      pixels[k] = from.Read(px, py) & alphaMask;
      present[k] = true;
    }
  WriteBlock(target, x + o.x, y + o.y, width, height, [&](Bitmap* bitmap, int px, int py, int i, int j) {
    const std::size_t k = static_cast<std::size_t>(j) * width + i;
    if (present[k]) bitmap->Write(px, py, pixels[k]);
  });
  return TRUE;
}

BOOL StretchBlt(HDC dst, int x, int y, int width, int height, HDC src, int sx, int sy, int swidth, int sheight,
                DWORD rop)
{
  if (rop != SRCCOPY) return FALSE;
  DC* target = LookupDC(dst);
  if (target == nullptr) return FALSE;
  return Stretch(dst, x, y, width, height, src, sx, sy, swidth, sheight, target->state.stretchMode == HALFTONE);
}

BOOL AlphaBlend(HDC dst, int x, int y, int width, int height, HDC src, int sx, int sy, int swidth, int sheight,
                BLENDFUNCTION blend)
{
  DC* target = LookupDC(dst);
  DC* source = LookupDC(src);
  if (!Drawable(target) || !Drawable(source) || blend.BlendOp != AC_SRC_OVER) return FALSE;
  if (width <= 0 || height <= 0 || swidth <= 0 || sheight <= 0) return FALSE;
  Bitmap& from = *source->state.bitmap;
  const POINT so = source->state.origin, o = target->state.origin;
  const int fx = sx + so.x, fy = sy + so.y;
  if (fx < 0 || fy < 0 || fx + swidth > from.width() || fy + sheight > from.height()) return FALSE;
  const bool sourceAlpha = from.bitsPerPixel() == 32;
  const bool perPixel = (blend.AlphaFormat & AC_SRC_ALPHA) != 0;
  const std::uint32_t constant = blend.SourceConstantAlpha;
  // Without an alpha channel the source counts as opaque.
  const std::uint32_t opaque = sourceAlpha ? 0 : 0xFF000000u;
  Bitmap* to = target->state.bitmap;
  const int dx = x + o.x, dy = y + o.y;

  if (swidth == width && sheight == height && sourceAlpha && to->bitsPerPixel() == 32 && &from != to) {
    for (const RECT& r : CombineRects(target->DrawableRects(), RectsFromRect(RECT{dx, dy, dx + width, dy + height}), RGN_AND)) {
      for (int py = r.top; py < r.bottom; ++py) {
        const std::uint8_t* in = from.Row(fy + py - dy) + static_cast<std::size_t>(fx + r.left - dx) * 4;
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
  if (swidth == width && sheight == height) {
    pixels.resize(static_cast<std::size_t>(width) * height);
    for (int j = 0; j < height; ++j)
      for (int i = 0; i < width; ++i) pixels[static_cast<std::size_t>(j) * width + i] = from.Read(fx + i, fy + j);
  } else {
    pixels = Resample(from, fx, fy, swidth, sheight, width, height, false, false,
                      target->state.stretchMode == HALFTONE);
  }
  WriteBlock(target, dx, dy, width, height, [&](Bitmap* bitmap, int px, int py, int i, int j) {
    std::uint32_t d = bitmap->Read(px, py);
    if (bitmap->bitsPerPixel() != 32) d |= 0xFF000000u;
    BlendPixel(d, pixels[static_cast<std::size_t>(j) * width + i] | opaque, constant, perPixel);
    bitmap->Write(px, py, d);
  });
  return TRUE;
}
