#include "Orchid/Graphics/SurfaceText.h"

#include "Orchid/Graphics/BitmapFunctions.h"
#include "Orchid/Graphics/FontDescription.h"
#include "Orchid/Graphics/IBitmap.h"
#include "Orchid/Graphics/TextGeometry.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <memory>
#include <string>
#include <type_traits>
#include <unordered_map>
#include <vector>

namespace Orchid {
namespace Graphics {
namespace {

// ---- The scratch way ----

// A 32-bit or 24-bit DIB selected into its own memory device context.
class CScratch
{
public:
  CScratch(Core::C2DSize const& size, int bitsPerPixel)
      : m_bitmap(CreateDIB(size, bitsPerPixel)), m_dc(nullptr), m_previous(nullptr), m_size(size)
  {
    if (m_bitmap == nullptr)
      return;
    m_dc = ::CreateCompatibleDC(nullptr);
    if (m_dc != nullptr)
      m_previous = ::SelectObject(m_dc, m_bitmap);
  }
  ~CScratch()
  {
    if (m_dc != nullptr) {
      if (m_previous != nullptr)
        ::SelectObject(m_dc, m_previous);
      ::DeleteDC(m_dc);
    }
    if (m_bitmap != nullptr)
      ::DeleteObject(m_bitmap);
  }
  CScratch(CScratch const&) = delete;
  CScratch& operator=(CScratch const&) = delete;

  bool IsValid() const { return m_previous != nullptr; }
  HDC dc() const { return m_dc; }
  // Row y counted from the top.
  std::uint8_t* Row(int y) const
  {
    const int stride = ((m_size.width * GetBitmapDepth(m_bitmap) + 31) / 32) * 4;
    return static_cast<std::uint8_t*>(GetBitmapBits(m_bitmap)) +
           static_cast<std::size_t>(m_size.height - 1 - y) * stride;
  }

private:
  HBITMAP m_bitmap;
  HDC m_dc;
  HGDIOBJ m_previous;
  Core::C2DSize m_size;
};

// Draws text through scratch bitmaps onto a 32-bit target. area is the text's rectangle in the
// surface's own coordinates; draw puts the text into a scratch context whose (0, 0) is the
// area's top-left corner.
template <class Draw>
void DrawTextOnto32Bit(HDC dc, IBitmap& target, Core::C2DPoint const& origin, Core::C2DRectangle const& area,
                       Draw const& draw)
{
  const Core::C2DSize targetSize = target.GetSize();
  void* bits = target.GetBits();
  if (bits == nullptr)
    return;
  // The area in target pixels, cut on all four sides; the scratch frame keeps the area's corner.
  const Core::C2DRectangle placed(area.left + origin.x, area.top + origin.y, area.width, area.height);
  const Core::C2DRectangle cut = CutToTarget(placed, targetSize);
  if (cut.width <= 0 || cut.height <= 0)
    return;
  const Core::C2DPoint shift(placed.left - cut.left, placed.top - cut.top);
  const Core::C2DSize size(cut.width, cut.height);

  CScratch colour(size, 32), mask(size, 24);
  if (!colour.IsValid() || !mask.IsValid())
    return;
  HRGN clip = ::CreateRectRgn(0, 0, 0, 0);
  if (clip != nullptr && ::GetClipRgn(dc, clip) == 1) {
    ::OffsetRgn(clip, -cut.left, -cut.top);
    ::SelectClipRgn(colour.dc(), clip);
  }
  if (clip != nullptr)
    ::DeleteObject(clip);

  ::BitBlt(colour.dc(), 0, 0, size.width, size.height, dc, cut.left - origin.x, cut.top - origin.y, SRCCOPY);
  for (int y = 0; y < size.height; ++y) {
    std::uint8_t* row = colour.Row(y);
    for (int x = 0; x < size.width; ++x)
      row[x * 4 + 3] = 0xFF;
  }

  HGDIOBJ font = ::GetCurrentObject(dc, OBJ_FONT);
  const int mode = ::GetBkMode(dc);
  ::SetTextColor(colour.dc(), ::GetTextColor(dc));
  ::SetBkColor(colour.dc(), ::GetBkColor(dc));
  ::SetTextColor(mask.dc(), RGB(255, 255, 255));
  HGDIOBJ colourFont = nullptr, maskFont = nullptr;
  if (font != nullptr) {
    colourFont = ::SelectObject(colour.dc(), font);
    maskFont = ::SelectObject(mask.dc(), font);
  }
  ::SetBkMode(colour.dc(), mode);
  ::SetBkMode(mask.dc(), mode);
  draw(colour.dc(), shift);
  draw(mask.dc(), shift);
  if (colourFont != nullptr)
    ::SelectObject(colour.dc(), colourFont);
  if (maskFont != nullptr)
    ::SelectObject(mask.dc(), maskFont);

  std::uint32_t* pixels = static_cast<std::uint32_t*>(bits);
  for (int y = 0; y < size.height; ++y) {
    const std::uint8_t* colourRow = colour.Row(y);
    const std::uint8_t* maskRow = mask.Row(y);
    std::uint32_t* targetRow =
        pixels + static_cast<std::size_t>(targetSize.height - 1 - (cut.top + y)) * targetSize.width + cut.left;
    for (int x = 0; x < size.width; ++x) {
      std::uint32_t o;
      std::memcpy(&o, colourRow + x * 4, 4);
      const std::uint8_t* m = maskRow + x * 3;
      targetRow[x] = MergeTextPixel(targetRow[x], o, m[2], m[1], m[0]);
    }
  }
}

// ---- The direct way ----

// Fonts whose cell or widest character passes these take the scratch way.
constexpr int kMaxCell = 256;
constexpr int kMaxCharWidth = 512;
// Fonts kept per thread, the least recently used given up first.
constexpr std::size_t kMaxFonts = 16;
// Device coordinates beyond this take the scratch way (no sum below can overflow).
constexpr long long kMaxCoordinate = 1LL << 29;

// The coverage GDI gives one character, and its advance.
struct SGlyph
{
  bool known = false;
  // False when the character reached the border of the bitmap it was rendered into.
  bool whole = false;
  int advance = 0;
  // The coverage box relative to the top-left corner of the character's cell.
  int left = 0;
  int top = 0;
  int width = 0;
  int height = 0;
  std::vector<std::uint8_t> coverage;
};

struct SFontGlyphs
{
  explicit SFontGlyphs(LOGFONTA const& key) : log(key) {}

