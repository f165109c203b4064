// How a group cell arranges its children.
#pragma once

namespace Orchid {
namespace Layout {

// 0: a row, left to right; 1: a column, top to bottom; 2: layers over the same area.
enum ELayoutType : int
{
  kHorizontal = 0,
  kVertical = 1,
  kStack = 2
};

}  // namespace Layout
}  // namespace Orchid
