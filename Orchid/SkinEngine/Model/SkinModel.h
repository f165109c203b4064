// The skin model: named objects in dynamic objects, their persistent and exposed subsets, the
// links, disconnectables, proxies and owned objects of a skin, and its saved state.
#pragma once

#include "Orchid/Core/CharString.h"
#include "Orchid/Core/EventProvider.h"
#include "Orchid/CoreUtilities/DestroyAdapter.h"
#include "Orchid/DataModel/Objects/Action.h"
#include "Orchid/DataModel/Objects/CaptureCurve.h"
#include "Orchid/DataModel/Objects/CaptureParam.h"
#include "Orchid/DataModel/Objects/CaptureString.h"
#include "Orchid/DataModel/Objects/CaptureSurface.h"
#include "Orchid/Serialization/SerializableNamedPointer.h"
#include "Orchid/Serialization/SerializableNamedValue.h"
#include "Orchid/SkinEngine/Model/DynamicObjectsDictionary.h"
#include "Orchid/SkinEngine/Model/ISkinModel.h"
#include "Orchid/SkinEngine/Model/SkinModelExposure.h"

#include <list>
#include <vector>

namespace Orchid {
namespace SkinEngine {

class CSkinModel : public virtual ISkinModel
{
public:
  // The values of the persistent objects, each list sorted by name.
  class CState : public virtual Serialization::ISerializable
  {
  public:
    using Params = std::list<Serialization::TSerializableNamedValue<double>>;
    using Curves = std::list<Serialization::TSerializableNamedTypedPointer<Math::IFunction>>;
    using Surfaces = std::list<Serialization::TSerializableNamedTypedPointer<Math::IBinaryFunction>>;
    using Strings = std::list<Serialization::TSerializableNamedValue<char*>>;
    using CollectionCounts = std::list<Serialization::TSerializableNamedValue<int>>;

    CState() = default;
    // Copies clone the functions.
    CState(CState const& other);
    CState& operator=(CState const& other);
    CState(CState&&) = default;
    CState& operator=(CState&&) = default;

    void Clear();
    bool IsEmpty() const;
    // Sorts each list by name, byte by byte, keeping the order of equal names.
    void Sort();

    // "version" 2, then "params", "curves", "surfaces", "strings", "collectionCounts".
    bool SerializeTo(Serialization::IWriteDataStream& stream) const override;
    // Replaces the state with what reads: every entry that reads is kept, and one that does not
    // (a curve of a type no factory makes, an entry a newer version wrote, a collection count
    // below 0 or above 65536) is listed in unreadable by its name (by "<list>[<index>]" when
    // even the name cannot be read); a list whose count cannot be read is listed in
    // unreadableLists. Collection counts are read from version 2 on. Always true.
    bool DeSerializeFrom(Serialization::IReadDataStream const& stream) override;

    Params params;
    Curves curves;
    Surfaces surfaces;
    Strings strings;
    // Named by the collection's identifier followed by ".count".
    CollectionCounts collectionCounts;
    // What the last read could not use: ApplyState leaves the objects these entries name, and
    // the objects of the kinds of these lists, as they are, and writes one warning for each.
    std::vector<Core::CCharString> unreadable;
    std::vector<Core::CCharString> unreadableLists;
  };

  // The log (may be null, not owned) receives refused identifiers and failed lookups.
  CSkinModel(System::ITimerProvider* timerProvider, System::IThreadInvoker* threadInvoker, Core::IMessageLog* log);
  ~CSkinModel() override;
  CSkinModel(CSkinModel const&) = delete;
  CSkinModel& operator=(CSkinModel const&) = delete;

  void Disconnect() override;
  void Clear() override;

  bool IsEnabled() const override { return m_enabled; }
  Core::IEventProvider* GetEnableChangedEvents() const override { return &m_enableEvents; }
  // Enabling resumes the links, disabling pauses them; nothing happens when unchanged.
  void SetEnabled(bool enabled) override;

  char const* GetName() const override { return m_name.CStr(); }
  void SetName(char const* name) override { m_name = name; }

  ParamObject* GetMissingParam() override { return &m_missingParam; }
  CurveObject* GetMissingCurve() override { return &m_missingCurve; }
  StringObject* GetMissingString() override { return &m_missingString; }
  SurfaceObject* GetMissingSurface() override { return &m_missingSurface; }
  DataModel::Objects::IConstAction* GetMissingAction() override { return &m_missingAction; }
  System::ITimerProvider* GetTimerProvider() const override { return m_timerProvider; }
  System::IThreadInvoker* GetThreadInvoker() const override { return m_threadInvoker; }

