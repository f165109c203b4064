// Integer 2-D points, vectors and sizes shared by the GUI and the drawing layer.
#pragma once

namespace Orchid {
namespace Core {

// Integer position with in-place arithmetic: operator+= goes through Add, while unary minus
// returns a new point and leaves this one unchanged. Coordinates may be negative.
class C2DPoint
{
public:
  C2DPoint() : x(0), y(0) {}
  C2DPoint(int xValue, int yValue) : x(xValue), y(yValue) {}

  int GetX() const { return x; }
  int GetY() const { return y; }
  void SetX(int value) { x = value; }
  void SetY(int value) { y = value; }

  // Flips both signs in place, so (3, -2) becomes (-3, 2). The lowest int has no positive
  // counterpart and must not be passed through here.
  void Negate()
  {
    x = -x;
    y = -y;
  }
  void Add(C2DPoint const& other)
  {
    // Each coordinate is read only for its own sum, so adding a point to itself doubles it.
    x += other.x;
    y += other.y;
  }
  void SetZero() { x = y = 0; }

  C2DPoint operator-() const { return C2DPoint(-x, -y); }
  C2DPoint& operator+=(C2DPoint const& other)
  {
    Add(other);
    return *this;
  }
  bool operator==(C2DPoint const& other) const { return x == other.x && y == other.y; }
  bool operator!=(C2DPoint const& other) const { return !(*this == other); }

  int x;
  int y;
};

// A separate type with no conversion to or from C2DPoint, so the two cannot be mixed by accident.
class C2DVector
{
public:
  C2DVector() : x(0), y(0) {}
  C2DVector(int xValue, int yValue) : x(xValue), y(yValue) {}

  int GetX() const { return x; }
  int GetY() const { return y; }
  void SetX(int value) { x = value; }
  void SetY(int value) { y = value; }

  bool operator==(C2DVector const& other) const { return x == other.x && y == other.y; }
  bool operator!=(C2DVector const& other) const { return !(*this == other); }

  int x;
  int y;
};

// Neither the constructor nor the setters clamp, so a negative width or height is stored as given.
class C2DSize
{
public:
  C2DSize() : width(0), height(0) {}
  C2DSize(int widthValue, int heightValue) : width(widthValue), height(heightValue) {}

  int GetWidth() const { return width; }
  int GetHeight() const { return height; }
  void SetWidth(int value) { width = value; }
  void SetHeight(int value) { height = value; }

  bool operator==(C2DSize const& other) const { return width == other.width && height == other.height; }
  bool operator!=(C2DSize const& other) const { return !(*this == other); }

  int width;
  int height;
};

}  // namespace Core
}  // namespace Orchid
