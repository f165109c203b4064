// A DSP object's built-in value-only presets offered as the plug-in's factory programs.
#pragma once

#include "Orchid/Audio/Plugin/PresetsManager.h"
#include "Orchid/Core/CharString.h"
#include "Orchid/CoreUtilities/DynamicCollection.h"

#include <cstdint>

namespace Orchid {
namespace Audio {
namespace Plugin {

class CAudioPluginLegacyPreset : public virtual IPreset
{
public:
  CAudioPluginLegacyPreset() = default;
  CAudioPluginLegacyPreset(CAudioPluginInternalsBase* owner, std::int32_t index) : m_owner(owner), m_index(index) {}
  CAudioPluginLegacyPreset(CAudioPluginLegacyPreset const&) = default;
  CAudioPluginLegacyPreset& operator=(CAudioPluginLegacyPreset const&) = default;

  // The legacy preset's name; "" without an owner or beyond the DSP's list.
  char const* GetName() const override;
  // Values presets set every DSP parameter, random presets draw the selected ones within their
  // ranges; "Bypass" always goes off. Nothing else of the state changes.
  bool Load() override;

private:
  CAudioPluginInternalsBase* m_owner = nullptr;
  std::int32_t m_index = 0;
  Core::CCharString m_text;
};

class CAudioPluginLegacyPresets : public CoreUtilities::TDynamicCollection<CAudioPluginLegacyPreset, IPreset, IPresets>
{
public:
  // One element per legacy preset of the owner's DSP object.
  explicit CAudioPluginLegacyPresets(CAudioPluginInternalsBase* owner);
};

}  // namespace Plugin
}  // namespace Audio
}  // namespace Orchid
