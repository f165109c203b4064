// What the owners of links (and of other objects that can be paused or reversed) see of them.
#pragma once

#include "Orchid/Core/Disconnect.h"
#include "Orchid/Core/EventProvider.h"

namespace Orchid {
namespace DataModel {

class IDisconnectAndPause : public virtual Core::IDisconnect
{
public:
  // While paused the object ignores its sources; resuming re-synchronises it.
  virtual void SetPaused(bool paused) = 0;
};

class IReverse
{
public:
  virtual void SetReverse(bool reverse) = 0;
  virtual bool IsReverse() const = 0;
  // Fired after the reverse flag changed.
  virtual Core::IEventProvider* GetReverseChangedEvents() const = 0;
  virtual ~IReverse() = default;
};

namespace Objects {
using DataModel::IDisconnectAndPause;
using DataModel::IReverse;
}  // namespace Objects

}  // namespace DataModel
}  // namespace Orchid
