#include "Orchid/SkinEngine/Model/Reader/Elements/ValueParamElements.h"

#include "Orchid/DataModel/Objects/CaptureCurveValueParam.h"
#include "Orchid/SkinEngine/Model/ConnectCommand.h"
#include "Orchid/SkinEngine/Model/Reader/SkinModelFactory.h"

namespace Orchid {
namespace SkinEngine {

using namespace DataModel::Objects;

std::vector<SElementAttribute> CCurveValueParamHandler::GetAttributes() const
{
  return {{"id", EAttributeKind::kText},
          {"curve_id", EAttributeKind::kIdentifier},
          {"x_param_id", EAttributeKind::kIdentifier},
          {"persistent", EAttributeKind::kWord},
          {"exposed", EAttributeKind::kWord}};
}

bool CCurveValueParamHandler::Create(CSkinModelFactory& factory, Attributes const& attributes, char const* id,
                                     int flags) const
{
  ISkinModel* model = factory.GetDefaultSource();
  ISkinDynamicObjectsDictionary* objects = factory.GetObjectsDictionary();
  auto* param = new CCaptureCurveValueParam(model->GetMissingCurve(), model->GetMissingParam());
  // A refusal returns before any command is queued, so no command points at a parameter the model
  // did not take.
  if (!model->AddConstParamWrapper(id, param, flags, 1))
    return false;
  char const* curveId = attributes.GetAttribute("curve_id");
  if (curveId)
    factory.QueueLinkCommand(new TConnectCommand<CCaptureCurveValueParam, ConstCurveObject>(
        objects, param, &CCaptureCurveValueParam::SetCurve, curveId));
  // The ids are read as a chain: x counts only when the curve id is there. With just x_param_id
  // given, xId stays null, nothing is queued and the element is refused.
  char const* xId = curveId ? attributes.GetAttribute("x_param_id") : nullptr;
  if (xId)
    factory.QueueLinkCommand(new TConnectCommand<CCaptureCurveValueParam, ConstParamObject>(
        objects, param, &CCaptureCurveValueParam::SetX, xId));
  // A non-null xId means both ids were present. On refusal the parameter is already in the model,
  // and a command for curve_id may already be queued.
  return xId ? true : Refuse(factory, "an id field is missing.");
}

std::vector<SElementAttribute> CSurfaceValueParamHandler::GetAttributes() const
{
  return {{"id", EAttributeKind::kText},
          {"surface_id", EAttributeKind::kIdentifier},
          {"x_param_id", EAttributeKind::kIdentifier},
          {"y_param_id", EAttributeKind::kIdentifier},
          {"persistent", EAttributeKind::kWord},
          {"exposed", EAttributeKind::kWord}};
}

bool CSurfaceValueParamHandler::Create(CSkinModelFactory& factory, Attributes const& attributes, char const* id,
                                       int flags) const
{
  ISkinModel* model = factory.GetDefaultSource();
  ISkinDynamicObjectsDictionary* objects = factory.GetObjectsDictionary();
  auto* param =
      new CCaptureSurfaceValueParam(model->GetMissingSurface(), model->GetMissingParam(), model->GetMissingParam());
  if (!model->AddConstParamWrapper(id, param, flags, 1))
    return false;
  char const* surfaceId = attributes.GetAttribute("surface_id");
  char const* xId = surfaceId ? attributes.GetAttribute("x_param_id") : nullptr;
  char const* yId = xId ? attributes.GetAttribute("y_param_id") : nullptr;
  if (surfaceId)
    factory.QueueLinkCommand(new TConnectCommand<CCaptureSurfaceValueParam, ConstSurfaceObject>(
        objects, param, &CCaptureSurfaceValueParam::SetSurface, surfaceId));
  if (xId)
    factory.QueueLinkCommand(new TConnectCommand<CCaptureSurfaceValueParam, ConstParamObject>(
        objects, param, &CCaptureSurfaceValueParam::SetX, xId));
  if (yId)
    factory.QueueLinkCommand(new TConnectCommand<CCaptureSurfaceValueParam, ConstParamObject>(
        objects, param, &CCaptureSurfaceValueParam::SetY, yId));
  // Testing the last link of the chain is enough, since yId can be set only when surfaceId and xId
  // are.
  return yId ? true : Refuse(factory, "an id field is missing.");
}

}  // namespace SkinEngine
}  // namespace Orchid
