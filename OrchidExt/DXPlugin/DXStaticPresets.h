// The plug-in's factory presets as the host lists and applies them.
#pragma once

#include "Orchid/Audio/Plugin/PresetsManager.h"
#include "OrchidExt/DXPlugin/DXStatePersistence.h"

namespace OrchidExt {
namespace DXPlugin {

class CDXStaticPresets
{
public:
  // Neither is owned.
  CDXStaticPresets(Orchid::Audio::Plugin::IPresets& presets, IDXStateCore& core) : m_presets(presets), m_core(core) {}

  // E_INVALIDARG for a null pointer.
  HRESULT GetPresetCount(LONG* count);
  // The name cut to `capacity` wide characters, always terminated.
  HRESULT GetPresetName(LONG index, WCHAR* buffer, LONG capacity);
  // Applies the preset, then records a history point; E_FAIL, and no history point, when the
  // preset cannot be read.
  HRESULT SetPreset(LONG index);

private:
  bool IsIndex(LONG index) const { return index >= 0 && index < m_presets.GetCount(); }

  Orchid::Audio::Plugin::IPresets& m_presets;
  IDXStateCore& m_core;
};

}  // namespace DXPlugin
}  // namespace OrchidExt
