/*
 * Provides the value object for a custom property that holds nothing.
 */
#include "Orchid/DataModel/Objects/DefaultDynamicPropertyValue.h"

namespace Orchid {
namespace DataModel {
namespace Objects {

// Reports success without writing, and DeSerializeFrom likewise reads nothing, so the two agree on
// an empty record.
bool CDefaultDynamicPropertyValue::SerializeTo(Serialization::IWriteDataStream&) const { return true; }

bool CDefaultDynamicPropertyValue::DeSerializeFrom(Serialization::IReadDataStream const&) { return true; }

char const* CDefaultDynamicPropertyValue::GetTypeId() const { return kClassId; }

void* CDefaultDynamicPropertyValue::GetObject(char const*) { return nullptr; }

void const* CDefaultDynamicPropertyValue::GetConstObject(char const*) const { return nullptr; }

// There is no state to copy, so a fresh object is an equal one.
IDynamicPropertyValue* CDefaultDynamicPropertyValue::Clone() const { return new CDefaultDynamicPropertyValue(); }

}  // namespace Objects
}  // namespace DataModel
}  // namespace Orchid
