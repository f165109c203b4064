/*
 * Turns an identifier into a typed interface pointer in two steps: the dictionary gives the
 * dynamic object, and the object gives the interface filed under the requested id. The untyped
 * LookupSkinObject does the work and the logging; the named functions only pick the type, whose id
 * and kind word come from TSkinObjectKind through the template overload. The result points into
 * the dynamic object, so it must be looked up again once that object may have been removed.
 */
#include "Orchid/SkinEngine/Model/SkinModelLookups.h"

#include "Orchid/Core/CharString.h"

namespace Orchid {
namespace SkinEngine {

namespace {

// Without a log the error is dropped, so callers need not test for one. The parts are joined
// without separators: each brings its own spaces and punctuation.
void LogLookupError(Core::IMessageLog* log, char const* id, char const* first, char const* second, char const* third)
{
  if (!log)
    return;
  Core::CCharString message(id);
  message.AppendString(first);
  message.AppendString(second);
  message.AppendString(third);
  log->AddMessage(Core::IMessageLog::kError, message.CStr(), 0);
}

}  // namespace

void* LookupSkinObject(char const* id, ISkinDynamicObjectsDictionary* dictionary, char const* interfaceId,
                       char const* kindWord)
{
  // The log hangs on the dictionary, so this failure cannot be reported.
  if (!dictionary)
    return nullptr;
  // Tested before the search because the other messages start with the id, which here is null or
  // empty.
  if (!id || !*id) {
    if (Core::IMessageLog* log = dictionary->GetAttachedObject())
      log->AddMessage(Core::IMessageLog::kError, "no identifier given (the attribute is empty or missing).", 0);
    return nullptr;
  }
  Runtime::IDynamicObject* object = dictionary->FindObject(id);
  if (!object) {
    LogLookupError(dictionary->GetAttachedObject(), id, ": Unknown identifier (object does not exist).", nullptr,
                   nullptr);
    return nullptr;
  }
  // An existing object of another kind ends here: a parameter "gain" looked up as a curve logs
  // "gain: Unknown curve identifier (wrong object type)."
  void* found = object->GetObject(interfaceId);
  if (!found) {
    LogLookupError(dictionary->GetAttachedObject(), id, ": Unknown ", kindWord, " identifier (wrong object type).");
    return nullptr;
  }
  return found;
}

DataModel::ICollection* LookupSkinCollection(char const* id, ISkinDynamicObjectsDictionary* dictionary)
{
  return LookupSkinObject<DataModel::ICollection>(id, dictionary);
}

ParamObject* LookupSkinParameter(char const* id, ISkinDynamicObjectsDictionary* dictionary)
{
  return LookupSkinObject<ParamObject>(id, dictionary);
}

CurveObject* LookupSkinCurve(char const* id, ISkinDynamicObjectsDictionary* dictionary)
{
  return LookupSkinObject<CurveObject>(id, dictionary);
}

SurfaceObject* LookupSkinSurface(char const* id, ISkinDynamicObjectsDictionary* dictionary)
{
  return LookupSkinObject<SurfaceObject>(id, dictionary);
}

StringObject* LookupSkinString(char const* id, ISkinDynamicObjectsDictionary* dictionary)
{
  return LookupSkinObject<StringObject>(id, dictionary);
}

ConstParamObject* LookupSkinConstParameter(char const* id, ISkinDynamicObjectsDictionary* dictionary)
{
  return LookupSkinObject<ConstParamObject>(id, dictionary);
}

ConstCurveObject* LookupSkinConstCurve(char const* id, ISkinDynamicObjectsDictionary* dictionary)
{
  return LookupSkinObject<ConstCurveObject>(id, dictionary);
}

ConstStringObject* LookupSkinConstString(char const* id, ISkinDynamicObjectsDictionary* dictionary)
{
  return LookupSkinObject<ConstStringObject>(id, dictionary);
}

ConstSurfaceObject* LookupSkinConstSurface(char const* id, ISkinDynamicObjectsDictionary* dictionary)
{
  return LookupSkinObject<ConstSurfaceObject>(id, dictionary);
}

DataModel::Objects::IConstParamInfo* LookupSkinParamInfo(char const* id, ISkinDynamicObjectsDictionary* dictionary)
{
  return LookupSkinObject<DataModel::Objects::IConstParamInfo>(id, dictionary);
}

DataModel::Objects::IConstAction* LookupSkinAction(char const* id, ISkinDynamicObjectsDictionary* dictionary)
{
  return LookupSkinObject<DataModel::Objects::IConstAction>(id, dictionary);
}

DataModel::IConstCollection* LookupSkinConstCollection(char const* id, ISkinDynamicObjectsDictionary* dictionary)
{
  return LookupSkinObject<DataModel::IConstCollection>(id, dictionary);
}

}  // namespace SkinEngine
}  // namespace Orchid
