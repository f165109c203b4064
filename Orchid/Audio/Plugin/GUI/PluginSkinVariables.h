// The preprocessor variables through which a skin or a model file learns the plug-in's name and
// the sizes of its audio and parameter sets.
#pragma once

#include "Orchid/Audio/Plugin/PluginGUIConnections.h"
#include "Orchid/Containers/NamedAttributes.h"

namespace Orchid {
namespace Audio {
namespace Plugin {

// "PLUGIN_AUDIO_INPUTS_COUNT", "PLUGIN_AUDIO_OUTPUTS_COUNT", "PLUGIN_NAME",
// "PLUGIN_INPUT_PARAMS_COUNT" and "PLUGIN_OUTPUT_PARAMS_COUNT", each set (inserted or replaced)
// when its connection is there and left undefined otherwise.
void PublishPluginSkinVariables(Containers::INamedAttributes& variables, IPluginGUIConnections const& connections);

}  // namespace Plugin
}  // namespace Audio
}  // namespace Orchid
