#include "Orchid/DataModel/GUIWidgets/ImageJoystickGraphics.h"

#include "Orchid/Graphics/IDrawSurface.h"

namespace Orchid {
namespace DataModel {
namespace GUIWidgets {

CImageJoystickGraphics::CImageJoystickGraphics(Core::TIConstValue<PushableWidget::EStateValue> const* state,
                                               Controls::IParamControl* x, Controls::IParamControl* y)
    : m_thumb(0, 0, 0, 0), m_thumbCenterX(-1), m_thumbCenterY(-1), m_state(state), m_x(x), m_y(y), m_hMargin(0),
      m_vMargin(0), m_valueCommand(this, &CImageJoystickGraphics::UpdateThumb),
      m_stateCommand(this, &Graphics::C2DGraphicsBase::Invalidate)
{
  m_images.SetCount(kStateSlots);
  m_x->GetPositionChangedEvents()->AddListener(&m_valueCommand);
  m_y->GetPositionChangedEvents()->AddListener(&m_valueCommand);
  // The thumb's place also follows the pad's size.
  GetSizeChangedEvents().AddListener(&m_valueCommand);
  m_state->GetValueChangedEvents()->AddListener(&m_stateCommand);
}

CImageJoystickGraphics::~CImageJoystickGraphics()
{
  m_x->GetPositionChangedEvents()->RemoveListener(&m_valueCommand);
  m_y->GetPositionChangedEvents()->RemoveListener(&m_valueCommand);
  GetSizeChangedEvents().RemoveListener(&m_valueCommand);
  m_state->GetValueChangedEvents()->RemoveListener(&m_stateCommand);
}

void CImageJoystickGraphics::SetThumbCenter(std::int32_t x, std::int32_t y)
{
  m_thumbCenterX = x;
  m_thumbCenterY = y;
  UpdateThumb();
}

void CImageJoystickGraphics::SetHMargin(std::int32_t margin)
{
  if (margin == m_hMargin)
    return;
  m_hMargin = margin;
  m_marginEvents.Notify();
  UpdateThumb();
  Invalidate();
}

void CImageJoystickGraphics::SetVMargin(std::int32_t margin)
{
  if (margin == m_vMargin)
    return;
  m_vMargin = margin;
  m_marginEvents.Notify();
  UpdateThumb();
  Invalidate();
}

Core::C2DRectangle CImageJoystickGraphics::ComputeThumb() const
{
  const Core::C2DSize image = m_images.GetImageSize(1), size = GetSize();
  const int cx = m_thumbCenterX == -1 ? image.width / 2 : m_thumbCenterX;
  const int cy = m_thumbCenterY == -1 ? image.height / 2 : m_thumbCenterY;
  const int left = static_cast<int>((size.width - 2 * m_hMargin) * m_x->GetPosition() + 0.5) + m_hMargin - cx;
  const int top = static_cast<int>((size.height - 2 * m_vMargin) * (1.0 - m_y->GetPosition()) + 0.5) + m_vMargin - cy;
  return Core::C2DRectangle(left, top, image.width, image.height);
}

void CImageJoystickGraphics::UpdateThumb()
{
  const Core::C2DRectangle thumb = ComputeThumb();
  if (thumb.GetPosition() == m_thumb.GetPosition() && thumb.GetSize() == m_thumb.GetSize())
    return;
  InvalidateRect(m_thumb);
  InvalidateRect(thumb);
  m_thumb = thumb;
}

void CImageJoystickGraphics::Draw(Graphics::IDrawSurface& surface, Graphics::ISimple2DRegion const*)
{
  // The images may have come after the last move.
  m_thumb = ComputeThumb();
  if (Graphics::CImageElement* element = m_images.GetElement(StateSlot()))
    element->Draw(surface, m_thumb.GetPosition());
}

bool CImageJoystickGraphics::HitTest(Core::C2DPoint const& point)
{
  return m_images.HitTestElement(StateSlot(), point, m_thumb.GetPosition());
}

}  // namespace GUIWidgets
}  // namespace DataModel
}  // namespace Orchid
