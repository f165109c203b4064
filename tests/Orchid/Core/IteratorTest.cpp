/*
 * Tests the adapters that present standard containers through the iterator interfaces, and the
 * holder bases that build an object from constructor arguments. The walking helpers take the
 * interface rather than the concrete iterator, so they depend only on its positioning calls,
 * IsDone and Current.
 */
#include "Orchid/Core/Holder.h"
#include "Orchid/Core/Iterator.h"
#include "Orchid/Core/Value.h"

#include <gtest/gtest.h>

#include <list>
#include <string>
#include <vector>

using namespace Orchid::Core;

namespace {

class CItem
{
public:
  explicit CItem(int id) : id(id) {}
  virtual ~CItem() = default;
  int id;
};

using OwnedItems = std::list<TOwnership<CItem>*>;
using ItemIterator = Orchid::Containers::TStd2WaysIterator<CItem, OwnedItems, TOwnershipToRefConverter<CItem>>;

std::string Walk(I2WaysIterator<CItem>& it, bool backwards)
{
  std::string ids;
  // The starting call and the step must agree in direction; both directions finish at the same
  // IsDone state.
  for (backwards ? it.ToLast() : it.ToFirst(); !it.IsDone(); backwards ? it.Previous() : it.Next())
    ids += std::to_string(it.Current()->id);
  return ids;
}

TEST(Std2WaysIterator, WalksHeldPointersBothWays)
{
  CItem a(1), b(2), c(3);
  // The 0 marks the items as borrowed: they live on the stack and must not be deleted by the
  // holders.
  TOwnership<CItem> ha(&a, 0), hb(&b, 0), hc(&c, 0);
  OwnedItems list{&ha, &hb, &hc};
  ItemIterator it(list);
  EXPECT_EQ(Walk(it, false), "123");
  EXPECT_EQ(Walk(it, true), "321");

  // Next stays at the end; Previous from the first element goes to the end.
  it.ToEnd();
  it.Next();
  EXPECT_TRUE(it.IsDone());
  EXPECT_EQ(it.Current(), nullptr);
  it.ToFirst();
  it.Previous();
  EXPECT_TRUE(it.IsDone());
}

TEST(Std2WaysIterator, EmptyListIsDoneEitherWay)
{
  OwnedItems list;
  ItemIterator it(list);
  EXPECT_TRUE(it.IsDone());
  it.ToLast();
  EXPECT_TRUE(it.IsDone());
  // Stepping back from the end of an empty list must not leave the done state.
  it.Previous();
  EXPECT_TRUE(it.IsDone());
}

// The shape a mux function reads: an iterator of observable doubles.
double Sum(IConstIterator<TIConstValue<double>>& it)
{
  double sum = 0.0;
  for (it.ToFirst(); !it.IsDone(); it.Next())
    sum += it.Current()->GetValue();
  return sum;
}

TEST(StdConstIterator, IteratesValuesByAddress)
{
  std::vector<TValue<double>> values;
  values.emplace_back(1.0);
  values.emplace_back(2.5);
  // The container stores TValue objects, but Current yields pointers to their TIConstValue base.
  // 1.0, 2.5 and their sum are exact in binary, so comparing for equality is fine.
  TStdConstIterator<TIConstValue<double>, std::vector<TValue<double>>> it(values);
  EXPECT_EQ(Sum(it), 3.5);
}

class CHeldFirst : public TRefHolder<std::string, 0>, public THolder<std::vector<int>>
{
public:
  // The held objects exist before this body runs and can be handed to later bases.
  CHeldFirst() : TRefHolder<std::string, 0>("held"), THolder<std::vector<int>>(3, 7) {}
};

TEST(Holder, BuildsTheHeldObjectFromArguments)
{
  CHeldFirst object;
  EXPECT_EQ(object.GetRef(), "held");
  // The arguments 3 and 7 reach the vector's count-and-value constructor: three elements of 7, not
  // the two elements 3 and 7.
  EXPECT_EQ(object.GetHeld().size(), 3u);
  CHeldFirst copy(object);
  EXPECT_EQ(copy.GetHeld()[2], 7);
}

}  // namespace
