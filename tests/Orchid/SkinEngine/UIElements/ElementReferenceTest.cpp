// The printed reference of the element attributes: every element and group has its heading,
// every link to a group reaches one, every declared attribute is in it, and its section in a
// document is replaced without touching what surrounds it.
#include "Orchid/SkinEngine/UIElements/ElementReference.h"
#include "Orchid/SkinEngine/UIElements/UIElementHandler.h"
#include "Orchid/SkinEngine/UIElements/UIElementTable.h"

#include <gtest/gtest.h>

#include <cctype>
#include <set>
#include <string>

namespace SkinUITesting {
namespace {

using namespace Orchid::SkinEngine;

// Returns what follows the given start on each line that begins with it. Being a set, it tells
// whether a heading exists but not how often it occurs.
std::set<std::string> Lines(std::string const& text, std::string const& start)
{
  std::set<std::string> lines;
  std::size_t at = 0;
  while (at < text.size()) {
    const std::size_t end = text.find('\n', at);
    const std::string line = text.substr(at, end == std::string::npos ? std::string::npos : end - at);
    if (line.compare(0, start.size(), start) == 0)
      lines.insert(line.substr(start.size()));
    // A last line without a newline moves the position to the end of the text, which ends the
    // loop.
    at = end == std::string::npos ? text.size() : end + 1;
  }
  return lines;
}

TEST(ElementReference, EveryElementHasItsTableAndEveryLinkReachesAGroup)
{
  const std::string text = ElementReferenceMarkdown();
  const std::set<std::string> headings = Lines(text, "### ");
  // Each element's section holds a row of each of its own attributes and names each group it
  // takes, with the prefixes it takes it under.
  CUIElementTable const& table = SkinUIElementHandlers();
  for (std::size_t i = 0; i < table.GetCount(); ++i) {
    auto const* handler = dynamic_cast<CUIElementHandler const*>(&table.Get(i));
    ASSERT_NE(handler, nullptr);
    const std::string name = handler->GetName();
    EXPECT_EQ(headings.count(name), 1u) << name;
    // The newlines on both sides make the whole heading line match, so a name that is only the
    // beginning of a longer one does not find the wrong section.
    const std::size_t begin = text.find("\n### " + name + "\n");
    ASSERT_NE(begin, std::string::npos) << name;
    // The search starts one past the section's own heading, which it would otherwise find again.
    // For the last section it finds nothing, and the huge length that results makes substr run to
    // the end of the text.
    const std::string section = text.substr(begin, text.find("\n### ", begin + 1) - begin);
    const SElementRows rows = handler->GetRows();
    for (SAttributeRow const& row : rows.own)
      EXPECT_NE(section.find(std::string("| `") + row.name + "` |"), std::string::npos) << name << " " << row.name;
    for (SGroupUse const& use : rows.groups) {
      EXPECT_NE(section.find(std::string("[") + use.group->name + "](#"), std::string::npos)
          << name << " " << use.group->name;
      if (!use.prefix.empty()) {
        EXPECT_NE(section.find("`" + use.prefix + "`"), std::string::npos) << name << " " << use.prefix;
      }
    }
  }
  EXPECT_EQ(headings.count("SKIN"), 1u);

  // Anchors are derived from the headings in the way Markdown renderers commonly do it: lower
  // case, blanks as hyphens, colons dropped. "Group: text colour" becomes "group-text-colour".
  std::set<std::string> anchors;
  for (std::string const& heading : headings)
    if (heading.compare(0, 7, "Group: ") == 0) {
      std::string anchor = "group-";
      for (char c : heading.substr(7))
        if (c == ' ')
          anchor += '-';
        else if (c != ':')
          anchor += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
      anchors.insert(anchor);
    }
  std::size_t at = 0;
  int links = 0;
  while ((at = text.find("](#group-", at)) != std::string::npos) {
    const std::size_t end = text.find(')', at);
    // Three characters are skipped, the bracket, the parenthesis and the hash, so the text starts
    // at "group-" like the entries of the set.
    const std::string anchor = text.substr(at + 3, end - at - 3);
    EXPECT_EQ(anchors.count(anchor), 1u) << anchor << " has no heading";
    ++links;
    at = end;
  }
  // The minimum keeps the loop above from passing merely because it found no links.
  EXPECT_GT(links, 48) << "every widget element takes groups";
  EXPECT_EQ(text.compare(0, std::string(kElementReferenceBegin).size(), kElementReferenceBegin), 0);
  // One more than the marker's length is taken off, for the newline that must follow it.
  EXPECT_EQ(text.substr(text.size() - std::string(kElementReferenceEnd).size() - 1),
            std::string(kElementReferenceEnd) + "\n");
}

// Both markers go together with what is between them, and so does one newline after the end
// marker: the blank line before "After." survives, and a text without that newline still ends as
// "NEW\n". A marker that is missing, doubled or out of order gives false and leaves the text
// untouched.
TEST(ElementReference, OnlyTheSectionBetweenTheMarkersIsReplaced)
{
  const std::string begin = kElementReferenceBegin;
  const std::string end = kElementReferenceEnd;
  struct Case
  {
    std::string text;
    bool replaced;
    std::string result;
  } const cases[] = {
      {"# Skins\n\n" + begin + "\nold\n" + end + "\n\nAfter.\n", true, "# Skins\n\nNEW\n\nAfter.\n"},
      {begin + end, true, "NEW\n"},
      {"# Skins\n", false, "# Skins\n"},
      {begin + "\n", false, begin + "\n"},
      {end + "\n" + begin + "\n", false, end + "\n" + begin + "\n"},
      {begin + "\n" + begin + "\n" + end + "\n", false, begin + "\n" + begin + "\n" + end + "\n"},
      {begin + "\n" + end + "\n" + end + "\n", false, begin + "\n" + end + "\n" + end + "\n"},
  };
  for (Case const& c : cases) {
    // The function edits its argument in place, so it works on a copy and the untouched case
    // serves the failure messages.
    std::string text = c.text;
    EXPECT_EQ(ReplaceElementReference(text, "NEW\n"), c.replaced) << c.text;
    EXPECT_EQ(text, c.result) << c.text;
  }
}

}  // namespace
}  // namespace SkinUITesting
