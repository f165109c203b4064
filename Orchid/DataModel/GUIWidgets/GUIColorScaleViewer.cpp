/*
 * Builds the axis before the drawer that works on it, and disconnects the drawer while it still
 * exists.
 */
#include "Orchid/DataModel/GUIWidgets/GUIColorScaleViewer.h"

namespace Orchid {
namespace DataModel {
namespace GUIWidgets {

CGUIColorScaleViewer::CGUIColorScaleViewer(Objects::IConstParamInfo const& info) : m_axis(info), m_drawer(m_axis)
{
  ConnectGraphics();
  SetHitTestable(false);
}

CGUIColorScaleViewer::~CGUIColorScaleViewer() { DisconnectGraphics(); }

}  // namespace GUIWidgets
}  // namespace DataModel
}  // namespace Orchid
