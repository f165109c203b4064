// An object that wraps something it does not own and can let go of it.
#pragma once

namespace Orchid {
namespace GUI {

class IObjectAdapter
{
public:
  virtual void Detach() = 0;
  virtual ~IObjectAdapter() = default;
};

}  // namespace GUI
}  // namespace Orchid
