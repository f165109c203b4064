// Finding an object of a given kind by identifier in a skin model's dictionary. A failure is
// written to the dictionary's log (when it has one) as an error and gives null.
#pragma once

#include "Orchid/SkinEngine/Model/ISkinDynamicObjectsDictionary.h"
#include "Orchid/SkinEngine/Model/SkinModelIds.h"

namespace Orchid {
namespace SkinEngine {

// Logs id + ": Unknown identifier (object does not exist).", id + ": Unknown " + kind word +
// " identifier (wrong object type)." or, for an empty id, "no identifier given ..." on failure.
void* LookupSkinObject(char const* id, ISkinDynamicObjectsDictionary* dictionary, char const* interfaceId,
                       char const* kindWord);

template <class I>
I* LookupSkinObject(char const* id, ISkinDynamicObjectsDictionary* dictionary)
{
  return static_cast<I*>(LookupSkinObject(id, dictionary, TSkinObjectKind<I>::Id(), TSkinObjectKind<I>::Word()));
}

// The interface I of a dynamic object, null when it has none.
template <class I>
I* GetSkinInterface(Runtime::IDynamicObject* object)
{
  return object ? static_cast<I*>(object->GetObject(TSkinObjectKind<I>::Id())) : nullptr;
}

template <class I>
I const* GetConstSkinInterface(Runtime::IDynamicObject const* object)
{
  return object ? static_cast<I const*>(object->GetConstObject(TSkinObjectKind<I>::Id())) : nullptr;
}

DataModel::ICollection* LookupSkinCollection(char const* id, ISkinDynamicObjectsDictionary* dictionary);
ParamObject* LookupSkinParameter(char const* id, ISkinDynamicObjectsDictionary* dictionary);
CurveObject* LookupSkinCurve(char const* id, ISkinDynamicObjectsDictionary* dictionary);
SurfaceObject* LookupSkinSurface(char const* id, ISkinDynamicObjectsDictionary* dictionary);
StringObject* LookupSkinString(char const* id, ISkinDynamicObjectsDictionary* dictionary);
ConstParamObject* LookupSkinConstParameter(char const* id, ISkinDynamicObjectsDictionary* dictionary);
ConstCurveObject* LookupSkinConstCurve(char const* id, ISkinDynamicObjectsDictionary* dictionary);
ConstStringObject* LookupSkinConstString(char const* id, ISkinDynamicObjectsDictionary* dictionary);
ConstSurfaceObject* LookupSkinConstSurface(char const* id, ISkinDynamicObjectsDictionary* dictionary);
DataModel::Objects::IConstParamInfo* LookupSkinParamInfo(char const* id, ISkinDynamicObjectsDictionary* dictionary);
DataModel::Objects::IConstAction* LookupSkinAction(char const* id, ISkinDynamicObjectsDictionary* dictionary);
DataModel::IConstCollection* LookupSkinConstCollection(char const* id, ISkinDynamicObjectsDictionary* dictionary);

}  // namespace SkinEngine
}  // namespace Orchid
