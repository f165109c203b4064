// The dictionary of a skin model: named dynamic objects, a message log for refused and unknown
// identifiers, and events on every addition and removal.
#pragma once

#include "Orchid/Core/Disconnect.h"
#include "Orchid/Core/EventProvider.h"
#include "Orchid/CoreUtilities/MessageLog.h"
#include "Orchid/SkinEngine/Model/IDynamicObjectsDictionary.h"

namespace Orchid {
namespace SkinEngine {

class ISkinModel;

class ISkinDynamicObjectsDictionary : public virtual Runtime::IDynamicObjectsDictionary
{
public:
  struct Entry
  {
    char const* id;
    Runtime::IDynamicObject* object;
  };

  // Replaces the attached log (may be null) and returns the previous one.
  virtual Core::IMessageLog* ExchangeAttachedObject(Core::IMessageLog* log) = 0;
  virtual Core::IMessageLog* GetAttachedObject() const = 0;
  // Fired after each successful addition.
  virtual Core::TIArgEventProvider<Entry&>* GetEventProviderB() = 0;
  // Fired before each removal or detachment, while the object still lives.
  virtual Core::TIArgEventProvider<Entry&>* GetEventProviderA() = 0;

  // Dependents: objects that a deferred connection tied to the object of an entry (links,
  // formula inputs). Removing the entry disconnects its dependents, once each, before its
  // object goes; detaching it or clearing the dictionary forgets them. A dependent is recorded
  // under the current scope, the owner of what is being connected (a collection item's model),
  // so that an owner that goes first can forget its own with ForgetDependents.
  virtual void AddDependent(Runtime::IDynamicObject* object, Core::IDisconnect* dependent) = 0;
  // Returns the previous scope; null is the dictionary's own.
  virtual ISkinModel const* ExchangeDependentScope(ISkinModel const* scope) = 0;
  virtual void ForgetDependents(ISkinModel const* scope) = 0;
};

// Sets the scope of the dependents recorded while it lives, then puts the previous one back.
class CDependentScope
{
public:
  CDependentScope(ISkinDynamicObjectsDictionary* dictionary, ISkinModel const* scope)
      : m_dictionary(dictionary), m_previous(dictionary ? dictionary->ExchangeDependentScope(scope) : nullptr)
  {
  }
  ~CDependentScope()
  {
    if (m_dictionary)
      m_dictionary->ExchangeDependentScope(m_previous);
  }
  CDependentScope(CDependentScope const&) = delete;
  CDependentScope& operator=(CDependentScope const&) = delete;

private:
  ISkinDynamicObjectsDictionary* m_dictionary;
  ISkinModel const* m_previous;
};

}  // namespace SkinEngine
}  // namespace Orchid
