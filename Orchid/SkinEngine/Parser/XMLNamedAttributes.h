// The attribute set the skin reader builds for one element, filled from the XML reader's
// UTF-16 names and values.
#pragma once

#include "Orchid/Containers/NamedAttributes.h"

namespace Orchid {
namespace SkinEngine {

class CXMLNamedAttributes : public Containers::CNamedAttributes
{
public:
  CXMLNamedAttributes() = default;
  explicit CXMLNamedAttributes(Containers::IConstNamedAttributes const& source) : CNamedAttributes(source) {}

  // Stores the pair as UTF-8; a name already present takes the new value. A null name is
  // ignored.
  void AddAttribute(char16_t const* name, char16_t const* value);
};

}  // namespace SkinEngine
}  // namespace Orchid
