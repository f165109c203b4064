// The font the system gives a new tooltip window, found with a hidden frame window and a
// tooltip in it; skins start their tooltips from it.
#pragma once

namespace Orchid {
namespace Graphics {
class IFont;
}  // namespace Graphics

namespace GUI {

// A new font object, owned by the caller: the system's tooltip font, or the default font when
// the temporary windows cannot be made. GUI thread only.
Graphics::IFont* CreateSystemTooltipFont();

}  // namespace GUI
}  // namespace Orchid
