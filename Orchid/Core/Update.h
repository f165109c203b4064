// Objects that recompute what they derive from their sources.
#pragma once

namespace Orchid {
namespace Core {

class IUpdate
{
public:
  virtual void Update() = 0;
  virtual ~IUpdate() = default;
};

}  // namespace Core
}  // namespace Orchid
