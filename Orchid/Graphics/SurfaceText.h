// Text of the draw surfaces over GDI, and text onto 32-bit per-pixel-alpha targets. GDI text
// output leaves alpha 0 in the pixels it touches, so the draw surfaces give such targets their own
// rule: a touched pixel takes the colour GDI would leave there, and an alpha from the old alpha
// and the text's coverage, never below its largest colour channel (MergeTextPixel).
//
// Two ways draw by that rule. The scratch way draws the text with GDI twice, into a colour copy
// of the area and into a white-on-black coverage mask, and merges both back; it takes every font
// and layout. The direct way lays the text out itself and blends glyph coverage images, rendered
// once per font and character through GDI, straight into the target's pixels; it takes unrotated
// fonts without underline or strike-out, on one line, in valid UTF-8, and gives way to the
// scratch way otherwise. Both leave the same pixels.
#pragma once

#include "Orchid/CoreUtilities/2DRectangle.h"
#include "Orchid/Graphics/TextOptions.h"
#include "win32/GdiText.h"

namespace Orchid {
namespace Graphics {

class IBitmap;

// The rotation of the font selected in dc, in degrees (0 when none can be read).
float SelectedFontAngle(HDC dc);
// The unrotated extent of text in the font selected in dc.
Core::C2DSize RawTextExtent(HDC dc, char const* text);
// Text into a rectangle (logical) on an ordinary target: DrawTextA, or for rotated fonts
// TextOutA from the corner that keeps the turned text inside the rectangle.
void DrawTextIntoRect(HDC dc, char const* text, Core::C2DRectangle const& rect, CTextOptions const& options,
                      float angle);

// The text of TextOutA from point (logical), cut to its extent, onto target, the 32-bit DIB
// selected in dc, whose viewport origin is origin.
void DrawTextAtThroughScratch(HDC dc, IBitmap& target, Core::C2DPoint const& origin, char const* text,
                              Core::C2DPoint const& point);
// The text of DrawTextA in rect (logical) with options, turned by the selected font's angle.
void DrawTextInRectThroughScratch(HDC dc, IBitmap& target, Core::C2DPoint const& origin, char const* text,
                                  Core::C2DRectangle const& rect, CTextOptions const& options);

// As the scratch ways; false, with nothing drawn, when the text or the font needs them.
bool DrawTextAtDirect(HDC dc, IBitmap& target, Core::C2DPoint const& origin, char const* text,
                      Core::C2DPoint const& point);
bool DrawTextInRectDirect(HDC dc, IBitmap& target, Core::C2DPoint const& origin, char const* text,
                          Core::C2DRectangle const& rect, CTextOptions const& options);

// The extent of text on one line in font, unrotated (GetTextExtentPoint32A's answer), from the
// glyphs kept for the direct way; false when that way does not take the font or the text.
bool MeasureTextLine(HFONT font, char const* text, Core::C2DSize& size);

// The glyph images kept for the calling thread: fonts (told apart by their LOGFONTA, so a
// handle reused for another font finds nothing stale) and characters held.
struct SGlyphCacheCounts
{
  int fonts;
  int glyphs;
};
SGlyphCacheCounts GetGlyphCacheCounts();
// Forgets the calling thread's glyph images.
void ClearGlyphCache();

}  // namespace Graphics
}  // namespace Orchid
