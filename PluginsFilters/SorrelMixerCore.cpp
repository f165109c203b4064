/*
 * Explicitly instantiates the mixer core over stereo channel strips in this unit.
 */
#include "PluginsFilters/SorrelMixerCore.h"

#include "PluginsFilters/StereoMixerChannel.h"

namespace PluginsFilters {

template class TSorrelMixerCore<CStereoMixerChannel>;

}  // namespace PluginsFilters
