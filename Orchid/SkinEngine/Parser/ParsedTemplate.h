// A recorded element body that can be replayed through an element handler.
#pragma once

#include "Orchid/SkinEngine/Parser/ParserElementHandler.h"

namespace Orchid {
namespace SkinEngine {

// The play of one instantiation that stopped at the template's content place.
class IParsedTemplateInstance
{
public:
  // Plays the rest of the template; true when it is finished.
  virtual bool Resume() = 0;
  virtual ~IParsedTemplateInstance() = default;
};

class IParsedTemplate
{
public:
  // Plays the template with the parameters (written over the template's own defaults) through
  // the handler, up to its content place. Null when it finished; otherwise the caller owns the
  // pending instance and resumes it when the instantiating element closes.
  virtual IParsedTemplateInstance* Instantiate(Containers::IConstNamedAttributes const& parameters,
                                               IParserElementHandler& handler) = 0;
  // The number of instantiations of this template being played right now.
  virtual int GetActiveCount() const = 0;
  // Whether a use's attribute of this name means something: the template declares it, or its
  // content refers to it ("$name$").
  virtual bool TakesParameter(char const* /*name*/) const { return true; }
  virtual ~IParsedTemplate() = default;
};

}  // namespace SkinEngine
}  // namespace Orchid
