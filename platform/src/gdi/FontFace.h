// The rendering side of a logical font: the face fontconfig chose, its pixel metrics, glyph
// advances and glyph coverage images, rotated by the font's escapement. A glyph the face lacks
// is taken from a fallback face that fontconfig finds for its code point, at the same size.
#pragma once

#include "Fonts.h"

#include <cstdint>
#include <memory>
#include <mutex>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

namespace platform {
namespace gdi {

// Coverage 0..255 of one glyph, rows top-down, placed at (left, top) in device pixels.
struct GlyphImage
{
  int left = 0;
  int top = 0;
  int width = 0;
  int height = 0;
  std::vector<std::uint8_t> coverage;
};

// Where fontconfig found a face for a request, and what must be synthesised.
struct FaceChoice
{
  std::string file;
  int index = 0;
  bool emboldenFace = false;
  bool slantFace = false;
};

// The face file for a face name, weight and slant: Windows names mapped to their
// metric-compatible fonts, unknown names taken when fontconfig knows them, DejaVu otherwise.
FaceChoice ChooseFace(const char* faceName, int weight, bool italic);
// The family asked of fontconfig for a face name (empty: let DejaVu Sans stand in).
std::string SubstituteFamily(const char* faceName);

struct FontFace
{
  ~FontFace();

  // Metrics in whole pixels; the cell is ascent + descent.
  int ascent = 0;
  int descent = 0;
  int internalLeading = 0;
  int aveCharWidth = 0;
  int maxCharWidth = 0;
  // Below the baseline (underline) and above it (strike-out), with their thickness.
  int underlineOffset = 0;
  int underlineThickness = 1;
  int strikeOffset = 0;
  int strikeThickness = 1;
  // Baseline direction: unrotated (u, v), v downwards, lands at (u·c + v·s, −u·s + v·c).
  double cosAngle = 1;
  double sinAngle = 0;
  bool rotated = false;

  int Height() const { return ascent + descent; }
  // Hinted advance in whole pixels, unrotated, of the glyph Render draws.
  int Advance(std::uint32_t codePoint);
  // The glyph whose baseline origin lies at (x, y) in device pixels; false when it has no
  // pixels.
  bool Render(std::uint32_t codePoint, double x, double y, GlyphImage& image);

  bool RenderUncached(std::uint32_t codePoint, double x, double y, GlyphImage& image);

  // The face that draws codePoint: this one when it has the glyph, else a fallback face that
  // has it: one already open, else the first in fontconfig's order of preference for the
  // family (kept per block of code points, and per code point where the block's face lacks
  // it); else this one, whose missing-glyph box stands for it.
  FontFace& FaceFor(std::uint32_t codePoint);
  bool HasGlyph(std::uint32_t codePoint) const;

  void* face = nullptr;  // FT_Face
  bool embolden = false;
  bool slant = false;
  bool mono = false;
  std::unordered_map<std::uint32_t, int> advances;
  std::unordered_map<std::uint32_t, GlyphImage> glyphs;

  // What a fallback face is asked and made with: the family, weight and slant requested, and
  // the face's character size in 26.6 pixels.
  std::string family;
  int weight = 0;
  bool italic = false;
  long charWidth = 0;
  long charHeight = 0;
  // The fallback faces opened for this one with the file and index of each, and which draws
  // each block or code point (an index into fallbacks; -1 none). A fallback face has none of
  // its own.
  bool isFallback = false;
  std::vector<std::unique_ptr<FontFace>> fallbacks;
  std::vector<std::pair<std::string, int>> fallbackFiles;
  std::unordered_map<std::uint32_t, int> fallbackOfBlock;
  std::unordered_map<std::uint32_t, int> fallbackOfCodePoint;

private:
  int OwnAdvance(std::uint32_t codePoint);
  // The index into fallbacks of the face of choice, opened on first use; -1 when it cannot be.
  int FallbackIndex(const FaceChoice& choice);
};

// All FreeType and fontconfig work runs under this lock.
std::mutex& TextLock();
// The face of font, made on first use (caller holds TextLock). Never null: a font whose face
// cannot be opened measures and draws nothing but keeps a cell of its requested height.
FontFace& FaceOf(Font& font);

// Next code point of UTF-8 text at position (advanced); malformed bytes read as U+FFFD.
std::uint32_t NextCodePoint(const char* text, int count, int& position);

}  // namespace gdi
}  // namespace platform
