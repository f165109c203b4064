// Objects that can be detached from everything they listen to.
#pragma once

namespace Orchid {
namespace Core {

class IDisconnect
{
public:
  virtual void Disconnect() = 0;
  virtual ~IDisconnect() = default;
};

}  // namespace Core
}  // namespace Orchid
