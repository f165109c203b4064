/*
 * Checks how pixels are copied, stretched and blended between in-memory bitmaps. Each case draws
 * through the dc of one Dib into another, or into itself, and reads raw values back with At, so it
 * can test the alpha byte as well as the colours. Expected values are either worked by hand or
 * recomputed by loops that restate the rule for a single pixel. Stretch mode and clip belong to
 * the target's dc, so a case sets them there before it draws. Cases share no bitmaps or contexts.
 */
#include "GdiTestSupport.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

using GdiTest::Dib;

TEST(GdiBlits, BitBltConvertsDepthsAndAlpha)
{
  Dib source24(2, 1, 24);
  source24.Set(0, 0, 0x102030u);
  source24.Set(1, 0, 0xF0F0F0u);
  Dib target32(2, 1, 32);
  // Starting from all ones makes the alpha byte visible: a 24-bit source has no alpha, and the
  // copy must write 0 there instead of leaving 0xFF.
  target32.Fill(0xFFFFFFFFu);
  ASSERT_TRUE(BitBlt(target32.dc, 0, 0, 2, 1, source24.dc, 0, 0, SRCCOPY));
  EXPECT_EQ(target32.At(0, 0), 0x00102030u);

  Dib source32(1, 1, 32);
  source32.Set(0, 0, 0x80402010u);
  ASSERT_TRUE(BitBlt(target32.dc, 1, 0, 1, 1, source32.dc, 0, 0, SRCCOPY));
  EXPECT_EQ(target32.At(1, 0), 0x80402010u);

  // A one-bit target holds just two colours: 0x102030 must land on black and 0xF0F0F0 on white.
  Dib mono(2, 1, 1);
  ASSERT_TRUE(BitBlt(mono.dc, 0, 0, 2, 1, source24.dc, 0, 0, SRCCOPY));
  EXPECT_EQ(GetPixel(mono.dc, 0, 0), RGB(0, 0, 0));
  EXPECT_EQ(GetPixel(mono.dc, 1, 0), RGB(255, 255, 255));

  Dib grey(2, 1, 8);
  ASSERT_TRUE(BitBlt(grey.dc, 0, 0, 2, 1, source24.dc, 0, 0, SRCCOPY));
  // The squared distance to grey 32 is 256 + 0 + 256 = 512, against 515 for both 31 and 33.
  EXPECT_EQ(grey.At(0, 0), 0x20u);  // nearest grey of (16, 32, 48)
  EXPECT_FALSE(BitBlt(grey.dc, 0, 0, 2, 1, source24.dc, 0, 0, 0x00EE0086u));
}

TEST(GdiBlits, BitBltWithinOneBitmapAndOutsideTheSource)
{
  Dib dib(4, 1, 32);
  for (int x = 0; x < 4; ++x)
    dib.Set(x, 0, static_cast<std::uint32_t>(x + 1));
  // Source and destination overlap by two pixels. The row 1 2 3 4 must become 1 1 2 3; a plain
  // left-to-right copy would read pixels it had just written and give 1 1 1 1.
  ASSERT_TRUE(BitBlt(dib.dc, 1, 0, 3, 1, dib.dc, 0, 0, SRCCOPY));
  EXPECT_EQ(dib.At(1, 0), 1u);
  EXPECT_EQ(dib.At(2, 0), 2u);
  EXPECT_EQ(dib.At(3, 0), 3u);
  // Pixels whose source lies outside the source bitmap stay.
  ASSERT_TRUE(BitBlt(dib.dc, 0, 0, 4, 1, dib.dc, 2, 0, SRCCOPY));
  // The row was 1 1 2 3 before this copy. Pixels 0 and 1 take columns 2 and 3; pixel 2 would read
  // column 4, which does not exist, and keeps its 2.
  EXPECT_EQ(dib.At(0, 0), 2u);
  EXPECT_EQ(dib.At(1, 0), 3u);
  EXPECT_EQ(dib.At(2, 0), 2u);
}