  SGlyph& Slot(std::uint32_t codePoint) { return codePoint < 128 ? ascii[codePoint] : others[codePoint]; }

  LOGFONTA log;
  bool usable = false;
  int ascent = 0;
  int height = 0;
  int maxWidth = 0;
  SGlyph ascii[128];
  std::unordered_map<std::uint32_t, SGlyph> others;
};

// Most recently used first.
std::vector<std::unique_ptr<SFontGlyphs>>& Fonts()
{
  thread_local std::vector<std::unique_ptr<SFontGlyphs>> fonts;
  return fonts;
}

// The name's bytes after its end are cleared, so that equal fonts compare equal byte for byte.
void Normalise(LOGFONTA& log)
{
  log.lfFaceName[LF_FACESIZE - 1] = 0;
  const std::size_t length = std::strlen(log.lfFaceName);
  std::memset(log.lfFaceName + length, 0, LF_FACESIZE - length);
}

// The glyphs of font, when the direct way can draw with it.
SFontGlyphs* GlyphsOfFont(HFONT handle)
{
  LOGFONTA log;
  if (handle == nullptr || ::GetObjectA(handle, sizeof log, &log) != static_cast<int>(sizeof log))
    return nullptr;
  if (log.lfEscapement != 0 || log.lfUnderline != 0 || log.lfStrikeOut != 0)
    return nullptr;
  Normalise(log);
  std::vector<std::unique_ptr<SFontGlyphs>>& fonts = Fonts();
  for (std::size_t i = 0; i < fonts.size(); ++i)
    if (std::memcmp(&fonts[i]->log, &log, sizeof log) == 0) {
      std::rotate(fonts.begin(), fonts.begin() + static_cast<std::ptrdiff_t>(i),
                  fonts.begin() + static_cast<std::ptrdiff_t>(i) + 1);
      return fonts.front()->usable ? fonts.front().get() : nullptr;
    }
  auto made = std::make_unique<SFontGlyphs>(log);
  if (HDC dc = ::CreateCompatibleDC(nullptr)) {
    TEXTMETRICA metrics{};
    ::SelectObject(dc, handle);
    if (::GetCurrentObject(dc, OBJ_FONT) == handle && ::GetTextMetricsA(dc, &metrics)) {
      made->ascent = metrics.tmAscent;
      made->height = metrics.tmHeight;
      made->maxWidth = metrics.tmMaxCharWidth;
      made->usable = made->height > 0 && made->height <= kMaxCell && made->ascent >= 0 && made->maxWidth >= 0 &&
                     made->maxWidth <= kMaxCharWidth;
    }
    ::DeleteDC(dc);
  }
  if (fonts.size() >= kMaxFonts)
    fonts.pop_back();
  fonts.insert(fonts.begin(), std::move(made));
  return fonts.front()->usable ? fonts.front().get() : nullptr;
}

SFontGlyphs* SelectedFontGlyphs(HDC dc, HFONT& handle)
{
  handle = static_cast<HFONT>(::GetCurrentObject(dc, OBJ_FONT));
  return GlyphsOfFont(handle);
}

int EncodeUtf8(std::uint32_t codePoint, char* bytes)
{
  if (codePoint < 0x80) {
    bytes[0] = static_cast<char>(codePoint);
    return 1;
  }
  if (codePoint < 0x800) {
    bytes[0] = static_cast<char>(0xC0 | (codePoint >> 6));
    bytes[1] = static_cast<char>(0x80 | (codePoint & 0x3F));
    return 2;
  }
  if (codePoint < 0x10000) {
    bytes[0] = static_cast<char>(0xE0 | (codePoint >> 12));
    bytes[1] = static_cast<char>(0x80 | ((codePoint >> 6) & 0x3F));
    bytes[2] = static_cast<char>(0x80 | (codePoint & 0x3F));
    return 3;
  }
  bytes[0] = static_cast<char>(0xF0 | (codePoint >> 18));
  bytes[1] = static_cast<char>(0x80 | ((codePoint >> 12) & 0x3F));
  bytes[2] = static_cast<char>(0x80 | ((codePoint >> 6) & 0x3F));
  bytes[3] = static_cast<char>(0x80 | (codePoint & 0x3F));
  return 4;
}

// The code points of well-formed UTF-8 (shortest forms, no surrogates, at most U+10FFFF);
// false for anything else.
bool DecodeUtf8(char const* text, std::size_t length, std::vector<std::uint32_t>& codePoints)
{
  codePoints.clear();
  static const std::uint32_t kSmallest[] = {0, 0x80, 0x800, 0x10000};
  for (std::size_t i = 0; i < length;) {
    const unsigned char lead = static_cast<unsigned char>(text[i]);
    std::uint32_t value;
    std::size_t extra;
    if (lead < 0x80) {
      codePoints.push_back(lead);
      ++i;
      continue;
    }
    if ((lead & 0xE0) == 0xC0) {
      extra = 1;
      value = lead & 0x1F;
    } else if ((lead & 0xF0) == 0xE0) {
      extra = 2;
      value = lead & 0x0F;
    } else if ((lead & 0xF8) == 0xF0) {
      extra = 3;
      value = lead & 0x07;
    } else {
      return false;
    }
    if (length - i <= extra)
      return false;
    for (std::size_t k = 1; k <= extra; ++k) {
      const unsigned char next = static_cast<unsigned char>(text[i + k]);
      if ((next & 0xC0) != 0x80)
        return false;
      value = value << 6 | (next & 0x3F);
    }
    if (value < kSmallest[extra] || value > 0x10FFFF || (value >= 0xD800 && value <= 0xDFFF))
      return false;
    codePoints.push_back(value);
    i += extra + 1;
  }
  return true;
}

// Characters rendered one by one, white on black, into a 32-bit DIB with room all round the
// cell; a pixel's blue channel is then the coverage GDI blends text with.
class CGlyphCapture
{
public:
  CGlyphCapture(HFONT font, SFontGlyphs const& glyphs)
      : m_margin(glyphs.maxWidth + glyphs.height + 4), m_size(3 * m_margin, 3 * glyphs.height + 8),
        m_cell(m_margin, glyphs.height + 4), m_bitmap(CreateDIB(m_size, 32)), m_dc(nullptr), m_previousBitmap(nullptr),
        m_previousFont(nullptr)
  {
    if (m_bitmap == nullptr)
      return;
    m_dc = ::CreateCompatibleDC(nullptr);
    if (m_dc == nullptr)
      return;
    m_previousBitmap = ::SelectObject(m_dc, m_bitmap);
    if (m_previousBitmap == nullptr)
      return;
    m_previousFont = ::SelectObject(m_dc, font);
    m_fontSelected = ::GetCurrentObject(m_dc, OBJ_FONT) == font;
    ::SetBkMode(m_dc, TRANSPARENT);
    ::SetTextColor(m_dc, RGB(255, 255, 255));
  }
  ~CGlyphCapture()
  {
    if (m_dc != nullptr) {
      if (m_previousFont != nullptr)
        ::SelectObject(m_dc, m_previousFont);
      if (m_previousBitmap != nullptr)
        ::SelectObject(m_dc, m_previousBitmap);
      ::DeleteDC(m_dc);
    }
    if (m_bitmap != nullptr)
      ::DeleteObject(m_bitmap);
  }
  CGlyphCapture(CGlyphCapture const&) = delete;
  CGlyphCapture& operator=(CGlyphCapture const&) = delete;

