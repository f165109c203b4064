// The empty custom property value: persists nothing and offers no interface.
#pragma once

#include "Orchid/DataModel/Objects/DynamicPropertyValue.h"

namespace Orchid {
namespace DataModel {
namespace Objects {

class CDefaultDynamicPropertyValue : public virtual IDynamicPropertyValue
{
public:
  static constexpr char const* kClassId = Ids::kDefaultDynamicPropertyValueClassId;

  bool SerializeTo(Serialization::IWriteDataStream& stream) const override;
  bool DeSerializeFrom(Serialization::IReadDataStream const& stream) override;
  char const* GetTypeId() const override;
  void* GetObject(char const* interfaceId) override;
  void const* GetConstObject(char const* interfaceId) const override;
  IDynamicPropertyValue* Clone() const override;
};

}  // namespace Objects
}  // namespace DataModel
}  // namespace Orchid
