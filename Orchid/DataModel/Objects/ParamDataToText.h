// Value-to-text over a whole parameter description: "{text_value} {unit}" and the
// placeholders {value}, {unit}, {min}, {max}, {default}, {comment}, {name}, {text_value}.
// {text_value} is the description's own text of the value; when the description writes its
// values as numbers (not names), the settings of this converter that were chosen (format,
// prefix, digits) write that number in place of the description's own.
#pragma once

#include "Orchid/DataModel/Objects/ParamInfo.h"
#include "Orchid/DataModel/Objects/ParamValueToText.h"

namespace Orchid {
namespace DataModel {
namespace Objects {

class CParamDataToText : public CParamValueToText, public virtual IParamValueToText
{
public:
  // Format "%.1f", template "{text_value} {unit}", an empty real description.
  CParamDataToText();
  // Copies the formatting only; the copy's description is a new empty one.
  CParamDataToText(CParamDataToText const& other);
  CParamDataToText& operator=(CParamDataToText const&) = delete;

  IParamValueToText* Clone() const override;
  // Parses by the description's kind: a real value with a unit prefix and the description's
  // unit, as ParseValueText reads it.
  bool TextToValue(char const* text, double& value) const override;

  // The description := info, then this converter's change events fire.
  void SetParamInfo(IConstParamInfo const& info);
  IConstParamInfo const& GetParamInfo() const { return m_info; }

protected:
  void AppendToken(Core::CCharString& out, char const* token, int length, double value) const override;

private:
  CParamInfo m_info;
};

}  // namespace Objects
}  // namespace DataModel
}  // namespace Orchid
