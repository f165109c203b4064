/*
 * Turns a pointer position inside the area into two positions in [0, 1] and writes them to the
 * controls. The size is read on each move, so a resize needs no notice here.
 */
#include "Orchid/DataModel/GUIWidgets/MouseCoordinatesMouseControl.h"

namespace Orchid {
namespace DataModel {
namespace GUIWidgets {

CMouseCoordinatesMouseControl::CMouseCoordinatesMouseControl(GUI::IMouseTarget* next,
                                                             Graphics::IConst2DSize const& size,
                                                             Controls::IParamControl& x, Controls::IParamControl& y)
    : CMouseTarget(next), m_size(&size), m_x(&x), m_y(&y)
{
}

void CMouseCoordinatesMouseControl::OnMouseMove(GUI::IMouseEvent const& event)
{
  FollowPointer(event.GetPosition());
  CMouseTarget::OnMouseMove(event);
}

void CMouseCoordinatesMouseControl::FollowPointer(Core::C2DPoint const& point)
{
  const Core::C2DSize size = m_size->GetSize();
  // Outside points are dropped, not clamped: both controls keep their values.
  if (point.x < 0 || point.x >= size.width || point.y < 0 || point.y >= size.height)
    return;
  if (size.width > 1)
    m_x->SetPosition(static_cast<double>(point.x) / (size.width - 1));
  // Rows count downwards, hence the flip: at height 101, row 0 gives 100 / 100 = 1 and row 100
  // gives 0.
  if (size.height > 1)
    m_y->SetPosition(static_cast<double>(size.height - 1 - point.y) / (size.height - 1));
}

}  // namespace GUIWidgets
}  // namespace DataModel
}  // namespace Orchid
