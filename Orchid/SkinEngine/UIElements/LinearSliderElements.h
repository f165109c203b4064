// The bar-and-thumb elements: IMAGE_PARAM_SLIDER (a linear control of one parameter) and
// IMAGE_PARAM_LINEAR_METER (a read-only view of one).
#pragma once

#include "Orchid/SkinEngine/UIElements/UIElementHandler.h"

namespace Orchid {
namespace SkinEngine {

class CImageParamSliderHandler final : public CUIElementHandler
{
public:
  CImageParamSliderHandler() : CUIElementHandler(ECloseKind::kWidget) {}
  char const* GetName() const override { return "IMAGE_PARAM_SLIDER"; }
  SElementRows GetRows() const override;
  bool Open(CSkinUIElementsHandler& handler, Attributes const& attributes) const override;
};

class CImageParamLinearMeterHandler final : public CUIElementHandler
{
public:
  CImageParamLinearMeterHandler() : CUIElementHandler(ECloseKind::kWidget) {}
  char const* GetName() const override { return "IMAGE_PARAM_LINEAR_METER"; }
  SElementRows GetRows() const override;
  bool Open(CSkinUIElementsHandler& handler, Attributes const& attributes) const override;
};

}  // namespace SkinEngine
}  // namespace Orchid
