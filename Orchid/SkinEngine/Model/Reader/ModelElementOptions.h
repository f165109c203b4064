// The options that MODEL elements (and some GUI elements) share: persistence and exposure,
// link ends, refresh period, reverse and enabled switches, parameter descriptions, value
// formats and the keywords of parameter types, response curves and combination functions.
// Options that a skin may change at run time are published as small writable parameters named
// after the element's id, only when the model's exposure says somebody needs them.
#pragma once

#include "Orchid/Containers/NamedAttributes.h"
#include "Orchid/Core/CharString.h"
#include "Orchid/Core/Enable.h"
#include "Orchid/DataModel/Objects/LinkInterfaces.h"
#include "Orchid/DataModel/Objects/MuxFunctions.h"
#include "Orchid/DataModel/Objects/ObjectInfo.h"
#include "Orchid/DataModel/Objects/ParamInfo.h"
#include "Orchid/DataModel/Objects/ParamValueToText.h"
#include "Orchid/Math/FunctionsAggregate.h"
#include "Orchid/Math/IFunction.h"
#include "Orchid/SkinEngine/Model/ISkinModel.h"
#include "Orchid/SkinEngine/Model/Properties/CaptureValueWrapper.h"
#include "Orchid/System/RefreshTime.h"

namespace Orchid {
namespace SkinEngine {

class CSkinModelFactory;

// Response-curve index of an absent or unknown keyword (the identity pair).
constexpr int kIdentityResponseCurve = 6;

// Appends id to the persistent names when "persistent" is "true", to the exposed names when
// "exposed" is "true".
void RecordPersistence(Containers::IConstNamedAttributes const& attributes, CSkinModelFactory& factory, char const* id);
// ";" first when the list is not empty.
void AppendListItem(Core::CCharString& list, char const* item);
// Every ";"-separated item becomes a needed name; null needs the empty name.
void NeedIdentifiers(CSkinModelFactory& factory, char const* list);
// True when the element's "persistent" is "true" or its "exposed" is "true".
bool IsPersistentOrExposed(Containers::IConstNamedAttributes const& attributes);

// "from" and "to" ("id1" and "id2") copied out (absent: ""); false with an error naming the
// missing end ("to" / "id2" first) unless both are non-empty.
bool ReadLinkEnds(Containers::IConstNamedAttributes const& attributes, CSkinModelFactory& factory,
                  Core::CCharString& from, Core::CCharString& to);
bool ReadConnectionEnds(Containers::IConstNamedAttributes const& attributes, CSkinModelFactory& factory,
                        Core::CCharString& id1, Core::CCharString& id2);
// Longer than one character, beginning and ending with "'".
bool IsQuotedLiteral(char const* text);

// Each applies its attribute to the object and publishes the option under the element's id
// when needed; the answer is the publication's (true when nothing was published).
bool SetupRefreshTime(Containers::IConstNamedAttributes const& attributes, CSkinModelFactory& factory,
                      Core::IRefreshTime& object);
bool SetupReverseOption(Containers::IConstNamedAttributes const& attributes, CSkinModelFactory& factory,
                        DataModel::IReverse& object, char const* prefix);
bool ParseEnabledAttribute(Core::IEnable& object, CSkinModelFactory& factory,
                           Containers::IConstNamedAttributes const& attributes, char const* prefix);

// "value_format", "content", "value_suffix", "significant_digits"; always true.
bool ParseValueFormat(CSkinModelFactory& factory, DataModel::Objects::CParamValueToText& converter,
                      Containers::IConstNamedAttributes const& attributes);
// prefix + "name" and prefix + "comment"; always true.
bool ReadNameAndComment(Containers::IConstNamedAttributes const& attributes, DataModel::IObjectInfo& description,
                        char const* prefix);
bool ParseParamDescription(CSkinModelFactory& factory, DataModel::Objects::IParamInfo& description,
                           Containers::IConstNamedAttributes const& attributes, char const* prefix);

// "boolean" 0, "integer" and "enumeration" 1, anything else (null included) 2.
int ParseParamType(char const* text);
// The index of the mapping-function pair of a keyword; 6 (identity) for anything unknown.
int ParseResponseCurveName(char const* text);
// "mux_function" of a multiple parameter link; the mean unless a known keyword.
DataModel::Objects::MuxFunction ParseParamMuxFunction(Containers::IConstNamedAttributes const& attributes);
// "mux_function" of a multiple curve link: "+", "-", "/", "*" give a new operation the caller
// owns; anything else null.
Math::TNFunctionsAggregate<Math::IFunction>* ParseCurveMuxFunction(Containers::IConstNamedAttributes const& attributes);

// id + "." + prefix + option.
Core::CCharString OptionName(char const* id, char const* prefix, char const* option);
// The description of a published option: value type, range, default, and for switches the
// texts of their states (owned converter); unit may be null.
DataModel::Objects::CParamInfo OptionDescription(char const* name, int type, double min, double max,
                                                 double defaultValue, char const* items, char const* unit);
// The exposure flags of a published option's name; 0 when nobody needs it.
int GetOptionFlags(CSkinModelFactory& factory, char const* name);
// Adds a published option to the default source, owned; one that is refused is disconnected at
// once, so that it never outlives what it reads.
bool AddOptionParam(CSkinModelFactory& factory, char const* name, int flags, ParamForms::Wrapper* wrapper);

// Publishes a writable 0/1 switch over a getter and a setter of the object when needed;
// changes (may be null) tells the switch when the object changed it.
template <class Object, class Getter, class Setter>
bool PublishSwitch(CSkinModelFactory& factory, char const* name, char const* items, bool value, Object* object,
                   Getter getter, Setter setter, Core::IEventProvider* changes = nullptr)
{
  const int flags = GetOptionFlags(factory, name);
  if (flags == 0)
    return true;
  const DataModel::Objects::CParamInfo description =
      OptionDescription(name, DataModel::Objects::Boolean, 0.0, 1.0, value ? 1.0 : 0.0, items, nullptr);
  return AddOptionParam(
      factory, name, flags,
      DataModel::NewCaptureValueWrapper(object, description, getter, setter, nullptr, nullptr, changes));
}

}  // namespace SkinEngine
}  // namespace Orchid
