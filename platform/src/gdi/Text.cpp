// Logical fonts, text output, text layout in rectangles and text measurement.
#include "FontFace.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <string>

namespace platform {
namespace gdi {

// Draws text into the bitmap of a device context and measures it with the selected font. A drawing
// call looks up the context, takes its drawable rectangles into a painter, obtains the font's face
// and renders the text run by run; the painter clips each write and reports the touched area once
// when it is destroyed. Multi-line text is first split into lines by measured width. The text lock
// is held while faces are obtained, measured and rendered, and also while a font releases its
// face.
Font::Font(const LOGFONTA& log) : Object(OBJ_FONT), log(log) {}

// The face must go while the lock is held, because other threads may be working with faces. A font
// must therefore not be destroyed by a thread that already holds TextLock.
Font::~Font()
{
  std::lock_guard<std::mutex> guard(TextLock());
  face.reset();
}

// A null buffer asks for the size. A buffer that is too small gets 0 and no partial copy.
int GetFontObject(Object* font, int size, LPVOID buffer)
{
  if (font == nullptr || font->type() != OBJ_FONT)
    return 0;
  if (buffer == nullptr)
    return sizeof(LOGFONTA);
  if (size < static_cast<int>(sizeof(LOGFONTA)))
    return 0;
  std::memcpy(buffer, &static_cast<Font*>(font)->log, sizeof(LOGFONTA));
  return sizeof(LOGFONTA);
}

namespace {

LOGFONTA StockLog(const char* face, LONG height, LONG weight)
{
  LOGFONTA log{};
  log.lfHeight = height;
  log.lfWeight = weight;
  log.lfCharSet = DEFAULT_CHARSET;
  log.lfQuality = DEFAULT_QUALITY;
  // The structure starts zeroed and at most LF_FACESIZE - 1 characters are copied, so the name
  // stays terminated.
  std::strncpy(log.lfFaceName, face, LF_FACESIZE - 1);
  return log;
}

Object* MakeStockFont(const LOGFONTA& log)
{
  auto font = std::make_unique<Font>(log);
  // Marked before registration, so selections of this font never change a use count.
  font->MarkStock();
  return static_cast<Object*>(Register(std::move(font)));
}

struct StockFonts
{
  Object* gui = MakeStockFont(StockLog("MS Shell Dlg", -11, FW_NORMAL));
  Object* system = MakeStockFont(StockLog("System", 16, FW_BOLD));
};

StockFonts& TheStockFonts()
{
  // The fonts are made on first use, and C++ guarantees that this runs once even when several
  // threads arrive together.
  static StockFonts* fonts = new StockFonts;  // stock objects live until exit
  return *fonts;
}

}  // namespace

Object* StockFont(int index)
{
  if (index == DEFAULT_GUI_FONT)
    return TheStockFonts().gui;
  if (index == SYSTEM_FONT)
    return TheStockFonts().system;
  return nullptr;
}

}  // namespace gdi
}  // namespace platform

using namespace platform::gdi;

namespace {

// The font selected in dc, or the default GUI font.
Font& SelectedFont(DC* dc)
{
  // The state holds a plain Object pointer, so the type is checked before the cast.
  Object* font = dc->state.font;
  if (font == nullptr || font->type() != OBJ_FONT)
    font = StockFont(DEFAULT_GUI_FONT);
  return *static_cast<Font*>(font);
}

std::uint32_t Channel(std::uint32_t value, int shift) { return (value >> shift) & 0xFF; }

// Colour 0x00RRGGBB of a COLORREF.
std::uint32_t ToRgb(COLORREF c) { return (c & 0xFF) << 16 | (c & 0xFF00) | ((c >> 16) & 0xFF); }

// Blends each channel separately; adding 127 before the division rounds to nearest. Under 0, over
// 255 and coverage 128 give (32640 + 127) / 255 = 128. Coverage must lie in 0 to 255.
std::uint32_t Mix(std::uint32_t under, std::uint32_t over, std::uint32_t coverage)
{
  std::uint32_t result = 0;
  for (int shift = 0; shift <= 16; shift += 8) {
    const std::uint32_t d = Channel(under, shift), s = Channel(over, shift);
    result |= ((d * (255 - coverage) + s * coverage + 127) / 255) << shift;
  }
  return result;  // alpha 0, as GDI leaves it
}

// Pixels of a DC's bitmap that text may touch, in device coordinates.
class TextPainter
{
public:
  // limits_ reads rects_, the member, because the parameter has been moved from by then. This
  // relies on rects_ being declared before limits_.
  TextPainter(DC* dc, RectList rects)
      : dc_(dc), bitmap_(dc->state.bitmap), rects_(std::move(rects)), limits_(BoundsOf(rects_))
  {
  }
  ~TextPainter()
  {
    if (touched_.right > touched_.left && touched_.bottom > touched_.top)
      NoteDrawn(dc_, touched_);
  }
  TextPainter(const TextPainter&) = delete;
  TextPainter& operator=(const TextPainter&) = delete;

