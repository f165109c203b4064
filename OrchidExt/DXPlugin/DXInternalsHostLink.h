// The plug-in core's MIDI roads, state and history as the host-facing interfaces use them.
#pragma once

#include "Orchid/Audio/Plugin/AudioPluginInternals.h"
#include "OrchidExt/DXPlugin/DXMIDIPort.h"
#include "OrchidExt/DXPlugin/DXStatePersistence.h"

namespace OrchidExt {
namespace DXPlugin {

class CDXInternalsHostLink : public IDXMIDICore, public IDXStateCore
{
public:
  // Not owned.
  explicit CDXInternalsHostLink(Orchid::Audio::Plugin::CAudioPluginInternalsBase& internals) : m_internals(internals) {}

  bool ProcessMIDIInputEvent(Orchid::Audio::Plugin::IMIDICCMessage& message,
                             Orchid::Audio::MIDI::IConstMIDIEvent const& event) override
  {
    return m_internals.ProcessMIDIInputEvent(message, event);
  }
  // Forced, so that a learner hears a controller again even when it did not change.
  void SetLastMIDIMessage(Orchid::Audio::Plugin::IConstMIDICCMessage const& message) override
  {
    m_internals.GetMIDIController().GetLastMessage().CopyFrom(message, true);
  }
  bool BuildOutputCCMessage(Orchid::Audio::MIDI::IMIDIEvent& event, std::int32_t index) override
  {
    return m_internals.BuildOutputCCMessage(event, index);
  }

  bool SerializeState(Orchid::Serialization::IWriteDataStream& stream) override
  {
    return m_internals.SerializeTo(stream);
  }
  bool DeSerializeState(Orchid::Serialization::IReadDataStream const& stream) override
  {
    return m_internals.DeSerializeFrom(stream);
  }
  void RecordHistoryPoint() override { m_internals.GetHistory().RecordState(); }

  Orchid::Audio::Plugin::IPresets& GetFactoryPresets() { return m_internals.GetFactoryPresets(); }

private:
  Orchid::Audio::Plugin::CAudioPluginInternalsBase& m_internals;
};

}  // namespace DXPlugin
}  // namespace OrchidExt
