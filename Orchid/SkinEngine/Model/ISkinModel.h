// The registry of the named objects that a skin and the plug-in share: parameters, curves,
// surfaces, strings, actions and collections, with the links, wrappers and proxies that live as
// long as the skin, the persistent and exposed subsets, and one placeholder object per kind.
#pragma once

#include "Orchid/Core/Destroy.h"
#include "Orchid/Core/Disconnect.h"
#include "Orchid/Core/Enable.h"
#include "Orchid/DataModel/Objects/CaptureObjectWrapper.h"
#include "Orchid/DataModel/Objects/LinkInterfaces.h"
#include "Orchid/DataModel/Objects/ProxyValueUpdate.h"
#include "Orchid/DataModel/Objects/TimerProxyInterfaces.h"
#include "Orchid/Serialization/Serializable.h"
#include "Orchid/SkinEngine/Model/ISkinDynamicObjectsDictionary.h"
#include "Orchid/SkinEngine/Model/ISkinModelExposure.h"
#include "Orchid/SkinEngine/Model/SkinModelIds.h"
#include "Orchid/System/ThreadInvoker.h"
#include "Orchid/System/TimerProvider.h"

namespace Orchid {
namespace DataModel {
namespace Objects {
class CCaptureParam;
}
}  // namespace DataModel

namespace SkinEngine {

template <class V, class Info_>
struct TSkinObjectForms
{
  using Value = V;
  using Info = Info_;
  using Wrapper = DataModel::TICaptureObjectWrapper<V, Info_>;
  using ConstWrapper = DataModel::TIConstCaptureObjectWrapper<V, Info_>;
  using Proxy = DataModel::TICaptureObjectProxy<V, Info_>;
  using ConstProxy = DataModel::TIConstCaptureObjectProxy<V, Info_>;
  using TimerProxy = DataModel::TICaptureObjectTimerProxy<V, Info_>;
  using ConstTimerProxy = DataModel::TIConstCaptureObjectTimerProxy<V, Info_>;
};

using ParamForms = TSkinObjectForms<double, DataModel::Objects::IConstParamInfo>;
using CurveForms = TSkinObjectForms<Math::IFunction const&, DataModel::Objects::IConstCurveInfo>;
using SurfaceForms = TSkinObjectForms<Math::IBinaryFunction const&, DataModel::Objects::IConstSurfaceInfo>;
using StringForms = TSkinObjectForms<char const*, DataModel::Objects::IConstStringInfo>;

// Flags of the value adds are the bits of ESkinModelAddFlags; an ownership of 1 hands the object
// to the model, any other value leaves it with the caller. Every add answers true when all it
// was asked to do succeeded.
class ISkinModel : public virtual Serialization::ISerializable,
                   public virtual Core::IEnable,
                   public virtual Core::IConstEnable
{
public:
  // Pauses the links, unsubscribes from the persistent objects, disconnects the wrappers,
  // collections and links, and forgets (without deleting) the links, disconnectables and proxies.
  virtual void Disconnect() = 0;
  // Disconnect, empties the three dictionaries, then destroys what the model owns.
  virtual void Clear() = 0;

  virtual char const* GetName() const = 0;
  virtual void SetName(char const* name) = 0;

  virtual ParamObject* GetMissingParam() = 0;
  virtual CurveObject* GetMissingCurve() = 0;
  virtual StringObject* GetMissingString() = 0;
  virtual SurfaceObject* GetMissingSurface() = 0;
  virtual DataModel::Objects::IConstAction* GetMissingAction() = 0;
  virtual System::ITimerProvider* GetTimerProvider() const = 0;
  virtual System::IThreadInvoker* GetThreadInvoker() const = 0;

  // A parameter the skin declares itself: its limits are published writable.
  virtual bool AddParam(char const* id, DataModel::Objects::CCaptureParam* param, int flags, int ownership) = 0;
  virtual bool AddParamWrapper(char const* id, ParamForms::Wrapper* param, int flags, int ownership) = 0;
  virtual bool AddParamProxy(char const* id, ParamForms::Proxy* param, int flags, int ownership) = 0;
  virtual bool AddParamTimerProxy(char const* id, ParamForms::TimerProxy* param, int flags, int ownership) = 0;
  virtual bool AddConstParam(char const* id, ConstParamObject* param, int flags, int ownership) = 0;
  virtual bool AddConstParamWrapper(char const* id, ParamForms::ConstWrapper* param, int flags, int ownership) = 0;
  virtual bool AddConstParamProxy(char const* id, ParamForms::ConstProxy* param, int flags, int ownership) = 0;
  virtual bool AddConstParamTimerProxy(char const* id, ParamForms::ConstTimerProxy* param, int flags,
                                       int ownership) = 0;

  virtual bool AddCurve(char const* id, CurveObject* curve, int flags, int ownership) = 0;
  virtual bool AddCurveProxy(char const* id, CurveForms::Proxy* curve, int flags, int ownership) = 0;
  virtual bool AddCurveTimerProxy(char const* id, CurveForms::TimerProxy* curve, int flags, int ownership) = 0;
  virtual bool AddConstCurve(char const* id, ConstCurveObject* curve, int flags, int ownership) = 0;
  virtual bool AddConstCurveWrapper(char const* id, CurveForms::ConstWrapper* curve, int flags, int ownership) = 0;
  virtual bool AddConstCurveProxy(char const* id, CurveForms::ConstProxy* curve, int flags, int ownership) = 0;
  virtual bool AddConstCurveTimerProxy(char const* id, CurveForms::ConstTimerProxy* curve, int flags,
                                       int ownership) = 0;

  virtual bool AddString(char const* id, StringObject* text, int flags, int ownership) = 0;
  virtual bool AddStringWrapper(char const* id, StringForms::Wrapper* text, int flags, int ownership) = 0;
  virtual bool AddStringProxy(char const* id, StringForms::Proxy* text, int flags, int ownership) = 0;
  virtual bool AddStringTimerProxy(char const* id, StringForms::TimerProxy* text, int flags, int ownership) = 0;
  virtual bool AddConstString(char const* id, ConstStringObject* text, int flags, int ownership) = 0;
  virtual bool AddConstStringWrapper(char const* id, StringForms::ConstWrapper* text, int flags, int ownership) = 0;
  virtual bool AddConstStringProxy(char const* id, StringForms::ConstProxy* text, int flags, int ownership) = 0;
  virtual bool AddConstStringTimerProxy(char const* id, StringForms::ConstTimerProxy* text, int flags,
                                        int ownership) = 0;

  virtual bool AddSurfaceProxy(char const* id, SurfaceForms::Proxy* surface, int flags, int ownership) = 0;
  virtual bool AddSurfaceTimerProxy(char const* id, SurfaceForms::TimerProxy* surface, int flags, int ownership) = 0;
  virtual bool AddConstSurface(char const* id, ConstSurfaceObject* surface, int flags, int ownership) = 0;
  virtual bool AddConstSurfaceWrapper(char const* id, SurfaceForms::ConstWrapper* surface, int flags,
                                      int ownership) = 0;
  virtual bool AddConstSurfaceProxy(char const* id, SurfaceForms::ConstProxy* surface, int flags, int ownership) = 0;
  virtual bool AddConstSurfaceTimerProxy(char const* id, SurfaceForms::ConstTimerProxy* surface, int flags,
                                         int ownership) = 0;

  virtual bool AddAction(char const* id, DataModel::Objects::IConstAction* action, int ownership) = 0;
  virtual bool AddConstCollection(char const* id, DataModel::IConstCollection* collection, int ownership) = 0;
  virtual bool AddCollection(char const* id, DataModel::ICollection* collection, int ownership) = 0;
  // Paused and resumed with the model, disconnected when it is cleared.
  virtual void AddLink(DataModel::IDisconnectAndPause* link, int ownership) = 0;
  // Disconnected when the model is cleared.
  virtual void AddDisconnectable(Core::IDisconnect* object, int ownership) = 0;
  // Destroyed when the model is cleared, in the order the model took them.
  virtual void AddOwnedObject(Core::IDestroy* object) = 0;

  virtual ISkinModelExposure* GetExposure() = 0;
  // False when the identifier is not registered or already persistent. With trackChanges the
  // object also drives the tracked change events.
  virtual bool MakePersistent(char const* id, bool trackChanges) = 0;
  // False when the identifier is not registered or already exposed.
  virtual bool Expose(char const* id) = 0;
  virtual ISkinDynamicObjectsDictionary const* GetExposedObjects() const = 0;
  virtual ISkinDynamicObjectsDictionary* GetExposedObjects() = 0;
  virtual ISkinDynamicObjectsDictionary const* GetPersistentObjects() const = 0;
  virtual ISkinDynamicObjectsDictionary* GetPersistentObjects() = 0;
  virtual ISkinDynamicObjectsDictionary const* GetObjects() const = 0;
  virtual ISkinDynamicObjectsDictionary* GetObjects() = 0;
  // Removes the identifier from the three dictionaries; the object and any ownership stay.
  virtual void RemoveObject(char const* id) = 0;
  // Fired whenever a persistent object changes.
  virtual Core::IEventProvider* GetStateChangeEvents() = 0;
  // Fired whenever a persistent object made persistent with change tracking changes.
  virtual Core::IEventProvider* GetTrackedChangeEvents() = 0;
};

}  // namespace SkinEngine
}  // namespace Orchid
