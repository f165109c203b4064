/*
 * Adds a default text to the name and comment kept by CObjectInfo. Both assignments run through
 * SetFromInterface, which stores all three texts before it notifies.
 */
#include "Orchid/DataModel/Objects/StringInfo.h"

namespace Orchid {
namespace DataModel {
namespace Objects {

CStringInfo::CStringInfo(IConstStringInfo const& source) { AssignTexts(source.GetName(), source.GetComment()); }

CStringInfo::CStringInfo(CStringInfo const& source)
    : IConstObjectInfo(), IObjectInfo(), IConstStringInfo(), CObjectInfo(source), m_defaultValue(source.m_defaultValue)
{
}

CStringInfo& CStringInfo::operator=(IConstStringInfo const& source)
{
  SetFromInterface(source);
  return *this;
}

CStringInfo& CStringInfo::operator=(CStringInfo const& source)
{
  // The cast names the overload that also takes the default text, since the ones inherited from
  // CObjectInfo are visible here too.
  SetFromInterface(static_cast<IConstStringInfo const&>(source));
  return *this;
}

char const* CStringInfo::GetDefaultValue() const { return m_defaultValue.CStr(); }

void CStringInfo::SetFromInterface(IConstStringInfo const& source)
{
  // Copied before anything changes, so that a source that is this very object still yields its old
  // default text.
  Core::CCharString const defaultValue(source.GetDefaultValue());
  AssignTexts(source.GetName(), source.GetComment());
  m_defaultValue = defaultValue;
  NotifyChanged();
}

void CStringInfo::SetDefaultValue(char const* text)
{
  m_defaultValue.AssignString(text, true);
  NotifyChanged();
}

}  // namespace Objects
}  // namespace DataModel
}  // namespace Orchid
