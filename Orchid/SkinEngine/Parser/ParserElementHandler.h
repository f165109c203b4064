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
  // The file and line the next element was recorded from (line 0: unknown); a replay tells them
  // before it opens or closes the element.
  virtual void SetSource(char const* /*file*/, int /*line*/) {}
  virtual ~IParserElementHandler() = default;
};

}  // namespace SkinEngine
}  // namespace Orchid
