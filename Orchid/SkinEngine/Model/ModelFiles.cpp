/*
 * Reads model files into a skin model and carries objects from one model to another. Publication
 * walks the source's exposed objects, builds a name from the source's name and the identifier,
 * asks the optional filter about that full name, and adds what passes to the target. One route
 * adds the source's own objects to the target's dictionary; the other wraps each value in a new
 * cross-thread proxy that the target owns. A failed add does not stop the walk, it only turns the
 * final result false. A last function takes identifiers back out of a target.
 */
#include "Orchid/SkinEngine/Model/ModelFiles.h"

#include "Orchid/Core/CharString.h"
#include "Orchid/DataModel/Objects/CaptureValueMTProxy.h"
#include "Orchid/DataModel/Objects/ObjectMTProxy.h"
#include "Orchid/DataModel/Objects/ProxyValueHolders.h"
#include "Orchid/SkinEngine/Model/Reader/SkinModelFactory.h"
#include "Orchid/SkinEngine/Model/SkinModelLookups.h"
#include "Orchid/SkinEngine/Parser/SkinParser.h"

#include <memory>
#include <string>
#include <vector>

namespace Orchid {
namespace SkinEngine {

namespace {

using DataModel::Objects::IConstCurveInfo;
using DataModel::Objects::IConstParamInfo;
using DataModel::Objects::IConstStringInfo;
using DataModel::Objects::IConstSurfaceInfo;

// 1 | 2 | 4 = 7: the object, its info and its default, but neither ".min" nor ".max".
constexpr int kDefaultFlags = kRegisterObject | kPublishInfo | kPublishDefault;
constexpr int kOwnedByModel = 1;

// A source named "shared" and the id "gain" give "shared.gain"; a null or empty model name gives
// plain "gain", with no leading dot. A null id counts as empty.
std::string PublishedName(char const* modelName, char const* id)
{
  std::string name = modelName ? modelName : "";
  if (!name.empty())
    name += '.';
  if (id)
    name += id;
  return name;
}

// Walks the exposed objects of a model as (id, object) pairs.
template <class Visit>
void ForEachExposedObject(ISkinModel& model, Visit visit)
{
  // The visitor must not add to or remove from this exposed dictionary, because the iterator does
  // not survive a change of it. A model without the dictionary, or without an iterator, is visited
  // as if it were empty.
  ISkinDynamicObjectsDictionary* exposed = model.GetExposedObjects();
  if (!exposed)
    return;
  std::unique_ptr<Runtime::IDynamicObjectsEntriesIterator> it(exposed->CreateEntriesIterator());
  if (!it)
    return;
  for (it->ToFirst(); !it->IsDone(); it->Next())
    visit(it->CurrentId(), it->Current());
}

// The member pointer chooses which getter of the filter answers, so surfaces, curves and
// parameters share this one path. The name passed is the published one, prefix included.
int FilterFlags(ISkinModelExposure const* filter, int (ISkinModelExposure::*ask)(char const*) const,
                std::string const& name)
{
  return filter ? (filter->*ask)(name.c_str()) : kDefaultFlags;
}

// Strings are either exposed or not; when they are, they keep the default flags.
int StringFlags(ISkinModelExposure const* filter, std::string const& name)
{
  if (!filter)
    return kDefaultFlags;
  // IsExposedObject answers 1 or 0, not a set of flags. Passed on as it is, 1 would mean
  // kRegisterObject alone, so it is widened to the default 7.
  return filter->IsExposedObject(name.c_str()) ? kDefaultFlags : 0;
}

}  // namespace

bool ParseSkinModelFile(Core::IMessageLog& log, char const* path, ISkinModel& model)
{
  // The parser is declared before the factory that points to it, so it is destroyed after the
  // factory.
  CSkinParser parser(log);
  CSkinModelFactory factory(nullptr, &log, &parser, &model);
  return factory.ParseModel(path);
}

bool RegisterModelObjectsInSkinModel(ISkinModel& target, ISkinModel& source, ISkinModelExposure const* filter)
{
  ISkinDynamicObjectsDictionary* objects = target.GetObjects();
  if (!objects)
    return false;
  bool allAdded = true;
  // A name the filter turns down is skipped without counting as a failure; only a refused add
  // makes the result false.
  ForEachExposedObject(source, [&](char const* id, Runtime::IDynamicObject* object) {
    const std::string name = PublishedName(source.GetName(), id);
    if (filter && !filter->IsNameExposed(name.c_str()))
      return;
    // Ownership 0 leaves the object with the source, even when the identifier is taken and the add
    // refused. The entry points at the source's own object, so it must go before that object does.
    if (!objects->AddObject(name.c_str(), object, 0))
      allAdded = false;
  });
  return allAdded;
}

bool ExposeModelObjectsToSkin(ISkinModel& target, ISkinModel& source, ISkinModelExposure const* filter)
{
  using ParamProxy = DataModel::TCaptureValueMTProxy<double, IConstParamInfo, DataModel::CParamFloatValueHolder>;
  using ConstParamProxy =
      DataModel::TConstCaptureValueMTProxy<double, IConstParamInfo, DataModel::CParamFloatValueHolder>;
  using StringProxy = DataModel::TCaptureValueMTProxy<char const*, IConstStringInfo, DataModel::CStringValueHolder>;
  using ConstStringProxy =
      DataModel::TConstCaptureValueMTProxy<char const*, IConstStringInfo, DataModel::CStringValueHolder>;
  using CurveProxy = DataModel::TObjectMTProxy<Math::IFunction, IConstCurveInfo>;
  using ConstCurveProxy = DataModel::TConstObjectMTProxy<Math::IFunction, IConstCurveInfo>;
  using SurfaceProxy = DataModel::TObjectMTProxy<Math::IBinaryFunction, IConstSurfaceInfo>;
  using ConstSurfaceProxy = DataModel::TConstObjectMTProxy<Math::IBinaryFunction, IConstSurfaceInfo>;

  System::IThreadInvoker* targetInvoker = target.GetThreadInvoker();
  System::IThreadInvoker* sourceInvoker = source.GetThreadInvoker();
  // A proxy cannot carry anything without both threads.
  if (!targetInvoker || !sourceInvoker)
    return false;
  bool allAdded = true;
  ForEachExposedObject(source, [&](char const* id, Runtime::IDynamicObject* object) {
    const std::string name = PublishedName(source.GetName(), id);
    // Borrows the buffer of name, so it is valid only during this visit.
    char const* key = name.c_str();
    int flags = 0;
    bool added = true;
    // The first interface that matches decides the kind: surface, curve, parameter, then string.
    // Within a kind the writable interface is tried before the constant one, so an object offering
    // both gets a writable proxy. An object matching none, such as an action, falls through with
    // added still true and is no failure.
    if (auto* surface = GetSkinInterface<SurfaceObject>(object)) {
      // The flags are asked for before the proxy is created, so a name with flags 0 allocates
      // nothing. The proxy is handed over with ownership 1 and is not deleted here. The other
      // branches follow the same pattern.
      if ((flags = FilterFlags(filter, &ISkinModelExposure::GetSurfaceFlags, name)) != 0)
        added =
            target.AddSurfaceProxy(key, new SurfaceProxy(*surface, targetInvoker, sourceInvoker), flags, kOwnedByModel);
    } else if (auto* constSurface = GetSkinInterface<ConstSurfaceObject>(object)) {
      if ((flags = FilterFlags(filter, &ISkinModelExposure::GetSurfaceFlags, name)) != 0)
        added = target.AddConstSurfaceProxy(key, new ConstSurfaceProxy(*constSurface, targetInvoker, sourceInvoker),
                                            flags, kOwnedByModel);
    } else if (auto* curve = GetSkinInterface<CurveObject>(object)) {
      if ((flags = FilterFlags(filter, &ISkinModelExposure::GetCurveFlags, name)) != 0)
        added = target.AddCurveProxy(key, new CurveProxy(*curve, targetInvoker, sourceInvoker), flags, kOwnedByModel);
    } else if (auto* constCurve = GetSkinInterface<ConstCurveObject>(object)) {
      if ((flags = FilterFlags(filter, &ISkinModelExposure::GetCurveFlags, name)) != 0)
        added = target.AddConstCurveProxy(key, new ConstCurveProxy(*constCurve, targetInvoker, sourceInvoker), flags,
                                          kOwnedByModel);
    } else if (auto* param = GetSkinInterface<ParamObject>(object)) {
      if ((flags = FilterFlags(filter, &ISkinModelExposure::GetParamFlags, name)) != 0)
        added = target.AddParamProxy(key, new ParamProxy(*param, targetInvoker, sourceInvoker), flags, kOwnedByModel);
    } else if (auto* constParam = GetSkinInterface<ConstParamObject>(object)) {
      if ((flags = FilterFlags(filter, &ISkinModelExposure::GetParamFlags, name)) != 0)
        added = target.AddConstParamProxy(key, new ConstParamProxy(*constParam, targetInvoker, sourceInvoker), flags,
                                          kOwnedByModel);
    } else if (auto* text = GetSkinInterface<StringObject>(object)) {
      if ((flags = StringFlags(filter, name)) != 0)
        added = target.AddStringProxy(key, new StringProxy(*text, targetInvoker, sourceInvoker), flags, kOwnedByModel);
    } else if (auto* constText = GetSkinInterface<ConstStringObject>(object)) {
      if ((flags = StringFlags(filter, name)) != 0)
        added = target.AddConstStringProxy(key, new ConstStringProxy(*constText, targetInvoker, sourceInvoker), flags,
                                           kOwnedByModel);
    }
    if (!added)
      allAdded = false;
  });
  return allAdded;
}

// Works by identifier alone: an entry of the target goes even when it holds a different object
// from the source's entry of that name. Nothing is removed from the source unless it is also the
// target.
void ForEachModelObject(ISkinModel& source, ISkinModel& target)
{
  ISkinDynamicObjectsDictionary* objects = source.GetObjects();
  if (!objects)
    return;
  // Collected first: the target may be the source, and removing must not disturb the walk.
  std::vector<Core::CCharString> ids;
  std::unique_ptr<Containers::IConstValueIterator<char const*>> it(objects->CreateIdsIterator());
  if (!it)
    return;
  for (it->First(); !it->IsDone(); it->Next())
    ids.emplace_back(it->GetValue());
  for (auto const& id : ids)
    target.RemoveObject(id.CStr());
}

}  // namespace SkinEngine
}  // namespace Orchid
