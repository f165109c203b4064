// The element events of the skin reader: what element handlers and template replays receive.
#pragma once

#include "Orchid/Containers/NamedAttributes.h"

namespace Orchid {
namespace SkinEngine {

class IParserElementHandler
{
public:
  virtual bool OpenElement(char const* name, Containers::IConstNamedAttributes const& attributes) = 0;
  virtual bool CloseElement(char const* name) = 0;
  virtual ~IParserElementHandler() = default;
};

}  // namespace SkinEngine
}  // namespace Orchid
