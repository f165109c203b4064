/*
 * Creates the objects that change with the model's timer: an animator that drives a parameter, and
 * two recorders that turn a parameter into a curve or a curve into a surface. Each Create fetches
 * the timer, builds the object, registers it under its id and queues a command that connects its
 * input by name when the model is linked. The recorders share one setup template and differ only
 * in their types, their input attribute and the call that registers them. Their pause state is
 * also published as a switch.
 */
#include "Orchid/SkinEngine/Model/Reader/Elements/TimeElements.h"

#include "Orchid/DataModel/Objects/CaptureParamAnimation.h"
#include "Orchid/DataModel/Objects/CaptureSurfaceFromCurveOverTime.h"
#include "Orchid/DataModel/Objects/CurveFromParamOverTime.h"
#include "Orchid/SkinEngine/Model/ConnectCommand.h"
#include "Orchid/SkinEngine/Model/Reader/Elements/ModelAttributeLists.h"
#include "Orchid/SkinEngine/Model/Reader/ModelElementOptions.h"
#include "Orchid/SkinEngine/Model/Reader/SkinModelFactory.h"
#include "Orchid/SkinEngine/Parser/AttributeReaders.h"

namespace Orchid {
namespace SkinEngine {

using namespace DataModel::Objects;

namespace {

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
  // Both fields are changed on a copy and written back in a single call, so observers of the
  // description never see the new comment beside the old name.
  Info named(info);
  named.SetComment(attributes.GetAttribute("comment"));
  named.SetName(attributes.GetAttribute("name"));
  info.SetFromInterface(named);
}

// What the two recorders share once created: period, description, pause, the model, the
// binding of their input and the published pause switch.
template <class Recorder, class Input, class Add>
bool SetUpRecorder(CSkinModelFactory& factory, Containers::IConstNamedAttributes const& attributes, char const* id,
                   Recorder* recorder, char const* inputAttribute, void (Recorder::*connect)(Input*), Add add)
{
  // Without "duration_ms" a recorder covers 5000 ms.
  recorder->SetDuration(ReadIntAttribute(attributes, "duration_ms", 5000));
  // The result is kept rather than returned at once: a bad refresh time must not stop the recorder
  // from being registered and connected.
  const bool refresh = SetupRefreshTime(attributes, factory, *recorder);
  NameDescription(recorder->Info(), attributes);
  const bool paused = AttributeEquals(attributes, "paused", "true");
  recorder->SetPaused(paused);
  // Registration comes after duration, description and pause, so the model receives a configured
  // recorder. If it is refused, no persistence is recorded and no command is queued for it.
  if (!add(recorder))
    return false;
  RecordPersistence(attributes, factory, id);
  char const* input = attributes.GetAttribute(inputAttribute);
  // The input is bound by name later, because the object it names may be created further on in the
  // section. Its attribute is not among the required ones, so null is replaced before it reaches
  // the command.
  factory.QueueLinkCommand(
      new TConnectByRefCommand<Recorder, Input>(factory.GetObjectsDictionary(), recorder, connect, input ? input : ""));
  // A failed refresh setup is reported only here. The recorder stays in the model with its
  // connection queued, but its pause switch is not published.
  if (!refresh)
    return false;
  const Core::CCharString name = OptionName(id, "", "paused");
  // The switch works through the recorder's own getter and setter and starts from the value
  // already applied above, so the two agree from the beginning.
  return PublishSwitch(factory, name.CStr(), "running;paused", paused, recorder, &Recorder::IsPaused,
                       &Recorder::SetPaused);
}

// The input attribute is the only difference between the recorders. Declaring it as an identifier
// is what makes the pre-parse mark the recorded object as needed.
std::vector<SElementAttribute> RecorderAttributes(char const* input)
{
  return Joined({{"id", EAttributeKind::kText},
                 {input, EAttributeKind::kIdentifier},
                 {"duration_ms", EAttributeKind::kInteger},
                 {"refresh_time_ms", EAttributeKind::kInteger},
                 {"comment", EAttributeKind::kText},
                 {"name", EAttributeKind::kText},
                 {"paused", EAttributeKind::kWord}},
                {PersistenceAttributes()});
}

}  // namespace

// ---- PARAM_ANIMATOR

std::vector<SElementAttribute> CParamAnimatorHandler::GetAttributes() const
{
  return Joined({{"id", EAttributeKind::kText},
                 {"param_id", EAttributeKind::kIdentifier},
                 {"refresh_time_ms", EAttributeKind::kInteger},
                 {"enabled", EAttributeKind::kWord},
                 {"duration_ms", EAttributeKind::kInteger}},
                {PersistenceAttributes()});
}

bool CParamAnimatorHandler::Create(CSkinModelFactory& factory, Attributes const& attributes, char const* id,
                                   int flags) const
{
  ISkinModel* model = factory.GetDefaultSource();
  System::ITimerProvider* timer = model->GetTimerProvider();
  // Reached only for an animator that is needed, since Open calls Create after checking the flags.
  // An unneeded one therefore succeeds even in a model without a timer.
  if (!timer)
    return Refuse(factory, "the model has no time service.");
  auto* animation = new CSkinParamAnimation(timer);
  // Nothing below may run for a refused animator, or a link and a queued command would refer to an
  // object the model did not accept.
  if (!model->AddParamWrapper(id, animation, flags, 1))
    return false;
  RecordPersistence(attributes, factory, id);
  // The same object has two roles: a parameter found under its id, and a link of the model.
  model->AddLink(animation, 0);
  // Open has already checked that "param_id" is present and not empty, so it can be passed on
  // without a fallback.
  factory.QueueLinkCommand(new TConnectByRefCommand<CSkinParamAnimation, ParamObject>(
      factory.GetObjectsDictionary(), animation, &CCaptureParamAnimation::Connect,
      attributes.GetAttribute("param_id")));
  // Both results are stored before they are combined, so a failure in one setting does not skip
  // the others. The animator stays registered even when false is returned.
  const bool refresh = SetupRefreshTime(attributes, factory, *animation);
  const bool enabled = ParseEnabledAttribute(*animation, factory, attributes, "");
  // -1 stands for "not given" and leaves the animator's own duration in place; writing -1 in the
  // element has the same effect.
  const int duration = ReadIntAttribute(attributes, "duration_ms", -1);
  if (duration != -1)
    animation->SetDuration(duration);
  return enabled && refresh;
}

// ---- CURVE_FROM_PARAM_OVER_TIME

std::vector<SElementAttribute> CCurveFromParamOverTimeHandler::GetAttributes() const
{
  return RecorderAttributes("param_id");
}

bool CCurveFromParamOverTimeHandler::Create(CSkinModelFactory& factory, Attributes const& attributes, char const* id,
                                            int flags) const
{
  ISkinModel* model = factory.GetDefaultSource();
  System::ITimerProvider* timer = model->GetTimerProvider();
  if (!timer)
    return Refuse(factory, "the model has no time service.");
  // The recorder starts on the model's placeholder parameter and so has an input before linking
  // replaces it through SetParam.
  return SetUpRecorder(factory, attributes, id, new CCurveFromParamOverTime(model->GetMissingParam(), timer),
                       "param_id", &CCurveFromParamOverTime::SetParam, [&](CCurveFromParamOverTime* recorder) {
                         // Capturing by reference is sound because SetUpRecorder calls this before
                         // it returns and does not store it.
                         return model->AddConstCurveWrapper(id, recorder, flags, 1);
                       });
}

// ---- SURFACE_FROM_CURVE_OVER_TIME

std::vector<SElementAttribute> CSurfaceFromCurveOverTimeHandler::GetAttributes() const
{
  return RecorderAttributes("curve_id");
}

bool CSurfaceFromCurveOverTimeHandler::Create(CSkinModelFactory& factory, Attributes const& attributes, char const* id,
                                              int flags) const
{
  ISkinModel* model = factory.GetDefaultSource();
  System::ITimerProvider* timer = model->GetTimerProvider();
  if (!timer)
    return Refuse(factory, "the model has no time service.");
  // The same path as for the curve recorder, with the placeholder curve as the first input and
  // SetCurve as the later binding.
  return SetUpRecorder(factory, attributes, id, new CCaptureSurfaceFromCurveOverTime(model->GetMissingCurve(), timer),
                       "curve_id", &CCaptureSurfaceFromCurveOverTime::SetCurve,
                       [&](CCaptureSurfaceFromCurveOverTime* recorder) {
                         // A false answer here ends the setup and becomes the result of Create.
                         return model->AddConstSurfaceWrapper(id, recorder, flags, 1);
                       });
}

}  // namespace SkinEngine
}  // namespace Orchid
