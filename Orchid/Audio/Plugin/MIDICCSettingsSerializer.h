// A list of MIDI CC settings as a counted list: prefix + "Count", then prefix + i per setting.
#pragma once

#include "Orchid/Audio/Plugin/MIDIController.h"
#include "Orchid/Serialization/EntryNames.h"
#include "Orchid/Serialization/Serializable.h"

namespace Orchid {
namespace Audio {
namespace Plugin {

class CMIDICCSettingsWriter : public Serialization::ISerialize
{
public:
  CMIDICCSettingsWriter(IConstMIDICCSettings const& settings, char const* prefix)
      : m_settings(settings), m_prefix(prefix)
  {
  }

  bool SerializeTo(Serialization::IWriteDataStream& stream) const override
  {
    const int count = m_settings.GetCount();
    bool ok = stream.WriteInt(Serialization::CountEntryName(m_prefix).c_str(), count);
    for (int i = 0; i < count; ++i) {
      auto const* setting = dynamic_cast<Serialization::ISerialize const*>(m_settings.GetAt(i));
      ok = setting != nullptr && stream.WriteObject(Serialization::ItemEntryName(m_prefix, i).c_str(), *setting) && ok;
    }
    return ok;
  }

private:
  IConstMIDICCSettings const& m_settings;
  char const* m_prefix;
};

// Reads prefix + i into each existing setting; the stored count is not used, so the list keeps
// its size, a missing or unreadable entry leaves what the setting read of it, and stored
// entries beyond the list are ignored.
class CMIDICCSettingsReader : public Serialization::IDeSerialize
{
public:
  CMIDICCSettingsReader(IMIDICCSettings& settings, char const* prefix) : m_settings(settings), m_prefix(prefix) {}

  bool DeSerializeFrom(Serialization::IReadDataStream const& stream) override
  {
    for (int i = 0; i < m_settings.GetCount(); ++i)
      if (auto* setting = dynamic_cast<Serialization::IDeSerialize*>(m_settings.GetAt(i)))
        stream.ReadObject(Serialization::ItemEntryName(m_prefix, i).c_str(), *setting);
    return true;
  }

private:
  IMIDICCSettings& m_settings;
  char const* m_prefix;
};

}  // namespace Plugin
}  // namespace Audio
}  // namespace Orchid
