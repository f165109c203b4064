// Fonts and text of the GDI stand-in: face choice, metrics, layout rules, where glyphs land and
// which face draws a letter the font's face lacks (never which pixels a glyph has).
#include "GdiTestSupport.h"
#include "../../../platform/src/gdi/FontFace.h"
#include "win32/GdiText.h"

#include <gtest/gtest.h>

#include <climits>
#include <cstring>
#include <string>
#include <vector>

namespace {

using GdiTest::Dib;

// The upper byte is zero, so the value matches what At returns for white at 24 and at 32 bits.
const std::uint32_t kWhite = 0x00FFFFFF;

// Creates a font that the caller has to delete. A negative height asks for that many pixels per
// em, a positive one for the height of the whole cell, and escapement counts tenths of a degree.
HFONT MakeFont(const char* face, LONG height, LONG escapement = 0, BYTE quality = ANTIALIASED_QUALITY,
               LONG weight = FW_NORMAL)
{
  LOGFONTA log{};
  log.lfHeight = height;
  log.lfEscapement = log.lfOrientation = escapement;
  log.lfQuality = quality;
  log.lfWeight = weight;
  std::strncpy(log.lfFaceName, face, LF_FACESIZE - 1);
  return CreateFontIndirectA(&log);
}

// Bounds of the pixels that differ from the background; empty (right <= left) when none.
RECT Touched(const Dib& dib, std::uint32_t background)
{
  // The inverted start lets the first ink pixel set all four edges, and it is what stays when
  // there is none. Right and bottom are one past the last pixel.
  RECT box{INT_MAX, INT_MAX, INT_MIN, INT_MIN};
  for (int y = 0; y < dib.height; ++y)
    for (int x = 0; x < dib.width; ++x)
      if ((dib.At(x, y) & 0xFFFFFF) != background) {
        box.left = std::min<LONG>(box.left, x);
        box.top = std::min<LONG>(box.top, y);
        box.right = std::max<LONG>(box.right, x + 1);
        box.bottom = std::max<LONG>(box.bottom, y + 1);
      }
  return box;
}

// Edges may coincide. The inverted box that Touched returns for a blank bitmap passes here too, so
// a test that needs ink has to check left < right as well.
bool Inside(const RECT& inner, const RECT& outer)
{
  return inner.left >= outer.left && inner.top >= outer.top && inner.right <= outer.right &&
         inner.bottom <= outer.bottom;
}

// Fixture with a white 160 x 100 bitmap and one owned font. Transparent background mode leaves
// glyph ink as the difference from white, which is what Touched measures.
class GdiText : public ::testing::Test
{
protected:
  GdiText() : dib(160, 100, 32)
  {
    dib.Fill(kWhite);
    SetBkMode(dib.dc, TRANSPARENT);
  }
  ~GdiText() override
  {
    // This body runs before the dib member is destroyed, so the context is still valid. Selecting
    // the stock font first releases the test's font for deletion.
    if (font != nullptr) {
      SelectObject(dib.dc, GetStockObject(DEFAULT_GUI_FONT));
      DeleteObject(font);
    }
  }
  // Takes ownership of the font. Only one handle is kept, so a test that calls this twice must
  // deselect and delete the first font itself.
  void Use(HFONT made)
  {
    font = made;
    SelectObject(dib.dc, font);
  }
  SIZE Extent(const char* text)
  {
    SIZE size{0, 0};
    EXPECT_TRUE(GetTextExtentPoint32A(dib.dc, text, static_cast<int>(std::strlen(text)), &size));
    return size;
  }

