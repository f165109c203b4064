/*
 * Checks a fixed-size collection and a resizable one that hold concrete elements and present them
 * as interface pointers. Each test fills a collection through its concrete type and reads it back
 * through a vector interface, so a wrong pointer conversion or a shared element shows up as a
 * wrong value. The resizable tests also cover shrinking, copying and assignment from a fixed
 * collection.
 */
#include "Orchid/CoreUtilities/Collection.h"
#include "Orchid/CoreUtilities/DynamicCollection.h"
#include "Orchid/CoreUtilities/Dirty.h"

#include <gtest/gtest.h>

using namespace Orchid::CoreUtilities;
using Orchid::Containers::IConstVector;
using Orchid::Containers::IVector;
using Orchid::Core::CDirty;
using Orchid::Core::IDirty;

namespace {

class IDescription
{
public:
  virtual int GetValue() const = 0;
  virtual ~IDescription() = default;
};

// With a virtual base, a CDescription pointer and its IDescription pointer can differ in address,
// so a collection has to convert each element's pointer and can't reinterpret it.
class CDescription : public virtual IDescription
{
public:
  // -1 marks a default constructed element, as the tables here hold positive values only.
  CDescription() : value(-1) {}
  explicit CDescription(int v) : value(v) {}
  int GetValue() const override { return value; }
  void SetValue(int v) { value = v; }

private:
  int value;
};

}  // namespace

TEST(TCollection, CopiesTheSourceOrDefaultConstructs)
{
  CDescription const table[] = {CDescription(1), CDescription(2), CDescription(3)};
  TCollection<CDescription, IDescription> fromTable(3, table);
  TCollection<CDescription, IDescription> defaults(3);
  IConstVector<IDescription> const& view = fromTable;
  ASSERT_EQ(view.GetCount(), 3);
  EXPECT_EQ(view.GetAt(2)->GetValue(), 3);
  // Compares addresses: equal ones would mean the collection points into the table instead of
  // holding copies.
  EXPECT_NE(view.GetAt(0), static_cast<IDescription const*>(&table[0]));
  ASSERT_EQ(defaults.GetCount(), 3);
  EXPECT_EQ(defaults.GetAt(1)->GetValue(), -1);

  TCollection<CDescription, IDescription> copy(fromTable);
  // The source changes after the copy was made, so shared elements would read 100 where 1 is
  // expected.
  fromTable.GetItem(0).SetValue(100);
  EXPECT_EQ(copy.GetAt(0)->GetValue(), 1);

  TCollection<CDescription, IDescription, IVector<IDescription>> writable(2);
  IVector<IDescription>& asVector = writable;
  EXPECT_EQ(asVector.GetAt(1), &writable.GetItem(1));
  TCollection<CDescription> empty;
  EXPECT_EQ(empty.GetCount(), 0);
}

TEST(TDynamicCollection, ElementsByValueSeenThroughTheInterface)
{
  TDynamicCollection<CDirty, IDirty, IVector<IDirty>> flags(3);
  IVector<IDirty>& view = flags;
  ASSERT_EQ(view.GetCount(), 3);
  flags.GetItem(1).SetDirty();
  EXPECT_FALSE(view.GetAt(0)->IsDirty());
  EXPECT_TRUE(view.GetAt(1)->IsDirty());
  view.GetAt(1)->ClearDirty();
  EXPECT_FALSE(flags.GetItem(1).IsDirty());

  // Shrinking and growing again gives fresh elements, not the stale ones.
  flags.GetItem(2).SetDirty();
  flags.SetSize(2);
  flags.SetSize(3);
  EXPECT_FALSE(flags.GetItem(2).IsDirty());

  TDynamicCollection<CDirty, IDirty, IVector<IDirty>> copy(flags);
  flags.GetItem(0).SetDirty();
  EXPECT_FALSE(copy.GetItem(0).IsDirty());
}

TEST(TDynamicCollection, AssignedFromAStaticTable)
{
  CDescription const table[] = {CDescription(5), CDescription(6)};
  TCollection<CDescription, IDescription> const statics(2, table);
  TDynamicCollection<CDescription, IDescription, IConstVector<IDescription>> descriptions(4);
  // Assignment replaces the four default elements, so the count drops to 2 and the Append below
  // lands at index 2.
  descriptions = statics;
  IConstVector<IDescription> const& view = descriptions;
  ASSERT_EQ(view.GetCount(), 2);
  EXPECT_EQ(view.GetAt(0)->GetValue(), 5);
  EXPECT_EQ(view.GetAt(1)->GetValue(), 6);

  descriptions.Append(CDescription(7));
  EXPECT_EQ(view.GetAt(2)->GetValue(), 7);
  descriptions.Clear();
  EXPECT_EQ(view.GetCount(), 0);
}
