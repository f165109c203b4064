/*
 * Creates the child window with the double-click setting held at that moment.
 */
#include "Orchid/GUI/Widgets/CustomWidget.h"

namespace Orchid {
namespace GUI {

bool CCustomWidget::Create(IWidget& parent)
{
  return CreateChildWindow(*this, parent.GetHandle(), true, m_doubleClicks, 0);
}

}  // namespace GUI
}  // namespace Orchid
