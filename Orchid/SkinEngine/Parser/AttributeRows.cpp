/*
 * Derives machine-usable facts from attribute rows whose defaults and limits are written as text
 * for people. Words and OtherWords split the limits at the first ';' into accepted words and the
 * fate of the others, and ListAttributes collects both for an element's own rows and its groups.
 * The wording of a row therefore decides which values are accepted, and rephrasing its limits can
 * change or empty the list. The value readers pass the row's name on to the shared attribute
 * readers.
 */
#include "Orchid/SkinEngine/Parser/AttributeRows.h"

#include "Orchid/SkinEngine/Parser/AttributeReaders.h"

#include <string_view>
#include <unordered_set>

namespace Orchid {
namespace SkinEngine {

std::string SAttributeRow::Name(char const* prefix) const { return std::string(prefix ? prefix : "") + name; }

namespace {

// Only lower-case letters, digits and '_' make a word; a blank, a capital or a hyphen marks the
// piece as prose.
bool IsWord(std::string const& text)
{
  if (text.empty())
    return false;
  for (char c : text)
    if (!((c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '_'))
      return false;
  return true;
}

std::string Trimmed(std::string const& text)
{
  const std::size_t first = text.find_first_not_of(' ');
  const std::size_t last = text.find_last_not_of(' ');
  return first == std::string::npos ? std::string() : text.substr(first, last - first + 1);
}

// The word a piece of the default or the limits stands for: the piece itself, or what comes
// before a ':' or a " (" ("vertical: frames ...", "bold (700)"); "" when the piece is prose.
std::string PieceWord(std::string piece)
{
  piece = Trimmed(piece);
  const std::size_t colon = piece.find(':');
  if (colon != std::string::npos)
    piece = piece.substr(0, colon);
  const std::size_t bracket = piece.find(" (");
  // The bracket must close the piece, so "bold (700)" gives "bold", while "bold (700) or more"
  // stays whole and is then rejected as prose.
  if (bracket != std::string::npos && piece.back() == ')')
    piece = piece.substr(0, bracket);
  return IsWord(piece) ? piece : std::string();
}

void AddWord(std::vector<std::string>& words, std::string const& word)
{
  for (std::string const& known : words)
    if (known == word)
      return;
  words.push_back(word);
}

}  // namespace

// With the default "center" and the limits "left, right; any other word is center", the result is
// center, left, right: the default goes in first and AddWord drops its second mention.
std::vector<std::string> SAttributeRow::Words() const
{
  std::vector<std::string> words;
  if (kind != EAttributeKind::kWord)
    return words;
  // "inherited" stands for the attribute not given.
  const std::string byDefaultWord = PieceWord(byDefault ? byDefault : "");
  if (!byDefaultWord.empty() && byDefaultWord != "inherited")
    AddWord(words, byDefaultWord);
  const std::string all = limits ? limits : "";
  const std::size_t semicolon = all.find(';');
  const std::string listed = all.substr(0, semicolon);
  // The "<=" lets empty limits run once with an empty piece, which ends in the empty list below. A
  // trailing comma does the same.
  for (std::size_t start = 0; start <= listed.size();) {
    std::size_t comma = listed.find(',', start);
    if (comma == std::string::npos)
      comma = listed.size();
    const std::string word = PieceWord(listed.substr(start, comma - start));
    // One piece of prose discards the whole list, including a default word already added, so the
    // row then accepts any word.
    if (word.empty())
      return {};  // limits in prose: no list to hold a value to
    AddWord(words, word);
    start = comma + 1;
  }
  const std::string other = OtherWords();
  const std::string lead = "any other word is ";
  if (other.compare(0, lead.size(), lead) == 0) {
    std::string word = other.substr(lead.size());
    // A leading article is skipped, so "any other word is a fade" names "fade". A remainder of
    // several words fails IsWord and adds nothing.
    if (word.compare(0, 2, "a ") == 0)
      word = word.substr(2);
    if (IsWord(word))
      AddWord(words, word);
  }
  // The loop runs over a copy because AddWord may grow the vector and invalidate its iterators.
  for (std::string const& word : std::vector<std::string>(words))
    if (word == "true" || word == "false") {
      AddWord(words, "true");
      AddWord(words, "false");
    }
  return words;
}

std::string SAttributeRow::OtherWords() const
{
  if (kind != EAttributeKind::kWord)
    return std::string();
  const std::string all = limits ? limits : "";
  const std::size_t semicolon = all.find(';');
  return semicolon == std::string::npos ? std::string() : Trimmed(all.substr(semicolon + 1));
}

bool SAttributeRow::Is(Attributes const& attributes, char const* word) const
{
  return AttributeEquals(attributes, name, word);
}

int SAttributeRow::Int(Attributes const& attributes, int fallback) const
{
  return ReadIntAttribute(attributes, name, fallback);
}

double SAttributeRow::Number(Attributes const& attributes, double fallback) const
{
  return ReadDoubleAttribute(attributes, name, fallback);
}

SElementRows& SElementRows::Add(std::vector<SGroupUse> const& more)
{
  // The list passed in must not be this object's own groups, as insert cannot take a range from
  // the vector it changes.
  groups.insert(groups.end(), more.begin(), more.end());
  return *this;
}

std::vector<SElementAttribute> ListAttributes(SElementRows const& rows)
{
  std::size_t count = rows.own.size();
  for (SGroupUse const& use : rows.groups)
    count += use.group->count;
  // Room for every row at once, so that the names the set refers to never move.
  std::vector<SElementAttribute> all;
  all.reserve(count);
  std::unordered_set<std::string_view> seen;
  seen.reserve(count);
  auto add = [&](char const* prefix, SAttributeRow const& row) {
    std::string full(prefix);
    full += row.name;
    all.push_back({std::move(full), row.kind});
    // A repeated name inserts nothing into the set, so no view refers to the entry removed here.
    if (!seen.insert(all.back().name).second) {
      all.pop_back();
      return;
    }
    all.back().words = row.Words();
    all.back().otherwise = row.OtherWords();
  };
  // Own rows go first and therefore win over a group row of the same full name.
  for (SAttributeRow const& row : rows.own)
    add("", row);
  for (SGroupUse const& use : rows.groups)
    for (SAttributeRow const* row : *use.group)
      add(use.prefix.c_str(), *row);
  return all;
}

// The return after the switch covers values outside the enumeration.
char const* AttributeKindName(EAttributeKind kind)
{
  switch (kind) {
  case EAttributeKind::kText: return "text";
  case EAttributeKind::kInteger: return "integer";
  case EAttributeKind::kNumber: return "number";
  case EAttributeKind::kWord: return "word";
  case EAttributeKind::kColour: return "colour";
  case EAttributeKind::kFile: return "file";
  case EAttributeKind::kFormula: return "formula";
  case EAttributeKind::kIdentifier: return "identifier";
  case EAttributeKind::kIdentifierList: return "identifiers";
  }
  return "text";
}

}  // namespace SkinEngine
}  // namespace Orchid
