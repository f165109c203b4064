/*
 * Shows one image out of a catalog, using the widget's state value as the index. A state change
 * runs UpdateIndex, which hands the value to the inner drawer; the drawer's redraw rectangles come
 * back through the relay to this drawing's listeners.
 */
#include "Orchid/DataModel/GUIWidgets/PushableImageWidgetGraphics.h"

namespace Orchid {
namespace DataModel {
namespace GUIWidgets {

CPushableImageWidgetGraphics::CPushableImageWidgetGraphics(Core::TIConstValue<PushableWidget::EStateValue> const* state)
    : m_state(state), m_stateListener(this, &CPushableImageWidgetGraphics::UpdateIndex),
      m_redrawRelay(this, &CPushableImageWidgetGraphics::RelayRedraw)
{
  // All slots are there before UpdateIndex selects one.
  m_drawer.GetCatalog().SetCount(kSlotCount);
  if (m_state != nullptr)
    m_state->GetValueChangedEvents()->AddListener(&m_stateListener);
  m_drawer.AddRedrawListener(&m_redrawRelay);
  UpdateIndex();
}

CPushableImageWidgetGraphics::~CPushableImageWidgetGraphics()
{
  // Both listeners live in this object, so neither may stay registered after it is gone.
  m_drawer.GetRedrawEvents().RemoveListener(&m_redrawRelay);
  if (m_state != nullptr)
    m_state->GetValueChangedEvents()->RemoveListener(&m_stateListener);
}

void CPushableImageWidgetGraphics::FitSizeToImage()
{
  m_drawer.UpdateSize();
  C2DGraphicsBase::SetSize(m_drawer.GetSize());
}

void CPushableImageWidgetGraphics::SetSize(Core::C2DSize const& size)
{
  m_drawer.SetSize(size);
  C2DGraphicsBase::SetSize(size);
}

void CPushableImageWidgetGraphics::Draw(Graphics::IDrawSurface& surface, Graphics::ISimple2DRegion const* region)
{
  m_drawer.Draw(surface, region);
}

// A null state leaves the drawer's index untouched.
void CPushableImageWidgetGraphics::UpdateIndex()
{
  if (m_state != nullptr)
    m_drawer.SetIndex(static_cast<int>(m_state->GetValue()));
}

void CPushableImageWidgetGraphics::RelayRedraw(Core::C2DRectangle const& rect)
{
  // A provider that takes no rectangle gets no notification.
  auto* notify = dynamic_cast<Core::TIArgNotify<Core::C2DRectangle const&>*>(&GetRedrawEvents());
  if (notify != nullptr)
    notify->Notify(rect);
}

}  // namespace GUIWidgets
}  // namespace DataModel
}  // namespace Orchid
