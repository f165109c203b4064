/*
 * Builds one mapping for each input and output setting of the MIDI controller and answers indexed
 * queries about them. The mappings follow the settings' order, so an index names the same setting
 * in both.
 */
#include "OrchidExt/DXPlugin/DXInternalsCore.h"

namespace OrchidExt {
namespace DXPlugin {

// The internals must not be null: they are dereferenced already in the initializer list.
CDXInternalsCore::CDXInternalsCore(std::unique_ptr<Orchid::Audio::Plugin::CAudioPluginInternalsBase> internals)
    : m_internals(std::move(internals)), m_hostLink(*m_internals)
{
  auto& controller = m_internals->GetMIDIController();
  auto& inputs = controller.GetInputSettings();
  for (std::int32_t i = 0; i < inputs.GetCount(); ++i)
    m_inputMappings.push_back(std::make_unique<CSettingMapping>(*inputs.GetAt(i)));
  auto& outputs = controller.GetOutputSettings();
  for (std::int32_t i = 0; i < outputs.GetCount(); ++i)
    m_outputMappings.push_back(std::make_unique<CSettingMapping>(*outputs.GetAt(i)));
}

IDXParamMapping const* CDXInternalsCore::GetInputMapping(std::int32_t i) const
{
  // Null for an index out of range; otherwise the mapping stays owned by this object.
  return i >= 0 && static_cast<std::size_t>(i) < m_inputMappings.size() ? m_inputMappings[i].get() : nullptr;
}

IDXParamMapping const* CDXInternalsCore::GetOutputMapping(std::int32_t i) const
{
  return i >= 0 && static_cast<std::size_t>(i) < m_outputMappings.size() ? m_outputMappings[i].get() : nullptr;
}

bool CDXInternalsCore::IsOutputAutomationEnabled(std::int32_t i) const
{
  auto const& outputs = m_internals->GetMIDIController().GetOutputSettings();
  // Asks the setting itself, not its mapping, so the index is checked against the settings' count.
  return i >= 0 && i < outputs.GetCount() && outputs.GetAt(i)->IsAutomationEnabled();
}

}  // namespace DXPlugin
}  // namespace OrchidExt
