/*
 * Turns a formula attribute into a capture object and later ties the names in that formula to
 * other objects of the model. The pre-parse builds the formula just to learn its inputs and expose
 * them. Check builds it with the element's own variable names and logs what is wrong; Create
 * builds it again, moves it into the capture object, adds that to the default source and queues
 * one command per input. The handlers keep nothing between these calls, so each works from the
 * attributes alone. A queued command looks its name up when it runs, and either binds the object
 * or logs why it cannot.
 */
#include "Orchid/SkinEngine/Model/Reader/Elements/FormulaElements.h"

#include "Orchid/DataModel/Objects/ParametrizedCaptureObject.h"
#include "Orchid/SkinEngine/Model/ConnectCommand.h"
#include "Orchid/SkinEngine/Model/Reader/Elements/ModelAttributeLists.h"
#include "Orchid/SkinEngine/Model/Reader/ModelElementOptions.h"
#include "Orchid/SkinEngine/Model/Reader/ModelFormula.h"
#include "Orchid/SkinEngine/Model/Reader/SkinModelFactory.h"
#include "Orchid/SkinEngine/Model/SkinModel.h"
#include "Orchid/SkinEngine/Model/SkinModelLookups.h"
#include "Orchid/SkinEngine/Parser/ConstantFormula.h"

#include <memory>
#include <string>

