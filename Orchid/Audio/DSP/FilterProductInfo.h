// Product description of a filter: name, display name, version, rights notice, short name and
// a product kind number.
#pragma once

#include "Orchid/Core/CharString.h"
#include "Orchid/Core/EventProvider.h"
#include "Orchid/DataModel/Objects/ProductInfo.h"

#include <cstdint>

namespace Orchid {
namespace Audio {
namespace DSP {

// Both bases are virtual, so a class that reaches them by several paths holds one shared subobject
// of each.
class IConstFilterProductInfo : public virtual DataModel::Objects::IConstProductInfo,
                                public virtual DataModel::IConstObjectInfo
{
public:
  virtual std::int32_t GetProductKind() const = 0;
};

// Getters hand out pointers into the object's own fields. The setters skip equal values, so
// listeners on the changed events hear of real differences only, apart from the closing
// notification of an assignment.
class CFilterProductInfo : public virtual IConstFilterProductInfo
{
public:
  // Null texts leave their field empty.
  CFilterProductInfo(char const* name, char const* version, char const* rightsNotice, char const* shortName,
                     std::int32_t productKind, char const* displayName);
  explicit CFilterProductInfo(IConstFilterProductInfo const& source);
  // Overload resolution prefers this deleted constructor for a CFilterProductInfo argument, so
  // copying one means casting it to IConstFilterProductInfo first.
  CFilterProductInfo(CFilterProductInfo const&) = delete;
  // Field by field; each change notifies, then one more notification follows.
  CFilterProductInfo& operator=(IConstFilterProductInfo const& source);
  CFilterProductInfo& operator=(CFilterProductInfo const& source);

  char const* GetName() const override { return m_name.CStr(); }
  // The short name travels under the comment of the base interface; assignment reads it back
  // through this getter.
  char const* GetComment() const override { return m_shortName.CStr(); }
  // Points at a member, so it is valid only as long as this object.
  Core::IEventProvider* GetChangedEvents() const override { return &m_events; }
  // The display name, else the name.
  char const* GetDisplayName() const override;
  char const* GetVersion() const override { return m_version.CStr(); }
  char const* GetCopyright() const override { return m_rightsNotice.CStr(); }
  std::int32_t GetProductKind() const override { return m_productKind; }

  // Also changes what GetDisplayName answers while the display name is empty.
  void SetName(char const* text) { SetText(m_name, text); }
  // Compares with the stored field, not with the fall-back: a text equal to the name is still
  // stored, and an empty text brings the fall-back back.
  void SetDisplayName(char const* text) { SetText(m_displayName, text); }
  void SetVersion(char const* text) { SetText(m_version, text); }
  void SetRightsNotice(char const* text) { SetText(m_rightsNotice, text); }
  void SetShortName(char const* text) { SetText(m_shortName, text); }
  void SetProductKind(std::int32_t kind);

private:
  void SetText(Core::CCharString& field, char const* text);

  Core::CCharString m_name;
  Core::CCharString m_displayName;
  Core::CCharString m_version;
  Core::CCharString m_rightsNotice;
  Core::CCharString m_shortName;
  std::int32_t m_productKind = 0;
  // Mutable because the const getter hands out a non-const pointer to it.
  mutable Core::CEventProvider m_events;
};

}  // namespace DSP

namespace Plugin {

class IPackageInfo
{
public:
  virtual char const* GetPackageName() const = 0;
  virtual char const* GetEdition() const = 0;
  virtual ~IPackageInfo() = default;
};

// Plain storage: unlike CFilterProductInfo, its setters neither compare nor notify.
class CPackageInfo : public IPackageInfo
{
public:
  char const* GetPackageName() const override { return m_packageName.CStr(); }
  char const* GetEdition() const override { return m_edition.CStr(); }
  void SetPackageName(char const* text) { m_packageName.AssignString(text, true); }
  void SetEdition(char const* text) { m_edition.AssignString(text, true); }

private:
  Core::CCharString m_packageName;
  Core::CCharString m_edition;
};

}  // namespace Plugin
}  // namespace Audio
}  // namespace Orchid
