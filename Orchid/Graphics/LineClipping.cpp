#include "Orchid/Graphics/LineClipping.h"

#include <cmath>
#include <cstdint>

namespace Orchid {
namespace Graphics {
namespace {

enum EOutcode
{
  kBelow = 1,
  kAbove = 2,
  kRight = 4,
  kLeft = 8
};

template <typename T>
int Outcode(T x, T y, T xmin, T xmax, T ymin, T ymax)
{
  int code = 0;
  if (y > ymax)
    code |= kBelow;
  else if (y < ymin)
    code |= kAbove;
  if (x > xmax)
    code |= kRight;
  else if (x < xmin)
    code |= kLeft;
  return code;
}

// Where the line through the two points crosses the fixed coordinate: the other coordinate,
// product first, then the division.
inline int Cross(int fixed, int a0, int b0, int a1, int b1)
{
  // Each factor spans up to 2^32: the product needs more than 64 bits.
  const __int128 product = static_cast<__int128>(std::int64_t(fixed) - a0) * (std::int64_t(b1) - b0);
  return static_cast<int>(b0 + static_cast<std::int64_t>(product / (std::int64_t(a1) - a0)));
}

inline float Cross(float fixed, float a0, float b0, float a1, float b1)
{
  return b0 + (fixed - a0) * (b1 - b0) / (a1 - a0);
}

template <typename T>
bool Clip(T& x0, T& y0, T& x1, T& y1, T xmin, T xmax, T ymin, T ymax)
{
  int code0 = Outcode(x0, y0, xmin, xmax, ymin, ymax);
  int code1 = Outcode(x1, y1, xmin, xmax, ymin, ymax);
  // Each step puts one end point on a box edge; rounding cannot need more than a few.
  for (int step = 0; step < 16; ++step) {
    if ((code0 | code1) == 0)
      return true;
    if ((code0 & code1) != 0)
      return false;
    const int code = code0 != 0 ? code0 : code1;
    T x, y;
    if (code & kBelow) {
      y = ymax;
      x = Cross(y, y0, x0, y1, x1);
    } else if (code & kAbove) {
      y = ymin;
      x = Cross(y, y0, x0, y1, x1);
    } else if (code & kRight) {
      x = xmax;
      y = Cross(x, x0, y0, x1, y1);
    } else {
      x = xmin;
      y = Cross(x, x0, y0, x1, y1);
    }
    if (code == code0) {
      x0 = x;
      y0 = y;
      code0 = Outcode(x0, y0, xmin, xmax, ymin, ymax);
    } else {
      x1 = x;
      y1 = y;
      code1 = Outcode(x1, y1, xmin, xmax, ymin, ymax);
    }
  }
  return false;
}

}  // namespace

bool ClipLineToRect(int& x0, int& y0, int& x1, int& y1, int xmin, int xmax, int ymin, int ymax)
{
  return Clip(x0, y0, x1, y1, xmin, xmax, ymin, ymax);
}

bool ClipLineToRectF(float& x0, float& y0, float& x1, float& y1, float xmin, float xmax, float ymin, float ymax)
{
  if (!std::isfinite(x0) || !std::isfinite(y0) || !std::isfinite(x1) || !std::isfinite(y1))
    return false;
  return Clip(x0, y0, x1, y1, xmin, xmax, ymin, ymax);
}

}  // namespace Graphics
}  // namespace Orchid
