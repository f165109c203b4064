/*
 * Builds the two viewers first and the drawer over them, then connects the graphics to the widget.
 */
#include "Orchid/DataModel/GUIWidgets/XYCurvesViewer.h"

namespace Orchid {
namespace DataModel {
namespace GUIWidgets {

CXYCurvesViewer::CXYCurvesViewer(Controls::IConstCaptureCurveObject& xCurve, Controls::IConstCaptureCurveObject& yCurve)
    : m_xViewer(xCurve), m_yViewer(yCurve), m_drawer(m_xViewer, m_yViewer)
{
  ConnectGraphics();
  SetHitTestable(false);
}

// Members are destroyed after this body, so the drawer still exists while it is disconnected.
CXYCurvesViewer::~CXYCurvesViewer() { DisconnectGraphics(); }

}  // namespace GUIWidgets
}  // namespace DataModel
}  // namespace Orchid
