/*
 * Follows which objects the ownership holders delete, by counting live CTracked instances after
 * replacing, copying, moving and destroying. The second argument of the constructor and of Set
 * decides whether the holder deletes the object.
 */
#include "Orchid/Core/Ownership.h"

#include <gtest/gtest.h>

using namespace Orchid::Core;

namespace {

// Counts live instances so that the tests see exactly what was deleted.
class CTracked
{
public:
  explicit CTracked(int id) : id(id) { ++alive; }
  // Copies must be counted too, because Clone creates them and the destructor counts every
  // instance down.
  CTracked(CTracked const& other) : id(other.id) { ++alive; }
  virtual ~CTracked() { --alive; }
  CTracked* Clone() const { return new CTracked(*this); }

  int id;
  static int alive;
};
int CTracked::alive = 0;

class OwnershipTest : public ::testing::Test
{
protected:
  void SetUp() override { CTracked::alive = 0; }
};

TEST_F(OwnershipTest, EmptyHolderIsNullAndNotOwning)
{
  TOwnership<CTracked> holder;
  EXPECT_EQ(holder.Get(), nullptr);
  EXPECT_EQ(holder.GetOwned(), 0);
}

TEST_F(OwnershipTest, BorrowedIsKeptOwnedIsDeleted)
{
  CTracked borrowed(1);
  {
    TOwnership<CTracked> holder(&borrowed, 0);
    EXPECT_EQ(holder.Get(), &borrowed);
    EXPECT_EQ(static_cast<IVoid&>(holder).GetPointer(), &borrowed);
    // Replacing a borrowed object must leave it alone; deleting it here would destroy a stack
    // variable. Both objects are therefore alive, and only the new one goes with the holder.
    holder.Set(new CTracked(2), 1);
    EXPECT_EQ(CTracked::alive, 2);
  }
  EXPECT_EQ(CTracked::alive, 1);  // only the second one was deleted
}

TEST_F(OwnershipTest, SetDeletesTheOwnedObjectUnlessItIsTheSame)
{
  TOwnership<CTracked> holder(new CTracked(1), 1);
  CTracked* same = holder.Get();
  // Setting the pointer already held must not delete it first, or the holder would keep a dangling
  // pointer.
  holder.Set(same, 1);
  EXPECT_EQ(CTracked::alive, 1);
  EXPECT_EQ(holder->id, 1);

  holder.Set(new CTracked(2), 1);
  EXPECT_EQ(CTracked::alive, 1);
  EXPECT_EQ(holder->id, 2);

  // Handing the object back: the holder no longer deletes it.
  holder.SetOwned(0);
  CTracked* handedBack = holder.Get();
  // Ownership was given up before this call, so the object survives and the test has to delete it.
  holder.Set(nullptr, 0);
  EXPECT_EQ(CTracked::alive, 1);
  delete handedBack;
}

TEST_F(OwnershipTest, DestroyingThroughIDestroy)
{
  IDestroy* holder = new TOwnership<CTracked>(new CTracked(1), 1);
  delete holder;
  EXPECT_EQ(CTracked::alive, 0);
}

TEST_F(OwnershipTest, CloningCopyOwnsAClone)
{
  CTracked borrowed(5);
  TOwnershipWithClone<CTracked const> source(&borrowed, 0);
  {
    TOwnershipWithClone<CTracked const> copy(source);
    EXPECT_NE(copy.Get(), &borrowed);
    EXPECT_EQ(copy->id, 5);
    // The copy owns its clone even though the source only borrows. An empty source also gives an
    // owning copy, which is harmless as deleting null does nothing.
    EXPECT_EQ(copy.GetOwned(), 1);
    EXPECT_EQ(CTracked::alive, 2);
  }
  EXPECT_EQ(CTracked::alive, 1);

  TOwnershipWithClone<CTracked const> empty;
  TOwnershipWithClone<CTracked const> emptyCopy(empty);
  EXPECT_EQ(emptyCopy.Get(), nullptr);
  EXPECT_EQ(emptyCopy.GetOwned(), 1);
}

TEST_F(OwnershipTest, MovingHandsTheObjectOver)
{
  TOwnership<CTracked> first(new CTracked(1), 1);
  TOwnership<CTracked> second(std::move(first));
  // The source must be emptied, otherwise both destructors would delete the same object.
  EXPECT_EQ(first.Get(), nullptr);
  EXPECT_EQ(second->id, 1);
  EXPECT_EQ(CTracked::alive, 1);
}

}  // namespace
