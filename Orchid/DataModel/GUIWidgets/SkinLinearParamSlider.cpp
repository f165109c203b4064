/*
 * Adds a jump to the pressed point to the knob's mouse behaviour and ties the drag speed to the
 * bar's length. A press outside the thumb first writes the new position and then runs the knob's
 * handler. When the bar changes size, its event leads through OnBarResized to SetPixelRange, which
 * updates mouse and keys together.
 */
#include "Orchid/DataModel/GUIWidgets/SkinLinearParamSlider.h"

#include "Orchid/GUI/IInputEvents.h"

namespace Orchid {
namespace DataModel {
namespace GUIWidgets {

CParamSliderMouseTarget::CParamSliderMouseTarget(GUI::IMouseTarget* next, GUI::ILightWidget* widget,
                                                 Controls::IParamControl* control, CPushableWidgetState* state,
                                                 CSkinParamLinearSliderGraphics* graphics)
    : CParamKnobMouseControl(next, widget, control, state), m_graphics(graphics)
{
}

void CParamSliderMouseTarget::OnLeftButtonDown(GUI::IMouseEvent const& event)
{
  const Core::C2DPoint p = event.GetPosition();
  const Core::C2DPoint thumb = m_graphics->GetThumbPosition();
  // HitsThumb takes a point relative to the thumb's own corner, hence the subtraction.
  const bool onThumb = m_graphics->HitsThumb(Core::C2DPoint(p.x - thumb.x, p.y - thumb.y));
  if (!onThumb && !event.IsModifierPressed(GUI::kModifierAlt)) {
    CMultiBitmapLinearDrawer const& bar = m_graphics->GetBar();
    const int travel = bar.GetTravel();
    const Core::C2DPoint origin = m_graphics->GetBarOrigin();
    double position = 0.0;
    // Horizontal: with travel 100, margin 10 and origin 5, a press at x = 65 gives (65 - 10 - 5) /
    // 100 = 0.5. Vertical positions count from the bottom, so the margin after the travel lies at
    // the top and the share is taken from 1. Without travel the position is 0 and nothing is
    // divided.
    if (travel > 0)
      position = bar.IsHorizontal() ? static_cast<double>(p.x - bar.GetMarginBefore() - origin.x) / travel
                                    : 1.0 - static_cast<double>(p.y - origin.y - bar.GetMarginAfter()) / travel;
    // The jump and the drag that follows it are one gesture: the drag's hold takes it over.
    GetControl().HoldGesture();
    // The write comes before the knob's handler, so that handler already finds the control at the
    // pressed point.
    GetControl().SetPosition(position);
    CParamKnobMouseControl::OnLeftButtonDown(event);
    // Gives back this method's own hold only; the button is still down, and the drag keeps its
    // hold.
    GetControl().ReleaseGesture();
    return;
  }
  CParamKnobMouseControl::OnLeftButtonDown(event);
}

// The drawing and the handlers receive addresses of members declared before them, so the
// declaration order in the class matters.
CSkinLinearParamSlider::CSkinLinearParamSlider(Controls::ICaptureParamObject* param)
    : m_control(param), m_state(this), m_graphics(&m_control, &GetStateValue()),
      m_mouse(CLightWidget::GetMouseHandler(), this, &m_control, &m_state, &m_graphics),
      m_keys(CLightWidget::GetKeyboardHandler(), &m_control, this),
      m_barListener(this, &CSkinLinearParamSlider::OnBarResized)
{
  m_graphics.GetBar().GetSizeChangedEvents().AddListener(&m_barListener);
  ConnectGraphics();
}

CSkinLinearParamSlider::~CSkinLinearParamSlider()
{
  m_graphics.GetBar().GetSizeChangedEvents().RemoveListener(&m_barListener);
  DisconnectGraphics();
}

void CSkinLinearParamSlider::SetPixelRange(int pixels)
{
  m_mouse.SetPixelRange(pixels);
  m_keys.SetStepsPerRange(pixels);
}

void CSkinLinearParamSlider::SetHorizontal(bool horizontal)
{
  // Drawing and mouse each keep an orientation, and both must change together for the drag to
  // follow the bar.
  m_graphics.SetHorizontal(horizontal);
  m_mouse.SetHorizontal(horizontal);
}

// With a travel of 120, a drag of 120 pixels covers the whole range and the keys take 120 steps.
void CSkinLinearParamSlider::OnBarResized() { SetPixelRange(m_graphics.GetBar().GetTravel()); }

}  // namespace GUIWidgets
}  // namespace DataModel
}  // namespace Orchid
