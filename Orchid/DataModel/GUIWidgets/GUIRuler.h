// The ruler widgets: one over a parameter axis of its own, and two over the x or the y axis of a
// curve viewer, whose labels follow a curve graph's zoom and offset. None takes input.
// GUI thread only.
#pragma once

#include "Orchid/DataModel/Controls/CurveViewer.h"
#include "Orchid/DataModel/Controls/ParamViewerConfig.h"
#include "Orchid/DataModel/GUIWidgets/GUIRulerGraphics.h"
#include "Orchid/GUI/LightWidgets/LightWidget.h"

namespace Orchid {
namespace DataModel {
namespace GUIWidgets {

class CGUIRuler : public GUI::CLightWidget
{
public:
  // info is not owned; the element binds the real description through the axis's Connect.
  explicit CGUIRuler(Objects::IConstParamInfo const& info);
  ~CGUIRuler() override;

  Controls::CParamViewerConfig& GetAxis() { return m_axis; }
  CGUIRulerGraphics& GetDrawer() { return m_drawer; }

  Graphics::I2DGraphics* GetGraphics() override { return &m_drawer; }
  using GUI::CLightWidget::GetGraphics;

private:
  Controls::CParamViewerConfig m_axis;
  CGUIRulerGraphics m_drawer;
};

// The labels of a curve viewer's x axis (horizontal) or y axis (vertical).
class CGUICurveRulerBase : public GUI::CLightWidget
{
public:
  ~CGUICurveRulerBase() override;

  Controls::CCurveViewer& GetViewer() { return m_viewer; }
  CGUIRulerGraphics& GetDrawer() { return m_drawer; }

  Graphics::I2DGraphics* GetGraphics() override { return &m_drawer; }
  using GUI::CLightWidget::GetGraphics;

protected:
  // curve is not owned; the element binds the real curve later through the viewer's Connect.
  CGUICurveRulerBase(Controls::IConstCaptureCurveObject& curve, bool yAxis);

private:
  Controls::CCurveViewer m_viewer;
  CGUIRulerGraphics m_drawer;
};

class CGUIXCurveRuler : public CGUICurveRulerBase
{
public:
  explicit CGUIXCurveRuler(Controls::IConstCaptureCurveObject& curve) : CGUICurveRulerBase(curve, false) {}
};

class CGUIYCurveRuler : public CGUICurveRulerBase
{
public:
  explicit CGUIYCurveRuler(Controls::IConstCaptureCurveObject& curve) : CGUICurveRulerBase(curve, true) {}
};

}  // namespace GUIWidgets
}  // namespace DataModel
}  // namespace Orchid
