// Named descriptions of data-model objects: the base interfaces every description implements,
// and CObjectInfo for objects without a value range.
#pragma once

#include "Orchid/Core/CharString.h"
#include "Orchid/Core/EventProvider.h"

namespace Orchid {
namespace DataModel {

class IConstObjectInfo
{
public:
  virtual char const* GetName() const = 0;
  virtual char const* GetComment() const = 0;
  // Fired after every change of the description that takes effect.
  virtual Core::IEventProvider* GetChangedEvents() const = 0;
  virtual ~IConstObjectInfo() = default;
};

class IObjectInfo : public virtual IConstObjectInfo
{
public:
  virtual void SetName(char const* name) = 0;
  virtual void SetComment(char const* comment) = 0;
};

// Keeps its texts as framework strings: the getters never return null.
class CObjectInfo : public virtual IObjectInfo, public virtual IConstObjectInfo
{
public:
  explicit CObjectInfo(char const* name = nullptr);
  // A copy starts with no listeners.
  CObjectInfo(CObjectInfo const& other);
  CObjectInfo& operator=(CObjectInfo const& other);

  char const* GetName() const override;
  char const* GetComment() const override;
  Core::IEventProvider* GetChangedEvents() const override;

  // Both notify, also when the text is unchanged.
  void SetName(char const* name) override;
  void SetComment(char const* comment) override;

  // Name and comment of `source`, then one notification.
  virtual void SetFromInterface(IConstObjectInfo const& source);

protected:
  void NotifyChanged() const;
  void AssignTexts(char const* name, char const* comment);

private:
  mutable Core::CEventProvider m_changedEvents;
  Core::CCharString m_name;
  Core::CCharString m_comment;
};

namespace Objects {
using DataModel::CObjectInfo;
using DataModel::IConstObjectInfo;
using DataModel::IObjectInfo;
}  // namespace Objects

}  // namespace DataModel
}  // namespace Orchid
