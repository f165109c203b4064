// The editor's settings in the plug-in's states and presets (the skin choice, the modified flag
// and the skin's own state, read on any thread and applied on the GUI thread), and the preset's
// state as the skin sees it.
#include "Orchid/Audio/Plugin/GUI/AudioPluginSkinGUI.h"

#include "Orchid/Audio/Plugin/PresetsManager.h"

#include <memory>

namespace Orchid {
namespace Audio {
namespace Plugin {

namespace {

class CScopedLock
{
public:
  explicit CScopedLock(System::CCriticalSection& lock) : m_lock(lock) { m_lock.Lock(); }
  ~CScopedLock() { m_lock.Unlock(); }
  CScopedLock(CScopedLock const&) = delete;
  CScopedLock& operator=(CScopedLock const&) = delete;

private:
  System::CCriticalSection& m_lock;
};

Core::CCharString TakeText(char* text)
{
  std::unique_ptr<char[]> owned(text);
  return Core::CCharString(text ? text : "");
}

// Reads the skin window's state into a detached copy.
class CStateCopyReader : public virtual Serialization::IDeSerialize
{
public:
  explicit CStateCopyReader(Serialization::ISerializable& copy) : m_copy(copy) {}
  bool DeSerializeFrom(Serialization::IReadDataStream const& stream) override
  {
    m_read = m_copy.DeSerializeFrom(stream);
    return m_read;
  }
  bool IsRead() const { return m_read; }

private:
  Serialization::ISerializable& m_copy;
  bool m_read = false;
};

}  // namespace

// ---- skin settings in states and presets ----

void CAudioPluginSkinGUI::RefreshStateCopy()
{
  std::unique_ptr<Serialization::ISerializable> copy = m_skinWindow->NewStateCopy();
  m_skinWindow->CopyStateTo(*copy);
  CScopedLock lock(m_lock);
  m_stateCopy = std::move(copy);
}

bool CAudioPluginSkinGUI::SerializeTo(Serialization::IWriteDataStream& stream) const
{
  return WriteSettings(stream, false);
}

bool CAudioPluginSkinGUI::SerializePresetTo(Serialization::IWriteDataStream& stream) const
{
  return WriteSettings(stream, true);
}

bool CAudioPluginSkinGUI::DeSerializeFrom(Serialization::IReadDataStream const& stream)
{
  return ReadSettings(stream, false);
}

bool CAudioPluginSkinGUI::DeSerializePresetFrom(Serialization::IReadDataStream const& stream)
{
  return ReadSettings(stream, true);
}

bool CAudioPluginSkinGUI::WriteSettings(Serialization::IWriteDataStream& stream, bool preset) const
{
  CScopedLock lock(m_lock);
  // The copy, not the live skin: this may run on the host's thread while the GUI thread works.
  static const class CEmpty : public virtual Serialization::ISerialize
  {
  public:
    bool SerializeTo(Serialization::IWriteDataStream&) const override { return true; }
  } empty;
  Serialization::ISerialize const& state = m_stateCopy ? static_cast<Serialization::ISerialize const&>(*m_stateCopy)
                                                       : static_cast<Serialization::ISerialize const&>(empty);
  // A preset is what it was saved as: it is written unmodified, whatever the editor shows now.
  SSkinChoice choice = m_choice;
  if (preset)
    choice.modified = false;
  m_settings.Write(stream, choice, state);
  return true;
}

bool CAudioPluginSkinGUI::ApplyReadChoice(SSkinSettingsRead const& read)
{
  const Core::CCharString rememberedFile = m_choice.skinFile;
  const bool rememberedDefault = m_choice.useDefault;
  if (read.hasUseDefault)
    m_choice.useDefault = read.useDefault;
  if (!m_choice.useDefault && read.hasSkinFile) {
    if (read.skinFileRefused) {
      // Not a file this editor loads from a state: the global skin, with its message.
      m_choice.useDefault = true;
      m_refusedPresetSkin = true;
    } else {
      m_choice.skinFile = read.skinFile;
    }
  }
  if (m_choice.useDefault)
    GetGlobalSkinPath(m_choice.skinFile);
  return IsOpen() &&
         (m_choice.useDefault != rememberedDefault || !m_choice.skinFile.EqualsString(rememberedFile.CStr()));
}

bool CAudioPluginSkinGUI::ReadSettings(Serialization::IReadDataStream const& stream, bool preset)
{
  SSkinSettingsRead read = m_settings.Read(stream);
  if (preset) {
    // A loaded preset is unmodified, whatever flag the file stored (and with none at all).
    read.hasModified = true;
    read.modified = false;
  }
  std::unique_ptr<Serialization::ISerializable> state = m_skinWindow->NewStateCopy();
  CStateCopyReader reader(*state);
  stream.ReadObject("skin", reader);
  if (!reader.IsRead())
    state = m_skinWindow->NewStateCopy();  // a missing or broken skin state reads as empty

  CScopedLock lock(m_lock);
  const bool needsReload = ApplyReadChoice(read);
  if (read.hasModified)
    m_choice.modified = read.modified;
  if (!IsOpen()) {
    // Nothing of the skin lives: the flag follows at once, the state waits for the next load.
    m_stateCopy = std::move(state);
    if (read.hasModified)
      m_modifiedPending = true;
    return true;
  }
  // Open: everything that touches the skin, the modified flag's listeners included, is left to
  // the GUI thread.
  if (!m_pendingState)
    m_pendingState = std::make_unique<CTempState>();
  m_pendingState->needsReload = m_pendingState->needsReload || needsReload;
  if (read.hasModified) {
    m_pendingState->hasModified = true;
    m_pendingState->modified = read.modified;
  }
  m_pendingState->state = std::move(state);
  m_isolationWidget.GetThreadInvoker().PostCommand(&m_applyPendingCommand, false);
  return true;
}

void CAudioPluginSkinGUI::ApplyPendingState()
{
  std::unique_ptr<CTempState> pending;
  {
    CScopedLock lock(m_lock);
    pending = std::move(m_pendingState);
  }
  if (!pending)
    return;
  if (pending->needsReload && IsOpen())
    LoadSkinWithFallback();
  if (pending->hasModified)
    SetModified(pending->modified);
  if (pending->state) {
    m_skinWindow->ApplyState(*pending->state);
    CScopedLock lock(m_lock);
    m_stateCopy = std::move(pending->state);
  }
  // The pause that BeginLoadState asked for ends with the state it announced.
  m_skinWindow->GetSkinModel().SetEnabled(true);
}

void CAudioPluginSkinGUI::BeginLoadState()
{
  CScopedLock lock(m_lock);
  if (IsOpen())
    m_isolationWidget.GetThreadInvoker().PostCommand(&m_disableModelCommand, false);
}

void CAudioPluginSkinGUI::DisableSkinModel()
{
  if (IsOpen())
    m_skinWindow->GetSkinModel().SetEnabled(false);
}

// ---- the preset's state ----

void CAudioPluginSkinGUI::SetModified(bool modified)
{
  {
    CScopedLock lock(m_lock);
    m_choice.modified = modified;
    m_modifiedPending = false;
  }
  if (modified == m_modified)
    return;
  m_modified = modified;
  m_modifiedFlagEvents.Notify();
}

void CAudioPluginSkinGUI::OnProgramChanged() { m_presetNamePending.store(true, std::memory_order_relaxed); }

void CAudioPluginSkinGUI::PollPresetName()
{
  IPresetsManager* presets = m_connections.GetPresetsManager();
  if (!presets)
    return;
  const Core::CCharString name = TakeText(presets->GetProgramName());
  if (name.EqualsString(m_presetName.CStr()))
    return;
  m_presetName = name;
  m_presetNameEvents.Notify();
}

}  // namespace Plugin
}  // namespace Audio
}  // namespace Orchid