  Dib dib;
  HFONT font = nullptr;
};

TEST(GdiFaces, WindowsFacesMapToMetricCompatibleFontsOthersToDejaVu)
{
  struct Case
  {
    const char* face;
    int weight;
    bool italic;
    const char* fileContains;
  } const cases[] = {
      {"Arial", FW_NORMAL, false, "LiberationSans-Regular"},
      {"arial", FW_BOLD, false, "LiberationSans-Bold"},
      {"Arial", FW_NORMAL, true, "LiberationSans-Italic"},
      {"Times New Roman", FW_NORMAL, false, "LiberationSerif-Regular"},
      {"Courier New", FW_NORMAL, false, "LiberationMono-Regular"},
      {"Tahoma", FW_NORMAL, false, "DejaVuSans"},
      {"No Such Face Anywhere", FW_NORMAL, false, "DejaVuSans"},
      {"", FW_NORMAL, false, "DejaVuSans"},
  };
  for (const Case& c : cases) {
    // ChooseFace is called with the text lock held; the guard is renewed on each pass and also
    // covers the use of the result.
    std::lock_guard<std::mutex> guard(platform::gdi::TextLock());
    const platform::gdi::FaceChoice choice = platform::gdi::ChooseFace(c.face, c.weight, c.italic);
    // A substring match ignores the directory and lets DejaVuSans accept every style of that face.
    EXPECT_NE(choice.file.find(c.fileContains), std::string::npos) << c.face << " gave " << choice.file;
  }
}

TEST(GdiFonts, LogFontReadsBackAndStockGuiFontExists)
{
  HFONT font = MakeFont("Arial", -13, 450, NONANTIALIASED_QUALITY, FW_BOLD);
  ASSERT_NE(font, nullptr);
  EXPECT_EQ(GetObjectType(font), DWORD(OBJ_FONT));
  LOGFONTA log{};
  // Without a buffer the call returns the size needed, and a buffer one byte short gets 0 back.
  EXPECT_EQ(GetObjectA(font, sizeof log, nullptr), int(sizeof log));
  EXPECT_EQ(GetObjectA(font, sizeof log - 1, &log), 0);
  ASSERT_EQ(GetObjectA(font, sizeof log, &log), int(sizeof log));
  EXPECT_STREQ(log.lfFaceName, "Arial");
  EXPECT_EQ(log.lfHeight, -13);
  EXPECT_EQ(log.lfEscapement, 450);
  EXPECT_EQ(log.lfWeight, FW_BOLD);
  EXPECT_EQ(log.lfQuality, NONANTIALIASED_QUALITY);
  EXPECT_TRUE(DeleteObject(font));
  EXPECT_EQ(GetObjectType(font), 0u);

  HGDIOBJ gui = GetStockObject(DEFAULT_GUI_FONT);
  ASSERT_NE(gui, nullptr);
  EXPECT_EQ(GetObjectType(gui), DWORD(OBJ_FONT));
  EXPECT_TRUE(DeleteObject(gui));  // stock objects survive
  EXPECT_EQ(GetObjectType(gui), DWORD(OBJ_FONT));
  EXPECT_EQ(CreateFontIndirectA(nullptr), nullptr);
}

TEST_F(GdiText, CellHeightFollowsTheSignOfTheHeight)
{
  Use(MakeFont("Arial", -100));
  TEXTMETRICA metrics{};
  ASSERT_TRUE(GetTextMetricsA(dib.dc, &metrics));
  // Arial's (and Liberation Sans') Windows ascent and descent: 1854 and 434 units of 2048.
  EXPECT_EQ(metrics.tmAscent, 91);
  // At 100 pixels per em, 1854 units come to 90.5 and round to 91, 434 units come to 21.2 and
  // round to 21, and together they make the cell of 112.
  EXPECT_EQ(metrics.tmDescent, 21);
  EXPECT_EQ(Extent("x").cy, 112);
  // The first font has to leave the context and be deleted here, because the second Use overwrites
  // its handle.
  SelectObject(dib.dc, GetStockObject(DEFAULT_GUI_FONT));
  DeleteObject(font);
  Use(MakeFont("Arial", 40));
  EXPECT_EQ(Extent("x").cy, 40);
}

TEST_F(GdiText, ExtentsAddUpAndCountBytesOfUtf8)
{
  Use(MakeFont("Arial", -12));
  const SIZE one = Extent("Gain");
  EXPECT_GT(one.cx, 0);
  // Doubling the text doubles the width, so no kerning or rounding is added where the n meets the
  // G.
  EXPECT_EQ(Extent("GainGain").cx, 2 * one.cx);
  EXPECT_EQ(Extent("").cx, 0);

  // "µs": two bytes, then one; every byte of the µ reports the extent after it.
  const char* text = "\xC2\xB5s";
  int dx[3] = {0, 0, 0};
  int fit = -1;
  SIZE size{};
  ASSERT_TRUE(GetTextExtentExPointA(dib.dc, text, 3, 1000, &fit, dx, &size));
  EXPECT_EQ(fit, 3);
  EXPECT_EQ(dx[0], dx[1]);
  EXPECT_GT(dx[0], 0);
  EXPECT_EQ(dx[2], size.cx);
  // The limit is inclusive: a width of exactly dx[0] takes both bytes of the µ.
  ASSERT_TRUE(GetTextExtentExPointA(dib.dc, text, 3, dx[0], &fit, nullptr, &size));
  EXPECT_EQ(fit, 2);
  // One pixel less and the letter does not fit. The count drops to 0, not 1, since a letter is not
  // cut between its bytes.
  ASSERT_TRUE(GetTextExtentExPointA(dib.dc, text, 3, dx[0] - 1, &fit, nullptr, &size));
  EXPECT_EQ(fit, 0);
  EXPECT_FALSE(GetTextExtentPoint32A(dib.dc, text, -1, &size));
}

TEST_F(GdiText, TextOutLandsInsideItsCellWithAlphaZero)
{
  Use(MakeFont("Arial", -16));
  const SIZE size = Extent("Hello");
  ASSERT_TRUE(TextOutA(dib.dc, 20, 10, "Hello", 5));
  const RECT touched = Touched(dib, kWhite);
  ASSERT_LT(touched.left, touched.right);
  EXPECT_TRUE(Inside(touched, RECT{20, 10, 20 + size.cx, 10 + size.cy}));
  // The comparison is unmasked, so a pixel that had gained a nonzero upper byte would be caught
  // even if its colour were white.
  for (int y = 0; y < dib.height; ++y)
    for (int x = 0; x < dib.width; ++x)
      if (dib.At(x, y) != kWhite) {
        EXPECT_EQ(dib.At(x, y) >> 24, 0u);
      }
}

TEST_F(GdiText, ViewportOriginAndClipApply)
{
  Use(MakeFont("Arial", -16));
  OffsetViewportOrgEx(dib.dc, 30, 20, nullptr);
  // The clip is given in logical units after the shift, so it covers device columns 30 to 39. Six
  // letters W are wider than that and must be cut off.
  IntersectClipRect(dib.dc, 0, 0, 10, 100);
  TextOutA(dib.dc, 0, 0, "WWWWWW", 6);
  const RECT touched = Touched(dib, kWhite);
  ASSERT_LT(touched.left, touched.right);
  EXPECT_TRUE(Inside(touched, RECT{30, 20, 40, 20 + Extent("W").cy}));
}

TEST_F(GdiText, OpaqueModeFillsTheCellWithTheBackgroundColour)
{
  Use(MakeFont("Arial", -16));
  SetBkMode(dib.dc, OPAQUE);
  SetBkColor(dib.dc, RGB(0, 0, 255));
  const SIZE size = Extent("ab");
  TextOutA(dib.dc, 5, 7, "ab", 2);
  // Equality, not containment: the background fill reaches all four edges of the cell, even where
  // the glyphs leave room.
  EXPECT_EQ(Touched(dib, kWhite).left, 5);
  EXPECT_EQ(Touched(dib, kWhite).top, 7);
  EXPECT_EQ(Touched(dib, kWhite).right, 5 + size.cx);
  EXPECT_EQ(Touched(dib, kWhite).bottom, 7 + size.cy);
  // Blue is the low byte of a 32-bit pixel, while a COLORREF keeps red there.
  EXPECT_EQ(dib.At(5, 7) & 0xFFFFFF, 0x0000FFu);
}

TEST_F(GdiText, NonAntialiasedQualityWritesOnlyTheTextColour)
{
  Use(MakeFont("Arial", -16, 0, NONANTIALIASED_QUALITY));
  SetTextColor(dib.dc, RGB(255, 0, 0));
  TextOutA(dib.dc, 4, 4, "Rotary", 6);
  int ink = 0;
  for (int y = 0; y < dib.height; ++y)
    for (int x = 0; x < dib.width; ++x) {
      const std::uint32_t v = dib.At(x, y);
      // A pixel is either background or full red; blending at glyph edges would give shades in
      // between and fail.
      if (v == kWhite)
        continue;
      EXPECT_EQ(v, 0x00FF0000u);
      ++ink;
    }
  // Guards against a blank bitmap, on which the loop would check nothing.
  EXPECT_GT(ink, 20);
}

TEST_F(GdiText, RotatedTextTurnsAboutItsStart)
{
  struct Case
  {
    // Tenths of a degree counterclockwise: 900 runs upwards, 1800 leftwards upside down and 2700
    // downwards.
    LONG escapement;
    int x, y;
    // Expected box from the extent (cx, cy) of the text.
    RECT (*box)(int x, int y, SIZE s);
  } const cases[] = {
      {900, 20, 90,
       [](int x, int y, SIZE s) {
         return RECT{x, y - s.cx, x + s.cy, y};
       }},
      {2700, 60, 5,
       [](int x, int y, SIZE s) {
         return RECT{x - s.cy, y, x, y + s.cx};
       }},
      {1800, 120, 60,
       [](int x, int y, SIZE s) {
         return RECT{x - s.cx, y - s.cy, x, y};
       }},
  };
  for (const Case& c : cases) {
    dib.Fill(kWhite);
    HFONT rotated = MakeFont("Arial", -14, c.escapement);
    HGDIOBJ old = SelectObject(dib.dc, rotated);
    // The extent stays that of level text, so box has to swap cx and cy for the quarter turns.
    const SIZE size = Extent("Level");
    TextOutA(dib.dc, c.x, c.y, "Level", 5);
    RECT expected = c.box(c.x, c.y, size);
    // One pixel of slack for rounding of the turned glyph positions.
    expected = RECT{expected.left - 1, expected.top - 1, expected.right + 1, expected.bottom + 1};
    const RECT touched = Touched(dib, kWhite);
    EXPECT_LT(touched.left, touched.right) << c.escapement;
    EXPECT_TRUE(Inside(touched, expected))
        << c.escapement << ": " << touched.left << "," << touched.top << " " << touched.right << "," << touched.bottom;
    // The text is long in the turned direction.
    if (c.escapement != 1800) {
      EXPECT_GT(touched.bottom - touched.top, touched.right - touched.left);
    }
    SelectObject(dib.dc, old);
    DeleteObject(rotated);
  }
}

TEST_F(GdiText, DrawTextCalcRectWrapsAtSpacesAndNeverSplitsWords)
{
  Use(MakeFont("Arial", -12));
  // Used as the rectangle width, this just holds the first two words, so high moves to a second
  // line.
  const SIZE line = Extent("low mid");
  const int h = line.cy;
  struct Case
  {
    const char* text;
    UINT format;
    int width;
    int expectedRight;  // -1: not checked
    int expectedLines;
  } const cases[] = {
      {"low mid high", DT_WORDBREAK, line.cx, line.cx, 2},
      {"low mid high", DT_WORDBREAK | DT_SINGLELINE, 1, Extent("low mid high").cx, 1},
      {"low\nmid\r\nhigh", 0, 0, Extent("high").cx, 3},
      {"low\nmid", DT_SINGLELINE, 0, Extent("lowmid").cx, 1},
      {"frequency", DT_WORDBREAK, 3, Extent("frequency").cx, 1},
      {"a b", DT_WORDBREAK, 0, -1, 2},
      {"", DT_WORDBREAK, 50, 0, 0},
  };
  // Single-line text ignores width and line ends, and one word wider than the rectangle stretches
  // it: frequency starts at 3 pixels and gets its full width.
  for (const Case& c : cases) {
    // The rectangle starts with no height and away from the origin, so right and bottom are
    // checked as 10 and 20 plus the measured size.
    RECT r{10, 20, 10 + c.width, 20};
    const int height = DrawTextA(dib.dc, c.text, -1, &r, c.format | DT_CALCRECT);
    EXPECT_EQ(height, c.expectedLines * h) << c.text;
    EXPECT_EQ(r.bottom, 20 + c.expectedLines * h) << c.text;
    if (c.expectedRight >= 0) {
      EXPECT_EQ(r.right, 10 + c.expectedRight) << c.text;
    }
  }
  EXPECT_EQ(Touched(dib, kWhite).right, INT_MIN);  // measuring draws nothing
}

TEST_F(GdiText, DrawTextPrefixesAreRemovedUnlessAsked)
{
  Use(MakeFont("Arial", -12));
  RECT a{0, 0, 0, 0}, b{0, 0, 0, 0}, c{0, 0, 0, 0};
  DrawTextA(dib.dc, "R&B", -1, &a, DT_CALCRECT | DT_SINGLELINE);
  DrawTextA(dib.dc, "RB", -1, &b, DT_CALCRECT | DT_SINGLELINE);
  DrawTextA(dib.dc, "R&&B", -1, &c, DT_CALCRECT | DT_SINGLELINE);
  EXPECT_EQ(a.right, b.right);
  // GetTextExtentPoint32A gives & no special meaning, so Extent of R&B measures three characters,
  // the same as && reduced to one &.
  EXPECT_EQ(c.right, Extent("R&B").cx);
  RECT d{0, 0, 0, 0};
  DrawTextA(dib.dc, "R&B", -1, &d, DT_CALCRECT | DT_SINGLELINE | DT_NOPREFIX);
  EXPECT_EQ(d.right, Extent("R&B").cx);
}

TEST_F(GdiText, DrawTextAlignsAndClipsToItsRectangle)
{
  Use(MakeFont("Arial", -12));
  const SIZE size = Extent("Mid");
  // The centred row halves the spare room as integers: a 21-pixel text in the 100-pixel width
  // would start 39 pixels in, at 59.
  struct Case
  {
    UINT format;
    RECT expected;  // relative to the rectangle (20, 10, 120, 60)
  } const cases[] = {
      {DT_SINGLELINE, {20, 10, 20 + size.cx, 10 + size.cy}},
      {DT_SINGLELINE | DT_RIGHT | DT_BOTTOM, {120 - size.cx, 60 - size.cy, 120, 60}},
      {DT_SINGLELINE | DT_CENTER | DT_VCENTER,
       {20 + (100 - size.cx) / 2, 10 + (50 - size.cy) / 2, 20 + (100 - size.cx) / 2 + size.cx,
        10 + (50 - size.cy) / 2 + size.cy}},
      // Vertical alignment needs a single line.
      {DT_BOTTOM, {20, 10, 20 + size.cx, 10 + size.cy}},
  };
  for (const Case& c : cases) {
    dib.Fill(kWhite);
    RECT r{20, 10, 120, 60};
    // The return value is the height of the text, wherever the alignment puts it.
    EXPECT_EQ(DrawTextA(dib.dc, "Mid", -1, &r, c.format), size.cy);
    const RECT touched = Touched(dib, kWhite);
    EXPECT_LT(touched.left, touched.right);
    EXPECT_TRUE(Inside(touched, c.expected)) << c.format;
  }
  dib.Fill(kWhite);
  // Six pixels cannot hold four letters W, and without DT_NOCLIP the overhang must not be drawn.
  RECT narrow{20, 10, 26, 60};
  DrawTextA(dib.dc, "WWWW", -1, &narrow, DT_SINGLELINE);
  EXPECT_TRUE(Inside(Touched(dib, kWhite), narrow));
}

}  // namespace

