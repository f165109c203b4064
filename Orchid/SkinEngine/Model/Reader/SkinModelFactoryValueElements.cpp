// The value elements: PARAM, FORMULA_PARAM, CURVE, FORMULA_CURVE, FORMULA_SURFACE, STRING and
// FUNCTION_INVOKE_ACTION.
#include "Orchid/DataModel/Objects/Action.h"
#include "Orchid/DataModel/Objects/CaptureCurve.h"
#include "Orchid/DataModel/Objects/CaptureParam.h"
#include "Orchid/DataModel/Objects/CaptureString.h"
#include "Orchid/DataModel/Objects/ParametrizedCaptureObject.h"
#include "Orchid/Math/Constant.h"
#include "Orchid/SkinEngine/Model/ConnectCommand.h"
#include "Orchid/SkinEngine/Model/Reader/ModelElementOptions.h"
#include "Orchid/SkinEngine/Model/Reader/ModelFormula.h"
#include "Orchid/SkinEngine/Model/Reader/OpenUrlFunctionWrapperCommand.h"
#include "Orchid/SkinEngine/Model/Reader/SkinModelFactory.h"
#include "Orchid/SkinEngine/Model/SkinModel.h"

#include <cstring>

namespace Orchid {
namespace SkinEngine {

using DataModel::Objects::CParametrizedCaptureCurve;
using DataModel::Objects::CParametrizedCaptureParam;
using DataModel::Objects::CParametrizedCaptureSurface;

namespace {

// Treats an empty id like a missing one, so the handlers below need a single null test.
char const* NonEmptyId(Containers::IConstNamedAttributes const& attributes)
{
  char const* id = attributes.GetAttribute("id");
  return id && *id ? id : nullptr;
}

// The fallback replaces a missing attribute, not an empty one: variable="" yields the empty
// string, not "x".
char const* AttributeOr(Containers::IConstNamedAttributes const& attributes, char const* name, char const* fallback)
{
  char const* value = attributes.GetAttribute(name);
  return value ? value : fallback;
}

}  // namespace

namespace {

// One binding per input of the formula, numbers first, then curves, then surfaces.
template <class T, class FormulaObject>
void QueueBindings(CSkinModelFactory& factory, FormulaObject* object, Math::TIParametrizedFunction<T> const& formula)
{
  ISkinDynamicObjectsDictionary* objects = factory.GetObjectsDictionary();
  // The inputs are bound at linking, so a formula may name objects that are declared after it. A
  // formula with two parameters and one curve as inputs queues three commands: two for
  // ConnectParam and one for ConnectCurve.
  ForEachFormulaInput(formula, [&](int kind, char const* name) {
    switch (kind) {
    case 0:
      factory.QueueLinkCommand(new TConnectByRefWithIdCommand<FormulaObject, ConstParamObject>(
          objects, object, &FormulaObject::ConnectParam, name));
      break;
    case 1:
      factory.QueueLinkCommand(new TConnectByRefWithIdCommand<FormulaObject, ConstCurveObject>(
          objects, object, &FormulaObject::ConnectCurve, name));
      break;
    // Every kind other than 0 and 1 is taken for a surface, so a new kind of input needs a case of
    // its own above this one.
    default:
      factory.QueueLinkCommand(new TConnectByRefWithIdCommand<FormulaObject, ConstSurfaceObject>(
          objects, object, &FormulaObject::ConnectSurface, name));
      break;
    }
  });
}

}  // namespace

bool CSkinModelFactory::OnParam(Attributes const& attributes)
{
  char const* id = NonEmptyId(attributes);
  if (!id) {
    Log(kError, "Cannot create parameter, id field is empty.");
    return false;
  }
  // Flags of 0 mean that nobody needs the parameter, so it is left out and the element still
  // counts as handled.
  const int flags = m_exposure->GetParamFlags(id);
  if (flags == 0)
    return true;
  auto* param = new DataModel::Objects::CCaptureParam();
  // A bad description does not stop the creation: the parameter is added all the same, and the
  // failure shows in the return value.
  const bool described = ParseParamDescription(*this, param->info, attributes, "");
  // Has to follow the parsing of the description, which supplies the default value used as the
  // starting value.
  param->SetValue(param->info.GetDefaultValue());
  if (!m_defaultSource->AddParam(id, param, flags, 1))
    return false;
  RecordPersistence(attributes, *this, id);
  return described;
}

bool CSkinModelFactory::OnFormulaParam(Attributes const& attributes)
{
  char const* id = NonEmptyId(attributes);
  if (!id) {
    Log(kError, "Cannot create param, id field is empty.");
    return false;
  }
  // Built before the flags are asked for, so an invalid formula is an error even in a parameter
  // that nobody needs.
  TModelFormula<Math::IConstant> formula = BuildModelFormula<Math::IConstant>(attributes.GetAttribute("formula"));
  if (!formula) {
    Log(kError, "Cannot create param, invalid formula.");
    return false;
  }
  const int flags = m_exposure->GetParamFlags(id);
  if (flags == 0)
    return true;
  // The reference is taken before release(), since the smart pointer is empty afterwards. It
  // refers to the formula object now held by param, so it may be used only while param is alive.
  Math::TIParametrizedFunction<Math::IConstant> const& inputs = *formula;
  auto* param = new CParametrizedCaptureParam(formula.release());
  const bool described = ParseParamDescription(*this, param->info, attributes, "");
  // As a wrapper, so that the model disconnects it from its inputs before anything dies.
  const bool added = m_defaultSource->AddConstParamWrapper(id, param, flags, 1);
  // Bindings are queued only for a parameter the model accepted. Otherwise the queue would hold
  // commands for an object that was not registered, and the inputs reference would be read without
  // knowing that its owner still exists.
  if (added) {
    RecordPersistence(attributes, *this, id);
    QueueBindings(*this, param, inputs);
  }
  return described && added;
}

bool CSkinModelFactory::OnCurve(Attributes const& attributes)
{
  char const* id = NonEmptyId(attributes);
  if (!id) {
    Log(kError, "Cannot create curve, id field is empty.");
    return false;
  }
  const int flags = m_exposure->GetCurveFlags(id);
  if (flags == 0)
    return true;
  auto* curve = new DataModel::Objects::CCaptureCurve();
  // The axes are parsed in separate statements because a joined && would skip the y description
  // when the x description is bad.
  const bool x = ParseParamDescription(*this, curve->info.XInfo(), attributes, "x_");
  const bool y = ParseParamDescription(*this, curve->info.YInfo(), attributes, "y_");
  // The curve starts flat at the default of its y description, so that description must be parsed
  // first. With a y default of 0.5 the curve gives 0.5 at every x.
  const Math::CConstantFunction constant(curve->info.YInfo().GetDefaultValue());
  curve->SetValue(constant);
  const bool added = m_defaultSource->AddCurve(id, curve, flags, 1);
  RecordPersistence(attributes, *this, id);
  return x && y && added;
}

bool CSkinModelFactory::OnFormulaCurve(Attributes const& attributes)
{
  char const* id = NonEmptyId(attributes);
  if (!id) {
    Log(kError, "Cannot create curve, id field is empty.");
    return false;
  }
  // The "variable" attribute names the function's argument, with "x" as the fallback. With
  // variable="t" the t in the formula "2*t" is the argument and not an input to be bound.
  TModelFormula<Math::IFunction> formula =
      BuildModelFormula<Math::IFunction>(attributes.GetAttribute("formula"), AttributeOr(attributes, "variable", "x"));
  if (!formula) {
    Log(kError, "Cannot create curve, invalid formula.");
    return false;
  }
  const int flags = m_exposure->GetCurveFlags(id);
  if (flags == 0)
    return true;
  // Taken before release() for the same reason as in OnFormulaParam: QueueBindings needs the
  // formula after the curve has received it.
  Math::TIParametrizedFunction<Math::IFunction> const& inputs = *formula;
  auto* curve = new CParametrizedCaptureCurve(formula.release());
  const bool x = ParseParamDescription(*this, curve->info.XInfo(), attributes, "x_");
  const bool y = ParseParamDescription(*this, curve->info.YInfo(), attributes, "y_");
  const bool added = m_defaultSource->AddConstCurveWrapper(id, curve, flags, 1);
  if (added) {
    RecordPersistence(attributes, *this, id);
    QueueBindings(*this, curve, inputs);
  }
  return x && y && added;
}

bool CSkinModelFactory::OnFormulaSurface(Attributes const& attributes)
{
  char const* id = NonEmptyId(attributes);
  if (!id) {
    Log(kError, "Cannot create surface, id field is empty.");
    return false;
  }
  // The two arguments can be renamed independently, so x_variable="u" alone gives a function of u
  // and y, in that order.
  TModelFormula<Math::IBinaryFunction> formula = BuildModelFormula<Math::IBinaryFunction>(
      attributes.GetAttribute("formula"), AttributeOr(attributes, "x_variable", "x"),
      AttributeOr(attributes, "y_variable", "y"));
  if (!formula) {
    Log(kError, "Cannot create surface, invalid formula.");
    return false;
  }
  const int flags = m_exposure->GetSurfaceFlags(id);
  if (flags == 0)
    return true;
  Math::TIParametrizedFunction<Math::IBinaryFunction> const& inputs = *formula;
  auto* surface = new CParametrizedCaptureSurface(formula.release());
  // Each axis is parsed even when an earlier one fails. The results are joined at the end, so one
  // bad axis makes the element fail although the surface may already be in the model with its
  // bindings queued.
  const bool x = ParseParamDescription(*this, surface->info.XInfo(), attributes, "x_");
  const bool y = ParseParamDescription(*this, surface->info.YInfo(), attributes, "y_");
  const bool z = ParseParamDescription(*this, surface->info.ZInfo(), attributes, "z_");
  const bool added = m_defaultSource->AddConstSurfaceWrapper(id, surface, flags, 1);
  if (added) {
    RecordPersistence(attributes, *this, id);
    QueueBindings(*this, surface, inputs);
  }
  return x && y && z && added;
}

bool CSkinModelFactory::OnString(Attributes const& attributes)
{
  char const* id = NonEmptyId(attributes);
  if (!id) {
    Log(kError, "Cannot create string, id field is empty.");
    return false;
  }
  // Strings are tested with IsExposedObject instead of type-specific flags, and a needed one is
  // registered with the fixed flag kRegisterObject.
  if (m_exposure->IsExposedObject(id) == 0)
    return true;
  auto* text = new DataModel::Objects::CCaptureString();
  // The same text becomes both the default and the current value; without the attribute both are
  // empty.
  char const* defaultText = AttributeOr(attributes, "default", "");
  text->info.SetDefaultValue(defaultText);
  text->SetValue(defaultText);
  ReadNameAndComment(attributes, text->info, "");
  m_defaultSource->AddString(id, text, kRegisterObject, 1);
  RecordPersistence(attributes, *this, id);
  return true;
}

bool CSkinModelFactory::OnInvokeAction(Attributes const& attributes)
{
  char const* id = NonEmptyId(attributes);
  if (!id) {
    Log(kError, "Cannot create action, id field is empty.");
    return false;
  }
  // Tested before the function and its argument, so an action that nobody needs succeeds even when
  // its other attributes are unusable.
  if (m_exposure->IsExposedObject(id) == 0)
    return true;
  char const* function = attributes.GetAttribute("function");
  if (!function || !*function) {
    Log(kError, "Cannot create action, 'function' field is empty.");
    return false;
  }
  // OpenUrl is the one function known here. Another one needs its own branch at this point, and
  // PreParseInvokeAction must report the identifiers its arguments refer to.
  if (std::strcmp(function, "OpenUrl") != 0) {
    Core::CCharString message(function);
    message.AppendString(": unkown function");
    Log(kError, message.CStr());
    return false;
  }
  char const* url = attributes.GetAttribute("arg_url");
  if (!url) {
    Log(kError, "Cannot create action, 'file_name' field is empty.");
    return false;
  }
  auto* command = new COpenUrlFunctionWrapperCommand();
  // The command is handed to the model before it is given its text, so the model can disconnect it
  // whichever branch below supplies the input.
  m_defaultSource->AddDisconnectable(command, 0);
  if (IsQuotedLiteral(url)) {
    const std::size_t length = std::strlen(url);
    Core::CCharString literal;
    // Drops the first and last character: for 'abc' the length is 5, and 3 characters are copied
    // from position 1. This relies on IsQuotedLiteral having found both quotes.
    literal.AppendChars(url + 1, static_cast<std::int32_t>(length - 2));
    auto* text = new DataModel::Objects::CConstCaptureString(literal.CStr());
    // A literal has no id and no element of its own, so the model adopts the string object made
    // for it. The object exists already, which is why the command is connected at once instead of
    // through the queue.
    AdoptConstCaptureString(*m_defaultSource, text);
    command->Connect(text);
  } else {
    // Here url is the id of a string object that may not exist yet, so the connection waits for
    // linking.
    QueueLinkCommand(new TConnectByRefCommand<COpenUrlFunctionWrapperCommand, ConstStringObject>(
        m_objects, command, &COpenUrlFunctionWrapperCommand::Connect, url));
  }
  m_defaultSource->AddAction(id, new DataModel::Objects::CAction(command, true), 1);
  return true;
}

}  // namespace SkinEngine
}  // namespace Orchid
