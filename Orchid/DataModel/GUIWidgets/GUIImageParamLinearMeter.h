// The linear meter: a bar filled in proportion to a parameter's position, with an optional thumb
// riding on it, showing the parameter without editing it. Image slot 0 is the disabled look, 1
// the enabled one. It takes no mouse input. GUI thread only.
#pragma once

#include "Orchid/DataModel/Controls/ParamViewer.h"
#include "Orchid/DataModel/GUIWidgets/GUISkinParamLinearMeterGraphics.h"
#include "Orchid/GUI/IWidgetBase.h"
#include "Orchid/GUI/LightWidgets/LightWidget.h"

namespace Orchid {
namespace DataModel {
namespace GUIWidgets {

class CGUIImageParamLinearMeterGraphics : public TGUISkinParamLinearMeterGraphics<2, GUI::IWidgetBase::EWidgetState>
{
public:
  CGUIImageParamLinearMeterGraphics(Controls::IParamViewer* viewer,
                                    Core::TIConstValue<GUI::IWidgetBase::EWidgetState> const* state)
      : TGUISkinParamLinearMeterGraphics(viewer, state)
  {
    UpdateState();
    UpdateValue();
  }

  // Slot 1 for any state but disabled.
  int MapState(GUI::IWidgetBase::EWidgetState state) const override { return state != 0 ? 1 : 0; }
};

class CGUIImageParamLinearMeter : public GUI::CLightWidget
{
public:
  // param is not owned and must not be null; the element binds the real parameter later through
  // the viewer's Connect.
  explicit CGUIImageParamLinearMeter(Controls::IConstCaptureParamObject* param);
  ~CGUIImageParamLinearMeter() override;

  Controls::CParamViewer& GetViewer() { return m_viewer; }
  CGUIImageParamLinearMeterGraphics& GetMeterGraphics() { return m_graphics; }

  Graphics::I2DGraphics* GetGraphics() override { return &m_graphics; }
  using GUI::CLightWidget::GetGraphics;

private:
  Controls::CParamViewer m_viewer;
  CGUIImageParamLinearMeterGraphics m_graphics;
};

}  // namespace GUIWidgets
}  // namespace DataModel
}  // namespace Orchid
