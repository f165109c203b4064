/*
 * Turns what the plug-in's connections report into text attributes: counts pass through one
 * formatting helper, the name is stored directly. Each connection is tested on its own, so a
 * missing one drops just its own variables and the rest are still published.
 */
#include "Orchid/Audio/Plugin/GUI/PluginSkinVariables.h"

#include "Orchid/Audio/DSP/FilterProductInfo.h"
#include "Orchid/Audio/DSP/ProcessInfo.h"

#include <cstdio>

namespace Orchid {
namespace Audio {
namespace Plugin {

namespace {

void SetCount(Containers::INamedAttributes& variables, char const* name, long long count)
{
  // The longest long long, "-9223372036854775808", takes 20 characters and the terminator, so 24
  // bytes hold every count untruncated.
  char text[24];
  std::snprintf(text, sizeof text, "%lld", count);
  variables.SetAttribute(name, text);
}

}  // namespace

void PublishPluginSkinVariables(Containers::INamedAttributes& variables, IPluginGUIConnections const& connections)
{
  if (DSP::IProcessInfo const* process = connections.GetProcessInfo()) {
    SetCount(variables, "PLUGIN_AUDIO_INPUTS_COUNT", process->GetInputsInfo().GetCount());
    SetCount(variables, "PLUGIN_AUDIO_OUTPUTS_COUNT", process->GetOutputsInfo().GetCount());
  }
  if (DSP::IConstFilterProductInfo const* product = connections.GetProductInfo()) {
    char const* name = product->GetName();
    // Product info without a name still defines the variable, as empty text.
    variables.SetAttribute("PLUGIN_NAME", name ? name : "");
  }
  if (IParamCaptures const* inputs = connections.GetInputParams())
    SetCount(variables, "PLUGIN_INPUT_PARAMS_COUNT", inputs->GetCount());
  if (IConstParamCaptures const* outputs = connections.GetOutputParams())
    SetCount(variables, "PLUGIN_OUTPUT_PARAMS_COUNT", outputs->GetCount());
}

}  // namespace Plugin
}  // namespace Audio
}  // namespace Orchid
