/*
 * Ties the drawer's connection to the widget's lifetime: it is made once both members exist and
 * undone before either member is destroyed.
 */
#include "Orchid/DataModel/GUIWidgets/GUISurfaceColorMap.h"

namespace Orchid {
namespace DataModel {
namespace GUIWidgets {

CGUISurfaceColorMap::CGUISurfaceColorMap(Controls::IConstCaptureSurfaceObject& surface)
    : m_viewer(surface), m_drawer(m_viewer)
{
  SetHitTestable(false);
  ConnectGraphics();
}

CGUISurfaceColorMap::~CGUISurfaceColorMap() { DisconnectGraphics(); }

}  // namespace GUIWidgets
}  // namespace DataModel
}  // namespace Orchid
