/*
 * Walks a tokenizer over strings and collects the pieces. Each separator adds a piece, so n
 * separators give n + 1 pieces, empty ones included, but an empty source gives none. The tokenizer
 * reads its source during the walk, so that string must outlive it.
 */
#include "Orchid/CoreUtilities/StringTokenizer.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using Orchid::Core::CCharString;
using Orchid::CoreUtilities::CStringTokenizer;

namespace {

std::vector<std::string> Pieces(CStringTokenizer& tokenizer)
{
  std::vector<std::string> pieces;
  // Reset comes first, so a tokenizer that already stands at its end can be walked again.
  for (tokenizer.Reset(); !tokenizer.IsDone(); tokenizer.Next()) {
    pieces.push_back(tokenizer.GetPiece().CStr());
  }
  return pieces;
}

}  // namespace

TEST(StringTokenizer, SplitsAtEverySeparator)
{
  struct Case
  {
    char const* source;
    std::vector<std::string> pieces;
  } const cases[] = {
      {"a;;b", {"a", "", "b"}},
      {";a", {"", "a"}},
      {"a;", {"a", ""}},
      {";", {"", ""}},
      {"", {}},
      {"abc", {"abc"}},
      {" a ; b", {" a ", " b"}},  // pieces are not trimmed
      {"id1;id2;id3", {"id1", "id2", "id3"}},
  };
  for (Case const& c : cases) {
    SCOPED_TRACE(c.source);
    CCharString source(c.source);
    CStringTokenizer tokenizer(source);
    EXPECT_EQ(Pieces(tokenizer), c.pieces);
  }
}

TEST(StringTokenizer, OtherSeparatorAndRestart)
{
  CCharString source("1,2");
  CStringTokenizer tokenizer(source, ',');
  EXPECT_EQ(Pieces(tokenizer), (std::vector<std::string>{"1", "2"}));
  // A second walk starts again at the first piece and sees the source as it is now.
  source = "x,y,z";
  EXPECT_EQ(Pieces(tokenizer), (std::vector<std::string>{"x", "y", "z"}));
  // The walk above stopped at the end; a further Next must stay there and leave an empty piece.
  tokenizer.Next();
  EXPECT_TRUE(tokenizer.IsDone());
  EXPECT_STREQ(tokenizer.GetPiece().CStr(), "");
}
