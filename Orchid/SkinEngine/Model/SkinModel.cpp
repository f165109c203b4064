/*
 * Registers a skin's objects by name and takes them apart again in a fixed order. The dictionaries
 * hold non-owning views of an object's interfaces, while lifetime is kept apart in m_ownedObjects.
 * Value adds run through AddValue, which registers the object, publishes its descriptions, takes
 * ownership and then publishes limits; actions and collections take the shorter path of
 * AddUnflagged. MakePersistent and Expose only refer to entries of m_objects, so an object must be
 * added before either is called. Disconnect cuts listeners, disconnectables and links while the
 * objects still exist, and Clear deletes them afterwards.
 */
#include "Orchid/SkinEngine/Model/SkinModel.h"

#include "Orchid/SkinEngine/Model/Properties/CaptureValueWrapper.h"
#include "Orchid/SkinEngine/Model/SkinModelLookups.h"

#include <limits>
#include <memory>
#include <type_traits>

namespace Orchid {
namespace SkinEngine {

using DataModel::Objects::IConstParamInfo;
using DataModel::Objects::IParamInfo;

namespace {

// Files a non-owning holder of object's interface I in the dynamic object.
template <class I, class T>
void AddInterface(Runtime::CDynamicObject& dynamicObject, T* object)
{
  I* view = object;
  dynamicObject.AddObject(new Core::TOwnership<I>(view, 0), TSkinObjectKind<I>::Id());
}

// Files the description under IConstParamInfo alone. The holder does not own it, so the value
// object it came from must outlive its use through the model.
Runtime::CDynamicObject* NewInfoObject(IConstParamInfo const* info)
{
  auto* dynamicObject = new Runtime::CDynamicObject();
  // Descriptions are only read through the model; the holder keeps the non-const form.
  AddInterface<IConstParamInfo>(*dynamicObject, const_cast<IConstParamInfo*>(info));
  return dynamicObject;
}

// The axis descriptions that the info objects of each kind publish, with their name suffixes.
struct CInfoList
{
  // Parallel to suffixes: infos[i] is published under the identifier plus suffixes[i]. Entries
  // from count on stay null and are not read.
  IConstParamInfo const* infos[3] = {nullptr, nullptr, nullptr};
  char const* const* suffixes = nullptr;
  int count = 0;
  // False when the object has no description at all, which makes the add fail. A single null axis
  // leaves this true and is refused later, in the loop of AddValue.
  bool valid = true;
};

char const* const kParamInfoSuffixes[] = {".info"};
// Curves use the first two and surfaces all three: a curve "eq" publishes "eq.x_info" and
// "eq.y_info".
char const* const kAxisInfoSuffixes[] = {".x_info", ".y_info", ".z_info"};

CInfoList InfoListOf(ConstParamObject& param)
{
  CInfoList list;
  list.suffixes = kParamInfoSuffixes;
  list.count = 1;
  list.infos[0] = param.GetInfo();
  list.valid = list.infos[0] != nullptr;
  return list;
}

CInfoList InfoListOf(ConstCurveObject& curve)
{
  CInfoList list;
  DataModel::Objects::IConstCurveInfo const* info = curve.GetInfo();
  list.suffixes = kAxisInfoSuffixes;
  list.count = 2;
  list.valid = info != nullptr;
  if (info) {
    list.infos[0] = info->GetXInfo();
    list.infos[1] = info->GetYInfo();
  }
  return list;
}

CInfoList InfoListOf(ConstSurfaceObject& surface)
{
  CInfoList list;
  DataModel::Objects::IConstSurfaceInfo const* info = surface.GetInfo();
  list.suffixes = kAxisInfoSuffixes;
  list.count = 3;
  list.valid = info != nullptr;
  if (info) {
    list.infos[0] = info->GetXInfo();
    list.infos[1] = info->GetYInfo();
    list.infos[2] = info->GetZInfo();
  }
  return list;
}

// A string has no axes: the default list is valid with count 0, so kPublishInfo on a string
// succeeds and publishes nothing.
CInfoList InfoListOf(ConstStringObject&) { return CInfoList(); }

// Returned by value: callers keep it in a local, because the pointer from CStr must not outlive
// the string. "gain" with ".min" gives "gain.min".
Core::CCharString DerivedName(char const* id, char const* suffix)
{
  Core::CCharString name(id);
  name.AppendString(suffix);
  return name;
}

// The events a persistent object is followed by: its value changes, or a collection's changes.
template <class DynamicObject>
Core::IEventProvider* ChangeEventsOf(DynamicObject* object)
{
  // The value interface is tried first and the collection second. An action files neither, so it
  // yields null and can be persistent without being followed.
  if (auto* value = GetConstSkinInterface<Core::IValueChangedEventProvider>(object))
    return value->GetValueChangedEvents();
  if (auto* collection = GetConstSkinInterface<DataModel::ICollection>(object))
    return collection->GetChangedEvents();
  return nullptr;
}

// The shared placeholder description: the range is the single value 0, and the owner then replaces
// the name where it has a better one.
void InitialiseQuestionInfo(DataModel::Objects::CParamInfo& info)
{
  info.SetName("?");
  info.SetComment("?");
  info.SetMinValue(0.0);
  info.SetMaxValue(0.0);
}

}  // namespace

// ---------------------------------------------------------------------------------------------
// Construction and lifetime

CSkinModel::CSkinModel(System::ITimerProvider* timerProvider, System::IThreadInvoker* threadInvoker,
                       Core::IMessageLog* log)
    : m_missingAction(nullptr, true), m_timerProvider(timerProvider), m_threadInvoker(threadInvoker),
      m_persistentObjects(nullptr), m_exposedObjects(nullptr), m_objects(log),
      m_stateNotifier(this, &CSkinModel::NotifyStateChange), m_trackedNotifier(this, &CSkinModel::NotifyTrackedChange),
      m_enabled(false)
{
  // The placeholders are filled once here and handed out by the GetMissing methods. Only m_objects
  // was given the log, so the persistent and exposed subsets have none to report to.
  DataModel::Objects::CParamInfo question;
  InitialiseQuestionInfo(question);

  // The copy brings the "?" comment and the 0 to 0 range; the name must be set after it, or the
  // copy would overwrite it.
  m_missingParam.info = question;
  m_missingParam.info.SetName("Parameter not found");

  m_missingCurve.info.SetName("Curve not found");
  m_missingCurve.info.SetComment("?");
  m_missingCurve.info.XInfo() = question;
  m_missingCurve.info.YInfo() = question;

  m_missingSurface.info.SetName("Surface not found");
  m_missingSurface.info.SetComment("?");
  m_missingSurface.info.XInfo() = question;
  m_missingSurface.info.YInfo() = question;
  m_missingSurface.info.ZInfo() = question;

  m_missingString.info.SetName("String not found");
  m_missingAction.info.SetName("Action not found");
}

// Both calls resolve to this class's own versions during destruction. Clear disconnects again, but
// by then the model is disabled and its link and disconnectable lists are empty.
CSkinModel::~CSkinModel()
{
  Disconnect();
  Clear();
}

void CSkinModel::SetEnabled(bool enabled)
{
  if (enabled == m_enabled)
    return;
  // A copy, so that a link or an event listener that adds links meanwhile cannot invalidate the
  // loops. Links added during the change are not touched by it.
  const std::vector<DataModel::IDisconnectAndPause*> links = m_links;
  if (enabled) {
    // The links run again before the flag changes and listeners are told, so a listener to the
    // enable event finds them resumed.
    for (DataModel::IDisconnectAndPause* link : links)
      link->SetPaused(false);
    m_enabled = true;
    m_enableEvents.Notify();
  } else {
    // The reverse order of enabling: listeners hear of the change while the links still run, and
    // the links are paused last.
    m_enabled = false;
    m_enableEvents.Notify();
    for (DataModel::IDisconnectAndPause* link : links)
      link->SetPaused(true);
  }
}

void CSkinModel::Unsubscribe(Runtime::IDynamicObject* object)
{
  // Nothing records whether MakePersistent also added the tracked listener, so the removal is
  // asked for both.
  if (Core::IEventProvider* events = ChangeEventsOf(object)) {
    events->RemoveListener(&m_stateNotifier);
    events->RemoveListener(&m_trackedNotifier);
  }
}

void CSkinModel::Disconnect()
{
  // Comes first so that the links are paused and listeners told before anything is taken apart.
  SetEnabled(false);
  {
    // The block ends the iterator's life before the disconnections below, which may change the
    // model.
    std::unique_ptr<Runtime::IDynamicObjectsEntriesIterator> entries(m_persistentObjects.CreateEntriesIterator());
    for (; !entries->IsDone(); entries->Next())
      Unsubscribe(entries->Current());
  }
  // Copies: a disconnection may add to the model.
  const std::vector<Core::IDisconnect*> disconnectables = m_disconnectables;
  for (Core::IDisconnect* object : disconnectables)
    object->Disconnect();
  // Copied only now, so links added while the disconnectables were being disconnected are
  // disconnected as well.
  const std::vector<DataModel::IDisconnectAndPause*> links = m_links;
  for (DataModel::IDisconnectAndPause* link : links)
    link->Disconnect();
  // The lists do not own their entries; emptying them keeps a later Disconnect from touching
  // objects that Clear has deleted.
  m_links.clear();
  m_disconnectables.clear();
  m_proxies.clear();
}

void CSkinModel::Clear()
{
  Disconnect();
  // The subsets go before m_objects because they refer to its dynamic objects without owning them.
  // The owned objects go last, since the dynamic objects hold plain pointers to them.
  m_exposedObjects.Clear();
  m_persistentObjects.Clear();
  m_objects.Clear();
  std::vector<Core::IDestroy*> owned;
  // Swapped out first, so the member is already empty while destructors run and anything they add
  // cannot disturb the loop.
  owned.swap(m_ownedObjects);
  for (Core::IDestroy* object : owned)
    delete object;
}

// ---------------------------------------------------------------------------------------------
// Adds

bool CSkinModel::PublishLimits(char const* id, ConstParamObject& param, IParamInfo* writableInfo, int flags)
{
  // Without a description there is nothing to derive limits from, so no entry is made. A null
  // writableInfo selects read-only limits.
  IConstParamInfo const* info = param.GetInfo();
  if (!info)
    return false;
  // The values index kLimits, so both must keep the same order.
  enum ELimit
  {
    kDefault,
    kMin,
    kMax
  };
  // One row per limit: the flag that asks for it, the suffixes of identifier and display name, and
  // the accessors the wrapper uses. The setter serves writable limits only.
  struct CLimit
  {
    int bit;
    char const* suffix;
    char const* displaySuffix;
    double (IConstParamInfo::*get)() const;
    void (IParamInfo::*set)(double);
  };
  static const CLimit kLimits[] = {
      {kPublishDefault, ".default", " Default", &IConstParamInfo::GetDefaultValue, &IParamInfo::SetDefaultValue},
      {kPublishMin, ".min", " Min", &IConstParamInfo::GetMinValue, &IParamInfo::SetMinValue},
      {kPublishMax, ".max", " Max", &IConstParamInfo::GetMaxValue, &IParamInfo::SetMaxValue},
  };

  bool published = true;
  for (int limit = kDefault; limit <= kMax; ++limit) {
    CLimit const& l = kLimits[limit];
    if (!(flags & l.bit))
      continue;
    // The limit's own description: a copy of the parameter's, renamed, whose range says what a
    // read-only limit can hold or lets a writable one take any finite value.
    DataModel::Objects::CParamInfo description(*info);
    Core::CCharString displayName(info->GetName());
    displayName.AppendString(l.displaySuffix);
    description.SetName(displayName.CStr());
    // For a parameter from -60 to 6 with default 0, the read-only ".min" is described as -60 to
    // -60 with default -60 and ".max" as 6 to 6 with default 6. The read-only ".default" keeps -60
    // to 6.
    const double value = (info->*l.get)();
    if (writableInfo) {
      description.SetMinValue(-std::numeric_limits<double>::max());
      description.SetMaxValue(std::numeric_limits<double>::max());
    } else if (limit == kMin) {
      description.SetMaxValue(value);
      description.SetDefaultValue(value);
    } else if (limit == kMax) {
      description.SetMinValue(value);
      description.SetDefaultValue(value);
    }

    Core::IEventProvider* changes = info->GetChangedEvents();
    auto* dynamicObject = new Runtime::CDynamicObject();
    // The two wrapper types are handled through these two pointers, so that registration and
    // cleanup below are written once.
    Core::IDisconnect* disconnect = nullptr;
    Core::IDestroy* owner = nullptr;
    if (writableInfo) {
      // Built on the parameter's own description: writing "gain.max" goes through SetMaxValue of
      // that description, not through the parameter's value.
      ParamForms::Wrapper* wrapper =
          DataModel::NewCaptureValueWrapper(writableInfo, description, l.get, l.set, nullptr, nullptr, changes);
      // Filed under the read-only and the writable interface, so a lookup for either finds the
      // limit. The read-only branch leaves out ParamObject.
      AddInterface<Core::IValueChangedEventProvider>(*dynamicObject, wrapper);
      AddInterface<ConstParamObject>(*dynamicObject, wrapper);
      AddInterface<ParamObject>(*dynamicObject, wrapper);
      disconnect = wrapper;
      owner = new CoreUtilities::TDestroyAdapter<ParamForms::Wrapper>(wrapper);
    } else {
      ParamForms::ConstWrapper* wrapper = DataModel::NewConstCaptureValueWrapper(info, description, l.get, changes);
      AddInterface<Core::IValueChangedEventProvider>(*dynamicObject, wrapper);
      AddInterface<ConstParamObject>(*dynamicObject, wrapper);
      disconnect = wrapper;
      owner = new CoreUtilities::TDestroyAdapter<ParamForms::ConstWrapper>(wrapper);
    }
    const Core::CCharString limitId = DerivedName(id, l.suffix);
    if (m_objects.AddObject(limitId.CStr(), dynamicObject, 1)) {
      AddOwnedObject(owner);
      // Disconnected before anything is destroyed: the parameter may die before its limits.
      m_disconnectables.push_back(disconnect);
    } else {
      delete owner;  // deletes the wrapper
      published = false;
    }
  }
  return published;
}

template <class V, class Info, class T>
bool CSkinModel::AddValue(char const* id, T* object, int flags, int ownership, EKeptIn keptIn, ELimits limits,
                          IParamInfo* writableInfo)
{
  using ConstObject = DataModel::TIConstCaptureObject<V, Info>;
  using Object = DataModel::TICaptureObject<V, Info>;
  static_assert(std::is_base_of<ConstObject, T>::value, "not an object of this kind");
  // A null object is refused before the flags are looked at, so it fails even with flags 0.
  if (!object)
    return false;
  ConstObject* constObject = object;

  // Starts true so that descriptions or limits can be published without kRegisterObject. A refused
  // identifier turns it false and stops both.
  bool registered = true;
  if (flags & kRegisterObject) {
    auto* dynamicObject = new Runtime::CDynamicObject();
    AddInterface<Core::IValueChangedEventProvider>(*dynamicObject, constObject);
    AddInterface<ConstObject>(*dynamicObject, constObject);
    // Decided by the static type T, not by the object itself: a writable parameter passed to
    // AddConstParam is filed as read-only.
    if constexpr (std::is_base_of<Object, T>::value)
      AddInterface<Object>(*dynamicObject, object);
    if constexpr (std::is_base_of<Core::IRefreshTime, T>::value)
      AddInterface<Core::IRefreshTime>(*dynamicObject, object);
    registered = m_objects.AddObject(id, dynamicObject, 1);
  }

  bool infoPublished = registered;
  if (registered && (flags & kPublishInfo)) {
    const CInfoList list = InfoListOf(*constObject);
    infoPublished = list.valid;
    // Stops at the first axis that is null or whose name is refused. Axes published before it stay
    // registered although the add returns false.
    for (int i = 0; infoPublished && i < list.count; ++i) {
      const Core::CCharString name = DerivedName(id, list.suffixes[i]);
      infoPublished = list.infos[i] != nullptr && m_objects.AddObject(name.CStr(), NewInfoObject(list.infos[i]), 1);
    }
  }

  // Ownership passes even when the identifier was refused, so the caller must not delete the
  // object after a false result. The owner is stored before the limits' owners, and Clear deletes
  // in that order.
  if (ownership == 1) {
    if (flags == 0) {
      // With flags 0 no entry refers to the object, so it is deleted at once and the caller's
      // pointer is dead although the result is true.
      delete object;  // referenced nowhere
      return true;
    }
    AddOwnedObject(new CoreUtilities::TDestroyAdapter<T>(object));
  }

  bool limitsPublished = true;
  if constexpr (std::is_base_of<ConstParamObject, T>::value) {
    // Limits need the earlier steps to have succeeded. Anything but kWritable passes a null
    // description, which makes them read-only.
    if (registered && infoPublished && limits != ELimits::kNone &&
        (flags & (kPublishDefault | kPublishMin | kPublishMax)))
      limitsPublished = PublishLimits(id, *object, limits == ELimits::kWritable ? writableInfo : nullptr, flags);
  }

  const bool result = registered && infoPublished && limitsPublished;
  // With flags 0 an object the caller keeps enters neither list, so the model holds no pointer to
  // it.
  if (result && flags != 0) {
    if constexpr (std::is_base_of<Core::IDisconnect, T>::value) {
      if (keptIn == EKeptIn::kDisconnectables)
        m_disconnectables.push_back(object);
    }
    if constexpr (std::is_base_of<DataModel::IProxyValueUpdate, T>::value) {
      if (keptIn == EKeptIn::kProxies)
        m_proxies.push_back(object);
    }
  }
  return result;
}

// Writes one public add method. Forms supplies the value and description types, and KeptIn and
// Limits are pasted after "k" to name the enumerators. The writable description is fixed to null,
// so even Writable would give read-only limits here.
#define ORCHID_VALUE_ADD(Name, Type, Forms, KeptIn, Limits)                                                            \
  bool CSkinModel::Name(char const* id, Type* object, int flags, int ownership)                                        \
  {                                                                                                                    \
    return AddValue<Forms::Value, Forms::Info>(id, object, flags, ownership, EKeptIn::k##KeptIn, ELimits::k##Limits,   \
                                               nullptr);                                                               \
  }

// Written out because it alone passes a writable description. The test avoids taking a member's
// address from a null param, which AddValue then refuses.
bool CSkinModel::AddParam(char const* id, DataModel::Objects::CCaptureParam* param, int flags, int ownership)
{
  return AddValue<double, IConstParamInfo>(id, param, flags, ownership, EKeptIn::kNothing, ELimits::kWritable,
                                           param ? &param->info : nullptr);
}

// The pattern of the table: wrappers go to the disconnectables, proxies to the proxies, and timer
// proxies and plain objects to neither. Only parameters have limits.
ORCHID_VALUE_ADD(AddParamWrapper, ParamForms::Wrapper, ParamForms, Disconnectables, ReadOnly)
ORCHID_VALUE_ADD(AddParamProxy, ParamForms::Proxy, ParamForms, Proxies, ReadOnly)
ORCHID_VALUE_ADD(AddParamTimerProxy, ParamForms::TimerProxy, ParamForms, Nothing, ReadOnly)
ORCHID_VALUE_ADD(AddConstParam, ConstParamObject, ParamForms, Nothing, ReadOnly)
ORCHID_VALUE_ADD(AddConstParamWrapper, ParamForms::ConstWrapper, ParamForms, Disconnectables, ReadOnly)
ORCHID_VALUE_ADD(AddConstParamProxy, ParamForms::ConstProxy, ParamForms, Proxies, ReadOnly)
ORCHID_VALUE_ADD(AddConstParamTimerProxy, ParamForms::ConstTimerProxy, ParamForms, Nothing, ReadOnly)

ORCHID_VALUE_ADD(AddCurve, CurveObject, CurveForms, Nothing, None)
ORCHID_VALUE_ADD(AddCurveProxy, CurveForms::Proxy, CurveForms, Proxies, None)
ORCHID_VALUE_ADD(AddCurveTimerProxy, CurveForms::TimerProxy, CurveForms, Nothing, None)
ORCHID_VALUE_ADD(AddConstCurve, ConstCurveObject, CurveForms, Nothing, None)
ORCHID_VALUE_ADD(AddConstCurveWrapper, CurveForms::ConstWrapper, CurveForms, Disconnectables, None)
ORCHID_VALUE_ADD(AddConstCurveProxy, CurveForms::ConstProxy, CurveForms, Proxies, None)
ORCHID_VALUE_ADD(AddConstCurveTimerProxy, CurveForms::ConstTimerProxy, CurveForms, Nothing, None)

ORCHID_VALUE_ADD(AddString, StringObject, StringForms, Nothing, None)
ORCHID_VALUE_ADD(AddStringWrapper, StringForms::Wrapper, StringForms, Disconnectables, None)
ORCHID_VALUE_ADD(AddStringProxy, StringForms::Proxy, StringForms, Proxies, None)
ORCHID_VALUE_ADD(AddStringTimerProxy, StringForms::TimerProxy, StringForms, Nothing, None)
ORCHID_VALUE_ADD(AddConstString, ConstStringObject, StringForms, Nothing, None)
ORCHID_VALUE_ADD(AddConstStringWrapper, StringForms::ConstWrapper, StringForms, Disconnectables, None)
ORCHID_VALUE_ADD(AddConstStringProxy, StringForms::ConstProxy, StringForms, Proxies, None)
ORCHID_VALUE_ADD(AddConstStringTimerProxy, StringForms::ConstTimerProxy, StringForms, Nothing, None)

ORCHID_VALUE_ADD(AddSurfaceProxy, SurfaceForms::Proxy, SurfaceForms, Proxies, None)
ORCHID_VALUE_ADD(AddSurfaceTimerProxy, SurfaceForms::TimerProxy, SurfaceForms, Nothing, None)
ORCHID_VALUE_ADD(AddConstSurface, ConstSurfaceObject, SurfaceForms, Nothing, None)
ORCHID_VALUE_ADD(AddConstSurfaceWrapper, SurfaceForms::ConstWrapper, SurfaceForms, Disconnectables, None)
ORCHID_VALUE_ADD(AddConstSurfaceProxy, SurfaceForms::ConstProxy, SurfaceForms, Proxies, None)
ORCHID_VALUE_ADD(AddConstSurfaceTimerProxy, SurfaceForms::ConstTimerProxy, SurfaceForms, Nothing, None)

#undef ORCHID_VALUE_ADD

template <class T, class... Interfaces>
bool CSkinModel::AddUnflagged(char const* id, T* object, int ownership)
{
  // On null nothing is taken or registered.
  if (!object)
    return false;
  auto* dynamicObject = new Runtime::CDynamicObject();
  (AddInterface<Interfaces>(*dynamicObject, object), ...);
  const bool added = m_objects.AddObject(id, dynamicObject, 1);
  if (ownership == 1)
    AddOwnedObject(new CoreUtilities::TDestroyAdapter<T>(object));
  // Collections are disconnected with the model. For an action this block is dropped at compile
  // time.
  if constexpr (std::is_base_of<DataModel::IConstCollection, T>::value) {
    if (added)
      m_disconnectables.push_back(object);
  }
  return added;
}

bool CSkinModel::AddAction(char const* id, DataModel::Objects::IConstAction* action, int ownership)
{
  return AddUnflagged<DataModel::Objects::IConstAction, DataModel::Objects::IConstAction>(id, action, ownership);
}

bool CSkinModel::AddConstCollection(char const* id, DataModel::IConstCollection* collection, int ownership)
{
  return AddUnflagged<DataModel::IConstCollection, DataModel::IConstCollection>(id, collection, ownership);
}

// Files both interfaces. ChangeEventsOf asks for ICollection, which AddConstCollection does not
// file.
bool CSkinModel::AddCollection(char const* id, DataModel::ICollection* collection, int ownership)
{
  return AddUnflagged<DataModel::ICollection, DataModel::IConstCollection, DataModel::ICollection>(id, collection,
                                                                                                   ownership);
}

// The link's pause state is left as it is; it next changes when SetEnabled really switches the
// model. With ownership 1, Clear deletes the link.
void CSkinModel::AddLink(DataModel::IDisconnectAndPause* link, int ownership)
{
  if (!link)
    return;
  m_links.push_back(link);
  if (ownership == 1)
    AddOwnedObject(new CoreUtilities::TDestroyAdapter<DataModel::IDisconnectAndPause>(link));
}

void CSkinModel::AddDisconnectable(Core::IDisconnect* object, int ownership)
{
  if (!object)
    return;
  m_disconnectables.push_back(object);
  if (ownership == 1)
    AddOwnedObject(new CoreUtilities::TDestroyAdapter<Core::IDisconnect>(object));
}

// Clear deletes these in the order they were added. Duplicates are not checked, so an object must
// be handed over once only, or it would be deleted twice.
void CSkinModel::AddOwnedObject(Core::IDestroy* object)
{
  if (object)
    m_ownedObjects.push_back(object);
}

// ---------------------------------------------------------------------------------------------
// Persistent and exposed objects

bool CSkinModel::MakePersistent(char const* id, bool trackChanges)
{
  // The persistent entry is the same dynamic object under the same identifier, not owned.
  // Listeners are added only once the entry is accepted, so a refused call leaves no listener
  // behind.
  Runtime::IDynamicObject* object = m_objects.FindObject(id);
  if (!object || !m_persistentObjects.AddObject(id, object, 0))
    return false;
  if (Core::IEventProvider* events = ChangeEventsOf(object)) {
    events->AddListener(&m_stateNotifier);
    // A tracked object has both listeners, so one change raises the state event and the tracked
    // event.
    if (trackChanges)
      events->AddListener(&m_trackedNotifier);
  }
  return true;
}

// Unlike MakePersistent it adds no listeners: exposure only makes the entry visible in a second
// dictionary.
bool CSkinModel::Expose(char const* id)
{
  Runtime::IDynamicObject* object = m_objects.FindObject(id);
  return object && m_exposedObjects.AddObject(id, object, 0);
}

void CSkinModel::RemoveObject(char const* id)
{
  // The events are reached through the dynamic object, so this must come before the entry is
  // removed.
  if (Runtime::IDynamicObject* object = m_objects.FindObject(id))
    Unsubscribe(object);
  // The subsets let go first because m_objects owns the dynamic object. The value itself is not
  // deleted here: if the model owns it, it lives until Clear.
  m_exposedObjects.RemoveObject(id);
  m_persistentObjects.RemoveObject(id);
  m_objects.RemoveObject(id);
}

}  // namespace SkinEngine
}  // namespace Orchid
