/*
 * Instantiates the input and output cell collections for text, curves, surfaces and custom
 * properties, so type arguments that do not fit a collection's constructor fail to compile here.
 * Input collections fill each cell from its description's default, while output collections point
 * their cells at the DSP's existing values.
 */
#include "Orchid/Audio/Plugin/MTCaptureObjectFactory.h"

namespace Orchid {
namespace Audio {
namespace Plugin {

// The eight collections the internals hold, compiled once here.
template class TMTCaptureObjectFactories<char const*, DataModel::Objects::IConstStringInfo,
                                         DataModel::Objects::CStringInfo>;
// DefaultOf dereferences the description's default curve, so every description passed in needs
// one; the cell stores a clone.
template class TMTCaptureObjectFactories<Math::IFunction const&, DataModel::Objects::IConstCurveInfo,
                                         DataModel::Objects::CCurveInfo>;
template class TMTCaptureObjectFactories<Math::IBinaryFunction const&, DataModel::Objects::IConstSurfaceInfo,
                                         DataModel::Objects::CSurfaceInfo>;
template class TMTCaptureObjectFactories<DataModel::Objects::IDynamicPropertyValue const&,
                                         DataModel::Objects::IConstCustomPropertyInfo,
                                         DataModel::Objects::CCustomPropertyInfo>;
// The shorter list sets the cell count: 3 descriptions with 2 values give 2 cells.
template class TConstMTCaptureObjectFactories<char const*, DataModel::Objects::IConstStringInfo,
                                              DataModel::Objects::CStringInfo>;
// Borrowed curves are not cloned, so each must stay alive while its cell refers to it.
template class TConstMTCaptureObjectFactories<Math::IFunction const&, DataModel::Objects::IConstCurveInfo,
                                              DataModel::Objects::CCurveInfo>;
template class TConstMTCaptureObjectFactories<Math::IBinaryFunction const&, DataModel::Objects::IConstSurfaceInfo,
                                              DataModel::Objects::CSurfaceInfo>;
template class TConstMTCaptureObjectFactories<DataModel::Objects::IDynamicPropertyValue const&,
                                              DataModel::Objects::IConstCustomPropertyInfo,
                                              DataModel::Objects::CCustomPropertyInfo>;

}  // namespace Plugin
}  // namespace Audio
}  // namespace Orchid
