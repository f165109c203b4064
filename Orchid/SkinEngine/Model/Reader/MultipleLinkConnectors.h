// Binding the ends of the multiple links of a MODEL section: one deferred connection per
// ";"-separated identifier of "from" (sources) and then of "to" (targets).
#pragma once

#include "Orchid/Containers/NamedAttributes.h"
#include "Orchid/DataModel/Objects/MultipleCaptureCurveLink.h"
#include "Orchid/DataModel/Objects/MultipleCaptureParamLink.h"
#include "Orchid/DataModel/Objects/MultipleCaptureStringLink.h"

namespace Orchid {
namespace SkinEngine {

class CSkinModelFactory;

// More identifiers than this in one list are refused: every one becomes a queued command.
constexpr int kMaxLinkListItems = 4096;

// Each sets the trigger-on-modify switch from "trigger_condition", reads the ends, queues the
// bindings on the factory's link commands and applies "enabled"; false when an end is missing
// or a list is too long (nothing queued, the enabled switch left alone).
bool ConnectMultipleParamLink(CSkinModelFactory& factory, Containers::IConstNamedAttributes const& attributes,
                              DataModel::Objects::CMultipleCaptureParamLink& link);
bool ConnectMultipleCurveLink(CSkinModelFactory& factory, Containers::IConstNamedAttributes const& attributes,
                              DataModel::Objects::CMultipleCaptureCurveLink& link);
bool ConnectMultipleStringLink(CSkinModelFactory& factory, Containers::IConstNamedAttributes const& attributes,
                               DataModel::Objects::CMultipleCaptureStringLink& link);

}  // namespace SkinEngine
}  // namespace Orchid
