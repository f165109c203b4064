// Description of a text value: name, comment and default text.
#pragma once

#include "Orchid/Core/CharString.h"
#include "Orchid/DataModel/Objects/ObjectInfo.h"

namespace Orchid {
namespace DataModel {
namespace Objects {

class IConstStringInfo : public virtual IConstObjectInfo
{
public:
  // "" when there is none; never null.
  virtual char const* GetDefaultValue() const = 0;
};

class CStringInfo : public CObjectInfo, public virtual IConstStringInfo
{
public:
  CStringInfo() = default;
  // Name and comment only; the default text stays "".
  explicit CStringInfo(IConstStringInfo const& source);
  // A full copy (default text included) with no listeners.
  CStringInfo(CStringInfo const& source);
  // Name, comment and default text, then one notification (also when nothing changed).
  CStringInfo& operator=(IConstStringInfo const& source);
  CStringInfo& operator=(CStringInfo const& source);

  char const* GetDefaultValue() const override;

  using CObjectInfo::SetFromInterface;
  // As the assignment.
  void SetFromInterface(IConstStringInfo const& source);
  // Stores a copy (null gives "") and notifies, also when the text is unchanged.
  void SetDefaultValue(char const* text);

private:
  Core::CCharString m_defaultValue;
};

}  // namespace Objects
}  // namespace DataModel
}  // namespace Orchid
