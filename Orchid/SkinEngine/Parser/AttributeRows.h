// The attributes of skin elements, each declared once as a row: how the skin writes it, what it
// holds, its default and its limits as the skin's author meets them, and what it does. A handler
// reads its attributes through its rows, lists them from its rows, and the skin language's
// reference (docs/skins.md) is printed from them. Rows that several elements read through one
// reader form a group, defined once and named by every element that takes it, under a prefix
// when the element reads the group more than once ("x_", "y_curve.").
#pragma once

#include "Orchid/Containers/NamedAttributes.h"
#include "Orchid/SkinEngine/Parser/ElementHandler.h"

#include <cstddef>
#include <string>
#include <vector>

namespace Orchid {
namespace SkinEngine {

struct SAttributeRow
{
  using Attributes = Containers::IConstNamedAttributes;

  char const* name;
  EAttributeKind kind;
  char const* byDefault;  // what the element does without the attribute; "" when nothing
  char const* limits;     // the values it takes and what happens beyond them; "" when any
  char const* effect;     // what it does

  // prefix + name.
  std::string Name(char const* prefix = nullptr) const;
  // The words a word row takes, as its default and limits name them: the default when it is a
  // word ("center", "vertical: ..."; not "inherited"), the words listed before the first ';' of the limits
  // ("left, right; ..."; "bold (700), ..."), the word "any other word is" names; a row that
  // takes true or false takes both. Empty (any word) for other kinds and for limits in prose.
  std::vector<std::string> Words() const;
  // What becomes of a word a word row does not take: the limits after their first ';' ("any
  // other word is center"), or "".
  std::string OtherWords() const;
  // The text the element gives, or null.
  char const* Get(Attributes const& attributes) const { return attributes.GetAttribute(name); }
  bool Given(Attributes const& attributes) const { return Get(attributes) != nullptr; }
  // Given and equal to word, byte for byte.
  bool Is(Attributes const& attributes, char const* word) const;
  // The readers of AttributeReaders.h: fallback when absent or not a number.
  int Int(Attributes const& attributes, int fallback) const;
  double Number(Attributes const& attributes, double fallback) const;
};

struct SAttributeGroup
{
  char const* name;   // how elements and the reference name it
  char const* about;  // what reads it, in one sentence
  SAttributeRow const* const* rows;
  std::size_t count;

  SAttributeRow const* const* begin() const { return rows; }
  SAttributeRow const* const* end() const { return rows + count; }
};

template <std::size_t N>
constexpr SAttributeGroup MakeAttributeGroup(char const* name, char const* about, SAttributeRow const* const (&rows)[N])
{
  return SAttributeGroup{name, about, rows, N};
}

// A group as one element takes it: every row's name under the prefix.
struct SGroupUse
{
  SAttributeGroup const* group;
  std::string prefix;
};

// What one element reads: its own rows, then the groups it names, in reading order.
struct SElementRows
{
  std::vector<SAttributeRow> own;
  std::vector<SGroupUse> groups;

  // The groups of more, after this one's.
  SElementRows& Add(std::vector<SGroupUse> const& more);
};

// Each attribute name of the rows once, the first row naming it giving its kind and words.
std::vector<SElementAttribute> ListAttributes(SElementRows const& rows);

// "text", "integer", "number", "word", "colour", "file", "formula", "identifier", "identifiers".
char const* AttributeKindName(EAttributeKind kind);

}  // namespace SkinEngine
}  // namespace Orchid
