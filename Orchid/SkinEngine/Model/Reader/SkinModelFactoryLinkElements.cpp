// The link and connection elements: every link is kept by the model without an identifier and
// its ends are bound by deferred commands, so they may be declared anywhere in the section.
#include "Orchid/DataModel/Objects/CaptureCurveLink.h"
#include "Orchid/DataModel/Objects/CaptureParamConnection.h"
#include "Orchid/DataModel/Objects/CaptureParamLink.h"
#include "Orchid/DataModel/Objects/CaptureParamTimeLink.h"
#include "Orchid/DataModel/Objects/CaptureParamToStringLink.h"
#include "Orchid/SkinEngine/Formula/FormulaBuilders.h"
#include "Orchid/SkinEngine/Model/ConnectCommand.h"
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

// Treats an empty id like a missing one, so callers have a single null check.
char const* NonEmptyId(Containers::IConstNamedAttributes const& attributes)
{
  char const* id = attributes.GetAttribute("id");
  return id && *id ? id : nullptr;
}

// Hands the link to the model, queues its source and target bindings and sets its trigger.
template <class Source, class Target, class Link>
void SetUpSingleLink(CSkinModelFactory& factory, Containers::IConstNamedAttributes const& attributes, Link* link,
                     Core::CCharString const& from, Core::CCharString const& to)
{
  // The model holds the link from here on. Callers keep configuring it through the pointer and do
  // not delete it, even when they go on to return false.
  factory.GetDefaultSource()->AddLink(link, 1);
  // The source is queued before the target, and the link queue keeps that order. The dictionary
  // passed is the one the factory resolves references in at this moment.
  factory.QueueLinkCommand(
      new TConnectCommand<Link, Source>(factory.GetObjectsDictionary(), link, &Link::SetSource, from.CStr()));
  factory.QueueLinkCommand(
      new TConnectCommand<Link, Target>(factory.GetObjectsDictionary(), link, &Link::SetTarget, to.CStr()));
  link->SetTriggerOnModify(AttributeEquals(attributes, "trigger_condition", "modify"));
}

// The published difference mode of a link or connection.
template <class Link>
bool PublishMode(CSkinModelFactory& factory, Containers::IConstNamedAttributes const& attributes, Link* link, bool diff)
{
  char const* id = NonEmptyId(attributes);
  // A link without an id has no name to publish its mode under; that is not an error.
  if (!id)
    return true;
  const Core::CCharString name = OptionName(id, "", "mode");
  return PublishSwitch(factory, name.CStr(), "normal;diff", diff, link, &Link::IsDiffMode, &Link::SetDiffMode);
}

}  // namespace

bool CSkinModelFactory::OnParamLink(Attributes const& attributes)
{
  Core::CCharString from;
  Core::CCharString to;
  // The ends are read before the link is created, so a missing end leaves nothing in the model or
  // in the queue.
  if (!ReadLinkEnds(attributes, *this, from, to))
    return false;
  auto* link = new CCaptureParamLink();
  SetUpSingleLink<ConstParamObject, ParamObject>(*this, attributes, link, from, to);

  bool result = true;
  const bool diff = AttributeEquals(attributes, "mode", "diff");
  link->SetDiffMode(diff);
  if (char const* formula = attributes.GetAttribute("formula")) {
    char const* variable = attributes.GetAttribute("variable");
    // The formula's free name is "x" unless the element names another: "x*x" works as it stands,
    // while "t*t" needs variable="t".
    CFunctionFormulaBuilder builder(variable ? variable : "x");
    std::unique_ptr<Math::IFunction> function(builder.BuildFromString(formula));
    if (function) {
      // The builder's function passes from the unique_ptr to the link.
      link->SetMappingFunction(function.release());
    } else {
      // The link stays in the model with its bindings queued; the false result reports the bad
      // formula, and the options below are still applied.
      Log(kError, "Cannot create curve for link, invalid formula.");
      result = false;
    }
  } else {
    // The response curve is read only when there is no formula, so an element that gives both uses
    // the formula alone.
    link->SetResponseCurve(ParseResponseCurveName(attributes.GetAttribute("response_curve")));
  }
  // The call comes before "&& result" so that the option is applied even after a bad formula.
  result = SetupReverseOption(attributes, *this, *link, "") && result;
  result = ParseEnabledAttribute(*link, *this, attributes, "") && result;
  link->SetNormalized(AttributeEquals(attributes, "normalized", "true"));
  // The mode switch is published only for a link whose other options were all accepted.
  if (result)
    result = PublishMode(*this, attributes, link, diff);
  return result;
}

bool CSkinModelFactory::OnParamToStringLink(Attributes const& attributes)
{
  Core::CCharString from;
  Core::CCharString to;
  if (!ReadLinkEnds(attributes, *this, from, to))
    return false;
  auto* link = new CCaptureParamToStringLink();
  SetUpSingleLink<ConstParamObject, StringObject>(*this, attributes, link, from, to);
  // Kept in a variable so that the enabled switch is applied before the format is parsed, and a
  // failure of either one reaches the result.
  const bool enabled = ParseEnabledAttribute(*link, *this, attributes, "");
  // The format is written straight into the link's own value-to-text converter.
  return ParseValueFormat(*this, link->GetValueToText(), attributes) && enabled;
}

bool CSkinModelFactory::OnCurveLink(Attributes const& attributes)
{
  Core::CCharString from;
  Core::CCharString to;
  if (!ReadLinkEnds(attributes, *this, from, to))
    return false;
  auto* link = new CCaptureCurveLink();
  // Both ends are curves, the source bound as read-only; this link has no mapping, reverse or mode
  // options to read.
  SetUpSingleLink<ConstCurveObject, CurveObject>(*this, attributes, link, from, to);
  return ParseEnabledAttribute(*link, *this, attributes, "");
}

