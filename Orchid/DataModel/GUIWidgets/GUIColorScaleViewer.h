// The colour scale widget: an axis configuration of its own over a parameter description, and the
// strip drawer. It takes no mouse input. GUI thread only.
#pragma once

#include "Orchid/DataModel/Controls/ParamViewerConfig.h"
#include "Orchid/DataModel/GUIWidgets/ColorScaleGraphics.h"
#include "Orchid/GUI/LightWidgets/LightWidget.h"

namespace Orchid {
namespace DataModel {
namespace GUIWidgets {

class CGUIColorScaleViewer : public GUI::CLightWidget
{
public:
  // info is not owned; the element binds the real description through the axis's Connect.
  explicit CGUIColorScaleViewer(Objects::IConstParamInfo const& info);
  ~CGUIColorScaleViewer() override;

  Controls::CParamViewerConfig& GetAxis() { return m_axis; }
  CColorScaleGraphics& GetDrawer() { return m_drawer; }

  Graphics::I2DGraphics* GetGraphics() override { return &m_drawer; }
  using GUI::CLightWidget::GetGraphics;

private:
  Controls::CParamViewerConfig m_axis;
  CColorScaleGraphics m_drawer;
};

}  // namespace GUIWidgets
}  // namespace DataModel
}  // namespace Orchid
