// The two-channel edition: two equalisers on left/right or mid/side.
#include "Edition.h"

#include "PluginsFilters/DualHalyardEQ.h"
#include "PluginsFilters/HalyardEQDescriptions.h"

#include <new>

namespace HalyardEdition {

namespace {

// Supplies the Edition.h functions for this build: the shared module takes its class ids, names
// and DSP object from here, and both ids must stay fixed because hosts find the registered filter
// and page by them.
ORCHID_GUID(CLSID_HalyardDualFilter, 0x6E2B91D4, 0x3A57, 0x4C1E, 0xB8, 0x0F, 0x52, 0xD9, 0x7A, 0x14, 0xC6, 0x3B);
ORCHID_GUID(CLSID_HalyardDualPropPage, 0xA47D3E19, 0xC2B6, 0x4F8A, 0x93, 0x0E, 0x6D, 0x15, 0xB8, 0x42, 0x7C, 0xE1);

}  // namespace

CLSID const& FilterClassId() { return CLSID_HalyardDualFilter; }

CLSID const& PageClassId() { return CLSID_HalyardDualPropPage; }

Orchid::Audio::DSP::IConstFilterProductInfo const& ProductInfo() { return PluginsFilters::GetDualPluginProductInfo(); }

Orchid::Audio::Plugin::IPackageInfo const& PackageInfo() { return PluginsFilters::GetDualPackageInfo(); }

// Gives null when memory runs out, which the class factory reports as E_OUTOFMEMORY.
Orchid::Audio::DSP::IFilter* CreateDSP() { return new (std::nothrow) PluginsFilters::CDualHalyardEQ(); }

}  // namespace HalyardEdition
