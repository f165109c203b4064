// The description collections every filter keeps, one per input and output kind.
#pragma once

#include "Orchid/Audio/DSP/DSPTypes.h"
#include "Orchid/DataModel/Objects/CurveInfo.h"
#include "Orchid/DataModel/Objects/CustomPropertyInfo.h"
#include "Orchid/DataModel/Objects/ParamInfo.h"
#include "Orchid/DataModel/Objects/StringInfo.h"
#include "Orchid/DataModel/Objects/SurfaceInfo.h"

namespace Orchid {
namespace Audio {
namespace DSP {

using CParamInfos = TDynamicCollection<CParamInfo, IConstParamInfo, IConstVector<IConstParamInfo>>;
using CStringInfos = TDynamicCollection<CStringInfo, IConstStringInfo, IConstVector<IConstStringInfo>>;
using CCurveInfos = TDynamicCollection<CCurveInfo, IConstCurveInfo, IConstVector<IConstCurveInfo>>;
using CSurfaceInfos = TDynamicCollection<CSurfaceInfo, IConstSurfaceInfo, IConstVector<IConstSurfaceInfo>>;
using CCustomPropertyInfos =
    TDynamicCollection<CCustomPropertyInfo, IConstCustomPropertyInfo, IConstVector<IConstCustomPropertyInfo>>;

}  // namespace DSP
}  // namespace Audio
}  // namespace Orchid
