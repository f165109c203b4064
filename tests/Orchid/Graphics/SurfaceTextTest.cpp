// Text onto 32-bit targets: the direct way leaves exactly the pixels of the scratch way (colour
// copy, coverage mask and merge) for every font, text, colour, background alpha, clip, origin and
// alignment it takes, and gives way, drawing nothing, for those it does not.
#include "Orchid/Graphics/Bitmap.h"
#include "Orchid/Graphics/Font.h"
#include "Orchid/Graphics/IDrawSurface.h"
#include "Orchid/Graphics/SurfaceText.h"
#include "Orchid/Graphics/TextDrawer.h"
#include "TestBitmaps.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

namespace {

using namespace Orchid::Graphics;
using GraphicsTest::RawPixel;
using GraphicsTest::SetRawPixel;
using Orchid::Core::C2DPoint;
using Orchid::Core::C2DRectangle;
using Orchid::Core::C2DSize;
using Orchid::Core::C2DVector;

// Paint and Compare walk this whole area, so a bitmap given to either must have this size.
constexpr int kWidth = 72;
constexpr int kHeight = 40;

// The heights used carry both signs: in GDI's LOGFONT a negative height is that of the characters
// and a positive one that of the whole cell.
struct SFontCase
{
  const char* face;
  int height;
  int weight;
  bool italic;
  int quality;
};

CFont MakeFont(SFontCase const& f)
{
  CFont font;
  font.SetFaceName(f.face);
  font.SetHeight(f.height);
  font.SetWeight(f.weight);
  font.SetItalic(f.italic);
  font.SetQuality(f.quality);
  return font;
}

enum EBackground
{
  kCleared,     // all 0: transparent black
  kOpaque,      // alpha 255, colours varying
  kTranslucent  // alpha and colours varying, colours above alpha in places
};

// The colour depends on nothing but position and background, so Compare can work out what a pixel
// was before drawing without keeping a copy. Pixel (2, 1) has red 17, green 26, blue 69 and alpha
// 85: 0x55111A45 when translucent, 0xFF111A45 when opaque. Pixel (0, 0) has blue 40 at alpha 0,
// which no premultiplied colour could have, so the two ways must agree on such values as well.
std::uint32_t Painted(int x, int y, EBackground background)
{
  const std::uint32_t r = (x * 7 + y * 3) & 0xFF, g = (x * 13) & 0xFF, b = (y * 29 + 40) & 0xFF;
  const std::uint32_t a = (x * 37 + y * 11) & 0xFF;
  if (background == kOpaque)
    return 0xFF000000u | r << 16 | g << 8 | b;
  if (background == kTranslucent)
    return a << 24 | r << 16 | g << 8 | b;
  return 0;
}

void Paint(IBitmap& bitmap, EBackground background)
{
  for (int y = 0; y < kHeight; ++y)
    for (int x = 0; x < kWidth; ++x)
      SetRawPixel(bitmap, x, y, Painted(x, y, background));
}

enum EClip
{
  kNoClip,
  kClipRect,    // IntersectClip through the surface
  kClipRegion,  // two separate rectangles selected as the clip region
  kClipEmpty
};

// One state to draw in. The entries of kDrawings with transparent text leave back at black; the
// others give it a colour of its own.
struct SDrawing
{
  EBackground background;
  bool transparent;
  CRGBColor text;
  CRGBColor back;
  EClip clip;
  C2DVector origin;
};

// A 32-bit target painted by drawing's background, with the surface's state set up as a widget
// would set it.
struct STarget
{
  STarget(SDrawing const& d, CFont const& font) : bitmap(32, C2DSize(kWidth, kHeight))
  {
    Paint(bitmap, d.background);
    surface.reset(bitmap.CreateSurface(nullptr));
    surface->SelectFont(font);
    surface->SetTextColor(d.text);
    surface->SetFillColor(d.back);
    surface->SetTransparentText(d.transparent);
    // The origin has to move before the clip is set, because the rectangle below is given in
    // shifted coordinates. Taking the origin off again keeps the clip at target pixel (9, 4)
    // whatever the origin is.
    surface->OffsetOrigin(d.origin);
    if (d.clip == kClipRect)
      surface->IntersectClip(C2DRectangle(9 - d.origin.x, 4 - d.origin.y, 40, 23));
    // A region selected into a DC is in device units, so the origin is not taken off here. The two
    // rectangles leave a gap from x = 30 to 37, which makes the clip more than one rectangle. For
    // kClipEmpty both are empty and so is their union, which shuts out all drawing; selecting a
    // null region would lift the clip instead. SelectClipRgn works on a copy, so both regions can
    // be deleted at once.
    if (d.clip == kClipRegion || d.clip == kClipEmpty) {
      HRGN a = d.clip == kClipEmpty ? ::CreateRectRgn(0, 0, 0, 0) : ::CreateRectRgn(2, 3, 30, 17);
      HRGN b = d.clip == kClipEmpty ? ::CreateRectRgn(0, 0, 0, 0) : ::CreateRectRgn(38, 9, 66, 36);
      ::CombineRgn(a, a, b, RGN_OR);
      ::SelectClipRgn(surface->GetDC(), a);
      ::DeleteObject(a);
      ::DeleteObject(b);
    }
  }
  HDC dc() { return surface->GetDC(); }