namespace {

TEST(GdiTextStyles, UnderlineAndStrikeOutDrawLinesAcrossTheText)
{
  struct Case
  {
    const char* what;
    BYTE underline;
    BYTE strikeOut;
  } const cases[] = {{"plain", 0, 0}, {"underline", 1, 0}, {"strike-out", 0, 1}};
  int plainInk = 0;
  for (const Case& c : cases) {
    Dib dib(120, 40, 24);
    dib.Fill(kWhite);
    SetBkMode(dib.dc, TRANSPARENT);
    LOGFONTA log{};
    log.lfHeight = -20;
    log.lfUnderline = c.underline;
    log.lfStrikeOut = c.strikeOut;
    log.lfQuality = NONANTIALIASED_QUALITY;
    std::strcpy(log.lfFaceName, "Arial");
    HFONT font = CreateFontIndirectA(&log);
    HGDIOBJ old = SelectObject(dib.dc, font);
    SIZE size{};
    GetTextExtentPoint32A(dib.dc, "i i", 3, &size);
    TextOutA(dib.dc, 10, 5, "i i", 3);
    // A line runs through the gap between the letters.
    int gapInk = 0;
    // The column at half the width runs through the space of "i i", where the letters leave no
    // ink, so ink there comes from a line.
    for (int y = 5; y < 5 + size.cy; ++y)
      if (dib.At(10 + size.cx / 2, y) != kWhite)
        ++gapInk;
    if (c.underline == 0 && c.strikeOut == 0) {
      plainInk = gapInk;
      EXPECT_EQ(gapInk, 0) << c.what;
    } else {
      EXPECT_GT(gapInk, plainInk) << c.what;
    }
    SelectObject(dib.dc, old);
    DeleteObject(font);
  }
}

}  // namespace

