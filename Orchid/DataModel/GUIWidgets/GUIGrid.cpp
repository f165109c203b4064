/*
 * Each grid widget builds its axes first, then a drawer over them, and connects that drawer last.
 */
#include "Orchid/DataModel/GUIWidgets/GUIGrid.h"

namespace Orchid {
namespace DataModel {
namespace GUIWidgets {

CGUIGrid::CGUIGrid(Objects::IConstParamInfo const& xInfo, Objects::IConstParamInfo const& yInfo)
    : m_xAxis(xInfo), m_yAxis(yInfo), m_drawer(m_xAxis, m_yAxis)
{
  ConnectGraphics();
  SetHitTestable(false);
}

CGUIGrid::~CGUIGrid() { DisconnectGraphics(); }

// Both axes come from m_viewer, so it must stay declared ahead of m_drawer, whose initialiser
// dereferences them.
CGUICurveGridViewer::CGUICurveGridViewer(Controls::IConstCaptureCurveObject& curve)
    : m_viewer(curve), m_drawer(*m_viewer.GetXConfig(), *m_viewer.GetYConfig())
{
  ConnectGraphics();
  SetHitTestable(false);
}

CGUICurveGridViewer::~CGUICurveGridViewer() { DisconnectGraphics(); }

}  // namespace GUIWidgets
}  // namespace DataModel
}  // namespace Orchid
