// The internals' programs and presets: the user presets' scan, the current program, preset
// files saved and loaded, and the default preset.
#include "Orchid/Audio/Plugin/AudioPluginInternals.h"

#include "Orchid/CoreUtilities/Path.h"
#include "Orchid/Serialization/XmlDataObject.h"
#include "win32/Files.h"

namespace Orchid {
namespace Audio {
namespace Plugin {

using System::CAutoLock;

void CAudioPluginInternalsBase::RescanUserPresets()
{
  CAutoLock lock(&m_presetsLock);
  m_userPresets.Clear();
  m_userFolder.Clear();
  ScanPresetFolder(m_staticSettings->GetDataPath().GetUserPresetsPath(), m_userFolder, m_userPresets, this,
                   m_factoryPresets->GetCount());
  m_defaultPreset = nullptr;
  for (std::int32_t i = 0; i < m_userFolder.GetItemCount() && m_defaultPreset == nullptr; ++i) {
    IPreset* preset = m_userPresets.GetAt(m_userFolder.GetItem(i));
    if (Core::CCharString(preset->GetName()).EqualsString("Default"))
      m_defaultPreset = preset;
  }
  for (std::int32_t i = 0; i < m_factoryFolder.GetItemCount() && m_defaultPreset == nullptr; ++i) {
    IPreset* preset = m_factoryPresets->GetAt(m_factoryFolder.GetItem(i));
    if (Core::CCharString(preset->GetName()).EqualsString("Default"))
      m_defaultPreset = preset;
  }
}

char* CAudioPluginInternalsBase::GetProgramName()
{
  CAutoLock lock(&m_presetsLock);
  return m_programName.Duplicate();
}

std::int32_t CAudioPluginInternalsBase::GetProgramIndex() const
{
  CAutoLock lock(&m_presetsLock);
  return m_programIndex;
}

IPreset* CAudioPluginInternalsBase::GetDefaultPreset() const
{
  CAutoLock lock(&m_presetsLock);
  return m_defaultPreset;
}

void CAudioPluginInternalsBase::LoadProgram(std::int32_t index, std::int32_t step)
{
  const std::int32_t factoryCount = m_factoryPresets->GetCount();
  const std::int32_t total = factoryCount + m_userPresets.GetCount();
  if (total == 0) {
    m_programIndex = 0;
    return;
  }
  // A preset that fails to load is skipped in the direction of the step; each program is
  // tried at most once.
  for (std::int32_t attempt = 0; attempt < total; ++attempt, index += step) {
    if (index >= total)
      index = 0;
    if (index < 0)
      index = total - 1;
    IPreset* preset = index < factoryCount ? m_factoryPresets->GetAt(index) : m_userPresets.GetAt(index - factoryCount);
    if (preset->Load())
      return;
  }
}

void CAudioPluginInternalsBase::PreviousProgram()
{
  CAutoLock lock(&m_presetsLock);
  LoadProgram(m_programIndex - 1, -1);
}

void CAudioPluginInternalsBase::NextProgram()
{
  CAutoLock lock(&m_presetsLock);
  LoadProgram(m_programIndex + 1, 1);
}

void CAudioPluginInternalsBase::SetCurrentProgram(std::int32_t index)
{
  {
    CAutoLock lock(&m_presetsLock);
    m_programIndex = index;
    const std::int32_t factoryCount = m_factoryPresets->GetCount();
    if (index >= 0 && index < factoryCount)
      m_programName = m_factoryPresets->GetAt(index)->GetName();
    else if (index >= factoryCount && index - factoryCount < m_userPresets.GetCount())
      m_programName = m_userPresets.GetAt(index - factoryCount)->GetName();
  }
  m_programEvents.Notify();
}

void CAudioPluginInternalsBase::SetCurrentProgramIndex(std::int32_t index)
{
  {
    CAutoLock lock(&m_presetsLock);
    m_programIndex = index;
  }
  m_programEvents.Notify();
}

bool CAudioPluginInternalsBase::SavePresetFile(char const* path)
{
  if (path == nullptr)
    return false;
  // The file holds the name it is saved under; a save that fails leaves the name it replaced,
  // not that of a file that does not exist.
  Core::CCharString previous;
  {
    CAutoLock lock(&m_presetsLock);
    previous = m_programName;
    m_programName = PresetNameFromPath(path);
  }
  Serialization::CXmlDataObject file("Preset");
  const bool saved = WriteState(file, true) && file.SaveFile(path);
  if (!saved) {
    CAutoLock lock(&m_presetsLock);
    m_programName = previous;
  }
  RescanUserPresets();
  m_programEvents.Notify();
  return saved;
}

bool CAudioPluginInternalsBase::LoadPresetFile(char const* path)
{
  if (path == nullptr)
    return false;
  Serialization::CXmlDataObject file("Preset");
  if (!file.LoadFile(path))
    return false;
  return ReadState(file, true);
}

Core::CCharString CAudioPluginInternalsBase::UserPresetPath(char const* fileName) const
{
  Core::CCharString path(m_staticSettings->GetDataPath().GetUserPresetsPath());
  if (path.GetLength() == 0)
    return path;
  Core::Path::Append(path, fileName);
  return path;
}

bool CAudioPluginInternalsBase::SaveAsDefaultPreset()
{
  // Without a user presets folder there is nowhere to put it (never the current folder).
  const Core::CCharString path = UserPresetPath("Default.preset");
  if (path.GetLength() == 0)
    return false;
  return SavePresetFile(path.CStr());
}

void CAudioPluginInternalsBase::ResetDefaultPreset()
{
  const Core::CCharString path = UserPresetPath("Default.preset");
  if (path.GetLength() > 0)
    DeleteFileA(path.CStr());
  RescanUserPresets();
}

void CAudioPluginInternalsBase::ResetInputsToDefaults()
{
  if (IParamCaptures* captures = m_connections.inputParams)
    for (std::int32_t i = 0; i < captures->GetCount(); ++i) {
      IParamCapture& capture = *captures->GetAt(i);
      capture.SetValue(capture.GetInfo()->GetDefaultValue());
    }
  ResetInputObjects();
}

bool CAudioPluginInternalsBase::LoadDefaultProgram()
{
  // Held while loading, so that a rescan on another thread cannot drop the preset meanwhile.
  CAutoLock lock(&m_presetsLock);
  if (IPreset* preset = m_defaultPreset)
    preset->Load();
  else
    ResetInputsToDefaults();
  return true;
}

}  // namespace Plugin
}  // namespace Audio
}  // namespace Orchid
