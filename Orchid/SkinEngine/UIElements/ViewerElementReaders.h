// Readers shared by the elements that show model data (graphs, grids, scales, rulers, texts and
// the 3-D view): the element's size with its unset dimensions, colours, numbers that a widget
// keeps within its limits (a value beyond them is reported), and the read-only and writable
// properties these elements publish.
#pragma once

#include "Orchid/Containers/NamedAttributes.h"
#include "Orchid/Core/CharString.h"
#include "Orchid/Core/EventProvider.h"
#include "Orchid/CoreUtilities/2DRectangle.h"
#include "Orchid/Graphics/RGBColor.h"
#include "Orchid/SkinEngine/Parser/AttributeRows.h"
#include "Orchid/SkinEngine/UIElements/ElementAttributeReaders.h"
#include "Orchid/SkinEngine/UIElements/WidgetPlacement.h"

namespace Orchid {
namespace SkinEngine {

class CSkinUIElementsHandler;

// "width" and "height": a dimension that is absent, not a number or negative is unset (0 in the
// size). The placement's size and unset flags; mouse input only with mouse_sensitive "true".
extern SAttributeGroup const kViewSizeGroup;
SPlacement ReadViewerPlacement(Attributes const& attributes);
// "#RRGGBB" when the text holds '#', else fallback.
Graphics::CRGBColor ReadColour(Attributes const& attributes, char const* name, Graphics::CRGBColor const& fallback);
Graphics::CRGBColor CurrentTextColour(CSkinUIElementsHandler const& handler);
// The number from the attribute's leading part, fallback without one; outside [min, max] the
// nearer limit, with the warning "<ELEMENT>, '<name>' <value> lies outside <min> to <max>; <limit>
// is used."
double ReadLimitedNumber(CSkinUIElementsHandler& handler, Attributes const& attributes, char const* name,
                         double fallback, double min, double max);
int ReadLimitedInteger(CSkinUIElementsHandler& handler, Attributes const& attributes, char const* name, int fallback,
                       int min, int max);

// Publishes "<id>." + suffix as a read-only parameter over getter (a member returning the
// value), relaying changes from the source, when the skin refers to it.
template <class Object, class Getter>
bool PublishReadOnly(CSkinUIElementsHandler& handler, Attributes const& attributes, char const* suffix, int type,
                     double min, double max, char const* items, Object* object, Getter getter,
                     Core::IEventProvider* changes)
{
  const Core::CCharString name = PublishedName(attributes, suffix);
  const int flags = PublishedFlags(handler, name);
  if (flags == 0)
    return true;
  const double value = static_cast<double>((object->*getter)());
  const auto description = PublishedDescription(name.CStr(), type, min, max, value, items);
  return AddPublishedConstParam(handler, name.CStr(), flags,
                                DataModel::NewConstCaptureValueWrapper(object, description, getter, changes));
}

// The same for a writable property with its setter.
template <class Object, class Getter, class Setter>
bool PublishWritable(CSkinUIElementsHandler& handler, Attributes const& attributes, char const* suffix, int type,
                     double min, double max, char const* items, Object* object, Getter getter, Setter setter,
                     Core::IEventProvider* changes = nullptr)
{
  const Core::CCharString name = PublishedName(attributes, suffix);
  const int flags = PublishedFlags(handler, name);
  if (flags == 0)
    return true;
  const double value = static_cast<double>((object->*getter)());
  const auto description = PublishedDescription(name.CStr(), type, min, max, value, items);
  return AddPublishedParam(
      handler, name.CStr(), flags,
      DataModel::NewCaptureValueWrapper(object, description, getter, setter, nullptr, nullptr, changes));
}

}  // namespace SkinEngine
}  // namespace Orchid
