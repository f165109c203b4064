// An object that answers interface queries by interface id: the skin model wraps each object it
// exposes in one, carrying the object's interfaces.
#pragma once

#include "Orchid/Core/CharString.h"
#include "Orchid/Core/Destroy.h"
#include "Orchid/Core/Ownership.h"
#include "Orchid/Runtime/ObjectFactory.h"

#include <memory>
#include <unordered_map>

namespace Orchid {
namespace Runtime {

class IDynamicObject
{
public:
  // The interface registered under the id, or null.
  virtual void* GetObject(const char* interfaceId) = 0;
  virtual const void* GetConstObject(const char* interfaceId) const = 0;
  virtual ~IDynamicObject() {}
};

// Filled by its owner before it is shared and only read afterwards; no lock. It owns the
// holders; each holder's own flag decides whether the held object dies with it.
class CDynamicObject : public virtual IDynamicObject
{
public:
  CDynamicObject();
  ~CDynamicObject() override;
  CDynamicObject(const CDynamicObject&) = delete;
  CDynamicObject& operator=(const CDynamicObject&) = delete;

  // Takes the holder. True when the id was new; otherwise the first holder stays, this one is
  // deleted at once and must not be touched afterwards. A null holder is refused (false).
  bool AddObject(Core::IVoid* holder, const char* interfaceId);

  void* GetObject(const char* interfaceId) override;
  const void* GetConstObject(const char* interfaceId) const override;

private:
  struct CKeyHash
  {
    std::size_t operator()(const Core::CCharString& key) const;
  };

  std::unordered_map<Core::CCharString, std::unique_ptr<Core::IVoid>, CKeyHash> m_interfaces;
};

// Adds object under the interface id of I, in a holder that owns it when owned is 1.
template <class I>
bool RegisterGuidObject(CDynamicObject& dynamicObject, I* object, std::int32_t owned = 0)
{
  return dynamicObject.AddObject(new Core::TOwnership<I>(object, owned), TInterfaceId<I>::Get());
}

// The interface I of a dynamic object, looked up by I's interface id; null when absent.
template <class I>
I* GetInterface(IDynamicObject& dynamicObject)
{
  return static_cast<I*>(dynamicObject.GetObject(TInterfaceId<I>::Get()));
}

template <class I>
const I* GetConstInterface(const IDynamicObject& dynamicObject)
{
  return static_cast<const I*>(dynamicObject.GetConstObject(TInterfaceId<I>::Get()));
}

}  // namespace Runtime
}  // namespace Orchid
