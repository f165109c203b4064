// The arithmetic of text drawing: extents and start corners of rotated text, the cut of a text
// area to its target, and the merge of text pixels into a 32-bit per-pixel-alpha target.
#pragma once

#include "Orchid/CoreUtilities/2DRectangle.h"

#include <cstdint>

namespace Orchid {
namespace Graphics {

// The bounding size of text of unrotated extent raw turned by angle degrees.
Core::C2DSize RotatedTextExtent(Core::C2DSize const& raw, float angle);
// Where TextOutA must start text of unrotated extent raw, turned by angle degrees, so that it
// lies inside rect.
Core::C2DPoint RotatedTextStart(Core::C2DRectangle const& rect, Core::C2DSize const& raw, float angle);
// area ∩ (0, 0, size); width and height 0 or below when nothing is left.
Core::C2DRectangle CutToTarget(Core::C2DRectangle const& area, Core::C2DSize const& size);
// A target pixel after text: unchanged when the colour-copy pixel o still has alpha 0xFF (text
// did not touch it); otherwise alpha from the old alpha and the mask's coverage, never below
// o's largest colour channel (premultiplied alpha stays valid), with o's colour.
std::uint32_t MergeTextPixel(std::uint32_t target, std::uint32_t o, int maskRed, int maskGreen, int maskBlue);

}  // namespace Graphics
}  // namespace Orchid
