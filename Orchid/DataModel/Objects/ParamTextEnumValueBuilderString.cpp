/*
 * Turns an assigned list text into the value names of a parameter description, if one was given.
 */
#include "Orchid/DataModel/Objects/ParamTextEnumValueBuilderString.h"

#include "Orchid/CoreUtilities/NumberConversion.h"

namespace Orchid {
namespace DataModel {
namespace Objects {

CParamTextEnumValueBuilderString::CParamTextEnumValueBuilderString(IParamInfo* description)
    : m_converter("", 0), m_description(description)
{
}

void CParamTextEnumValueBuilderString::AssignValue(char const* text)
{
  CCaptureString::AssignValue(text);
  if (!m_description)
    return;
  m_converter.SetItems(GetValue(), CoreUtilities::TruncateToInt(m_description->GetMinValue() + 0.5));
  // Passed as not owned because the converter is a member. Installing it again on each assignment
  // also makes CParamInfo notify its listeners.
  m_description->SetValueToText(&m_converter, false);
}

}  // namespace Objects
}  // namespace DataModel
}  // namespace Orchid
