// Description of a custom (dynamic) property value: name, comment and default value.
#pragma once

#include "Orchid/Core/CharString.h"
#include "Orchid/Core/EventProvider.h"
#include "Orchid/DataModel/Objects/DynamicPropertyValue.h"
#include "Orchid/DataModel/Objects/ObjectInfo.h"

namespace Orchid {
namespace DataModel {
namespace Objects {

class IConstCustomPropertyInfo : public virtual IConstObjectInfo
{
public:
  // Never null.
  virtual IDynamicPropertyValue const* GetDefaultValue() const = 0;
};

class CCustomPropertyInfo : public virtual IConstCustomPropertyInfo, public virtual IConstObjectInfo
{
public:
  // The default value is an empty CDefaultDynamicPropertyValue.
  CCustomPropertyInfo();
  // Name, comment and a clone of the default value; no listeners.
  explicit CCustomPropertyInfo(IConstCustomPropertyInfo const& source);
  CCustomPropertyInfo(CCustomPropertyInfo const& source);
  CCustomPropertyInfo& operator=(CCustomPropertyInfo const& source);
  CCustomPropertyInfo& operator=(IConstCustomPropertyInfo const& source);
  ~CCustomPropertyInfo() override;

  char const* GetName() const override { return m_name.CStr(); }
  char const* GetComment() const override { return m_comment.CStr(); }
  Core::IEventProvider* GetChangedEvents() const override;
  IDynamicPropertyValue const* GetDefaultValue() const override { return m_defaultValue; }

  // Both notify, also when the text is unchanged.
  void SetName(char const* name);
  void SetComment(char const* comment);
  // Comment, name and a clone of the default value; one notification.
  void SetFromInterface(IConstCustomPropertyInfo const& source);

private:
  Core::CCharString m_name;
  Core::CCharString m_comment;
  mutable Core::CEventProvider m_changedEvents;
  IDynamicPropertyValue* m_defaultValue;  // owned
};

}  // namespace Objects
}  // namespace DataModel
}  // namespace Orchid
