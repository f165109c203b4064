// The grid widgets: a grid over two parameter axes of its own, and a grid over the axes of a curve
// viewer, so that it follows a curve graph's zoom, offset and positions. Neither takes input.
// GUI thread only.
#pragma once

#include "Orchid/DataModel/Controls/CurveViewer.h"
#include "Orchid/DataModel/Controls/ParamViewerConfig.h"
#include "Orchid/DataModel/GUIWidgets/GridGraphics.h"
#include "Orchid/GUI/LightWidgets/LightWidget.h"

namespace Orchid {
namespace DataModel {
namespace GUIWidgets {

class CGUIGrid : public GUI::CLightWidget
{
public:
  // The descriptions are not owned; the element binds the real ones through the axes' Connect.
  CGUIGrid(Objects::IConstParamInfo const& xInfo, Objects::IConstParamInfo const& yInfo);
  ~CGUIGrid() override;

  Controls::CParamViewerConfig& GetXAxis() { return m_xAxis; }
  Controls::CParamViewerConfig& GetYAxis() { return m_yAxis; }
  CGridGraphics& GetDrawer() { return m_drawer; }

  Graphics::I2DGraphics* GetGraphics() override { return &m_drawer; }
  using GUI::CLightWidget::GetGraphics;

private:
  Controls::CParamViewerConfig m_xAxis;
  Controls::CParamViewerConfig m_yAxis;
  CGridGraphics m_drawer;
};

class CGUICurveGridViewer : public GUI::CLightWidget
{
public:
  // curve is not owned; the element binds the real curve later through the viewer's Connect.
  explicit CGUICurveGridViewer(Controls::IConstCaptureCurveObject& curve);
  ~CGUICurveGridViewer() override;

  Controls::CCurveViewer& GetViewer() { return m_viewer; }
  CGridGraphics& GetDrawer() { return m_drawer; }

  Graphics::I2DGraphics* GetGraphics() override { return &m_drawer; }
  using GUI::CLightWidget::GetGraphics;

private:
  Controls::CCurveViewer m_viewer;
  CGridGraphics m_drawer;
};

}  // namespace GUIWidgets
}  // namespace DataModel
}  // namespace Orchid
