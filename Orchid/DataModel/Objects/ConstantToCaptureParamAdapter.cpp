/*
 * Settles which constant the adapter reads and whether it owns it.
 */
#include "Orchid/DataModel/Objects/ConstantToCaptureParamAdapter.h"

#include "Orchid/Math/Constant.h"

namespace Orchid {
namespace DataModel {
namespace Objects {

// For null a new CConstant is made here, so the ownership count is 1 even when owned is false.
CConstantToCaptureParamAdapter::CConstantToCaptureParamAdapter(Math::IConstant const* constant, bool owned)
    : m_constant(constant ? constant : new Math::CConstant(0.0), !constant || owned ? 1 : 0)
{
}

}  // namespace Objects
}  // namespace DataModel
}  // namespace Orchid
