/*
 * Maps the pair of class id and interface id to a factory through one text key, so registration
 * and lookup must build that key the same way. Create finds the factory and passes both ids on to
 * it; CreateByName takes the same path with one id used twice.
 */
#include "Orchid/Runtime/ObjectsFactory.h"

namespace Orchid {
namespace Runtime {

namespace {

// The class id, "-", then the interface id; null identifiers count as empty.
Core::CCharString MakeKey(const char* classId, const char* interfaceId)
{
  Core::CCharString key;
  key.AppendString(classId);
  key.AppendString("-");
  key.AppendString(interfaceId);
  return key;
}

}  // namespace

std::size_t CObjectsFactory::CKeyHash::operator()(const Core::CCharString& key) const
{
  return Core::HashCharString(key);
}

CObjectsFactory& CObjectsFactory::GetInstance()
{
  static CObjectsFactory instance;
  return instance;
}

CObjectsFactory::CObjectsFactory() {}

CObjectsFactory::~CObjectsFactory() {}

bool CObjectsFactory::RegisterFactory(const char* classId, const char* interfaceId, IObjectFactory* factory)
{
  return m_factories.emplace(MakeKey(classId, interfaceId), factory).second;
}

void* CObjectsFactory::Create(const char* classId, const char* interfaceId)
{
  const auto it = m_factories.find(MakeKey(classId, interfaceId));
  // A null factory can be registered and then occupies its pair, so a found entry still needs the
  // null test.
  if (it == m_factories.end() || it->second == nullptr)
    return nullptr;
  return it->second->Create(classId, interfaceId);
}

void* CObjectsFactory::CreateByName(const char* identifier) { return Create(identifier, identifier); }

}  // namespace Runtime
}  // namespace Orchid
