/*
 * Holds the user-wide defaults in memory, guarded part by part, and moves them to and from an XML
 * settings file. SetParamsInfo has to run before Load, since the resets inside Load work from the
 * parameter descriptions it stores. Load puts the defaults in place and then lets DeSerializeFrom
 * overwrite them with what the file contains; Save goes the other way through SerializeTo. The
 * setters change memory and notify listeners but don't write the file, and loading sends no
 * notifications.
 */
#include "Orchid/Audio/Plugin/AudioPluginDefaultSettings.h"

#include "Orchid/Audio/Plugin/MIDICCSettingsSerializer.h"
#include "Orchid/CoreUtilities/Path.h"
#include "Orchid/Serialization/EntryNames.h"
#include "Orchid/Serialization/XmlDataObject.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>

namespace Orchid {
namespace Audio {
namespace Plugin {

namespace {

using Core::CCharString;
using System::CAutoLock;
namespace Path = Core::Path;

// Written into each saved file; DeSerializeFrom reads the refresh rate only from files above
// version 2.
constexpr int kVersion = 3;
constexpr char kItemPrefix[] = "item";

char* Duplicate(char const* text) { return CCharString(text).Duplicate(); }

}  // namespace

// The data path is kept as a reference and asked again by Load, Save and GetDefaultSkinFile, so it
// must outlive this object.
CAudioPluginDefaultSettings::CAudioPluginDefaultSettings(IAudioPluginDataPath const& dataPath, char const* dataFolder)
    : m_skinFile(dataPath.GetDefaultSkinPath()), m_dataPath(dataPath), m_dataFolder(dataFolder)
{
}

void CAudioPluginDefaultSettings::SetDefaultOutputRefreshRate(double rate)
{
  m_defaultRefreshRate.store(rate, std::memory_order_relaxed);
}

void CAudioPluginDefaultSettings::SetParamsInfo(IConstParamInfos const& inputs, IConstParamInfos const& outputs)
{
  {
    CAutoLock lock(&m_inputLock);
    m_inputInfos.clear();
    for (int i = 0; i < inputs.GetCount(); ++i)
      m_inputInfos.emplace_back(*inputs.GetAt(i));
    // The descriptions and the list size must both be in place before the reset, which covers only
    // as many entries as the shorter of the two has.
    m_inputSettings.SetSize(inputs.GetCount());
    // Takes m_inputLock a second time on this thread, which works because the lock is re-entrant.
    ResetInputCCSettings(m_inputSettings);
  }
  CAutoLock lock(&m_outputLock);
  m_outputInfos.clear();
  for (int i = 0; i < outputs.GetCount(); ++i)
    m_outputInfos.emplace_back(*outputs.GetAt(i));
  m_outputSettings.SetSize(outputs.GetCount());
  ResetOutputCCSettings(m_outputSettings);
}

void CAudioPluginDefaultSettings::ResetInputCCSettings(IMIDICCSettings& settings) const
{
  // Needed even when the caller passes its own list, because the parameter descriptions are read
  // here.
  CAutoLock lock(&m_inputLock);
  const int n = std::min<int>(settings.GetCount(), static_cast<int>(m_inputInfos.size()));
  // Up to 128 parameters answer to their own controller on any channel; more run through the
  // channels, 128 controllers each.
  const bool spread = n > 128;
  int channel = 1;
  int number = 0;
  for (int i = 0; i < n; ++i) {
    IMIDICCSetting& setting = *settings.GetAt(i);
    DataModel::Objects::CParamInfo const& info = m_inputInfos[static_cast<std::size_t>(i)];
    // With 200 inputs, input 127 gets channel 1 controller 127, input 128 gets channel 2
    // controller 0 and input 199 gets channel 2 controller 71. With 128 or fewer, input i gets
    // controller i on channel 0.
    setting.SetChannel(spread ? channel : 0);
    setting.SetMIDIEnabled(false);
    setting.SetAutomationEnabled(true);
    setting.SetNumber(spread ? number : i);
    setting.SetMin(info.GetMinValue());
    setting.SetMax(info.GetMaxValue());
    if (spread) {
      if (number == 127) {
        number = 0;
        // After channel 16 the numbering starts over, so from input 2048 on the assignments repeat
        // earlier ones.
        channel = channel == 16 ? 1 : channel + 1;
      } else {
        ++number;
      }
    }
  }
}

void CAudioPluginDefaultSettings::ResetOutputCCSettings(IMIDICCSettings& settings) const
{
  CAutoLock lock(&m_outputLock);
  const int n = std::min<int>(settings.GetCount(), static_cast<int>(m_outputInfos.size()));
  // Outputs are always spread over the channels, starting at controller 1. Channel 1 therefore
  // takes only 127 of them: output 126 gets controller 127, and output 127 moves on to channel 2
  // controller 0.
  int channel = 1;
  int number = 1;
  for (int i = 0; i < n; ++i) {
    IMIDICCSetting& setting = *settings.GetAt(i);
    DataModel::Objects::CParamInfo const& info = m_outputInfos[static_cast<std::size_t>(i)];
    setting.SetChannel(channel);
    setting.SetMIDIEnabled(false);
    setting.SetAutomationEnabled(false);
    setting.SetNumber(number);
    setting.SetMin(info.GetMinValue());
    setting.SetMax(info.GetMaxValue());
    if (++number == 128) {
      number = 0;
      channel = channel == 16 ? 1 : channel + 1;
    }
  }
}

// Takes no lock itself; each caller holds the lock of the member list involved.
void CAudioPluginDefaultSettings::CopySettings(IConstMIDICCSettings const& source, IMIDICCSettings& target)
{
  const int n = std::min(source.GetCount(), target.GetCount());
  for (int i = 0; i < n; ++i) {
    IMIDICCSetting const& from = *source.GetAt(i);
    IMIDICCSetting& to = *target.GetAt(i);
    to.SetType(from.GetType());
    to.SetChannel(from.GetChannel());
    to.SetMIDIEnabled(from.IsMIDIEnabled());
    to.SetAutomationEnabled(from.IsAutomationEnabled());
    to.SetNumber(from.GetNumber());
    to.SetCurve(from.GetCurve());
    to.SetMax(from.GetMax());
    to.SetMin(from.GetMin());
  }
}

void CAudioPluginDefaultSettings::SetSkinFile(char const* path)
{
  {
    CAutoLock lock(&m_skinLock);
    m_skinFile = path;
  }
  // Sent after the skin lock is released, unlike the CC notifications, so a listener doesn't hold
  // up other threads that want the path.
  m_skinEvents.Notify();
}

void CAudioPluginDefaultSettings::SetInputCCSettings(IConstMIDICCSettings const& settings)
{
  CAutoLock lock(&m_inputLock);
  CopySettings(settings, m_inputSettings);
  m_inputEvents.Notify();
}

void CAudioPluginDefaultSettings::SetOutputCCSettings(IConstMIDICCSettings const& settings)
{
  CAutoLock lock(&m_outputLock);
  CopySettings(settings, m_outputSettings);
  m_outputEvents.Notify();
}

void CAudioPluginDefaultSettings::SetOutputRefreshRate(double rate)
{
  const double current = GetOutputRefreshRate();
  if (current == rate)  // false for NaN
    return;
  // Stored before the notification so that listeners already read the new rate. The value isn't
  // range-checked here; only rates read from a file are.
  m_refreshRate.store(rate, std::memory_order_relaxed);
  m_refreshEvents.Notify();
}

void CAudioPluginDefaultSettings::GetSkinFile(char** out) const
{
  CAutoLock lock(&m_skinLock);
  *out = m_skinFile.Duplicate();
}

void CAudioPluginDefaultSettings::GetInputCCSettings(IMIDICCSettings& out) const
{
  CAutoLock lock(&m_inputLock);
  CopySettings(m_inputSettings, out);
}

void CAudioPluginDefaultSettings::GetOutputCCSettings(IMIDICCSettings& out) const
{
  CAutoLock lock(&m_outputLock);
  CopySettings(m_outputSettings, out);
}

void CAudioPluginDefaultSettings::GetDefaultSkinFile(char** out) const
{
  *out = Duplicate(m_dataPath.GetDefaultSkinPath());
}

void CAudioPluginDefaultSettings::Load()
{
  // Without a settings path nothing is reset either, and the current values stay.
  char const* path = m_dataPath.GetGlobalSettingsPath();
  if (path == nullptr || path[0] == '\0')
    return;
  {
    CAutoLock lock(&m_skinLock);
    m_skinFile = m_dataPath.GetDefaultSkinPath();
  }
  ResetInputCCSettings(m_inputSettings);
  ResetOutputCCSettings(m_outputSettings);
  m_refreshRate.store(GetDefaultOutputRefreshRate(), std::memory_order_relaxed);

  Serialization::CXmlDataObject file("GlobalSettings");
  // When the file can't be loaded, the defaults set above remain in force.
  if (file.LoadFile(path))
    DeSerializeFrom(file);
}

bool CAudioPluginDefaultSettings::Save()
{
  char const* path = m_dataPath.GetGlobalSettingsPath();
  if (path == nullptr || path[0] == '\0')
    return false;
  Serialization::CXmlDataObject file("GlobalSettings");
  const bool written = SerializeTo(file);
  // SaveFile comes first in the expression so that the file is written even if an entry failed;
  // the result is still false in that case.
  return file.SaveFile(path) && written;
}

bool CAudioPluginDefaultSettings::SerializeTo(Serialization::IWriteDataStream& stream) const
{
  bool ok = stream.WriteInt("version", kVersion);
  {
    CAutoLock lock(&m_skinLock);
    // The path is made relative on a copy, so m_skinFile keeps the form in which it was set.
    CCharString skin(m_skinFile);
    Path::MakeRelative(skin, m_dataFolder.CStr());
    // The write stands before "&& ok" here and below, so one failed entry doesn't keep the later
    // ones from being written.
    ok = stream.WriteString("skinFile", skin.CStr()) && ok;
  }
  {
    CAutoLock lock(&m_inputLock);
    ok = stream.WriteObject("inputCCSettings", CMIDICCSettingsWriter(m_inputSettings, kItemPrefix)) && ok;
  }
  {
    CAutoLock lock(&m_outputLock);
    ok = stream.WriteObject("outputCCSettings", CMIDICCSettingsWriter(m_outputSettings, kItemPrefix)) && ok;
  }
  const double rate = GetOutputRefreshRate();
  return stream.WriteDouble("outputRefreshRate", rate) && ok;
}

bool CAudioPluginDefaultSettings::DeSerializeFrom(Serialization::IReadDataStream const& stream)
{
  // Starts at 0 so that a file without a version entry is handled like an old one.
  int version = 0;
  stream.ReadInt("version", version);

  char* text = nullptr;
  if (stream.ReadString("skinFile", text)) {
    // ReadString hands over an array that has to be freed here.
    std::unique_ptr<char[]> owned(text);
    CCharString skin(text);
    Path::Normalize(skin);
    // Reverses MakeRelative from SerializeTo. An absolute path is kept, and with no data folder a
    // relative path stays relative.
    if (!Path::IsAbsolute(skin) && m_dataFolder.GetLength() > 0)
      Path::MakeAbsolute(skin, m_dataFolder.CStr());
    CAutoLock lock(&m_skinLock);
    m_skinFile = skin;
  }
  {
    CAutoLock lock(&m_inputLock);
    CMIDICCSettingsReader reader(m_inputSettings, kItemPrefix);
    stream.ReadObject("inputCCSettings", reader);
  }
  {
    CAutoLock lock(&m_outputLock);
    CMIDICCSettingsReader reader(m_outputSettings, kItemPrefix);
    stream.ReadObject("outputCCSettings", reader);
  }
  if (version > 2) {
    double rate = 0.0;
    // A stored rate of 5000 or NaN fails the range test and is replaced by the default; if the
    // entry is absent, the rate already in memory stays.
    if (stream.ReadDouble("outputRefreshRate", rate))
      m_refreshRate.store(IsUsableRefreshRate(rate) ? rate : GetDefaultOutputRefreshRate(), std::memory_order_relaxed);
  } else {
    m_refreshRate.store(GetDefaultOutputRefreshRate(), std::memory_order_relaxed);
  }
  return true;
}

}  // namespace Plugin
}  // namespace Audio
}  // namespace Orchid