namespace {

TEST(GdiTextStyles, WidthAndWeightChangeTheAdvance)
{
  Dib dib(8, 8, 24);
  // A width of 0 keeps the natural proportions; other values ask for an average character width,
  // and 5 and 20 lie on either side of the natural one at this height.
  auto widthOf = [&dib](LONG width, LONG weight) {
    LOGFONTA log{};
    log.lfHeight = -20;
    log.lfWidth = width;
    log.lfWeight = weight;
    std::strcpy(log.lfFaceName, "Arial");
    HFONT font = CreateFontIndirectA(&log);
    HGDIOBJ old = SelectObject(dib.dc, font);
    SIZE size{};
    GetTextExtentPoint32A(dib.dc, "Bandwidth", 9, &size);
    SelectObject(dib.dc, old);
    DeleteObject(font);
    return size.cx;
  };
  const LONG normal = widthOf(0, FW_NORMAL);
  EXPECT_LT(widthOf(5, FW_NORMAL), normal);
  EXPECT_GT(widthOf(20, FW_NORMAL), normal);
  EXPECT_GT(widthOf(0, FW_BOLD), normal);
}

}  // namespace

namespace {

// The pixels of text drawn alone at (10, 10) of a white 120 x 50 DIB in font.
std::vector<std::uint32_t> DrawnAlone(HFONT font, const char* text)
{
  // A fresh bitmap and a fixed position make two results comparable pixel by pixel. The font stays
  // the caller's and is deselected before return.
  Dib dib(120, 50, 32);
  dib.Fill(kWhite);
  SetBkMode(dib.dc, TRANSPARENT);
  HGDIOBJ previous = SelectObject(dib.dc, font);
  TextOutA(dib.dc, 10, 10, text, static_cast<int>(std::strlen(text)));
  std::vector<std::uint32_t> pixels;
  for (int y = 0; y < dib.height; ++y)
    for (int x = 0; x < dib.width; ++x)
      pixels.push_back(dib.At(x, y) & 0xFFFFFF);
  SelectObject(dib.dc, previous);
  return pixels;
}

int Ink(const std::vector<std::uint32_t>& pixels)
{
  int ink = 0;
  for (std::uint32_t p : pixels)
    ink += p != kWhite ? 1 : 0;
  return ink;
}

}  // namespace

