/*
 * Runs the two passes that model elements share. The pre-parse walks the attributes a handler
 * declares and reports the names they refer to, so a handler's attribute list decides what becomes
 * needed. In the main pass, an object element is validated first, then the factory's exposure is
 * asked for the flags of its id, and only a non-zero answer reaches the derived class's Create.
 */
#include "Orchid/SkinEngine/Model/Reader/Elements/ModelElementHandler.h"

#include "Orchid/SkinEngine/Model/Reader/Elements/ModelElementTable.h"
#include "Orchid/SkinEngine/Model/Reader/ModelElementOptions.h"
#include "Orchid/SkinEngine/Model/Reader/SkinModelFactory.h"

namespace Orchid {
namespace SkinEngine {

char const* NonEmptyAttribute(Containers::IConstNamedAttributes const& attributes, char const* name)
{
  char const* value = attributes.GetAttribute(name);
  return value && *value ? value : nullptr;
}

char const* AttributeOr(Containers::IConstNamedAttributes const& attributes, char const* name, char const* fallback)
{
  char const* value = attributes.GetAttribute(name);
  return value ? value : fallback;
}

bool CModelElementHandler::PreParse(CSkinModelFactory& factory, Attributes const& attributes) const
{
  ISkinModelExposure* exposure = factory.GetExposure();
  // The list comes from the handler table rather than from GetAttributes. An identifier attribute
  // declared with another kind, such as kText, is not exposed here.
  for (SElementAttribute const& attribute : ModelElementHandlers().GetAllAttributes(*this)) {
    char const* value = attributes.GetAttribute(attribute.name.c_str());
    if (!value)
      continue;
    if (attribute.kind == EAttributeKind::kIdentifier && exposure)
      exposure->AddExposedName(value);
    else if (attribute.kind == EAttributeKind::kIdentifierList)
      NeedIdentifiers(factory, value);
  }
  if (NeedsOwnIdWhenKept() && IsPersistentOrExposed(attributes) && exposure)
    exposure->AddExposedName(attributes.GetAttribute("id"));
  return true;
}

bool CModelObjectHandler::Open(CSkinModelFactory& factory, Attributes const& attributes) const
{
  bool complete = NonEmptyAttribute(attributes, "id") != nullptr;
  for (char const* required : GetRequiredAttributes())
    complete = complete && NonEmptyAttribute(attributes, required) != nullptr;
  // A missing required attribute takes the same path as a missing id, so the message speaks of the
  // id in both cases.
  if (!complete)
    return m_reportsMissingId ? Refuse(factory, "id field is empty.") : false;
  if (!Check(factory, attributes))
    return false;
  char const* id = attributes.GetAttribute("id");
  ISkinModelExposure* exposure = factory.GetExposure();
  // Without an exposure there is nobody to need the object: the element succeeds and nothing is
  // created.
  if (!exposure)
    return true;
  int flags = 0;
  switch (m_exposure) {
  case kParamExposure: flags = exposure->GetParamFlags(id); break;
  case kCurveExposure: flags = exposure->GetCurveFlags(id); break;
  case kSurfaceExposure: flags = exposure->GetSurfaceFlags(id); break;
  // The answer of IsExposedObject serves directly as the flags, so it too must be non-zero for
  // Create to run.
  case kObjectExposure: flags = exposure->IsExposedObject(id); break;
  }
  if (flags == 0)
    return true;
  return Create(factory, attributes, id, flags);
}

bool CModelObjectHandler::Refuse(CSkinModelFactory& factory, char const* reason) const
{
  Core::CCharString message("Cannot create ");
  message.AppendString(m_what);
  message.AppendString(", ");
  message.AppendString(reason);
  factory.Log(CSkinModelFactory::kError, message.CStr());
  return false;
}

}  // namespace SkinEngine
}  // namespace Orchid
