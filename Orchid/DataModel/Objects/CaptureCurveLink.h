// Links that copy a curve into a curve, or a text into a text, as they are.
#pragma once

#include "Orchid/DataModel/Objects/CaptureObjectLink.h"
#include "Orchid/DataModel/Objects/CurveInfo.h"
#include "Orchid/DataModel/Objects/StringInfo.h"
#include "Orchid/Math/IFunction.h"

namespace Orchid {
namespace DataModel {
namespace Objects {

// The target receives the source's function by reference and keeps its own copy of it.
class CCaptureCurveLink : public TCaptureObjectLink<TIConstCaptureObject<Math::IFunction const&, IConstCurveInfo>,
                                                    TICaptureObject<Math::IFunction const&, IConstCurveInfo>>
{};

// The target receives the source's text pointer and copies the text.
class CCaptureStringLink : public TCaptureObjectLink<TIConstCaptureObject<char const*, IConstStringInfo>,
                                                     TICaptureObject<char const*, IConstStringInfo>>
{};

}  // namespace Objects
}  // namespace DataModel
}  // namespace Orchid
