/*
 * Keeps objects under unique identifiers, each with a flag saying whether the dictionary owns it,
 * and announces additions and removals to listeners. Beside the entries it records dependents,
 * which are disconnected when RemoveObject takes out the object they rely on, and the scope under
 * which each was added. Listeners run in the middle of an operation and may change the dictionary,
 * so the removing methods look the entry up again after notifying.
 */
#include "Orchid/SkinEngine/Model/DynamicObjectsDictionary.h"

#include <vector>

namespace Orchid {
namespace SkinEngine {

namespace {

using Map = CDynamicObjectsDictionary::Map;

// Walks the live map, not a copy, so it must not outlive the dictionary, and erasing the entry
// under the cursor makes the cursor unusable. At the end, Next stays put and the current object
// and identifier are null.
class CEntriesIterator : public virtual Runtime::IDynamicObjectsEntriesIterator
{
public:
  explicit CEntriesIterator(Map& map) : m_map(map), m_cursor(map.begin()) {}

  bool IsDone() const override { return m_cursor == m_map.end(); }
  void ToEnd() override { m_cursor = m_map.end(); }
  void ToFirst() override { m_cursor = m_map.begin(); }
  void Next() override
  {
    if (m_cursor != m_map.end())
      ++m_cursor;
  }
  Runtime::IDynamicObject const* Current() const override { return IsDone() ? nullptr : m_cursor->second.Get(); }
  Runtime::IDynamicObject* Current() override { return IsDone() ? nullptr : m_cursor->second.Get(); }
  char const* CurrentId() const override { return IsDone() ? nullptr : m_cursor->first.CStr(); }

private:
  Map& m_map;
  Map::iterator m_cursor;
};

// The read-only counterpart for a const dictionary, with the same dependence on the live map.
class CObjectsIterator : public virtual Core::IConstIterator<Runtime::IDynamicObject>
{
public:
  explicit CObjectsIterator(Map const& map) : m_map(map), m_cursor(map.begin()) {}

  bool IsDone() const override { return m_cursor == m_map.end(); }
  void ToEnd() override { m_cursor = m_map.end(); }
  void ToFirst() override { m_cursor = m_map.begin(); }
  void Next() override
  {
    if (m_cursor != m_map.end())
      ++m_cursor;
  }
  Runtime::IDynamicObject const* Current() const override { return IsDone() ? nullptr : m_cursor->second.Get(); }

private:
  Map const& m_map;
  Map::const_iterator m_cursor;
};

// Starts on the first identifier, so that First is optional.
class CIdsIterator : public virtual Containers::IConstValueIterator<char const*>
{
public:
  explicit CIdsIterator(Map const& map) : m_map(map), m_cursor(map.begin()) {}

