/*
 * Connects each ruler's drawer to the axis it labels, either its own or one of a curve viewer's
 * two, and turns hit testing off.
 */
#include "Orchid/DataModel/GUIWidgets/GUIRuler.h"

namespace Orchid {
namespace DataModel {
namespace GUIWidgets {

CGUIRuler::CGUIRuler(Objects::IConstParamInfo const& info) : m_axis(info), m_drawer(m_axis)
{
  ConnectGraphics();
  SetHitTestable(false);
}

CGUIRuler::~CGUIRuler() { DisconnectGraphics(); }

CGUICurveRulerBase::CGUICurveRulerBase(Controls::IConstCaptureCurveObject& curve, bool yAxis)
    : m_viewer(curve), m_drawer(yAxis ? *m_viewer.GetYConfig() : *m_viewer.GetXConfig())
{
  // The drawer starts out horizontal, so only the y axis has to set its orientation.
  if (yAxis)
    m_drawer.SetOrientation(CGUIRulerGraphics::kVertical);
  ConnectGraphics();
  SetHitTestable(false);
}

CGUICurveRulerBase::~CGUICurveRulerBase() { DisconnectGraphics(); }

}  // namespace GUIWidgets
}  // namespace DataModel
}  // namespace Orchid
