/*
 * Adds a listener to an event provider on construction and removes the same listener on
 * destruction; both steps are skipped when either pointer is null.
 */
#include "Orchid/CoreUtilities/CallbackHelper.h"

namespace Orchid {
namespace CoreUtilities {

CCallbackHelper::CCallbackHelper(Core::IEventProvider* eventProvider, Core::ICommand* command)
    : provider(eventProvider), listener(command)
{
  if (provider != nullptr && listener != nullptr) {
    provider->AddListener(listener);
  }
}

CCallbackHelper::~CCallbackHelper()
{
  if (provider != nullptr && listener != nullptr) {
    provider->RemoveListener(listener);
  }
}

}  // namespace CoreUtilities
}  // namespace Orchid
