/*
 * Turns an action element into an action whose command opens a URL. PreParse reports the string
 * object that the element refers to, so that it is known as exposed before the main pass. Create
 * validates the attributes, hands a new command to the model and gives it its text: at once for a
 * quoted literal, through a queued link command for an id. The action that wraps the command is
 * registered last.
 */
#include "Orchid/SkinEngine/Model/Reader/Elements/ActionElement.h"

#include "Orchid/DataModel/Objects/Action.h"
#include "Orchid/DataModel/Objects/CaptureString.h"
#include "Orchid/SkinEngine/Model/ConnectCommand.h"
#include "Orchid/SkinEngine/Model/Reader/ModelElementOptions.h"
#include "Orchid/SkinEngine/Model/Reader/OpenUrlFunctionWrapperCommand.h"
#include "Orchid/SkinEngine/Model/Reader/SkinModelFactory.h"
#include "Orchid/SkinEngine/Model/SkinModel.h"
#include "Orchid/SkinEngine/Parser/AttributeReaders.h"

#include <cstring>

namespace Orchid {
namespace SkinEngine {

std::vector<SElementAttribute> CInvokeActionHandler::GetAttributes() const
{
  return {{"id", EAttributeKind::kText}, {"function", EAttributeKind::kWord}, {"arg_url", EAttributeKind::kText}};
}

bool CInvokeActionHandler::PreParse(CSkinModelFactory& factory, Attributes const& attributes) const
{
  char const* url = attributes.GetAttribute("arg_url");
  // A literal names no object, so there is nothing to expose for it.
  if (AttributeEquals(attributes, "function", "OpenUrl") && !IsQuotedLiteral(url) && url && factory.GetExposure())
    factory.GetExposure()->AddExposedName(url);
  // Bad attributes do not fail here; Create logs them in the main pass.
  return true;
}

bool CInvokeActionHandler::Create(CSkinModelFactory& factory, Attributes const& attributes, char const* id, int) const
{
  char const* function = attributes.GetAttribute("function");
  if (!function || !*function)
    return Refuse(factory, "'function' field is empty.");
  // The comparison is exact, including case: "openurl" is refused.
  if (std::strcmp(function, "OpenUrl") != 0) {
    Core::CCharString message(function);
    message.AppendString(": unkown function");
    factory.Log(CSkinModelFactory::kError, message.CStr());
    return false;
  }
  char const* url = attributes.GetAttribute("arg_url");
  if (!url)
    return Refuse(factory, "'file_name' field is empty.");
  ISkinModel* model = factory.GetDefaultSource();
  auto* command = new COpenUrlFunctionWrapperCommand(
      factory.GetParser() ? factory.GetParser()->GetRootFolder() : nullptr, model->GetObjects());
  model->AddDisconnectable(command, 0);
  if (IsQuotedLiteral(url)) {
    // Both quotes are cut off: for 'abc' the length is 5, and 3 characters are copied from the
    // second one on.
    const std::size_t length = std::strlen(url);
    Core::CCharString literal;
    literal.AppendChars(url + 1, static_cast<std::int32_t>(length - 2));
    auto* text = new DataModel::Objects::CConstCaptureString(literal.CStr());
    AdoptConstCaptureString(*model, text);
    command->Connect(text);
  } else {
    // The id is looked up when the queued command runs, so the string object may be declared after
    // this action.
    factory.QueueLinkCommand(new TConnectByRefCommand<COpenUrlFunctionWrapperCommand, ConstStringObject>(
        factory.GetObjectsDictionary(), command, &COpenUrlFunctionWrapperCommand::Connect, url));
  }
  model->AddAction(id, new DataModel::Objects::CAction(command, true), 1);
  return true;
}

}  // namespace SkinEngine
}  // namespace Orchid