bool CSkinModelFactory::OnStringLink(Attributes const& attributes)
{
  Core::CCharString from;
  Core::CCharString to;
  if (!ReadLinkEnds(attributes, *this, from, to))
    return false;
  auto* link = new CCaptureStringLink();
  SetUpSingleLink<ConstStringObject, StringObject>(*this, attributes, link, from, to);
  return ParseEnabledAttribute(*link, *this, attributes, "");
}

bool CSkinModelFactory::OnParamAnimatedLink(Attributes const& attributes)
{
  Core::CCharString from;
  Core::CCharString to;
  if (!ReadLinkEnds(attributes, *this, from, to))
    return false;
  // The time service is checked before the link is created, so a model without one gets an error
  // and no half-made link.
  System::ITimerProvider* timer = m_defaultSource->GetTimerProvider();
  if (!timer) {
    Log(kError, "Cannot create animated link, the model has no time service.");
    return false;
  }
  auto* link = new CCaptureParamTimeLink(timer);
  SetUpSingleLink<ConstParamObject, ParamObject>(*this, attributes, link, from, to);
  bool result = SetupRefreshTime(attributes, *this, *link);
  const int duration = ReadIntAttribute(attributes, "duration_ms", -1);
  // -1 means the attribute was not given, and the link then keeps the duration it was created
  // with.
  if (duration != -1)
    link->SetDuration(duration);
  return ParseEnabledAttribute(*link, *this, attributes, "") && result;
}

bool CSkinModelFactory::OnParamMultiLink(Attributes const& attributes)
{
  auto* link = new CMultipleCaptureParamLink();
  // Unlike the single links, a multiple link goes to the model before its ends are read, so the
  // model has it even when connecting fails.
  m_defaultSource->AddLink(link, 1);
  // A failure here, such as a missing end or an overlong list, is kept in result while the
  // remaining options are still set.
  bool result = ConnectMultipleParamLink(*this, attributes, *link);
  link->SetMuxFunction(ParseParamMuxFunction(attributes));
  link->SetNormalized(AttributeEquals(attributes, "normalized", "true"));
  result = SetupReverseOption(attributes, *this, *link, "") && result;
  // The limits are touched only when written: trigger_min="0" sets a limit of 0, while leaving it
  // out keeps the link's own value.
  if (attributes.GetAttribute("trigger_min"))
    link->SetTriggerMin(ReadFloatAttribute(attributes, "trigger_min", 0.0f));
  if (attributes.GetAttribute("trigger_max"))
    link->SetTriggerMax(ReadFloatAttribute(attributes, "trigger_max", 0.0f));
  return result;
}

bool CSkinModelFactory::OnCurveMultiLink(Attributes const& attributes)
{
  auto* link = new CMultipleCaptureCurveLink();
  m_defaultSource->AddLink(link, 1);
  const bool result = ConnectMultipleCurveLink(*this, attributes, *link);
  std::unique_ptr<Math::TNFunctionsAggregate<Math::IFunction>> operation(ParseCurveMuxFunction(attributes));
  // Without an operation from the attributes the link keeps the one it started with.
  if (operation)
    link->SetOperation(operation.get());
  return result;
}

bool CSkinModelFactory::OnStringMultiLink(Attributes const& attributes)
{
  auto* link = new CMultipleCaptureStringLink();
  m_defaultSource->AddLink(link, 1);
  const bool result = ConnectMultipleStringLink(*this, attributes, *link);
  // A missing separator counts as "", so it replaces a non-empty separator the link may start with
  // and the texts are joined directly.
  char const* separator = attributes.GetAttribute("separator");
  if (!separator)
    separator = "";
  // The setter is called only for a real change of separator.
  if (std::strcmp(separator, link->GetSeparator()) != 0)
    link->SetSeparator(separator);
  return result;
}

// Ties two parameters together. Both ends are bound as ParamObject, whereas the source of a link
// is bound as ConstParamObject, so neither end is limited to being read.
bool CSkinModelFactory::OnParamConnection(Attributes const& attributes)
{
  Core::CCharString id1;
  Core::CCharString id2;
  // As with the single links, a missing identifier ends the method before anything is created or
  // queued.
  if (!ReadConnectionEnds(attributes, *this, id1, id2))
    return false;
  auto* connection = new CCaptureParamConnection();
  m_defaultSource->AddLink(connection, 1);
  QueueLinkCommand(new TConnectCommand<CCaptureParamConnection, ParamObject>(
      m_objects, connection, &CCaptureParamConnection::SetFirst, id1.CStr()));
  QueueLinkCommand(new TConnectCommand<CCaptureParamConnection, ParamObject>(
      m_objects, connection, &CCaptureParamConnection::SetSecond, id2.CStr()));
  connection->SetResponseCurve(ParseResponseCurveName(attributes.GetAttribute("response_curve")));
  const bool diff = AttributeEquals(attributes, "mode", "diff");
  connection->SetDiffMode(diff);
  // The constraint is on by default; only constraint="false" turns it off.
  connection->SetConstraint(!AttributeEquals(attributes, "constraint", "false"));
  bool result = SetupReverseOption(attributes, *this, *connection, "");
  // Evaluated before the earlier result, so a bad reverse option does not keep the enabled switch
  // from being applied.
  result = ParseEnabledAttribute(*connection, *this, attributes, "") && result;
  connection->SetNormalized(AttributeEquals(attributes, "normalized", "true"));
  // As for a parameter link, the mode is published only when the options above succeeded, and only
  // under a non-empty id.
  if (result)
    result = PublishMode(*this, attributes, connection, diff);
  return result;
}

}  // namespace SkinEngine
}  // namespace Orchid
