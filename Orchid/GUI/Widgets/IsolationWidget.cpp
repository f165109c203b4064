/*
 * Creates a child window with child clipping and double clicks off.
 */
#include "Orchid/GUI/Widgets/IsolationWidget.h"

namespace Orchid {
namespace GUI {

bool CIsolationWidget::Create(IWidget& parent) { return CreateChildWindow(*this, parent.GetHandle(), false, false, 0); }

}  // namespace GUI
}  // namespace Orchid