  // Must be checked before Glyph or Fill, which use the bitmap without a test.
  bool Empty() const { return bitmap_ == nullptr || rects_.empty(); }

  void Glyph(const GlyphImage& glyph, std::uint32_t rgb)
  {
    const RECT bounds{glyph.left, glyph.top, glyph.left + glyph.width, glyph.top + glyph.height};
    Touch(bounds);
    for (const RECT& r : rects_) {
      const int left = std::max(r.left, bounds.left), right = std::min(r.right, bounds.right);
      const int top = std::max(r.top, bounds.top), bottom = std::min(r.bottom, bounds.bottom);
      for (int y = top; y < bottom; ++y) {
        // Coverage is one byte per pixel in rows of exactly glyph.width bytes, without padding.
        const std::uint8_t* row = glyph.coverage.data() + static_cast<std::size_t>(y - glyph.top) * glyph.width;
        for (int x = left; x < right; ++x) {
          const std::uint32_t coverage = row[x - glyph.left];
          if (coverage == 0)
            continue;
          // Full coverage needs no read of the old pixel; partial coverage blends with what is
          // there, so the background must be filled before the glyphs.
          bitmap_->Write(x, y, coverage == 255 ? rgb : Mix(bitmap_->Read(x, y), rgb, coverage));
        }
      }
    }
  }

  // The rectangle u0 <= u < u1, v0 <= v < v1 of the unrotated text frame whose origin lies at
  // (ox, oy): pixels whose centre falls inside.
  void Fill(const FontFace& face, int ox, int oy, int u0, int u1, int v0, int v1, std::uint32_t rgb)
  {
    if (u1 <= u0 || v1 <= v0)
      return;
    if (!face.rotated) {
      FillBox(RECT{ox + u0, oy + v0, ox + u1, oy + v1}, rgb);
      return;
    }
    // Frame to device is x = u*c + v*s, y = -u*s + v*c. At 90 degrees (c = 0, s = 1) the point u =
    // 10, v = 0 lands at (0, -10): text runs upwards.
    const double c = face.cosAngle, s = face.sinAngle;
    double xs[4], ys[4];
    const int us[4] = {u0, u1, u0, u1}, vs[4] = {v0, v0, v1, v1};
    for (int i = 0; i < 4; ++i) {
      xs[i] = us[i] * c + vs[i] * s;
      ys[i] = -us[i] * s + vs[i] * c;
    }
    // Rounding outwards keeps every pixel whose centre could be inside in the box.
    const RECT box{ox + static_cast<int>(std::floor(*std::min_element(xs, xs + 4))),
                   oy + static_cast<int>(std::floor(*std::min_element(ys, ys + 4))),
                   ox + static_cast<int>(std::ceil(*std::max_element(xs, xs + 4))),
                   oy + static_cast<int>(std::ceil(*std::max_element(ys, ys + 4)))};
    Touch(box);
    for (const RECT& r : rects_) {
      const int left = std::max(r.left, box.left), right = std::min(r.right, box.right);
      const int top = std::max(r.top, box.top), bottom = std::min(r.bottom, box.bottom);
      for (int y = top; y < bottom; ++y)
        for (int x = left; x < right; ++x) {
          // Turns the pixel centre back into the text frame with the inverse rotation. The
          // half-open test means that two fills sharing an edge and an origin never both draw a
          // pixel.
          const double dx = x + 0.5 - ox, dy = y + 0.5 - oy;
          const double u = dx * c - dy * s, v = dx * s + dy * c;
          if (u >= u0 && u < u1 && v >= v0 && v < v1)
            bitmap_->Write(x, y, rgb);
        }
    }
  }

private:
  // Widens what this painter reports as drawn by the part of the box it may draw on.
  void Touch(const RECT& box)
  {
    // Cuts to the bounds of the drawable rectangles, so the report may include gaps between them
    // but nothing beyond.
    const RECT r{std::max(box.left, limits_.left), std::max(box.top, limits_.top), std::min(box.right, limits_.right),
                 std::min(box.bottom, limits_.bottom)};
    if (r.right <= r.left || r.bottom <= r.top)
      return;
    // Zero width marks that nothing has been touched yet; a union with the initial zeros would
    // wrongly stretch the area to (0, 0).
    if (touched_.right <= touched_.left) {
      touched_ = r;
      return;
    }
    touched_ = RECT{std::min(touched_.left, r.left), std::min(touched_.top, r.top), std::max(touched_.right, r.right),
                    std::max(touched_.bottom, r.bottom)};
  }

