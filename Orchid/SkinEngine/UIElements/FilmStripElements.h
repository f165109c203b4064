// The elements drawn from film strips: IMAGE_PARAM_KNOB, IMAGE_PARAM_BUTTON (controls of one
// parameter) and IMAGE_PARAM_METER (a read-only view of one).
#pragma once

#include "Orchid/SkinEngine/UIElements/UIElementHandler.h"

namespace Orchid {
namespace SkinEngine {

// Declares the handlers that turn film strip elements into widgets. GetName gives the element's
// tag, GetRows its attributes, and Open builds the widget, returning false when a step it counts
// has failed. They add no fields, and their methods are const, so what Open makes goes out through
// the handler argument.
class CImageParamKnobHandler final : public CUIElementHandler
{
public:
  CImageParamKnobHandler() : CUIElementHandler(ECloseKind::kWidget) {}
  char const* GetName() const override { return "IMAGE_PARAM_KNOB"; }
  SElementRows GetRows() const override;
  bool Open(CSkinUIElementsHandler& handler, Attributes const& attributes) const override;
};

// Takes a loop attribute, which the knob lacks, and no drag settings.
class CImageParamButtonHandler final : public CUIElementHandler
{
public:
  CImageParamButtonHandler() : CUIElementHandler(ECloseKind::kWidget) {}
  char const* GetName() const override { return "IMAGE_PARAM_BUTTON"; }
  SElementRows GetRows() const override;
  bool Open(CSkinUIElementsHandler& handler, Attributes const& attributes) const override;
};

// Binds its parameter as const.
class CImageParamMeterHandler final : public CUIElementHandler
{
public:
  CImageParamMeterHandler() : CUIElementHandler(ECloseKind::kWidget) {}
  char const* GetName() const override { return "IMAGE_PARAM_METER"; }
  SElementRows GetRows() const override;
  bool Open(CSkinUIElementsHandler& handler, Attributes const& attributes) const override;
};

}  // namespace SkinEngine
}  // namespace Orchid
