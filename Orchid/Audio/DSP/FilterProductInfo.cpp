/*
 * Fills a filter's product description and tells listeners when it changes. Setters, apart from
 * the product kind's, go through SetText, which stores and notifies only when the text differs.
 * Assignment reads any source through its interface and runs these setters, so listeners see the
 * object partly updated until the last notification.
 */
#include "Orchid/Audio/DSP/FilterProductInfo.h"

namespace Orchid {
namespace Audio {
namespace DSP {

// Fills the fields directly rather than through the setters, so construction notifies nobody.
CFilterProductInfo::CFilterProductInfo(char const* name, char const* version, char const* rightsNotice,
                                       char const* shortName, std::int32_t productKind, char const* displayName)
    : m_name(name), m_displayName(displayName), m_version(version), m_rightsNotice(rightsNotice),
      m_shortName(shortName), m_productKind(productKind)
{
}

CFilterProductInfo::CFilterProductInfo(IConstFilterProductInfo const& source) { *this = source; }

CFilterProductInfo& CFilterProductInfo::operator=(CFilterProductInfo const& source)
{
  // The cast picks the interface overload; without it the call would resolve to this same operator
  // and recurse without end.
  return *this = static_cast<IConstFilterProductInfo const&>(source);
}

CFilterProductInfo& CFilterProductInfo::operator=(IConstFilterProductInfo const& source)
{
  SetShortName(source.GetComment());
  SetRightsNotice(source.GetCopyright());
  // The name must be set before the display names are compared. With a source named "Gate" that
  // has no display name, an empty display name here then also answers "Gate", so nothing is stored
  // and the fall-back stays in force.
  SetName(source.GetName());
  // Compared as both answer it, with the fall-back to the name.
  char const* displayName = source.GetDisplayName();
  if (!Core::CCharString(GetDisplayName()).EqualsString(displayName)) {
    m_displayName.AssignString(displayName, true);
    m_events.Notify();
  }
  SetVersion(source.GetVersion());
  SetProductKind(source.GetProductKind());
  // Runs even when no field differed; an assignment that changes only the version therefore
  // notifies twice.
  m_events.Notify();
  return *this;
}

char const* CFilterProductInfo::GetDisplayName() const
{
  return m_displayName.GetLength() > 0 ? m_displayName.CStr() : m_name.CStr();
}

void CFilterProductInfo::SetProductKind(std::int32_t kind)
{
  if (kind == m_productKind)
    return;
  m_productKind = kind;
  m_events.Notify();
}

void CFilterProductInfo::SetText(Core::CCharString& field, char const* text)
{
  if (field.EqualsString(text))
    return;
  field.AssignString(text, true);
  m_events.Notify();
}

}  // namespace DSP
}  // namespace Audio
}  // namespace Orchid