  bool AddParam(char const* id, DataModel::Objects::CCaptureParam* param, int flags, int ownership) override;
  bool AddParamWrapper(char const* id, ParamForms::Wrapper* param, int flags, int ownership) override;
  bool AddParamProxy(char const* id, ParamForms::Proxy* param, int flags, int ownership) override;
  bool AddParamTimerProxy(char const* id, ParamForms::TimerProxy* param, int flags, int ownership) override;
  bool AddConstParam(char const* id, ConstParamObject* param, int flags, int ownership) override;
  bool AddConstParamWrapper(char const* id, ParamForms::ConstWrapper* param, int flags, int ownership) override;
  bool AddConstParamProxy(char const* id, ParamForms::ConstProxy* param, int flags, int ownership) override;
  bool AddConstParamTimerProxy(char const* id, ParamForms::ConstTimerProxy* param, int flags, int ownership) override;

  bool AddCurve(char const* id, CurveObject* curve, int flags, int ownership) override;
  bool AddCurveProxy(char const* id, CurveForms::Proxy* curve, int flags, int ownership) override;
  bool AddCurveTimerProxy(char const* id, CurveForms::TimerProxy* curve, int flags, int ownership) override;
  bool AddConstCurve(char const* id, ConstCurveObject* curve, int flags, int ownership) override;
  bool AddConstCurveWrapper(char const* id, CurveForms::ConstWrapper* curve, int flags, int ownership) override;
  bool AddConstCurveProxy(char const* id, CurveForms::ConstProxy* curve, int flags, int ownership) override;
  bool AddConstCurveTimerProxy(char const* id, CurveForms::ConstTimerProxy* curve, int flags, int ownership) override;

  bool AddString(char const* id, StringObject* text, int flags, int ownership) override;
  bool AddStringWrapper(char const* id, StringForms::Wrapper* text, int flags, int ownership) override;
  bool AddStringProxy(char const* id, StringForms::Proxy* text, int flags, int ownership) override;
  bool AddStringTimerProxy(char const* id, StringForms::TimerProxy* text, int flags, int ownership) override;
  bool AddConstString(char const* id, ConstStringObject* text, int flags, int ownership) override;
  bool AddConstStringWrapper(char const* id, StringForms::ConstWrapper* text, int flags, int ownership) override;
  bool AddConstStringProxy(char const* id, StringForms::ConstProxy* text, int flags, int ownership) override;
  bool AddConstStringTimerProxy(char const* id, StringForms::ConstTimerProxy* text, int flags, int ownership) override;

  bool AddSurfaceProxy(char const* id, SurfaceForms::Proxy* surface, int flags, int ownership) override;
  bool AddSurfaceTimerProxy(char const* id, SurfaceForms::TimerProxy* surface, int flags, int ownership) override;
  bool AddConstSurface(char const* id, ConstSurfaceObject* surface, int flags, int ownership) override;
  bool AddConstSurfaceWrapper(char const* id, SurfaceForms::ConstWrapper* surface, int flags, int ownership) override;
  bool AddConstSurfaceProxy(char const* id, SurfaceForms::ConstProxy* surface, int flags, int ownership) override;
  bool AddConstSurfaceTimerProxy(char const* id, SurfaceForms::ConstTimerProxy* surface, int flags,
                                 int ownership) override;

  bool AddAction(char const* id, DataModel::Objects::IConstAction* action, int ownership) override;
  bool AddConstCollection(char const* id, DataModel::IConstCollection* collection, int ownership) override;
  bool AddCollection(char const* id, DataModel::ICollection* collection, int ownership) override;
  void AddLink(DataModel::IDisconnectAndPause* link, int ownership) override;
  void AddDisconnectable(Core::IDisconnect* object, int ownership) override;
  void AddOwnedObject(Core::IDestroy* object) override;