// Two distinct 32-bit bitmaps copy whole rows; the result is the per-pixel rule's: inside the
// clip and the destination rectangle, where the source pixel exists, the source as it is.
TEST(GdiBlits, ThirtyTwoBitRowCopiesKeepThePerPixelRule)
{
  Dib source(6, 5, 32);
  // Each source value encodes its own row and column, so a wrong pixel shows where it came from.
  // The top bit keeps it apart from the target's fill and proves that the alpha byte is carried
  // over.
  for (int y = 0; y < 5; ++y)
    for (int x = 0; x < 6; ++x)
      source.Set(x, y, 0x80000000u | static_cast<std::uint32_t>(y * 16 + x));
  // The cases cover a full copy, negative source offsets, a destination that starts left of the
  // target and one taller than it. In the third, target column x reads source column x + 4, so
  // just columns 0 and 1 find a pixel.
  const struct
  {
    int x, y, width, height, sx, sy;
  } cases[] = {{0, 0, 6, 5, 0, 0}, {1, 1, 5, 5, -2, -1}, {-3, 2, 12, 2, 1, 3}, {2, 0, 3, 9, 4, -2}};
  for (auto const& c : cases) {
    Dib target(8, 7, 32);
    target.Fill(0x11111111u);
    // The clip is two separate rectangles, so a row copy has to be split: in rows 1 to 3 column 5
    // is a gap between two visible runs.
    HRGN clip = CreateRectRgn(0, 0, 5, 7);
    HRGN more = CreateRectRgn(6, 1, 8, 4);
    CombineRgn(clip, clip, more, RGN_OR);
    SelectClipRgn(target.dc, clip);
    // The regions can go before the drawing because the context clips with its own copy.
    DeleteObject(clip);
    DeleteObject(more);
    ASSERT_TRUE(BitBlt(target.dc, c.x, c.y, c.width, c.height, source.dc, c.sx, c.sy, SRCCOPY));
    for (int y = 0; y < 7; ++y)
      for (int x = 0; x < 8; ++x) {
        const bool clipped = x < 5 || (x >= 6 && y >= 1 && y < 4);
        const bool inside = x >= c.x && x < c.x + c.width && y >= c.y && y < c.y + c.height;
        const int px = x - c.x + c.sx, py = y - c.y + c.sy;
        const bool present = px >= 0 && px < 6 && py >= 0 && py < 5;
        const std::uint32_t expected =
            clipped && inside && present ? 0x80000000u | static_cast<std::uint32_t>(py * 16 + px) : 0x11111111u;
        EXPECT_EQ(target.At(x, y), expected) << x << "," << y << " of case " << c.x << "," << c.y;
      }
  }
}

TEST(GdiBlits, StretchModesPickNearestOrAverage)
{
  Dib source(4, 1, 32);
  const std::uint32_t values[] = {0xFF000000u, 0xFF0000FFu, 0xFF00FF00u, 0xFFFF0000u};
  for (int x = 0; x < 4; ++x)
    source.Set(x, 0, values[x]);
  Dib target(2, 1, 32);
  // The centre of target pixel x maps to (x + 0.5) * 4 / 2, which is 1 for the first pixel and 3
  // for the second.
  SetStretchBltMode(target.dc, COLORONCOLOR);
  ASSERT_TRUE(StretchBlt(target.dc, 0, 0, 2, 1, source.dc, 0, 0, 4, 1, SRCCOPY));
  EXPECT_EQ(target.At(0, 0), values[1]);  // centre of pixel 0 falls in source pixel 1
  EXPECT_EQ(target.At(1, 0), values[3]);
  SetStretchBltMode(target.dc, HALFTONE);
  ASSERT_TRUE(StretchBlt(target.dc, 0, 0, 2, 1, source.dc, 0, 0, 4, 1, SRCCOPY));
  EXPECT_EQ(target.At(0, 0), 0xFF000080u);  // (0 + 255) / 2 rounded
  EXPECT_EQ(target.At(1, 0), 0xFF808000u);
  // Mirrored.
  SetStretchBltMode(target.dc, COLORONCOLOR);
  // A negative width runs leftwards from the starting pixel, so the start is 1, the last column,
  // and both target pixels are still covered.
  ASSERT_TRUE(StretchBlt(target.dc, 1, 0, -2, 1, source.dc, 0, 0, 4, 1, SRCCOPY));
  EXPECT_EQ(target.At(0, 0), values[3]);
  EXPECT_EQ(target.At(1, 0), values[1]);
}

