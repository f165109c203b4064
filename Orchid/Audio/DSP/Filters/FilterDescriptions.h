// Description tables shared by the band and gain filters, and loading a table into a filter's
// description collection.
#pragma once

#include "Orchid/Audio/DSP/DescriptionCollections.h"
#include "Orchid/Audio/DSP/FilterProductInfo.h"

namespace Orchid {
namespace Audio {
namespace DSP {
namespace Filters {

// The three curves of a band: gain, gain in dB, phase.
IConstVector<IConstCurveInfo> const& GetBiquadCurvesInfo();
// The two curves of the gain filter: gain and phase.
IConstVector<IConstCurveInfo> const& GetGainCurvesInfo();

IConstVector<IConstParamInfo> const& GetPeakParamsInfo();
IConstVector<IConstParamInfo> const& GetShelfParamsInfo();
IConstVector<IConstParamInfo> const& GetGainParamsInfo();

IConstFilterProductInfo const& GetPeakProductInfo();
IConstFilterProductInfo const& GetLowShelfProductInfo();
IConstFilterProductInfo const& GetHighShelfProductInfo();
IConstFilterProductInfo const& GetGainProductInfo();

// Replaces the collection's contents with copies of the table's descriptions.
void LoadDescriptions(CParamInfos& target, IConstVector<IConstParamInfo> const& table);
void LoadDescriptions(CCurveInfos& target, IConstVector<IConstCurveInfo> const& table);

}  // namespace Filters
}  // namespace DSP
}  // namespace Audio
}  // namespace Orchid