  ISkinModelExposure* GetExposure() override { return &m_exposure; }
  bool MakePersistent(char const* id, bool trackChanges) override;
  bool Expose(char const* id) override;
  ISkinDynamicObjectsDictionary const* GetExposedObjects() const override { return &m_exposedObjects; }
  ISkinDynamicObjectsDictionary* GetExposedObjects() override { return &m_exposedObjects; }
  ISkinDynamicObjectsDictionary const* GetPersistentObjects() const override { return &m_persistentObjects; }
  ISkinDynamicObjectsDictionary* GetPersistentObjects() override { return &m_persistentObjects; }
  ISkinDynamicObjectsDictionary const* GetObjects() const override { return &m_objects; }
  ISkinDynamicObjectsDictionary* GetObjects() override { return &m_objects; }
  void RemoveObject(char const* id) override;
  Core::IEventProvider* GetStateChangeEvents() override { return &m_stateChangeEvents; }
  Core::IEventProvider* GetTrackedChangeEvents() override { return &m_trackedChangeEvents; }

  // Writes the object "state" holding the captured state.
  bool SerializeTo(Serialization::IWriteDataStream& stream) const override;
  // Reads the object "state" and applies what of it reads; without a "state" nothing changes
  // and the result is false.
  bool DeSerializeFrom(Serialization::IReadDataStream const& stream) override;

  // Replaces the content of state with the values of the persistent objects.
  void CaptureState(CState& state) const;
  // Sets the persistent objects from state (those it does not name return to their defaults,
  // those of its unreadable entries and lists keep their values, with a warning each in the
  // model's log), with the links paused meanwhile; the model is enabled afterwards.
  void ApplyState(CState const& state);

private:
  enum class ELimits
  {
    kNone,
    kReadOnly,
    kWritable
  };

  enum class EKeptIn
  {
    kNothing,
    kDisconnectables,
    kProxies
  };

  // The steps of every value add; writableInfo is the description the writable limits change.
  template <class V, class Info, class T>
  bool AddValue(char const* id, T* object, int flags, int ownership, EKeptIn keptIn, ELimits limits,
                DataModel::Objects::IParamInfo* writableInfo);
  // Actions and collections: registered with the listed interfaces, taken when ownership is 1
  // whether or not the identifier was free.
  template <class T, class... Interfaces>
  bool AddUnflagged(char const* id, T* object, int ownership);
  // Publishes the requested ".default", ".min" and ".max" (writable ones change writableInfo);
  // each is attempted, and the result is false when any was refused.
  bool PublishLimits(char const* id, ConstParamObject& param, DataModel::Objects::IParamInfo* writableInfo, int flags);
  void Unsubscribe(Runtime::IDynamicObject* object);
  void NotifyStateChange() { m_stateChangeEvents.Notify(); }
  void NotifyTrackedChange() { m_trackedChangeEvents.Notify(); }

  std::vector<DataModel::IDisconnectAndPause*> m_links;
  std::vector<Core::IDisconnect*> m_disconnectables;
  std::vector<DataModel::IProxyValueUpdate*> m_proxies;
  std::vector<Core::IDestroy*> m_ownedObjects;
  DataModel::Objects::CCaptureParam m_missingParam;
  DataModel::Objects::CCaptureCurve m_missingCurve;
  DataModel::Objects::CCaptureSurface m_missingSurface;
  DataModel::Objects::CCaptureString m_missingString;
  DataModel::Objects::CAction m_missingAction;
  System::ITimerProvider* m_timerProvider;
  System::IThreadInvoker* m_threadInvoker;
  CDynamicObjectsDictionary m_persistentObjects;
  CDynamicObjectsDictionary m_exposedObjects;
  CDynamicObjectsDictionary m_objects;
  Core::CCharString m_name;
  Core::CEventProvider m_trackedChangeEvents;
  Core::CEventProvider m_stateChangeEvents;
  mutable Core::CEventProvider m_enableEvents;
  Core::TCommand<CSkinModel> m_stateNotifier;
  Core::TCommand<CSkinModel> m_trackedNotifier;
  bool m_enabled;
  CSkinModelExposure m_exposure;
};

// Hands an object to the model's owned objects, without an identifier.
template <class T>
void CreateDestroyAdapter(ISkinModel& model, T* object)
{
  model.AddOwnedObject(new CoreUtilities::TDestroyAdapter<T>(object));
}

inline void AdoptConstCaptureString(ISkinModel& model, DataModel::Objects::CConstCaptureString* text)
{
  CreateDestroyAdapter(model, text);
}

}  // namespace SkinEngine
}  // namespace Orchid
