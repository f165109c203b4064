// A writable text holding a ';'-separated list of names that a parameter's values show as:
// setting the text rebuilds an enumeration converter and installs it in the description.
#pragma once

#include "Orchid/DataModel/Objects/CaptureString.h"
#include "Orchid/DataModel/Objects/EnumToText.h"
#include "Orchid/DataModel/Objects/ParamInfo.h"

namespace Orchid {
namespace DataModel {
namespace Objects {

// The description holds the converter without owning it: keep this object as long as the
// description may format values.
class CParamTextEnumValueBuilderString : public CCaptureString
{
public:
  explicit CParamTextEnumValueBuilderString(IParamInfo* description);
  CParamTextEnumValueBuilderString(CParamTextEnumValueBuilderString const&) = delete;
  CParamTextEnumValueBuilderString& operator=(CParamTextEnumValueBuilderString const&) = delete;

  // Stores the text, then the names stand for the description's min (rounded) upwards.
  void AssignValue(char const* text) override;

  CEnumToText const& GetConverter() const { return m_converter; }

private:
  CEnumToText m_converter;
  IParamInfo* m_description;
};

}  // namespace Objects
}  // namespace DataModel
}  // namespace Orchid
