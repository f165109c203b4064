// The dictionary of a skin model: named dynamic objects, a message log for refused and unknown
// identifiers, and events on every addition and removal.
#pragma once

#include "Orchid/Core/EventProvider.h"
#include "Orchid/CoreUtilities/MessageLog.h"
#include "Orchid/SkinEngine/Model/IDynamicObjectsDictionary.h"

namespace Orchid {
namespace SkinEngine {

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
};

}  // namespace SkinEngine
}  // namespace Orchid