  bool IsDone() const override { return m_cursor == m_map.end(); }
  // Moves to the end, so IsDone turns true and GetValue gives null until First is called.
  void Invalidate() override { m_cursor = m_map.end(); }
  void First() override { m_cursor = m_map.begin(); }
  void Next() override
  {
    if (m_cursor != m_map.end())
      ++m_cursor;
  }
  // The text belongs to the key in the map and lasts only as long as its entry.
  char const* GetValue() const override { return IsDone() ? nullptr : m_cursor->first.CStr(); }

private:
  Map const& m_map;
  Map::const_iterator m_cursor;
};

}  // namespace

CDynamicObjectsDictionary::CDynamicObjectsDictionary(Core::IMessageLog* log) : m_log(log) {}

CDynamicObjectsDictionary::~CDynamicObjectsDictionary() { Clear(); }

void CDynamicObjectsDictionary::Clear()
{
  // Neither Disconnect nor the removed event is called here, unlike in RemoveObject: dependents
  // are simply forgotten. The destructor takes this path too.
  m_dependents.clear();
  m_entries.clear();
}

bool CDynamicObjectsDictionary::AddObject(char const* id, Runtime::IDynamicObject* object, std::int32_t owned)
{
  // Holding the object from the first line means that each way out before the hand-over below, an
  // exception included, deletes an owned object.
  Core::TOwnership<Runtime::IDynamicObject> holder(object, owned);
  Core::CCharString key(id);
  m_entries.reserve(m_entries.size() + 1);
  // An identifier already in use keeps its present object; otherwise this makes an empty entry,
  // filled below before listeners hear of it.
  auto inserted = m_entries.try_emplace(std::move(key));
  if (!inserted.second) {
    if (m_log) {
      Core::CCharString message("'");
      message.AppendString(id);
      message.AppendString("' : this object identifier already exists, use another identifier.");
      m_log->AddMessage(Core::IMessageLog::kError, message.CStr(), 0);
    }
    return false;  // the holder deletes an owned object here
  }
  inserted.first->second = std::move(holder);
  Entry entry{inserted.first->first.CStr(), object};
  m_addedEvents.Notify(entry);
  return true;
}

Runtime::IDynamicObject* CDynamicObjectsDictionary::DetachObject(char const* id, std::int32_t& owned)
{
  if (!id)
    return nullptr;
  auto entry = m_entries.find(Core::CCharString(id));
  if (entry == m_entries.end())
    return nullptr;
  Runtime::IDynamicObject* object = entry->second.Get();
  const std::int32_t flag = entry->second.GetOwned();
  // The event goes out while the entry is still in place, so listeners can look the object up and
  // read its identifier.
  Entry removed{entry->first.CStr(), object};
  m_removedEvents.Notify(removed);
  // A listener may have removed (and so deleted) the entry meanwhile: then nothing is handed back.
  entry = m_entries.find(Core::CCharString(id));
  if (entry == m_entries.end() || entry->second.Get() != object)
    return nullptr;
  // Release comes before erase, because erasing an entry that still owned the object would delete
  // what is about to be returned. The caller takes over the object with the flag in owned; when
  // null is returned, owned is left untouched.
  entry->second.Release();
  m_entries.erase(entry);
  // The dependents are dropped without being disconnected, since the object lives on with the
  // caller.
  m_dependents.erase(object);
  owned = flag;
  return object;
}

void CDynamicObjectsDictionary::RemoveObject(char const* id)
{
  if (!id)
    return;
  auto entry = m_entries.find(Core::CCharString(id));
  if (entry == m_entries.end())
    return;
  Entry removed{entry->first.CStr(), entry->second.Get()};
  // The dependents first, while both ends still live; each is told once.
  std::vector<Core::IDisconnect*> dependents;
  // The pointers are copied and the record erased before the first Disconnect, so a dependent that
  // changes m_dependents from within its Disconnect cannot upset the loop.
  auto found = m_dependents.find(removed.object);
  if (found != m_dependents.end()) {
    for (auto const& dependent : found->second)
      dependents.push_back(dependent.first);
    m_dependents.erase(found);
  }
  for (Core::IDisconnect* dependent : dependents)
    dependent->Disconnect();
  m_removedEvents.Notify(removed);
  // A listener may have removed or replaced the entry meanwhile.
  entry = m_entries.find(Core::CCharString(id));
  // Comparing the object as well as the identifier spares a new object that a listener has put
  // under the same name.
  if (entry != m_entries.end() && entry->second.Get() == removed.object)
    m_entries.erase(entry);
}

void CDynamicObjectsDictionary::AddDependent(Runtime::IDynamicObject* object, Core::IDisconnect* dependent)
{
  if (!object || !dependent)
    return;
  // The current scope is stored with the dependent so that ForgetDependents can later pick it out.
  m_dependents[object].emplace(dependent, m_dependentScope);
}

// Returns the previous scope so that a caller can put it back afterwards, which lets scopes nest.
ISkinModel const* CDynamicObjectsDictionary::ExchangeDependentScope(ISkinModel const* scope)
{
  ISkinModel const* previous = m_dependentScope;
  m_dependentScope = scope;
  return previous;
}

// Drops the dependents recorded under one scope, without disconnecting them, so that a later
// RemoveObject no longer calls them. Those of other scopes stay.
void CDynamicObjectsDictionary::ForgetDependents(ISkinModel const* scope)
{
  for (auto object = m_dependents.begin(); object != m_dependents.end();) {
    Dependents& dependents = object->second;
    for (auto it = dependents.begin(); it != dependents.end();) {
      if (it->second == scope)
        it = dependents.erase(it);
      else
        ++it;
    }
    // Objects left without dependents lose their record too, so no empty ones pile up.
    if (dependents.empty())
      object = m_dependents.erase(object);
    else
      ++object;
  }
}

Runtime::IDynamicObject* CDynamicObjectsDictionary::FindObject(char const* id) const
{
  if (!id)
    return nullptr;
  auto entry = m_entries.find(Core::CCharString(id));
  return entry == m_entries.end() ? nullptr : entry->second.Get();
}

Runtime::IDynamicObjectsEntriesIterator* CDynamicObjectsDictionary::CreateEntriesIterator()
{
  return new CEntriesIterator(m_entries);
}

Core::IConstIterator<Runtime::IDynamicObject>* CDynamicObjectsDictionary::CreateObjectsIterator() const
{
  return new CObjectsIterator(m_entries);
}

Containers::IConstValueIterator<char const*>* CDynamicObjectsDictionary::CreateIdsIterator() const
{
  return new CIdsIterator(m_entries);
}

Core::IMessageLog* CDynamicObjectsDictionary::ExchangeAttachedObject(Core::IMessageLog* log)
{
  // Nothing is deleted here: the old log goes back to the caller, and a null log silences the
  // duplicate message of AddObject.
  Core::IMessageLog* previous = m_log;
  m_log = log;
  return previous;
}

}  // namespace SkinEngine
}  // namespace Orchid
