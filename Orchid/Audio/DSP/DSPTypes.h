// The framework names the DSP layer builds on, gathered once so that every DSP header sees
// them under the same short names.
#pragma once

#include "Orchid/Containers/PointersValueVector.h"
#include "Orchid/Containers/ValueVector.h"
#include "Orchid/Containers/VectorAdapter.h"
#include "Orchid/Containers/VectorMux.h"
#include "Orchid/Containers/Vectors.h"
#include "Orchid/Core/CharString.h"
#include "Orchid/CoreUtilities/Dirty.h"
#include "Orchid/Core/DynamicVector.h"
#include "Orchid/CoreUtilities/Collection.h"
#include "Orchid/CoreUtilities/DynamicCollection.h"
#include "Orchid/Math/IBinaryFunction.h"
#include "Orchid/Math/IFunction.h"

namespace Orchid {
namespace DataModel {
namespace Objects {
class CCurveInfo;
class CCustomPropertyInfo;
class CParamInfo;
class CStringInfo;
class CSurfaceInfo;
class IConstCurveInfo;
class IConstCustomPropertyInfo;
class IConstParamInfo;
class IConstStringInfo;
class IConstSurfaceInfo;
class IDynamicPropertyValue;
}  // namespace Objects
}  // namespace DataModel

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
