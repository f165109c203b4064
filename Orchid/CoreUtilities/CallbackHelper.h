// Keeps a listener registered with an event provider for the helper's lifetime.
#pragma once

#include "Orchid/Core/Command.h"
#include "Orchid/Core/EventProvider.h"

namespace Orchid {
namespace CoreUtilities {

// Neither the provider nor the listener is owned; the provider must outlive the helper.
class CCallbackHelper
{
public:
  CCallbackHelper(Core::IEventProvider* provider, Core::ICommand* listener);
  virtual ~CCallbackHelper();

  CCallbackHelper(CCallbackHelper const&) = delete;
  CCallbackHelper& operator=(CCallbackHelper const&) = delete;

private:
  Core::IEventProvider* provider;
  Core::ICommand* listener;
};

}  // namespace CoreUtilities
}  // namespace Orchid
