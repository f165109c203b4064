// The items a skin collection instantiates, and the factory that makes them (model objects or
// widgets, depending on where the collection stands in the skin).
#pragma once

#include "Orchid/Containers/NamedAttributes.h"
#include "Orchid/Containers/Vectors.h"
#include "Orchid/Core/Disconnect.h"

namespace Orchid {
namespace SkinEngine {

class ISkinCollectionItem : public virtual Core::IDisconnect
{
public:
  // Detaches the item's objects from the skin before the item is removed.
  virtual void Unlink() = 0;
  ~ISkinCollectionItem() override = default;
};

// GetCount answers the number of item slots.
class ISkinCollectionItemFactory : public virtual Containers::IConstCount
{
public:
  // Grow adds n slots when n > 0; Shrink drops the last -n slots when n < 0; otherwise nothing.
  virtual void Grow(int n) = 0;
  virtual void CreateItem(int index, Containers::IConstNamedAttributes const& variables) = 0;
  // After the items of one count change were created: what they had to say is told.
  virtual void EndItems() {}
  virtual void DestroyItem(int index) = 0;
  // Null for an empty slot or an index out of range.
  virtual ISkinCollectionItem* GetItem(int index) = 0;
  virtual void Shrink(int n) = 0;
  virtual ~ISkinCollectionItemFactory() = default;
};

}  // namespace SkinEngine
}  // namespace Orchid
