#include "Orchid/SkinEngine/Model/Reader/Elements/FormulaElements.h"

#include "Orchid/DataModel/Objects/ParametrizedCaptureObject.h"
#include "Orchid/SkinEngine/Model/ConnectCommand.h"
#include "Orchid/SkinEngine/Model/Reader/Elements/ModelAttributeLists.h"
#include "Orchid/SkinEngine/Model/Reader/ModelElementOptions.h"
#include "Orchid/SkinEngine/Model/Reader/ModelFormula.h"
#include "Orchid/SkinEngine/Model/Reader/SkinModelFactory.h"
#include "Orchid/SkinEngine/Model/SkinModel.h"

namespace Orchid {
namespace SkinEngine {

using DataModel::Objects::CParametrizedCaptureCurve;
using DataModel::Objects::CParametrizedCaptureParam;
using DataModel::Objects::CParametrizedCaptureSurface;

namespace {

// One binding per input of the formula, numbers first, then curves, then surfaces.
template <class T, class FormulaObject>
void QueueBindings(CSkinModelFactory& factory, FormulaObject* object, Math::TIParametrizedFunction<T> const& formula)
{
  ISkinDynamicObjectsDictionary* objects = factory.GetObjectsDictionary();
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
    default:
      factory.QueueLinkCommand(new TConnectByRefWithIdCommand<FormulaObject, ConstSurfaceObject>(
          objects, object, &FormulaObject::ConnectSurface, name));
      break;
    }
  });
}

// Needs every input of the formula, built with the variables x and y whatever the element
// names them; an element with an id whose formula does not build fails the pre-parse.
template <class T, class... Names>
bool NeedFormulaInputs(CSkinModelFactory& factory, Containers::IConstNamedAttributes const& attributes,
                       Names... variables)
{
  if (NonEmptyAttribute(attributes, "id")) {
    TModelFormula<T> formula = BuildModelFormula<T>(attributes.GetAttribute("formula"), variables...);
    if (!formula)
      return false;
    if (ISkinModelExposure* exposure = factory.GetExposure())
      ForEachFormulaInput(*formula, [exposure](int, char const* name) { exposure->AddExposedName(name); });
  }
  if (IsPersistentOrExposed(attributes) && factory.GetExposure())
    factory.GetExposure()->AddExposedName(attributes.GetAttribute("id"));
  return true;
}

TModelFormula<Math::IConstant> ParamFormula(Containers::IConstNamedAttributes const& attributes)
{
  return BuildModelFormula<Math::IConstant>(attributes.GetAttribute("formula"));
}

TModelFormula<Math::IFunction> CurveFormula(Containers::IConstNamedAttributes const& attributes)
{
  return BuildModelFormula<Math::IFunction>(attributes.GetAttribute("formula"),
                                            AttributeOr(attributes, "variable", "x"));
}

TModelFormula<Math::IBinaryFunction> SurfaceFormula(Containers::IConstNamedAttributes const& attributes)
{
  return BuildModelFormula<Math::IBinaryFunction>(attributes.GetAttribute("formula"),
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
  return ParamFormula(attributes) ? true : Refuse(factory, "invalid formula.");
}

bool CFormulaParamHandler::Create(CSkinModelFactory& factory, Attributes const& attributes, char const* id,
                                  int flags) const
{
  TModelFormula<Math::IConstant> formula = ParamFormula(attributes);
  Math::TIParametrizedFunction<Math::IConstant> const& inputs = *formula;
  auto* param = new CParametrizedCaptureParam(formula.release());
  const bool described = ParseParamDescription(factory, param->info, attributes, "");
  // As a wrapper, so that the model disconnects it from its inputs before anything dies.
  const bool added = factory.GetDefaultSource()->AddConstParamWrapper(id, param, flags, 1);
  if (added) {
    RecordPersistence(attributes, factory, id);
    QueueBindings(factory, param, inputs);
  }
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
  return CurveFormula(attributes) ? true : Refuse(factory, "invalid formula.");
}

bool CFormulaCurveHandler::Create(CSkinModelFactory& factory, Attributes const& attributes, char const* id,
                                  int flags) const
{
  TModelFormula<Math::IFunction> formula = CurveFormula(attributes);
  Math::TIParametrizedFunction<Math::IFunction> const& inputs = *formula;
  auto* curve = new CParametrizedCaptureCurve(formula.release());
  const bool x = ParseParamDescription(factory, curve->info.XInfo(), attributes, "x_");
  const bool y = ParseParamDescription(factory, curve->info.YInfo(), attributes, "y_");
  const bool added = factory.GetDefaultSource()->AddConstCurveWrapper(id, curve, flags, 1);
  if (added) {
    RecordPersistence(attributes, factory, id);
    QueueBindings(factory, curve, inputs);
  }
  return x && y && added;
}

// ---- FORMULA_SURFACE

std::vector<SElementAttribute> CFormulaSurfaceHandler::GetAttributes() const
{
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
  return SurfaceFormula(attributes) ? true : Refuse(factory, "invalid formula.");
}

bool CFormulaSurfaceHandler::Create(CSkinModelFactory& factory, Attributes const& attributes, char const* id,
                                    int flags) const
{
  TModelFormula<Math::IBinaryFunction> formula = SurfaceFormula(attributes);
  Math::TIParametrizedFunction<Math::IBinaryFunction> const& inputs = *formula;
  auto* surface = new CParametrizedCaptureSurface(formula.release());
  const bool x = ParseParamDescription(factory, surface->info.XInfo(), attributes, "x_");
  const bool y = ParseParamDescription(factory, surface->info.YInfo(), attributes, "y_");
  const bool z = ParseParamDescription(factory, surface->info.ZInfo(), attributes, "z_");
  const bool added = factory.GetDefaultSource()->AddConstSurfaceWrapper(id, surface, flags, 1);
  if (added) {
    RecordPersistence(attributes, factory, id);
    QueueBindings(factory, surface, inputs);
  }
  return x && y && z && added;
}

}  // namespace SkinEngine
}  // namespace Orchid
