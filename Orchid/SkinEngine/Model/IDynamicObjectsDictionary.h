// A table of dynamic objects by identifier, with iterators over its entries.
#pragma once

#include "Orchid/Containers/ValueIterator.h"
#include "Orchid/Core/Iterator.h"
#include "Orchid/Runtime/DynamicObject.h"

#include <cstdint>

namespace Orchid {
namespace Runtime {

// Walks the objects; the identifier of the current one is at hand as well.
class IDynamicObjectsEntriesIterator : public virtual Core::IIterator<IDynamicObject>
{
public:
  // Null at the end.
  virtual char const* CurrentId() const = 0;
};

class IDynamicObjectsDictionary
{
public:
  virtual void Clear() = 0;
  // owned 1: the dictionary deletes the object with its entry (or at once when refused).
  virtual bool AddObject(char const* id, IDynamicObject* object, std::int32_t owned) = 0;
  // Removes the entry without deleting the object; null (owned untouched) when absent.
  virtual IDynamicObject* DetachObject(char const* id, std::int32_t& owned) = 0;
  virtual void RemoveObject(char const* id) = 0;
  virtual IDynamicObject* FindObject(char const* id) const = 0;
  // New iterators, deleted by the caller; they walk the same order while the dictionary is
  // unchanged, and must not outlive a change of it.
  virtual IDynamicObjectsEntriesIterator* CreateEntriesIterator() = 0;
  virtual Core::IConstIterator<IDynamicObject>* CreateObjectsIterator() const = 0;
  virtual Containers::IConstValueIterator<char const*>* CreateIdsIterator() const = 0;
  virtual ~IDynamicObjectsDictionary() = default;
};

}  // namespace Runtime
}  // namespace Orchid
