// The arithmetic of text drawing: extents and start corners of rotated text, the cut of a text
// area to its target, and the merge of text pixels into a 32-bit per-pixel-alpha target.
#pragma once

#include "Orchid/CoreUtilities/2DRectangle.h"

#include <algorithm>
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
inline std::uint32_t MergeTextPixel(std::uint32_t target, std::uint32_t o, int maskRed, int maskGreen, int maskBlue)
{
  if ((o >> 24) == 0xFF)
    return target;
  const int u = static_cast<int>(target >> 24);
  const int k = (maskRed + 2 * maskGreen + maskBlue) >> 2;
  int a = (u * 255 + k * (255 - u)) / 255;
  a = std::max({a, static_cast<int>((o >> 16) & 0xFF), static_cast<int>((o >> 8) & 0xFF), static_cast<int>(o & 0xFF)});
  return static_cast<std::uint32_t>(a) << 24 | (o & 0xFFFFFF);
}

}  // namespace Graphics
}  // namespace Orchid
