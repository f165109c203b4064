#include "Orchid/SkinEngine/Parser/AttributeRows.h"

#include "Orchid/SkinEngine/Parser/AttributeReaders.h"

#include <set>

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
  std::vector<SElementAttribute> all;
  std::set<std::string> seen;
  auto add = [&](std::string name, EAttributeKind kind) {
    if (seen.insert(name).second)
      all.push_back({std::move(name), kind});
  };
  for (SAttributeRow const& row : rows.own)
    add(row.name, row.kind);
  for (SGroupUse const& use : rows.groups)
    for (SAttributeRow const* row : *use.group)
      add(row->Name(use.prefix.c_str()), row->kind);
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
