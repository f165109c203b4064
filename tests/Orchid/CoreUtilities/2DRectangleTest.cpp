/*
 * Tests the integer rectangle and point types: containment, intersection, subtraction of whole
 * bands, and sign handling. Rectangles are given as left, top, width and height, with the right
 * and bottom edges outside.
 */
#include "Orchid/CoreUtilities/2DRectangle.h"

#include <gtest/gtest.h>

#include <ostream>

namespace Orchid {
namespace Core {

// GoogleTest finds this by argument-dependent lookup, so it must be in the namespace of
// C2DRectangle; failed comparisons then print the four numbers.
void PrintTo(C2DRectangle const& r, std::ostream* os)
{
  *os << "(" << r.left << ", " << r.top << ", " << r.width << ", " << r.height << ")";
}

}  // namespace Core
}  // namespace Orchid

using Orchid::Core::C2DPoint;
using Orchid::Core::C2DRectangle;
using Orchid::Core::C2DSize;

TEST(C2DRectangle, ConstructionAndContains)
{
  // The second corner is itself part of the rectangle, so the width is 3 - 1 + 1 = 3 and the
  // height 5 - 2 + 1 = 4.
  EXPECT_EQ(C2DRectangle::FromCorners(1, 2, 3, 5), C2DRectangle(1, 2, 3, 4));
  EXPECT_EQ(C2DRectangle(C2DPoint(1, 2), C2DSize(3, 4)), C2DRectangle(1, 2, 3, 4));

  C2DRectangle const r(0, 0, 10, 10);
  EXPECT_TRUE(r.Contains(C2DPoint(0, 0)));
  EXPECT_TRUE(r.Contains(C2DPoint(9, 9)));
  EXPECT_FALSE(r.Contains(C2DPoint(10, 5)));  // right edge is outside
  EXPECT_FALSE(r.Contains(C2DPoint(5, 10)));
  EXPECT_FALSE(r.Contains(C2DPoint(-1, 0)));
}

// The result starts at the larger left and top, and its sizes never go below zero. For "touching",
// left is 10 and the width 0, yet the height of 5 remains.
TEST(C2DRectangle, Intersect)
{
  struct Case
  {
    char const* what;
    C2DRectangle a, b, expected;
  } const cases[] = {
      {"apart", {0, 0, 10, 10}, {20, 20, 5, 5}, {20, 20, 0, 0}},
      {"overlapping", {0, 0, 10, 10}, {5, 5, 10, 10}, {5, 5, 5, 5}},
      {"contained", {0, 0, 10, 10}, {2, 3, 4, 5}, {2, 3, 4, 5}},
      {"touching", {0, 0, 10, 10}, {10, 0, 5, 5}, {10, 0, 0, 5}},
  };
  for (Case const& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(C2DRectangle::Intersect(c.a, c.b), c.expected);
    EXPECT_EQ(C2DRectangle::Intersect(c.b, c.a), c.expected);
  }
}

// A cut happens only where the other rectangle spans the full width or height and covers one edge,
// so that what is left is a single rectangle. The top band covers y 0..14, leaving y 15..19. A
// middle band would leave two pieces, so nothing changes.
TEST(C2DRectangle, SubtractCutsOnlyWholeBands)
{
  C2DRectangle const r(0, 10, 10, 10);  // x 0..9, y 10..19
  struct Case
  {
    char const* what;
    C2DRectangle other, expected;
  } const cases[] = {
      {"top band", {0, 0, 10, 15}, {0, 15, 10, 5}},          {"bottom band", {-5, 15, 20, 10}, {0, 10, 10, 5}},
      {"middle band", {0, 12, 10, 3}, {0, 10, 10, 10}},      {"wholly below", {0, 25, 10, 5}, {0, 10, 10, 10}},
      {"wholly above", {0, 0, 10, 5}, {0, 10, 10, 10}},      {"adjacent above", {0, 0, 10, 10}, {0, 10, 10, 10}},
      {"adjacent below", {0, 20, 10, 10}, {0, 10, 10, 10}},  {"left band", {-3, 0, 8, 30}, {5, 10, 5, 10}},
      {"right band", {6, 10, 10, 10}, {0, 10, 6, 10}},       {"middle column", {3, 0, 2, 30}, {0, 10, 10, 10}},
      {"wholly right", {12, 0, 2, 30}, {0, 10, 10, 10}},     {"spans neither", {2, 12, 3, 3}, {0, 10, 10, 10}},
      {"narrower top band", {2, 0, 3, 15}, {0, 10, 10, 10}},
  };
  for (Case const& c : cases) {
    SCOPED_TRACE(c.what);
    // Subtract works in place, so each case starts from a fresh copy.
    C2DRectangle cut = r;
    cut.Subtract(c.other);
    EXPECT_EQ(cut, c.expected);
  }

  C2DRectangle covered = r;
  covered.Subtract(C2DRectangle(0, 0, 10, 30));
  EXPECT_TRUE(covered.IsEmpty());
  C2DRectangle same = r;
  same.Subtract(r);
  EXPECT_TRUE(same.IsEmpty());
}

TEST(C2DRectangle, MakePositive)
{
  C2DRectangle r(10, 10, -4, -6);
  // Left moves by the negative width, 10 - 4 = 6, and top by the negative height, 10 - 6 = 4, so
  // the same area is described. A second call finds nothing to turn.
  r.MakePositive();
  EXPECT_EQ(r, C2DRectangle(6, 4, 4, 6));
  r.MakePositive();
  EXPECT_EQ(r, C2DRectangle(6, 4, 4, 6));
}

TEST(C2DPoint, Arithmetic)
{
  C2DPoint p(3, -4);
  p.Negate();
  EXPECT_EQ(p, C2DPoint(-3, 4));
  p += C2DPoint(1, 1);
  EXPECT_EQ(p, C2DPoint(-2, 5));
  EXPECT_EQ(-p, C2DPoint(2, -5));
  // One differing coordinate is enough: p is (-2, 5) here.
  EXPECT_NE(p, C2DPoint(-2, 4));
  p.SetZero();
  EXPECT_EQ(p, C2DPoint());
}
