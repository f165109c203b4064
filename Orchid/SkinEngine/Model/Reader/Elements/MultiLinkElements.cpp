/*
 * Creates the links that join lists of objects, one handler each for parameters, curves and
 * strings. The pre-parse marks the names at both ends as needed. In the main pass each Open
 * follows the same order: create the link, add it to the default source, connect its ends, then
 * set the options particular to its kind. The result reports whether connecting worked, but the
 * options are applied either way.
 */
#include "Orchid/SkinEngine/Model/Reader/Elements/MultiLinkElements.h"

#include "Orchid/SkinEngine/Model/Reader/ModelElementOptions.h"
#include "Orchid/SkinEngine/Model/Reader/MultipleLinkConnectors.h"
#include "Orchid/SkinEngine/Model/Reader/SkinModelFactory.h"
#include "Orchid/SkinEngine/Parser/AttributeReaders.h"

#include <cstring>
#include <memory>

namespace Orchid {
namespace SkinEngine {

using namespace DataModel::Objects;

namespace {

std::vector<SElementAttribute> ListEndAttributes()
{
  return {{"from", EAttributeKind::kIdentifierList},
          {"to", EAttributeKind::kIdentifierList},
          {"trigger_condition", EAttributeKind::kWord},
          {"enabled", EAttributeKind::kWord}};
}

}  // namespace

// Replaces the base walk over declared attributes: the ends are taken from ReadLinkEnds, and both
// lists are needed or neither. Ends that cannot be read do not fail the pre-parse.
bool CMultiLinkHandler::PreParse(CSkinModelFactory& factory, Attributes const& attributes) const
{
  Core::CCharString from;
  Core::CCharString to;
  if (ReadLinkEnds(attributes, factory, from, to)) {
    NeedIdentifiers(factory, from.CStr());
    NeedIdentifiers(factory, to.CStr());
  }
  return true;
}

std::vector<SElementAttribute> CParamMultiLinkHandler::GetAttributes() const
{
  std::vector<SElementAttribute> attributes = ListEndAttributes();
  attributes.insert(attributes.end(), {{"mux_function", EAttributeKind::kWord},
                                       {"normalized", EAttributeKind::kWord},
                                       {"reverse", EAttributeKind::kWord},
                                       {"trigger_min", EAttributeKind::kNumber},
                                       {"trigger_max", EAttributeKind::kNumber}});
  return attributes;
}

bool CParamMultiLinkHandler::Open(CSkinModelFactory& factory, Attributes const& attributes) const
{
  auto* link = new CMultipleCaptureParamLink();
  // The link joins the source before its ends are connected, so it stays there even when
  // connecting fails and false is returned.
  factory.GetDefaultSource()->AddLink(link, 1);
  bool result = ConnectMultipleParamLink(factory, attributes, *link);
  link->SetMuxFunction(ParseParamMuxFunction(attributes));
  link->SetNormalized(AttributeEquals(attributes, "normalized", "true"));
  // The call stands left of && so that the reverse option is set up even when connecting has
  // already failed.
  result = SetupReverseOption(attributes, factory, *link, "") && result;
  // Each limit is set only when its attribute is present; otherwise the link keeps the limit it
  // was constructed with, and 0 is not forced on it.
  if (attributes.GetAttribute("trigger_min"))
    link->SetTriggerMin(ReadFloatAttribute(attributes, "trigger_min", 0.0f));
  if (attributes.GetAttribute("trigger_max"))
    link->SetTriggerMax(ReadFloatAttribute(attributes, "trigger_max", 0.0f));
  return result;
}

std::vector<SElementAttribute> CCurveMultiLinkHandler::GetAttributes() const
{
  std::vector<SElementAttribute> attributes = ListEndAttributes();
  attributes.push_back({"mux_function", EAttributeKind::kWord});
  return attributes;
}

bool CCurveMultiLinkHandler::Open(CSkinModelFactory& factory, Attributes const& attributes) const
{
  auto* link = new CMultipleCaptureCurveLink();
  factory.GetDefaultSource()->AddLink(link, 1);
  const bool result = ConnectMultipleCurveLink(factory, attributes, *link);
  // The aggregate belongs to this scope and is destroyed when Open returns; the link is handed a
  // plain pointer. With no operation parsed, the link keeps its own.
  std::unique_ptr<Math::TNFunctionsAggregate<Math::IFunction>> operation(ParseCurveMuxFunction(attributes));
  if (operation)
    link->SetOperation(operation.get());
  return result;
}

std::vector<SElementAttribute> CStringMultiLinkHandler::GetAttributes() const
{
  std::vector<SElementAttribute> attributes = ListEndAttributes();
  attributes.push_back({"separator", EAttributeKind::kText});
  return attributes;
}

bool CStringMultiLinkHandler::Open(CSkinModelFactory& factory, Attributes const& attributes) const
{
  auto* link = new CMultipleCaptureStringLink();
  factory.GetDefaultSource()->AddLink(link, 1);
  const bool result = ConnectMultipleStringLink(factory, attributes, *link);
  char const* separator = AttributeOr(attributes, "separator", "");
  // Compared by content first, so the setter is called only for a separator that differs from the
  // link's current one.
  if (std::strcmp(separator, link->GetSeparator()) != 0)
    link->SetSeparator(separator);
  return result;
}

}  // namespace SkinEngine
}  // namespace Orchid
