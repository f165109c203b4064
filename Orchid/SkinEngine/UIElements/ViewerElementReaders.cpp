/*
 * Turns the text attributes of viewer elements into sizes, colours and bounded numbers. The size
 * rows serve both as the published description of the attributes and as their readers, so the two
 * stay in step. A missing or unreadable number quietly becomes the caller's fallback, while a
 * number out of range is replaced by the nearer limit and logged as a warning.
 */
#include "Orchid/SkinEngine/UIElements/ViewerElementReaders.h"

#include "Orchid/SkinEngine/Parser/AttributeReaders.h"
#include "Orchid/SkinEngine/UIElements/SkinUIElementsHandler.h"

#include <cmath>
#include <cstdlib>

namespace Orchid {
namespace SkinEngine {

namespace {

SAttributeRow const kViewWidthRow{"width", EAttributeKind::kInteger, "unset: 0, and the layout may widen it",
                                  "below 0 is unset", "the width of the view"};
SAttributeRow const kViewHeightRow{"height", EAttributeKind::kInteger, "unset: 0, and the layout may heighten it",
                                   "below 0 is unset", "the height of the view"};
SAttributeRow const* const kViewSizeRows[] = {&kViewWidthRow, &kViewHeightRow};

}  // namespace

SAttributeGroup const kViewSizeGroup =
    MakeAttributeGroup("view size", "The size of a graph, a grid, a scale or a frame.", kViewSizeRows);

SPlacement ReadViewerPlacement(Attributes const& attributes)
{
  // The fallback of -1 puts an absent dimension in the same class as a negative one; 0 counts as
  // set.
  const int width = kViewWidthRow.Int(attributes, -1);
  const int height = kViewHeightRow.Int(attributes, -1);
  SPlacement placement;
  placement.mouseDefault = false;
  placement.widthUnset = width < 0;
  placement.heightUnset = height < 0;
  placement.size = Core::C2DSize(width < 0 ? 0 : width, height < 0 ? 0 : height);
  placement.applySize = true;
  placement.drawnUnits = &DrawnAreaUnits;
  // The extra units are worked out from the size, so the size must be stored first.
  placement.extraUnits = placement.drawnUnits(placement.size);
  return placement;
}

Graphics::CRGBColor ReadColour(Attributes const& attributes, char const* name, Graphics::CRGBColor const& fallback)
{
  Graphics::CRGBColor colour(fallback);
  return ParseColor(attributes.GetAttribute(name), colour);
}

Graphics::CRGBColor CurrentTextColour(CSkinUIElementsHandler const& handler)
{
  return Graphics::CRGBColor::FromColorRef(handler.GetCurrentTextColour());
}

double ReadLimitedNumber(CSkinUIElementsHandler& handler, Attributes const& attributes, char const* name,
                         double fallback, double min, double max)
{
  char const* text = attributes.GetAttribute(name);
  if (!text)
    return fallback;
  char* end = nullptr;
  const double value = std::strtod(text, &end);
  // Only the leading part has to be a number: "12px" gives 12. NaN is refused here because it
  // fails both range comparisons below and would end up as max.
  if (end == text || std::isnan(value))
    return fallback;
  if (value >= min && value <= max)
    return value;
  const double limit = value < min ? min : max;
  Core::CCharString message;
  message.Format("%s, '%s' %g lies outside %g to %g; %g is used.", handler.GetModelFactory().GetCurrentElementName(),
                 name, value, min, max, limit);
  handler.Log(CSkinModelFactory::kWarning, message.CStr());
  return limit;
}

int ReadLimitedInteger(CSkinUIElementsHandler& handler, Attributes const& attributes, char const* name, int fallback,
                       int min, int max)
{
  char const* text = attributes.GetAttribute(name);
  if (!text)
    return fallback;
  char* end = nullptr;
  // strtoll saturates when the text overflows, so a huge number still lands outside the int
  // limits, and the cast to int happens only after the range check. "3.7" reads as 3.
  const long long value = std::strtoll(text, &end, 10);
  if (end == text)
    return fallback;
  if (value >= min && value <= max)
    return static_cast<int>(value);
  const int limit = value < min ? min : max;
  Core::CCharString message;
  message.Format("%s, '%s' %lld lies outside %d to %d; %d is used.", handler.GetModelFactory().GetCurrentElementName(),
                 name, value, min, max, limit);
  handler.Log(CSkinModelFactory::kWarning, message.CStr());
  return limit;
}

}  // namespace SkinEngine
}  // namespace Orchid
