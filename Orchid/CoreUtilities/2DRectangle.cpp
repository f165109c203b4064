#include "Orchid/CoreUtilities/2DRectangle.h"

#include <algorithm>

namespace Orchid {
namespace Core {

namespace {

// Cuts the interval [start, start + length) by the covering interval [otherStart, otherEnd)
// when the latter covers its whole lower or upper end.
void CutBand(int& start, int& length, int otherStart, int otherEnd)
{
  int const end = start + length;
  if (start < otherStart) {
    if (otherEnd >= end && end > otherStart) {
      length = otherStart - start;
    }
  } else if (otherEnd > start) {
    length -= otherEnd - start;
    start = otherEnd;
  }
}

}  // namespace

C2DRectangle C2DRectangle::Intersect(C2DRectangle const& a, C2DRectangle const& b)
{
  int const l = std::max(a.left, b.left);
  int const t = std::max(a.top, b.top);
  int const w = std::max(0, std::min(a.GetRight(), b.GetRight()) - l);
  int const h = std::max(0, std::min(a.GetBottom(), b.GetBottom()) - t);
  return C2DRectangle(l, t, w, h);
}

void C2DRectangle::Subtract(C2DRectangle const& other)
{
  if (other.left <= left && GetRight() <= other.GetRight()) {
    CutBand(top, height, other.top, other.GetBottom());
  } else if (other.top <= top && GetBottom() <= other.GetBottom()) {
    CutBand(left, width, other.left, other.GetRight());
  }
}

void C2DRectangle::MakePositive()
{
  if (width < 0) {
    left += width;
    width = -width;
  }
  if (height < 0) {
    top += height;
    height = -height;
  }
}

}  // namespace Core
}  // namespace Orchid
