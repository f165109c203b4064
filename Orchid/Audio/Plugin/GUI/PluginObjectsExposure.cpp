/*
 * Publishes a plug-in's parameters, curves, strings, surfaces, sample rate and MIDI controller
 * settings in a skin model under names such as dsp.input0 or midi.input0.cc. One CExposure object
 * does a whole run: for a name the filter asks for, it puts a timer proxy or value wrapper around
 * the source, adds it to the model and hooks up the listeners. It keeps what it makes in one list,
 * which its destructor passes to the model. The plug-in's own objects are only referred to, not
 * owned.
 */
#include "Orchid/Audio/Plugin/GUI/PluginObjectsExposure.h"

#include "Orchid/Audio/Plugin/MIDIController.h"
#include "Orchid/CoreUtilities/CallbackHelper.h"
#include "Orchid/CoreUtilities/DestroyAdapter.h"
#include "Orchid/DataModel/Objects/CaptureObjectTimerProxy.h"
#include "Orchid/DataModel/Objects/CaptureParamTimerProxy.h"
#include "Orchid/DataModel/Objects/EnumToText.h"
#include "Orchid/DataModel/Objects/ParamValueToText.h"
#include "Orchid/Runtime/DynamicObject.h"
#include "Orchid/SkinEngine/Model/Properties/CaptureValueWrapper.h"

#include <cstdio>
#include <string>
#include <vector>

namespace Orchid {
namespace Audio {
namespace Plugin {

namespace {

using DataModel::Objects::CCaptureParamTimerProxy;
using DataModel::Objects::CConstCaptureParamTimerProxy;
using DataModel::Objects::CParamInfo;
using DataModel::Objects::IConstParamInfo;
using SkinEngine::ISkinModelExposure;
using SkinModel = SkinEngine::ISkinModel;

// The flags of every name when the skin gave no exposure list.
constexpr int kEverything = 7;

// The longest name, dsp.output_surface with a ten-digit index, takes 28 characters, so 64 leaves
// room; snprintf would cut a longer one short.
std::string Numbered(char const* format, std::int32_t index)
{
  char name[64];
  std::snprintf(name, sizeof name, format, static_cast<int>(index));
  return name;
}

// Gives an empty string for a missing info or a null name, since a std::string must not be built
// from null.
std::string ParamName(IConstParamInfo const* info)
{
  char const* name = info ? info->GetName() : nullptr;
  return name ? name : "";
}

// One run of the publication. What it makes is handed to the model at the end, the objects made
// later first: a listener helper before its proxy, a proxy before the wrapper it reads, so that
// the model, which destroys in the order it took them, never destroys a source before the
// objects registered with it.
class CExposure
{
public:
  CExposure(IPluginGUIConnections const& connections, SkinModel& model, ISkinModelExposure const* filter)
      : m_connections(connections), m_model(model), m_filter(filter), m_timers(model.GetTimerProvider())
  {
  }
  ~CExposure()
  {
    // For one MIDI setting with all its listeners the list holds wrapper, proxy, helper A, helper
    // B, own helper; the model gets them as own, B, A, proxy, wrapper.
    for (auto it = m_owned.rbegin(); it != m_owned.rend(); ++it)
      m_model.AddOwnedObject(*it);
  }
  CExposure(CExposure const&) = delete;
  CExposure& operator=(CExposure const&) = delete;

  // Slots 0 and 1 hear edits of writable DSP objects and of MIDI settings, slot 2 MIDI input
  // settings only, slot 3 MIDI output settings only. They have to be set before DSPObjects or
  // MIDIObjects runs, because the helpers are made during those calls.
  Core::ICommand* listeners[4] = {nullptr, nullptr, nullptr, nullptr};

  void DSPObjects();
  void MIDIObjects();

private:
  template <class T>
  T* Own(T* object)
  {
    // The adapter gives objects of unrelated classes one destroy interface, so a single list can
    // keep the order in which they were made.
    m_owned.push_back(new CoreUtilities::TDestroyAdapter<T>(object));
    return object;
  }
  void Listen(Core::IEventProvider* events, Core::ICommand* listener)
  {
    if (listener)
      Own(new CoreUtilities::CCallbackHelper(events, listener));
  }
  int ParamFlags(std::string const& name) const
  {
    return m_filter ? m_filter->GetParamFlags(name.c_str()) : kEverything;
  }
  int CurveFlags(std::string const& name) const
  {
    return m_filter ? m_filter->GetCurveFlags(name.c_str()) : kEverything;
  }
  int ObjectFlags(std::string const& name) const
  {
    return m_filter ? m_filter->IsExposedObject(name.c_str()) : kEverything;
  }

