/*
 * Holds four texts as arrays owned by the object, plus a display name in a string object. The
 * constructors copy every text, SetFromInterface replaces them one at a time with a notification
 * after each step, and the getters hand out pointers into this storage.
 */
#include "Orchid/DataModel/Objects/ProductInfo.h"

#include "Orchid/DataModel/Objects/DescriptionText.h"

namespace Orchid {
namespace DataModel {
namespace Objects {

// Even the empty texts are copied, because the destructor frees all four with array delete and a
// literal must not be freed that way.
CProductInfo::CProductInfo()
    : m_name(CopyDescriptionText("")), m_version(CopyDescriptionText("")), m_copyright(CopyDescriptionText("")),
      m_comment(CopyDescriptionText(""))
{
}

CProductInfo::CProductInfo(char const* name, char const* version, char const* copyright, char const* comment,
                           char const* displayName)
    : m_name(CopyDescriptionText(name)), m_version(CopyDescriptionText(version)),
      m_copyright(CopyDescriptionText(copyright)), m_comment(CopyDescriptionText(comment)), m_displayName(displayName)
{
}

CProductInfo::CProductInfo(IConstProductInfo const& source)
    : m_name(CopyDescriptionText(source.GetName())), m_version(CopyDescriptionText(source.GetVersion())),
      m_copyright(CopyDescriptionText(source.GetCopyright())), m_comment(CopyDescriptionText(source.GetComment())),
      m_displayName(source.GetDisplayName())
{
}

// The cast selects the interface constructor; without it the call would resolve to this same
// constructor.
CProductInfo::CProductInfo(CProductInfo const& source) : CProductInfo(static_cast<IConstProductInfo const&>(source)) {}

CProductInfo::~CProductInfo()
{
  delete[] m_name;
  delete[] m_version;
  delete[] m_copyright;
  delete[] m_comment;
}

Core::IEventProvider* CProductInfo::GetChangedEvents() const { return &m_changedEvents; }

char const* CProductInfo::GetDisplayName() const
{
  if (m_displayName.GetLength() > 0)
    return m_displayName.CStr();
  return m_name;
}

void CProductInfo::SetFromInterface(IConstProductInfo const& source)
{
  ReplaceDescriptionText(m_comment, source.GetComment());
  m_changedEvents.Notify();
  ReplaceDescriptionText(m_copyright, source.GetCopyright());
  m_changedEvents.Notify();
  // The display name is read before the name changes: it may fall back to this very name.
  Core::CCharString const displayName(source.GetDisplayName());
  ReplaceDescriptionText(m_name, source.GetName());
  m_changedEvents.Notify();
  // Compares with the stored text, not with GetDisplayName(). From a CProductInfo named "B"
  // without a display name, "B" arrives here and is stored, so later name changes no longer show
  // through.
  if (!m_displayName.EqualsString(displayName.CStr())) {
    m_displayName = displayName;
    m_changedEvents.Notify();
  }
  ReplaceDescriptionText(m_version, source.GetVersion());
  m_changedEvents.Notify();
  m_changedEvents.Notify();
}

}  // namespace Objects
}  // namespace DataModel
}  // namespace Orchid
