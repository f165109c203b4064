// Fixed interface ids under which the skin model files the interfaces of its objects, and the
// object kinds the model deals in. Never change the ids.
#pragma once

#include "Orchid/Core/Value.h"
#include "Orchid/DataModel/Objects/Action.h"
#include "Orchid/DataModel/Objects/CaptureInterfaces.h"
#include "Orchid/DataModel/Objects/CurveInfo.h"
#include "Orchid/DataModel/Objects/ParamInfo.h"
#include "Orchid/DataModel/Objects/StringInfo.h"
#include "Orchid/DataModel/Objects/SurfaceInfo.h"
#include "Orchid/Math/IBinaryFunction.h"
#include "Orchid/Math/IFunction.h"
#include "Orchid/Runtime/ObjectFactory.h"
#include "Orchid/SkinEngine/Model/Collection.h"
#include "Orchid/System/RefreshTime.h"

namespace Orchid {
namespace SkinEngine {

using ConstParamObject = DataModel::TIConstCaptureObject<double, DataModel::Objects::IConstParamInfo>;
using ParamObject = DataModel::TICaptureObject<double, DataModel::Objects::IConstParamInfo>;
using ConstCurveObject = DataModel::TIConstCaptureObject<Math::IFunction const&, DataModel::Objects::IConstCurveInfo>;
using CurveObject = DataModel::TICaptureObject<Math::IFunction const&, DataModel::Objects::IConstCurveInfo>;
using ConstSurfaceObject =
    DataModel::TIConstCaptureObject<Math::IBinaryFunction const&, DataModel::Objects::IConstSurfaceInfo>;
using SurfaceObject = DataModel::TICaptureObject<Math::IBinaryFunction const&, DataModel::Objects::IConstSurfaceInfo>;
using ConstStringObject = DataModel::TIConstCaptureObject<char const*, DataModel::Objects::IConstStringInfo>;
using StringObject = DataModel::TICaptureObject<char const*, DataModel::Objects::IConstStringInfo>;

namespace Ids {
// Each text is the key that GetObject and GetConstObject of a dynamic object take, and the pointer
// comes back untyped. GetSkinInterface and LookupSkinObject cast it straight to the type bound to
// the key below, with no run-time check, so the pointer filed under a key must first have been
// converted to exactly that type; a pointer to another base or to the derived class may hold a
// different address.
inline constexpr char kValueChangedEvents[] = "{C25DEAB6-D0F2-4D0E-920B-8BF861D72F55}";
// Read only and writable access have separate keys, and a lookup asks for just one. An object that
// answers to kConstParam but not to kParam is found by LookupSkinConstParameter, while
// LookupSkinParameter reports it as the wrong object type.
inline constexpr char kConstParam[] = "{CBB881AC-55FF-40BA-B32F-EF77347D8BA2}";
inline constexpr char kParam[] = "{602156CA-7D59-4FA6-B22A-6688B5B47188}";
inline constexpr char kConstCurve[] = "{E69F0CBC-DEF2-4C4A-A1F4-9468F5034501}";
inline constexpr char kCurve[] = "{73002779-3657-40F3-A9F8-7141FE046FEF}";
inline constexpr char kConstSurface[] = "{FC1F7C80-1262-4F95-8372-02C7D8D47FF5}";
inline constexpr char kSurface[] = "{DE1E5576-142D-4714-8630-C039B44BC4E1}";
inline constexpr char kConstString[] = "{76C39146-477C-4B3F-AA0E-33B37574D37E}";
inline constexpr char kString[] = "{98DF925E-6257-4D5C-8AA8-14B5F2FAF425}";
// Parameter info can be asked for directly by this key. The curve, surface and string infos have
// no key here and are reached through GetInfo of their objects.
inline constexpr char kParamInfo[] = "{1E0E68E7-6FCB-4A88-B3BB-A29F161435BC}";
inline constexpr char kAction[] = "{2F103ABF-0C20-4841-BF28-470BA132F5F3}";
inline constexpr char kConstCollection[] = "{7BB14739-B484-4FFE-8CF3-C83050CEB2BF}";
inline constexpr char kCollection[] = "{EF7E6AA5-20C1-496D-A286-86C98F517E0F}";
inline constexpr char kRefreshTime[] = "{1F437D44-881C-454F-8054-0628E322D21D}";
}  // namespace Ids

// The id and the kind word (used in lookup errors) of each interface the model files.
template <class I>
struct TSkinObjectKind;

// Ties an interface type to its key and kind word at compile time, so that the template lookups
// need only the type. The primary template has no body, so a lookup for a type without a row below
// does not compile. Each type may have one row, as a second explicit specialization of the same
// type is an error.
#define ORCHID_SKIN_OBJECT_KIND(Interface, IdText, KindWord)                                                           \
  template <>                                                                                                          \
  struct TSkinObjectKind<Interface>                                                                                    \
  {                                                                                                                    \
    static char const* Id() { return IdText; }                                                                         \
    static char const* Word() { return KindWord; }                                                                     \
  };

// The word lands in the middle of the lookup error: for ConstParamObject and id "gain" it reads
// "gain: Unknown read only parameter identifier (wrong object type)." Keys and words are all plain
// text, so the compiler does not notice a row that pairs a type with another type's key.
ORCHID_SKIN_OBJECT_KIND(Core::IValueChangedEventProvider, Ids::kValueChangedEvents, "value")
ORCHID_SKIN_OBJECT_KIND(ConstParamObject, Ids::kConstParam, "read only parameter")
ORCHID_SKIN_OBJECT_KIND(ParamObject, Ids::kParam, "parameter")
ORCHID_SKIN_OBJECT_KIND(ConstCurveObject, Ids::kConstCurve, "read only curve")
ORCHID_SKIN_OBJECT_KIND(CurveObject, Ids::kCurve, "curve")
ORCHID_SKIN_OBJECT_KIND(ConstSurfaceObject, Ids::kConstSurface, "read only surface")
ORCHID_SKIN_OBJECT_KIND(SurfaceObject, Ids::kSurface, "surface")
ORCHID_SKIN_OBJECT_KIND(ConstStringObject, Ids::kConstString, "read only string")
ORCHID_SKIN_OBJECT_KIND(StringObject, Ids::kString, "string")
ORCHID_SKIN_OBJECT_KIND(DataModel::Objects::IConstParamInfo, Ids::kParamInfo, "parameter info")
ORCHID_SKIN_OBJECT_KIND(DataModel::Objects::IConstAction, Ids::kAction, "action")
ORCHID_SKIN_OBJECT_KIND(DataModel::IConstCollection, Ids::kConstCollection, "read only collection")
ORCHID_SKIN_OBJECT_KIND(DataModel::ICollection, Ids::kCollection, "collection")
ORCHID_SKIN_OBJECT_KIND(Core::IRefreshTime, Ids::kRefreshTime, "refresh time")

#undef ORCHID_SKIN_OBJECT_KIND

}  // namespace SkinEngine
}  // namespace Orchid