  void FillBox(const RECT& box, std::uint32_t rgb)
  {
    Touch(box);
    for (const RECT& r : rects_) {
      const int left = std::max(r.left, box.left), right = std::min(r.right, box.right);
      const int top = std::max(r.top, box.top), bottom = std::min(r.bottom, box.bottom);
      for (int y = top; y < bottom; ++y) {
        // The width test matters because left may lie past the row when the box misses this
        // rectangle.
        if (bitmap_->bitsPerPixel() == 32 && right > left) {
          // 32-bit rows take the value as it is: no conversion per pixel.
          std::uint8_t* row = bitmap_->Row(y) + static_cast<std::size_t>(left) * 4;
          for (int x = left; x < right; ++x, row += 4)
            std::memcpy(row, &rgb, 4);
          continue;
        }
        for (int x = left; x < right; ++x)
          bitmap_->Write(x, y, rgb);
      }
    }
  }

  DC* dc_;
  Bitmap* bitmap_;
  RectList rects_;
  RECT limits_;
  RECT touched_{0, 0, 0, 0};
};

// Advance of a code point; control characters take no room and draw nothing.
int AdvanceOf(FontFace& face, std::uint32_t codePoint) { return codePoint < 0x20 ? 0 : face.Advance(codePoint); }

// NextCodePoint moves position past the bytes it reads, which is why these loops have no
// increment.
int RunWidth(FontFace& face, const char* text, int count)
{
  int width = 0;
  for (int position = 0; position < count;)
    width += AdvanceOf(face, NextCodePoint(text, count, position));
  return width;
}

// One line of text with its cell's top-left corner at device (x, y).
void DrawRun(const DCState& state, Font& font, FontFace& face, TextPainter& painter, int x, int y, const char* text,
             int count)
{
  // The background, underline and strikeout all span this full advance width, spaces included.
  const int width = RunWidth(face, text, count);
  if (state.bkMode == OPAQUE)
    painter.Fill(face, x, y, 0, width, 0, face.Height(), ToRgb(state.bkColor));
  const std::uint32_t rgb = ToRgb(state.textColor);
  GlyphImage glyph;
  int u = 0;
  for (int position = 0; position < count;) {
    const std::uint32_t codePoint = NextCodePoint(text, count, position);
    const int advance = AdvanceOf(face, codePoint);
    if (codePoint >= 0x20 && codePoint != ' ') {
      // Steps u along the line and ascent down to the baseline, both rotated. Without rotation
      // this is (x + u, y + ascent); at 90 degrees it is (x + ascent, y - u).
      const double bx = x + u * face.cosAngle + face.ascent * face.sinAngle;
      const double by = y - u * face.sinAngle + face.ascent * face.cosAngle;
      if (face.Render(codePoint, bx, by, glyph))
        painter.Glyph(glyph, rgb);
    }
    u += advance;
  }
  if (font.log.lfUnderline) {
    // Centres the line on its offset below the baseline: ascent 12, offset 2 and thickness 2 give
    // top 13, covering rows 13 and 14.
    const int top = face.ascent + face.underlineOffset - face.underlineThickness / 2;
    painter.Fill(face, x, y, 0, width, top, top + face.underlineThickness, rgb);
  }
  if (font.log.lfStrikeOut) {
    const int top = face.ascent - face.strikeOffset - face.strikeThickness / 2;
    painter.Fill(face, x, y, 0, width, top, top + face.strikeThickness, rgb);
  }
}

// Contexts without pixels can still measure text, and output to them succeeds without drawing.
bool DrawsPixels(DC* dc) { return dc != nullptr && !dc->screen && dc->state.bitmap != nullptr; }

// Start and length count bytes of the text after prefix removal; width is in pixels.
struct Line
{
  int start;
  int length;
  int width;
};

// Mnemonic prefixes removed: "&x" draws x, "&&" draws "&", a final "&" nothing.
std::string WithoutPrefixes(const char* text, int count)
{
  std::string result;
  result.reserve(static_cast<std::size_t>(count));
  for (int i = 0; i < count; ++i) {
    if (text[i] == '&') {
      if (i + 1 < count && text[i + 1] == '&') {
        result += '&';
        // Skips the second ampersand so that it cannot act as a prefix itself: "&&&x" gives "&x".
        ++i;
      }
      continue;
    }
    result += text[i];
  }
  return result;
}

// Lines of text for DrawTextA: paragraphs split at line breaks (unless single line), and with
// word breaks greedy wrapping at spaces; a word wider than the width stays whole on its line.
std::vector<Line> LayOut(FontFace& face, const std::string& text, UINT format, int width)
{
  const int count = static_cast<int>(text.size());
  // Widths up to each byte: advances add up (no kerning), so any run's width is a difference.
  std::vector<int> upTo(static_cast<std::size_t>(count) + 1, 0);
  for (int position = 0; position < count;) {
    const int start = position;
    const int advance = AdvanceOf(face, NextCodePoint(text.data(), count, position));
    // Bytes inside a multi-byte character keep the width before it and only its end adds the
    // advance. A three-byte character of advance 7 after width 10 stores 10, 10, 17.
    for (int i = start + 1; i <= position; ++i)
      upTo[i] = upTo[start] + (i == position ? advance : 0);
  }
  auto widthOf = [&upTo](int a, int b) { return upTo[b] - upTo[a]; };
  std::vector<Line> lines;
  if (count == 0)
    return lines;
  // Line breaks stay in the text here; as control characters they have no width and draw nothing.
  // Word breaking is ignored.
  if (format & DT_SINGLELINE) {
    lines.push_back(Line{0, count, widthOf(0, count)});
    return lines;
  }
  int paragraph = 0;
  while (paragraph < count) {
    int end = paragraph;
    while (end < count && text[end] != '\n' && text[end] != '\r')
      ++end;
    if (!(format & DT_WORDBREAK)) {
      lines.push_back(Line{paragraph, end - paragraph, widthOf(paragraph, end)});
    } else {
      int lineStart = paragraph, lineEnd = paragraph, position = paragraph;
      while (position < end) {
        // The spaces before a word are measured together with it, so they count only if the word
        // stays on the line.
        int wordStart = position;
        while (wordStart < end && text[wordStart] == ' ')
          ++wordStart;
        int wordEnd = wordStart;
        while (wordEnd < end && text[wordEnd] != ' ')
          ++wordEnd;
        // Wraps only when the line already holds something, so an overlong word cannot loop
        // forever. With letters of 6, spaces of 3 and width 50, "aaa bbb ccc" measures 39 after
        // two words and 60 after three, so "ccc" moves down.
        if (lineEnd > lineStart && widthOf(lineStart, wordEnd) > width) {
          lines.push_back(Line{lineStart, lineEnd - lineStart, widthOf(lineStart, lineEnd)});
          // Restarting at the word drops the spaces at the break from both lines.
          lineStart = lineEnd = position = wordStart;
          continue;
        }
        lineEnd = wordEnd;
        position = wordEnd;
      }
      // Also runs for an empty paragraph, whose zero-length line keeps a blank row.
      lines.push_back(Line{lineStart, lineEnd - lineStart, widthOf(lineStart, lineEnd)});
    }
    // One break: "\r\n", "\n" or "\r".
    if (end < count && text[end] == '\r' && end + 1 < count && text[end + 1] == '\n')
      ++end;
    // A break at the very end adds no further line: "a\n" gives one line, "a\n\nb" three.
    paragraph = end + 1;
  }
  return lines;
}

}  // namespace

