// The one-channel edition: a single equaliser, its own names and class id.
#include "Edition.h"

#include "PluginsFilters/HalyardEQ.h"

#include <new>

namespace HalyardEdition {

namespace {

ORCHID_GUID(CLSID_HalyardMonoFilter, 0x3C81F6A2, 0x9D04, 0x4B7E, 0xA1, 0x5C, 0xE8, 0x2F, 0x47, 0x90, 0xB3, 0x6D);

}  // namespace

CLSID const& FilterClassId() { return CLSID_HalyardMonoFilter; }

Orchid::Audio::DSP::IConstFilterProductInfo const& ProductInfo()
{
  static const Orchid::Audio::DSP::CFilterProductInfo info(
      "Morvel's Halyard EQ 4 (Mono)", "4.01", "Copyright (c) Morvel", nullptr, 3, "ZQ Halyard EQ 4 (Mono)");
  return info;
}

Orchid::Audio::Plugin::IPackageInfo const& PackageInfo()
{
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
