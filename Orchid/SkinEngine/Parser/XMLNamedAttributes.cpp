/*
 * Converts an attribute's UTF-16 name and value to UTF-8 before storing them in the inherited set.
 */
#include "Orchid/SkinEngine/Parser/XMLNamedAttributes.h"

#include "Orchid/SkinEngine/Parser/XMLText.h"

namespace Orchid {
namespace SkinEngine {

void CXMLNamedAttributes::AddAttribute(char16_t const* name, char16_t const* value)
{
  if (name == nullptr) {
    return;
  }
  Core::CCharString name8;
  Core::CCharString value8;
  AppendUTF16AsUTF8(name8, name);
  // A null value appends nothing, leaving value8 as constructed.
  AppendUTF16AsUTF8(value8, value);
  SetAttribute(name8.CStr(), value8.CStr());
}

}  // namespace SkinEngine
}  // namespace Orchid
