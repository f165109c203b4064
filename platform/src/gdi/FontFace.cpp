// Face lookup through fontconfig and glyph rendering through FreeType.
#include "FontFace.h"

#include "PrivateFonts.h"

#include "FontLibraries.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <map>
#include <tuple>

namespace platform {
namespace gdi {
namespace {

FT_Library Library()
{
  // Set up on the first call and kept for the whole process. A failure is remembered as null too
  // and is not tried again, so callers have to test the result.
  static FT_Library library = [] {
    FT_Library made = nullptr;
    if (!LoadFontLibraries() || FT_Init_FreeType(&made) != 0)
      made = nullptr;
    return made;
  }();
  return library;
}

// Folds only A to Z, independent of the locale, and leaves the bytes of UTF-8 names untouched.
// Null gives an empty string.
std::string Lower(const char* text)
{
  std::string result = text != nullptr ? text : "";
  for (char& c : result)
    if (c >= 'A' && c <= 'Z')
      c = static_cast<char>(c - 'A' + 'a');
  return result;
}

struct Substitution
{
  // Must be written in lower case, because SubstituteFamily compares it with an already lowered
  // name.
  const char* windowsName;
  const char* family;
};

// Metric-compatible replacements first; the other common faces go to the DejaVu family of the
// same kind.
const Substitution kSubstitutions[] = {
    {"arial", "Liberation Sans"},
    {"helvetica", "Liberation Sans"},
    {"arial narrow", "Liberation Sans Narrow"},
    {"times new roman", "Liberation Serif"},
    {"times", "Liberation Serif"},
    {"courier new", "Liberation Mono"},
    {"courier", "Liberation Mono"},
    {"ms shell dlg", "DejaVu Sans"},
    {"ms shell dlg 2", "DejaVu Sans"},
    {"ms sans serif", "DejaVu Sans"},
    {"microsoft sans serif", "DejaVu Sans"},
    {"tahoma", "DejaVu Sans"},
    {"verdana", "DejaVu Sans"},
    {"segoe ui", "DejaVu Sans"},
    {"trebuchet ms", "DejaVu Sans"},
    {"calibri", "DejaVu Sans"},
    {"system", "DejaVu Sans"},
    {"georgia", "DejaVu Serif"},
    {"cambria", "DejaVu Serif"},
    {"palatino linotype", "DejaVu Serif"},
    {"book antiqua", "DejaVu Serif"},
    {"consolas", "DejaVu Sans Mono"},
    {"lucida console", "DejaVu Sans Mono"},
    {"fixedsys", "DejaVu Sans Mono"},
    {"terminal", "DejaVu Sans Mono"},
};

struct Match
{
  FaceChoice choice;
  // Fontconfig answers with its nearest font even when the family is not installed, so found alone
  // does not mean that the requested family was there.
  bool familyMatches = false;
  bool found = false;
};

Match AskFontconfig(const std::string& family, int weight, bool italic)
{
  Match match;
  // Evaluated once. If the libraries cannot be loaded, every later call returns an empty match at
  // once.
  static bool initialised = LoadFontLibraries() && FcInit() == FcTrue;
  if (!initialised)
    return match;
  FcPattern* pattern = FcPatternCreate();
  if (pattern == nullptr)
    return match;
  FcPatternAddString(pattern, FC_FAMILY, reinterpret_cast<const FcChar8*>(family.c_str()));
  // Fontconfig has its own weight scale, so the OpenType weight is converted: 400 becomes
  // FC_WEIGHT_REGULAR and 700 FC_WEIGHT_BOLD.
  FcPatternAddInteger(pattern, FC_WEIGHT, FcWeightFromOpenType(std::clamp(weight, 1, 1000)));
  FcPatternAddInteger(pattern, FC_SLANT, italic ? FC_SLANT_ITALIC : FC_SLANT_ROMAN);
  FcPatternAddBool(pattern, FC_SCALABLE, FcTrue);
  // Both substitutions have to run before the match: they apply the configured aliases and fill in
  // the properties the pattern leaves open.
  FcConfigSubstitute(nullptr, pattern, FcMatchPattern);
  FcDefaultSubstitute(pattern);
  FcResult result = FcResultNoMatch;
  FcPattern* font = FcFontMatch(nullptr, pattern, &result);
  FcPatternDestroy(pattern);
  if (font == nullptr)
    return match;
  FcChar8* file = nullptr;
  if (FcPatternGetString(font, FC_FILE, 0, &file) == FcResultMatch && file != nullptr) {
    match.found = true;
    // Copied into the string here because the characters belong to font, which is destroyed below.
    match.choice.file = reinterpret_cast<const char*>(file);
    int index = 0;
    if (FcPatternGetInteger(font, FC_INDEX, 0, &index) == FcResultMatch)
      match.choice.index = index;
    const std::string wanted = Lower(family.c_str());
    FcChar8* name = nullptr;
    // A font can list several family names, for example one per language; any one of them counts
    // as a match.
    for (int i = 0; FcPatternGetString(font, FC_FAMILY, i, &name) == FcResultMatch; ++i)
      if (Lower(reinterpret_cast<const char*>(name)) == wanted)
        match.familyMatches = true;
    int matchedWeight = FC_WEIGHT_REGULAR;
    FcPatternGetInteger(font, FC_WEIGHT, 0, &matchedWeight);
    int matchedSlant = FC_SLANT_ROMAN;
    FcPatternGetInteger(font, FC_SLANT, 0, &matchedSlant);
    // Asks for artificial bold only when the font found is too light. A request for 700 answered
    // by a regular face sets it; a request for 500 does not.
    match.choice.emboldenFace = weight >= FW_SEMIBOLD && matchedWeight < FC_WEIGHT_DEMIBOLD;
    // An oblique face already leans and is not slanted again.
    match.choice.slantFace = italic && matchedSlant == FC_SLANT_ROMAN;
  }
  FcPatternDestroy(font);
  return match;
}

FT_Face Face(const FontFace& f) { return static_cast<FT_Face>(f.face); }

// The fallback faces are chosen per block of 2^kBlockBits code points.
constexpr int kBlockBits = 7;

// Every face fontconfig knows, in its order of preference for family, weight and slant, asked
// once per process for each; null when fontconfig cannot be reached.
FcFontSet* SortedFaces(const std::string& family, int weight, bool italic)
{
  typedef std::tuple<std::string, int, bool> Key;
  static std::map<Key, FcFontSet*> cache;  // kept until exit
  const Key key(Lower(family.c_str()), weight, italic);
  auto cached = cache.find(key);
  if (cached != cache.end())
    return cached->second;
  static bool initialised = LoadFontLibraries() && FcInit() == FcTrue;
  // Stays null when fontconfig is unavailable or the sort fails, and that null is cached below as
  // well, so the attempt is not repeated for the same key.
  FcFontSet* sorted = nullptr;
  if (FcPattern* pattern = initialised ? FcPatternCreate() : nullptr) {
    FcPatternAddString(pattern, FC_FAMILY, reinterpret_cast<const FcChar8*>(family.c_str()));
    FcPatternAddInteger(pattern, FC_WEIGHT, FcWeightFromOpenType(std::clamp(weight, 1, 1000)));
    FcPatternAddInteger(pattern, FC_SLANT, italic ? FC_SLANT_ITALIC : FC_SLANT_ROMAN);
    FcPatternAddBool(pattern, FC_SCALABLE, FcTrue);
    FcConfigSubstitute(nullptr, pattern, FcMatchPattern);
    FcDefaultSubstitute(pattern);
    FcResult result = FcResultNoMatch;
    // FcFalse turns trimming off, so faces that add no new characters over earlier ones stay in
    // the list.
    sorted = FcFontSort(nullptr, pattern, FcFalse, nullptr, &result);
    FcPatternDestroy(pattern);
  }
  cache.emplace(key, sorted);
  return sorted;
}

// The first of the sorted faces whose character set holds codePoint; false when none does.
bool FallbackChoice(const std::string& family, int weight, bool italic, std::uint32_t codePoint, FaceChoice& choice)
{
  FcFontSet* sorted = SortedFaces(family, weight, italic);
  // The set belongs to the cache in SortedFaces and must not be destroyed here; only the file name
  // is copied out of it.
  for (int i = 0; sorted != nullptr && i < sorted->nfont; ++i) {
    FcPattern* font = sorted->fonts[i];
    FcCharSet* set = nullptr;
    FcChar8* file = nullptr;
    if (FcPatternGetCharSet(font, FC_CHARSET, 0, &set) != FcResultMatch || !FcCharSetHasChar(set, codePoint) ||
        FcPatternGetString(font, FC_FILE, 0, &file) != FcResultMatch || file == nullptr)
      continue;
    choice.file = reinterpret_cast<const char*>(file);
    int index = 0;
    choice.index = FcPatternGetInteger(font, FC_INDEX, 0, &index) == FcResultMatch ? index : 0;
    int matchedWeight = FC_WEIGHT_REGULAR;
    FcPatternGetInteger(font, FC_WEIGHT, 0, &matchedWeight);
    int matchedSlant = FC_SLANT_ROMAN;
    FcPatternGetInteger(font, FC_SLANT, 0, &matchedSlant);
    choice.emboldenFace = weight >= FW_SEMIBOLD && matchedWeight < FC_WEIGHT_DEMIBOLD;
    choice.slantFace = italic && matchedSlant == FC_SLANT_ROMAN;
    return true;
  }
  return false;
}

// Halves go up for negative values too: 2.5 gives 3 and -2.5 gives -2.
int RoundPixels(double value) { return static_cast<int>(std::floor(value + 0.5)); }

}  // namespace

// The functions here change their static caches and the faces' glyph slots without locking, so
// calls from several threads have to be serialised outside them.
std::mutex& TextLock()
{
  static std::mutex* lock = new std::mutex;  // used by exit-time destructors too
  return *lock;
}

// "Arial" in any case gives "Liberation Sans". A name not in the table comes back unchanged, and
// null comes back as an empty string.
std::string SubstituteFamily(const char* faceName)
{
  const std::string key = Lower(faceName);
  for (const Substitution& s : kSubstitutions)
    if (key == s.windowsName)
      return s.family;
  return faceName != nullptr ? faceName : "";
}

FaceChoice ChooseFace(const char* faceName, int weight, bool italic)
{
  typedef std::tuple<std::string, int, bool> Key;
  static std::map<Key, FaceChoice> cache;
  // Weight 0 means "don't care"; mapping it to FW_NORMAL lets it share a cache entry with 400.
  if (weight <= 0)
    weight = FW_NORMAL;
  // Private fonts come and go: asked before the cache of the system's faces.
  FaceChoice own;
  // Returned without entering the cache, since the entry would outlive a private font that is
  // removed later.
  if (FindPrivateFace(Lower(faceName), weight >= FW_SEMIBOLD, italic, own.file, own.index))
    return own;
  const Key key(Lower(faceName), weight, italic);
  auto cached = cache.find(key);
  if (cached != cache.end())
    return cached->second;

  const std::string family = SubstituteFamily(faceName);
  Match match;
  if (!family.empty())
    match = AskFontconfig(family, weight, italic);
  // A font of another family is replaced by DejaVu Sans. Only when that search finds nothing does
  // the first answer stay, which may be a different family or an empty choice.
  if (!match.familyMatches) {
    Match fallback = AskFontconfig("DejaVu Sans", weight, italic);
    if (fallback.found)
      match = fallback;
  }
  // Empty choices are cached as well; FaceOf turns them into a font without glyphs.
  cache[key] = match.choice;
  return match.choice;
}

FontFace::~FontFace()
{
  if (face != nullptr)
    FT_Done_Face(Face(*this));
}

bool FontFace::HasGlyph(std::uint32_t codePoint) const
{
  FT_Face f = Face(*this);
  // Glyph index 0 is FreeType's "missing glyph", so it counts as not having the character.
  return f != nullptr && FT_Get_Char_Index(f, codePoint) != 0;
}

// Returns a position in fallbacks, or -1 when the file cannot be opened or is not scalable.
// fallbacks and fallbackFiles run in parallel: an entry added to one needs its partner in the
// other.
int FontFace::FallbackIndex(const FaceChoice& choice)
{
  // A face opened for another block serves this one too.
  for (std::size_t i = 0; i < fallbackFiles.size(); ++i)
    if (fallbackFiles[i].first == choice.file && fallbackFiles[i].second == choice.index)
      return static_cast<int>(i);
  FT_Face opened = nullptr;
  if (Library() == nullptr || choice.file.empty() ||
      FT_New_Face(Library(), choice.file.c_str(), choice.index, &opened) != 0)
    return -1;
  if (!FT_IS_SCALABLE(opened)) {
    FT_Done_Face(opened);
    return -1;
  }
  // Uses the main face's size, so substituted letters match the text around them.
  FT_Set_Char_Size(opened, charWidth, charHeight, 72, 72);
  auto made = std::make_unique<FontFace>();
  // From here the new object owns the face and its destructor closes it.
  made->face = opened;
  // Stops FaceFor from looking further: a fallback face returns itself, so there are no fallbacks
  // of fallbacks.
  made->isFallback = true;
  made->embolden = choice.emboldenFace;
  made->slant = choice.slantFace;
  made->mono = mono;
  made->rotated = rotated;
  made->cosAngle = cosAngle;
  made->sinAngle = sinAngle;
  // The main font's ascent and descent are kept, so a substituted letter does not change the line
  // height.
  made->ascent = ascent;
  made->descent = descent;
  fallbacks.push_back(std::move(made));
  fallbackFiles.emplace_back(choice.file, choice.index);
  return static_cast<int>(fallbacks.size()) - 1;
}

FontFace& FontFace::FaceFor(std::uint32_t codePoint)
{
  // Control characters are not worth a search through the system's fonts and stay with this face,
  // as do characters it has itself.
  if (face == nullptr || isFallback || codePoint < 0x20 || HasGlyph(codePoint))
    return *this;
  auto useful = [&](int index) { return index >= 0 && fallbacks[index]->HasGlyph(codePoint); };
  // Blocks hold 128 code points: 0x0416 >> 7 is 8, the block from 0x0400 to 0x047F.
  const std::uint32_t block = codePoint >> kBlockBits;
  auto ofBlock = fallbackOfBlock.find(block);
  if (ofBlock != fallbackOfBlock.end() && useful(ofBlock->second))
    return *fallbacks[ofBlock->second];
  auto ofCodePoint = fallbackOfCodePoint.find(codePoint);
  // A stored -1 is a remembered miss: the character is drawn with this face's missing glyph,
  // without another search.
  if (ofCodePoint != fallbackOfCodePoint.end())
    return useful(ofCodePoint->second) ? *fallbacks[ofCodePoint->second] : *this;
  // Not known yet: a face already open that has the letter (one face for the letters of a
  // script), else the first of fontconfig's faces that has it; kept for the block the first
  // time, then for the code point.
  int index = -1;
  for (std::size_t i = 0; i < fallbacks.size() && index < 0; ++i)
    if (fallbacks[i]->HasGlyph(codePoint))
      index = static_cast<int>(i);
  FaceChoice choice;
  if (index < 0 && FallbackChoice(family, weight, italic, codePoint, choice))
    index = FallbackIndex(choice);
  // The block entry is written once and not changed afterwards, even if it is -1. Later characters
  // of the block that it cannot serve get entries of their own, so one missing letter does not
  // rule out the rest.
  const bool firstOfBlock = ofBlock == fallbackOfBlock.end();
  if (firstOfBlock)
    fallbackOfBlock.emplace(block, index);
  else
    fallbackOfCodePoint.emplace(codePoint, index);
  return useful(index) ? *fallbacks[index] : *this;
}

int FontFace::Advance(std::uint32_t codePoint)
{
  auto known = advances.find(codePoint);
  if (known != advances.end())
    return known->second;
  FontFace& drawing = FaceFor(codePoint);
  // The fallback's own Advance goes at most one level deep, because its FaceFor returns itself.
  const int advance = &drawing == this ? OwnAdvance(codePoint) : drawing.Advance(codePoint);
  advances[codePoint] = advance;
  return advance;
}

int FontFace::OwnAdvance(std::uint32_t codePoint)
{
  int advance = 0;
  if (FT_Face f = Face(*this)) {
    // RenderUncached leaves its matrix and offset set on the face, and FreeType applies them to
    // advances as well, so they are cleared before measuring.
    FT_Set_Transform(f, nullptr, nullptr);
    const FT_UInt index = FT_Get_Char_Index(f, codePoint);
    if (FT_Load_Glyph(f, index, mono ? FT_LOAD_TARGET_MONO : FT_LOAD_DEFAULT) == 0)
      advance = static_cast<int>((f->glyph->advance.x + 32) >> 6) + (embolden ? 1 : 0);
  }
  return advance;
}

bool FontFace::Render(std::uint32_t codePoint, double x, double y, GlyphImage& image)
{
  FT_Face f = Face(*this);
  if (f == nullptr)
    return false;
  // Unrotated glyphs at whole-pixel origins look the same everywhere: kept once rendered.
  const bool cacheable = !rotated && !slant && x == std::floor(x) && y == std::floor(y);
  if (cacheable) {
    auto cached = glyphs.find(codePoint);
    if (cached == glyphs.end()) {
      GlyphImage made;
      // A failed or blank glyph, such as a space, is stored with width 0, so it is not rendered
      // again on each use.
      if (!FaceFor(codePoint).RenderUncached(codePoint, 0.0, 0.0, made))
        made.width = 0;
      cached = glyphs.emplace(codePoint, std::move(made)).first;
    }
    if (cached->second.width == 0)
      return false;
    // The cached image is placed relative to origin (0, 0). The copy is shifted, never the cached
    // one: a left of 1 drawn at x = 40 becomes 41.
    image = cached->second;
    image.left += static_cast<int>(x);
    image.top += static_cast<int>(y);
    return true;
  }
  return FaceFor(codePoint).RenderUncached(codePoint, x, y, image);
}

bool FontFace::RenderUncached(std::uint32_t codePoint, double x, double y, GlyphImage& image)
{
  FT_Face f = Face(*this);
  // FreeType's y axis points up: a counter-clockwise turn on screen is one there as well.
  const double shear = slant ? 0.2 : 0.0;
  FT_Matrix matrix;
  // Rotation times shear in 16.16 fixed point, so the glyph is slanted first and then turned.
  // Without rotation a slanted face gives xx = 65536, xy = 13107, yx = 0 and yy = 65536.
  matrix.xx = static_cast<FT_Fixed>(std::lround(cosAngle * 65536.0));
  matrix.xy = static_cast<FT_Fixed>(std::lround((cosAngle * shear - sinAngle) * 65536.0));
  matrix.yx = static_cast<FT_Fixed>(std::lround(sinAngle * 65536.0));
  matrix.yy = static_cast<FT_Fixed>(std::lround((sinAngle * shear + cosAngle) * 65536.0));
  // Whole pixels go into the image position and only the fraction into the outline, in 1/64 pixel.
  // x = 10.25 gives baseX 10 and delta.x 16; y = 20.25 gives delta.y -16, as FreeType counts
  // upwards.
  const double baseX = std::floor(x), baseY = std::floor(y);
  FT_Vector delta;
  delta.x = static_cast<FT_Pos>(std::lround((x - baseX) * 64.0));
  delta.y = static_cast<FT_Pos>(std::lround(-(y - baseY) * 64.0));
  const bool identity = !rotated && !slant;
  FT_Set_Transform(f, identity ? nullptr : &matrix, &delta);
  const FT_UInt index = FT_Get_Char_Index(f, codePoint);
  FT_Int32 flags = mono ? FT_LOAD_TARGET_MONO : FT_LOAD_DEFAULT;
  // Hinting fits upright stems to the pixel grid, which would distort turned or slanted outlines.
  if (!identity)
    flags |= FT_LOAD_NO_HINTING;
  if (FT_Load_Glyph(f, index, flags) != 0)
    return false;
  FT_GlyphSlot slot = f->glyph;
  // Has to happen between loading and rendering, while the slot still holds an outline. It widens
  // only horizontally, by 1/32 of the em but at least half a pixel: at 64 pixels per em the
  // strength is 128, or 2 pixels.
  if (embolden && slot->format == FT_GLYPH_FORMAT_OUTLINE)
    FT_Outline_EmboldenXY(&slot->outline, std::max<FT_Pos>(32, f->size->metrics.x_ppem * 2), 0);
  if (FT_Render_Glyph(slot, mono ? FT_RENDER_MODE_MONO : FT_RENDER_MODE_NORMAL) != 0)
    return false;
  const FT_Bitmap& bitmap = slot->bitmap;
  if (bitmap.width == 0 || bitmap.rows == 0)
    return false;
  image.left = static_cast<int>(baseX) + slot->bitmap_left;
  // bitmap_top is the distance from the baseline up to the top row, so it is subtracted in
  // downward screen coordinates.
  image.top = static_cast<int>(baseY) - slot->bitmap_top;
  image.width = static_cast<int>(bitmap.width);
  image.height = static_cast<int>(bitmap.rows);
  image.coverage.assign(static_cast<std::size_t>(image.width) * image.height, 0);
  for (int row = 0; row < image.height; ++row) {
    // Source rows are pitch bytes apart, which can be more than the width; the rows in coverage
    // follow each other without padding.
    const unsigned char* source = bitmap.buffer + static_cast<std::ptrdiff_t>(row) * bitmap.pitch;
    std::uint8_t* target = image.coverage.data() + static_cast<std::size_t>(row) * image.width;
    if (bitmap.pixel_mode == FT_PIXEL_MODE_MONO) {
      // One bit per pixel, highest bit first: column 10 is in byte 1 under mask 0x80 >> 2 = 0x20.
      for (int column = 0; column < image.width; ++column)
        target[column] = (source[column >> 3] & (0x80 >> (column & 7))) ? 255 : 0;
    } else if (bitmap.pixel_mode == FT_PIXEL_MODE_GRAY) {
      // Stretches fewer grey levels to 0 to 255: with 17 levels, a value of 8 becomes 8 * 255 / 16
      // = 127. The usual 256 levels are copied as they are.
      const int levels = bitmap.num_grays > 1 ? bitmap.num_grays - 1 : 255;
      for (int column = 0; column < image.width; ++column)
        target[column] = static_cast<std::uint8_t>(levels == 255 ? source[column] : source[column] * 255 / levels);
    } else {
      return false;
    }
  }
  return true;
}

// Builds the face on first use and stores it in the font, which owns it. Each path stores an
// object, so a font that cannot be opened is not tried again.
FontFace& FaceOf(Font& font)
{
  if (font.face)
    return *font.face;
  auto made = std::make_unique<FontFace>();
  const LOGFONTA& log = font.log;
  // One byte longer than lfFaceName, so a name that fills the whole field still ends in a zero.
  char name[LF_FACESIZE + 1];
  std::memcpy(name, log.lfFaceName, LF_FACESIZE);
  name[LF_FACESIZE] = 0;
  const FaceChoice choice = ChooseFace(name, log.lfWeight, log.lfItalic != 0);
  made->embolden = choice.emboldenFace;
  made->slant = choice.slantFace;
  made->mono =
      log.lfQuality == NONANTIALIASED_QUALITY || log.lfQuality == DRAFT_QUALITY || log.lfQuality == PROOF_QUALITY;
  // lfEscapement counts tenths of a degree: 900 is a quarter turn.
  const double radians = log.lfEscapement / 10.0 * 3.14159265358979323846 / 180.0;
  made->rotated = log.lfEscapement % 3600 != 0;
  made->cosAngle = made->rotated ? std::cos(radians) : 1.0;
  made->sinAngle = made->rotated ? std::sin(radians) : 0.0;

  // A positive height asks for the whole cell, a negative one for the em size, and 0 takes the
  // default of 16.
  const long requested = log.lfHeight == 0 ? 16 : log.lfHeight;
  FT_Face face = nullptr;
  if (Library() != nullptr && !choice.file.empty() &&
      FT_New_Face(Library(), choice.file.c_str(), choice.index, &face) != 0)
    face = nullptr;
  if (face == nullptr || !FT_IS_SCALABLE(face)) {
    if (face != nullptr)
      FT_Done_Face(face);
    // No face: an empty font that still keeps the requested cell.
    const int cell = static_cast<int>(std::min<long>(std::labs(requested), 4096));
    // Splits the cell 4 to 1, so a height of 20 gives ascent 16 and descent 4. The descent is the
    // remainder, so both always add up to the cell.
    made->ascent = cell * 4 / 5;
    made->descent = cell - made->ascent;
    font.face = std::move(made);
    return *font.face;
  }
  made->face = face;
  const double unitsPerEm = face->units_per_EM > 0 ? face->units_per_EM : 2048;
  double ascender = face->ascender, descender = -face->descender;
  const TT_OS2* os2 = static_cast<const TT_OS2*>(FT_Get_Sfnt_Table(face, FT_SFNT_OS2));
  // The OS/2 Windows metrics define the cell when present; otherwise the face's general ones are
  // used, whose descender is negative below the baseline.
  if (os2 != nullptr && os2->usWinAscent + os2->usWinDescent > 0) {
    ascender = os2->usWinAscent;
    descender = os2->usWinDescent;
  }
  if (ascender + descender <= 0) {
    ascender = unitsPerEm * 0.8;
    descender = unitsPerEm * 0.2;
  }
  // Sizes beyond 4096 pixels are cut: no caller draws text that large.
  const double cellUnits = ascender + descender;
  const double limit = 4096;
  // Height -16 gives 16 pixels per em directly. Height 20 with 2048 units per em and a cell of
  // 1854 + 434 = 2288 units gives 20 * 2048 / 2288, about 17.9.
  double ppem = requested < 0 ? std::min<double>(-static_cast<double>(requested), limit)
                              : std::min<double>(requested, limit) * unitsPerEm / cellUnits;
  ppem = std::max(ppem, 1.0);
  double xppem = ppem;
  // lfWidth asks for an average character width, so the horizontal scale is chosen to bring
  // xAvgCharWidth to it. Without it both scales are equal.
  if (log.lfWidth > 0 && os2 != nullptr && os2->xAvgCharWidth > 0)
    xppem = std::min<double>(log.lfWidth, limit) * unitsPerEm / os2->xAvgCharWidth;
  // Kept in 1/64 pixel because FallbackIndex later opens other faces at the same size.
  made->charWidth = std::lround(xppem * 64);
  made->charHeight = std::lround(ppem * 64);
  // Family, weight and italic are kept for FaceFor, which needs them to search for fallback faces.
  made->family = SubstituteFamily(name);
  if (made->family.empty())
    made->family = "DejaVu Sans";
  made->weight = log.lfWeight <= 0 ? FW_NORMAL : log.lfWeight;
  made->italic = log.lfItalic != 0;
  FT_Set_Char_Size(face, static_cast<FT_F26Dot6>(made->charWidth), static_cast<FT_F26Dot6>(made->charHeight), 72, 72);
  const double scale = ppem / unitsPerEm;
  if (requested > 0) {
    made->ascent = RoundPixels(ascender * scale);
    // The remainder, not a rounded value of its own, so that ascent plus descent is exactly the
    // requested cell height.
    made->descent = static_cast<int>(std::min<long>(requested, 4096)) - made->ascent;
  } else {
    made->ascent = RoundPixels(ascender * scale);
    made->descent = RoundPixels(descender * scale);
  }
  made->internalLeading = std::max(0, made->Height() - RoundPixels(ppem));
  made->aveCharWidth = os2 != nullptr ? RoundPixels(os2->xAvgCharWidth * xppem / unitsPerEm) : RoundPixels(ppem / 2);
  made->maxCharWidth = RoundPixels((face->bbox.xMax - face->bbox.xMin) * xppem / unitsPerEm);
  made->underlineThickness = std::max(1, RoundPixels(face->underline_thickness * scale));
  // underline_position is negative below the baseline; negating it gives a distance downwards, at
  // least one pixel so the line does not touch the baseline.
  made->underlineOffset = std::max(1, RoundPixels(-face->underline_position * scale));
  if (os2 != nullptr && os2->yStrikeoutSize > 0) {
    made->strikeThickness = std::max(1, RoundPixels(os2->yStrikeoutSize * scale));
    made->strikeOffset = RoundPixels(os2->yStrikeoutPosition * scale);
  } else {
    made->strikeThickness = made->underlineThickness;
    made->strikeOffset = made->ascent / 3;
  }
  font.face = std::move(made);
  return *font.face;
}

// Decodes one UTF-8 character and moves position past it. position must be below count on entry,
// as the first byte is read unchecked. It always advances by at least one byte, so a loop over
// malformed text still ends.
std::uint32_t NextCodePoint(const char* text, int count, int& position)
{
  const unsigned char lead = static_cast<unsigned char>(text[position]);
  ++position;
  if (lead < 0x80)
    return lead;
  int extra = 0;
  std::uint32_t value = 0;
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
    return 0xFFFD;
  }
  for (int i = 0; i < extra; ++i) {
    // The byte that breaks the sequence is not consumed but starts the next character: C3 41 gives
    // 0xFFFD and then 'A'.
    if (position >= count || (static_cast<unsigned char>(text[position]) & 0xC0) != 0x80)
      return 0xFFFD;
    // Each following byte adds six bits: E2 82 AC goes from 2 to 130 to 0x20AC.
    value = value << 6 | (static_cast<unsigned char>(text[position]) & 0x3F);
    ++position;
  }
  static const std::uint32_t kSmallest[] = {0, 0x80, 0x800, 0x10000};
  // Refuses values written with more bytes than needed, such as C0 80 for 0, as well as surrogates
  // and values beyond Unicode's range. The whole sequence has been consumed by then.
  if (value < kSmallest[extra] || value > 0x10FFFF || (value >= 0xD800 && value <= 0xDFFF))
    return 0xFFFD;
  return value;
}

}  // namespace gdi
}  // namespace platform

// Fontconfig keeps a few blocks of its parsed configuration unreachable until exit, and OSMesa a
// few of its first context's; leak checking in sanitizer builds ignores them.
extern "C" const char* __lsan_default_suppressions() { return "leak:libfontconfig.so\nleak:libOSMesa.so\n"; }