  bool IsValid() const { return m_fontSelected; }

  void Capture(std::uint32_t codePoint, SGlyph& glyph)
  {
    char bytes[4];
    const int length = EncodeUtf8(codePoint, bytes);
    SIZE extent{0, 0};
    ::GetTextExtentPoint32A(m_dc, bytes, length, &extent);
    std::uint32_t* pixels = static_cast<std::uint32_t*>(GetBitmapBits(m_bitmap));
    std::memset(pixels, 0, static_cast<std::size_t>(m_size.width) * m_size.height * 4);
    ::TextOutA(m_dc, m_cell.x, m_cell.y, bytes, length);
    auto at = [&](int x, int y) {
      return pixels[static_cast<std::size_t>(m_size.height - 1 - y) * m_size.width + x] & 0xFFu;
    };
    int left = m_size.width, top = m_size.height, right = -1, bottom = -1;
    for (int y = 0; y < m_size.height; ++y)
      for (int x = 0; x < m_size.width; ++x)
        if (at(x, y) != 0) {
          left = std::min(left, x);
          right = std::max(right, x);
          top = std::min(top, y);
          bottom = std::max(bottom, y);
        }
    glyph.known = true;
    glyph.advance = extent.cx;
    glyph.coverage.clear();
    glyph.width = glyph.height = 0;
    glyph.left = glyph.top = 0;
    if (right < 0) {
      glyph.whole = true;
      return;
    }
    glyph.whole = left > 0 && top > 0 && right < m_size.width - 1 && bottom < m_size.height - 1;
    glyph.left = left - m_cell.x;
    glyph.top = top - m_cell.y;
    glyph.width = right - left + 1;
    glyph.height = bottom - top + 1;
    glyph.coverage.resize(static_cast<std::size_t>(glyph.width) * glyph.height);
    for (int y = 0; y < glyph.height; ++y)
      for (int x = 0; x < glyph.width; ++x)
        glyph.coverage[static_cast<std::size_t>(y) * glyph.width + x] =
            static_cast<std::uint8_t>(at(left + x, top + y));
  }

private:
  int m_margin;
  Core::C2DSize m_size;
  Core::C2DPoint m_cell;
  HBITMAP m_bitmap;
  HDC m_dc;
  HGDIOBJ m_previousBitmap;
  HGDIOBJ m_previousFont;
  bool m_fontSelected = false;
};

// The glyphs of codePoints, rendered where not yet known; false when one cannot be drawn
// directly.
bool GlyphsOf(HFONT font, SFontGlyphs& glyphs, std::vector<std::uint32_t> const& codePoints,
              std::vector<SGlyph const*>& found)
{
  found.clear();
  std::unique_ptr<CGlyphCapture> capture;
  for (std::uint32_t codePoint : codePoints) {
    SGlyph& glyph = glyphs.Slot(codePoint);
    if (!glyph.known) {
      if (!capture) {
        capture = std::make_unique<CGlyphCapture>(font, glyphs);
        if (!capture->IsValid())
          return false;
      }
      capture->Capture(codePoint, glyph);
    }
    if (!glyph.whole)
      return false;
    found.push_back(&glyph);
  }
  return true;
}

// Colour 0x00RRGGBB of a COLORREF.
std::uint32_t ToRgb(COLORREF c) { return (c & 0xFF) << 16 | (c & 0xFF00) | ((c >> 16) & 0xFF); }

// x / 255 rounded down in each 16-bit lane, exact for lane values up to 65534.
std::uint32_t DivideLanesBy255(std::uint32_t x)
{
  return ((x + 0x00010001u + ((x >> 8) & 0x00FF00FFu)) >> 8) & 0x00FF00FFu;
}

// GDI's blend of text colour over under by coverage c (1..254), channel by channel:
// (under * (255 - c) + over * c + 127) / 255, red and blue side by side in one word.
std::uint32_t Mix(std::uint32_t under, std::uint32_t over, std::uint32_t c)
{
  const std::uint32_t redBlue = (under & 0x00FF00FFu) * (255 - c) + (over & 0x00FF00FFu) * c + 0x007F007Fu;
  const std::uint32_t green = ((under >> 8) & 0xFFu) * (255 - c) + ((over >> 8) & 0xFFu) * c + 0x7Fu;
  return DivideLanesBy255(redBlue) | DivideLanesBy255(green) << 8;
}

struct SBox
{
  long long left;
  long long top;
  long long right;
  long long bottom;

