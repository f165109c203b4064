/*
 * Creates a hidden frame with a tooltip over its content and copies the font that the tooltip
 * reports.
 */
#include "Orchid/GUI/TooltipFont.h"

#include "Orchid/GUI/FrameWindow.h"
#include "Orchid/GUI/Tooltip.h"
#include "Orchid/Graphics/FontManager.h"
#include "Orchid/Graphics/IFont.h"

namespace Orchid {
namespace GUI {

Graphics::IFont* CreateSystemTooltipFont()
{
  Graphics::IFont* font = nullptr;
  {
    Widgets::CTooltip tooltip;
    CFrameWindow frame;
    frame.SetVisible(false);
    if (frame.Create(static_cast<HWND>(nullptr))) {
      // The font is cloned while the tooltip lives, because GetFont returns an object that the
      // tooltip owns.
      if (IWidget* content = frame.GetContent())
        if (tooltip.Create(*content))
          font = tooltip.GetFont().Clone();
    }
    tooltip.DestroyNativeWindow();
    frame.DestroyNativeWindow();
  }
  return font != nullptr ? font : Graphics::GetDefaultFont().Clone();
}

}  // namespace GUI
}  // namespace Orchid
