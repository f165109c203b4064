/*
 * Formats the source parameter's value with the embedded converter and writes the text to the
 * target. A new source redescribes the converter, whose change event then leads back to Transfer
 * unless m_triggerOnModify is set. Without a source or a target nothing is written.
 */
#include "Orchid/DataModel/Objects/CaptureParamToStringLink.h"

#include "Orchid/Core/CharString.h"

namespace Orchid {
namespace DataModel {
namespace Objects {

CCaptureParamToStringLink::CCaptureParamToStringLink()
    : m_valueToTextChangedCommand(this, &CCaptureParamToStringLink::OnValueToTextChanged)
{
  m_valueToText.GetChangedEvents()->AddListener(&m_valueToTextChangedCommand);
}

CCaptureParamToStringLink::~CCaptureParamToStringLink()
{
  SetSource(nullptr);
  m_valueToText.GetChangedEvents()->RemoveListener(&m_valueToTextChangedCommand);
}

void CCaptureParamToStringLink::Transfer()
{
  if (!m_source || !m_target)
    return;
  char* text = nullptr;
  m_valueToText.ValueToText(m_source->GetValue(), text);
  // The converter hands over an array; copying it lets the array be freed before the target's
  // SetValue runs.
  const Core::CCharString value(text);
  delete[] text;
  m_target->SetValue(value.CStr());
}

void CCaptureParamToStringLink::OnSourceChanged()
{
  if (m_source) {
    m_valueToText.SetParamInfo(*m_source->GetInfo());
    return;
  }
  const CParamInfo blank;
  m_valueToText.SetParamInfo(blank);
}

void CCaptureParamToStringLink::OnValueToTextChanged()
{
  if (!m_triggerOnModify)
    Transfer();
}

}  // namespace Objects
}  // namespace DataModel
}  // namespace Orchid
