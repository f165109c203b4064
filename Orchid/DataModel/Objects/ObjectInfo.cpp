/*
 * Stores an object's name and comment and tells listeners when they are set. The setters,
 * SetFromInterface and assignment change the texts first and notify afterwards, so a listener
 * reads the new state.
 */
#include "Orchid/DataModel/Objects/ObjectInfo.h"

namespace Orchid {
namespace DataModel {

CObjectInfo::CObjectInfo(char const* name) : m_name(name) {}

CObjectInfo::CObjectInfo(CObjectInfo const& other)
    : IConstObjectInfo(), IObjectInfo(), m_name(other.m_name), m_comment(other.m_comment)
{
}

CObjectInfo& CObjectInfo::operator=(CObjectInfo const& other)
{
  // Self-assignment sends no notification. Otherwise the object keeps its own listeners, which are
  // told of the new texts.
  if (this != &other)
    SetFromInterface(other);
  return *this;
}

char const* CObjectInfo::GetName() const { return m_name.CStr(); }

char const* CObjectInfo::GetComment() const { return m_comment.CStr(); }

Core::IEventProvider* CObjectInfo::GetChangedEvents() const { return &m_changedEvents; }

void CObjectInfo::SetName(char const* name)
{
  m_name.AssignString(name, true);
  NotifyChanged();
}

void CObjectInfo::SetComment(char const* comment)
{
  m_comment.AssignString(comment, true);
  NotifyChanged();
}

void CObjectInfo::SetFromInterface(IConstObjectInfo const& source)
{
  // Both texts are in place before the single notification, so no listener sees a new name with an
  // old comment.
  AssignTexts(source.GetName(), source.GetComment());
  NotifyChanged();
}

void CObjectInfo::AssignTexts(char const* name, char const* comment)
{
  // Copy first: the source may be this object.
  Core::CCharString const newName(name);
  Core::CCharString const newComment(comment);
  m_name = newName;
  m_comment = newComment;
}

void CObjectInfo::NotifyChanged() const { m_changedEvents.Notify(); }

}  // namespace DataModel
}  // namespace Orchid