TEST(GdiBlits, HalftoneEnlargementSpreadsAreaWeights)
{
  Dib source(2, 1, 24);
  source.Set(0, 0, 0x000000u);
  source.Set(1, 0, 0x0000FFu);
  Dib target(3, 1, 24);
  SetStretchBltMode(target.dc, HALFTONE);
  // Each target pixel spans 2/3 of a source pixel. The middle one covers 2/3 to 4/3, a third from
  // either side, so its blue is 127.5, rounded up to 0x80.
  ASSERT_TRUE(StretchBlt(target.dc, 0, 0, 3, 1, source.dc, 0, 0, 2, 1, SRCCOPY));
  EXPECT_EQ(target.At(0, 0), 0x000000u);
  EXPECT_EQ(target.At(1, 0), 0x000080u);  // half of each source pixel
  EXPECT_EQ(target.At(2, 0), 0x0000FFu);
}

// Area averaging by a factor that divides the weights: each target pixel is the rounded mean
// of its block, every channel at full range too, mirrored or not, in a 32-bit target and
// through the blend that stretches, and in a 24-bit target.
TEST(GdiBlits, HalftoneReductionIsTheRoundedMeanOfEachBlock)
{
  constexpr int kFactor = 4, kOut = 3, kIn = kFactor * kOut;
  Dib source(kIn, kIn, 32);
  std::uint32_t state = 12345u;
  for (int y = 0; y < kIn; ++y)
    for (int x = 0; x < kIn; ++x) {
      state = state * 1664525u + 1013904223u;
      // A fixed generator gives the same pixels on each run. The diagonals of all ones put
      // channels at full range next to arbitrary values.
      source.Set(x, y, (x + y) % 5 == 0 ? 0xFFFFFFFFu : state);
    }
  // Reference result for one target pixel. A flip selects the block at the opposite end; the order
  // inside the block does not matter to a sum.
  auto mean = [&](int ox, int oy, bool flipX, bool flipY) {
    std::uint32_t result = 0;
    for (int shift = 0; shift < 32; shift += 8) {
      std::uint32_t sum = 0;
      for (int y = 0; y < kFactor; ++y)
        for (int x = 0; x < kFactor; ++x) {
          const int sx = (flipX ? kOut - 1 - ox : ox) * kFactor + x, sy = (flipY ? kOut - 1 - oy : oy) * kFactor + y;
          sum += (source.At(sx, sy) >> shift) & 0xFFu;
        }
      // Adding 8 before dividing by 16 rounds to nearest. Sixteen channels of 255 give (4080 + 8)
      // / 16 = 255, so the result never spills into the next channel.
      result |= ((sum + kFactor * kFactor / 2) / (kFactor * kFactor)) << shift;
    }
    return result;
  };
  // Bit 0 mirrors horizontally and bit 1 vertically, which gives the four combinations. A mirrored
  // axis starts at its last pixel, 2, with extent -3.
  for (int flip = 0; flip < 4; ++flip) {
    const bool flipX = (flip & 1) != 0, flipY = (flip & 2) != 0;
    Dib target(kOut, kOut, 32);
    SetStretchBltMode(target.dc, HALFTONE);
    ASSERT_TRUE(StretchBlt(target.dc, flipX ? kOut - 1 : 0, flipY ? kOut - 1 : 0, flipX ? -kOut : kOut,
                           flipY ? -kOut : kOut, source.dc, 0, 0, kIn, kIn, SRCCOPY));
    Dib narrow(kOut, kOut, 24);
    SetStretchBltMode(narrow.dc, HALFTONE);
    ASSERT_TRUE(StretchBlt(narrow.dc, flipX ? kOut - 1 : 0, flipY ? kOut - 1 : 0, flipX ? -kOut : kOut,
                           flipY ? -kOut : kOut, source.dc, 0, 0, kIn, kIn, SRCCOPY));
    for (int y = 0; y < kOut; ++y)
      for (int x = 0; x < kOut; ++x) {
        EXPECT_EQ(target.At(x, y), mean(x, y, flipX, flipY)) << flip << ": " << x << "," << y;
        EXPECT_EQ(narrow.At(x, y), mean(x, y, flipX, flipY) & 0xFFFFFFu) << flip << ": " << x << "," << y;
      }
  }
  Dib blended(kOut, kOut, 32);
  SetStretchBltMode(blended.dc, HALFTONE);
  // Full constant alpha without per-pixel alpha replaces the target's colour, so the stretching
  // inside the blend can be compared with the same means.
  const BLENDFUNCTION replace{AC_SRC_OVER, 0, 255, 0};
  ASSERT_TRUE(AlphaBlend(blended.dc, 0, 0, kOut, kOut, source.dc, 0, 0, kIn, kIn, replace));
  for (int y = 0; y < kOut; ++y)
    for (int x = 0; x < kOut; ++x)
      EXPECT_EQ(blended.At(x, y) & 0xFFFFFFu, mean(x, y, false, false) & 0xFFFFFFu) << x << "," << y;
}

