// The host-specific registration of the module's filters: HKEY_CLASSES_ROOT\DXPlugins\{id} and
// HKEY_CLASSES_ROOT\MfxSoftSynths\{id}, beside the COM class keys the base classes write.
#pragma once

#include "com/Registry.h"
#include "dshow/ClassFactory.h"

namespace OrchidExt {
namespace DXPlugin {

// For every template with set-up data: lets the filter register itself (when it can be
// created), then writes both host keys with "Description" = the template name and empty
// "HelpFilePath" and "HelpFileTopic". The first key or value that cannot be written is
// reported as the failure.
HRESULT RegisterHostKeys(CFactoryTemplate const* templates, int count);
// Removes both host keys of every template with everything below them; missing keys are not
// an error.
HRESULT UnregisterHostKeys(CFactoryTemplate const* templates, int count);
// Deletes `name` below `parent` with all its sub-keys.
LSTATUS DeleteKeyTree(HKEY parent, LPCSTR name);

// "DXPlugins\{…}" and "MfxSoftSynths\{…}" for a class id (capacity at least 64).
void HostKeyName(char const* prefix, REFCLSID clsid, char* name, int capacity);

}  // namespace DXPlugin
}  // namespace OrchidExt
