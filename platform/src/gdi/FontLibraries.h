// The FreeType and fontconfig interfaces of text drawing. The types, constants and macros are
// the system's; the functions are reached through a table of entry points that
// LoadFontLibraries fills when text first needs a face, so that a process which draws no text
// does not load them.
#pragma once

#include <fontconfig/fontconfig.h>
#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_OUTLINE_H
#include FT_TRUETYPE_TABLES_H

// The functions text drawing calls; a function missing here does not link.
#define PLATFORM_FONT_FUNCTIONS(X)                                                                                     \
  X(FT_Done_Face)                                                                                                      \
  X(FT_Done_FreeType)                                                                                                  \
  X(FT_Get_Char_Index)                                                                                                 \
  X(FT_Get_Sfnt_Table)                                                                                                 \
  X(FT_Init_FreeType)                                                                                                  \
  X(FT_Load_Glyph)                                                                                                     \
  X(FT_New_Face)                                                                                                       \
  X(FT_Outline_EmboldenXY)                                                                                             \
  X(FT_Render_Glyph)                                                                                                   \
  X(FT_Set_Char_Size)                                                                                                  \
  X(FT_Set_Transform)                                                                                                  \
  X(FcCharSetHasChar)                                                                                                  \
  X(FcConfigSubstitute)                                                                                                \
  X(FcDefaultSubstitute)                                                                                               \
  X(FcFontMatch)                                                                                                       \
  X(FcFontSort)                                                                                                        \
  X(FcInit)                                                                                                            \
  X(FcPatternAddBool)                                                                                                  \
  X(FcPatternAddInteger)                                                                                               \
  X(FcPatternAddString)                                                                                                \
  X(FcPatternCreate)                                                                                                   \
  X(FcPatternDestroy)                                                                                                  \
  X(FcPatternGetCharSet)                                                                                               \
  X(FcPatternGetInteger)                                                                                               \
  X(FcPatternGetString)                                                                                                \
  X(FcWeightFromOpenType)

namespace platform {
namespace gdi {

// Each entry has the type the system header declares; null until LoadFontLibraries succeeds.
struct FontFunctions
{
// Turns each listed name into a pointer member of that name: X(FcInit) gives decltype(&::FcInit)
// FcInit. The leading :: picks the library's global declaration rather than the member being
// declared, and decltype does not evaluate its operand, so no reference to the function is left
// for the linker. This must stand above the redirecting macros below, which would otherwise
// rewrite the names in it.
#define PLATFORM_FONT_ENTRY(name) decltype(&::name) name;
  // The same list drives the members here and the lookups in LoadFontLibraries, so a function
  // added to it gets both its member and its lookup.
  PLATFORM_FONT_FUNCTIONS(PLATFORM_FONT_ENTRY)
#undef PLATFORM_FONT_ENTRY
};
// Written once, under the loader's mutex, before LoadFontLibraries first returns true. A thread
// that has itself received true from that call can therefore read the entries without a lock; a
// call through an entry before that goes through a null pointer.
extern FontFunctions fontFunctions;

// Loads FreeType and fontconfig once and fills the table; false (with a line of debug output)
// when one of them or one of the functions is missing, leaving the table empty. Thread-safe.
bool LoadFontLibraries();

}  // namespace gdi
}  // namespace platform

#if !defined(PLATFORM_FONT_LOADER)
// From here on a plain FT_ or Fc call in an including file goes through the table: FT_Done_Face(f)
// becomes (::platform::gdi::fontFunctions.FT_Done_Face)(f). The member name inside the replacement
// is not expanded again, since a macro does not expand within itself, and the full qualification
// makes it work in whatever namespace the call stands. The loader defines PLATFORM_FONT_LOADER
// before including this header because its table.name would otherwise expand into an invalid
// member access.
#define FT_Done_Face (::platform::gdi::fontFunctions.FT_Done_Face)
#define FT_Done_FreeType (::platform::gdi::fontFunctions.FT_Done_FreeType)
#define FT_Get_Char_Index (::platform::gdi::fontFunctions.FT_Get_Char_Index)
#define FT_Get_Sfnt_Table (::platform::gdi::fontFunctions.FT_Get_Sfnt_Table)
#define FT_Init_FreeType (::platform::gdi::fontFunctions.FT_Init_FreeType)
#define FT_Load_Glyph (::platform::gdi::fontFunctions.FT_Load_Glyph)
#define FT_New_Face (::platform::gdi::fontFunctions.FT_New_Face)
#define FT_Outline_EmboldenXY (::platform::gdi::fontFunctions.FT_Outline_EmboldenXY)
#define FT_Render_Glyph (::platform::gdi::fontFunctions.FT_Render_Glyph)
#define FT_Set_Char_Size (::platform::gdi::fontFunctions.FT_Set_Char_Size)
#define FT_Set_Transform (::platform::gdi::fontFunctions.FT_Set_Transform)
// The fontconfig half. These names lack the FT_ prefix, which is how the loader knows to look them
// up in fontconfig instead of FreeType.
#define FcCharSetHasChar (::platform::gdi::fontFunctions.FcCharSetHasChar)
#define FcConfigSubstitute (::platform::gdi::fontFunctions.FcConfigSubstitute)
#define FcDefaultSubstitute (::platform::gdi::fontFunctions.FcDefaultSubstitute)
#define FcFontMatch (::platform::gdi::fontFunctions.FcFontMatch)
#define FcFontSort (::platform::gdi::fontFunctions.FcFontSort)
#define FcInit (::platform::gdi::fontFunctions.FcInit)
#define FcPatternAddBool (::platform::gdi::fontFunctions.FcPatternAddBool)
#define FcPatternAddInteger (::platform::gdi::fontFunctions.FcPatternAddInteger)
#define FcPatternAddString (::platform::gdi::fontFunctions.FcPatternAddString)
#define FcPatternCreate (::platform::gdi::fontFunctions.FcPatternCreate)
#define FcPatternDestroy (::platform::gdi::fontFunctions.FcPatternDestroy)
#define FcPatternGetCharSet (::platform::gdi::fontFunctions.FcPatternGetCharSet)
#define FcPatternGetInteger (::platform::gdi::fontFunctions.FcPatternGetInteger)
#define FcPatternGetString (::platform::gdi::fontFunctions.FcPatternGetString)
// A new function needs a line both here and in PLATFORM_FONT_FUNCTIONS. With the list line alone,
// calls still name the system function directly and bypass the table; with the macro alone, the
// first use fails to compile because FontFunctions has no such member.
#define FcWeightFromOpenType (::platform::gdi::fontFunctions.FcWeightFromOpenType)
#endif