// Chinese, Japanese and Korean letters that the face lacks are drawn from a fallback face: each
// one has ink that differs from the face's missing-glyph box (drawn for U+0378, which no font
// has) and from the other letters', and is measured as wide as it is drawn, a full em.
TEST(GdiFallbackGlyphs, LettersTheFaceLacksComeFromAFaceThatHasThem)
{
  for (const char* face : {"DejaVu Sans", "Arial"}) {
    for (LONG weight : {FW_NORMAL, FW_BOLD}) {
      HFONT font = MakeFont(face, -20, 0, ANTIALIASED_QUALITY, weight);
      const std::vector<std::uint32_t> box = DrawnAlone(font, "\xCD\xB8");  // U+0378
      // A blank box would make the comparison with it below prove nothing.
      ASSERT_GT(Ink(box), 0) << face;
      struct Letter
      {
        const char* text;
        const char* name;
      } const letters[] = {{"\xE6\x97\xA5", "日"}, {"\xE6\x9C\xAC", "本"}, {"\xE8\xAA\x9E", "語"},
                           {"\xE4\xB8\xAD", "中"}, {"\xE6\x96\x87", "文"}, {"\xED\x95\x9C", "한"},
                           {"\xEA\xB5\xAD", "국"}, {"\xEC\x96\xB4", "어"}, {"\xE3\x81\x82", "あ"}};
      std::vector<std::vector<std::uint32_t>> drawn;
      for (const Letter& letter : letters) {
        drawn.push_back(DrawnAlone(font, letter.text));
        EXPECT_GT(Ink(drawn.back()), 20) << face << " " << letter.name;
        EXPECT_NE(drawn.back(), box) << face << " " << letter.name << " is the missing-glyph box";
      }
      for (std::size_t i = 1; i < drawn.size(); ++i)
        EXPECT_NE(drawn[i], drawn[i - 1]) << face << " " << letters[i].name << " draws as " << letters[i - 1].name;

      // Measured as drawn: three full-width letters, their ink inside the extent.
      Dib dib(160, 50, 32);
      dib.Fill(kWhite);
      SetBkMode(dib.dc, TRANSPARENT);
      HGDIOBJ previous = SelectObject(dib.dc, font);
      for (const char* text : {"\xE6\x97\xA5\xE6\x9C\xAC\xE8\xAA\x9E", "\xED\x95\x9C\xEA\xB5\xAD\xEC\x96\xB4"}) {
        dib.Fill(kWhite);
        SIZE size{};
        ASSERT_TRUE(GetTextExtentPoint32A(dib.dc, text, 9, &size));
        // Three letters of a 20-pixel em should measure about 60; two pixels of tolerance each
        // allow 54 to 66.
        EXPECT_GE(size.cx, 3 * 18) << face;
        EXPECT_LE(size.cx, 3 * 22) << face;
        ASSERT_TRUE(TextOutA(dib.dc, 10, 10, text, 9));
        const RECT touched = Touched(dib, kWhite);
        EXPECT_TRUE(Inside(touched, RECT{10, 10, 10 + size.cx + 1, 10 + size.cy})) << face;
        // At an extent of 60 the ink must span more than 40 pixels, so letters drawn on top of one
        // another would fail.
        EXPECT_GT(touched.right - touched.left, 2 * size.cx / 3) << face;
      }
      SelectObject(dib.dc, previous);
      DeleteObject(font);
    }
  }
}