TEST(GdiBlits, AlphaBlendArithmetic)
{
  const BLENDFUNCTION constant{AC_SRC_OVER, 0, 128, 0};
  const BLENDFUNCTION perPixel{AC_SRC_OVER, 0, 255, AC_SRC_ALPHA};
  const BLENDFUNCTION both{AC_SRC_OVER, 0, 128, AC_SRC_ALPHA};
  // With alpha 128 the target keeps 127/255 of itself. In the first case red is 255 * 128 / 255 =
  // 0x80 and blue 255 * 127 / 255 = 0x7F. The last case scales the opaque source to 0x80800000
  // first and so ends like the second.
  const struct
  {
    const char* name;
    std::uint32_t source, target;
    BLENDFUNCTION blend;
    std::uint32_t result;
  } cases[] = {
      {"constant half", 0xFFFF0000u, 0xFF0000FFu, constant, 0xFF80007Fu},
      {"premultiplied half", 0x80800000u, 0xFF0000FFu, perPixel, 0xFF80007Fu},
      {"premultiplied opaque", 0xFF123456u, 0xFF0000FFu, perPixel, 0xFF123456u},
      {"premultiplied transparent", 0x00000000u, 0xFF0000FFu, perPixel, 0xFF0000FFu},
      {"onto transparent", 0x80800000u, 0x00000000u, perPixel, 0x80800000u},
      {"constant and per pixel", 0xFFFF0000u, 0xFF0000FFu, both, 0xFF80007Fu},
  };
  for (const auto& c : cases) {
    Dib source(1, 1, 32);
    Dib target(1, 1, 32);
    source.Set(0, 0, c.source);
    target.Set(0, 0, c.target);
    ASSERT_TRUE(AlphaBlend(target.dc, 0, 0, 1, 1, source.dc, 0, 0, 1, 1, c.blend)) << c.name;
    EXPECT_EQ(target.At(0, 0), c.result) << c.name;
  }
}

