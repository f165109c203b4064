// Identifiers to dynamic objects for a skin model: exact, case-sensitive keys; each entry
// records whether the dictionary owns its object.
#pragma once

#include "Orchid/Core/CharString.h"
#include "Orchid/Core/Ownership.h"
#include "Orchid/SkinEngine/Model/ISkinDynamicObjectsDictionary.h"

#include <unordered_map>

namespace Orchid {
namespace SkinEngine {

class CDynamicObjectsDictionary : public virtual ISkinDynamicObjectsDictionary,
                                  public virtual Runtime::IDynamicObjectsDictionary
{
public:
  // The log (may be null, not owned) receives the refusals of taken identifiers.
  explicit CDynamicObjectsDictionary(Core::IMessageLog* log = nullptr);
  ~CDynamicObjectsDictionary() override;
  CDynamicObjectsDictionary(CDynamicObjectsDictionary const&) = delete;
  CDynamicObjectsDictionary& operator=(CDynamicObjectsDictionary const&) = delete;

  // Deletes the owned objects; notifies nobody.
  void Clear() override;
  // A null id counts as "". A taken id is refused: logged, the object deleted when owned is 1.
  bool AddObject(char const* id, Runtime::IDynamicObject* object, std::int32_t owned) override;
  Runtime::IDynamicObject* DetachObject(char const* id, std::int32_t& owned) override;
  void RemoveObject(char const* id) override;
  Runtime::IDynamicObject* FindObject(char const* id) const override;
  Runtime::IDynamicObjectsEntriesIterator* CreateEntriesIterator() override;
  Core::IConstIterator<Runtime::IDynamicObject>* CreateObjectsIterator() const override;
  Containers::IConstValueIterator<char const*>* CreateIdsIterator() const override;

  Core::IMessageLog* ExchangeAttachedObject(Core::IMessageLog* log) override;
  Core::IMessageLog* GetAttachedObject() const override { return m_log; }
  Core::TIArgEventProvider<Entry&>* GetEventProviderB() override { return &m_addedEvents; }
  Core::TIArgEventProvider<Entry&>* GetEventProviderA() override { return &m_removedEvents; }

  void AddDependent(Runtime::IDynamicObject* object, Core::IDisconnect* dependent) override;
  ISkinModel const* ExchangeDependentScope(ISkinModel const* scope) override;
  void ForgetDependents(ISkinModel const* scope) override;

  int GetCount() const { return static_cast<int>(m_entries.size()); }

  using Map = std::unordered_map<Core::CCharString, Core::TOwnership<Runtime::IDynamicObject>>;

private:
  Map m_entries;
  Core::IMessageLog* m_log;
  Core::TArgEventProvider<Entry&> m_addedEvents;
  Core::TArgEventProvider<Entry&> m_removedEvents;
  // Each object's dependents, with the scope each was added in.
  using Dependents = std::unordered_map<Core::IDisconnect*, ISkinModel const*>;
  std::unordered_map<Runtime::IDynamicObject*, Dependents> m_dependents;
  ISkinModel const* m_dependentScope = nullptr;
};

}  // namespace SkinEngine
}  // namespace Orchid
