// The process-wide registry of object factories, keyed by (class id, interface id).
#pragma once

#include "Orchid/Core/CharString.h"
#include "Orchid/Runtime/ObjectFactory.h"

#include <unordered_map>

namespace Orchid {
namespace Runtime {

// Filled while the library loads, from one ordered registration list, and only read
// afterwards; it takes no lock. It does not own the factories.
class CObjectsFactory : public virtual IObjectFactory
{
public:
  // Built empty on first use and destroyed at exit.
  static CObjectsFactory& GetInstance();

  CObjectsFactory();
  ~CObjectsFactory() override;
  CObjectsFactory(const CObjectsFactory&) = delete;
  CObjectsFactory& operator=(const CObjectsFactory&) = delete;

  // True when the pair was new; otherwise the factory registered first stays and the result is
  // false. A null identifier counts as the empty string.
  bool RegisterFactory(const char* classId, const char* interfaceId, IObjectFactory* factory);

  // The registered factory's result for the pair, or null when none is registered.
  void* Create(const char* classId, const char* interfaceId) override;
  void* CreateByName(const char* identifier) override;

private:
  struct CKeyHash
  {
    std::size_t operator()(const Core::CCharString& key) const;
  };

  std::unordered_map<Core::CCharString, IObjectFactory*, CKeyHash> m_factories;
};

// The load-time registration of one (T, I) pair. The registration list of a deliverable calls
// Register for every pair, in its fixed order, from one place; `registered` keeps the result.
template <class T, class I = T>
struct TStaticFactory
{
  static bool Register()
  {
    IObjectFactory& factory = TObjectFactory<T, I>::GetInstance();
    registered =
        CObjectsFactory::GetInstance().RegisterFactory(TClassId<T>::Get(), FactoryInterfaceId<T, I>(), &factory);
    return registered;
  }

  static inline bool registered = false;
};

// Creates a registered class as I, or null.
template <class I>
I* CreateObject(const char* classId, CObjectsFactory& registry = CObjectsFactory::GetInstance())
{
  return static_cast<I*>(registry.Create(classId, TInterfaceId<I>::Get()));
}

}  // namespace Runtime
}  // namespace Orchid
