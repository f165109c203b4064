// Several texts drive several texts: the targets receive the source texts joined by a separator.
#pragma once

#include "Orchid/Core/CharString.h"
#include "Orchid/DataModel/Objects/MultipleCaptureObjectLink.h"
#include "Orchid/DataModel/Objects/StringInfo.h"

namespace Orchid {
namespace DataModel {
namespace Objects {

class CMultipleCaptureStringLink
    : public TMultipleCaptureObjectLink<TIConstCaptureObject<char const*, IConstStringInfo>,
                                        TICaptureObject<char const*, IConstStringInfo>>
{
public:
  typedef TIConstCaptureObject<char const*, IConstStringInfo> StringSource;

  // Pushes when the separator changes and the link is enabled, unless triggered on modify.
  void SetSeparator(char const* separator);
  char const* GetSeparator() const { return m_separator.CStr(); }

protected:
  // Every target receives the joined text, the changed source included (its echo is stopped by
  // the transferring guard).
  void Transfer(StringSource* changed) override;

private:
  Core::CCharString m_separator;
};

}  // namespace Objects
}  // namespace DataModel
}  // namespace Orchid
