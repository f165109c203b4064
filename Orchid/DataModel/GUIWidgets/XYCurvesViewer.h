// The XY curves graph widget: two curve viewers, X(t) and Y(t), and the drawer that plots the
// point (X(t), Y(t)). It takes no mouse input. GUI thread only.
#pragma once

#include "Orchid/DataModel/Controls/CurveViewer.h"
#include "Orchid/DataModel/GUIWidgets/XYCurvesGraphics.h"
#include "Orchid/GUI/LightWidgets/LightWidget.h"

namespace Orchid {
namespace DataModel {
namespace GUIWidgets {

class CXYCurvesViewer : public GUI::CLightWidget
{
public:
  // The curves are not owned; the element binds the real ones through the viewers' Connect.
  CXYCurvesViewer(Controls::IConstCaptureCurveObject& xCurve, Controls::IConstCaptureCurveObject& yCurve);
  ~CXYCurvesViewer() override;

  Controls::CCurveViewer& GetXViewer() { return m_xViewer; }
  Controls::CCurveViewer& GetYViewer() { return m_yViewer; }
  CXYCurvesGraphics& GetDrawer() { return m_drawer; }

  Graphics::I2DGraphics* GetGraphics() override { return &m_drawer; }
  using GUI::CLightWidget::GetGraphics;

private:
  Controls::CCurveViewer m_xViewer;
  Controls::CCurveViewer m_yViewer;
  CXYCurvesGraphics m_drawer;
};

}  // namespace GUIWidgets
}  // namespace DataModel
}  // namespace Orchid
