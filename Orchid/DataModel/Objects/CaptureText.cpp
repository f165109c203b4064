#include "Orchid/DataModel/Objects/CaptureText.h"

namespace Orchid
{
namespace DataModel
{

CCaptureText::CCaptureText(char const* text)
    : m_value(text),
      m_captured(false)
{
}

void CCaptureText::SetValue(char const* text)
{
  Core::CCharString const copy(text);
  m_value = copy;
  m_valueChangedEvents.Notify();
}

void CCaptureText::BeginCapture()
{
  if (m_captured)
    return;
  m_captured = true;
  m_beginCaptureEvents.Notify();
}

void CCaptureText::EndCapture()
{
  if (!m_captured)
    return;
  m_captured = false;
  m_endCaptureEvents.Notify();
}

} // namespace DataModel
} // namespace Orchid
