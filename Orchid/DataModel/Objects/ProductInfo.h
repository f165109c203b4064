// Description of a software product: name, version, copyright, comment and display name.
#pragma once

#include "Orchid/Core/CharString.h"
#include "Orchid/Core/EventProvider.h"
#include "Orchid/DataModel/Objects/ObjectInfo.h"

namespace Orchid {
namespace DataModel {
namespace Objects {

class IConstProductInfo : public virtual IConstObjectInfo
{
public:
  virtual char const* GetDisplayName() const = 0;
  virtual char const* GetVersion() const = 0;
  virtual char const* GetCopyright() const = 0;
};

// Name, version, copyright and comment are owned C strings (null possible).
class CProductInfo : public virtual IConstProductInfo, public virtual IConstObjectInfo
{
public:
  // Four empty texts, no display name.
  CProductInfo();
  CProductInfo(char const* name, char const* version, char const* copyright, char const* comment,
               char const* displayName = nullptr);
  // The source's texts; the display name is the source's GetDisplayName. No listeners.
  explicit CProductInfo(IConstProductInfo const& source);
  CProductInfo(CProductInfo const& source);
  CProductInfo& operator=(CProductInfo const&) = delete;
  ~CProductInfo() override;

  char const* GetName() const override { return m_name; }
  char const* GetComment() const override { return m_comment; }
  Core::IEventProvider* GetChangedEvents() const override;
  // The display name when one is set, else the name.
  char const* GetDisplayName() const override;
  char const* GetVersion() const override { return m_version; }
  char const* GetCopyright() const override { return m_copyright; }

  // Comment, copyright, name, display name (only when it differs) and version, each followed
  // by a notification, then one more notification.
  void SetFromInterface(IConstProductInfo const& source);

private:
  char* m_name;
  char* m_version;
  char* m_copyright;
  char* m_comment;
  Core::CCharString m_displayName;
  mutable Core::CEventProvider m_changedEvents;
};

}  // namespace Objects
}  // namespace DataModel
}  // namespace Orchid