// Letters that no face has (one in each of 200 blocks of an unassigned plane) draw as the
// missing-glyph box, each as wide as the box; the lookups they cost are bounded, and a letter
// that a fallback face has is still found for the same font afterwards.
TEST(GdiFallbackGlyphs, LettersNoFaceHasAreBoxesAndLeaveTheFallbackWorking)
{
  HFONT font = MakeFont("DejaVu Sans", -20);
  Dib dib(40, 40, 32);
  HGDIOBJ previous = SelectObject(dib.dc, font);
  auto extent = [&](const std::string& text) {
    SIZE size{};
    EXPECT_TRUE(GetTextExtentPoint32A(dib.dc, text.data(), static_cast<int>(text.size()), &size));
    return size.cx;
  };
  const LONG box = extent("\xCD\xB8");  // U+0378
  std::string junk;
  for (std::uint32_t k = 0; k < 200; ++k) {
    // The step of 128 starts a new block each time. For k = 1 the code point is 0x30080, encoded
    // as F0 B0 82 80.
    const std::uint32_t cp = 0x30000 + (k << 7);  // four bytes of UTF-8
    junk += static_cast<char>(0xF0 | (cp >> 18));
    junk += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
    junk += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
    junk += static_cast<char>(0x80 | (cp & 0x3F));
  }
  EXPECT_EQ(extent(junk), 200 * box);
  // This must follow the junk, since it shows that 200 failed lookups did not stop the fallback
  // for this font.
  EXPECT_GE(extent("\xE6\x97\xA5"), 18);  // 日, a full em
  SelectObject(dib.dc, previous);
  DeleteObject(font);
}
