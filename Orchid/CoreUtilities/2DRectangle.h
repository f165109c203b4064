// Integer rectangles (origin plus size) of the GUI; right and bottom edges are exclusive.
#pragma once

#include "Orchid/CoreUtilities/2DPoint.h"

namespace Orchid {
namespace Core {

class C2DRectangle
{
public:
  C2DRectangle() : left(0), top(0), width(0), height(0) {}
  C2DRectangle(int leftValue, int topValue, int widthValue, int heightValue)
      : left(leftValue), top(topValue), width(widthValue), height(heightValue)
  {
  }
  C2DRectangle(C2DPoint const& position, C2DSize const& size)
      : left(position.x), top(position.y), width(size.width), height(size.height)
  {
  }
  // Both corners are inside the rectangle.
  static C2DRectangle FromCorners(int x1, int y1, int x2, int y2)
  {
    return C2DRectangle(x1, y1, x2 - x1 + 1, y2 - y1 + 1);
  }

  int GetLeft() const { return left; }
  int GetTop() const { return top; }
  int GetWidth() const { return width; }
  int GetHeight() const { return height; }
  int GetRight() const { return left + width; }
  int GetBottom() const { return top + height; }
  C2DPoint GetPosition() const { return C2DPoint(left, top); }
  C2DSize GetSize() const { return C2DSize(width, height); }
  bool IsEmpty() const { return width <= 0 || height <= 0; }

  bool Contains(C2DPoint const& point) const
  {
    return left <= point.x && point.x < GetRight() && top <= point.y && point.y < GetBottom();
  }

  // The common part of a and b; a width or height of 0 when they do not overlap.
  static C2DRectangle Intersect(C2DRectangle const& a, C2DRectangle const& b);

  // Removes the band of this rectangle that other covers, when other spans it completely in
  // one direction and covers a whole top, bottom, left or right band; otherwise nothing changes.
  // A rectangle that other covers entirely is left with no area.
  void Subtract(C2DRectangle const& other);

  // Turns a negative width or height into a positive one over the same area.
  void MakePositive();

  bool operator==(C2DRectangle const& other) const
  {
    return left == other.left && top == other.top && width == other.width && height == other.height;
  }
  bool operator!=(C2DRectangle const& other) const { return !(*this == other); }

  int left;
  int top;
  int width;
  int height;
};

}  // namespace Core
}  // namespace Orchid
