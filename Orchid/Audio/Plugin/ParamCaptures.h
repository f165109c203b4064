// The host adapter's parameter captures as the plug-in core sees them: one writable capture per
// input parameter ("Bypass" first) and one read-only capture per output parameter.
#pragma once

#include "Orchid/Containers/Vectors.h"
#include "Orchid/DataModel/Objects/CaptureInterfaces.h"
#include "Orchid/DataModel/Objects/ParamInfo.h"

namespace Orchid {
namespace Audio {
namespace Plugin {

using IParamCapture = DataModel::TICaptureObject<double, DataModel::Objects::IConstParamInfo>;
using IConstParamCapture = DataModel::TIConstCaptureObject<double, DataModel::Objects::IConstParamInfo>;
using IParamCaptures = Containers::IVector<IParamCapture>;
using IConstParamCaptures = Containers::IConstVector<IConstParamCapture>;

}  // namespace Plugin
}  // namespace Audio
}  // namespace Orchid