  bool Empty() const { return right <= left || bottom <= top; }
  bool Contains(SBox const& o) const
  {
    return o.left >= left && o.right <= right && o.top >= top && o.bottom <= bottom;
  }
  SBox Intersect(SBox const& o) const
  {
    return SBox{std::max(left, o.left), std::max(top, o.top), std::min(right, o.right), std::min(bottom, o.bottom)};
  }
  SBox Union(SBox const& o) const
  {
    if (Empty())
      return o;
    if (o.Empty())
      return *this;
    return SBox{std::min(left, o.left), std::min(top, o.top), std::max(right, o.right), std::max(bottom, o.bottom)};
  }
};

// The clip region of dc in device pixels, cut to within; false when it cannot be read.
bool ClipBoxes(HDC dc, SBox const& within, std::vector<SBox>& boxes)
{
  boxes.clear();
  // A memory context draws where its clip region and its bitmap meet: when that is one
  // rectangle or nothing, its box says it all.
  RECT simple{0, 0, 0, 0};
  const int complexity = ::GetClipBox(dc, &simple);
  if (complexity == NULLREGION)
    return true;
  if (complexity == SIMPLEREGION) {
    POINT origin{0, 0};
    ::GetViewportOrgEx(dc, &origin);
    const SBox box =
        SBox{static_cast<long long>(simple.left) + origin.x, static_cast<long long>(simple.top) + origin.y,
             static_cast<long long>(simple.right) + origin.x, static_cast<long long>(simple.bottom) + origin.y}
            .Intersect(within);
    if (!box.Empty())
      boxes.push_back(box);
    return true;
  }
  HRGN region = ::CreateRectRgn(0, 0, 0, 0);
  if (region == nullptr)
    return false;
  const int state = ::GetClipRgn(dc, region);
  bool read = state == 0;
  if (state == 0)
    boxes.push_back(within);
  if (state == 1) {
    thread_local std::vector<std::uint8_t> buffer;
    const DWORD needed = ::GetRegionData(region, 0, nullptr);
    if (needed >= sizeof(RGNDATAHEADER)) {
      buffer.resize(needed);
      RGNDATA* data = reinterpret_cast<RGNDATA*>(buffer.data());
      if (::GetRegionData(region, needed, data) == needed &&
          sizeof(RGNDATAHEADER) + static_cast<std::size_t>(data->rdh.nCount) * sizeof(RECT) <= needed) {
        read = true;
        for (DWORD i = 0; i < data->rdh.nCount; ++i) {
          RECT r;
          std::memcpy(&r, data->Buffer + i * sizeof(RECT), sizeof r);
          const SBox box = SBox{r.left, r.top, r.right, r.bottom}.Intersect(within);
          if (!box.Empty())
            boxes.push_back(box);
        }
      }
    }
  }
  ::DeleteObject(region);
  return read;
}

// How a character's pixels are drawn: on their own when its box meets no other character's nor
// the background's (each pixel final at once), over the opaque background, or through the
// coverage mask.
enum EWay : std::uint8_t
{
  kAlone,
  kOverBackground,
  kMasked
};

// What text of one colour leaves in a pixel of the opaque background, for each coverage,
// remembered as coverages first turn up: the background itself at 0, the text colour at 255,
// GDI's blend between.
class COverBackground
{
public:
  void Use(std::uint32_t background, std::uint32_t colour)
  {
    if (m_used && background == m_background && colour == m_colour)
      return;
    m_used = true;
    m_background = background;
    m_colour = colour;
    std::memset(m_known, 0, sizeof m_known);
    m_known[0] = 1;
    m_known[3] = std::uint64_t(1) << 63;
    m_pixels[0] = 0xFF000000u | background;
    m_pixels[255] = 0xFF000000u | colour;
  }
  // The background as it lies in the target.
  std::uint32_t pixel() const { return m_pixels[0]; }
  std::uint32_t At(std::uint32_t c)
  {
    const std::uint64_t bit = std::uint64_t(1) << (c & 63);
    if ((m_known[c >> 6] & bit) == 0) {
      m_pixels[c] = 0xFF000000u | Mix(m_background, m_colour, c);
      m_known[c >> 6] |= bit;
    }
    return m_pixels[c];
  }

private:
  bool m_used = false;
  std::uint32_t m_background = 0;
  std::uint32_t m_colour = 0;
  std::uint64_t m_known[4] = {0, 0, 0, 0};
  std::uint32_t m_pixels[256] = {};
};

COverBackground& ThreadOverBackground()
{
  thread_local COverBackground memo;
  return memo;
}

// One line of text whose cell's top-left corner is (x, y) and whose width is width, all in
// logical coordinates, cut to area, drawn straight into the 32-bit target by the text rule.
bool DrawRunDirect(HDC dc, IBitmap& target, Core::C2DPoint const& origin, SFontGlyphs const& font,
                   std::vector<SGlyph const*> const& glyphs, std::vector<std::uint32_t> const& codePoints, long long x,
                   long long y, long long width, Core::C2DRectangle const& area)
{
  void* bits = target.GetBits();
  const Core::C2DSize size = target.GetSize();
  if (bits == nullptr)
    return true;
  x += origin.x;
  y += origin.y;
  const SBox placed{static_cast<long long>(area.left) + origin.x, static_cast<long long>(area.top) + origin.y,
                    static_cast<long long>(area.left) + origin.x + area.width,
                    static_cast<long long>(area.top) + origin.y + area.height};
  for (long long v : {x, y, placed.left, placed.top, placed.right, placed.bottom})
    if (v < -kMaxCoordinate || v > kMaxCoordinate)
      return false;
  const SBox cut = placed.Intersect(SBox{0, 0, size.width, size.height});
  if (cut.Empty())
    return true;
  thread_local std::vector<SBox> clip;
  if (!ClipBoxes(dc, cut, clip))
    return false;
  SBox bounds{0, 0, 0, 0};
  for (SBox const& box : clip)
    bounds = bounds.Union(box);

  // Every operation's box, in order: the background, then each character.
  const bool filled = ::GetBkMode(dc) == OPAQUE && width > 0;
  const SBox fill{x, y, x + width, y + font.height};
  SBox reach = filled ? fill : SBox{0, 0, 0, 0};
  thread_local std::vector<SBox> glyphBoxes;
  glyphBoxes.clear();
  long long pen = 0;
  for (std::size_t i = 0; i < glyphs.size(); ++i) {
    SGlyph const& glyph = *glyphs[i];
    SBox box{0, 0, 0, 0};
    if (codePoints[i] >= 0x20 && codePoints[i] != ' ' && glyph.width > 0) {
      box = SBox{x + pen + glyph.left, y + glyph.top, x + pen + glyph.left + glyph.width, y + glyph.top + glyph.height};
      reach = reach.Union(box);
    }
    glyphBoxes.push_back(box);
    pen += glyph.advance;
  }
  const SBox touched = reach.Intersect(bounds);
  if (touched.Empty())
    return true;

  // Each character's way (alone only among few characters: the test is quadratic).
  thread_local std::vector<std::uint8_t> ways;
  ways.assign(glyphs.size(), kMasked);
  const bool fewGlyphs = glyphBoxes.size() <= 64;
  bool masked = false;
  for (std::size_t i = 0; i < glyphBoxes.size(); ++i) {
    SBox const& box = glyphBoxes[i];
    if (box.Empty())
      continue;
    bool alone = fewGlyphs && !(filled && !box.Intersect(fill).Empty());
    for (std::size_t j = 0; alone && j < glyphBoxes.size(); ++j)
      alone = j == i || glyphBoxes[j].Empty() || box.Intersect(glyphBoxes[j]).Empty();
    if (alone) {
      ways[i] = kAlone;
      continue;
    }
    bool overBackground = filled;
    for (SBox const& c : clip) {
      const SBox b = box.Intersect(c);
      if (!b.Empty() && !(filled && fill.Contains(b)))
        overBackground = false;
    }
    ways[i] = overBackground ? kOverBackground : kMasked;
    masked = masked || !overBackground;
  }

  // Coverage gathered as GDI gathers it in a white-on-black mask: 0 where nothing drew. Only
  // characters drawn through the mask read it.
  const int boxWidth = static_cast<int>(touched.right - touched.left);
  const int boxHeight = static_cast<int>(touched.bottom - touched.top);
  thread_local std::vector<std::uint8_t> mask;
  if (masked)
    mask.assign(static_cast<std::size_t>(boxWidth) * boxHeight, 0);
  std::uint32_t* pixels = static_cast<std::uint32_t*>(bits);
  auto row = [&](long long deviceY) {
    return pixels + static_cast<std::size_t>(size.height - 1 - deviceY) * size.width;
  };
  // Mask byte of device pixel (x, y).
  auto maskAt = [&](long long deviceX, long long deviceY) -> std::uint8_t& {
    return mask[static_cast<std::size_t>(deviceY - touched.top) * boxWidth +
                static_cast<std::size_t>(deviceX - touched.left)];
  };

  // Full coverage makes a pixel opaque whatever comes after it (alpha 255 by the merge rule), so
  // such pixels take their final alpha at once.
  const std::uint32_t background = filled ? 0xFF000000u | ToRgb(::GetBkColor(dc)) : 0;
  if (filled) {
    for (SBox const& c : clip) {
      const SBox b = fill.Intersect(c);
      if (b.Empty())
        continue;
      for (long long py = b.top; py < b.bottom; ++py) {
        std::fill(row(py) + b.left, row(py) + b.right, background);
        if (masked)
          std::memset(&maskAt(b.left, py), 255, static_cast<std::size_t>(b.right - b.left));
      }
    }
  }
  const std::uint32_t colour = ToRgb(::GetTextColor(dc)), opaqueColour = 0xFF000000u | colour;
  // Over the background most pixels still hold its colour.
  COverBackground& memo = ThreadOverBackground();
  if (filled)
    memo.Use(background & 0xFFFFFFu, colour);
  SBox partial{0, 0, 0, 0};  // where coverage below 255 may be left
  // The pixels of b, a part of a character's box, drawn the way given.
  auto drawPart = [&](auto way, SGlyph const& glyph, SBox const& box, SBox const& b) {
    constexpr EWay kWay = decltype(way)::value;
    for (long long py = b.top; py < b.bottom; ++py) {
      std::uint32_t* p = row(py);
      const std::uint8_t* coverage = glyph.coverage.data() + static_cast<std::size_t>(py - box.top) * glyph.width;
      for (long long px = b.left; px < b.right; ++px) {
        const std::uint32_t k = coverage[px - box.left];
        if (kWay == kOverBackground && p[px] == memo.pixel()) {
          p[px] = memo.At(k);
          continue;
        }
        if (k == 0)
          continue;
        if (k == 255) {
          p[px] = opaqueColour;
          if (kWay == kMasked)
            maskAt(px, py) = 255;
          continue;
        }
        if (kWay == kOverBackground) {
          // The pixel is opaque and its mask full already.
          p[px] = (p[px] & 0xFF000000u) | Mix(p[px], colour, k);
          continue;
        }
        const std::uint32_t mixed = Mix(p[px], colour, k);
        if (kWay == kAlone) {
          p[px] = MergeTextPixel(p[px], mixed, static_cast<int>(k), static_cast<int>(k), static_cast<int>(k));
          continue;
        }
        p[px] = (p[px] & 0xFF000000u) | mixed;
        std::uint8_t& m = maskAt(px, py);
        if (m != 255) {
          m = static_cast<std::uint8_t>((m * (255 - k) + 255 * k + 127) / 255);
          if (m == 255)
            p[px] |= 0xFF000000u;
        }
      }
    }
  };
  for (std::size_t i = 0; i < glyphs.size(); ++i) {
    SBox const& box = glyphBoxes[i];
    if (box.Empty())
      continue;
    SGlyph const& glyph = *glyphs[i];
    const EWay way = static_cast<EWay>(ways[i]);
    for (SBox const& c : clip) {
      const SBox b = box.Intersect(c);
      if (b.Empty())
        continue;
      if (way == kAlone) {
        drawPart(std::integral_constant<EWay, kAlone>(), glyph, box, b);
      } else if (way == kOverBackground) {
        drawPart(std::integral_constant<EWay, kOverBackground>(), glyph, box, b);
      } else {
        if (!(filled && fill.Contains(b)))
          partial = partial.Union(b);
        drawPart(std::integral_constant<EWay, kMasked>(), glyph, box, b);
      }
    }
  }

  // Pixels fully covered took alpha 255 above; the rest merge their old alpha with coverage.
  for (long long py = partial.top; py < partial.bottom; ++py) {
    std::uint32_t* p = row(py);
    for (long long px = partial.left; px < partial.right; ++px) {
      const int m = maskAt(px, py);
      if (m != 0 && m != 255)
        p[px] = MergeTextPixel(p[px], p[px] & 0xFFFFFFu, m, m, m);
    }
  }
  return true;
}

// Mnemonic prefixes removed as DrawTextA removes them: "&x" draws x, "&&" draws "&", a final
// "&" nothing.
void WithoutPrefixes(char const* text, std::string& shown)
{
  shown.clear();
  for (std::size_t i = 0; text[i] != 0; ++i) {
    if (text[i] == '&') {
      if (text[i + 1] == '&') {
        shown += '&';
        ++i;
      }
      continue;
    }
    shown += text[i];
  }
}

struct SRun
{
  std::vector<std::uint32_t> codePoints;
  std::vector<SGlyph const*> glyphs;
  std::string shown;
  long long width = 0;
};

SRun& ThreadRun()
{
  thread_local SRun run;
  return run;
}

// Decodes text and finds its glyphs; false when the direct way cannot draw it.
bool PrepareRun(HFONT font, SFontGlyphs& glyphs, char const* text, std::size_t length, SRun& run)
{
  if (!DecodeUtf8(text, length, run.codePoints) || !GlyphsOf(font, glyphs, run.codePoints, run.glyphs))
    return false;
  run.width = 0;
  for (SGlyph const* glyph : run.glyphs)
    run.width += glyph->advance;
  return true;
}

}  // namespace

float SelectedFontAngle(HDC dc)
{
  CFontDescription description;
  ReadFontHandle(static_cast<HFONT>(::GetCurrentObject(dc, OBJ_FONT)), description);
  return description.GetAngle();
}

Core::C2DSize RawTextExtent(HDC dc, char const* text)
{
  SIZE size{0, 0};
  ::GetTextExtentPoint32A(dc, text, static_cast<int>(std::strlen(text)), &size);
  return Core::C2DSize(size.cx, size.cy);
}

void DrawTextIntoRect(HDC dc, char const* text, Core::C2DRectangle const& rect, CTextOptions const& options,
                      float angle)
{
  const int length = static_cast<int>(std::strlen(text));
  if (angle == 0.0f) {
    RECT r{rect.left, rect.top, rect.left + rect.width, rect.top + rect.height};
    ::DrawTextA(dc, text, length, &r, options.ToDrawTextFlags());
    return;
  }
  const Core::C2DPoint start = RotatedTextStart(rect, RawTextExtent(dc, text), angle);
  ::TextOutA(dc, start.x, start.y, text, length);
}

void DrawTextAtThroughScratch(HDC dc, IBitmap& target, Core::C2DPoint const& origin, char const* text,
                              Core::C2DPoint const& point)
{
  const Core::C2DSize extent = RotatedTextExtent(RawTextExtent(dc, text), SelectedFontAngle(dc));
  DrawTextOnto32Bit(dc, target, origin, Core::C2DRectangle(point.x, point.y, extent.width, extent.height),
                    [text](HDC scratch, Core::C2DPoint const& at) {
                      ::TextOutA(scratch, at.x, at.y, text, static_cast<int>(std::strlen(text)));
                    });
}

void DrawTextInRectThroughScratch(HDC dc, IBitmap& target, Core::C2DPoint const& origin, char const* text,
                                  Core::C2DRectangle const& rect, CTextOptions const& options)
{
  const float angle = SelectedFontAngle(dc);
  DrawTextOnto32Bit(dc, target, origin, rect, [text, &rect, &options, angle](HDC scratch, Core::C2DPoint const& at) {
    DrawTextIntoRect(scratch, text, Core::C2DRectangle(at.x, at.y, rect.width, rect.height), options, angle);
  });
}

bool DrawTextAtDirect(HDC dc, IBitmap& target, Core::C2DPoint const& origin, char const* text,
                      Core::C2DPoint const& point)
{
  HFONT handle = nullptr;
  SFontGlyphs* font = SelectedFontGlyphs(dc, handle);
  SRun& run = ThreadRun();
  if (font == nullptr || !PrepareRun(handle, *font, text, std::strlen(text), run))
    return false;
  if (run.width > kMaxCoordinate)
    return false;
  const Core::C2DRectangle area(point.x, point.y, static_cast<int>(run.width), font->height);
  return DrawRunDirect(dc, target, origin, *font, run.glyphs, run.codePoints, point.x, point.y, run.width, area);
}

bool DrawTextInRectDirect(HDC dc, IBitmap& target, Core::C2DPoint const& origin, char const* text,
                          Core::C2DRectangle const& rect, CTextOptions const& options)
{
  HFONT handle = nullptr;
  SFontGlyphs* font = SelectedFontGlyphs(dc, handle);
  if (font == nullptr)
    return false;
  SRun& run = ThreadRun();
  WithoutPrefixes(text, run.shown);
  if (run.shown.empty())
    return true;  // no line: nothing drawn, not even the background
  if (!PrepareRun(handle, *font, run.shown.data(), run.shown.size(), run))
    return false;
  const UINT format = options.ToDrawTextFlags();
  const bool singleLine = (format & DT_SINGLELINE) != 0;
  if (!singleLine) {
    // One paragraph only; with word breaks, only when it fits (then it is one line).
    for (std::uint32_t codePoint : run.codePoints)
      if (codePoint == '\n' || codePoint == '\r')
        return false;
    if ((format & DT_WORDBREAK) && run.width > rect.width)
      return false;
  }
  if (run.width > kMaxCoordinate)
    return false;
  const long long lineHeight = font->height;
  long long top = rect.top;
  if (singleLine) {
    if (format & DT_VCENTER)
      top = rect.top + (static_cast<long long>(rect.height) - lineHeight) / 2;
    else if (format & DT_BOTTOM)
      top = static_cast<long long>(rect.top) + rect.height - lineHeight;
  }
  long long left = rect.left;
  if (format & DT_CENTER)
    left = rect.left + (static_cast<long long>(rect.width) - run.width) / 2;
  else if (format & DT_RIGHT)
    left = static_cast<long long>(rect.left) + rect.width - run.width;
  return DrawRunDirect(dc, target, origin, *font, run.glyphs, run.codePoints, left, top, run.width, rect);
}

bool MeasureTextLine(HFONT font, char const* text, Core::C2DSize& size)
{
  SFontGlyphs* glyphs = text != nullptr ? GlyphsOfFont(font) : nullptr;
  SRun& run = ThreadRun();
  if (glyphs == nullptr || !PrepareRun(font, *glyphs, text, std::strlen(text), run) || run.width > kMaxCoordinate)
    return false;
  size = Core::C2DSize(static_cast<int>(run.width), glyphs->height);
  return true;
}

SGlyphCacheCounts GetGlyphCacheCounts()
{
  SGlyphCacheCounts counts{0, 0};
  for (auto const& font : Fonts()) {
    ++counts.fonts;
    for (SGlyph const& glyph : font->ascii)
      counts.glyphs += glyph.known ? 1 : 0;
    for (auto const& other : font->others)
      counts.glyphs += other.second.known ? 1 : 0;
  }
  return counts;
}

void ClearGlyphCache() { Fonts().clear(); }

}  // namespace Graphics
}  // namespace Orchid
