/*
 * Connects the frame's graphics on construction, turns hit testing off, and disconnects them while
 * m_graphics still exists.
 */
#include "Orchid/DataModel/GUIWidgets/GUIImageGroupBox.h"

namespace Orchid {
namespace DataModel {
namespace GUIWidgets {

CGUIImageGroupBox::CGUIImageGroupBox()
{
  ConnectGraphics();
  SetHitTestable(false);
}

CGUIImageGroupBox::~CGUIImageGroupBox() { DisconnectGraphics(); }

}  // namespace GUIWidgets
}  // namespace DataModel
}  // namespace Orchid