HFONT CreateFontIndirectA(const LOGFONTA* font)
{
  if (font == nullptr)
    return nullptr;
  LOGFONTA log = *font;
  // The caller's name may fill the whole array, so the copy is terminated here.
  log.lfFaceName[LF_FACESIZE - 1] = 0;
  return static_cast<HFONT>(Register(std::make_unique<Font>(log)));
}

BOOL TextOutA(HDC dc, int x, int y, LPCSTR text, int count)
{
  DC* target = LookupDC(dc);
  if (target == nullptr || count < 0 || (text == nullptr && count > 0))
    return FALSE;
  // Valid calls with nothing to draw count as success.
  if (!DrawsPixels(target) || count == 0)
    return TRUE;
  TextPainter painter(target, target->DrawableRects());
  if (painter.Empty())
    return TRUE;
  // Declared after the painter, so the lock is released before the painter reports its area.
  std::lock_guard<std::mutex> guard(TextLock());
  Font& font = SelectedFont(target);
  DrawRun(target->state, font, FaceOf(font), painter, x + target->state.origin.x, y + target->state.origin.y, text,
          count);
  return TRUE;
}

int DrawTextA(HDC dc, LPCSTR text, int count, LPRECT rect, UINT format)
{
  DC* target = LookupDC(dc);
  if (target == nullptr || rect == nullptr || (text == nullptr && count != 0))
    return 0;
  // A negative count means the text is zero-terminated.
  if (count < 0)
    count = text != nullptr ? static_cast<int>(std::strlen(text)) : 0;
  const std::string shown =
      (format & DT_NOPREFIX) ? std::string(text, static_cast<std::size_t>(count)) : WithoutPrefixes(text, count);
  std::lock_guard<std::mutex> guard(TextLock());
  Font& font = SelectedFont(target);
  FontFace& face = FaceOf(font);
  const int width = rect->right - rect->left;
  const std::vector<Line> lines = LayOut(face, shown, format, width);
  const int lineHeight = face.Height();
  const int height = lineHeight * static_cast<int>(lines.size());
  // Only measures: right and bottom are adjusted to the widest line and total height, left and top
  // stay, and no pixels are needed.
  if (format & DT_CALCRECT) {
    int widest = 0;
    for (const Line& line : lines)
      widest = std::max(widest, line.width);
    rect->right = rect->left + widest;
    rect->bottom = rect->top + height;
    return height;
  }
  if (!DrawsPixels(target) || lines.empty())
    return height;
  const POINT origin = target->state.origin;
  RectList rects = target->DrawableRects();
  if (!(format & DT_NOCLIP)) {
    // The clip to the rectangle applies to this call's own list; the context's clip region is not
    // changed.
    const RECT box{rect->left + origin.x, rect->top + origin.y, rect->right + origin.x, rect->bottom + origin.y};
    rects = CombineRects(rects, RectsFromRect(box), RGN_AND);
  }
  TextPainter painter(target, rects);
  if (painter.Empty())
    return height;
  int top = rect->top;
  // Vertical placement applies to single lines only. A 16-pixel line in a 30-pixel rectangle
  // starts 7 below its top; in a 10-pixel one it starts 3 above, overhanging equally.
  if (format & DT_SINGLELINE) {
    if (format & DT_VCENTER)
      top = rect->top + (rect->bottom - rect->top - lineHeight) / 2;
    else if (format & DT_BOTTOM)
      top = rect->bottom - lineHeight;
  }
  for (const Line& line : lines) {
    int left = rect->left;
    if (format & DT_CENTER)
      left = rect->left + (width - line.width) / 2;
    else if (format & DT_RIGHT)
      left = rect->right - line.width;
    // Line offsets refer to the text without prefixes, not to the caller's string.
    DrawRun(target->state, font, face, painter, left + origin.x, top + origin.y, shown.data() + line.start,
            line.length);
    top += lineHeight;
  }
  return height;
}

