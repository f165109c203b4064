/*
 * Finds the room turned text takes and the point it starts from, and cuts areas to a target. Both
 * rotation functions take degrees and the unrotated extent, and round by adding half and calling
 * Truncate.
 */
#include "Orchid/Graphics/TextGeometry.h"

#include <algorithm>
#include <cmath>

namespace Orchid {
namespace Graphics {

namespace {

// Truncation toward zero that saturates; NaN gives the minimum int.
int Truncate(float value)
{
  if (value != value || value <= -2147483648.0f)
    return INT32_MIN;
  // As a float this limit rounds up to 2147483648, so whatever passes both tests fits an int and
  // the cast is defined.
  if (value >= 2147483647.0f)
    return INT32_MAX;
  return static_cast<int>(value);
}

}  // namespace

Core::C2DSize RotatedTextExtent(Core::C2DSize const& raw, float angle)
{
  if (angle == 0.0f)
    return raw;
  const float r = angle * 0.0055555557f * 3.14159265f;
  const float s = std::fabs(std::sin(r)), c = std::fabs(std::cos(r));
  const float cx = static_cast<float>(raw.width), cy = static_cast<float>(raw.height);
  // A 100 by 20 text at 30 degrees takes 97 by 67: 10 + 86.6 + 0.5 and 50 + 17.3 + 0.5, truncated.
  return Core::C2DSize(Truncate(cy * s + cx * c + 0.5f), Truncate(cx * s + cy * c + 0.5f));
}

Core::C2DPoint RotatedTextStart(Core::C2DRectangle const& rect, Core::C2DSize const& raw, float angle)
{
  const float r = angle * static_cast<float>(0.017453292519943295);
  const float s = std::sin(r), c = std::cos(r);
  const float cx = static_cast<float>(raw.width), cy = static_cast<float>(raw.height);
  int x = rect.left, y = rect.top;
  if (s > 0.0f)
    y += Truncate(cx * s + 0.5f);
  if (s < 0.0f && c > 0.0f)
    x += Truncate(std::fabs(s) * cy + 0.5f);
  // Both sums are negative here, so half is subtracted to round them: 100 by 20 at -150 degrees
  // moves x by 97 and y by 17.
  if (s < 0.0f && c < 0.0f) {
    x -= Truncate(cx * c + cy * s - 0.5f);
    y -= Truncate(cy * c - 0.5f);
  }
  return Core::C2DPoint(x, y);
}

Core::C2DRectangle CutToTarget(Core::C2DRectangle const& area, Core::C2DSize const& size)
{
  // The edges are 64-bit so that left + width cannot overflow. An area wholly outside gets a zero
  // width or height, not a negative one.
  const long long left = std::max<long long>(area.left, 0), top = std::max<long long>(area.top, 0);
  const long long right = std::min<long long>(static_cast<long long>(area.left) + area.width, size.width);
  const long long bottom = std::min<long long>(static_cast<long long>(area.top) + area.height, size.height);
  return Core::C2DRectangle(static_cast<int>(left), static_cast<int>(top),
                            static_cast<int>(std::max<long long>(right - left, 0)),
                            static_cast<int>(std::max<long long>(bottom - top, 0)));
}

}  // namespace Graphics
}  // namespace Orchid
