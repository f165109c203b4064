#include "Orchid/DataModel/Objects/CaptureString.h"

namespace Orchid {
namespace DataModel {
namespace Objects {

CConstCaptureString::CConstCaptureString(char const* text) : m_value(text), m_captured(false) {}

CCaptureString::CCaptureString() : CConstCaptureString(nullptr) {}

void CCaptureString::SetValue(char const* text)
{
  if (m_value.EqualsString(text))
    return;
  AssignValue(text);
  m_valueChangedEvents.Notify();
}

void CCaptureString::AssignValue(char const* text)
{
  // A copy first: the text may point into the stored value.
  Core::CCharString const copy(text);
  m_value = copy;
}

void CCaptureString::BeginCapture()
{
  if (m_captured)
    return;
  m_captured = true;
  m_beginCaptureEvents.Notify();
}

void CCaptureString::EndCapture()
{
  if (!m_captured)
    return;
  m_captured = false;
  m_endCaptureEvents.Notify();
}

}  // namespace Objects
}  // namespace DataModel
}  // namespace Orchid
