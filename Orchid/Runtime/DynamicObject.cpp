/*
 * Keeps one holder per interface id in a hash map and answers queries with the untyped pointer
 * from the holder, so a caller must cast it to the type registered under that id.
 */
#include "Orchid/Runtime/DynamicObject.h"

namespace Orchid {
namespace Runtime {

std::size_t CDynamicObject::CKeyHash::operator()(const Core::CCharString& key) const
{
  return Core::HashCharString(key);
}

CDynamicObject::CDynamicObject() {}

CDynamicObject::~CDynamicObject() {}

bool CDynamicObject::AddObject(Core::IVoid* holder, const char* interfaceId)
{
  // Taking ownership first frees the holder even if building the key or inserting it throws.
  std::unique_ptr<Core::IVoid> owned(holder);
  if (owned == nullptr)
    return false;
  // On a duplicate id the map keeps its entry and the passed holder is deleted here.
  return m_interfaces.emplace(Core::CCharString(interfaceId), std::move(owned)).second;
}

void* CDynamicObject::GetObject(const char* interfaceId)
{
  const auto it = m_interfaces.find(Core::CCharString(interfaceId));
  return it != m_interfaces.end() ? it->second->GetPointer() : nullptr;
}

const void* CDynamicObject::GetConstObject(const char* interfaceId) const
{
  const auto it = m_interfaces.find(Core::CCharString(interfaceId));
  const Core::IVoid* holder = it != m_interfaces.end() ? it->second.get() : nullptr;
  return holder != nullptr ? holder->GetPointer() : nullptr;
}

}  // namespace Runtime
}  // namespace Orchid
