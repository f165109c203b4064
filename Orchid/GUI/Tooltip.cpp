#include "Orchid/GUI/Tooltip.h"

namespace Orchid {
namespace GUI {
namespace Widgets {

CTooltip::CTooltip(int style) : CTooltipBase(GetHeld(), style) {}

}  // namespace Widgets
}  // namespace GUI
}  // namespace Orchid