TEST(GdiBlits, AlphaBlendChecksTheSourceAndTreatsOpaqueSourcesAsOpaque)
{
  Dib source(2, 2, 24);
  source.Fill(0x00FF00u);
  Dib target(4, 4, 32);
  const BLENDFUNCTION perPixel{AC_SRC_OVER, 0, 255, AC_SRC_ALPHA};
  // The source rectangle must lie inside the 2x2 source, and an empty destination is refused as
  // well. A refused blend writes nothing, which the zero at (0, 0) confirms further down.
  EXPECT_FALSE(AlphaBlend(target.dc, 0, 0, 3, 3, source.dc, 0, 0, 3, 3, perPixel));
  EXPECT_FALSE(AlphaBlend(target.dc, 0, 0, 2, 2, source.dc, -1, 0, 2, 2, perPixel));
  EXPECT_FALSE(AlphaBlend(target.dc, 0, 0, 0, 2, source.dc, 0, 0, 2, 2, perPixel));
  ASSERT_TRUE(AlphaBlend(target.dc, 1, 1, 2, 2, source.dc, 0, 0, 2, 2, perPixel));
  // A 24-bit source has no alpha to read, so it counts as 255 and the target's alpha becomes 0xFF.
  EXPECT_EQ(target.At(1, 1), 0xFF00FF00u);
  EXPECT_EQ(target.At(0, 0), 0u);
  // A stretched blend follows the target's stretch mode.
  Dib big(4, 4, 32);
  SetStretchBltMode(big.dc, COLORONCOLOR);
  ASSERT_TRUE(AlphaBlend(big.dc, 0, 0, 4, 4, source.dc, 0, 0, 2, 2, perPixel));
  EXPECT_EQ(big.At(3, 3), 0xFF00FF00u);
}

TEST(GdiBlits, AlphaBlendIsClipped)
{
  Dib source(4, 1, 32);
  source.Fill(0xFFFFFFFFu);
  Dib target(4, 1, 32);
  // The right edge is exclusive: only columns 1 and 2 may change.
  IntersectClipRect(target.dc, 1, 0, 3, 1);
  const BLENDFUNCTION perPixel{AC_SRC_OVER, 0, 255, AC_SRC_ALPHA};
  ASSERT_TRUE(AlphaBlend(target.dc, 0, 0, 4, 1, source.dc, 0, 0, 4, 1, perPixel));
  EXPECT_EQ(target.At(0, 0), 0u);
  EXPECT_EQ(target.At(1, 0), 0xFFFFFFFFu);
  EXPECT_EQ(target.At(2, 0), 0xFFFFFFFFu);
  EXPECT_EQ(target.At(3, 0), 0u);
}

TEST(GdiBlits, WideBlendsMatchThePerPixelFormula)
{
  // Rows of 7: the wide path takes four pixels at a time, the rest one by one. Some source
  // pixels are not validly premultiplied (colour above alpha): channels saturate at 255.
  Dib source(7, 5, 32);
  Dib target(7, 5, 32);
  std::uint32_t seed = 12345;
  // Dropping the low 8 bits leaves 24, so each target pixel starts with alpha 0 and the result's
  // alpha equals the source's.
  auto next = [&seed]() {
    seed = seed * 1103515245u + 12345u;
    return seed >> 8;
  };
  std::vector<std::uint32_t> before;
  for (int y = 0; y < 5; ++y)
    for (int x = 0; x < 7; ++x) {
      // Fully opaque pixels, and fully transparent ones in the last row, are mixed with arbitrary
      // alphas, so one group of four can hold different kinds.
      const std::uint32_t a = (x + y) % 3 == 0 ? (y == 4 ? 0u : 255u) : next() & 0xFF;
      std::uint32_t value = a << 24;
      for (int k = 0; k < 24; k += 8)
        value |= (y == 2 ? next() & 0xFF : (a == 0 ? 0 : (next() % (a + 1)))) << k;
      source.Set(x, y, value);
      const std::uint32_t d = next();
      target.Set(x, y, d);
      // The blend overwrites the target, so its old values are kept here for the reference
      // formula.
      before.push_back(d);
    }
  const BLENDFUNCTION perPixel{AC_SRC_OVER, 0, 255, AC_SRC_ALPHA};
  ASSERT_TRUE(AlphaBlend(target.dc, 0, 0, 7, 5, source.dc, 0, 0, 7, 5, perPixel));
  for (int y = 0; y < 5; ++y)
    for (int x = 0; x < 7; ++x) {
      const std::uint32_t s = source.At(x, y), d = before[static_cast<std::size_t>(y * 7 + x)];
      const std::uint32_t keep = 255 - (s >> 24);
      std::uint32_t expected = 0;
      for (int k = 0; k < 32; k += 8) {
        const std::uint32_t dc = (d >> k) & 0xFF, sc = (s >> k) & 0xFF;
        // Doubling and adding 255 rounds to nearest in integers: for dc 1, keep 128 gives 511 /
        // 510 = 1 and keep 127 gives 509 / 510 = 0.
        const std::uint32_t scaled = (dc * keep * 2 + 255) / 510;  // round(dc x keep / 255)
        // Without the cap, a colour above its alpha could carry into the next channel.
        expected |= std::min<std::uint32_t>(255, sc + scaled) << k;
      }
      EXPECT_EQ(target.At(x, y), expected) << x << "," << y;
    }
}

