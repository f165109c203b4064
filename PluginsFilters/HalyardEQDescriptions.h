// The equaliser's constant data: its parameter and curve tables and the product and package
// descriptions of the two-channel plug-in.
#pragma once

#include "Orchid/Audio/DSP/DescriptionCollections.h"
#include "Orchid/Audio/DSP/FilterProductInfo.h"

namespace PluginsFilters {

// "Gain", "Frequency", "Bandwidth", "Low", "Mid", "High".
Orchid::Containers::IConstVector<Orchid::DataModel::Objects::IConstParamInfo> const& GetHalyardEQParamsInfo();
// The six response curves, in the order of the equaliser's outputs.
Orchid::Containers::IConstVector<Orchid::DataModel::Objects::IConstCurveInfo> const& GetHalyardEQCurvesInfo();
// The one-channel equaliser as a DSP class (kind 7).
Orchid::Audio::DSP::IConstFilterProductInfo const& GetHalyardEQProductInfo();
// The two-channel plug-in (kind 3) and its package.
Orchid::Audio::DSP::IConstFilterProductInfo const& GetDualPluginProductInfo();
Orchid::Audio::Plugin::IPackageInfo const& GetDualPackageInfo();

enum EHalyardEQParam : int
{
  kPreGainParam = 0,
  kFrequencyParam = 1,
  kBandwidthParam = 2,
  kLowParam = 3,
  kMidParam = 4,
  kHighParam = 5,
  kHalyardEQParamCount = 6
};

}  // namespace PluginsFilters
