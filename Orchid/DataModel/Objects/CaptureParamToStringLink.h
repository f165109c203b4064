// A text that shows a parameter's value, formatted by an embedded converter that describes
// itself from the source parameter.
#pragma once

#include "Orchid/Core/Command.h"
#include "Orchid/DataModel/Objects/CaptureObjectLink.h"
#include "Orchid/DataModel/Objects/ParamDataToText.h"
#include "Orchid/DataModel/Objects/ParamInfo.h"
#include "Orchid/DataModel/Objects/StringInfo.h"

namespace Orchid {
namespace DataModel {
namespace Objects {

class CCaptureParamToStringLink : public TBaseCaptureObjectLink<TIConstCaptureObject<double, IConstParamInfo>,
                                                                TICaptureObject<char const*, IConstStringInfo>>
{
public:
  // No source; the converter has its defaults ("%.1f", "{text_value} {unit}").
  CCaptureParamToStringLink();
  ~CCaptureParamToStringLink() override;

  // The owner configures the number format and texts here; a change pushes the text again
  // unless triggered on modify.
  CParamDataToText& GetValueToText() { return m_valueToText; }

protected:
  void Transfer() override;
  // Describes the converter from the new source (or a blank description), then fires the
  // converter's change events.
  void OnSourceChanged() override;

private:
  void OnValueToTextChanged();

  CParamDataToText m_valueToText;
  Core::TCommand<CCaptureParamToStringLink> m_valueToTextChangedCommand;
};

}  // namespace Objects
}  // namespace DataModel
}  // namespace Orchid
