// Mouse behaviour that writes the pointer's position over an area into two parameter controls
// while it moves, with or without a button and without opening a gesture: x from 0 at the left
// column to 1 at the right one, y from 0 at the bottom row to 1 at the top one.
#pragma once

#include "Orchid/DataModel/Controls/ParamControl.h"
#include "Orchid/GUI/EventsTargets.h"
#include "Orchid/Graphics/I2DGraphics.h"

namespace Orchid {
namespace DataModel {
namespace GUIWidgets {

class CMouseCoordinatesMouseControl : public GUI::CMouseTarget
{
public:
  // None is owned; size is the area's (the widget's graphics).
  CMouseCoordinatesMouseControl(GUI::IMouseTarget* next, Graphics::IConst2DSize const& size, Controls::IParamControl& x,
                                Controls::IParamControl& y);

  // Follows the pointer, then passes the move on.
  void OnMouseMove(GUI::IMouseEvent const& event) override;

protected:
  // Writes x and y when point lies inside the area; an axis of one pixel is not written.
  void FollowPointer(Core::C2DPoint const& point);
  Core::C2DSize GetAreaSize() const { return m_size->GetSize(); }
  Controls::IParamControl& X() { return *m_x; }
  Controls::IParamControl& Y() { return *m_y; }

private:
  Graphics::IConst2DSize const* m_size;
  Controls::IParamControl* m_x;
  Controls::IParamControl* m_y;
};

}  // namespace GUIWidgets
}  // namespace DataModel
}  // namespace Orchid
