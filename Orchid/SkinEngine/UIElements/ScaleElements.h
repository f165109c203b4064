// The decorative and labelling elements: a frame drawn from nine images, the graduation labels
// of a parameter's range, and the labels of a curve's horizontal and vertical axes.
#pragma once

#include "Orchid/SkinEngine/UIElements/UIElementHandler.h"

namespace Orchid {
namespace SkinEngine {

class CImageGroupBoxHandler final : public CUIElementHandler
{
public:
  CImageGroupBoxHandler() : CUIElementHandler(ECloseKind::kWidget) {}
  char const* GetName() const override { return "IMAGE_GROUP_BOX"; }
  SElementRows GetRows() const override;
  bool Open(CSkinUIElementsHandler& handler, Attributes const& attributes) const override;
};

class CRulerHandler final : public CUIElementHandler
{
public:
  CRulerHandler() : CUIElementHandler(ECloseKind::kWidget) {}
  char const* GetName() const override { return "RULER"; }
  SElementRows GetRows() const override;
  bool Open(CSkinUIElementsHandler& handler, Attributes const& attributes) const override;
};

// CURVE_XSCALE (horizontal labels of the x axis) and CURVE_YSCALE (vertical, of the y axis).
class CCurveScaleHandler final : public CUIElementHandler
{
public:
  explicit CCurveScaleHandler(bool yAxis) : CUIElementHandler(ECloseKind::kWidget), m_yAxis(yAxis) {}
  char const* GetName() const override { return m_yAxis ? "CURVE_YSCALE" : "CURVE_XSCALE"; }
  SElementRows GetRows() const override;
  bool Open(CSkinUIElementsHandler& handler, Attributes const& attributes) const override;

private:
  bool m_yAxis;
};

}  // namespace SkinEngine
}  // namespace Orchid