BOOL GetTextExtentExPointA(HDC dc, LPCSTR text, int count, int maxExtent, LPINT fit, LPINT dx, LPSIZE size)
{
  DC* target = LookupDC(dc);
  if (target == nullptr || size == nullptr || count < 0 || (text == nullptr && count > 0))
    return FALSE;
  std::lock_guard<std::mutex> guard(TextLock());
  FontFace& face = FaceOf(SelectedFont(target));
  int width = 0, fitting = 0;
  for (int position = 0; position < count;) {
    const int start = position;
    width += AdvanceOf(face, NextCodePoint(text, count, position));
    // The count grows only while everything before also fitted, so a zero-width character after
    // the first misfit is not added. Advances of 8 each and maxExtent 20 give widths 8, 16, 24 and
    // a fit of 2.
    if (width <= maxExtent && fitting == start)
      fitting = position;
    // Every byte of a multi-byte character receives the width up to that character's end, so dx
    // needs room for count entries.
    if (dx != nullptr)
      for (int i = start; i < position; ++i)
        dx[i] = width;
  }
  if (fit != nullptr)
    *fit = fitting;
  // The size covers the whole text, including what exceeds maxExtent.
  size->cx = width;
  size->cy = face.Height();
  return TRUE;
}

BOOL GetTextExtentPoint32A(HDC dc, LPCSTR text, int count, LPSIZE size)
{
  // The extent of 0 has no effect, since no fit count is requested.
  return GetTextExtentExPointA(dc, text, count, 0, nullptr, nullptr, size);
}

