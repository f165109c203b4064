/*
 * Holds one controller assignment in separate atomic fields, saves and loads it, and maps values
 * between a parameter and 0..127. The setters go through Store, which notifies on a real change;
 * assignment and loading write the fields directly, so loading can notify once at its end. Curves
 * and types are numbers in memory but names in the stream, and the tables below translate both
 * ways. The two mapping functions at the end take the interface and work with any setting.
 */
#include "Orchid/Audio/Plugin/MIDICCSetting.h"

#include "Orchid/DataModel/Objects/ParamNormalizedMapping.h"

#include <cmath>
#include <cstring>
#include <memory>

namespace Orchid {
namespace Audio {
namespace Plugin {

namespace {

// DeSerializeFrom branches on this number: "type" is read from version 2 on, and separate MIDI and
// automation flags from version 3 on.
constexpr int kVersion = 3;
// The index of "Linear" in both curve tables, used when a stored curve name is missing or unknown.
constexpr std::int32_t kLinearCurve = 6;

// A curve's number is its position here, and its name is what gets stored. Respelling a name makes
// existing data fall back to linear; reordering changes the curve that a number in memory stands
// for.
char const* const kCurveNames[] = {"Log3", "Log2",   "Log1", "Log0", "Square Root", "Log", "Linear",
                                   "Exp",  "Square", "Exp0", "Exp1", "Exp2",        "Exp3"};
// Runs parallel to kCurveNames, so both must keep the same length and order: index 4 is stored as
// "Square Root" and shown as "Fast 1".
char const* const kCurveDisplayNames[] = {"Fast 5", "Fast 4", "Fast 3", "Fast 2", "Fast 1", "Fast",  "Linear",
                                          "Slow",   "Slow 1", "Slow 2", "Slow 3", "Slow 4", "Slow 5"};
char const* const kTypeNames[] = {"CC", "NoteOnOff", "Note"};

template <std::size_t N>
char const* NameAt(char const* const (&names)[N], std::int32_t index)
{
  return index >= 0 && static_cast<std::size_t>(index) < N ? names[index] : nullptr;
}

// Reads a name entry and looks it up exactly; -1 when the entry is missing or unknown.
template <std::size_t N>
int ReadName(Serialization::IReadDataStream const& stream, char const* key, char const* const (&names)[N])
{
  char* text = nullptr;
  if (!stream.ReadString(key, text))
    return -1;
  // Frees the array the stream allocated on every way out of the function.
  std::unique_ptr<char[]> owned(text);
  for (std::size_t i = 0; i < N; ++i)
    if (text != nullptr && std::strcmp(text, names[i]) == 0)
      return static_cast<int>(i);
  return -1;
}

}  // namespace

// The flag sets both the live value and the default. SetAutomationEnabled changes only the live
// one, so the default is still there when old data is loaded.
CMIDICCSetting::CMIDICCSetting(bool automationEnabled)
    : m_automationEnabled(automationEnabled), m_defaultAutomationEnabled(automationEnabled)
{
}

// Atomics cannot be copied, so each field is loaded from the source and stored anew. The loads are
// separate: if another thread changes the source meanwhile, the copy can mix old and new fields.
CMIDICCSetting::CMIDICCSetting(CMIDICCSetting const& other)
    : IMIDICCSetting(), ISerialize(), IDeSerialize(), ISerializable(), m_channel(other.GetChannel()),
      m_number(other.GetNumber()), m_midiEnabled(other.IsMIDIEnabled()),
      m_automationEnabled(other.IsAutomationEnabled()), m_defaultAutomationEnabled(other.m_defaultAutomationEnabled),
      m_min(other.GetMin()), m_max(other.GetMax()), m_curve(other.GetCurve()), m_type(other.GetType())
{
}

CMIDICCSetting& CMIDICCSetting::operator=(CMIDICCSetting const& other)
{
  if (this == &other)
    return *this;
  constexpr auto relaxed = std::memory_order_relaxed;
  m_channel.store(other.GetChannel(), relaxed);
  m_number.store(other.GetNumber(), relaxed);
  m_midiEnabled.store(other.IsMIDIEnabled(), relaxed);
  m_automationEnabled.store(other.IsAutomationEnabled(), relaxed);
  m_curve.store(other.GetCurve(), relaxed);
  m_type.store(other.GetType(), relaxed);
  m_min.store(other.GetMin(), relaxed);
  m_max.store(other.GetMax(), relaxed);
  m_defaultAutomationEnabled = other.m_defaultAutomationEnabled;
  return *this;
}

bool CMIDICCSetting::operator==(CMIDICCSetting const& other) const
{
  return GetChannel() == other.GetChannel() && GetNumber() == other.GetNumber() &&
         IsMIDIEnabled() == other.IsMIDIEnabled() && IsAutomationEnabled() == other.IsAutomationEnabled() &&
         GetMin() == other.GetMin() && GetMax() == other.GetMax() && GetCurve() == other.GetCurve() &&
         GetType() == other.GetType();
}

// Setting a field to the value it already has does nothing, which keeps a listener that writes the
// same value back from causing a loop. The store comes before Notify, so listeners read the new
// value. Relaxed order keeps each field whole but promises nothing about the order in which other
// threads see different fields.
template <class T, class A>
void CMIDICCSetting::Store(A& field, T value)
{
  if (field.load(std::memory_order_relaxed) == value)
    return;
  field.store(value, std::memory_order_relaxed);
  Notify();
}

void CMIDICCSetting::SetMIDIEnabled(bool enabled) { Store(m_midiEnabled, enabled); }
void CMIDICCSetting::SetType(std::int32_t type) { Store(m_type, type); }
void CMIDICCSetting::SetChannel(std::int32_t channel) { Store(m_channel, channel); }
void CMIDICCSetting::SetNumber(std::int32_t number) { Store(m_number, number); }
void CMIDICCSetting::SetAutomationEnabled(bool enabled) { Store(m_automationEnabled, enabled); }
void CMIDICCSetting::SetCurve(std::int32_t curve) { Store(m_curve, curve); }
void CMIDICCSetting::SetMin(double min) { Store(m_min, min); }
void CMIDICCSetting::SetMax(double max) { Store(m_max, max); }

char const* CMIDICCSetting::GetCurveName(std::int32_t curve) { return NameAt(kCurveNames, curve); }

char const* CMIDICCSetting::GetCurveDisplayName(std::int32_t curve) { return NameAt(kCurveDisplayNames, curve); }

char const* CMIDICCSetting::GetTypeName(std::int32_t type) { return NameAt(kTypeNames, type); }

bool CMIDICCSetting::SerializeTo(Serialization::IWriteDataStream& stream) const
{
  const int channel = GetChannel();
  const int number = GetNumber();
  const bool midiEnabled = IsMIDIEnabled();
  const bool automationEnabled = IsAutomationEnabled();
  const double min = GetMin();
  const double max = GetMax();
  // Each call stands before "&& ok", so an entry is still written after an earlier one failed, and
  // the failure is kept in the result.
  bool ok = stream.WriteInt("channel", channel);
  ok = stream.WriteInt("version", kVersion) && ok;
  ok = stream.WriteInt("number", number) && ok;
  ok = stream.WriteBool("midiEnabled", midiEnabled) && ok;
  ok = stream.WriteBool("automationEnabled", automationEnabled) && ok;
  // A curve outside the table has no name to store: the entry is skipped, the rest is still
  // written and the result is false.
  char const* curveName = GetCurveName(GetCurve());
  ok = (curveName != nullptr && stream.WriteString("curve", curveName)) && ok;
  ok = stream.WriteDouble("min", min) && ok;
  ok = stream.WriteDouble("max", max) && ok;
  char const* typeName = GetTypeName(GetType());
  if (typeName == nullptr)
    return false;
  return stream.WriteString("type", typeName) && ok;
}

bool CMIDICCSetting::DeSerializeFrom(Serialization::IReadDataStream const& stream)
{
  // A snapshot to compare with at the end. The fields are stored directly below, as the setters
  // would notify once for each changed field.
  const CMIDICCSetting before(*this);
  constexpr auto relaxed = std::memory_order_relaxed;

  int version = 0;
  // A missing version reads as 0: the data is then taken for the oldest layout and the result is
  // false.
  bool ok = stream.ReadInt("version", version);
  int channel = GetChannel();
  if (stream.ReadInt("channel", channel))
    m_channel.store(channel, relaxed);
  else
    ok = false;
  int number = GetNumber();
  if (stream.ReadInt("number", number))
    m_number.store(number, relaxed);
  else
    ok = false;

  bool flag = false;
  // Before version 3 there was a single "enabled" flag, which is taken as the MIDI flag.
  // Automation gets this object's default: true for a CInputMIDICCSetting, false for a
  // default-constructed CMIDICCSetting.
  if (version < 3) {
    if (stream.ReadBool("enabled", flag))
      m_midiEnabled.store(flag, relaxed);
    else
      ok = false;
    m_automationEnabled.store(m_defaultAutomationEnabled, relaxed);
  } else {
    if (stream.ReadBool("midiEnabled", flag))
      m_midiEnabled.store(flag, relaxed);
    else
      ok = false;
    if (stream.ReadBool("automationEnabled", flag))
      m_automationEnabled.store(flag, relaxed);
    else
      ok = false;
  }

  // An unusable curve name replaces the current curve with linear, whereas an unusable type name
  // further down leaves the current type alone.
  const int curve = ReadName(stream, "curve", kCurveNames);
  m_curve.store(curve >= 0 ? curve : kLinearCurve, relaxed);
  ok = curve >= 0 && ok;

  double value = 0.0;
  if (stream.ReadDouble("min", value))
    m_min.store(value, relaxed);
  else
    ok = false;
  if (stream.ReadDouble("max", value))
    m_max.store(value, relaxed);
  else
    ok = false;

  // Older data has no type, so the type this object already had stays and the result is not
  // affected.
  if (version >= 2) {
    const int type = ReadName(stream, "type", kTypeNames);
    if (type >= 0)
      m_type.store(type, relaxed);
    else
      ok = false;
  }

  // Listeners run after all fields are in place and so do not see a half-loaded setting from this
  // call.
  if (*this != before)
    Notify();
  return ok;
}

double MIDIValueToParamValue(DataModel::Objects::IConstParamInfo const& info, IMIDICCSetting const& setting,
                             int midiValue)
{
  // Dividing by 127.0 keeps the fraction and lets both ends be reached: 0 gives 0.0, 64 gives
  // about 0.504 and 127 gives 1.0.
  return DataModel::Objects::ParamNormalizedToValue(info, setting, midiValue / 127.0);
}

int ParamValueToMIDIValue(DataModel::Objects::IConstParamInfo const& info, IMIDICCSetting const& setting, double value)
{
  const double t = DataModel::Objects::ParamValueToNormalized(info, setting, value);
  // Adding 0.5 before the cast rounds half up: 0.5 gives 63.5 + 0.5 = 64. The cap is applied
  // first, so 1.0 gives 127.5, which is cut to 127.
  const double scaled = std::fmin(127.0 * t, 127.0) + 0.5;
  // The inverse curves keep [0, 1]; a NaN (from a broken mapper) sends 0.
  if (!(scaled >= 0.0))
    return 0;
  // The value lies in 0..127.5 here, so the cast fits and yields 0..127.
  return static_cast<int>(scaled);
}

}  // namespace Plugin
}  // namespace Audio
}  // namespace Orchid