  // One DSP object of a kind: its proxy when the name or its paused name is referred to, the
  // listeners of a writable one, and the paused parameter.
  template <class Proxy, class Source, class Add>
  void Item(std::string const& name, int flags, Source& source, Add add, bool writable, bool listenB)
  {
    // The paused state is a Boolean parameter whatever the kind of object, so it is looked up with
    // ParamFlags even for a curve or a string.
    const std::string pausedName = name + ".paused";
    const int pausedFlags = ParamFlags(pausedName);
    // A skin that uses only dsp.input3.paused still needs the proxy, since that is what gets
    // paused: flags is 0 but pausedFlags is not, so the proxy is made and gets its listeners
    // without being added as dsp.input3.
    if (flags == 0 && pausedFlags == 0)
      return;
    Proxy* proxy = Own(new Proxy(source, m_timers));
    // Without flags the model does not register the proxy; it only keeps it alive (owned here).
    if (flags != 0)
      (m_model.*add)(name.c_str(), proxy, flags, 0);
    if (writable) {
      Listen(proxy->GetValueChangedEvents(), listeners[0]);
      if (listenB)
        Listen(proxy->GetValueChangedEvents(), listeners[1]);
    }
    if (pausedFlags != 0) {
      const CParamInfo info(DataModel::Objects::Boolean, pausedName.c_str(), nullptr, nullptr, 0.0, 1.0, 0.0);
      auto* paused = DataModel::NewCaptureValueWrapper(
          proxy, info, [](Proxy* p) { return p->IsPaused(); }, [](Proxy* p, bool on) { p->SetPaused(on); });
      m_model.AddParamWrapper(pausedName.c_str(), Own(paused), pausedFlags, 0);
    }
  }

  // Every item of a collection of capture objects (parameters) or factories (the others); the
  // count is read again after each item.
  template <class Proxy, class Collection, class Add, class Flags>
  void Kind(Collection* collection, char const* format, Add add, Flags flagsOf, bool writable)
  {
    if (!collection)
      return;
    for (std::int32_t i = 0; i < collection->GetCount(); ++i) {
      // Strips any const from the element pointer so that one template serves input and output
      // collections; for outputs the callers choose the const proxies and pass writable as false.
      auto* source =
          const_cast<std::remove_const_t<std::remove_pointer_t<decltype(collection->GetAt(i))>>*>(collection->GetAt(i));
      // A gap keeps its number: with entry 1 null, the skin sees dsp.input0 and dsp.input2.
      if (!source)
        continue;
      const std::string name = Numbered(format, i);
      bool listenB = true;
      // A Trigger parameter reports to listener A only. The constexpr test keeps GetInfo out of
      // the code for the other kinds, whose sources need not have it.
      if constexpr (std::is_same<Proxy, CCaptureParamTimerProxy>::value)
        listenB = source->GetInfo() == nullptr || source->GetInfo()->GetType() != DataModel::Objects::Trigger;
      Item<Proxy>(name, (this->*flagsOf)(name), *source, add, writable, listenB);
    }
  }

  // The five settings of one MIDI direction.
  void Settings(IMIDICCSettings& settings, bool input, Core::ICommand* own);
  template <class Getter, class Setter>
  void Setting(std::string const& name, IMIDICCSetting& setting, IConstParamInfo const& info, Getter get, Setter set,
               Core::ICommand* own);