TEST(GdiBlits, HugeAndExtremeExtentsAreBoundedByWhatIsVisible)
{
  Dib source(4, 4, 32);
  source.Fill(0xFF112233u);
  Dib target(8, 8, 32);
  // Only the visible part is made: these would need terabytes otherwise.
  EXPECT_TRUE(BitBlt(target.dc, -1000000000, 0, 2000000000, 2000000000, source.dc, 0, 0, SRCCOPY));
  SetStretchBltMode(target.dc, HALFTONE);
  EXPECT_TRUE(StretchBlt(target.dc, 0, 0, 2000000000, 2000000000, source.dc, 0, 0, 4, 4, SRCCOPY));
  EXPECT_EQ(target.At(7, 7), 0xFF112233u);
  const BLENDFUNCTION perPixel{AC_SRC_OVER, 0, 255, AC_SRC_ALPHA};
  // The far edges land at 100000000, so the target is covered although the origin is far outside.
  EXPECT_TRUE(AlphaBlend(target.dc, -2000000000, -2000000000, 2100000000, 2100000000, source.dc, 0, 0, 4, 4, perPixel));
  // INT32_MIN has no positive counterpart in 32 bits, so it cannot be treated as a mirrored width.
  EXPECT_FALSE(StretchBlt(target.dc, 0, 0, INT32_MIN, 4, source.dc, 0, 0, 4, 4, SRCCOPY));
  EXPECT_FALSE(StretchBlt(target.dc, 0, 0, 4, 4, source.dc, 2, 0, 4, 4, SRCCOPY));  // source outside
  EXPECT_FALSE(StretchBlt(target.dc, 0, 0, 4, 4, source.dc, 0, 0, 2000000000, 4, SRCCOPY));
  // Here 1 + 2147483647 exceeds a 32-bit int; the bounds check must still see that the source
  // rectangle is too wide.
  EXPECT_FALSE(AlphaBlend(target.dc, 0, 0, 4, 4, source.dc, 1, 0, 2147483647, 4, perPixel));
}

TEST(GdiBlits, PartlyVisibleStretchesMatchTheWholeStretch)
{
  Dib source(5, 3, 32);
  for (int y = 0; y < 3; ++y)
    for (int x = 0; x < 5; ++x)
      source.Set(x, y, 0xFF000000u | static_cast<std::uint32_t>(x * 50) << 16 | static_cast<std::uint32_t>(y * 100));
  for (int mode : {COLORONCOLOR, HALFTONE}) {
    Dib whole(13, 7, 32);
    SetStretchBltMode(whole.dc, mode);
    ASSERT_TRUE(StretchBlt(whole.dc, 0, 0, 13, 7, source.dc, 0, 0, 5, 3, SRCCOPY));
    Dib part(6, 4, 32);
    SetStretchBltMode(part.dc, mode);
    // Sampling has to follow the full 13x7 extent, not the visible part. Column 0 here is column 4
    // of the whole: its centre 4.5 * 5 / 13 = 1.73 picks source column 1, where a mapping
    // restarted at the edge would pick 0.
    ASSERT_TRUE(StretchBlt(part.dc, -4, -2, 13, 7, source.dc, 0, 0, 5, 3, SRCCOPY));
    for (int y = 0; y < 4; ++y)
      for (int x = 0; x < 6; ++x)
        EXPECT_EQ(part.At(x, y), whole.At(x + 4, y + 2)) << mode << ": " << x << "," << y;
  }
}
