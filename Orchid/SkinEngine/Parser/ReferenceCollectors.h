// Open handlers of the pre-parse pass of a skin: each passes the identifiers an element refers
// to on to a collector of required names, so that the model knows what to expose before the
// skin is built. TCollector is anything with AddExposedName(char const*).
#pragma once

#include "Orchid/Containers/NamedAttributes.h"

namespace Orchid {
namespace SkinEngine {

template <class TCollector>
class TSkinReferenceCollectors
{
public:
  // The collector is borrowed.
  explicit TSkinReferenceCollectors(TCollector& collector) : m_collector(collector) {}

  bool CollectSurfaceReference(Containers::IConstNamedAttributes const& attributes)
  {
    return Collect(attributes, "surface_id");
  }
  bool CollectActionReference(Containers::IConstNamedAttributes const& attributes)
  {
    Collect(attributes, "action_id");
    return Collect(attributes, "action");
  }
  bool CollectStringReference(Containers::IConstNamedAttributes const& attributes)
  {
    return Collect(attributes, "string_id");
  }
  bool CollectCurveReference(Containers::IConstNamedAttributes const& attributes)
  {
    return Collect(attributes, "curve_id");
  }
  bool CollectParamInfoReference(Containers::IConstNamedAttributes const& attributes)
  {
    return Collect(attributes, "param_info_id");
  }
  bool CollectParamReference(Containers::IConstNamedAttributes const& attributes)
  {
    return Collect(attributes, "param_id");
  }
  // The close handlers of elements that need nothing at their end (PARAM_TOOLTIP, TOOLTIP).
  bool IgnoreClose() { return true; }

private:
  bool Collect(Containers::IConstNamedAttributes const& attributes, char const* name)
  {
    if (char const* value = attributes.GetAttribute(name)) {
      m_collector.AddExposedName(value);
    }
    return true;
  }

  TCollector& m_collector;
};

}  // namespace SkinEngine
}  // namespace Orchid
