/*
 * The viewer is declared before the drawer, which keeps a pointer to it, so it is destroyed after
 * the drawer.
 */
#include "Orchid/DataModel/GUIWidgets/GUICurveViewer.h"

namespace Orchid {
namespace DataModel {
namespace GUIWidgets {

CGUICurveViewer::CGUICurveViewer(Controls::IConstCaptureCurveObject& curve) : m_viewer(curve), m_drawer(m_viewer)
{
  ConnectGraphics();
  SetHitTestable(false);
}

CGUICurveViewer::~CGUICurveViewer() { DisconnectGraphics(); }

}  // namespace GUIWidgets
}  // namespace DataModel
}  // namespace Orchid
