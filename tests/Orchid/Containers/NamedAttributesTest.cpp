/*
 * Checks a container of text names and text values: setting, replacing and removing pairs, several
 * ways of copying them, and the states of its iterators. Whole contents are compared through
 * Pairs, which walks a name iterator and a value iterator side by side into a std::map, so the
 * order in which the container yields its pairs doesn't matter.
 */
#include "Orchid/Containers/NamedAttributes.h"

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>

using namespace Orchid::Containers;

namespace {

// The pairs as the two iterators walk them.
std::map<std::string, std::string> Pairs(IConstNamedAttributes const& attributes)
{
  std::unique_ptr<IConstValueIterator<char const*>> names(attributes.CreateNamesIterator());
  std::unique_ptr<IConstValueIterator<char const*>> values(attributes.CreateValuesIterator());
  std::map<std::string, std::string> pairs;
  int walked = 0;
  // Advancing in step works only if both iterators visit the pairs in the same order. First has to
  // come before the first read, because a new iterator is already done.
  for (names->First(), values->First(); !names->IsDone(); names->Next(), values->Next()) {
    EXPECT_FALSE(values->IsDone());
    pairs[names->GetValue()] = values->GetValue();
    ++walked;
  }
  EXPECT_TRUE(values->IsDone());
  // A name met twice would overwrite its map entry and leave the map smaller than the number of
  // steps.
  EXPECT_EQ(walked, static_cast<int>(pairs.size()));  // every name once
  return pairs;
}

}  // namespace

TEST(CNamedAttributes, SetGetAndRemove)
{
  CNamedAttributes attributes;
  attributes.SetAttribute("id", "knob");
  attributes.SetAttribute("id", "slider");  // replaces
  attributes.SetAttribute("ID", "other");   // another name
  // A null value is stored as an empty text and still counts, while a null name adds nothing. That
  // leaves id, ID and empty, so the count is 3.
  attributes.SetAttribute("empty", nullptr);
  attributes.SetAttribute(nullptr, "ignored");

  EXPECT_EQ(attributes.GetCount(), 3);
  EXPECT_STREQ(attributes.GetAttribute("id"), "slider");
  EXPECT_STREQ(attributes.GetAttribute("ID"), "other");
  EXPECT_STREQ(attributes.GetAttribute("empty"), "");
  // A null result tells an absent name from one whose value is empty.
  EXPECT_EQ(attributes.GetAttribute("absent"), nullptr);
  EXPECT_EQ(attributes.GetAttribute(nullptr), nullptr);

  attributes.RemoveAttribute("ID");
  attributes.RemoveAttribute("absent");
  attributes.RemoveAttribute(nullptr);
  EXPECT_EQ(attributes.GetAttribute("ID"), nullptr);
  EXPECT_EQ(Pairs(attributes), (std::map<std::string, std::string>{{"id", "slider"}, {"empty", ""}}));

  attributes.RemoveAll();
  EXPECT_EQ(attributes.GetCount(), 0);
  EXPECT_TRUE(Pairs(attributes).empty());
}

TEST(CNamedAttributes, CopiesEveryPair)
{
  CNamedAttributes source;
  source.SetAttribute("x", "1");
  source.SetAttribute("y", "2");
  source.SetAttribute("image", "knob.png");
  std::map<std::string, std::string> const expected{{"x", "1"}, {"y", "2"}, {"image", "knob.png"}};

  CNamedAttributes copy(source);
  // An interface reference can't bind to the copy constructor, so this copy needs the constructor
  // that takes IConstNamedAttributes.
  IConstNamedAttributes const& asInterface = source;
  CNamedAttributes fromInterface(asInterface);
  CNamedAttributes target;
  target.SetAttribute("stale", "gone");
  target = source;
  CNamedAttributes merged;
  merged.SetAttribute("x", "old");
  merged.SetAttribute("kept", "yes");
  // Merging overwrites x but keeps what only the target has, so x, y, image and kept give 4. The
  // assignment above drops the stale pair instead.
  CopyNamedAttributes(source, merged);

  source.SetAttribute("x", "changed");  // copies own their texts
  EXPECT_EQ(Pairs(copy), expected);
  EXPECT_EQ(Pairs(fromInterface), expected);
  EXPECT_EQ(Pairs(target), expected);
  EXPECT_STREQ(merged.GetAttribute("x"), "1");
  EXPECT_STREQ(merged.GetAttribute("kept"), "yes");
  EXPECT_EQ(merged.GetCount(), 4);
}

TEST(CNamedAttributes, IteratorStartsDoneAndCanBeInvalidated)
{
  CNamedAttributes attributes;
  attributes.SetAttribute("a", "1");
  std::unique_ptr<IConstValueIterator<char const*>> names(attributes.CreateNamesIterator());
  EXPECT_TRUE(names->IsDone());
  names->First();
  ASSERT_FALSE(names->IsDone());
  EXPECT_STREQ(names->GetValue(), "a");
  names->Invalidate();
  EXPECT_TRUE(names->IsDone());
  names->Next();  // stays done
  EXPECT_TRUE(names->IsDone());
}
