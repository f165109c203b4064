// Fixed class and interface ids of the data-model module. They are written into stored data:
// never change them.
#pragma once

namespace Orchid {
namespace DataModel {
namespace Ids {

inline constexpr char kDynamicPropertyValueInterfaceId[] = "{DC355772-51C3-483C-88FD-BE937979DBB6}";
inline constexpr char kDefaultDynamicPropertyValueClassId[] = "{4B536458-7B44-4EE6-B68D-7B8D3A6A6812}";

}  // namespace Ids
}  // namespace DataModel
}  // namespace Orchid
