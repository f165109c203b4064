// What each edition defines for the module: its class id, its names and its top-level DSP
// object. Everything else of the module is shared.
#pragma once

#include "Orchid/Audio/DSP/Filter.h"
#include "Orchid/Audio/DSP/FilterProductInfo.h"
#include "com/Guid.h"

namespace HalyardEdition {

CLSID const& FilterClassId();
// The class id of the property page that shows the edition's editor.
CLSID const& PageClassId();
Orchid::Audio::DSP::IConstFilterProductInfo const& ProductInfo();
Orchid::Audio::Plugin::IPackageInfo const& PackageInfo();
// A new DSP object, owned by the caller.
Orchid::Audio::DSP::IFilter* CreateDSP();

}  // namespace HalyardEdition