namespace Orchid {
namespace SkinEngine {

using DataModel::Objects::CParametrizedCaptureCurve;
using DataModel::Objects::CParametrizedCaptureParam;
using DataModel::Objects::CParametrizedCaptureSurface;

namespace {

// What a formula took an input name for, when no object of that kind has it: a number, a curve
// called with one argument, a surface called with two.
std::string MissingInputReason(int kind, char const* name, bool exists)
{
  // The way a name is used in the formula sets the kind, and the lookup sets exists. If a formula
  // calls env with one argument (kind 1), a missing env gives "unknown function 'env' of 1
  // argument", while an env that is found but has no curve interface gives "'env' is not a curve".
  const std::string quoted = std::string("'") + name + "'";
  switch (kind) {
  case 0: return exists ? quoted + " is not a number" : "unknown name " + quoted;
  case 1: return exists ? quoted + " is not a curve" : "unknown function " + quoted + " of 1 argument";
  default: return exists ? quoted + " is not a surface" : "unknown function " + quoted + " of 2 arguments";
  }
}

// Binds one input of a formula once the name is known to stand for an object of the input's
// kind; otherwise says what the formula took the name for.
template <class Target>
class TFormulaInputCommand : public virtual Core::TIReturnCommand<bool>
{
public:
  // Takes ownership of bind, which is deleted with this command whether it ran or not; the
  // dictionary is only borrowed and has to outlive the command. The name is copied, and a null
  // name becomes an empty one.
  TFormulaInputCommand(CSkinModelFactory::DeferredCommand* bind, ISkinDynamicObjectsDictionary* objects, int kind,
                       char const* name)
      : m_bind(bind), m_objects(objects), m_kind(kind), m_name(name ? name : "")
  {
  }
  bool Execute() override
  {
    // The lookup happens here and not in the constructor, so an input may be declared after the
    // formula that uses it.
    Runtime::IDynamicObject* entry = m_objects ? m_objects->FindObject(m_name.c_str()) : nullptr;
    if (!GetSkinInterface<Target>(entry)) {
      // The entry pointer becomes the exists flag: null selects the "unknown" texts, non-null the
      // "is not a" ones. Without a dictionary there is no log to write to either, and the command
      // just returns false.
      if (Core::IMessageLog* log = m_objects ? m_objects->GetAttachedObject() : nullptr)
        log->AddMessage(Core::IMessageLog::kError, MissingInputReason(m_kind, m_name.c_str(), entry).c_str(), 0);
      return false;
    }
    // The type has been checked by now, so what the inner command returns is the result of the
    // binding itself.
    return m_bind->Execute();
  }

private:
  std::unique_ptr<CSkinModelFactory::DeferredCommand> m_bind;
  ISkinDynamicObjectsDictionary* m_objects;
  int m_kind;
  std::string m_name;
};

// "FORMULA_PARAM 'f': formula '...'", what a message about the element's formula starts with.
std::string FormulaContext(CSkinModelFactory const& factory, Containers::IConstNamedAttributes const& attributes)
{
  // An element without an id, or with an empty one, is named by its element name alone.
  std::string context = factory.GetCurrentElementName();
  if (char const* id = NonEmptyAttribute(attributes, "id"))
    context += std::string(" '") + id + "'";
  return context + ": " + QuotedFormula(attributes.GetAttribute("formula"));
}

// One binding per input of the formula, numbers first, then curves, then surfaces.
template <class T, class FormulaObject>
void QueueBindings(CSkinModelFactory& factory, Containers::IConstNamedAttributes const& attributes,
                   FormulaObject* object, Math::TIParametrizedFunction<T> const& formula)
{
  ISkinDynamicObjectsDictionary* objects = factory.GetObjectsDictionary();
  const std::string context = FormulaContext(factory, attributes);
  // A formula with two numbers and one curve as inputs queues three commands, and all of them
  // carry the same context, so a message can be traced to the element.
  ForEachFormulaInput(formula, [&](int kind, char const* name) {
    CSkinModelFactory::DeferredCommand* command = nullptr;
    switch (kind) {
    case 0:
      // The inner command does the connecting and the outer one guards it. Both get the same
      // dictionary and name, so the object checked is the object bound; the interface type and the
      // Connect method must be changed together.
      command =
          new TFormulaInputCommand<ConstParamObject>(new TConnectByRefWithIdCommand<FormulaObject, ConstParamObject>(
                                                         objects, object, &FormulaObject::ConnectParam, name),
                                                     objects, kind, name);
      break;
    case 1:
      command =
          new TFormulaInputCommand<ConstCurveObject>(new TConnectByRefWithIdCommand<FormulaObject, ConstCurveObject>(
                                                         objects, object, &FormulaObject::ConnectCurve, name),
                                                     objects, kind, name);
      break;
    // Kind 2, a surface called with two arguments.
    default:
      command = new TFormulaInputCommand<ConstSurfaceObject>(
          new TConnectByRefWithIdCommand<FormulaObject, ConstSurfaceObject>(objects, object,
                                                                            &FormulaObject::ConnectSurface, name),
          objects, kind, name);
      break;
    }
    factory.QueueLinkCommand(command, context.c_str());
  });
}

// Logs the element's formula error with its reason; false.
bool RefuseFormula(CSkinModelFactory& factory, Containers::IConstNamedAttributes const& attributes,
                   std::string const& reason)
{
  // The builder may fail without giving a reason, and the message then ends in a general text
  // instead of a bare colon.
  const std::string message =
      FormulaContext(factory, attributes) + ": " + (reason.empty() ? "the formula does not build" : reason);
  factory.Log(CSkinModelFactory::kError, message.c_str());
  return false;
}

// Needs every input of the formula, built with the variables x and y whatever the element
// names them; an element with an id whose formula does not build fails the pre-parse, with why.
template <class T, class... Names>
bool NeedFormulaInputs(CSkinModelFactory& factory, Containers::IConstNamedAttributes const& attributes,
                       Names... variables)
{
  // The formula is built only when the element has an id. An invalid formula on an element without
  // one therefore passes here and is left to Check.
  if (NonEmptyAttribute(attributes, "id")) {
    std::string reason;
    TModelFormula<T> formula = BuildModelFormulaOrSayWhy<T>(reason, attributes.GetAttribute("formula"), variables...);
    if (!formula)
      return RefuseFormula(factory, attributes, reason);
    // Without an exposure object the names have nowhere to go, but the formula has still been
    // built above, so its errors are reported all the same.
    if (ISkinModelExposure* exposure = factory.GetExposure())
      ForEachFormulaInput(*formula, [exposure](int, char const* name) { exposure->AddExposedName(name); });
  }
  // A persistent or exposed element is wanted for its own sake, so it exposes its own id even if
  // nothing else in the model names it.
  if (IsPersistentOrExposed(attributes) && factory.GetExposure())
    factory.GetExposure()->AddExposedName(attributes.GetAttribute("id"));
  return true;
}

// Check's answer: an error when the formula did not build, a warning when it skipped something.
template <class T>
bool CheckFormula(CSkinModelFactory& factory, Containers::IConstNamedAttributes const& attributes,
                  TModelFormula<T> const& formula, std::string const& reason)
{
  if (!formula)
    return RefuseFormula(factory, attributes, reason);
  if (!reason.empty()) {
    // Gives, for example, "FORMULA_PARAM 'f': formula '...': <reason>, skipped". The formula is
    // still used, so this is a warning and the element goes on.
    const std::string message = FormulaContext(factory, attributes) + ": " + reason + ", skipped";
    factory.Log(CSkinModelFactory::kWarning, message.c_str());
  }
  return true;
}

TModelFormula<Math::IConstant> ParamFormula(Containers::IConstNamedAttributes const& attributes, std::string& reason)
{
  // No variable is passed, since a param has a single value and not an argument.
  return BuildModelFormulaOrSayWhy<Math::IConstant>(reason, attributes.GetAttribute("formula"));
}

// Check and Create both go through this helper, so the formula that was checked and the one that
// is created have the same variable name. A default changed here holds for both.
TModelFormula<Math::IFunction> CurveFormula(Containers::IConstNamedAttributes const& attributes, std::string& reason)
{
  return BuildModelFormulaOrSayWhy<Math::IFunction>(reason, attributes.GetAttribute("formula"),
                                                    AttributeOr(attributes, "variable", "x"));
}

TModelFormula<Math::IBinaryFunction> SurfaceFormula(Containers::IConstNamedAttributes const& attributes,
                                                    std::string& reason)
{
  // The order matters: the first name is the surface's x argument and the second its y argument.
  return BuildModelFormulaOrSayWhy<Math::IBinaryFunction>(reason, attributes.GetAttribute("formula"),
                                                          AttributeOr(attributes, "x_variable", "x"),
                                                          AttributeOr(attributes, "y_variable", "y"));
}

}  // namespace

// ---- FORMULA_PARAM

std::vector<SElementAttribute> CFormulaParamHandler::GetAttributes() const
{
  return {{"formula", EAttributeKind::kFormula}};
}

bool CFormulaParamHandler::PreParse(CSkinModelFactory& factory, Attributes const& attributes) const
{
  return NeedFormulaInputs<Math::IConstant>(factory, attributes);
}

bool CFormulaParamHandler::Check(CSkinModelFactory& factory, Attributes const& attributes) const
{
  std::string reason;
  // CheckFormula must take reason by reference. The text is written while the other argument is
  // being built, and a copy could be made before that; by reference it is read only after both
  // arguments are ready.
  return CheckFormula(factory, attributes, ParamFormula(attributes, reason), reason);
}

bool CFormulaParamHandler::Create(CSkinModelFactory& factory, Attributes const& attributes, char const* id,
                                  int flags) const
{
  std::string reason;
  // The formula is dereferenced below without a test, so Create may only run on attributes that
  // Check has accepted. Check is also what reports reason; it is not looked at here.
  TModelFormula<Math::IConstant> formula = ParamFormula(attributes, reason);
  // Taken before release() empties the local holder. The formula itself lives on in the capture
  // object, and QueueBindings reads its inputs through this reference.
  Math::TIParametrizedFunction<Math::IConstant> const& inputs = *formula;
  auto* param = new CParametrizedCaptureParam(formula.release());
  const bool described = ParseParamDescription(factory, param->info, attributes, "");
  // As a wrapper, so that the model disconnects it from its inputs before anything dies.
  const bool added = factory.GetDefaultSource()->AddConstParamWrapper(id, param, flags, 1);
  // If the source did not take the object, neither param nor inputs is touched again, and no
  // command is queued that would point to it.
  if (added) {
    RecordPersistence(attributes, factory, id);
    QueueBindings(factory, attributes, param, inputs);
  }
  // A bad description does not stop the object from being added and bound; it only makes the
  // element fail at the end.
  return described && added;
}

// ---- FORMULA_CURVE

std::vector<SElementAttribute> CFormulaCurveHandler::GetAttributes() const
{
  return {{"formula", EAttributeKind::kFormula}, {"variable", EAttributeKind::kText}};
}

bool CFormulaCurveHandler::PreParse(CSkinModelFactory& factory, Attributes const& attributes) const
{
  return NeedFormulaInputs<Math::IFunction>(factory, attributes, "x");
}

bool CFormulaCurveHandler::Check(CSkinModelFactory& factory, Attributes const& attributes) const
{
  std::string reason;
  return CheckFormula(factory, attributes, CurveFormula(attributes, reason), reason);
}

bool CFormulaCurveHandler::Create(CSkinModelFactory& factory, Attributes const& attributes, char const* id,
                                  int flags) const
{
  std::string reason;
  TModelFormula<Math::IFunction> formula = CurveFormula(attributes, reason);
  Math::TIParametrizedFunction<Math::IFunction> const& inputs = *formula;
  auto* curve = new CParametrizedCaptureCurve(formula.release());
  // The prefix picks the attributes of one axis. Each result is kept in its own constant, so an
  // error in the x description does not keep the y description from being read.
  const bool x = ParseParamDescription(factory, curve->info.XInfo(), attributes, "x_");
  const bool y = ParseParamDescription(factory, curve->info.YInfo(), attributes, "y_");
  const bool added = factory.GetDefaultSource()->AddConstCurveWrapper(id, curve, flags, 1);
  if (added) {
    RecordPersistence(attributes, factory, id);
    QueueBindings(factory, attributes, curve, inputs);
  }
  return x && y && added;
}

// ---- FORMULA_SURFACE

std::vector<SElementAttribute> CFormulaSurfaceHandler::GetAttributes() const
{
  // No base element is named for this handler, unlike the other two, so the id, the persistence
  // attributes and the three descriptions are listed here in full.
  return Joined(
      {{"id", EAttributeKind::kText},
       {"formula", EAttributeKind::kFormula},
       {"x_variable", EAttributeKind::kText},
       {"y_variable", EAttributeKind::kText}},
      {PersistenceAttributes(), DescriptionAttributes("x_"), DescriptionAttributes("y_"), DescriptionAttributes("z_")});
}

bool CFormulaSurfaceHandler::PreParse(CSkinModelFactory& factory, Attributes const& attributes) const
{
  return NeedFormulaInputs<Math::IBinaryFunction>(factory, attributes, "x", "y");
}

bool CFormulaSurfaceHandler::Check(CSkinModelFactory& factory, Attributes const& attributes) const
{
  std::string reason;
  return CheckFormula(factory, attributes, SurfaceFormula(attributes, reason), reason);
}

bool CFormulaSurfaceHandler::Create(CSkinModelFactory& factory, Attributes const& attributes, char const* id,
                                    int flags) const
{
  std::string reason;
  TModelFormula<Math::IBinaryFunction> formula = SurfaceFormula(attributes, reason);
  // As for the param, the reference has to be taken before the formula is released into the
  // surface.
  Math::TIParametrizedFunction<Math::IBinaryFunction> const& inputs = *formula;
  auto* surface = new CParametrizedCaptureSurface(formula.release());
  const bool x = ParseParamDescription(factory, surface->info.XInfo(), attributes, "x_");
  const bool y = ParseParamDescription(factory, surface->info.YInfo(), attributes, "y_");
  // The z description is that of the formula's value; x and y describe its two arguments.
  const bool z = ParseParamDescription(factory, surface->info.ZInfo(), attributes, "z_");
  const bool added = factory.GetDefaultSource()->AddConstSurfaceWrapper(id, surface, flags, 1);
  if (added) {
    RecordPersistence(attributes, factory, id);
    QueueBindings(factory, attributes, surface, inputs);
  }
  return x && y && z && added;
}

}  // namespace SkinEngine
}  // namespace Orchid
