// The plug-in's live values published into a skin model under fixed names, each behind a timer
// proxy on the model's timer provider: the DSP object's input and output parameters, curves,
// strings and surfaces ("dsp.input%d", "dsp.output_curve%d" …, with a ".paused" parameter each),
// the sample rate it runs at ("dsp.sample_rate", in Hz, 0 until known), the last received MIDI
// controller message and the MIDI settings of every parameter ("midi.input%d.cc" …).
#pragma once

#include "Orchid/Audio/Plugin/PluginGUIConnections.h"
#include "Orchid/Core/Command.h"
#include "Orchid/SkinEngine/Model/ISkinModel.h"

namespace Orchid {
namespace Audio {
namespace Plugin {

// Runs on the thread that builds the model. Only names the filter reports as referred to get a
// proxy (every name without a filter). Listeners A and B are attached to the value changes of
// the writable DSP objects (B not to trigger parameters), A, B and C to the MIDI input settings,
// A, B and D to the MIDI output settings; any may be null. Everything made belongs to the model.
void ExposePluginObjectsToSkin(IPluginGUIConnections const& connections, SkinEngine::ISkinModel& model,
                               SkinEngine::ISkinModelExposure const* filter, Core::ICommand* listenerA,
                               Core::ICommand* listenerB, Core::ICommand* listenerC, Core::ICommand* listenerD);

}  // namespace Plugin
}  // namespace Audio
}  // namespace Orchid
