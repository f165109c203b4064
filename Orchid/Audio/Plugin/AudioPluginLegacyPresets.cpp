/*
 * Presents the DSP object's legacy presets as loadable programs. Each element keeps only its owner
 * and an index, and looks the preset up in the DSP's list on every call, so no name or value is
 * held here. Loading records the program first, then writes through the input parameter captures,
 * where capture 0 is "Bypass" and the DSP's own parameters start at 1.
 */
#include "Orchid/Audio/Plugin/AudioPluginLegacyPresets.h"

#include "Orchid/Audio/DSP/LegacyPresets.h"
#include "Orchid/Audio/Plugin/AudioPluginInternals.h"
#include "Orchid/CoreUtilities/Random.h"

namespace Orchid {
namespace Audio {
namespace Plugin {

namespace {

constexpr std::int32_t kValuesPreset = 0;
constexpr std::int32_t kRandomPreset = 1;

// Value i of the preset, 0 beyond its values.
double PresetValue(DSP::ILegacyPreset const& preset, std::int32_t i)
{
  auto const& values = preset.GetValues();
  return i >= 0 && i < values.GetCount() ? values.GetAt(i) : 0.0;
}

}  // namespace

char const* CAudioPluginLegacyPreset::GetName() const
{
  if (m_owner == nullptr)
    return "";
  DSP::ILegacyPresets const& list = m_owner->GetDSP().GetLegacyPresets();
  if (m_index < 0 || m_index >= list.GetCount())
    return "";
  DSP::ILegacyPreset const* preset = list.GetAt(m_index);
  char const* name = preset != nullptr ? preset->GetName() : nullptr;
  return name != nullptr ? name : "";
}

bool CAudioPluginLegacyPreset::Load()
{
  if (m_owner == nullptr)
    return false;
  DSP::ILegacyPresets const& list = m_owner->GetDSP().GetLegacyPresets();
  if (m_index < 0 || m_index >= list.GetCount())
    return false;
  // The program is recorded even when the list holds a null preset or there are no captures to
  // write to; both cases still return true.
  m_owner->SetCurrentProgram(m_index);
  DSP::ILegacyPreset const* preset = list.GetAt(m_index);
  IParamCaptures* captures = m_owner->GetConnections().GetInputParams();
  if (preset == nullptr || captures == nullptr || captures->GetCount() == 0)
    return true;

  // "Bypass" is cleared before the type is looked at, so a preset of any other type changes just
  // the program and this parameter.
  captures->GetAt(0)->SetValue(0.0);
  const std::int32_t type = preset->GetType();
  if (type == kValuesPreset) {
    // Capture i takes value i - 1. With 6 captures and a preset of 3 values, captures 1 to 3 take
    // them and captures 4 and 5 are set to 0.
    for (std::int32_t i = 1; i < captures->GetCount(); ++i) {
      IParamCapture& capture = *captures->GetAt(i);
      capture.BeginCapture();
      capture.SetValue(PresetValue(*preset, i - 1));
      capture.EndCapture();
    }
  } else if (type == kRandomPreset) {
    Math::SeedRandom();
    for (std::int32_t i = 1; i < captures->GetCount(); ++i) {
      // Here the preset's values are selectors, not settings: 0 leaves the parameter as it is, and
      // so does a missing value, which reads as 0.
      if (PresetValue(*preset, i - 1) == 0.0)  // a NaN selects the parameter
        continue;
      IParamCapture& capture = *captures->GetAt(i);
      const double min = capture.GetInfo()->GetMinValue();
      const double max = capture.GetInfo()->GetMaxValue();
      const double r = Math::RandomNumber();
      capture.BeginCapture();
      // Scales the draw linearly into the parameter's range: for -12 to 12, a draw of a quarter of
      // kRandomMaximum gives -6.
      capture.SetValue(min + (max - min) * r / Math::kRandomMaximum);
      capture.EndCapture();
    }
  }
  return true;
}

CAudioPluginLegacyPresets::CAudioPluginLegacyPresets(CAudioPluginInternalsBase* owner)
    : TDynamicCollection(owner != nullptr ? owner->GetDSP().GetLegacyPresets().GetCount() : 0)
{
  // The elements start without an owner, which makes them nameless and unloadable, until they are
  // assigned here. A null owner gives an empty collection.
  for (std::int32_t i = 0; i < GetCount(); ++i)
    GetItem(i) = CAudioPluginLegacyPreset(owner, i);
}

}  // namespace Plugin
}  // namespace Audio
}  // namespace Orchid