  // Declared before the surface, so that the surface and its DC are destroyed first, while the
  // bitmap they draw on still exists.
  CDIBBitmap bitmap;
  std::unique_ptr<IDrawSurface> surface;
};

// Pixels that differ between a and b, and pixels of a that its drawing changed.
struct SComparison
{
  int differing = 0;
  int changed = 0;
  int partlyCovered = 0;  // changed pixels with alpha strictly between 0 and 255
  // Position and both values of the first differing pixel, row by row from the top; empty when
  // none differ.
  std::string first;
};

// Differences are counted between a and b, but changes only for a, against the colour Painted
// gives for that place. A pixel drawn over with its old value therefore counts as unchanged. The
// background must be the one both bitmaps were painted with, or untouched pixels would count as
// changed.
SComparison Compare(IBitmap const& a, IBitmap const& b, EBackground background)
{
  SComparison c;
  for (int y = 0; y < kHeight; ++y)
    for (int x = 0; x < kWidth; ++x) {
      const std::uint32_t p = RawPixel(a, x, y), q = RawPixel(b, x, y);
      // The count goes up for each difference, but only the first finds it at 0 and writes the
      // text.
      if (p != q && c.differing++ == 0) {
        char text[96];
        std::snprintf(text, sizeof text, "(%d, %d): direct %08X, scratch %08X", x, y, static_cast<unsigned>(p),
                      static_cast<unsigned>(q));
        c.first = text;
      }
      if (p != Painted(x, y, background)) {
        ++c.changed;
        if ((p >> 24) != 0 && (p >> 24) != 255)
          ++c.partlyCovered;
      }
    }
  return c;
}

// One font for each of four smoothing qualities. Other tests pick entries by index, so new fonts
// belong at the end, and the case count in the rectangle test has to follow.
const SFontCase kFonts[] = {
    {"Arial", -12, FW_NORMAL, false, DEFAULT_QUALITY},
    {"Times New Roman", -19, FW_BOLD, true, ANTIALIASED_QUALITY},
    {"Courier New", -13, FW_NORMAL, false, NONANTIALIASED_QUALITY},
    {"Verdana", 17, FW_SEMIBOLD, false, CLEARTYPE_QUALITY},
};

// Entries 1, 4 and 5 are also used by index in later tests, so their order matters. Between them
// the entries pair every background with transparent and with filled text, except that kOpaque and
// kCleared meet no clip region.
const SDrawing kDrawings[] = {
    {kCleared, true, CRGBColor(255, 255, 255), CRGBColor(0, 0, 0), kNoClip, C2DVector(0, 0)},
    {kCleared, false, CRGBColor(200, 30, 90), CRGBColor(10, 220, 40), kNoClip, C2DVector(0, 0)},
    {kOpaque, true, CRGBColor(20, 40, 250), CRGBColor(0, 0, 0), kClipRect, C2DVector(0, 0)},
    {kOpaque, false, CRGBColor(0, 0, 0), CRGBColor(250, 250, 200), kNoClip, C2DVector(-6, 3)},
    {kTranslucent, true, CRGBColor(240, 200, 10), CRGBColor(0, 0, 0), kClipRegion, C2DVector(5, -2)},
    {kTranslucent, false, CRGBColor(90, 90, 90), CRGBColor(30, 60, 255), kClipRegion, C2DVector(0, 0)},
    {kTranslucent, true, CRGBColor(255, 0, 0), CRGBColor(0, 0, 0), kClipEmpty, C2DVector(0, 0)},
};

struct SLayout
{
  const char* text;
  C2DRectangle rect;
  CTextOptions options;
};

// Each entry must be one the direct way accepts. "Mid" asks for word wrap but fits on one line, so
// it is accepted where a longer wrapped text is not. Several rectangles start or end outside the
// 72 x 40 target, so glyphs are also cut at its edges.
const SLayout kLayouts[] = {
    {"0.50 ", C2DRectangle(0, 0, 64, 20), CTextOptions(CTextOptions::kSingleLine, 1, 1)},
    {"Wobble fj AV", C2DRectangle(-9, -5, 80, 30), CTextOptions(CTextOptions::kSingleLine, 0, 0)},
    {"-12.5 dB", C2DRectangle(10, 12, 56, 30), CTextOptions(CTextOptions::kSingleLine, 2, 2)},
    {"\xC2\xB5s &Low && high&", C2DRectangle(3, 2, 66, 36), CTextOptions(0, 0, 1)},
    {"tab\there", C2DRectangle(30, 8, 30, 14), CTextOptions(CTextOptions::kSingleLine, 1, 2)},
    {"Mid", C2DRectangle(4, 4, 60, 30), CTextOptions(CTextOptions::kWordWrap, 1, 1)},
    {"x", C2DRectangle(60, 30, 20, 20), CTextOptions(CTextOptions::kSingleLine, 0, 0)},
    // Overlay marks of no advance cross the character before them: coverage on coverage.
    {"o\xCC\xB8 =\xCC\xB6 ff", C2DRectangle(1, 6, 70, 30), CTextOptions(CTextOptions::kSingleLine, 1, 1)},
};

TEST(TextOnto32Bit, DirectTextInARectangleLeavesThePixelsOfTheScratchWay)
{
  int partlyCovered = 0, compared = 0;
  for (SFontCase const& f : kFonts) {
    const CFont font = MakeFont(f);
    for (SDrawing const& d : kDrawings)
      for (SLayout const& l : kLayouts) {
        // Two targets in the same state, one for each way, so that any difference comes from the
        // text drawing alone.
        STarget direct(d, font), scratch(d, font);
        // The pointer difference is the index of the drawing in kDrawings, enough to find the
        // failing entry.
        const std::string what = std::string(f.face) + " " + std::to_string(f.height) + " \"" + l.text + "\" drawing " +
                                 std::to_string(&d - kDrawings);
        ASSERT_TRUE(
            DrawTextInRectDirect(direct.dc(), direct.bitmap, direct.surface->GetOrigin(), l.text, l.rect, l.options))
            << what;
        DrawTextInRectThroughScratch(scratch.dc(), scratch.bitmap, scratch.surface->GetOrigin(), l.text, l.rect,
                                     l.options);
        const SComparison c = Compare(direct.bitmap, scratch.bitmap, d.background);
        // The right-hand side is evaluated only when the check fails, so no image is saved for
        // passing cases.
        EXPECT_EQ(c.differing, 0) << what << ": first at " << c.first << ", "
                                  << GraphicsTest::SaveForInspection(direct.bitmap.GetHandle(), "direct-text");
        // Equal pixels would also result if neither way drew, so unclipped cases must show a
        // change. With a clip rectangle or region nothing is asked, as the text may lie outside
        // it.
        if (d.clip == kClipEmpty) {
          EXPECT_EQ(c.changed, 0) << what;
        } else if (d.clip == kNoClip) {
          EXPECT_GT(c.changed, 0) << what;
        }
        partlyCovered += c.partlyCovered;
        ++compared;
      }
  }
  // Four fonts, seven drawings and eight layouts; this changes with the tables.
  EXPECT_EQ(compared, 4 * 7 * 8);
  // Anti-aliased edges over transparent and translucent pixels were among the cases.
  EXPECT_GT(partlyCovered, 0);
}

TEST(TextOnto32Bit, DirectTextAtAPointLeavesThePixelsOfTheScratchWay)
{
  // The points let text start left of the target, above it, and close enough to the right and
  // bottom edges to run off.
  const C2DPoint points[] = {C2DPoint(2, 3), C2DPoint(-11, 20), C2DPoint(40, -6), C2DPoint(66, 33)};
  // A line break is accepted at a point, although the same character in a rectangle without
  // kSingleLine makes the direct way refuse. The empty text must be accepted too and draw nothing.
  const char* texts[] = {"Gain 3.5", "ffi AVA", "a&b\nc", ""};
  for (SFontCase const& f : kFonts) {
    const CFont font = MakeFont(f);
    for (SDrawing const& d : kDrawings)
      for (C2DPoint const& p : points)
        for (const char* text : texts) {
          STarget direct(d, font), scratch(d, font);
          const std::string what = std::string(f.face) + " \"" + text + "\" at " + std::to_string(p.x) + "," +
                                   std::to_string(p.y) + " drawing " + std::to_string(&d - kDrawings);
          ASSERT_TRUE(DrawTextAtDirect(direct.dc(), direct.bitmap, direct.surface->GetOrigin(), text, p)) << what;
          DrawTextAtThroughScratch(scratch.dc(), scratch.bitmap, scratch.surface->GetOrigin(), text, p);
          const SComparison c = Compare(direct.bitmap, scratch.bitmap, d.background);
          EXPECT_EQ(c.differing, 0) << what << ": first at " << c.first;
          if (text[0] == 0 || d.clip == kClipEmpty) {
            EXPECT_EQ(c.changed, 0) << what;
          }
        }
  }
}

TEST(TextOnto32Bit, TextTheDirectWayDoesNotTakeGoesThroughScratchesUnchanged)
{
  struct Case
  {
    const char* what;
    // The bad UTF-8 covers a lead byte followed by "(", an overlong two-byte form, and a
    // three-byte sequence that ends after two bytes.
    const char* text;
    CTextOptions options;
    bool rotated;
    bool underline;
    bool strikeOut;
  } const cases[] = {
      {"line break", "low\nhigh", CTextOptions(0, 0, 0), false, false, false},
      {"carriage return", "low\rhigh", CTextOptions(0, 0, 0), false, false, false},
      {"wrapped", "low mid high band", CTextOptions(CTextOptions::kWordWrap, 0, 0), false, false, false},
      {"malformed UTF-8", "ga\xC3(in", CTextOptions(CTextOptions::kSingleLine, 0, 0), false, false, false},
      {"overlong UTF-8", "\xC0\xAF", CTextOptions(CTextOptions::kSingleLine, 0, 0), false, false, false},
      {"cut UTF-8", "gain\xE2\x82", CTextOptions(CTextOptions::kSingleLine, 0, 0), false, false, false},
      {"rotated font", "Release", CTextOptions(CTextOptions::kSingleLine, 0, 0), true, false, false},
      {"underlined font", "Link", CTextOptions(CTextOptions::kSingleLine, 0, 0), false, true, false},
      {"struck-out font", "Off", CTextOptions(CTextOptions::kSingleLine, 0, 0), false, false, true},
  };
  // Translucent pixels, filled text and a clip region: a state in which stray drawing would show.
  const SDrawing d = kDrawings[5];
  for (const Case& c : cases) {
    CFont font = MakeFont(kFonts[0]);
    font.SetHeight(-14);
    font.SetAngle(c.rotated ? 90.0f : 0.0f);
    font.SetUnderline(c.underline);
    font.SetStrikeOut(c.strikeOut);
    STarget direct(d, font), scratch(d, font);
    const C2DRectangle rect(2, 1, 68, 38);
    EXPECT_FALSE(DrawTextInRectDirect(direct.dc(), direct.bitmap, direct.surface->GetOrigin(), c.text, rect, c.options))
        << c.what;
    // The bitmap is compared with itself because only the changed count matters: it measures
    // against the painted background, so 0 means the refused call left every pixel alone.
    EXPECT_EQ(Compare(direct.bitmap, direct.bitmap, d.background).changed, 0) << c.what << ": drew before giving way";
    // Left out for the line break and wrapping cases, since those are refused for the layout in a
    // rectangle and a point has none.
    if (c.options.flags == CTextOptions::kSingleLine) {
      EXPECT_FALSE(DrawTextAtDirect(direct.dc(), direct.bitmap, direct.surface->GetOrigin(), c.text, C2DPoint(3, 4)))
          << c.what;
    }
    // Through the surface the text still arrives, by the scratch way.
    direct.surface->DrawTextInRect(c.text, rect, c.options);
    DrawTextInRectThroughScratch(scratch.dc(), scratch.bitmap, scratch.surface->GetOrigin(), c.text, rect, c.options);
    const SComparison compared = Compare(direct.bitmap, scratch.bitmap, d.background);
    EXPECT_EQ(compared.differing, 0) << c.what << ": first at " << compared.first;
    // Makes sure the fallback drew something, so that the match above is not between two untouched
    // backgrounds.
    EXPECT_GT(compared.changed, 0) << c.what;
  }
}

TEST(TextOnto32Bit, GlyphsAreKeptPerFontDescriptionAndNeverServeAnotherFont)
{
  // The cache outlives single tests, so it is emptied first to make the counts below start from
  // zero.
  ClearGlyphCache();
  EXPECT_EQ(GetGlyphCacheCounts().fonts, 0);
  const SDrawing d = kDrawings[1];
  const C2DRectangle rect(0, 0, kWidth, kHeight);
  const CTextOptions options(CTextOptions::kSingleLine, 1, 1);
  // Draws with both ways and returns how many pixels differ. A glyph taken from the wrong font
  // would show here, because the scratch way does not use the cache.
  auto drawBoth = [&](CFont const& font, const char* text) {
    STarget direct(d, font), scratch(d, font);
    EXPECT_TRUE(DrawTextInRectDirect(direct.dc(), direct.bitmap, direct.surface->GetOrigin(), text, rect, options));
    DrawTextInRectThroughScratch(scratch.dc(), scratch.bitmap, scratch.surface->GetOrigin(), text, rect, options);
    return Compare(direct.bitmap, scratch.bitmap, d.background).differing;
  };
  CFont small = MakeFont(kFonts[0]);
  EXPECT_EQ(drawBoth(small, "abc"), 0);
  EXPECT_EQ(GetGlyphCacheCounts().fonts, 1);
  EXPECT_EQ(GetGlyphCacheCounts().glyphs, 3);
  EXPECT_EQ(drawBoth(small, "cab ba"), 0);
  EXPECT_EQ(GetGlyphCacheCounts().glyphs, 4);  // the space is new

  // The same description through another handle shares the glyphs.
  CFont same = MakeFont(kFonts[0]);
  // "bac" needs no glyph that is not there already, and the equal description must not add a
  // second font.
  EXPECT_EQ(drawBoth(same, "bac"), 0);
  EXPECT_EQ(GetGlyphCacheCounts().fonts, 1);

  // A font changed in place gets a new handle and its own glyphs; handles freed and made again
  // for other sizes never find the old size's glyphs.
  for (int height : {-20, -9, -20, -12}) {
    small.SetHeight(height);
    EXPECT_EQ(drawBoth(small, "abc"), 0) << height;
  }
  // Heights -12, -20 and -9. Going back to -20 and to -12 finds the fonts already kept.
  EXPECT_EQ(GetGlyphCacheCounts().fonts, 3);

  // At most sixteen fonts are kept.
  for (int height = -8; height >= -30; --height) {
    small.SetHeight(height);
    EXPECT_EQ(drawBoth(small, "a"), 0) << height;
  }
  // The loop asks for 23 heights, from -8 to -30, so some fonts had to make room, and each still
  // drew correctly.
  EXPECT_EQ(GetGlyphCacheCounts().fonts, 16);
  ClearGlyphCache();
  EXPECT_EQ(GetGlyphCacheCounts().glyphs, 0);
}

TEST(TextOnto32Bit, TheSurfaceDrawsTextDirectlyOnto32BitTargets)
{
  // The surface's own calls leave the scratch way's pixels and fill the glyph cache, which only
  // the direct way does.
  ClearGlyphCache();
  const SDrawing d = kDrawings[4];
  const CFont font = MakeFont(kFonts[1]);
  STarget direct(d, font), scratch(d, font);
  direct.surface->DrawTextInRect("Band 2", C2DRectangle(1, 1, 70, 30), CTextOptions(CTextOptions::kSingleLine, 1, 1));
  direct.surface->DrawTextAt("Q", C2DPoint(50, 20));
  // Six different characters in "Band 2", the space among them, and "Q". The count is read before
  // the scratch calls, so it belongs to the surface's two calls alone.
  EXPECT_EQ(GetGlyphCacheCounts().glyphs, 7);
  DrawTextInRectThroughScratch(scratch.dc(), scratch.bitmap, scratch.surface->GetOrigin(), "Band 2",
                               C2DRectangle(1, 1, 70, 30), CTextOptions(CTextOptions::kSingleLine, 1, 1));
  DrawTextAtThroughScratch(scratch.dc(), scratch.bitmap, scratch.surface->GetOrigin(), "Q", C2DPoint(50, 20));
  const SComparison c = Compare(direct.bitmap, scratch.bitmap, d.background);
  EXPECT_EQ(c.differing, 0) << c.first;
  EXPECT_GT(c.changed, 0);
}

TEST(TextOnto32Bit, OneLineMeasuresFromTheGlyphsAsGdiMeasures)
{
  // Measured from the glyph cache and by GDI on a surface, cold and warm.
  const char* texts[] = {"", "0.50 ", "\xC2\xB5s -12 dB", "a&b", "tab\there", "Wobble fj AV"};
  for (SFontCase const& f : kFonts) {
    const CFont font = MakeFont(f);
    // Nothing is drawn here; the small bitmap only supplies a surface for GDI to measure on.
    CDIBBitmap bitmap(32, C2DSize(4, 4));
    std::unique_ptr<IDrawSurface> surface(bitmap.CreateSurface(nullptr));
    surface->SelectFont(font);
    // The first pass starts from an empty cache and the second finds all its glyphs there; both
    // must give GDI's size.
    for (int pass = 0; pass < 2; ++pass) {
      if (pass == 0)
        ClearGlyphCache();
      for (const char* text : texts) {
        // No text measures -1 by -1, so a call that returned true without setting the size would
        // fail below, even for the empty text.
        C2DSize cached(-1, -1);
        ASSERT_TRUE(MeasureTextLine(font.GetHandle(), text, cached)) << f.face << " \"" << text << "\"";
        EXPECT_EQ(cached, surface->GetTextExtent(text)) << f.face << " \"" << text << "\" pass " << pass;
        EXPECT_EQ(MeasureText(text, CTextOptions(CTextOptions::kSingleLine, 1, 1), 0, &font), cached) << f.face;
      }
    }
  }
  // Fonts and texts the glyph cache does not take are measured by GDI, as before.
  CFont turned = MakeFont(kFonts[0]);
  turned.SetAngle(90.0f);
  C2DSize size(-1, -1);
  EXPECT_FALSE(MeasureTextLine(turned.GetHandle(), "Gain", size));
  // The temporary font lives until the end of the full expression, so its handle is valid
  // throughout the call.
  EXPECT_FALSE(MeasureTextLine(MakeFont(kFonts[0]).GetHandle(), "ga\xC3(in", size));
  EXPECT_FALSE(MeasureTextLine(nullptr, "Gain", size));
  EXPECT_FALSE(MeasureTextLine(MakeFont(kFonts[0]).GetHandle(), nullptr, size));
  // A refused measurement leaves the caller's size as it was, after all four refusals.
  EXPECT_EQ(size, C2DSize(-1, -1));
  const CFont plain = MakeFont(kFonts[0]);
  const C2DSize flat = MeasureText("Gain", CTextOptions(CTextOptions::kSingleLine, 0, 0), 0, &plain);
  // Turned by 90 degrees, the text takes the flat text's height as its width and the flat width as
  // its height.
  EXPECT_EQ(MeasureText("Gain", CTextOptions(CTextOptions::kSingleLine, 0, 0), 0, &turned),
            C2DSize(flat.height, flat.width));
}

}  // namespace
