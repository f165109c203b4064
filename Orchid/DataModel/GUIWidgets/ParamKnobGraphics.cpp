/*
 * Turns a parameter's position and a widget state into two indices of a film-strip drawer: the
 * frame and the image. Position and state events both run Update, which passes on an index only
 * when it differs from the cached one. Redraws travel the other way: the drawer reports a
 * rectangle and the relay sends it to this drawing's own listeners.
 */
#include "Orchid/DataModel/GUIWidgets/ParamKnobGraphics.h"

#include <algorithm>

namespace Orchid {
namespace DataModel {
namespace GUIWidgets {

CParamKnobGraphics::CParamKnobGraphics(Controls::IParamViewer* viewer,
                                       Core::TIConstValue<PushableWidget::EStateValue> const* state)
    : m_viewer(viewer), m_state(state), m_updateCommand(this, &CParamKnobGraphics::Update),
      m_redrawRelay(this, &CParamKnobGraphics::RelayRedraw), m_framesCount(1), m_frame(0), m_stateIndex(0)
{
  // The slots exist before the first Update picks an image index.
  m_drawer.GetCatalog().SetCount(kStateSlots);
  m_viewer->GetPositionChangedEvents()->AddListener(&m_updateCommand);
  if (m_state != nullptr)
    m_state->GetValueChangedEvents()->AddListener(&m_updateCommand);
  m_drawer.AddRedrawListener(&m_redrawRelay);
  Update();
}

CParamKnobGraphics::~CParamKnobGraphics()
{
  // The listeners are members of this object, so they leave the lists before the members are
  // destroyed.
  m_drawer.GetRedrawEvents().RemoveListener(&m_redrawRelay);
  if (m_state != nullptr)
    m_state->GetValueChangedEvents()->RemoveListener(&m_updateCommand);
  m_viewer->GetPositionChangedEvents()->RemoveListener(&m_updateCommand);
}

void CParamKnobGraphics::SetFramesCount(int count)
{
  count = std::max(count, 1);
  m_drawer.GetCatalog().SetCount(kStateSlots);
  // If this call fires a position change, Update still runs with the old frame count; the Update
  // at the end computes the frame again with the new one.
  m_viewer->SetPositionsCount(count);
  m_framesCount = count;
  m_drawer.SetFrameCount(count);
  Update();
}

void CParamKnobGraphics::SetHorizontalImages(bool horizontal)
{
  m_drawer.SetVertical(!horizontal);
  m_drawer.Invalidate();
}

void CParamKnobGraphics::FitSizeToImages()
{
  m_drawer.UpdateSize();
  C2DGraphicsBase::SetSize(m_drawer.GetSize());
}

int CParamKnobGraphics::LimitFramesToStrip()
{
  const int length = m_drawer.GetStripLength();
  if (length <= 0 || m_framesCount <= length)
    return 0;
  m_framesCount = length;
  m_drawer.SetFrameCount(length);
  Update();
  return length;
}

void CParamKnobGraphics::Update()
{
  // Adding 0.5 before the cast rounds to the nearest frame: with 5 frames, position 0.6 gives 0.6
  // * 4 + 0.5 = 2.9, so frame 2. With one frame the result is 0 at every position.
  const double position = m_viewer->GetPosition();
  // Positions lie in [0, 1]: the product stays within the frame range.
  const int frame = static_cast<int>(position * (m_framesCount - 1) + 0.5);
  if (frame != m_frame) {
    m_frame = frame;
    m_drawer.SetFrameIndex(frame);
  }
  // Without a state value the drawing stays on the Normal strip.
  const int state = m_state != nullptr ? static_cast<int>(m_state->GetValue()) : PushableWidget::Normal;
  if (state != m_stateIndex) {
    m_stateIndex = state;
    // Redraws only when the new state shows another image.
    m_drawer.SetImageIndex(state);
  }
}

void CParamKnobGraphics::SetSize(Core::C2DSize const& size)
{
  m_drawer.SetSize(size);
  C2DGraphicsBase::SetSize(size);
}

void CParamKnobGraphics::Draw(Graphics::IDrawSurface& surface, Graphics::ISimple2DRegion const* region)
{
  m_drawer.Draw(surface, region);
}

void CParamKnobGraphics::RelayRedraw(Core::C2DRectangle const& rect)
{
  // The redraw provider is reached through its base interface; if it cannot notify with a
  // rectangle, the redraw is dropped.
  auto* notify = dynamic_cast<Core::TIArgNotify<Core::C2DRectangle const&>*>(&GetRedrawEvents());
  if (notify != nullptr)
    notify->Notify(rect);
}

}  // namespace GUIWidgets
}  // namespace DataModel
}  // namespace Orchid
