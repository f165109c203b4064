// The film-strip meter: one frame of a film strip chosen from a parameter's position, like the
// knob but read-only; strip slot 1 is shown while the widget is enabled, slot 0 while it is
// disabled. It takes no mouse input. GUI thread only.
#pragma once

#include "Orchid/DataModel/Controls/ParamViewer.h"
#include "Orchid/DataModel/GUIWidgets/ParamKnobGraphics.h"
#include "Orchid/DataModel/GUIWidgets/WidgetState.h"
#include "Orchid/GUI/LightWidgets/LightWidget.h"

namespace Orchid {
namespace DataModel {
namespace GUIWidgets {

// The inactive state read as the pushable values that index the same two slots: inactive as
// disabled (0), active as normal (1).
class CInactiveAsPushableState : public virtual Core::TIConstValue<PushableWidget::EStateValue>
{
public:
  // state is not owned and must outlive the adapter.
  explicit CInactiveAsPushableState(CInactiveWidgetState const& state) : m_state(state) {}

  PushableWidget::EStateValue GetValue() const override
  {
    return m_state.GetValue() == InactiveWidget::Active ? PushableWidget::Normal : PushableWidget::Disabled;
  }
  Core::IEventProvider* GetValueChangedEvents() const override { return m_state.GetValueChangedEvents(); }

private:
  CInactiveWidgetState const& m_state;
};

class CGUIImageParamMeter : public GUI::CLightWidget
{
public:
  // param is not owned and must not be null; the element binds the real parameter later through
  // the viewer's Connect. Two frames until SetFramesCount says otherwise.
  explicit CGUIImageParamMeter(Controls::IConstCaptureParamObject* param);
  ~CGUIImageParamMeter() override;

  Controls::CParamViewer& GetViewer() { return m_viewer; }
  // The film-strip drawing: SetFramesCount (also the viewer's positions count),
  // SetHorizontalImages, FitSizeToImages, and the strips in slots 0 (disabled) and 1.
  CParamKnobGraphics& GetMeterGraphics() { return m_graphics; }

  Graphics::I2DGraphics* GetGraphics() override { return &m_graphics; }
  using GUI::CLightWidget::GetGraphics;

private:
  Controls::CParamViewer m_viewer;
  CInactiveWidgetState m_state;
  CInactiveAsPushableState m_stateSlots;
  CParamKnobGraphics m_graphics;
};

}  // namespace GUIWidgets
}  // namespace DataModel
}  // namespace Orchid
