// The framework names the DSP layer builds on, gathered once so that every DSP header sees
// them under the same short names.
#pragma once

#include "Orchid/Containers/Vector.h"
#include "Orchid/Core/CharString.h"
#include "Orchid/CoreUtilities/Dirty.h"
#include "Orchid/Core/DynamicVector.h"
#include "Orchid/CoreUtilities/DynamicCollection.h"
#include "Orchid/DataModel/Objects/CurveInfo.h"
#include "Orchid/DataModel/Objects/CustomPropertyInfo.h"
#include "Orchid/DataModel/Objects/ParamInfo.h"
#include "Orchid/DataModel/Objects/StringInfo.h"
#include "Orchid/DataModel/Objects/SurfaceInfo.h"
#include "Orchid/Math/IBinaryFunction.h"
#include "Orchid/Math/IFunction.h"

namespace Orchid {
namespace Audio {
namespace DSP {

using Containers::IConstCount;
using Containers::IConstValueVector;
using Containers::IConstVector;
using Containers::IValueVector;
using Containers::IVector;
using Core::CCharString;
using Core::CDirty;
using Core::IDirty;
using Core::TDynamicVector;
using CoreUtilities::TDynamicCollection;
using DataModel::Objects::CCurveInfo;
using DataModel::Objects::CCustomPropertyInfo;
using DataModel::Objects::CParamInfo;
using DataModel::Objects::CStringInfo;
using DataModel::Objects::CSurfaceInfo;
using DataModel::Objects::IConstCurveInfo;
using DataModel::Objects::IConstCustomPropertyInfo;
using DataModel::Objects::IConstParamInfo;
using DataModel::Objects::IConstStringInfo;
using DataModel::Objects::IConstSurfaceInfo;
using DataModel::Objects::IDynamicPropertyValue;
using Math::IBinaryFunction;
using Math::IFunction;

// The ten description collections of a filter.
using CParamInfos = TDynamicCollection<CParamInfo, IConstParamInfo, IConstVector<IConstParamInfo>>;
using CStringInfos = TDynamicCollection<CStringInfo, IConstStringInfo, IConstVector<IConstStringInfo>>;
using CCurveInfos = TDynamicCollection<CCurveInfo, IConstCurveInfo, IConstVector<IConstCurveInfo>>;
using CSurfaceInfos = TDynamicCollection<CSurfaceInfo, IConstSurfaceInfo, IConstVector<IConstSurfaceInfo>>;
using CCustomPropertyInfos =
    TDynamicCollection<CCustomPropertyInfo, IConstCustomPropertyInfo, IConstVector<IConstCustomPropertyInfo>>;
// One dirty flag per value.
using CDirtyFlags = TDynamicCollection<CDirty, IDirty, IVector<IDirty>>;

// Input and output value kinds, always in this order.
enum EValueKind : int
{
  kParamsKind = 0,
  kStringsKind = 1,
  kCurvesKind = 2,
  kSurfacesKind = 3,
  kCustomPropertiesKind = 4,
  kValueKindCount = 5
};

}  // namespace DSP
}  // namespace Audio
}  // namespace Orchid
