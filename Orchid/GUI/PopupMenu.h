// A context menu that is tracked at a screen point and reports the chosen item.
#pragma once

#include "Orchid/CoreUtilities/2DPoint.h"
#include "Orchid/GUI/MenuBase.h"

namespace Orchid {
namespace GUI {

class IWidget;

class CPopupMenu : public CMenuBase
{
public:
  CPopupMenu() : CMenuBase(CreatePopupMenu(), nullptr) {}

  // Shows the menu for owner at point (screen coordinates) until it closes. Returns the chosen
  // item's position in the menu that holds it (this one or a submenu), after running its
  // action; -1 when nothing of the toolkit's was chosen.
  virtual int Track(IWidget& owner, Core::C2DPoint const& point);
  // The same for the owner's window.
  int Track(HWND owner, Core::C2DPoint const& point);
};

}  // namespace GUI
}  // namespace Orchid
