// Horizontal and vertical alignment codes shared by layout cells and the skin.
#pragma once

namespace Orchid {
namespace Core {
namespace Align {

// Fixed underlying type: any int read from a skin is a valid value (unknown ones place nothing).
enum EHAlign : int
{
  kLeft = 0,
  kHCenter = 1,
  kRight = 2
};
enum EVAlign : int
{
  kTop = 0,
  kVCenter = 1,
  kBottom = 2
};

}  // namespace Align
}  // namespace Core
}  // namespace Orchid
