/*
 * Stores its own copy of a text and tells listeners about each write.
 */
#include "Orchid/DataModel/Objects/CaptureText.h"

namespace Orchid {
namespace DataModel {

CCaptureText::CCaptureText(char const* text) : m_value(text) {}

void CCaptureText::SetValue(char const* text)
{
  // Copied first, since the text may point into m_value.
  Core::CCharString const copy(text);
  m_value = copy;
  m_valueChangedEvents.Notify();
}

}  // namespace DataModel
}  // namespace Orchid
