/*
 * Passes construction, writes and capture calls on to the shared function template, which stores
 * and notifies; the writable surface starts from a null pointer and so holds the default average.
 */
#include "Orchid/DataModel/Objects/CaptureSurface.h"

namespace Orchid {
namespace DataModel {
namespace Objects {

CConstCaptureSurface::CConstCaptureSurface(Math::IBinaryFunction const* surface, bool owned)
    : TConstCaptureFunction(surface, owned)
{
}

CCaptureSurface::CCaptureSurface() : CConstCaptureSurface(nullptr, true) {}

void CCaptureSurface::SetValue(Math::IBinaryFunction const& surface) { StoreClone(surface); }

void CCaptureSurface::BeginCapture() { Begin(); }

void CCaptureSurface::EndCapture() { End(); }

}  // namespace Objects
}  // namespace DataModel
}  // namespace Orchid
