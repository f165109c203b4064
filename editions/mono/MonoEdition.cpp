// The one-channel edition: a single equaliser, its own names and class id.
#include "Edition.h"

#include "PluginsFilters/HalyardEQ.h"

#include <new>

namespace HalyardEdition {

namespace {

// Supplies the Edition.h functions for this build, with ids distinct from the two-channel
// edition's so that both can be registered together.
ORCHID_GUID(CLSID_HalyardMonoFilter, 0x3C81F6A2, 0x9D04, 0x4B7E, 0xA1, 0x5C, 0xE8, 0x2F, 0x47, 0x90, 0xB3, 0x6D);
ORCHID_GUID(CLSID_HalyardMonoPropPage, 0x5F18B2C7, 0x4E9A, 0x4D03, 0xB6, 0x7D, 0x29, 0xC0, 0x84, 0x5E, 0xA3, 0x1F);

}  // namespace

CLSID const& FilterClassId() { return CLSID_HalyardMonoFilter; }

CLSID const& PageClassId() { return CLSID_HalyardMonoPropPage; }

Orchid::Audio::DSP::IConstFilterProductInfo const& ProductInfo()
{
  // Built on first call, since the module's display name asks for it during static initialisation,
  // when a namespace-scope object here might not exist yet.
  static const Orchid::Audio::DSP::CFilterProductInfo info(
      "Morvel's Halyard EQ 4 (Mono)", "4.01", "Copyright (c) Morvel", nullptr, 3, "ZQ Halyard EQ 4 (Mono)");
  return info;
}

Orchid::Audio::Plugin::IPackageInfo const& PackageInfo()
{
  // The lambda fills the package once; later calls return the same object, so the reference stays
  // valid.
  static const Orchid::Audio::Plugin::CPackageInfo info = [] {
    Orchid::Audio::Plugin::CPackageInfo package;
    package.SetPackageName("Morvel's Halyard EQ 4");
    package.SetEdition("Mono-Stereo");
    return package;
  }();
  return info;
}

Orchid::Audio::DSP::IFilter* CreateDSP() { return new (std::nothrow) PluginsFilters::CHalyardEQ(); }

}  // namespace HalyardEdition
