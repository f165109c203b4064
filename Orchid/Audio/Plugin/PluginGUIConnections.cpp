/*
 * Copies the editor's connection record through the source's getters, so any implementation of the
 * interface can serve as source. Only pointers are copied, and both records then refer to the same
 * objects.
 */
#include "Orchid/Audio/Plugin/PluginGUIConnections.h"

namespace Orchid {
namespace Audio {
namespace Plugin {

void CGUIConnections::CopyFrom(IPluginGUIConnections const* source)
{
  // Assigning a fresh record resets every pointer to null through the member initialisers; the
  // return keeps the getter calls below from dereferencing the null source.
  if (source == nullptr) {
    *this = CGUIConnections();
    return;
  }
  // An entry added to the record needs its own line here, otherwise the copy keeps its previous
  // pointer.
  productInfo = source->GetProductInfo();
  processInfo = source->GetProcessInfo();
  inputParams = source->GetInputParams();
  inputStrings = source->GetInputStrings();
  inputCurves = source->GetInputCurves();
  inputSurfaces = source->GetInputSurfaces();
  inputCustomProperties = source->GetInputCustomProperties();
  outputParams = source->GetOutputParams();
  outputStrings = source->GetOutputStrings();
  outputCurves = source->GetOutputCurves();
  outputSurfaces = source->GetOutputSurfaces();
  outputCustomProperties = source->GetOutputCustomProperties();
  model = source->GetModel();
  state = source->GetState();
  history = source->GetHistory();
  midiController = source->GetMIDIController();
  defaultSettings = source->GetDefaultSettings();
  midiInputDefault = source->GetMIDIInputDefault();
  midiOutputDefault = source->GetMIDIOutputDefault();
  presetsManager = source->GetPresetsManager();
  dataPath = source->GetDataPath();
  sampleRate = source->GetSampleRate();
}

}  // namespace Plugin
}  // namespace Audio
}  // namespace Orchid
