#include "OrchidExt/DXPlugin/DXStaticPresets.h"

#include "com/TextConversion.h"

namespace OrchidExt {
namespace DXPlugin {

HRESULT CDXStaticPresets::GetPresetCount(LONG* count)
{
  if (!count)
    return E_INVALIDARG;
  *count = m_presets.GetCount();
  return S_OK;
}

HRESULT CDXStaticPresets::GetPresetName(LONG index, WCHAR* buffer, LONG capacity)
{
  if (!IsIndex(index))
    return E_INVALIDARG;
  if (!buffer)
    return E_POINTER;
  if (capacity <= 0)
    return E_INVALIDARG;
  Orchid::Audio::Plugin::IPreset* preset = m_presets.GetAt(index);
  char const* name = preset && preset->GetName() ? preset->GetName() : "";
  if (MultiByteToWideChar(CP_ACP, 0, name, -1, buffer, static_cast<int>(capacity)) == 0) {
    // Too long: keep what fits, without a half of a surrogate pair at the cut.
    LONG last = capacity - 1;
    if (last > 0 && buffer[last - 1] >= 0xD800 && buffer[last - 1] <= 0xDBFF)
      --last;
    buffer[last] = 0;
  }
  return S_OK;
}

HRESULT CDXStaticPresets::SetPreset(LONG index)
{
  if (!IsIndex(index))
    return E_INVALIDARG;
  // A preset that cannot be read changes nothing and is no success.
  Orchid::Audio::Plugin::IPreset* preset = m_presets.GetAt(index);
  if (!preset || !preset->Load())
    return E_FAIL;
  m_core.RecordHistoryPoint();
  return S_OK;
}

}  // namespace DXPlugin
}  // namespace OrchidExt