  IPluginGUIConnections const& m_connections;
  SkinModel& m_model;
  ISkinModelExposure const* m_filter;
  System::ITimerProvider* m_timers;
  std::vector<Core::IDestroy*> m_owned;
};

void CExposure::DSPObjects()
{
  using namespace DataModel;
  // Inputs are writable and outputs are not, so listeners hang on the input kinds alone. Strings
  // and surfaces share one flag lookup, ObjectFlags.
  Kind<CCaptureParamTimerProxy>(m_connections.GetInputParams(), "dsp.input%d", &SkinModel::AddParamTimerProxy,
                                &CExposure::ParamFlags, true);
  Kind<CConstCaptureParamTimerProxy>(m_connections.GetOutputParams(), "dsp.output%d",
                                     &SkinModel::AddConstParamTimerProxy, &CExposure::ParamFlags, false);
  Kind<CCurveTimerProxy>(m_connections.GetInputCurves(), "dsp.input_curve%d", &SkinModel::AddCurveTimerProxy,
                         &CExposure::CurveFlags, true);
  Kind<CConstCurveTimerProxy>(m_connections.GetOutputCurves(), "dsp.output_curve%d",
                              &SkinModel::AddConstCurveTimerProxy, &CExposure::CurveFlags, false);
  Kind<CStringTimerProxy>(m_connections.GetInputStrings(), "dsp.input_string%d", &SkinModel::AddStringTimerProxy,
                          &CExposure::ObjectFlags, true);
  Kind<CConstStringTimerProxy>(m_connections.GetOutputStrings(), "dsp.output_string%d",
                               &SkinModel::AddConstStringTimerProxy, &CExposure::ObjectFlags, false);
  Kind<CSurfaceTimerProxy>(m_connections.GetInputSurfaces(), "dsp.input_surface%d", &SkinModel::AddSurfaceTimerProxy,
                           &CExposure::ObjectFlags, true);
  Kind<CConstSurfaceTimerProxy>(m_connections.GetOutputSurfaces(), "dsp.output_surface%d",
                                &SkinModel::AddConstSurfaceTimerProxy, &CExposure::ObjectFlags, false);
  // The running sample rate, which a host may change while the skin is shown.
  if (IConstParamCapture* rate = m_connections.GetSampleRate()) {
    const std::string name = "dsp.sample_rate";
    // Read-only, so no listener is told of a new rate; the skin gets it through the proxy.
    Item<CConstCaptureParamTimerProxy>(name, ParamFlags(name), *rate, &SkinModel::AddConstParamTimerProxy, false,
                                       false);
  }
}

template <class Getter, class Setter>
void CExposure::Setting(std::string const& name, IMIDICCSetting& setting, IConstParamInfo const& info, Getter get,
                        Setter set, Core::ICommand* own)
{
  const int flags = ParamFlags(name);
  if (flags == 0)
    return;
  // The setting's changed events are passed in so that the wrapper also has word of a change made
  // directly on the setting.
  auto* wrapper =
      Own(DataModel::NewCaptureValueWrapper(&setting, info, get, set, nullptr, nullptr, setting.GetChangedEvents()));
  // Changes made on other threads (MIDI learn, the settings dialogs) reach the skin on the
  // model's timer.
  auto* proxy = Own(new CCaptureParamTimerProxy(*wrapper, m_timers));
  m_model.AddParamTimerProxy(name.c_str(), proxy, flags, 0);
  Listen(proxy->GetValueChangedEvents(), listeners[0]);
  Listen(proxy->GetValueChangedEvents(), listeners[1]);
  Listen(proxy->GetValueChangedEvents(), own);
}

void CExposure::Settings(IMIDICCSettings& settings, bool input, Core::ICommand* own)
{
  using namespace DataModel::Objects;
  char const* prefix = input ? "midi.input%d" : "midi.output%d";
  for (std::int32_t i = 0; i < settings.GetCount(); ++i) {
    IMIDICCSetting* setting = settings.GetAt(i);
    if (!setting)
      continue;
    IConstParamInfo const* paramInfo = nullptr;
    // Setting i belongs to parameter i. Settings beyond the last parameter keep a null info: their
    // display names are the bare suffix, such as " Channel", and their min and max use a default
    // info.
    if (input && m_connections.GetInputParams() && i < m_connections.GetInputParams()->GetCount())
      paramInfo = m_connections.GetInputParams()->GetAt(i)->GetInfo();
    if (!input && m_connections.GetOutputParams() && i < m_connections.GetOutputParams()->GetCount())
      paramInfo = m_connections.GetOutputParams()->GetAt(i)->GetInfo();
    const std::string base = Numbered(prefix, i);
    const std::string p = ParamName(paramInfo);

    // Channel runs from 0 to 16 here, whereas the channel of the last message runs from 1 to 16.
    // The format drops decimals, so 5.0 shows as 5.
    CParamInfo channel(Integer, (p + " Channel").c_str(), nullptr, nullptr, 0.0, 16.0, 0.0,
                       new CParamValueToText("%.0f", "{value}"));
    Setting(base + ".channel", *setting, channel, &IMIDICCSetting::GetChannel, &IMIDICCSetting::SetChannel, own);
    CParamInfo cc(Integer, (p + " CC").c_str(), nullptr, nullptr, 0.0, 127.0, 65.0,
                  new CParamValueToText("%.0f", "{value}"));
    Setting(base + ".cc", *setting, cc, &IMIDICCSetting::GetNumber, &IMIDICCSetting::SetNumber, own);
    // Min and max are values of the parameter itself, so they take over its whole info except the
    // name: a parameter from -60 to 12 gives two fields from -60 to 12. One copy serves both, so
    // each name has to be set before its Setting call.
    CParamInfo range = paramInfo ? CParamInfo(*paramInfo) : CParamInfo();
    range.SetName((p + " min").c_str());
    Setting(base + ".min", *setting, range, &IMIDICCSetting::GetMin, &IMIDICCSetting::SetMin, own);
    range.SetName((p + " max").c_str());
    Setting(base + ".max", *setting, range, &IMIDICCSetting::GetMax, &IMIDICCSetting::SetMax, own);
    CParamInfo enabled(Boolean, (p + " Enabled").c_str(), nullptr, nullptr, 0.0, 1.0, 0.0, new CEnumToText("Off;On"));
    Setting(base + ".enabled", *setting, enabled, &IMIDICCSetting::IsMIDIEnabled, &IMIDICCSetting::SetMIDIEnabled, own);
  }
}

void CExposure::MIDIObjects()
{
  using namespace DataModel::Objects;
  IMIDIController* controller = m_connections.GetMIDIController();
  // Without a controller the skin gets no midi names at all. The timer check has to come before
  // m_timers is dereferenced below.
  if (!controller || !m_timers)
    return;
  auto* last = Own(new CConstMIDICCMessageTimerProxy(controller->GetLastMessage(), *m_timers));
  auto* lastObject = new Runtime::CDynamicObject();
  lastObject->AddObject(new Core::TOwnership<Core::IRefreshTime>(last, 0),
                        SkinEngine::TSkinObjectKind<Core::IRefreshTime>::Id());
  m_model.GetObjects()->AddObject("midi.last_message", lastObject, 1);

  struct SMessageField
  {
    char const* name;
    char const* display;
    double min;
    double max;
    double defaultValue;
    std::int32_t (IConstMIDICCMessage::*get)() const;
  } const fields[] = {
      {"midi.last_message.channel", "Channel", 1.0, 16.0, 1.0, &IConstMIDICCMessage::GetChannel},
      {"midi.last_message.cc", "CC", 0.0, 127.0, 0.0, &IConstMIDICCMessage::GetNumber},
  };
  for (SMessageField const& field : fields) {
    const int flags = ParamFlags(field.name);
    if (flags == 0)
      continue;
    const CParamInfo info(Integer, field.display, nullptr, nullptr, field.min, field.max, field.defaultValue);
    // The fields read the proxy, not the controller's own message, so they change together with
    // it. The cast picks the interface that the getters in the table belong to.
    auto* wrapper = Own(DataModel::NewConstCaptureValueWrapper(static_cast<IConstMIDICCMessage*>(last), info, field.get,
                                                               last->GetChangedEvents()));
    m_model.AddConstParamWrapper(field.name, wrapper, flags, 0);
  }

  Settings(controller->GetInputSettings(), true, listeners[2]);
  Settings(controller->GetOutputSettings(), false, listeners[3]);
}

}  // namespace

void ExposePluginObjectsToSkin(IPluginGUIConnections const& connections, SkinEngine::ISkinModel& model,
                               SkinEngine::ISkinModelExposure const* filter, Core::ICommand* listenerA,
                               Core::ICommand* listenerB, Core::ICommand* listenerC, Core::ICommand* listenerD)
{
  // Without timers nothing is published and no error is given, as the proxies need them.
  if (!model.GetTimerProvider())
    return;
  // The scope of this local matters: its destructor hands everything over, so until the function
  // returns the model refers to objects it does not own yet.
  CExposure exposure(connections, model, filter);
  exposure.listeners[0] = listenerA;
  exposure.listeners[1] = listenerB;
  exposure.listeners[2] = listenerC;
  exposure.listeners[3] = listenerD;
  exposure.DSPObjects();
  exposure.MIDIObjects();
}

}  // namespace Plugin
}  // namespace Audio
}  // namespace Orchid
