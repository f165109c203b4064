// A concrete top-level window of the frame class.
#pragma once

#include "Orchid/GUI/Window.h"

namespace Orchid {
namespace GUI {

class CFrameWindow : public CWindow
{
public:
  bool Create(HWND owner) override { return CreateFrameWindow(*this, owner, 0); }
  using CWindow::Create;
};

}  // namespace GUI
}  // namespace Orchid
