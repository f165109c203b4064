/*
 * Checks the value vector and three kinds of view: an adapter that shows a window of one source, a
 * mux that joins two sources end to end, and a mapper whose entries each name a source and an
 * index. The views are given pointers to their sources, which therefore have to outlive them, and
 * changes to a source show through. Views over values return them from GetAt directly, while the
 * others return pointers to the elements.
 */
#include "Orchid/Containers/ValueVector.h"
#include "Orchid/Containers/VectorAdapter.h"
#include "Orchid/Containers/VectorMapper.h"
#include "Orchid/Containers/VectorMux.h"
#include "Orchid/Core/CharString.h"
#include "Orchid/CoreUtilities/DynamicCollection.h"

#include <gtest/gtest.h>

#include <vector>

using namespace Orchid::Containers;
using Orchid::Core::CCharString;
using Orchid::CoreUtilities::TDynamicCollection;

namespace {

TValueVector<double> Numbers(std::vector<double> const& values)
{
  TValueVector<double> vector(static_cast<std::int32_t>(values.size()));
  for (std::size_t i = 0; i < values.size(); ++i) {
    vector.SetAt(static_cast<std::int32_t>(i), values[i]);
  }
  return vector;
}

std::vector<double> Read(IConstValueVector<double> const& vector)
{
  std::vector<double> values;
  for (std::int32_t i = 0; i < vector.GetCount(); ++i) {
    values.push_back(vector.GetAt(i));
  }
  return values;
}

struct Flag
{
  // Starting at 0 keeps an element that no test has marked from passing for a marked one.
  int id = 0;
};

}  // namespace

TEST(ValueVector, PlainValuesAndTextCopies)
{
  TValueVector<double> numbers = Numbers({1, 2});
  numbers.SetCount(3);
  numbers.SetAt(2, 3.5);
  EXPECT_EQ(Read(numbers), (std::vector<double>{1, 2, 3.5}));

  char text[] = "borrowed";
  // The second template argument is the stored type: char const* keeps the caller's pointer, while
  // CCharString further down keeps its own copy of the text.
  TValueVector<char const*, char const*> borrowed(1);
  borrowed.SetAt(0, text);
  EXPECT_EQ(borrowed.GetAt(0), text);  // the pointer itself

  TValueVector<char const*, char const*> fresh(2);
  EXPECT_EQ(fresh.GetAt(1), nullptr);

  TValueVector<char const*, CCharString> copies;
  copies.SetCount(2);
  EXPECT_STREQ(copies.GetAt(0), "");  // an empty slot reads as ""
  copies.SetAt(0, text);
  // With CCharString storage a null text reads back as "", so it can't be told from an empty one.
  copies.SetAt(1, nullptr);
  text[0] = 'X';
  EXPECT_STREQ(copies.GetAt(0), "borrowed");
  EXPECT_STREQ(copies.GetAt(1), "");

  // Shrinking and growing again gives empty slots, not the old texts.
  copies.SetCount(0);
  copies.SetCount(1);
  EXPECT_STREQ(copies.GetAt(0), "");
  numbers.SetCount(1);
  numbers.SetCount(3);
  EXPECT_EQ(Read(numbers), (std::vector<double>{1, 0, 0}));
}

TEST(VectorAdapter, WindowOverASource)
{
  TValueVector<double> source = Numbers({1, 2});
  TConstValueVectorAdapter<double> whole(&source);
  // The arguments after the source are the start and the count, so this window shows just source
  // index 1.
  TConstValueVectorAdapter<double> window(&source, 1, 1);
  TConstValueVectorAdapter<double> unset;
  EXPECT_EQ(unset.GetCount(), 0);
  EXPECT_EQ(Read(window), (std::vector<double>{2}));
  EXPECT_EQ(whole.GetCount(), 2);

  source.SetCount(5);  // a count of -1 follows the source
  for (std::int32_t i = 2; i < 5; ++i) {
    source.SetAt(i, i + 1.0);
  }
  EXPECT_EQ(Read(whole), (std::vector<double>{1, 2, 3, 4, 5}));
  // A fixed count stays at 1 however far the source grows.
  EXPECT_EQ(window.GetCount(), 1);

  TDynamicCollection<Flag> flags(4);
  // The window below starts at 2, so source index 3 is its index 1.
  flags.GetItem(3).id = 30;
  TConstVectorAdapter<Flag> tail(&flags, 2, 2);
  EXPECT_EQ(tail.GetCount(), 2);
  EXPECT_EQ(tail.GetAt(1)->id, 30);
  EXPECT_EQ(tail.GetAt(0), &flags.GetItem(2));
}

TEST(VectorMux, ConcatenatesAndSwaps)
{
  TValueVector<double> two = Numbers({1, 2});
  TValueVector<double> three = Numbers({10, 20, 30});
  TConstValueVectorMux<double> values(&two, &three);
  EXPECT_EQ(values.GetCount(), 5);
  EXPECT_EQ(values.GetAt(2), 10);  // element 0 of the second vector
  EXPECT_EQ(Read(values), (std::vector<double>{1, 2, 10, 20, 30}));
  // A null source adds no elements.
  TConstValueVectorMux<double> oneSided(&three, nullptr);
  EXPECT_EQ(Read(oneSided), (std::vector<double>{10, 20, 30}));

  TDynamicCollection<Flag> left(2);
  TDynamicCollection<Flag> right(3);
  right.GetItem(0).id = 7;
  TConstVectorMux<Flag> constMux(&left, &right);
  EXPECT_EQ(constMux.GetCount(), 5);
  EXPECT_EQ(constMux.GetAt(2)->id, 7);
  // Swap exchanges the order of the two sources and leaves their elements where they are.
  constMux.Swap();
  EXPECT_EQ(constMux.GetAt(0)->id, 7);  // element 0 of the former second vector

  TVectorMux<Flag> mux(&left, &right);
  mux.Swap();
  // After the swap right covers indices 0 to 2, so index 4 maps to 4 - 3 = 1 in left.
  mux.GetAt(4)->id = 42;  // element 1 of the former first vector
  EXPECT_EQ(left.GetItem(1).id, 42);
  IConstVector<Flag> const& readOnly = mux;
  EXPECT_EQ(readOnly.GetAt(4)->id, 42);
  EXPECT_EQ(readOnly.GetAt(0)->id, 7);
}

TEST(VectorMapper, PicksElementsFromSeveralSources)
{
  TDynamicCollection<Flag> a(2);
  TDynamicCollection<Flag> b(2);
  a.GetItem(1).id = 1;
  b.GetItem(0).id = 2;
  // The mapper starts with one entry, which SetEntry fills, and the two Append calls bring the
  // count to 3. The same element may be mapped more than once, as b's element 0 is here.
  TConstVectorMapper<Flag> mapper(1);
  mapper.SetEntry(0, &b, 0);
  mapper.Append(&a, 1);
  mapper.Append(&b, 0);
  ASSERT_EQ(mapper.GetCount(), 3);
  EXPECT_EQ(mapper.GetAt(0)->id, 2);
  EXPECT_EQ(mapper.GetAt(1)->id, 1);
  EXPECT_EQ(mapper.GetAt(2), &b.GetItem(0));
}
