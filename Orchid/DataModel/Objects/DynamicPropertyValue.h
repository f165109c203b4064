// A custom (dynamic) property value: runtime-typed, persisted and clonable.
#pragma once

#include "Orchid/DataModel/Objects/DataModelIds.h"
#include "Orchid/Runtime/DynamicObject.h"
#include "Orchid/Serialization/Serializable.h"

namespace Orchid {
namespace DataModel {
namespace Objects {

class IDynamicPropertyValue : public virtual Runtime::IDynamicObject, public virtual Serialization::ITypeSerializable
{
public:
  static constexpr char const* kInterfaceId = Ids::kDynamicPropertyValueInterfaceId;

  // A new copy owned by the caller.
  virtual IDynamicPropertyValue* Clone() const = 0;
};

}  // namespace Objects
}  // namespace DataModel
}  // namespace Orchid
