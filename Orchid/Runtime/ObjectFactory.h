// Creation of objects by class id and interface id (GUID strings in braces), one factory per
// (class, interface) pair.
#pragma once

#include <cstring>
#include <type_traits>

namespace Orchid {
namespace Runtime {

class IObjectFactory
{
public:
  // Create with the identifier as both class id and interface id.
  virtual void* CreateByName(const char* identifier) = 0;
  // A new object as an untyped pointer to its part of the interface named by interfaceId, or
  // null. The caller owns it and deletes it through that interface's virtual destructor.
  virtual void* Create(const char* classId, const char* interfaceId) = 0;
  virtual ~IObjectFactory() {}
};

// The class id of a registrable class: T::kClassId unless specialised (templates whose
// instances need ids of their own specialise this).
template <class T>
struct TClassId
{
  static const char* Get() { return T::kClassId; }
};

// The interface id of an interface: I::kInterfaceId unless specialised.
template <class I>
struct TInterfaceId
{
  static const char* Get() { return I::kInterfaceId; }
};

// The id under which objects are handed out as I by a factory of T: T's class id when I is T.
template <class T, class I>
const char* FactoryInterfaceId()
{
  if constexpr (std::is_same<T, I>::value)
    return TClassId<T>::Get();
  else
    return TInterfaceId<I>::Get();
}

// Compares two identifiers exactly; null counts as the empty string.
inline bool SameIdentifier(const char* a, const char* b)
{
  return std::strcmp(a != nullptr ? a : "", b != nullptr ? b : "") == 0;
}

// Creates T (default constructor) as I, only when both ids match exactly.
template <class T, class I = T>
class TObjectFactory : public virtual IObjectFactory
{
  static_assert(std::is_base_of<I, T>::value, "T must implement I");

public:
  // The pair's factory, built on first use and destroyed at exit.
  static TObjectFactory& GetInstance()
  {
    static TObjectFactory instance;
    return instance;
  }

  TObjectFactory(const TObjectFactory&) = delete;
  TObjectFactory& operator=(const TObjectFactory&) = delete;

  void* CreateByName(const char* identifier) override { return Create(identifier, identifier); }

  void* Create(const char* classId, const char* interfaceId) override
  {
    if (!SameIdentifier(classId, TClassId<T>::Get()) || !SameIdentifier(interfaceId, FactoryInterfaceId<T, I>()))
      return nullptr;
    I* object = new T();
    return static_cast<void*>(object);
  }

private:
  TObjectFactory() {}
};

}  // namespace Runtime
}  // namespace Orchid
