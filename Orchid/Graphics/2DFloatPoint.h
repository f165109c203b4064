// Points of 32-bit floats taken by the anti-aliased drawing operations.
#pragma once

namespace Orchid {
namespace Graphics {

class C2DFloatPoint
{
public:
  C2DFloatPoint() : x(0.0f), y(0.0f) {}
  C2DFloatPoint(float xValue, float yValue) : x(xValue), y(yValue) {}

  bool operator==(C2DFloatPoint const& other) const { return x == other.x && y == other.y; }
  bool operator!=(C2DFloatPoint const& other) const { return !(*this == other); }

  float x;
  float y;
};

}  // namespace Graphics
}  // namespace Orchid