BOOL GetTextMetricsA(HDC dc, TEXTMETRICA* metrics)
{
  DC* target = LookupDC(dc);
  if (target == nullptr || metrics == nullptr)
    return FALSE;
  std::lock_guard<std::mutex> guard(TextLock());
  Font& font = SelectedFont(target);
  FontFace& face = FaceOf(font);
  // Fields not set below stay zero.
  TEXTMETRICA m{};
  m.tmHeight = face.Height();
  m.tmAscent = face.ascent;
  m.tmDescent = face.descent;
  m.tmInternalLeading = face.internalLeading;
  m.tmAveCharWidth = face.aveCharWidth;
  m.tmMaxCharWidth = face.maxCharWidth;
  // Weight, slant and line styles echo the requested font rather than the face found for it; a
  // weight of 0 means no preference and is reported as normal.
  m.tmWeight = font.log.lfWeight == 0 ? FW_NORMAL : font.log.lfWeight;
  m.tmDigitizedAspectX = m.tmDigitizedAspectY = 96;
  m.tmFirstChar = 0x20;
  m.tmLastChar = 0xFF;
  m.tmDefaultChar = '?';
  m.tmBreakChar = ' ';
  m.tmItalic = font.log.lfItalic;
  m.tmUnderlined = font.log.lfUnderline;
  m.tmStruckOut = font.log.lfStrikeOut;
  m.tmCharSet = font.log.lfCharSet;
  *metrics = m;
  return TRUE;
}
