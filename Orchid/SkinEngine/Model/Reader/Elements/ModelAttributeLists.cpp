/*
 * Builds the attribute descriptions that handlers return from GetAttributes, as reusable groups. A
 * handler writes its own attributes first and passes them with the shared groups to Joined, which
 * yields one flat list. The functions keep no state apart from the constant true/false word list,
 * and each call returns a fresh vector.
 */
#include "Orchid/SkinEngine/Model/Reader/Elements/ModelAttributeLists.h"

namespace Orchid {
namespace SkinEngine {

std::vector<SElementAttribute> Joined(std::vector<SElementAttribute> list,
                                      std::initializer_list<std::vector<SElementAttribute>> more)
{
  // Groups are appended in the order given and duplicates are kept. Order matters for identifier
  // attributes, because the pre-parse exposes names in list order.
  for (std::vector<SElementAttribute> const& group : more)
    list.insert(list.end(), group.begin(), group.end());
  return list;
}

namespace {

std::vector<std::string> const kTruth = {"true", "false"};

}  // namespace

std::vector<SElementAttribute> PersistenceAttributes()
{
  return {{"persistent", EAttributeKind::kWord, kTruth}, {"exposed", EAttributeKind::kWord, kTruth}};
}

std::vector<SElementAttribute> DescriptionAttributes(std::string const& prefix)
{
  // The prefix goes in front of every name, so "x_" gives "x_type", "x_max" and so on, letting one
  // element describe several axes.
  return {
      {prefix + "type", EAttributeKind::kWord, {"real", "boolean", "integer", "enumeration"}, "any other word is real"},
      {prefix + "max", EAttributeKind::kNumber},
      {prefix + "min", EAttributeKind::kNumber},
      {prefix + "default", EAttributeKind::kNumber},
      {prefix + "unit", EAttributeKind::kText},
      {prefix + "name", EAttributeKind::kText},
      {prefix + "comment", EAttributeKind::kText},
      {prefix + "enum_values", EAttributeKind::kText}};
}

std::vector<SElementAttribute> ValueFormatAttributes()
{
  return {{"value_format", EAttributeKind::kText},
          {"content", EAttributeKind::kText},
          {"value_suffix", EAttributeKind::kWord, kTruth},
          {"significant_digits", EAttributeKind::kInteger}};
}

std::vector<SElementAttribute> LinkEndAttributes()
{
  return {{"from", EAttributeKind::kIdentifier},
          {"to", EAttributeKind::kIdentifier},
          {"trigger_condition", EAttributeKind::kWord},
          {"enabled", EAttributeKind::kWord, kTruth}};
}

}  // namespace SkinEngine
}  // namespace Orchid
