// The elements that edit two or three parameters (six for the zoom selection) with one gesture:
// XY_PARAM_PAD, XYZ_PARAM_SCRATCH_PAD, XYZ_IMAGE_PARAM_JOYSTICK and XY_ZOOM_SELECT_PAD. Each axis
// reads the control attributes under its prefix ("x_", "y_", "z_", "x_zoom_" …).
#pragma once

#include "Orchid/SkinEngine/UIElements/UIElementHandler.h"

namespace Orchid {
namespace SkinEngine {

class CXYParamPadHandler final : public CUIElementHandler
{
public:
  CXYParamPadHandler() : CUIElementHandler(ECloseKind::kWidget) {}
  char const* GetName() const override { return "XY_PARAM_PAD"; }
  SElementRows GetRows() const override;
  bool Open(CSkinUIElementsHandler& handler, Attributes const& attributes) const override;
};

class CXYZParamScratchPadHandler final : public CUIElementHandler
{
public:
  CXYZParamScratchPadHandler() : CUIElementHandler(ECloseKind::kWidget) {}
  char const* GetName() const override { return "XYZ_PARAM_SCRATCH_PAD"; }
  SElementRows GetRows() const override;
  bool Open(CSkinUIElementsHandler& handler, Attributes const& attributes) const override;
};

class CXYZImageParamJoystickHandler final : public CUIElementHandler
{
public:
  CXYZImageParamJoystickHandler() : CUIElementHandler(ECloseKind::kWidget) {}
  char const* GetName() const override { return "XYZ_IMAGE_PARAM_JOYSTICK"; }
  SElementRows GetRows() const override;
  bool Open(CSkinUIElementsHandler& handler, Attributes const& attributes) const override;
};

class CXYZoomSelectPadHandler final : public CUIElementHandler
{
public:
  CXYZoomSelectPadHandler() : CUIElementHandler(ECloseKind::kWidget) {}
  char const* GetName() const override { return "XY_ZOOM_SELECT_PAD"; }
  SElementRows GetRows() const override;
  bool Open(CSkinUIElementsHandler& handler, Attributes const& attributes) const override;
};

}  // namespace SkinEngine
}  // namespace Orchid
