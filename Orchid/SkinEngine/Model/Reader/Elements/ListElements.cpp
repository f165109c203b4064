/*
 * Feeds the identifier lists of a model into the factory's two name collections, persistent and
 * exposed. Opening an element only appends to those collections and creates no object, so both
 * handlers answer true whatever the lists hold.
 */
#include "Orchid/SkinEngine/Model/Reader/Elements/ListElements.h"

#include "Orchid/SkinEngine/Model/Reader/ModelElementOptions.h"
#include "Orchid/SkinEngine/Model/Reader/SkinModelFactory.h"

namespace Orchid {
namespace SkinEngine {

namespace {

// A null or empty list leaves the collection as it was.
void AppendList(Core::CCharString& names, char const* list)
{
  if (list && *list)
    AppendListItem(names, list);
}

}  // namespace

std::vector<SElementAttribute> CPersistentListHandler::GetAttributes() const
{
  return {{"param_ids", EAttributeKind::kIdentifierList}, {"object_ids", EAttributeKind::kIdentifierList}};
}

bool CPersistentListHandler::Open(CSkinModelFactory& factory, Attributes const& attributes) const
{
  // The fallback depends on presence, not content: a "param_ids" that is present but empty hides
  // "object_ids", and nothing is appended.
  AppendList(factory.GetPersistentNames(), AttributeOr(attributes, "param_ids", attributes.GetAttribute("object_ids")));
  return true;
}

std::vector<SElementAttribute> CExposedListHandler::GetAttributes() const
{
  // The pre-parse needs "param_ids" too, as for the persistent lists.
  return {{"object_ids", EAttributeKind::kIdentifierList}, {"param_ids", EAttributeKind::kIdentifierList}};
}

bool CExposedListHandler::Open(CSkinModelFactory& factory, Attributes const& attributes) const
{
  AppendList(factory.GetExposedNames(), attributes.GetAttribute("object_ids"));
  return true;
}

}  // namespace SkinEngine
}  // namespace Orchid
