/*
 * Joins the source texts in list order and writes the result to the targets, again when the
 * separator changes. The text is complete before the first write, so a target that is also a
 * source cannot alter it midway.
 */
#include "Orchid/DataModel/Objects/MultipleCaptureStringLink.h"

namespace Orchid {
namespace DataModel {
namespace Objects {

void CMultipleCaptureStringLink::SetSeparator(char const* separator)
{
  if (m_separator.EqualsString(separator))
    return;
  m_separator = separator;
  if (ShouldPushSetUp())
    GuardedTransfer(nullptr);
}

void CMultipleCaptureStringLink::Transfer(StringSource*)
{
  Core::CCharString joined;
  std::size_t remaining = m_sources.size();
  for (SourceEntry const& entry : m_sources) {
    char const* text = entry.source->GetValue();
    if (text && *text)
      joined.AppendString(text);
    // Empty and null texts keep their place: "a", "" and "b" with "," give "a,,b".
    if (--remaining > 0)
      joined.AppendString(m_separator.CStr());
  }
  for (Target* target : m_targets)
    target->SetValue(joined.CStr());
}

}  // namespace Objects
}  // namespace DataModel
}  // namespace Orchid
