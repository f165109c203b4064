/*
 * Forwards the writable curve's setter and capture calls to the inherited helpers StoreClone,
 * Begin and End; the constructors only choose the first function and its ownership.
 */
#include "Orchid/DataModel/Objects/CaptureCurve.h"

namespace Orchid {
namespace DataModel {
namespace Objects {

CConstCaptureCurve::CConstCaptureCurve(Math::IFunction const* curve, bool owned) : TConstCaptureFunction(curve, owned)
{
}

CCaptureCurve::CCaptureCurve() : CConstCaptureCurve(nullptr, true) {}

void CCaptureCurve::SetValue(Math::IFunction const& curve) { StoreClone(curve); }

void CCaptureCurve::BeginCapture() { Begin(); }

void CCaptureCurve::EndCapture() { End(); }

}  // namespace Objects
}  // namespace DataModel
}  // namespace Orchid
