#include "Orchid/SkinEngine/Parser/AttributeRows.h"

#include "Orchid/SkinEngine/Parser/AttributeReaders.h"

#include <string_view>
#include <unordered_set>

namespace Orchid {
namespace SkinEngine {

std::string SAttributeRow::Name(char const* prefix) const { return std::string(prefix ? prefix : "") + name; }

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
  auto add = [&](char const* prefix, char const* name, EAttributeKind kind) {
    std::string full(prefix);
    full += name;
    all.push_back({std::move(full), kind});
    if (!seen.insert(all.back().name).second)
      all.pop_back();
  };
  for (SAttributeRow const& row : rows.own)
    add("", row.name, row.kind);
  for (SGroupUse const& use : rows.groups)
    for (SAttributeRow const* row : *use.group)
      add(use.prefix.c_str(), row->name, row->kind);
  return all;
}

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
