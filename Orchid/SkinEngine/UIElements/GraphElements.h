// The elements that draw model data as a picture: a curve, two curves against each other, a
// surface as a colour map, a colour ramp along a parameter's range, and grid lines over
// parameter ranges or over a curve's axes. None takes mouse input unless "mouse_sensitive" is
// "true".
#pragma once

#include "Orchid/SkinEngine/UIElements/UIElementHandler.h"

namespace Orchid {
namespace SkinEngine {

class CCurveGraphHandler final : public CUIElementHandler
{
public:
  CCurveGraphHandler() : CUIElementHandler(ECloseKind::kWidget) {}
  char const* GetName() const override { return "CURVE_GRAPH"; }
  SElementRows GetRows() const override;
  bool Open(CSkinUIElementsHandler& handler, Attributes const& attributes) const override;
};

class CXYCurvesGraphHandler final : public CUIElementHandler
{
public:
  CXYCurvesGraphHandler() : CUIElementHandler(ECloseKind::kWidget) {}
  char const* GetName() const override { return "XY_CURVES_GRAPH"; }
  SElementRows GetRows() const override;
  bool Open(CSkinUIElementsHandler& handler, Attributes const& attributes) const override;
};

class CSurfaceColorMapHandler final : public CUIElementHandler
{
public:
  CSurfaceColorMapHandler() : CUIElementHandler(ECloseKind::kWidget) {}
  char const* GetName() const override { return "SURFACE_COLORMAP_2DPLOT"; }
  SElementRows GetRows() const override;
  bool Open(CSkinUIElementsHandler& handler, Attributes const& attributes) const override;
};

class CColorScaleHandler final : public CUIElementHandler
{
public:
  CColorScaleHandler() : CUIElementHandler(ECloseKind::kWidget) {}
  char const* GetName() const override { return "COLOR_SCALE"; }
  SElementRows GetRows() const override;
  bool Open(CSkinUIElementsHandler& handler, Attributes const& attributes) const override;
};

class CGridHandler final : public CUIElementHandler
{
public:
  CGridHandler() : CUIElementHandler(ECloseKind::kWidget) {}
  char const* GetName() const override { return "GRID"; }
  SElementRows GetRows() const override;
  bool Open(CSkinUIElementsHandler& handler, Attributes const& attributes) const override;
};

class CCurveGridHandler final : public CUIElementHandler
{
public:
  CCurveGridHandler() : CUIElementHandler(ECloseKind::kWidget) {}
  char const* GetName() const override { return "CURVE_GRID"; }
  SElementRows GetRows() const override;
  bool Open(CSkinUIElementsHandler& handler, Attributes const& attributes) const override;
};

}  // namespace SkinEngine
}  // namespace Orchid
