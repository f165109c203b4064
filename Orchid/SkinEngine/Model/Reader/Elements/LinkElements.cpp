/*
 * Creates the link objects that carry values between named model objects. For the single links,
 * Open reads both ends and passes them to CreateLink, which makes the concrete link, gives it to
 * the model through SetUpSingleLink and then sets its options. PARAM_CONNECTION follows the same
 * path in its own Open, with two ends of equal rank. The model has the link before its options are
 * parsed, so a later error is reported by the return value and the link is not deleted here. The
 * objects at the ends are looked up by queued commands, not while the element is read.
 */
#include "Orchid/SkinEngine/Model/Reader/Elements/LinkElements.h"

#include "Orchid/DataModel/Objects/CaptureCurveLink.h"
#include "Orchid/DataModel/Objects/CaptureParamConnection.h"
#include "Orchid/DataModel/Objects/CaptureParamLink.h"
#include "Orchid/DataModel/Objects/CaptureParamTimeLink.h"
#include "Orchid/DataModel/Objects/CaptureParamToStringLink.h"
#include "Orchid/SkinEngine/Formula/FormulaBuilders.h"
#include "Orchid/SkinEngine/Model/ConnectCommand.h"
#include "Orchid/SkinEngine/Model/Reader/Elements/ModelAttributeLists.h"
#include "Orchid/SkinEngine/Model/Reader/ModelElementOptions.h"
#include "Orchid/SkinEngine/Model/Reader/SkinModelFactory.h"
#include "Orchid/SkinEngine/Parser/AttributeReaders.h"
#include "Orchid/SkinEngine/Parser/ConstantFormula.h"

#include <memory>
#include <string>

