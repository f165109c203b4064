/*
 * Keeps the name, comment and owned default value of a custom property and tells listeners about
 * changes. Copies and assignments read the source through its interface and clone its value, so
 * two descriptions do not share one object. Changes are announced after the new state is in place.
 */
#include "Orchid/DataModel/Objects/CustomPropertyInfo.h"

#include "Orchid/DataModel/Objects/DefaultDynamicPropertyValue.h"

namespace Orchid {
namespace DataModel {
namespace Objects {

// Starts with an empty value object instead of null, because copying calls Clone on it unchecked.
CCustomPropertyInfo::CCustomPropertyInfo() : m_defaultValue(new CDefaultDynamicPropertyValue()) {}

CCustomPropertyInfo::CCustomPropertyInfo(IConstCustomPropertyInfo const& source)
    : m_name(source.GetName()), m_comment(source.GetComment()), m_defaultValue(source.GetDefaultValue()->Clone())
{
}

// The cast picks the interface constructor; without it this constructor would delegate to itself.
CCustomPropertyInfo::CCustomPropertyInfo(CCustomPropertyInfo const& source)
    : CCustomPropertyInfo(static_cast<IConstCustomPropertyInfo const&>(source))
{
}

CCustomPropertyInfo& CCustomPropertyInfo::operator=(CCustomPropertyInfo const& source)
{
  SetFromInterface(source);
  return *this;
}

CCustomPropertyInfo& CCustomPropertyInfo::operator=(IConstCustomPropertyInfo const& source)
{
  SetFromInterface(source);
  return *this;
}

CCustomPropertyInfo::~CCustomPropertyInfo() { delete m_defaultValue; }

Core::IEventProvider* CCustomPropertyInfo::GetChangedEvents() const { return &m_changedEvents; }

void CCustomPropertyInfo::SetName(char const* name)
{
  m_name.AssignString(name, true);
  m_changedEvents.Notify();
}

void CCustomPropertyInfo::SetComment(char const* comment)
{
  m_comment.AssignString(comment, true);
  m_changedEvents.Notify();
}

void CCustomPropertyInfo::SetFromInterface(IConstCustomPropertyInfo const& source)
{
  // Copies first: the source may be this description.
  Core::CCharString const comment(source.GetComment());
  Core::CCharString const name(source.GetName());
  IDynamicPropertyValue* value = source.GetDefaultValue()->Clone();
  m_comment = comment;
  m_name = name;
  delete m_defaultValue;
  m_defaultValue = value;
  // Sent last, so a listener that reads back finds all three parts new.
  m_changedEvents.Notify();
}

}  // namespace Objects
}  // namespace DataModel
}  // namespace Orchid
