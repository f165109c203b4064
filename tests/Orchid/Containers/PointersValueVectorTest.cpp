/*
 * Checks vectors that store pointers but expose their elements as references, in an owning form
 * that clones and deletes and a borrowing form that does neither. CShape keeps the number of live
 * instances in liveShapes, so each test resets that counter first. The last test joins both forms
 * in a mux and looks at the result through an adapter.
 */
#include "Orchid/Containers/PointersValueVector.h"
#include "Orchid/Containers/VectorAdapter.h"
#include "Orchid/Containers/VectorMux.h"

#include <gtest/gtest.h>

using namespace Orchid::Containers;

namespace {

int liveShapes = 0;

class IShape
{
public:
  virtual IShape* Clone() const = 0;
  virtual int GetId() const = 0;
  // Owned clones are deleted through IShape pointers, so the destructor has to be virtual.
  virtual ~IShape() = default;
};

class CShape : public IShape
{
public:
  explicit CShape(int shapeId) : id(shapeId) { ++liveShapes; }
  // Copies must be counted too, because Clone makes them and the destructor counts every object
  // down.
  CShape(CShape const& other) : IShape(), id(other.id) { ++liveShapes; }
  ~CShape() override { --liveShapes; }
  IShape* Clone() const override { return new CShape(*this); }
  int GetId() const override { return id; }

private:
  int id;
};

}  // namespace

TEST(OwnedPointersValueVector, StoresClonesAndDeletesWhatItReplaces)
{
  liveShapes = 0;
  {
    TOwnedPointersValueVector<IShape> shapes(2);
    EXPECT_EQ(shapes.GetPointer(0), nullptr);
    CShape first(1);
    shapes.SetAt(0, first);
    EXPECT_NE(&shapes.GetAt(0), &first);
    EXPECT_EQ(shapes.GetAt(0).GetId(), 1);
    EXPECT_EQ(liveShapes, 2);

    // Setting the stored object itself: the clone is made before the old one goes.
    shapes.SetAt(0, shapes.GetAt(0));
    EXPECT_EQ(shapes.GetAt(0).GetId(), 1);
    EXPECT_EQ(liveShapes, 2);

    // The temporary dies at the end of the statement, so the count rises by just one, for its
    // clone.
    shapes.SetAt(1, CShape(2));
    EXPECT_EQ(liveShapes, 3);
    shapes.SetCount(3);  // keeps what fits
    EXPECT_EQ(shapes.GetAt(1).GetId(), 2);
    EXPECT_EQ(shapes.GetPointer(2), nullptr);
    shapes.SetCount(1);  // deletes the others
    EXPECT_EQ(liveShapes, 2);
    EXPECT_EQ(shapes.GetAt(0).GetId(), 1);
  }
  EXPECT_EQ(liveShapes, 0);
}

TEST(PointersValueVector, BorrowsItsObjects)
{
  liveShapes = 0;
  CShape a(1);
  CShape b(2);
  TPointersValueVector<IShape> shapes(2);
  shapes.SetPointer(0, &a);
  shapes.SetPointer(1, &b);
  TPointersValueVector<IShape> copy(shapes);
  EXPECT_EQ(&copy.GetAt(1), &b);
  EXPECT_EQ(shapes.GetAt(0).GetId(), 1);
  EXPECT_EQ(liveShapes, 2);
}

TEST(PointersValueVector, ViewsOverReferenceValues)
{
  liveShapes = 0;
  CShape a(1);
  CShape b(2);
  CShape c(3);
  TPointersValueVector<IShape const> left(1);
  left.SetPointer(0, &a);
  TOwnedPointersValueVector<IShape> right(2);
  right.SetAt(0, b);
  right.SetAt(1, c);

  TConstValueVectorMux<IShape const&> both(&left, &right);
  ASSERT_EQ(both.GetCount(), 3);
  EXPECT_EQ(&both.GetAt(0), &a);
  EXPECT_EQ(both.GetAt(2).GetId(), 3);

  // The window starts at mux index 1, so its index 1 is mux index 2, which is element 1 of right.
  // The equal addresses show that neither view copies.
  TConstValueVectorAdapter<IShape const&> tail(&both, 1, 2);
  EXPECT_EQ(tail.GetAt(0).GetId(), 2);
  EXPECT_EQ(&tail.GetAt(1), &right.GetAt(1));
}
