// The time-driven and derived elements: animators, recorders of a parameter or a curve over
// time, and parameters read off a curve or a surface. Until linking binds their inputs they
// read the model's placeholder objects.
#include "Orchid/DataModel/Objects/CaptureCurveValueParam.h"
#include "Orchid/DataModel/Objects/CaptureParamAnimation.h"
#include "Orchid/DataModel/Objects/CaptureSurfaceFromCurveOverTime.h"
#include "Orchid/DataModel/Objects/CurveFromParamOverTime.h"
#include "Orchid/SkinEngine/Model/ConnectCommand.h"
#include "Orchid/SkinEngine/Model/Reader/ModelElementOptions.h"
#include "Orchid/SkinEngine/Model/Reader/SkinModelFactory.h"
#include "Orchid/SkinEngine/Parser/AttributeReaders.h"

namespace Orchid {
namespace SkinEngine {

using namespace DataModel::Objects;

namespace {

// Treats an empty attribute like a missing one, so callers need a single null test for both.
char const* NonEmpty(Containers::IConstNamedAttributes const& attributes, char const* name)
{
  char const* value = attributes.GetAttribute(name);
  return value && *value ? value : nullptr;
}

// The animator as the model keeps its writable parameters.
class CSkinParamAnimation : public CCaptureParamAnimation, public virtual ParamForms::Wrapper
{
public:
  using CCaptureParamAnimation::CCaptureParamAnimation;
};

// Name and comment of a recorder's description, with one notification.
template <class Info>
void NameDescription(Info& info, Containers::IConstNamedAttributes const& attributes)
{
  // The changes are made on a copy that starts with the current description, so fields not set
  // here keep their values when the copy is written back in one step.
  Info named(info);
  named.SetComment(attributes.GetAttribute("comment"));
  named.SetName(attributes.GetAttribute("name"));
  info.SetFromInterface(named);
}

}  // namespace

bool CSkinModelFactory::OnParamAnimator(Attributes const& attributes)
{
  char const* id = NonEmpty(attributes, "id");
  char const* paramId = NonEmpty(attributes, "param_id");
  // A missing param_id is refused here too, because without it there would be nothing to bind the
  // animator to.
  if (!id || !paramId) {
    Log(kError, "Cannot create parameter animator, id field is empty.");
    return false;
  }
  // Flags of 0 mean that nobody needs this parameter. That counts as success, and it is tested
  // before the timer, so an unneeded animator does not fail on a model without a time service.
  const int flags = m_exposure->GetParamFlags(id);
  if (flags == 0)
    return true;
  System::ITimerProvider* timer = m_defaultSource->GetTimerProvider();
  if (!timer) {
    Log(kError, "Cannot create parameter animator, the model has no time service.");
    return false;
  }
  auto* animation = new CSkinParamAnimation(timer);
  if (!m_defaultSource->AddParamWrapper(id, animation, flags, 1))
    return false;
  RecordPersistence(attributes, *this, id);
  m_defaultSource->AddLink(animation, 0);
  // The binding is queued instead of made now, because the parameter named by param_id may be
  // declared later in the skin than the animator.
  QueueLinkCommand(new TConnectByRefCommand<CSkinParamAnimation, ParamObject>(
      m_objects, animation, &CCaptureParamAnimation::Connect, paramId));
  // Both results are kept in variables so that the enabled option and the duration are still
  // handled when the refresh time is bad. A false result at the end therefore leaves an animator
  // that is registered and queued for binding.
  const bool refresh = SetupRefreshTime(attributes, *this, *animation);
  const bool enabled = ParseEnabledAttribute(*animation, *this, attributes, "");
  // Here -1 stands for "not given" and leaves the duration the animator was constructed with. An
  // explicit duration_ms of -1 has the same effect.
  const int duration = ReadIntAttribute(attributes, "duration_ms", -1);
  if (duration != -1)
    animation->SetDuration(duration);
  return enabled && refresh;
}

namespace {

// What the two recorders share once created: period, description, pause, the model, the
// binding of their input and the published pause switch.
template <class Recorder, class Input, class Add>
bool SetUpRecorder(CSkinModelFactory& factory, Containers::IConstNamedAttributes const& attributes, char const* id,
                   Recorder* recorder, char const* inputAttribute, void (Recorder::*connect)(Input*), Add add)
{
  // Without duration_ms a recorder covers 5000 ms. Duration, refresh time, description and pause
  // state are all set before add(), so the model receives a recorder that is already configured.
  recorder->SetDuration(ReadIntAttribute(attributes, "duration_ms", 5000));
  const bool refresh = SetupRefreshTime(attributes, factory, *recorder);
  NameDescription(recorder->Info(), attributes);
  const bool paused = AttributeEquals(attributes, "paused", "true");
  recorder->SetPaused(paused);
  // The caller's add puts the recorder into the model as a curve or as a surface. If that fails,
  // no persistence is recorded, no binding is queued and no switch is published.
  if (!add(recorder))
    return false;
  RecordPersistence(attributes, factory, id);
  // A missing input attribute is not refused here: the binding is queued with an empty name.
  char const* input = attributes.GetAttribute(inputAttribute);
  factory.QueueLinkCommand(
      new TConnectByRefCommand<Recorder, Input>(factory.GetObjectsDictionary(), recorder, connect, input ? input : ""));
  // A bad refresh time is reported this late on purpose of order: the recorder is already
  // registered and its binding queued, and what is left out is the pause switch.
  if (!refresh)
    return false;
  // The switch is published with the same paused value that was given to the recorder, so the two
  // start in agreement, and it reads and writes the recorder through IsPaused and SetPaused.
  const Core::CCharString name = OptionName(id, "", "paused");
  return PublishSwitch(factory, name.CStr(), "running;paused", paused, recorder, &Recorder::IsPaused,
                       &Recorder::SetPaused);
}

}  // namespace

bool CSkinModelFactory::OnCurveFromParamOverTime(Attributes const& attributes)
{
  char const* id = NonEmpty(attributes, "id");
  if (!id) {
    Log(kError, "Cannot create curve, id field is empty.");
    return false;
  }
  const int flags = m_exposure->GetCurveFlags(id);
  if (flags == 0)
    return true;
  System::ITimerProvider* timer = m_defaultSource->GetTimerProvider();
  if (!timer) {
    Log(kError, "Cannot create curve, the model has no time service.");
    return false;
  }
  ISkinModel* model = m_defaultSource;
  // The recorder starts on the model's missing-parameter object, so it has a valid input until the
  // queued SetParam runs.
  return SetUpRecorder(*this, attributes, id, new CCurveFromParamOverTime(model->GetMissingParam(), timer), "param_id",
                       &CCurveFromParamOverTime::SetParam, [&](CCurveFromParamOverTime* recorder) {
                         // Capturing by reference is enough, because SetUpRecorder calls this
                         // lambda before it returns and does not store it.
                         return model->AddConstCurveWrapper(id, recorder, flags, 1);
                       });
}

bool CSkinModelFactory::OnSurfaceFromCurveOverTime(Attributes const& attributes)
{
  char const* id = NonEmpty(attributes, "id");
  if (!id)
    return false;
  const int flags = m_exposure->GetSurfaceFlags(id);
  if (flags == 0)
    return true;
  System::ITimerProvider* timer = m_defaultSource->GetTimerProvider();
  if (!timer) {
    Log(kError, "Cannot create surface, the model has no time service.");
    return false;
  }
  ISkinModel* model = m_defaultSource;
  // Same path as OnCurveFromParamOverTime, with a curve as the input and a surface as the result.
  return SetUpRecorder(*this, attributes, id, new CCaptureSurfaceFromCurveOverTime(model->GetMissingCurve(), timer),
                       "curve_id", &CCaptureSurfaceFromCurveOverTime::SetCurve,
                       [&](CCaptureSurfaceFromCurveOverTime* recorder) {
                         return model->AddConstSurfaceWrapper(id, recorder, flags, 1);
                       });
}

bool CSkinModelFactory::OnCurveValueParam(Attributes const& attributes)
{
  char const* id = NonEmpty(attributes, "id");
  if (!id) {
    Log(kError, "Cannot create curve, id field is empty.");
    return false;
  }
  const int flags = m_exposure->GetParamFlags(id);
  if (flags == 0)
    return true;
  // Both inputs start on placeholders. The parameter is registered before its attributes are
  // checked, so after a failure below it stays in the model and any input not queued keeps its
  // placeholder.
  auto* param = new CCaptureCurveValueParam(m_defaultSource->GetMissingCurve(), m_defaultSource->GetMissingParam());
  if (!m_defaultSource->AddConstParamWrapper(id, param, flags, 1))
    return false;
  char const* curveId = attributes.GetAttribute("curve_id");
  if (curveId)
    QueueLinkCommand(new TConnectCommand<CCaptureCurveValueParam, ConstCurveObject>(
        m_objects, param, &CCaptureCurveValueParam::SetCurve, curveId));
  // The lookups are chained: xId is null when either attribute is missing, so the single test of
  // xId below covers both. With curve_id given and x_param_id missing, the curve binding is
  // queued, x stays on the placeholder and the result is false.
  char const* xId = curveId ? attributes.GetAttribute("x_param_id") : nullptr;
  if (xId)
    QueueLinkCommand(new TConnectCommand<CCaptureCurveValueParam, ConstParamObject>(
        m_objects, param, &CCaptureCurveValueParam::SetX, xId));
  if (!xId) {
    Log(kError, "Cannot create curve, an id field is missing.");
    return false;
  }
  return true;
}

bool CSkinModelFactory::OnSurfaceValueParam(Attributes const& attributes)
{
  char const* id = NonEmpty(attributes, "id");
  if (!id) {
    Log(kError, "Cannot create surface, id field is empty.");
    return false;
  }
  const int flags = m_exposure->GetParamFlags(id);
  if (flags == 0)
    return true;
  // Three placeholders, one each for the surface, x and y, in the order the constructor takes
  // them.
  auto* param = new CCaptureSurfaceValueParam(m_defaultSource->GetMissingSurface(), m_defaultSource->GetMissingParam(),
                                              m_defaultSource->GetMissingParam());
  if (!m_defaultSource->AddConstParamWrapper(id, param, flags, 1))
    return false;
  // Each lookup depends on the one before, so yId is set only when all three attributes are
  // present. With surface_id and x_param_id but no y_param_id, two bindings are queued and the
  // element still fails. With surface_id missing, nothing is queued even if the other two are
  // given.
  char const* surfaceId = attributes.GetAttribute("surface_id");
  char const* xId = surfaceId ? attributes.GetAttribute("x_param_id") : nullptr;
  char const* yId = xId ? attributes.GetAttribute("y_param_id") : nullptr;
  if (surfaceId)
    QueueLinkCommand(new TConnectCommand<CCaptureSurfaceValueParam, ConstSurfaceObject>(
        m_objects, param, &CCaptureSurfaceValueParam::SetSurface, surfaceId));
  if (xId)
    QueueLinkCommand(new TConnectCommand<CCaptureSurfaceValueParam, ConstParamObject>(
        m_objects, param, &CCaptureSurfaceValueParam::SetX, xId));
  if (yId)
    QueueLinkCommand(new TConnectCommand<CCaptureSurfaceValueParam, ConstParamObject>(
        m_objects, param, &CCaptureSurfaceValueParam::SetY, yId));
  if (!yId) {
    Log(kError, "Cannot create surface, an id field is missing.");
    return false;
  }
  return true;
}

}  // namespace SkinEngine
}  // namespace Orchid
