// Item counts that the skin can read, watch and (for writable collections) set.
#pragma once

#include "Orchid/Containers/Vectors.h"
#include "Orchid/Core/Disconnect.h"
#include "Orchid/Core/EventProvider.h"

namespace Orchid {
namespace DataModel {

class IConstCollection : public virtual Containers::IConstCount, public virtual Core::IDisconnect
{
public:
  // Fired with the new count before the items change.
  virtual Core::TIArgEventProvider<int>* GetCountChangingEvents() const = 0;
  // Fired after the items changed.
  virtual Core::IEventProvider* GetChangedEvents() const = 0;
};

class ICollection : public virtual IConstCollection, public virtual Containers::ICount
{};

}  // namespace DataModel
}  // namespace Orchid
