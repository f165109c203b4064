/*
 * Turns the elements that hold a value of their own into objects in the default source. In each
 * case the object is created, its description is filled from the attributes, and its first value
 * is taken from the default found there, so the value is set after the default. The object is then
 * added under the element's id, and the id goes into the persistent and exposed lists when the
 * attributes ask for it.
 */
#include "Orchid/SkinEngine/Model/Reader/Elements/ValueElements.h"

#include "Orchid/DataModel/Objects/CaptureCurve.h"
#include "Orchid/DataModel/Objects/CaptureParam.h"
#include "Orchid/DataModel/Objects/CaptureString.h"
#include "Orchid/Math/Constant.h"
#include "Orchid/SkinEngine/Model/Reader/Elements/ModelAttributeLists.h"
#include "Orchid/SkinEngine/Model/Reader/ModelElementOptions.h"
#include "Orchid/SkinEngine/Model/Reader/SkinModelFactory.h"

namespace Orchid {
namespace SkinEngine {

std::vector<SElementAttribute> CParamHandler::GetAttributes() const
{
  return Joined({{"id", EAttributeKind::kText}}, {PersistenceAttributes(), DescriptionAttributes("")});
}

bool CParamHandler::Create(CSkinModelFactory& factory, Attributes const& attributes, char const* id, int flags) const
{
  auto* param = new DataModel::Objects::CCaptureParam();
  const bool described = ParseParamDescription(factory, param->info, attributes, "");
  // The start value is read back from the description, so parsing has to come first. With
  // default="0.5" the parameter starts at 0.5; without the attribute it starts at the default the
  // description already had.
  param->SetValue(param->info.GetDefaultValue());
  // A refused parameter leaves before its id is recorded, so the persistence lists get no name
  // from it. A failed description is reported only at the end, and the parameter stays in the
  // model.
  if (!factory.GetDefaultSource()->AddParam(id, param, flags, 1))
    return false;
  RecordPersistence(attributes, factory, id);
  return described;
}

std::vector<SElementAttribute> CCurveHandler::GetAttributes() const
{
  return Joined({{"id", EAttributeKind::kText}},
                {PersistenceAttributes(), DescriptionAttributes("x_"), DescriptionAttributes("y_")});
}

bool CCurveHandler::Create(CSkinModelFactory& factory, Attributes const& attributes, char const* id, int flags) const
{
  auto* curve = new DataModel::Objects::CCaptureCurve();
  const bool x = ParseParamDescription(factory, curve->info.XInfo(), attributes, "x_");
  // Both axes are parsed into locals of their own, so a failure on x does not skip y.
  const bool y = ParseParamDescription(factory, curve->info.YInfo(), attributes, "y_");
  const Math::CConstantFunction constant(curve->info.YInfo().GetDefaultValue());
  curve->SetValue(constant);
  const bool added = factory.GetDefaultSource()->AddCurve(id, curve, flags, 1);
  RecordPersistence(attributes, factory, id);
  return x && y && added;
}

std::vector<SElementAttribute> CStringHandler::GetAttributes() const
{
  return Joined({{"id", EAttributeKind::kText}, {"default", EAttributeKind::kText}},
                {{{"name", EAttributeKind::kText}, {"comment", EAttributeKind::kText}}, PersistenceAttributes()});
}

bool CStringHandler::Create(CSkinModelFactory& factory, Attributes const& attributes, char const* id, int) const
{
  auto* text = new DataModel::Objects::CCaptureString();
  char const* defaultText = AttributeOr(attributes, "default", "");
  // The same text is the description's default and the first value; an absent attribute gives an
  // empty text for both.
  text->info.SetDefaultValue(defaultText);
  text->SetValue(defaultText);
  ReadNameAndComment(attributes, text->info, "");
  factory.GetDefaultSource()->AddString(id, text, kRegisterObject, 1);
  RecordPersistence(attributes, factory, id);
  return true;
}

}  // namespace SkinEngine
}  // namespace Orchid