namespace Orchid {
namespace SkinEngine {

using namespace DataModel::Objects;

namespace {

// Hands the link to the model, queues its source and target bindings and sets its trigger.
template <class Source, class Target, class Link>
void SetUpSingleLink(CSkinModelFactory& factory, Containers::IConstNamedAttributes const& attributes, Link* link,
                     Core::CCharString const& from, Core::CCharString const& to)
{
  // Comes first, so that the link already belongs to the model when the commands holding its raw
  // pointer are queued.
  factory.GetDefaultSource()->AddLink(link, 1);
  // Source and Target name the interfaces the two ends must have. A param link asks for a
  // read-only source and a writable target, so a constant object can feed a link but not receive
  // from it.
  factory.QueueLinkCommand(
      new TConnectCommand<Link, Source>(factory.GetObjectsDictionary(), link, &Link::SetSource, from.CStr()));
  factory.QueueLinkCommand(
      new TConnectCommand<Link, Target>(factory.GetObjectsDictionary(), link, &Link::SetTarget, to.CStr()));
  // Any other value, or no attribute at all, leaves the trigger on modify off.
  link->SetTriggerOnModify(AttributeEquals(attributes, "trigger_condition", "modify"));
}

// The published difference mode of a link or connection with an id.
template <class Link>
bool PublishMode(CSkinModelFactory& factory, Containers::IConstNamedAttributes const& attributes, Link* link, bool diff)
{
  // The id serves only to name the published switch. Without one there is nothing to publish,
  // which counts as success.
  char const* id = NonEmptyAttribute(attributes, "id");
  if (!id)
    return true;
  const Core::CCharString name = OptionName(id, "", "mode");
  // The switch works on the link through the getter and setter given here, and diff is the mode
  // the element has just set; call this after SetDiffMode so that the two agree.
  return PublishSwitch(factory, name.CStr(), "normal;diff", diff, link, &Link::IsDiffMode, &Link::SetDiffMode);
}

std::vector<SElementAttribute> ModeAttributes()
{
  // Listed together because PublishMode builds the switch's name from the id.
  return {{"id", EAttributeKind::kText}, {"mode", EAttributeKind::kWord}};
}

}  // namespace

// ---- the shared part

bool CSingleLinkHandler::PreParse(CSkinModelFactory& factory, Attributes const& attributes) const
{
  Core::CCharString from;
  Core::CCharString to;
  // With one end missing, neither name is exposed. The pre-parse still succeeds, and it is Open
  // that refuses the element.
  if (ReadLinkEnds(attributes, factory, from, to) && factory.GetExposure()) {
    factory.GetExposure()->AddExposedName(from.CStr());
    factory.GetExposure()->AddExposedName(to.CStr());
  }
  return true;
}

bool CSingleLinkHandler::Open(CSkinModelFactory& factory, Attributes const& attributes) const
{
  Core::CCharString from;
  Core::CCharString to;
  // Checked before anything is created, so a CreateLink can count on having both names and a
  // refused element leaves no link behind.
  if (!ReadLinkEnds(attributes, factory, from, to))
    return false;
  return CreateLink(factory, attributes, from, to);
}

// ---- PARAM_LINK

std::vector<SElementAttribute> CParamLinkHandler::GetAttributes() const
{
  return Joined(LinkEndAttributes(), {ModeAttributes(),
                                      {{"formula", EAttributeKind::kFormula},
                                       {"variable", EAttributeKind::kText},
                                       {"response_curve", EAttributeKind::kWord},
                                       {"reverse", EAttributeKind::kWord},
                                       {"normalized", EAttributeKind::kWord}}});
}

bool CParamLinkHandler::CreateLink(CSkinModelFactory& factory, Attributes const& attributes,
                                   Core::CCharString const& from, Core::CCharString const& to) const
{
  auto* link = new CCaptureParamLink();
  // Done before the options are parsed: from here on the model has the link, and a failure below
  // needs no cleanup.
  SetUpSingleLink<ConstParamObject, ParamObject>(factory, attributes, link, from, to);

  bool result = true;
  const bool diff = AttributeEquals(attributes, "mode", "diff");
  link->SetDiffMode(diff);
  // A formula takes precedence: when the attribute is present, even if it is empty, response_curve
  // is not read.
  if (char const* formula = attributes.GetAttribute("formula")) {
    CFunctionFormulaBuilder builder(AttributeOr(attributes, "variable", "x"));
    // Held by the unique_ptr until the link takes it over, so a function is not lost on the way.
    std::unique_ptr<Math::IFunction> function(builder.BuildFromString(formula));
    if (function) {
      link->SetMappingFunction(function.release());
      // The builder can return a function and an error text at once, meaning that it left
      // something out. The link uses what was built and only a warning is logged.
      if (*builder.GetErrorText()) {
        const std::string message = std::string(factory.GetCurrentElementName()) + ": " + QuotedFormula(formula) +
                                    ": " + builder.GetErrorText() + ", skipped";
        factory.Log(CSkinModelFactory::kWarning, message.c_str());
      }
    } else {
      const std::string message =
          std::string(factory.GetCurrentElementName()) + ": " + QuotedFormula(formula) + ": " + builder.GetErrorText();
      factory.Log(CSkinModelFactory::kError, message.c_str());
      // Parsing goes on after this, so that errors in the remaining options are found in the same
      // run.
      result = false;
    }
  } else {
    link->SetResponseCurve(ParseResponseCurveName(attributes.GetAttribute("response_curve")));
  }
  // The call stands to the left of && on purpose. Written as "result && Setup...", a failed
  // formula would keep the reverse and enabled options from being read.
  result = SetupReverseOption(attributes, factory, *link, "") && result;
  result = ParseEnabledAttribute(*link, factory, attributes, "") && result;
  link->SetNormalized(AttributeEquals(attributes, "normalized", "true"));
  // The mode switch is published only for a link whose options were all accepted.
  if (result)
    result = PublishMode(factory, attributes, link, diff);
  return result;
}

// ---- PARAM_TO_STRING_LINK

std::vector<SElementAttribute> CParamToStringLinkHandler::GetAttributes() const
{
  return Joined(LinkEndAttributes(), {ValueFormatAttributes()});
}

bool CParamToStringLinkHandler::CreateLink(CSkinModelFactory& factory, Attributes const& attributes,
                                           Core::CCharString const& from, Core::CCharString const& to) const
{
  auto* link = new CCaptureParamToStringLink();
  SetUpSingleLink<ConstParamObject, StringObject>(factory, attributes, link, from, to);
  // Stored first and combined below, so the value format is parsed even when the enabled attribute
  // is wrong.
  const bool enabled = ParseEnabledAttribute(*link, factory, attributes, "");
  return ParseValueFormat(factory, link->GetValueToText(), attributes) && enabled;
}

// ---- CURVE_LINK and STRING_LINK

std::vector<SElementAttribute> CCurveLinkHandler::GetAttributes() const { return LinkEndAttributes(); }

bool CCurveLinkHandler::CreateLink(CSkinModelFactory& factory, Attributes const& attributes,
                                   Core::CCharString const& from, Core::CCharString const& to) const
{
  auto* link = new CCaptureCurveLink();
  // The ends are curves here, and apart from the trigger only the enabled attribute is left to
  // parse.
  SetUpSingleLink<ConstCurveObject, CurveObject>(factory, attributes, link, from, to);
  return ParseEnabledAttribute(*link, factory, attributes, "");
}

std::vector<SElementAttribute> CStringLinkHandler::GetAttributes() const { return LinkEndAttributes(); }

bool CStringLinkHandler::CreateLink(CSkinModelFactory& factory, Attributes const& attributes,
                                    Core::CCharString const& from, Core::CCharString const& to) const
{
  auto* link = new CCaptureStringLink();
  // Text at both ends, unlike PARAM_TO_STRING_LINK, so there is no value format to read.
  SetUpSingleLink<ConstStringObject, StringObject>(factory, attributes, link, from, to);
  return ParseEnabledAttribute(*link, factory, attributes, "");
}

// ---- PARAM_ANIMATED_LINK

std::vector<SElementAttribute> CParamAnimatedLinkHandler::GetAttributes() const
{
  return Joined(LinkEndAttributes(),
                {{{"refresh_time_ms", EAttributeKind::kInteger}, {"duration_ms", EAttributeKind::kInteger}}});
}

bool CParamAnimatedLinkHandler::CreateLink(CSkinModelFactory& factory, Attributes const& attributes,
                                           Core::CCharString const& from, Core::CCharString const& to) const
{
  // The link is constructed with the timer, so this is tested before the link exists; returning
  // here leaves nothing in the model and no command in the queue.
  System::ITimerProvider* timer = factory.GetDefaultSource()->GetTimerProvider();
  if (!timer) {
    factory.Log(CSkinModelFactory::kError, "Cannot create animated link, the model has no time service.");
    return false;
  }
  auto* link = new CCaptureParamTimeLink(timer);
  SetUpSingleLink<ConstParamObject, ParamObject>(factory, attributes, link, from, to);
  bool result = SetupRefreshTime(attributes, factory, *link);
  // -1 stands for "not given" and keeps the link's own duration. duration_ms="250" sets 250 and
  // "0" sets 0, but an explicit "-1" is treated like a missing attribute.
  const int duration = ReadIntAttribute(attributes, "duration_ms", -1);
  if (duration != -1)
    link->SetDuration(duration);
  // The enabled attribute is parsed even if the refresh time failed, since the earlier result is
  // tested last.
  return ParseEnabledAttribute(*link, factory, attributes, "") && result;
}

// ---- PARAM_CONNECTION

std::vector<SElementAttribute> CParamConnectionHandler::GetAttributes() const
{
  // The ends are id1 and id2 instead of the shared link ends, so "enabled" is listed here by
  // itself. A trigger condition is neither listed nor read for a connection.
  return Joined({{"id1", EAttributeKind::kIdentifier}, {"id2", EAttributeKind::kIdentifier}},
                {ModeAttributes(),
                 {{"response_curve", EAttributeKind::kWord},
                  {"constraint", EAttributeKind::kWord},
                  {"reverse", EAttributeKind::kWord},
                  {"enabled", EAttributeKind::kWord},
                  {"normalized", EAttributeKind::kWord}}});
}

bool CParamConnectionHandler::PreParse(CSkinModelFactory& factory, Attributes const& attributes) const
{
  Core::CCharString id1;
  Core::CCharString id2;
  // As with the single links, a missing end exposes neither name and does not fail the pre-parse.
  if (ReadConnectionEnds(attributes, factory, id1, id2) && factory.GetExposure()) {
    factory.GetExposure()->AddExposedName(id1.CStr());
    factory.GetExposure()->AddExposedName(id2.CStr());
  }
  return true;
}

bool CParamConnectionHandler::Open(CSkinModelFactory& factory, Attributes const& attributes) const
{
  Core::CCharString id1;
  Core::CCharString id2;
  if (!ReadConnectionEnds(attributes, factory, id1, id2))
    return false;
  auto* connection = new CCaptureParamConnection();
  factory.GetDefaultSource()->AddLink(connection, 1);
  ISkinDynamicObjectsDictionary* objects = factory.GetObjectsDictionary();
  // Both ends ask for the writable ParamObject, because values travel in both directions; a
  // constant param fits neither end.
  factory.QueueLinkCommand(new TConnectCommand<CCaptureParamConnection, ParamObject>(
      objects, connection, &CCaptureParamConnection::SetFirst, id1.CStr()));
  factory.QueueLinkCommand(new TConnectCommand<CCaptureParamConnection, ParamObject>(
      objects, connection, &CCaptureParamConnection::SetSecond, id2.CStr()));
  connection->SetResponseCurve(ParseResponseCurveName(attributes.GetAttribute("response_curve")));
  const bool diff = AttributeEquals(attributes, "mode", "diff");
  connection->SetDiffMode(diff);
  // The defaults of the two flags are opposite. The constraint is on unless the attribute is
  // "false", so leaving it out turns it on, while normalized below is off unless it is "true".
  connection->SetConstraint(!AttributeEquals(attributes, "constraint", "false"));
  bool result = SetupReverseOption(attributes, factory, *connection, "");
  // The call comes before && so that it runs whatever the reverse option returned.
  result = ParseEnabledAttribute(*connection, factory, attributes, "") && result;
  connection->SetNormalized(AttributeEquals(attributes, "normalized", "true"));
  if (result)
    result = PublishMode(factory, attributes, connection, diff);
  return result;
}

}  // namespace SkinEngine
}  // namespace Orchid
